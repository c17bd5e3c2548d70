// Status-bar parts offered to the theme before the bar draws them itself: the background, a pane's
// background, a pane's icon and text, and the separator between panes. The base declines them all;
// the visual-styles theme draws the system's status-bar parts; the Office 2007 and 2010 themes draw
// their skins.
//
// Sections: base, visual styles, Office 2007 and 2010.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/bars/commandbars/VzStatusControlBar.h"

#include <vsstyle.h>

namespace {

// The visual-styles part of the whole bar.
constexpr int kStatusBackgroundPart = 0;

// Checks the MFC runtime class before the downcast, because the paint calls receive their source
// as a plain CObject. A null source or an object of another class gives null, and the callers
// below then fall back to defaults.
CVzStatusControlBar* StatusBarOf(CObject* pSource)
{
    if (pSource == nullptr || !pSource->IsKindOf(RUNTIME_CLASS(CVzStatusControlBar)))
        return nullptr;
    return static_cast<CVzStatusControlBar*>(pSource);
}

// Draws one part of the system's "STATUS" class. Answers true also when the class cannot be opened:
// the visual styles are in force then and the bar's classic look would not fit them.
bool PaintStatusClassPart(CDC& dc, int nPart, const RECT& rect, CObject* pStatusBar)
{
    // The theme wrapper is shared through the global holder, so the class opened here is closed
    // again before the function returns.
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!uxTheme.OpenThemeForWindow(CVzPaintManager::WindowOfSource(pStatusBar), L"STATUS"))
        return true;
    uxTheme.DrawThemeBackground(dc.m_hDC, nPart, 0, &rect, &rect);
    uxTheme.CloseCurrentTheme(false);
    return true;
}

} // namespace

// ---- base ----

bool CVzPaintManager::PaintStatusBarBackground(CDC& dc, const RECT& rect, CObject* pStatusBar, LPARAM lParam)
{
    // False tells the caller that nothing was drawn. The themes below forward here before they
    // touch the dc; an override that drew first would leave its work beneath the bar's own.
    return false;
}

bool CVzPaintManager::PaintStatusBarPane(CDC& dc, int nPane, const RECT& rcPane, CObject* pStatusBar,
                                         LPARAM lParam)
{
    return false;
}

// Overrides have to expect a null hIcon or lpszText, and a clrText of COLORREF(-1), which stands
// for no colour given.
bool CVzPaintManager::PaintStatusBarPaneContent(CDC& dc, int nPane, const RECT& rcPane, UINT nPaneStyle,
                                                HICON hIcon, LPCWSTR lpszText, UINT nDrawTextFlags,
                                                COLORREF clrText, CObject* pStatusBar, LPARAM lParam)
{
    return false;
}

// The separator belongs in the gap to the right of the pane, which begins at rcPane.right and ends
// at nRightEdge.
bool CVzPaintManager::PaintStatusBarSeparator(CDC& dc, int nPane, const RECT& rcPane, int nRightEdge,
                                              CObject* pStatusBar, LPARAM lParam)
{
    return false;
}

// ---- visual styles ----

bool CVzPaintManagerNativeXP::PaintStatusBarBackground(CDC& dc, const RECT& rect, CObject* pStatusBar,
                                                       LPARAM lParam)
{
    if (!AreControlsStyled())
        return CVzPaintManager::PaintStatusBarBackground(dc, rect, pStatusBar, lParam);
    return PaintStatusClassPart(dc, kStatusBackgroundPart, rect, pStatusBar);
}

bool CVzPaintManagerNativeXP::PaintStatusBarPane(CDC& dc, int nPane, const RECT& rcPane, CObject* pStatusBar,
                                                 LPARAM lParam)
{
    if (!AreControlsStyled())
        return CVzPaintManager::PaintStatusBarPane(dc, nPane, rcPane, pStatusBar, lParam);
    const CVzStatusControlBar* pBar = StatusBarOf(pStatusBar);
    // With three panes, index 2 gets SP_GRIPPERPANE and indexes 0 and 1 get SP_PANE. For a source
    // that is not a status control bar no pane counts as the last.
    const bool bLast = pBar != nullptr && nPane == pBar->GetPaneCount() - 1;
    return PaintStatusClassPart(dc, bLast ? SP_GRIPPERPANE : SP_PANE, rcPane, pStatusBar);
}

bool CVzPaintManagerNativeXP::PaintStatusBarSeparator(CDC& dc, int nPane, const RECT& rcPane, int nRightEdge,
                                                      CObject* pStatusBar, LPARAM lParam)
{
    // The system's status bar draws no separators between its panes.
    if (AreControlsStyled())
        return true;
    return CVzPaintManager::PaintStatusBarSeparator(dc, nPane, rcPane, nRightEdge, pStatusBar, lParam);
}

// ---- Office 2007 and 2010 ----

bool CVzPaintManagerOffice2007_Impl::PaintStatusBarBackground(CDC& dc, const RECT& rect, CObject* pStatusBar,
                                                              LPARAM lParam)
{
    // Both skins are required, because one fills the bar and the other may be needed for single
    // panes; with one missing the bar would come out half skinned.
    if (IsHighContrast() || m_bmpStatusBackground.IsEmpty() || m_bmpStatusBackgroundAlt.IsEmpty())
        return CVzPaintManager::PaintStatusBarBackground(dc, rect, pStatusBar, lParam);
    CVzStatusControlBar* pBar = StatusBarOf(pStatusBar);
    // A count of 0 for a foreign source keeps the loop below from running, so pBar is not used
    // there when null. The kind defaults to indicator, and the alternate skin fills the whole bar.
    const int nCount = pBar != nullptr ? pBar->GetPaneCount() : 0;
    const int nLastKind =
        pBar != nullptr ? pBar->GetPaneKind(nCount - 1) : int(CVzStatusControlBar::kPaneKindIndicator);
    // The skin of the last pane's kind fills the bar; panes of the other kind get the other skin.
    const bool bTextLast = nLastKind == CVzStatusControlBar::kPaneKindText;
    // For panes of the kinds indicator, indicator, text, the last is text: m_bmpStatusBackground
    // fills the bar and m_bmpStatusBackgroundAlt is laid over panes 0 and 1.
    CVzBitmapCache& whole = bTextLast ? m_bmpStatusBackground : m_bmpStatusBackgroundAlt;
    CVzBitmapCache& panes = bTextLast ? m_bmpStatusBackgroundAlt : m_bmpStatusBackground;
    const int nPanesKind =
        bTextLast ? CVzStatusControlBar::kPaneKindIndicator : CVzStatusControlBar::kPaneKindText;
    // The fill must precede the panes, since it copies over the whole rectangle and would erase
    // them.
    whole.DrawNinePartsWhole(dc.m_hDC, rect, m_rcStatusPadding, CVzBitmap::NinePartsStretch, true, false,
                             SRCCOPY);
    for (int i = 0; i < nCount; i++) {
        if (pBar->GetPaneKind(i) != nPanesKind)
            continue;
        CRect rectPane;
        pBar->GetItemRect(i, rectPane);
        if (rectPane.IsRectEmpty() || !dc.RectVisible(rectPane))
            continue;
        // Only the left and right edges come from the pane. In a bar from 0 to 22 high, a pane
        // from 100 to 180 gets its skin over the full height.
        const RECT rectSkin = {rectPane.left, rect.top, rectPane.right, rect.bottom};
        panes.DrawNinePartsWhole(dc.m_hDC, rectSkin, m_rcStatusPadding, CVzBitmap::NinePartsStretch, true,
                                 false, SRCCOPY);
    }
    return true;
}

bool CVzPaintManagerOffice2007_Impl::PaintStatusBarPaneContent(CDC& dc, int nPane, const RECT& rcPane,
                                                               UINT nPaneStyle, HICON hIcon, LPCWSTR lpszText,
                                                               UINT nDrawTextFlags, COLORREF clrText,
                                                               CObject* pStatusBar, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManager::PaintStatusBarPaneContent(dc, nPane, rcPane, nPaneStyle, hIcon, lpszText,
                                                          nDrawTextFlags, clrText, pStatusBar, lParam);
    CRect rectText(rcPane);
    rectText.DeflateRect(1, 1);
    if (hIcon != NULL) {
        CVzCmdIcon icon;
        if (icon.AssignFromHIcon(hIcon, true)) {
            const SIZE size = icon.GetSize();
            // Centred in height: in a pane 20 high, deflated to 18, a 16 pixel icon starts 1 pixel
            // below rectText.top.
            icon.Paint(this, dc.m_hDC, rectText.left, rectText.top + (rectText.Height() - size.cy) / 2,
                       size.cx, size.cy, CVzCmdIcon::stateNormal, 255);
            rectText.left += size.cx + 1;
        }
    }
    const bool bDisabled = (nPaneStyle & SBPS_DISABLED) != 0;
    const CVzStatusControlBar* pBar = StatusBarOf(pStatusBar);
    const bool bHidesDisabled =
        pBar != nullptr && (pBar->m_nOptions & CVzStatusControlBar::kOptionHideDisabledText) != 0;
    // True is returned although no text is drawn, because false would make the bar draw the text
    // that is hidden here. The icon has already been painted by now, also for a disabled pane.
    if ((bDisabled && bHidesDisabled) || lpszText == nullptr || *lpszText == 0 || rectText.IsRectEmpty())
        return true;
    if (clrText == COLORREF(-1))
        clrText = bDisabled ? m_clrStatusText : m_clrStatusTextAlt;
    // The theme has no colour of its own either, so the text is left out and the pane still counts
    // as done.
    if (clrText == COLORREF(-1))
        return true;
    const COLORREF clrOld = dc.SetTextColor(clrText);
    dc.DrawText(lpszText, -1, rectText, nDrawTextFlags);
    dc.SetTextColor(clrOld);
    return true;
}

bool CVzPaintManagerOffice2007_Impl::PaintStatusBarSeparator(CDC& dc, int nPane, const RECT& rcPane,
                                                             int nRightEdge, CObject* pStatusBar,
                                                             LPARAM lParam)
{
    if (IsHighContrast() || m_bmpStatusSeparator.IsEmpty())
        return CVzPaintManager::PaintStatusBarSeparator(dc, nPane, rcPane, nRightEdge, pStatusBar, lParam);
    CRect rect(rcPane.left, rcPane.top, rcPane.right, rcPane.bottom);
    // The strip covers the full client height when the source is a live window; for another source
    // it keeps the pane's top and bottom.
    if (const CWnd* pWnd = dynamic_cast<const CWnd*>(pStatusBar);
        pWnd != nullptr && pWnd->GetSafeHwnd() != NULL) {
        CRect rectClient;
        pWnd->GetClientRect(rectClient);
        rect.top = rectClient.top;
        rect.bottom = rectClient.bottom;
    }
    rect.left = rcPane.right;
    rect.right = nRightEdge;
    // A gap of another width holds a skin-wide strip in its middle.
    const int cxSkin = m_bmpStatusSeparator.GetSize().cx;
    // A gap from 100 to 106 with a 2 pixel skin gives 102 to 104. A skin wider than the gap makes
    // the offset negative and overlaps both sides: 100 to 101 with a 3 pixel skin gives 99 to 102.
    if (rect.Width() != cxSkin) {
        rect.left += (rect.Width() - cxSkin) / 2;
        rect.right = rect.left + cxSkin;
    }
    m_bmpStatusSeparator.AlphaBlendNinePartsWhole(dc.m_hDC, rect, m_rcStatusPadding,
                                                  CVzBitmap::NinePartsStretch, true, false, 255);
    return true;
}
