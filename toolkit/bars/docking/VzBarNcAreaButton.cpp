// CVzBarNcAreaButton and its kinds, in sections: placement and visibility; drawing; hits, clicks and
// tips.
#include "toolkit/bars/docking/VzBarNcAreaButton.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

IMPLEMENT_DYNCREATE(CVzBarNcAreaButton, CObject)
IMPLEMENT_DYNCREATE(CVzBarNcAreaButtonClose, CVzBarNcAreaButton)
IMPLEMENT_DYNCREATE(CVzBarNcAreaButtonAutoHide, CVzBarNcAreaButton)
IMPLEMENT_DYNCREATE(CVzBarNcAreaButtonMenu, CVzBarNcAreaButton)

namespace {
// A button in a caption at the top: the caption less these margins (left, top, right, bottom), square
// at its right end and one pixel further left; the next one this far left of it.
constexpr int kTopMarginLeft = 2, kTopMarginTop = 4, kTopMarginRight = 2, kTopMarginBottom = 3;
// A button in a grip strip at the left: the strip less these margins, square at its top end and one
// pixel further down; the next one this far below it.
constexpr int kLeftMarginX = 3, kLeftMarginY = 2;
constexpr int kButtonGap = 3;

// The caption the bar's buttons sit in: its floating frame's when that caption shows them, else its own.
CRect CaptionRectOf(const CVzControlBar& bar)
{
    const CVzMiniDockFrameWnd* pFrame = CVzMiniDockFrameWnd::stat_FindCaptionFrame(&bar);
    return pFrame ? pFrame->m_rcCaption : bar.GetGripRect();
}
} // namespace

// ---- Placement and visibility ----

void CVzBarNcAreaButton::OnNcAreaReposition(const CVzBarNcAreaButton* pPrevious)
{
    if (m_pBar && m_pBar->NcButtons_HandleReposition(pPrevious, this, m_pBar, 0))
        return;
    m_rc.SetRectEmpty();
    bool bGripperAtTop = false;
    // In the auto-hide slider a bar shows its buttons in the slider's caption, even a tabbed bar that
    // has none of its own; in a floating frame they go to the frame's caption.
    const bool bInSlider = m_pBar && CVzDynAutoHideSlider::stat_FindSliderShowing(m_pBar);
    const bool bInFrameCaption = m_pBar && CVzMiniDockFrameWnd::stat_FindCaptionFrame(m_pBar);
    if (!m_pBar || (!bInFrameCaption && !m_pBar->IsBarWithGripper(&bGripperAtTop) && !bInSlider))
        return;
    bGripperAtTop = bGripperAtTop || bInFrameCaption || (bInSlider && m_pBar->GetParentTabbedBar());
    CRect rcCaption = CaptionRectOf(*m_pBar);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (pPM) {
        RECT rcMargins = {};
        pPM->GetBarNcButtonsMargins(rcMargins, m_pBar, 0);
        rcCaption.DeflateRect(rcMargins.left, rcMargins.top, rcMargins.right, rcMargins.bottom);
    }
    if (rcCaption.IsRectEmpty())
        return;
    if (bGripperAtTop) {
        if (pPM && pPM->LayoutNcButtonInCaption(m_rc, rcCaption, this, pPrevious, 0))
            return;
        // The theme's own button size: the neighbour it is placed against is the caption left of the
        // previous button, so that the button keeps its gap from that one.
        CRect rcNeighbour;
        if (pPrevious)
            rcNeighbour.SetRect(rcCaption.left, rcCaption.top, pPrevious->GetRect().left, rcCaption.bottom);
        if (pPM &&
            pPM->CalcBarNcButtonRect(m_rc, rcCaption, m_pBar, pPrevious ? &rcNeighbour : nullptr, this, 0))
            return;
        m_rc.SetRect(rcCaption.left + kTopMarginLeft, rcCaption.top + kTopMarginTop,
                     rcCaption.right - kTopMarginRight, rcCaption.bottom - kTopMarginBottom);
        m_rc.left = m_rc.right - m_rc.Height();
        m_rc.OffsetRect(-1, 0);
        if (pPrevious)
            m_rc.OffsetRect(pPrevious->GetRect().left - kButtonGap - m_rc.right, 0);
    } else {
        m_rc = rcCaption;
        m_rc.DeflateRect(kLeftMarginX, kLeftMarginY);
        m_rc.bottom = m_rc.top + m_rc.Width();
        m_rc.OffsetRect(0, 1);
        if (pPrevious)
            m_rc.OffsetRect(0, pPrevious->GetRect().bottom + kButtonGap - m_rc.top);
    }
}

bool CVzBarNcAreaButton::OnQueryVisibility() const
{
    bool bVisible = false;
    if (m_pBar && m_pBar->NcButtons_HandleQueryVisibility(bVisible, this, m_pBar, 0))
        return bVisible;
    return QueryOwnVisibility();
}

bool CVzBarNcAreaButton::QueryOwnVisibility() const
{
    if (!m_pBar || !m_pBar->m_hWnd || CaptionRectOf(*m_pBar).IsRectEmpty())
        return false;
    return m_pBar->IsVisible() || (m_pBar->IsAutoHidden() && CVzDynAutoHideSlider::stat_FindSliderShowing(m_pBar));
}

bool CVzBarNcAreaButtonAutoHide::QueryOwnVisibility() const
{
    if (!CVzBarNcAreaButton::QueryOwnVisibility() || !m_pBar->CanBeAutoHiddenByUser() || m_pBar->IsFixedMode() ||
        m_pBar->IsFloating())
        return false;
    const auto* pDockBar = DYNAMIC_DOWNCAST(CVzDockBar, m_pBar->m_pDockBar);
    CFrameWnd* pParentFrame = m_pBar->GetParentFrame();
    return pDockBar && pDockBar->GetAutoHideArea() && pParentFrame &&
           !pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd));
}

int CVzBarNcAreaButtonAutoHide::GetGlyphKind() const
{
    return m_pBar && m_pBar->IsAutoHidden() ? kGlyphAutoHidden : kGlyphAutoHide;
}

void CVzBarNcAreaButton::MirrorIn(const CRect& rcCaption)
{
    const int nWidth = m_rc.Width();
    m_rc.left = rcCaption.left + (rcCaption.right - m_rc.right);
    m_rc.right = m_rc.left + nWidth;
}

bool CVzBarNcAreaButtonClose::QueryOwnVisibility() const
{
    return CVzBarNcAreaButton::QueryOwnVisibility() && m_pBar->CanBeClosedByUser() &&
           (!m_pBar->IsFixedMode() || m_pBar->IsFloating());
}

// ---- Drawing ----

void CVzBarNcAreaButton::OnNcAreaDraw(CDC& dc)
{
    if (m_rc.IsRectEmpty() || !m_pBar || m_pBar->NcButtons_HandleDraw(dc, this, m_pBar, 0))
        return;
    DrawOwn(dc);
}

void CVzBarNcAreaButton::DrawOwn(CDC& dc)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM)
        return;
    const bool bMenuOpen = (m_nState & kStateMenuOpen) != 0;
    const bool bLive = !(m_nState & kStateDisabled) && !CVzPopupMenuWnd::stat_IsTopMenuOpen() && !bMenuOpen;
    // In a floating frame's caption the buttons are active with the focus in the frame, in the auto-hide
    // slider with the slider's. Tool bars never draw their caption buttons active.
    const CVzMiniDockFrameWnd* pFrame = CVzMiniDockFrameWnd::stat_FindCaptionFrame(m_pBar);
    const CVzDynAutoHideSlider* pSlider = pFrame ? nullptr : CVzDynAutoHideSlider::stat_FindSliderShowing(m_pBar);
    const HWND hFocus = ::GetFocus();
    const bool bBarActive = pFrame    ? hFocus && (hFocus == pFrame->m_hWnd || ::IsChild(pFrame->m_hWnd, hFocus))
                            : pSlider ? pSlider->IsFocusInside()
                                      : m_pBar->IsBarActive();
    const bool bActive = bBarActive && !m_pBar->IsKindOf(RUNTIME_CLASS(CVzToolControlBar));
    CVzPaintManager::PAINTDOCKINGCAPTIONBUTTONDATA data(
        this, m_rc, GetGlyphKind(), bLive && (m_nState & kStateHover), bLive && (m_nState & kStatePressed),
        !(m_nState & kStateDisabled), !bActive, bMenuOpen || !m_pBar->IsFixedMode(),
        pFrame != nullptr || m_pBar->IsFloating());
    pPM->PaintDockingCaptionButton(dc, data);
}

// ---- Hits and clicks ----

int CVzBarNcAreaButton::OnNcAreaHitTest(CPoint point)
{
    int nHitCode = HTCLIENT;
    if (m_pBar && m_pBar->NcButtons_HandleHitTest(nHitCode, point, this, m_pBar, 0))
        return nHitCode;
    if (!IsPointInside(point)) {
        ClearHoverAndPress();
        return HTCLIENT;
    }
    m_nState |= kStateHover;
    const bool bLeftOnly = (::GetKeyState(VK_LBUTTON) & 0x8000) && !(::GetKeyState(VK_MBUTTON) & 0x8000) &&
                           !(::GetKeyState(VK_RBUTTON) & 0x8000);
    if (bLeftOnly)
        m_nState |= kStatePressed;
    else
        m_nState &= ~kStatePressed;
    return GetHitCode();
}

HCURSOR CVzBarNcAreaButton::OnNcAreaQueryCursor(CPoint point) const
{
    HCURSOR hCursor = nullptr;
    if (m_pBar && m_pBar->NcButtons_HandleQueryCursor(hCursor, point, this, m_pBar, 0))
        return hCursor;
    return IsPointInside(point) ? ::LoadCursor(nullptr, IDC_ARROW) : nullptr;
}

bool CVzBarNcAreaButton::OnNcAreaClicked(CPoint point)
{
    CVzControlBar* pBar = m_pBar;
    if (!pBar || pBar->NcButtons_HandleClick(this, point, pBar, 0))
        return pBar != nullptr;
    // The click may hide or destroy the bar, and its buttons with it.
    const HWND hWndBar = pBar->m_hWnd;
    const bool bTaken = OnOwnClick(point);
    if (hWndBar && ::IsWindow(hWndBar))
        pBar->NcButtons_PostClick(this, point, pBar, 0);
    return bTaken;
}

bool CVzBarNcAreaButtonClose::OnOwnClick(CPoint point)
{
    if (!IsPointInside(point))
        return false;
    ClearHoverAndPress();
    // An auto-hidden bar comes back into its row first, so that it is hidden there.
    if (!m_pBar->IsFixedMode() && m_pBar->IsAutoHidden())
        m_pBar->AutoHideModeSet(false, 0, true, true);
    // A floating frame closed by its bar's button no longer takes the size of its bars.
    auto* pFloatingFrame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, m_pBar->GetParentFrame());
    if (!m_pBar->IsFixedMode() && pFloatingFrame && (pFloatingFrame->GetStyle() & FWS_SNAPTOBARS))
        pFloatingFrame->ModifyStyle(FWS_SNAPTOBARS, 0);
    m_pBar->ShowBarByFrame(false, false);
    return true;
}

void CVzBarNcAreaButtonAutoHide::OnNcAreaReposition(const CVzBarNcAreaButton* pPrevious)
{
    if (m_pBar && !m_pBar->IsAutoHidden())
        ClearHoverAndPress();
    CVzBarNcAreaButton::OnNcAreaReposition(pPrevious);
}

bool CVzBarNcAreaButtonAutoHide::OnOwnClick(CPoint point)
{
    if (!IsPointInside(point))
        return false;
    ClearHoverAndPress();
    CVzControlBar* pTarget = m_pBar->GetParentTabbedBar() ? m_pBar->GetParentTabbedBar() : m_pBar;
    pTarget->AutoHideModeSet(!m_pBar->IsAutoHidden(), 0, true, false);
    return true;
}

INT_PTR CVzBarNcAreaButton::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    INT_PTR nResult = -1;
    if (m_pBar && m_pBar->NcButtons_HandleToolHitTest(nResult, point, pTI, this, m_pBar, 0))
        return nResult;
    if (!pTI || !m_pBar || !m_pBar->m_hWnd)
        return -1;
    CString strTip;
    if (GetTipStringId() == 0 || !g_ResourceManager->LoadString(strTip, GetTipStringId()))
        strTip = GetDefaultTip();
    // The record takes client coordinates of the window whose caption shows the button (the floating
    // frame's for a floating bar); the button's are window coordinates of that window.
    CWnd* pCaptionWnd = CVzMiniDockFrameWnd::stat_FindCaptionFrame(m_pBar);
    if (!pCaptionWnd)
        pCaptionWnd = m_pBar;
    CRect rcWindow, rcClient;
    pCaptionWnd->GetWindowRect(rcWindow);
    pCaptionWnd->GetClientRect(rcClient);
    pCaptionWnd->ClientToScreen(rcClient);
    CRect rcTool = m_rc;
    rcTool.OffsetRect(rcWindow.TopLeft() - rcClient.TopLeft());
    pTI->rect = rcTool;
    pTI->hwnd = m_pBar->m_hWnd;
    pTI->uId = UINT_PTR(m_pBar->GetDlgCtrlID());
    const size_t nChars = size_t(strTip.GetLength()) + 1;
    LPTSTR lpszCopy = static_cast<LPTSTR>(malloc(nChars * sizeof(TCHAR)));
    if (lpszCopy)
        _tcscpy_s(lpszCopy, nChars, strTip);
    pTI->lpszText = lpszCopy ? lpszCopy : LPSTR_TEXTCALLBACK;
    return INT_PTR(m_pBar->GetDlgCtrlID());
}
