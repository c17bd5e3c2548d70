// CMainFrame's status bar: the stretching message pane, the error-text pane 5018 and the link-state
// pane 5019 holding the connect button.
#include "app/frame/MainFrame.h"

#include "app/link/AppLink.h"
#include "app/res/AppResource.h"
#include "sensorlink/ShowMessageBox.h"

#include <algorithm>

namespace {

// The bar starts with this pane alone; the two indexes below are the positions at which
// CreateStatusPanes adds the others behind it.
constexpr UINT kMessagePaneId = 0;
constexpr int kErrorPaneIndex = 1;
constexpr int kLinkStatePaneIndex = 2;
// The pane paints its text one pixel inside its rectangle on each side.
constexpr int kPaneTextMargin = 2;

struct LinkStateLook
{
    int state;
    const wchar_t* text;
    UINT icon;
};

// States 1 and 2 share the text "Ok" and differ only in their icon.
constexpr LinkStateLook kLinkStateLooks[] = {{0, L"Connecting", IDI_LINK_CONNECTING},
                                             {1, L"Ok", IDI_LINK_OK},
                                             {2, L"Ok", IDI_LINK_BUSY},
                                             {3, L"Com Error", IDI_LINK_COM_ERROR},
                                             {4, L"Disconnected", IDI_LINK_DISCONNECTED}};

} // namespace

bool CMainFrame::CreateStatusBar()
{
    const UINT indicators[] = {kMessagePaneId};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicatorIds(indicators, static_cast<int>(std::size(indicators))))
        return false;
    m_wndStatusBar.SendMessage(SB_SETMINHEIGHT, kStatusBarMinHeight);
    // Panes in the flagged state still draw their text.
    m_wndStatusBar.SetOption0x08(false);
    return true;
}

// The window test comes first, so the question can be asked before the bar exists; the answer is
// then false.
bool CMainFrame::HasStatusPane(UINT nPaneId) const
{
    return m_wndStatusBar.GetSafeHwnd() != nullptr && m_wndStatusBar.CommandToIndex(nPaneId) >= 0;
}

// Can be called again: a pane that is already there is skipped. The error pane goes in first
// because the link-state pane's index 2 counts on two panes ahead of it; if the error pane cannot
// be found after adding, the link-state pane is not tried.
void CMainFrame::CreateStatusPanes()
{
    if (!HasStatusPane(ID_PANE_ERROR)) {
        m_wndStatusBar.AddPane(ID_PANE_ERROR, kErrorPaneIndex);
        const int index = m_wndStatusBar.CommandToIndex(ID_PANE_ERROR);
        if (index < 0)
            return;
        m_wndStatusBar.SetPaneWidth(index, kErrorPaneWidth);
    }
    if (HasStatusPane(ID_PANE_LINK_STATE))
        return;
    // A button left over from a call whose AddPane failed is reused, not created a second time.
    if (m_btnStatus.GetSafeHwnd() == nullptr &&
        !m_btnStatus.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 0, 0),
                            &m_wndStatusBar, ID_STATUS_BUTTON))
        return;
    m_btnStatus.SetFlat(true);
    m_btnStatus.SetDrawBorder(true);
    if (!m_wndStatusBar.AddPane(ID_PANE_LINK_STATE, kLinkStatePaneIndex)) {
        ShowMessageBox(m_hWnd,
                       L"Pane index out of range\nor pane with same ID already exists in the status bar",
                       L"Error", MB_ICONERROR);
        return;
    }
    m_wndStatusBar.SetPaneWidth(m_wndStatusBar.CommandToIndex(ID_PANE_LINK_STATE), kLinkStatePaneWidth);
    m_wndStatusBar.SetPaneControl(&m_btnStatus, ID_PANE_LINK_STATE, false);
}

void CMainFrame::UpdateStatusPanes()
{
    if (m_pMeterFunctions == nullptr)
        return;
    const int errorIndex =
        m_wndStatusBar.GetSafeHwnd() != nullptr ? m_wndStatusBar.CommandToIndex(ID_PANE_ERROR) : -1;
    CAppLink& link = GetAppLink();
    const int error = link.GetPendingError();
    // The error is remembered only once the pane exists, so one raised earlier is still written
    // when the pane appears.
    if (errorIndex >= 0 && error != m_nLastError) {
        m_nLastError = error;
        // The width is worked out anew for each error: a text measuring 300 gives 302, and a
        // following one of 150 brings the pane back to 240.
        const CString text = L" " + link.GetErrorText(error);
        // Longer error texts widen the pane rather than lose their ends.
        m_wndStatusBar.SetPaneWidth(
            errorIndex, std::max(kErrorPaneWidth, m_wndStatusBar.MeasurePaneText(text) + kPaneTextMargin));
        m_wndStatusBar.SetPaneText(errorIndex, text);
    }
    if (!HasStatusPane(ID_PANE_LINK_STATE) || m_btnStatus.GetSafeHwnd() == nullptr)
        return;
    // The button is redrawn only when the state changes: the timer asks twice a second.
    const int state = link.GetLinkState();
    if (state == m_nShownLinkState)
        return;
    // A state missing from the table changes neither the button nor the remembered state, so the
    // next call looks it up again.
    for (const LinkStateLook& look : kLinkStateLooks) {
        if (look.state == state) {
            m_nShownLinkState = state;
            m_btnStatus.SetWindowText(look.text);
            m_btnStatus.SetIconsById(0, look.icon, 0, 0);
        }
    }
}

// Gives an empty string when the bar has no window or the pane is not in it.
CString CMainFrame::GetStatusPaneText(UINT nPaneId) const
{
    const int index = m_wndStatusBar.GetSafeHwnd() != nullptr ? m_wndStatusBar.CommandToIndex(nPaneId) : -1;
    return index >= 0 ? m_wndStatusBar.GetPaneText(index) : CString();
}

// Reads the caption from the button itself, which is created blank, so the result is empty until
// UpdateStatusPanes has shown a first state.
CString CMainFrame::GetLinkStateText() const
{
    CString text;
    if (m_btnStatus.GetSafeHwnd() != nullptr)
        m_btnStatus.GetWindowText(text);
    return text;
}
