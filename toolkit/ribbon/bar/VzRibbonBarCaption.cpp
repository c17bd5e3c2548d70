// CVzRibbonBar sections: the bar in a themed frame's caption. The frame leaves its caption row to the
// client area while the bar shares it; the bar then paints the frame's caption (the theme's caption
// with its text and buttons) into its rows above the tab row (without the system's glass it stands a
// frame border and a caption higher, behind the frame's own top rows), lays the file button and the
// quick access buttons out there, and hands mouse input in that row on to the frame as non-client
// input. Without a themed
// frame, or in a theme that keeps the ribbon out of the caption, the bar is a plain page.
#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include "framework/include/afxpriv.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"

#include <algorithm>

namespace {

CVzPaintManager* Theme()
{
    return g_PaintManagerHolder.GetPaintManager();
}

// The non-client twin of a client mouse message, 0 for none.
UINT NonClientMessage(UINT nMessage)
{
    switch (nMessage) {
    case WM_MOUSEMOVE:
        return WM_NCMOUSEMOVE;
    case WM_LBUTTONDOWN:
        return WM_NCLBUTTONDOWN;
    case WM_LBUTTONUP:
        return WM_NCLBUTTONUP;
    case WM_LBUTTONDBLCLK:
        return WM_NCLBUTTONDBLCLK;
    case WM_RBUTTONDOWN:
        return WM_NCRBUTTONDOWN;
    case WM_RBUTTONUP:
        return WM_NCRBUTTONUP;
    case WM_RBUTTONDBLCLK:
        return WM_NCRBUTTONDBLCLK;
    case WM_MBUTTONDOWN:
        return WM_NCMBUTTONDOWN;
    case WM_MBUTTONUP:
        return WM_NCMBUTTONUP;
    case WM_MBUTTONDBLCLK:
        return WM_NCMBUTTONDBLCLK;
    default:
        return 0;
    }
}

// The quick access buttons in the caption stand a pixel above the caption row.
constexpr int kCaptionQuickAccessRaise = 1;

// The ribbon's system menu opens without animation and closes without fading.
constexpr DWORD kSystemMenuTrackFlags = CVzPopupMenuWnd::TPMX_CLOSING | CVzPopupMenuWnd::TPMX_NO_ANIMATION;

// The sizing edges and corners, and the border of a window that does not size.
bool IsSizingCode(LRESULT nHit)
{
    return nHit >= HTLEFT && nHit <= HTBORDER;
}

// A disabled, blank pop-up over a visible top-level frame while it takes a new theme; the pending
// paints are handled once it goes, so the frame shows only its finished look.
class CoverWindow
{
public:
    explicit CoverWindow(HWND hWndFrame)
    {
        RECT rc = {};
        if (!hWndFrame || !::IsWindowVisible(hWndFrame) || (::GetWindowLongW(hWndFrame, GWL_STYLE) & WS_CHILD) ||
            !::GetWindowRect(hWndFrame, &rc))
            return;
        m_hWnd = ::CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_DISABLED, rc.left, rc.top, rc.right - rc.left,
                                   rc.bottom - rc.top, hWndFrame, nullptr, nullptr, nullptr);
        if (m_hWnd)
            ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    }
    CoverWindow(const CoverWindow&) = delete;
    CoverWindow& operator=(const CoverWindow&) = delete;
    ~CoverWindow() { Remove(); }
    void Remove()
    {
        if (!m_hWnd)
            return;
        ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
        CVzPaintManager::stat_PassPaintMessagesAll();
    }

private:
    HWND m_hWnd = nullptr;
};

} // namespace

// ---- State ----

bool CVzRibbonBar::IsCaptionIntegrated() const
{
    CVzPaintManager* pPM = Theme();
    return m_pNcFrame && m_pNcFrame->GetFrameHwnd() && ::IsWindow(m_pNcFrame->GetFrameHwnd()) &&
           m_pNcFrame->IsThemedFrameEnabled() && m_hWnd && (GetStyle() & WS_VISIBLE) && pPM &&
           pPM->IsRibbonCaptionIntegrated();
}

bool CVzRibbonBar::IsCaptionComposited() const
{
    return IsCaptionIntegrated() && (m_pNcFrame->m_nOptions & CVzNcFrameImpl::kOptionDwmCaptionAllowed) &&
           GetComposition().IsCompositionEnabled();
}

int CVzRibbonBar::GetCaptionHeight(int* pnFrameBorder) const
{
    if (pnFrameBorder)
        *pnFrameBorder = 0;
    CVzPaintManager* pPM = Theme();
    if (!IsCaptionIntegrated() || !pPM)
        return 0;
    const bool bZoomed = ::IsZoomed(m_pNcFrame->GetFrameHwnd()) != FALSE;
    if (IsCaptionComposited()) {
        // The system's caption: its row and the frame above it, the frame's edge lost when maximised.
        const int nFrame = ::GetSystemMetrics(SM_CYFRAME);
        if (pnFrameBorder)
            *pnFrameBorder = bZoomed ? 0 : nFrame;
        return ::GetSystemMetrics(SM_CYCAPTION) + nFrame + (bZoomed ? nFrame : 0);
    }
    // The frame's theme draws the frame: its caption height and top border, asked once.
    CVzPaintManager* pFrameTheme = m_pNcFrame->GetPaintManager();
    if (m_nCaptionHeight < 0 && pFrameTheme) {
        auto* pThis = const_cast<CVzRibbonBar*>(this);
        CWnd* pFrameWnd = m_pNcFrame->GetFrameWnd();
        const bool bDwmCaptionAllowed =
            (m_pNcFrame->m_nOptions & CVzNcFrameImpl::kOptionDwmCaptionAllowed) != 0;
        RECT rcBorders = {}, rcWithCaption = {};
        pFrameTheme->GetNcFrameBorders(rcBorders, rcWithCaption, pFrameWnd);
        pThis->m_nCaptionHeight =
            std::max(0, pFrameTheme->GetFrameVerticalMetric(bDwmCaptionAllowed, pFrameWnd));
        pThis->m_nFrameBorder = std::max(0, int(rcBorders.top));
    }
    if (m_nCaptionHeight < 0)
        return 0;
    if (pnFrameBorder)
        *pnFrameBorder = bZoomed ? 0 : m_nFrameBorder;
    return m_nCaptionHeight;
}

// ---- Caption buttons ----

CRect CVzRibbonBar::GetCaptionStrip(int nTop, int nHeight) const
{
    CRect rcStrip;
    GetClientRect(&rcStrip);
    rcStrip.top += nTop;
    rcStrip.bottom = rcStrip.top + nHeight;
    return rcStrip;
}

bool CVzRibbonBar::IsQuickAccessInCaption(bool bFileInCaption) const
{
    CVzPaintManager* pPM = Theme();
    // Without a place of their own from the theme the buttons follow a file button in the caption; a file
    // button the theme cannot draw there keeps them in the tab row.
    return m_pFileButton && pPM && IsQuickAccessToolbarAbove() && IsCaptionIntegrated() &&
           pPM->IsRibbonCaptionIntegrated() && (bFileInCaption || GetCaptionQuickAccessLeft() >= 0);
}

bool CVzRibbonBar::LayoutCaptionButtons(CDC& dc)
{
    CVzPaintManager* pPM = Theme();
    if (!m_pFileButton || !pPM || !IsCaptionIntegrated())
        return false;
    // The theme may place the button in the tab row below the caption instead.
    const bool bPlaced = pPM->LayoutRibbonFileButton(m_pFileButton);
    const bool bFileInCaption = bPlaced && pPM->IsRibbonFileButtonInCaption();
    m_pFileButton->SetPlacedInCaption(bFileInCaption);
    if (IsQuickAccessInCaption(bFileInCaption))
        PlaceQuickAccessInCaption(dc, bFileInCaption);
    return bPlaced;
}

void CVzRibbonBar::PlaceQuickAccessInCaption(CDC& dc, bool bFileInCaption)
{
    CVzPaintManager* pPM = Theme();
    const int nCaption = GetCaptionHeight(nullptr);
    const int nThemeLeft = GetCaptionQuickAccessLeft();
    const int nLeft = nThemeLeft >= 0 || !bFileInCaption ? std::max(nThemeLeft, 0) : m_pFileButton->GetRect().right + 2;
    CRect rcStrip = GetCaptionStrip(GetCaptionRowTop() - kCaptionQuickAccessRaise, nCaption);
    rcStrip.left = rcStrip.right = nLeft;
    int x = rcStrip.left, nPlaced = 0;
    for (int i = 0; i < GetQuickAccessButtonCount(true); ++i) {
        CVzBarButton* pButton = GetQuickAccessButton(i, true);
        if (!pButton->IsVisible())
            continue;
        const CSize size = pButton->CalculateLayout(dc, GetDefaultButtonSize(), true);
        const int nTop = rcStrip.top + (rcStrip.Height() - size.cy) / 2;
        CRect rcButton(CPoint(x, nTop), size);
        if (pPM)
            pPM->AdjustRibbonCaptionButtonRect(pButton, rcButton);
        pButton->SetRect(rcButton);
        if (auto* pRibbon = DYNAMIC_DOWNCAST(CVzRibbonButton, pButton))
            pRibbon->OnAfterLayout(dc);
        x += size.cx;
        ++nPlaced;
    }
    if (nPlaced == 0) {
        m_rcCaptionQuickAccess.SetRectEmpty();
        return;
    }
    const int nTrailing =
        pPM ? pPM->GetRibbonCaptionQuickAccessTrailingExtent(IsCaptionComposited(), this) : 0;
    m_rcCaptionQuickAccess = CRect(rcStrip.left, rcStrip.top, x + 2 + nTrailing, rcStrip.bottom);
}

bool CVzRibbonBar::PaintCaptionFileButton(CDC& dc)
{
    CVzPaintManager* pPM = Theme();
    if (!m_pFileButton || !pPM || !IsCaptionIntegrated() || !m_pFileButton->IsPlacedInCaption())
        return false;
    return pPM->PaintRibbonFileButton(dc, m_pFileButton);
}

// ---- The frame's bridge ----

bool CVzRibbonBar::IsCaptionTextCrowdedOut() const
{
    return IsCaptionIntegrated() && GetCaptionHeight(nullptr) > 0 && IsQuickAccessToolbarAbove() &&
           !m_rcCaptionQuickAccess.IsRectEmpty() && m_rcCaptionText.Width() < 0;
}

bool CVzRibbonBar::IsCaptionIconShown() const
{
    CVzPaintManager* pPM = Theme();
    if (!pPM || GetCaptionHeight(nullptr) <= 0 || !IsCaptionIntegrated() || !pPM->IsRibbonCaptionIntegrated())
        return true;
    return pPM->IsRibbonCaptionIconShown(const_cast<CVzRibbonBar*>(this));
}

bool CVzRibbonBar::QueryIconArea(RECT&)
{
    return IsCaptionIconShown();
}

bool CVzRibbonBar::QueryCaptionButtonRect(UINT, RECT& rc)
{
    if (!IsCaptionTextCrowdedOut())
        return false;
    rc = kFarAwayRect;
    return true;
}

bool CVzRibbonBar::QueryFramePartRect(RECT& rc, UINT nHitTest, DWORD dwFlags, const RECT* pWindowRect)
{
    CVzPaintManager* pPM = Theme();
    if (!IsCaptionIntegrated() || !pPM || !pPM->IsRibbonCaptionIntegrated())
        return false;
    switch (nHitTest) {
    case HTCAPTION: {
        // From a caption height down: the frame's top border and caption rows.
        int nBorder = 0;
        const int nCaption = GetCaptionHeight(&nBorder);
        CRect rcCaption = GetCaptionStrip(nCaption, nCaption + nBorder);
        if (m_pFileButton && m_pFileButton->IsPlacedInCaption())
            rcCaption.left = std::max(rcCaption.left, m_pFileButton->GetRect().right);
        if (IsQuickAccessToolbarAbove() && !m_rcCaptionQuickAccess.IsRectEmpty())
            rcCaption.left = std::max(rcCaption.left, m_rcCaptionQuickAccess.left);
        ClientToScreen(&rcCaption);
        if (!(dwFlags & kFramePartScreen)) {
            RECT rcWindow = {};
            if (pWindowRect)
                rcWindow = *pWindowRect;
            else
                ::GetWindowRect(m_pNcFrame->GetFrameHwnd(), &rcWindow);
            rcCaption.OffsetRect(-rcWindow.left, -rcWindow.top);
        }
        rc = rcCaption;
        return true;
    }
    case HTSYSMENU:
        if (pPM->IsRibbonCaptionIconShown(this))
            return false;
        rc = kFarAwayRect;
        return true;
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
    case HTHELP:
        return QueryCaptionButtonRect(SC_CLOSE, rc);
    default:
        return false;
    }
}

HRGN CVzRibbonBar::GetRegion()
{
    CVzPaintManager* pPM = Theme();
    const HWND hWndFrame = m_pNcFrame ? m_pNcFrame->GetFrameHwnd() : nullptr;
    if (!pPM || !hWndFrame || !IsCaptionIntegrated() || ::IsZoomed(hWndFrame))
        return nullptr;
    return pPM->GetRibbonFrameCaptionExtent(this, hWndFrame);
}

HRGN CVzRibbonBar::GetHitRegion()
{
    CVzPaintManager* pPM = Theme();
    if (!pPM || !IsCaptionIntegrated())
        return nullptr;
    return pPM->GetRibbonFrameCaptionExtent2(this, m_pNcFrame->GetFrameHwnd());
}

bool CVzRibbonBar::QueryTextArea(RECT& rcText, UINT& nTextFlags)
{
    if (!IsCaptionIntegrated() || !m_pNcFrame)
        return true;
    if (CVzPaintManager* pPM = Theme())
        nTextFlags = pPM->GetRibbonCaptionTextFormat(m_pNcFrame->GetFrameHwnd());
    // The text starts right of the quick access buttons above the ribbon. Without them it starts right of
    // a file button in the caption: at the frame's own place a long title would run under the button.
    // Both lie in the bar's client coordinates, the text in the frame's window coordinates.
    int nRight = -1;
    if (GetCaptionHeight(nullptr) > 0 && !m_rcCaptionQuickAccess.IsRectEmpty() && IsQuickAccessToolbarAbove())
        nRight = m_rcCaptionQuickAccess.right;
    else if (m_pFileButton && m_pFileButton->IsPlacedInCaption())
        nRight = m_pFileButton->GetRect().right;
    if (nRight >= 0) {
        CPoint pt(nRight, 0);
        ClientToScreen(&pt);
        RECT rcWindow = {};
        ::GetWindowRect(m_pNcFrame->GetFrameHwnd(), &rcWindow);
        rcText.left = std::max(LONG(rcText.left), LONG(pt.x - rcWindow.left));
    }
    // The theme moves the bar's copy; the text it paints is moved as it is painted.
    m_rcCaptionText = rcText;
    if (CVzPaintManager* pPM = Theme())
        pPM->AdjustRibbonCaptionRect(m_rcCaptionText, this);
    // The bar draws the text: the theme's caption text with the document's part emphasised.
    return false;
}

void CVzRibbonBar::PaintCaptionText(CDC& dc, const CString& strText, const RECT& rcText)
{
    CVzPaintManager* pPM = Theme();
    if (!pPM || strText.IsEmpty() || !dc.RectVisible(&rcText))
        return;
    // The document's part of "document - application" stands out from the application's name.
    const int nSeparator = m_strCaptionSeparator.IsEmpty() ? -1 : strText.Find(m_strCaptionSeparator);
    const CString strEmphasis = nSeparator > 0 ? strText.Left(nSeparator) : CString();
    RECT rcAdjusted = rcText;
    pPM->AdjustRibbonCaptionRect(rcAdjusted, this);
    pPM->PaintRibbonFrameCaptionText(dc, strText, rcAdjusted, strEmphasis,
                                     m_pNcFrame ? m_pNcFrame->GetFrameHwnd() : nullptr);
}

// ---- Painting ----

void CVzRibbonBar::PaintFrameCaption(CDC& dc)
{
    const int nCaption = GetCaptionHeight(nullptr);
    const HWND hWndFrame = m_pNcFrame ? m_pNcFrame->GetFrameHwnd() : nullptr;
    if (nCaption <= 0 || !hWndFrame)
        return;
    if (IsCaptionComposited()) {
        // The system draws the glass and its buttons; the theme adds its parts and the text.
        CVzPaintManager* pPM = Theme();
        CString strCaption;
        if (CWnd* pTop = GetTopLevelParent())
            pTop->GetWindowText(strCaption);
        const int nQuickAccessEnd = IsQuickAccessToolbarAbove() ? m_rcCaptionQuickAccess.right : 0;
        if (pPM)
            pPM->PaintRibbonFrameCaption(dc, m_pNcFrame->IsFrameActive(), nQuickAccessEnd, true,
                                         CalcCompositedCaptionTextRect(), strCaption, this);
        return;
    }
    PaintThemedFrameCaption(dc, hWndFrame);
}

void CVzRibbonBar::PaintThemedFrameCaption(CDC& dc, HWND hWndFrame)
{
    int nBorder = 0;
    const int nCaption = GetCaptionHeight(&nBorder);
    RECT rcWindow = {};
    ::GetWindowRect(hWndFrame, &rcWindow);
    // The frame's left border width, from its client's left; a mirrored frame swaps the two edges back.
    RECT rcWindowInClient = rcWindow;
    ::MapWindowPoints(nullptr, hWndFrame, reinterpret_cast<POINT*>(&rcWindowInClient), 2);
    const int nBorderWidth = std::max(0, -int(std::min(rcWindowInClient.left, rcWindowInClient.right)));
    CPoint ptOrigin(0, 0);
    ClientToScreen(&ptOrigin);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The caption row with the frame's side borders beside it, the frame's top border and caption where
    // the bar shows them: one buffer, so that the frame's picture and the skins over it show together.
    const CRect rcRow(rcClient.left - nBorderWidth, rcClient.top + nCaption, rcClient.right + nBorderWidth,
                      rcClient.top + 2 * nCaption + nBorder);
    // The buffer takes the bar's layout, left to right also in a right-to-left frame (a control bar
    // drops the mirrored layout): the frame lays its right-to-left caption out itself, and mirrored
    // once more its title would read backwards and its buttons show where it takes no clicks for them.
    CVzMemoryDC buffer(&dc, &rcRow);
    // The frame's corner in the bar: a border left of the bar and a caption above the bar's caption row
    // when restored; maximised, the frame's top border lies off the screen above it.
    const CPoint ptOldOrigin = buffer.OffsetViewportOrg(-nBorderWidth, int(rcWindow.top - ptOrigin.y));
    m_pNcFrame->PaintNcArea(buffer, true);
    buffer.SetViewportOrg(ptOldOrigin);
    // The theme's skins behind the quick access toolbar reach kQuickAccessSkinReach past the width given:
    // they end with the toolbar, where the caption text starts. The width is in the frame's coordinates.
    // The frame drew the text; the theme only adds its skins.
    CVzPaintManager* pPM = Theme();
    if (!pPM)
        return;
    constexpr int kQuickAccessSkinReach = 15;
    const int nQuickAccessEnd = m_rcCaptionQuickAccess.IsRectEmpty() || !IsQuickAccessToolbarAbove()
                                    ? 0
                                    : int(m_rcCaptionQuickAccess.right + ptOrigin.x - rcWindow.left) -
                                          kQuickAccessSkinReach;
    pPM->PaintRibbonFrameCaption(buffer, m_pNcFrame->IsFrameActive(), nQuickAccessEnd, false, CRect(0, 0, 0, 0),
                                 CString(), this);
}

void CVzRibbonBar::PaintBarBackground(CDC& dc)
{
    if (m_pNcFrame && m_pNcFrame->IsLocked()) {
        CVzControlBar::PaintBarBackground(dc);
        return;
    }
    // For the frame's non-client paint the page's own background stays the bar's.
    if (!(m_nPaintState & kPaintForCaption))
        CVzRibbonPage::PaintBarBackground(dc);
    if (IsCaptionIntegrated())
        PaintFrameCaption(dc);
}

void CVzRibbonBar::PaintNcPart(CDC& dc, const RECT&, const RECT&)
{
    const HWND hWndFrame = m_pNcFrame ? m_pNcFrame->GetFrameHwnd() : nullptr;
    if (!hWndFrame || !m_hWnd || IsCaptionComposited())
        return;
    RECT rcWindow = {};
    CPoint ptClient(0, 0);
    if (!::GetWindowRect(hWndFrame, &rcWindow) || !::ClientToScreen(hWndFrame, &ptClient))
        return;
    // The bar's caption row meets the frame's client area; a bar standing behind the frame's top rows
    // leaves those rows to the frame.
    const int nCaptionTop = GetCaptionRowTop();
    const CPoint ptOffset(ptClient.x - rcWindow.left, ptClient.y - rcWindow.top - nCaptionTop);
    const CPoint ptOldOrigin = dc.OffsetViewportOrg(ptOffset.x, ptOffset.y);
    // The frame paints its parts a band at a time: a band the bar does not reach needs none of its work.
    CRect rcBar;
    GetClientRect(&rcBar);
    rcBar.top += nCaptionTop;
    if (dc.RectVisible(&rcBar)) {
        // The theme places the caption's skins from the frame's corner: unclipped they would cover the
        // frame's own edge beside and above the bar.
        const int nSaved = dc.SaveDC();
        dc.IntersectClipRect(&rcBar);
        m_nPaintState |= kPaintForCaption;
        PaintBarBackground(dc);
        m_nPaintState &= ~kPaintForCaption;
        dc.RestoreDC(nSaved);
    }
    dc.SetViewportOrg(ptOldOrigin);
}

void CVzRibbonBar::PaintQuickAccessButtons(CDC& dc)
{
    if (!PaintQuickAccessOnGlass(dc))
        CVzRibbonPage::PaintQuickAccessButtons(dc);
    if (m_pFileButton)
        m_pFileButton->PaintButton(dc, false, false);
    CVzPaintManager* pPM = Theme();
    if (pPM && !IsExpanded() && IsQuickAccessToolbarAbove())
        pPM->PaintRibbonBarBottomBorder(dc, this);
}

void CVzRibbonBar::DoPaint(CDC* pDC)
{
    if (pDC && m_pNcFrame && m_pNcFrame->IsLocked()) {
        CVzControlBar::PaintBarBackground(*pDC);
        return;
    }
    CVzRibbonPage::DoPaint(pDC);
}

void CVzRibbonBar::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    // Mid-installation the theme is not whole yet: the change is handled once the installation is over.
    if (g_PaintManagerHolder.IsInstalling() && m_hWnd) {
        PostMessage(g_PaintManagerHolder.m_nMsgPaintManagerChanged);
        return;
    }
    m_rcCaptionQuickAccess.SetRectEmpty();
    m_rcCaptionText.SetRectEmpty();
    m_nCaptionHeight = m_nFrameBorder = -1;
    FindNcFrame();
    // The frame changes in steps; a blank window over it hides them until the last one is painted.
    CoverWindow cover(m_pNcFrame ? m_pNcFrame->GetFrameHwnd() : nullptr);
    CVzRibbonPage::OnPaintManagerChanged(pTheme);
    if (!m_hWnd)
        return;
    if (CWnd* pParent = GetParent(); pParent && !(pParent->GetStyle() & WS_CHILD))
        pParent->SetWindowPos(nullptr, 0, 0, 0, 0,
                              SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (m_pNcFrame && ::IsWindow(m_pNcFrame->GetFrameHwnd()))
        m_pNcFrame->ApplyDwmRenderingPolicy();
    if (!IsCaptionComposited())
        ResetFrameComposition();
    cover.Remove();
    // Once the cover is gone: the caption buttons light only for a pointer over the frame itself.
    if (m_hWnd && m_pNcFrame && ::IsWindow(m_pNcFrame->GetFrameHwnd()))
        m_pNcFrame->RefreshAnimationState();
}

// ---- Mouse in the caption ----

bool CVzRibbonBar::ForwardCaptionMouseMessage(UINT nMessage, UINT, CPoint point)
{
    if (!IsCaptionIntegrated() || IsCaptionComposited())
        return false;
    int nBorder = 0;
    const int nCaption = GetCaptionHeight(&nBorder);
    if (nCaption > 0 && !m_rcCaptionQuickAccess.IsRectEmpty() && m_rcCaptionQuickAccess.PtInRect(point))
        return false;
    const CRect rcStrip = GetCaptionStrip(nCaption + nBorder, nCaption + nBorder);
    const UINT nNcMessage = NonClientMessage(nMessage);
    if (!rcStrip.PtInRect(point) || nNcMessage == 0)
        return false;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    const HWND hWndFrame = m_pNcFrame->GetFrameHwnd();
    const LPARAM lPoint = MAKELPARAM(ptScreen.x, ptScreen.y);
    const LRESULT nHit = ::SendMessageW(hWndFrame, WM_NCHITTEST, 0, lPoint);
    ::SendMessageW(hWndFrame, nNcMessage, WPARAM(nHit), lPoint);
    // The frame's caption buttons light as the pointer over the bar reaches them.
    if ((nMessage == WM_MOUSEMOVE || nMessage == WM_LBUTTONUP) && ::IsWindow(hWndFrame) && m_pNcFrame)
        m_pNcFrame->UpdateHoverTracking(ptScreen);
    return false;
}

bool CVzRibbonBar::TrackSystemMenu(CWnd* pWnd, const POINT* pptScreen, bool bSelectFirst, const RECT* prcExclude,
                                   int nAlignment, bool bCombine)
{
    CRect rcSquare;
    if (pWnd && pWnd->m_hWnd && !(pWnd->GetStyle() & WS_CHILD) && IsCaptionIntegrated()) {
        const int nCaption = GetCaptionHeight(nullptr);
        rcSquare = GetCaptionStrip(GetCaptionRowTop(), nCaption);
        rcSquare.right = rcSquare.left + nCaption;
        ClientToScreen(&rcSquare);
        if (!pptScreen || rcSquare.PtInRect(*pptScreen))
            prcExclude = &rcSquare;
    }
    const int nFlags = (nAlignment == -1 ? 0 : nAlignment) | int(kSystemMenuTrackFlags);
    return CVzRibbonPage::TrackSystemMenu(pWnd, pptScreen, bSelectFirst, prcExclude, nFlags, bCombine);
}

LRESULT CVzRibbonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZEPARENT:
        if (const int nBehind = GetCaptionRowTop(); nBehind > 0) {
            // The rows behind the frame's top border and caption take no room from the frame's client.
            auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
            const LONG nTop = pLayout->rect.top;
            pLayout->rect.top -= nBehind;
            const LRESULT lResult = CVzRibbonPage::WindowProc(message, wParam, lParam);
            if (pLayout->rect.top == nTop - nBehind)
                pLayout->rect.top = nTop;
            return lResult;
        }
        break;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
        // A right release that ends the bar's own tracking is the bar's.
        if (message == WM_NCRBUTTONUP && EndTrackingOnRelease())
            break;
        if (const HWND hWndFrame = m_pNcFrame ? m_pNcFrame->GetFrameHwnd() : nullptr; hWndFrame && ::IsWindow(hWndFrame))
            return ::SendMessageW(hWndFrame, message, wParam, lParam);
        break;
    case WM_PAINT:
        if (IsCaptionComposited()) {
            PaintOnGlass();
            return 0;
        }
        break;
    default:
        break;
    }
    return CVzRibbonPage::WindowProc(message, wParam, lParam);
}

bool CVzRibbonBar::EndTrackingOnRelease()
{
    // The bar's resizing and dragging end at a release wherever it falls, as at the left button's.
    if (IsRowResizing()) {
        OnRowResizingStop(false);
        return true;
    }
    if (IsInRowResizing()) {
        OnInRowResizingStop(false);
        return true;
    }
    if (m_nTrackingModes & kTrackDragging) {
        EndDrag(false);
        return true;
    }
    return false;
}

LRESULT CVzRibbonBar::OnNcHitTest(CPoint point)
{
    if (!IsCaptionIntegrated())
        return CVzRibbonPage::OnNcHitTest(point);
    LRESULT nComposited = HTNOWHERE;
    if (IsCaptionComposited() && HitTestComposited(point, nComposited))
        return nComposited;
    m_nLastHitTest = ::SendMessageW(m_pNcFrame->GetFrameHwnd(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    // Off the caption button the frame still shows hot, the button goes cold: the bar hides the frame's
    // caption from the mouse messages that would tell it.
    RECT rcButton = {};
    if (m_nLastHitTest == HTCLIENT && m_pNcFrame->DropHoveredCaptionButton(point, rcButton)) {
        CRect rcInvalid(rcButton);
        ScreenToClient(&rcInvalid);
        InvalidateRect(&rcInvalid);
    }
    // The sizing edges the bar covers are answered as the frame's: their presses reach the frame.
    return IsSizingCode(m_nLastHitTest) ? m_nLastHitTest : HTCLIENT;
}
