// CVzTabOneNoteWnd, everything but the items' own painting (VzTabOneNoteWndPaint.cpp): creation, the
// colour sequence and the coloured insertion forms, moves that keep an item's colours, the fixed item
// metrics and the strip's background.
#include "toolkit/bars/tabs/VzTabOneNoteWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

IMPLEMENT_DYNCREATE(CVzTabOneNoteWnd, CVzTabWnd)

namespace {

// Light and dark fill colour of each place in the sequence.
constexpr COLORREF kSequence[CVzTabOneNoteWnd::kColorSeqLength][2] = {
    {0xF7E6DD, 0xE4A88A}, {0xD5F4FF, 0x69D8FF}, {0xE2F0EA, 0x97C9B7}, {0xE2E1F9, 0x9795EE},
    {0xF5E3EA, 0xDE9EB4}, {0xE8ECE0, 0xAEBA91}, {0xD9E9FC, 0x78B0F6},
};

} // namespace

// ---- Creation ----

BOOL CVzTabOneNoteWnd::Create(CWnd* pParentWnd, const RECT& rect, UINT nDlgCtrlID, DWORD dwWindowStyle,
                              DWORD dwTabStyle, CCreateContext* pContext)
{
    return CVzTabWnd::Create(pParentWnd, rect, nDlgCtrlID, dwWindowStyle, dwTabStyle, pContext);
}

void CVzTabOneNoteWnd::PreSubclassWindow()
{
    CVzTabWnd::PreSubclassWindow();
    // A window made by Create already carries the style its caller chose. For any other window the
    // remove mask covers all bits, so the notebook default replaces the old tab style instead of
    // being merged into it.
    if (!(m_nStateFlags & kStateCreated))
        ModifyStyle(~DWORD(0), kSubclassedTabStyle, false);
}

// ---- Colours ----

void CVzTabOneNoteWnd::stat_GetSequenceColors(int nSeq, COLORREF& clrFill1, COLORREF& clrFill2)
{
    // Negative numbers must leave here, because the remainder of a negative number is not positive
    // in C++ and -1 % 7 would index before the table.
    if (nSeq < 0) {
        clrFill1 = clrFill2 = g_PaintManagerHolder.GetPaintManager()->ColorByIndex(COLOR_3DFACE);
        return;
    }
    // The sequence wraps: number 9 gives 9 % 7 = 2, the third pair, so an ever-growing counter
    // stays valid.
    clrFill1 = kSequence[nSeq % kColorSeqLength][0];
    clrFill2 = kSequence[nSeq % kColorSeqLength][1];
}

void CVzTabOneNoteWnd::GetItemColors(int nIndex, bool bSelected, bool bHover, bool bEnabled,
                                     COLORREF* pclrFrameA, COLORREF* pclrFrameB, COLORREF* pclrFill1,
                                     COLORREF* pclrFill2, COLORREF* pclrText)
{
    COLORREF clrFrameA = kNoColor, clrFrameB = kNoColor, clrFill1 = kNoColor, clrFill2 = kNoColor,
             clrText = kNoColor;
    // The theme fills in all five colours first. An item's own colours then replace only the two
    // fills, so frame and text colours stay the theme's. A disabled tab keeps its own fills even
    // under the mouse, and a negative index leaves the theme's fills in place.
    g_PaintManagerHolder.GetPaintManager()->GetOneNoteTabItemColors(bSelected, bHover, bEnabled, clrFrameA,
                                                                    clrFrameB, clrFill1, clrFill2, clrText);
    // A hovered tab takes the theme's hover fill; every other tab shows its own colours.
    if (!(bHover && bEnabled) && nIndex >= 0)
        if (const TAB_ITEM_INFO_ONENOTE* pItem = GetOneNoteItemAt(nIndex)) {
            clrFill1 = pItem->m_clrFill1;
            clrFill2 = pItem->m_clrFill2;
        }
    if (pclrFrameA)
        *pclrFrameA = clrFrameA;
    if (pclrFrameB)
        *pclrFrameB = clrFrameB;
    if (pclrFill1)
        *pclrFill1 = clrFill1;
    if (pclrFill2)
        *pclrFill2 = clrFill2;
    if (pclrText)
        *pclrText = clrText;
}

// ---- Items ----

CVzTabWnd::TAB_ITEM_INFO* CVzTabOneNoteWnd::CreateItemInfo(TAB_ITEM_INFO* pPrev, TAB_ITEM_INFO* pNext,
                                                           LPCTSTR lpszText, const CVzCmdIcon* pIcon,
                                                           DWORD dwStyle, LPARAM lParam)
{
    COLORREF clrFill1 = m_clrNextFill1, clrFill2 = m_clrNextFill2;
    // The pending colours serve one item only. They are cleared as soon as they are read,
    // otherwise the next plain insertion would repeat them.
    m_clrNextFill1 = m_clrNextFill2 = kNoColor;
    // One missing colour discards the other as well, so a tab never mixes a caller's colour with
    // one from the sequence. The counter advances only here; items with a full pair of their own
    // do not use up a place.
    if (clrFill1 == kNoColor || clrFill2 == kNoColor)
        stat_GetSequenceColors(m_nColorSeq++, clrFill1, clrFill2);
    return new TAB_ITEM_INFO_ONENOTE(this, pPrev, pNext, lpszText, pIcon, dwStyle, lParam, clrFill1,
                                     clrFill2);
}

CVzTabWnd::TAB_ITEM_INFO* CVzTabOneNoteWnd::InsertItem(LPCTSTR lpszText, const CVzCmdIcon& icon,
                                                       DWORD dwStyle, int nIndex, LPARAM lParam,
                                                       COLORREF clrFill1, COLORREF clrFill2, bool bRedraw)
{
    // The base's InsertItem has no colour parameters, so the pair travels through these members to
    // CreateItemInfo.
    m_clrNextFill1 = clrFill1;
    m_clrNextFill2 = clrFill2;
    return CVzTabWnd::InsertItem(lpszText, icon, dwStyle, nIndex, lParam, bRedraw);
}

CVzTabWnd::TAB_ITEM_INFO* CVzTabOneNoteWnd::InsertItemWithHIcon(LPCTSTR lpszText, HICON hIcon, bool bCopyIcon,
                                                                DWORD dwStyle, int nIndex, LPARAM lParam,
                                                                COLORREF clrFill1, COLORREF clrFill2,
                                                                bool bRedraw)
{
    CVzCmdIcon icon;
    // A null handle leaves the icon object as constructed, and the item is inserted all the same.
    if (hIcon)
        icon.AssignFromHIcon(hIcon, bCopyIcon);
    return InsertItem(lpszText, icon, dwStyle, nIndex, lParam, clrFill1, clrFill2, bRedraw);
}

CVzTabOneNoteWnd::TAB_ITEM_INFO_ONENOTE* CVzTabOneNoteWnd::GetOneNoteItemAt(int nIndex) const
{
    // Every item is made by CreateItemInfo above.
    return static_cast<TAB_ITEM_INFO_ONENOTE*>(GetItemAt(nIndex));
}

bool CVzTabOneNoteWnd::PerformItemMove(int nIndexFrom, int nIndexTo)
{
    const TAB_ITEM_INFO_ONENOTE* pMoved = GetOneNoteItemAt(nIndexFrom);
    if (!pMoved)
        return false;
    // The base re-inserts the moved item once; it keeps its colours and takes none from the sequence.
    m_clrNextFill1 = pMoved->m_clrFill1;
    m_clrNextFill2 = pMoved->m_clrFill2;
    // Both colours are copied out before this call, so nothing here reads pMoved once the base has
    // begun to replace the item.
    return CVzTabWnd::PerformItemMove(nIndexFrom, nIndexTo);
}

// Ignores rows: with several rows, just one visible item of the whole strip qualifies. Hidden
// items before it do not count, so its index need not be 0.
bool CVzTabOneNoteWnd::IsFirstVisibleItem(const TAB_ITEM_INFO* pItem) const
{
    for (const TAB_ITEM_INFO* pPrev = pItem->GetPrev(); pPrev; pPrev = pPrev->GetPrev())
        if (pPrev->IsVisible())
            return false;
    return true;
}

// The nearest visible predecessor decides. The answer is true when there is none, or when the
// strip has several rows and that predecessor carries the row break, which makes this item the
// start of the next row.
bool CVzTabOneNoteWnd::IsLeadingItem(const TAB_ITEM_INFO* pItem) const
{
    for (const TAB_ITEM_INFO* pPrev = pItem->GetPrev(); pPrev; pPrev = pPrev->GetPrev())
        if (pPrev->IsVisible())
            return IsMultiRow() && pPrev->IsRowBreak();
    return true;
}

// ---- Layout ----

void CVzTabOneNoteWnd::QueryItemLayout(int& nStartGap, int& nEndGap, int& nEdgeGap)
{
    nStartGap = 1;
    nEndGap = 2;
    nEdgeGap = 3;
}

void CVzTabOneNoteWnd::OnMeasureItemAdjust(TAB_ITEM_INFO* pItem, CDC&, CSize& size)
{
    // A leading tab makes room for its slanted edge.
    const int nExtra = pItem && IsLeadingItem(pItem) ? kLeadingExtra : kItemExtra;
    // The extra is added along the strip, while the measured thickness is replaced. On a
    // horizontal strip a measured width of 60 becomes 80 x 19 for a leading tab and 64 x 19 for
    // others; a null item counts as not leading.
    if (IsHorizontal()) {
        size.cx += nExtra;
        size.cy = kItemThickness;
    } else {
        size.cy += nExtra;
        size.cx = kItemThickness;
    }
}

// ---- Background ----

void CVzTabOneNoteWnd::PaintBackground(CDC& dc, const CRect& rcClient, const CRect&, const CRect& rcRestArea,
                                       int nOrientation, bool)
{
    // The theme's background covers the whole client area first; the line and the band are painted
    // over it and are left out when there is no rest area.
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    pTheme->PaintTabWindowBackground(dc, rcClient, nullptr, 0);
    if (rcRestArea.IsRectEmpty())
        return;
    // The line between the tabs and the band, and the band in the selected tab's dark colour.
    CRect rcLine = rcRestArea, rcBand = rcClient;
    // The line is the one pixel next to the rest area on the tabs' side, and the band runs from
    // the rest area to the client's edge. With orientation 0, a rest area starting at 22 and a
    // client height of 25, the line is row 21 and the band rows 22 to 24.
    switch (nOrientation) {
    case 0:
        rcLine.SetRect(rcRestArea.left, rcRestArea.top - 1, rcRestArea.right, rcRestArea.top);
        rcBand.top = rcRestArea.top;
        break;
    case 1:
        rcLine.SetRect(rcRestArea.left, rcRestArea.bottom, rcRestArea.right, rcRestArea.bottom + 1);
        rcBand.bottom = rcRestArea.bottom;
        break;
    case 2:
        rcLine.SetRect(rcRestArea.left - 1, rcRestArea.top, rcRestArea.left, rcRestArea.bottom);
        rcBand.left = rcRestArea.left;
        break;
    default:
        rcLine.SetRect(rcRestArea.right, rcRestArea.top, rcRestArea.right + 1, rcRestArea.bottom);
        rcBand.right = rcRestArea.right;
        break;
    }
    dc.FillSolidRect(rcLine, pTheme->ColorByIndex(COLOR_3DSHADOW));
    const TAB_ITEM_INFO* pSelected = GetSelectedItem();
    COLORREF clrBand = pTheme->ColorByIndex(COLOR_3DFACE);
    // Screens with few colours use plain system colours: the window colour under a selected tab,
    // the face colour without one.
    if (CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits) {
        if (pSelected)
            clrBand = pTheme->ColorByIndex(COLOR_WINDOW);
    } else if (pSelected) {
        // Hover is passed as false on purpose: with it, an enabled tab would return the theme's
        // hover fill and the band would lose the tab's own colour.
        GetItemColors(m_nSelIndex, false, false, pSelected->IsEnabled(), nullptr, nullptr, nullptr, &clrBand,
                      nullptr);
    }
    dc.FillSolidRect(rcBand, clrBand);
}
