// CVzPPVW_ToolBar: the zoom slider and the swallowed context menu.
#include "toolkit/print/VzPPVW_ToolBar.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/print/VzPPVW_HostWnd.h"
#include "toolkit/print/VzPPVW_Printable.h"

// Adds a zoom slider to the preview's tool bar and turns its scroll messages into zoom levels of
// the host. SetHost must have run for the slider to have an effect, and the bar's window must be
// registered with a command profile before AddZoomSlider. Right-button and context-menu messages
// end in WindowProc, so the base class does not see them.
IMPLEMENT_DYNCREATE(CVzPPVW_ToolBar, CVzToolControlBar)

namespace {

CString LoadTextOr(UINT nId, LPCTSTR lpszFallback)
{
    CString strText;
    if (!strText.LoadString(nId) || strText.IsEmpty())
        strText = lpszFallback;
    return strText;
}

} // namespace

CVzPPVW_ToolBar::CVzPPVW_ToolBar()
{
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    m_nBarOptions = BYTE((m_nBarOptions & ~kOptInBarsMenu) | kOptFixedMode);
    // The preview host owns the object and deletes it after destroying the window.
    m_bKeepObjectOnDestroy = true;
}

bool CVzPPVW_ToolBar::AddZoomSlider()
{
    if (!m_hWnd)
        return false;
    if (HasZoomSlider())
        return true;
    // The slider needs a command in the profile the bar's window belongs to; without a profile the
    // call fails before a button is touched.
    LPCTSTR pszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd);
    if (!pszProfile || !g_CmdManager->CmdAllocPtr(pszProfile, CVzPPVW_Printable::kCmdZoomPage))
        return false;
    for (UINT nCmdId : {CVzPPVW_Printable::kCmdZoomIn, CVzPPVW_Printable::kCmdZoomOut}) {
        const int nIndex = CommandToIndex(nCmdId);
        if (nIndex >= 0)
            SetButtonStyle(nIndex, GetButtonStyle(nIndex) | CVzBarButton::kStyleHidden);
    }
    // The slider's button goes directly after Zoom Out, which is hidden by now but keeps its
    // index.
    const int nPos = CommandToIndex(CVzPPVW_Printable::kCmdZoomOut) + 1;
    if (!InsertButton(nPos, CVzPPVW_Printable::kCmdZoomPage, false))
        return false;
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    const CRect rcSlider(0, 0, pPM->ScaleForDpi(kZoomSliderWidth, 0), pPM->ScaleForDpi(kZoomSliderHeight, 1));
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SBS_HORZ | 0x4;
    if (!m_wndZoomSlider.Create(dwStyle, rcSlider, this, CVzPPVW_Printable::kCmdZoomPage)) {
        // Without the slider window its button would be an empty place in the bar, so it is taken
        // out again.
        RemoveButton(nPos, false);
        return false;
    }
    m_wndZoomSlider.SetScrollRange(0, CVzPPVW_HostWnd::kMaxZoomLevel, FALSE);
    // The mask names page and position alone, so the two zeros for minimum and maximum are ignored
    // and the range set above stands.
    SCROLLINFO si = {sizeof(si), SIF_PAGE | SIF_POS, 0, 0, 1, CVzPPVW_HostWnd::kDefaultZoomLevel, 0};
    m_wndZoomSlider.SetScrollInfo(&si);
    m_wndZoomSlider.m_dwBarOptions |= CVzScrollBar::kOptionTips;
    m_wndZoomSlider.m_strTipButtonFirst = LoadTextOr(kIdsZoomOut, _T("Zoom Out"));
    m_wndZoomSlider.m_strTipButtonSecond = LoadTextOr(kIdsZoomIn, _T("Zoom In"));
    m_wndZoomSlider.m_strTipThumb = LoadTextOr(kIdsZoom, _T("Zoom"));
    GetButton(nPos)->CtrlSet(&m_wndZoomSlider, true);
    RecalcButtonLayout();
    return true;
}

LRESULT CVzPPVW_ToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (reinterpret_cast<HWND>(lParam) == m_wndZoomSlider.GetSafeHwnd() && m_pHost &&
            m_pHost->GetSafeHwnd()) {
            const int nLevel = m_wndZoomSlider.GetScrollPosition(LOWORD(wParam) == SB_THUMBTRACK);
            // The page and view modes are handed back as they are, so the slider changes the zoom
            // level alone, also while its thumb is being dragged.
            m_pHost->SetDisplayMode(m_pHost->GetPageMode(), m_pHost->GetViewMode(), nLevel);
            return 0;
        }
        break;
    default:
        break;
    }
    return CVzToolControlBar::WindowProc(message, wParam, lParam);
}
