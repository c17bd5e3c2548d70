// CVzStatusControlBar painting: the client area off-screen through the theme (background, panes,
// separators, size grip), the borders in the non-client area, and printing.
#include "toolkit/bars/commandbars/VzStatusControlBar.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/VzUxTheme.h"

namespace {
// Border kinds of the theme's control-bar border painting.
constexpr int kBorderKindStatusBar = 1, kBorderKindStatusPane = 2;
// Space between a pane's icon and its text, and the text's inset from the pane's sides.
constexpr int kIconGap = 1, kTextInset = 2;
} // namespace

// Three ways lead through here: during a rebuild nothing is drawn, without the themed option the
// framework paints, and otherwise DoPaint draws everything into the paint DC.
void CVzStatusControlBar::OnPaint()
{
    if (m_nStatusState & kStateRebuilding) {
        // The pane records are being replaced; the next paint after the rebuild shows them.
        CPaintDC dc(this);
        // The CPaintDC has validated the update region by the time it goes, so WM_PAINT does not
        // keep coming back. The rebuild therefore has to invalidate the bar when it ends.
        return;
    }
    if (!IsThemed()) {
        CStatusBar::OnPaint();
        return;
    }
    CPaintDC dc(this);
    DoPaint(&dc);
}

// Shared by OnPaint and the printing branch of WindowProc, so it works on the DC it is given. The
// order matters: background, then panes with their separators, and the grip last.
void CVzStatusControlBar::DoPaint(CDC* pDC)
{
    SyncColors();
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (pTheme == nullptr)
        return;
    // Works on the target DC, before the memory DC is made from it, so that the finished picture
    // does not cover the windows sitting in the panes.
    CVzPaintManager::stat_ExcludeChildAreas(pDC->m_hDC, m_hWnd);
    CRect rectClient;
    GetClientRect(rectClient);
    CVzMemoryDC dc(pDC, &rectClient);
    // FALSE leaves the pane rectangles alone, TRUE brings pending texts up to date before the loop
    // below reads them.
    UpdateAllPanes(FALSE, TRUE);
    PaintBackground(dc, rectClient);

    CRect rectGrip(0, 0, 0, 0);
    if (IsParentFrameResizable()) {
        rectGrip = rectClient;
        rectGrip.left = rectGrip.right - ::GetSystemMetrics(SM_CXVSCROLL);
        // The strip already has its background; the clip keeps panes and separators out of it.
        // With a client width of 400 and a scroll bar width of 17 it spans 383 to 400.
        dc.ExcludeClipRect(rectGrip);
    }

    HGDIOBJ hOldFont = NULL;
    int nOldBkMode = 0;
    COLORREF clrOldText = 0;
    if (IsThemed()) {
        hOldFont = ::SelectObject(dc.m_hDC, pTheme->fontNormal.GetSafeHandle());
        nOldBkMode = dc.SetBkMode(TRANSPARENT);
        clrOldText = dc.SetTextColor(m_clrText);
    }
    const bool bSeparators = IsThemed() && IsPaneSeparatorDrawn();
    CRect rectPrevious;
    for (int i = 0; i < GetPaneCount(); i++) {
        const CRect rect = GetPaneDrawRect(i);
        HICON hIcon = NULL;
        // Asks the native control directly, past this class's own WindowProc and message map.
        if (!(m_nOptions & kOptionNoIcons))
            hIcon = reinterpret_cast<HICON>(DefWindowProc(SB_GETICON, WPARAM(i), 0));
        const CString strText = GetPaneText(i);
        PaintPaneBackground(dc, i, rect);
        PaintPane(dc, i, rect, GetPaneStyle(i), hIcon, strText.IsEmpty() ? NULL : LPCTSTR(strText),
                  GetPaneTextFormat(i));
        // A separator needs a pane on its left, so three panes give two, drawn at indexes 1 and 2.
        if (bSeparators && i > 0)
            PaintPaneSeparator(dc, i, rectPrevious, rect);
        rectPrevious = rect;
    }
    if (IsThemed()) {
        ::SelectObject(dc.m_hDC, hOldFont);
        dc.SetBkMode(nOldBkMode);
        dc.SetTextColor(clrOldText);
    }
    // The rectangle is still empty when the frame cannot be resized. Otherwise the clip that shut
    // out the strip has to go first, or the grip would not show.
    if (!rectGrip.IsRectEmpty()) {
        ::SelectClipRgn(dc.m_hDC, NULL);
        PaintSizeGrip(dc, rectGrip);
    }
}

// With the themed option the first painter that returns true ends the work, and the solid fill is
// the last resort. Without it the native control paints itself over the fill, into the DC passed
// in wParam.
void CVzStatusControlBar::PaintBackground(CDC& dc, const CRect& rect)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (IsThemed()) {
        if (pTheme != nullptr && pTheme->PaintStatusBarBackground(dc, rect, this))
            return;
        if (pTheme != nullptr && pTheme->QueryBackgroundTransparency(this, 0) &&
            pTheme->PaintWindowBackground(true, dc, this))
            return;
        dc.FillSolidRect(rect, m_clrBackground);
        return;
    }
    dc.FillSolidRect(rect, m_clrBackground);
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
}

void CVzStatusControlBar::PaintPaneBackground(CDC& dc, int nIndex, const CRect& rect)
{
    // A colour set for the pane takes the place of the theme's pane background; -1 means there is
    // none.
    const COLORREF clrBackground = GetPaneBkColor(nIndex);
    if (clrBackground != COLORREF(-1)) {
        dc.FillSolidRect(rect, clrBackground);
        return;
    }
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        pTheme->PaintStatusBarPane(dc, nIndex, rect, this);
}

// The theme may draw the whole content and return true. Otherwise icon, text and border are drawn
// here, in that order.
void CVzStatusControlBar::PaintPane(CDC& dc, int nIndex, const CRect& rect, UINT nStyle, HICON hIcon,
                                    LPCTSTR lpszText, UINT nTextFormat)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (pTheme == nullptr)
        return;
    const bool bEnabled = (nStyle & SBPS_DISABLED) == 0;
    if (IsThemed() &&
        pTheme->PaintStatusBarPaneContent(dc, nIndex, rect, nStyle, hIcon, lpszText, nTextFormat,
                                          GetPaneTextColor(nIndex, bEnabled), this))
        return;
    CRect rectText(rect);
    if (hIcon != NULL) {
        CVzCmdIcon icon;
        if (icon.AssignFromHIcon(hIcon, true)) {
            const SIZE size = icon.GetSize();
            icon.Paint(pTheme, dc.m_hDC, rect.left + kIconGap, rect.top + (rect.Height() - size.cy) / 2,
                       size.cx, size.cy, CVzCmdIcon::stateNormal);
            // Moves the text to the icon's right edge. In a pane starting at 100, a 16 pixel wide
            // icon covers 101 to 117 and the text, after its inset, starts at 119.
            rectText.left += size.cx + kIconGap;
        }
    }
    const bool bHasText = lpszText != NULL && *lpszText != 0;
    if (bHasText && (bEnabled || !(m_nOptions & kOptionHideDisabledText))) {
        rectText.DeflateRect(kTextInset, 0);
        // A pane 4 pixels wide or less has no room left after the inset, so its text is skipped.
        if (!rectText.IsRectEmpty()) {
            COLORREF clrText = GetPaneTextColor(nIndex, bEnabled);
            // Without a colour of its own, enabled text takes the DC's current one, which DoPaint
            // sets to m_clrText when themed.
            if (clrText == COLORREF(-1))
                clrText = bEnabled ? dc.GetTextColor() : m_clrTextDisabled;
            const COLORREF clrOld = dc.SetTextColor(clrText);
            dc.DrawText(lpszText, -1, rectText, nTextFormat);
            dc.SetTextColor(clrOld);
        }
    }
    if (IsThemed() && IsPaneSeparatorDrawn())
        return;
    // The first pane follows the bar's option and ignores SBPS_NOBORDERS; the others follow their
    // own style.
    const bool bBorder =
        nIndex == 0 ? (m_nOptions & kOptionFirstPaneBorder) != 0 : !(nStyle & SBPS_NOBORDERS);
    if (bBorder) {
        CVzPaintManager::PAINTCONTROLBARBORDERSDATA data(this, kBorderKindStatusPane, 0, rect);
        pTheme->PaintControlBarBorders(dc, data);
    }
    if (!IsThemed() && g_PaintManagerHolder.m_uxTheme.IsControlsThemed(false)) {
        CRect rectFrame(rect);
        rectFrame.DeflateRect(1, 1);
        dc.Draw3dRect(rectFrame, m_clrBackground, m_clrBackground);
    }
}

void CVzStatusControlBar::PaintSizeGrip(CDC& dc, const CRect& rect)
{
    // Covers what the native control painted in this strip during PaintBackground, even when no
    // grip follows.
    if (!IsThemed())
        dc.FillSolidRect(rect, m_clrBackground);
    if (!IsSizeGripAllowed())
        return;
    if (CVzPaintManager* pTheme = GetBridgePaintManager()) {
        CRect rectGripper(rect);
        rectGripper.OffsetRect(-1, -1);
        pTheme->PaintResizingGripper(dc, rectGripper, this);
    }
}

void CVzStatusControlBar::PaintPaneSeparator(CDC& dc, int nIndex, const CRect& rcPrevious,
                                             const CRect& rcPane)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (pTheme == nullptr || pTheme->PaintStatusBarSeparator(dc, nIndex, rcPrevious, rcPane.left, this))
        return;
    // The gap between two panes, one pixel short at top and bottom: with panes from 0 to 20 high,
    // one ending at 200 and the next starting at 202, it is (200, 1, 202, 19).
    const CRect rectGap(rcPrevious.right, rcPane.top + 1, rcPane.left, rcPane.bottom - 1);
    pTheme->PaintSeparator(dc, rectGap, true, true, this, LPARAM(nIndex));
}

// The rectangle goes both ways: it comes in as the area to border and leaves reduced to the
// inside.
void CVzStatusControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    if (!IsThemed()) {
        CStatusBar::DrawBorders(pDC, rect);
        return;
    }
    if (CVzPaintManager* pTheme = GetBridgePaintManager()) {
        CVzPaintManager::PAINTCONTROLBARBORDERSDATA data(this, kBorderKindStatusBar, m_dwStyle, rect);
        pTheme->PaintControlBarBorders(*pDC, data);
    }
    // The bar's own borders are 0: what is left inside is what the border lines leave.
    CalcInsideRect(rect, TRUE);
}

void CVzStatusControlBar::PaintNcBorders(CDC& dc)
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // Turns screen into window coordinates, and must come before rectWindow is itself moved to
    // 0,0. A window at (100, 500) with its client area at (100, 502) gives a client origin of (0,
    // 2).
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    const int nSaved = dc.SaveDC();
    // Keeps the fill and the border lines off the client area. RestoreDC lifts this again, which
    // printing needs because it draws the client area into the same DC next.
    dc.ExcludeClipRect(rectClient);
    if (CVzPaintManager* pTheme = GetBridgePaintManager()) {
        // The border lines leave part of the non-client area undrawn (the second row of a top border):
        // it takes the bar's background first, else it keeps whatever the screen showed there before.
        dc.FillSolidRect(rectWindow, m_clrBackground);
        CVzPaintManager::PAINTCONTROLBARBORDERSDATA data(this, kBorderKindStatusBar, m_dwStyle, rectWindow);
        pTheme->PaintControlBarBorders(dc, data);
    }
    dc.RestoreDC(nSaved);
}

void CVzStatusControlBar::OnNcPaint()
{
    if (!IsThemed()) {
        Default();
        return;
    }
    // The fill uses m_clrBackground, and this message can arrive before DoPaint has refreshed the
    // colours.
    SyncColors();
    CWindowDC dc(this);
    PaintNcBorders(dc);
}

// Handles the two print messages itself when themed: wParam is the target DC, lParam the PRF_
// flags saying which parts to draw.
LRESULT CVzStatusControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message != WM_PRINT && message != WM_PRINTCLIENT) || !IsThemed() || m_hWnd == NULL)
        return CStatusBar::WindowProc(message, wParam, lParam);
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    const UINT nFlags = UINT(lParam);
    const bool bNonClient = message == WM_PRINT && (nFlags & PRF_NONCLIENT);
    // Stays 0,0 for WM_PRINTCLIENT, whose DC starts at the client area.
    CPoint ptClient(0, 0);
    if (message == WM_PRINT) {
        // WM_PRINT draws the whole window: the client area lies at its offset in it.
        CRect rectWindow;
        GetWindowRect(rectWindow);
        ClientToScreen(&ptClient);
        ptClient -= rectWindow.TopLeft();
    }
    if (bNonClient) {
        SyncColors();
        PaintNcBorders(*pDC);
    }
    // Either flag draws the full client picture, as DoPaint does not separate the background from
    // the panes.
    if (nFlags & (PRF_CLIENT | PRF_ERASEBKGND)) {
        const int nSaved = pDC->SaveDC();
        pDC->OffsetViewportOrg(ptClient.x, ptClient.y);
        CRect rectClient;
        GetClientRect(rectClient);
        pDC->IntersectClipRect(rectClient);
        DoPaint(pDC);
        // Drops the shifted origin and the child areas DoPaint clipped out, so the children can be
        // printed below.
        pDC->RestoreDC(nSaved);
    }
    if (nFlags & PRF_CHILDREN) {
        const int nSaved = pDC->SaveDC();
        pDC->OffsetViewportOrg(ptClient.x, ptClient.y);
        CVzPaintManager::stat_PrintChildWindows(m_hWnd, WM_PRINT, pDC->m_hDC,
                                                nFlags & ~(PRF_CHECKVISIBLE | PRF_OWNED), false);
        pDC->RestoreDC(nSaved);
    }
    return 1;
}
