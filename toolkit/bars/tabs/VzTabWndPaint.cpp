// CVzTabWnd painting: the whole strip into an off-screen buffer, the background, the items clipped to
// the items area (the selected one last, so it overlaps its neighbours) and the strip buttons, each
// through the current paint manager.
#include "toolkit/bars/tabs/VzTabWnd.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// Brings the layout up to date, then paints the strip from the resulting rectangles and visible
// index range, so RecalcLayout must run before any drawing. DoPaint drives the pass and
// PaintTabWndContent orders it: background, items, buttons. PaintItem gathers an item's state and
// hands it to OnPaintItem, which makes the paint manager call. PaintDraggedItem reuses the same
// background and item steps for the selected item in a rectangle supplied by its caller.
void CVzTabWnd::DoPaint(CDC* pDC, const CRect& rcClient)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    // Compares the manager's runtime class, not its address: another instance of the same class
    // keeps the current layout, while a different class marks it dirty before RecalcLayout runs.
    if (pTheme->GetRuntimeClass() != m_pLayoutPmClass) {
        m_nStateFlags |= kStateLayoutDirty;
        m_pLayoutPmClass = pTheme->GetRuntimeClass();
    }
    RecalcLayout();
    CVzMemoryDC dc(pDC, &rcClient);
    PaintTabWndContent(dc, rcClient);
    // Runs after all drawing, while the memory DC is still in scope.
    pTheme->OnPaintSessionComplete(this);
}

void CVzTabWnd::PaintTabWndContent(CDC& dc, const CRect& rcClient)
{
    const int nOrientation = GetOrientation();
    const bool bGroup = (m_dwTabWndStyle & kStyleGroupMode) != 0;
    PaintBackground(dc, rcClient, m_rcItemsArea, m_rcRestArea, nOrientation, bGroup);
    if (GetItemCount() > 0 && m_nVisibleItemCount > 0 && m_nFirstVisibleIndex >= 0) {
        // The clip is one pixel wider than the items area at both ends of the strip, plus one on
        // each cross side in group mode. The switch then adds one more pixel on a single side.
        // With orientation 0, horizontal, no group mode, an area of (10,0)-(200,24) becomes
        // (9,0)-(201,25); in group mode it becomes (9,-1)-(201,26).
        CRect rcClip = m_rcItemsArea;
        const bool bHorz = IsHorizontal();
        if (bHorz)
            rcClip.InflateRect(1, bGroup ? 1 : 0);
        else
            rcClip.InflateRect(bGroup ? 1 : 0, 1);
        switch (nOrientation) {
        case 0:
            ++rcClip.bottom;
            break;
        case 1:
            --rcClip.top;
            break;
        case 2:
            ++rcClip.right;
            break;
        default:
            --rcClip.left;
            break;
        }
        CRgn region;
        // If the region cannot be created, no items are drawn, but the buttons still are.
        if (region.CreateRectRgnIndirect(&rcClip)) {
            dc.SelectClipRgn(&region);
            for (int i = m_nFirstVisibleIndex; i <= m_nLastVisibleIndex; ++i) {
                if (i == m_nSelIndex)
                    continue;
                PaintItem(dc, i);
                // Sets the clip again after each item, so a clip change made while painting one
                // item cannot affect the next.
                dc.SelectClipRgn(&region);
            }
            // The selected index can lie outside the visible range, or be negative when nothing is
            // selected; both fail this test.
            if (m_nSelIndex >= m_nFirstVisibleIndex && m_nSelIndex <= m_nLastVisibleIndex)
                PaintItem(dc, m_nSelIndex);
            ::SelectClipRgn(dc.m_hDC, nullptr);
        }
    }
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    // Hover is worked out from the cursor position at paint time, in the same client coordinates
    // as the button rectangles.
    ScreenToClient(&ptCursor);
    static constexpr int kButtonOrder[] = {kHitScrollBack, kHitScrollForward, kHitHelp,     kHitClose,
                                           kHitTabList,    kHitScrollHome,    kHitScrollEnd};
    for (int nCode : kButtonOrder) {
        const CRect rcButton = GetButtonRect(nCode);
        // An empty rectangle means there is no button to draw for this code.
        if (rcButton.IsRectEmpty() || !dc.RectVisible(&rcButton))
            continue;
        const bool bEnabled = IsButtonEnabled(nCode);
        // A disabled button is never passed as hovered, even with the cursor over it.
        PaintButton(dc, rcButton, nCode, IsOrientation0Or2(), IsHorizontal(), bEnabled,
                    bEnabled && rcButton.PtInRect(ptCursor), IsButtonPressed(nCode), bGroup);
    }
}

void CVzTabWnd::PaintBackground(CDC& dc, const CRect& rcClient, const CRect& rcItemsArea,
                                const CRect& rcRestArea, int nOrientation, bool bGroupMode)
{
    g_PaintManagerHolder.GetPaintManager()->PaintTabClientArea(dc, rcClient, rcItemsArea, rcRestArea, nOrientation,
                                                                bGroupMode, this, 0);
}

void CVzTabWnd::PaintItem(CDC& dc, int nIndex)
{
    TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
    if (!pItem || !pItem->IsVisible())
        return;
    const CRect rcItem = GetItemClientRect(pItem);
    if (!dc.RectVisible(&rcItem))
        return;
    CFont font;
    // The look follows the item's own selected flag, whereas the drawing order follows
    // m_nSelIndex, so the two must agree.
    GetItemFont(font, pItem->IsSelected());
    const CString sText = pItem->GetText();
    OnPaintItem(dc, m_rcItemsArea, nIndex, pItem, IsOrientation0Or2(), IsHorizontal(), pItem->IsSelected(),
                (m_dwTabWndStyle & kStyleCenterText) != 0, (m_dwTabWndStyle & kStyleGroupMode) != 0,
                pItem->IsGroupActive(), (m_dwTabWndStyle & kStyleInvertVertText) != 0, rcItem, pItem->m_sizeText,
                &font, sText, pItem->GetIconPtr());
}

void CVzTabWnd::OnPaintItem(CDC& dc, const CRect& rcItemsArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                            bool bHorz, bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                            bool bInvertedVerticalText, const CRect& rcItem, CSize sizeText, CFont* pFont,
                            LPCTSTR lpszText, CVzCmdIcon* pIcon)
{
    // The item style can only switch centering on; without it, the strip-wide setting passed in
    // stands.
    if (pItem && (pItem->GetItemStyle() & kItemCenterText))
        bCenteredText = true;
    g_PaintManagerHolder.GetPaintManager()->PaintTabItem(
        dc, rcItemsArea, bTopLeft, bHorz, bSelected, bCenteredText, bGroupMode, bInGroupActive,
        bInvertedVerticalText, rcItem, sizeText.cx, sizeText.cy, pFont, lpszText, pIcon, this, nIndex,
        COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1), false);
}

void CVzTabWnd::PaintButton(CDC& dc, const CRect& rcButton, int nCode, bool bTopLeft, bool bHorz, bool bEnabled,
                            bool bHover, bool bPressed, bool bGroupMode)
{
    g_PaintManagerHolder.GetPaintManager()->PaintTabButton(dc, rcButton, nCode, bTopLeft, bHorz, bEnabled, bHover,
                                                            bPressed, bGroupMode, this, 0, false);
}

// Draws the selected item alone, with rcItem serving as client area, items area and item
// rectangle, and an empty rest area. The item is always drawn as selected, with no visibility
// test. Returns false, with nothing drawn, when there is no selected item.
bool CVzTabWnd::PaintDraggedItem(CDC& dc, const CRect& rcItem)
{
    TAB_ITEM_INFO* pItem = GetSelectedItem();
    if (!pItem)
        return false;
    const bool bGroup = (m_dwTabWndStyle & kStyleGroupMode) != 0;
    PaintBackground(dc, rcItem, rcItem, CRect(0, 0, 0, 0), GetOrientation(), bGroup);
    CFont font;
    GetItemFont(font, true);
    const CString sText = pItem->GetText();
    OnPaintItem(dc, rcItem, m_nSelIndex, pItem, IsOrientation0Or2(), IsHorizontal(), true,
                (m_dwTabWndStyle & kStyleCenterText) != 0, bGroup, pItem->IsGroupActive(),
                (m_dwTabWndStyle & kStyleInvertVertText) != 0, rcItem, pItem->m_sizeText, &font, sText,
                pItem->GetIconPtr());
    return true;
}

// The close-button style answers true by itself; the paint manager is asked only when that style
// is off.
bool CVzTabWnd::QueryHoverRedraw()
{
    return (m_dwTabWndStyleEx & kStyleExItemClose) ||
           g_PaintManagerHolder.GetPaintManager()->IsTabItemHoverTracked(this, 0);
}
