// CVzPPVW_Printable: the print commands and the messages the printable window hands over while a
// preview covers it.
#include "toolkit/print/VzPPVW_Printable.h"

#include "framework/include/AfxPrinting.h"
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"
#include "framework/include/afxres.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/print/VzPPVW_ContainerWnd.h"
#include "toolkit/print/VzPPVW_HostWnd.h"

namespace {
// Runs the print commands and answers what a window passes on while a preview covers it.
// HandlePrintCommand either sets the state of a command's menu item or carries the command out,
// with DoPrintPreview as the way into both previewing and printing. Other commands and keystrokes
// go to the container, and HandlePreviewMessage tells the window by its result whether to go on
// with a message itself. Host and container can exist without windows, so calls that need a window
// test the handle as well as the pointer.
void LetPaintMessagesThrough()
{
    CVzPaintManager::stat_PassPaintMessagesAll();
}
} // namespace

// ---- Commands ----

bool CVzPPVW_Printable::HandlePrintCommand(UINT nID, int nCode, void* pExtra)
{
    // The range test relies on the four ids being consecutive, from set-up to preview.
    if (nID < ID_FILE_PRINT_SETUP || nID > ID_FILE_PRINT_PREVIEW)
        return false;
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Set-up stays available for an empty window, since it prints nothing.
        const bool bCanPrint = CanPrint() && (nID == ID_FILE_PRINT_SETUP || HasPrintableContent());
        pCmdUI->Enable(bCanPrint);
        if (nID == ID_FILE_PRINT_PREVIEW)
            pCmdUI->SetCheck(bCanPrint && (m_nOptions & kOptPreviewToggles) && HasPreviewHost() ? 1 : 0);
        return true;
    }
    if (nCode != CN_COMMAND)
        return false;
    LetPaintMessagesThrough();
    // Still reported as handled, so the command is not offered elsewhere.
    if (!CanPrint())
        return true;
    const bool bHostWindow = m_pHost && m_pHost->GetSafeHwnd();
    switch (nID) {
    case ID_FILE_PRINT_SETUP:
        if (bHostWindow)
            m_pHost->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
        else
            stat_FilePrintSetup();
        break;
    case ID_FILE_PRINT_PREVIEW:
        if (!HasPrintableContent())
            break;
        // Without the toggle option an open preview stays: DoPrintPreview finds its host window
        // and returns at once.
        if ((m_nOptions & kOptPreviewToggles) && bHostWindow)
            ClosePreviewHost();
        else
            DoPrintPreview(true, false);
        break;
    default:
        if (!HasPrintableContent())
            break;
        // An open preview has to go first, because DoPrintPreview starts nothing while a host
        // window exists.
        ClosePreviewHost();
        DoPrintPreview(false, nID == ID_FILE_PRINT_DIRECT);
        break;
    }
    return true;
}

void CVzPPVW_Printable::ClosePreviewHost()
{
    // Sent, not posted, so the host has handled the command before a caller goes on to start a
    // print.
    if (m_pHost && m_pHost->GetSafeHwnd())
        m_pHost->SendMessage(WM_COMMAND, kCmdClose);
}

bool CVzPPVW_Printable::RouteToPreview(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo,
                                       BOOL& bResult)
{
    if (!m_pContainer || !m_pContainer->GetSafeHwnd())
        return false;
    bResult = m_pContainer->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return true;
}

// ---- Messages handed over ----

BOOL CVzPPVW_Printable::PreviewPreTranslate(MSG* pMsg)
{
    if (m_pContainer && m_pContainer->GetSafeHwnd())
        return m_pContainer->PreTranslateMessage(pMsg);
    return FALSE;
}

bool CVzPPVW_Printable::HandlePreviewMessage(UINT message, WPARAM, LPARAM, LRESULT& lResult)
{
    const bool bContainerWindow = m_pContainer && m_pContainer->GetSafeHwnd();
    lResult = 0;
    switch (message) {
    case WM_DESTROY:
        // The preview's windows go before the window they cover takes them along.
        if (m_pHost || m_pContainer)
            EndPrintPreview();
        // The window still has its own destruction to do, so the message is not claimed.
        return false;
    case WM_SETFOCUS:
        if (!bContainerWindow)
            return false;
        m_pContainer->SetFocus();
        return true;
    case WM_CONTEXTMENU:
        // Claimed without any action, which suppresses the window's own context menu under a
        // preview.
        return m_pHost != nullptr;
    case WM_SETCURSOR:
        if (!m_pHost)
            return false;
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        lResult = TRUE;
        return true;
    case WM_NCCALCSIZE:
        // The zero result leaves the proposed rectangle unchanged, so the client area takes the
        // whole window while its scroll bar styles are removed.
        return m_pHost != nullptr && m_dwRemovedStyle != 0;
    case WM_IDLEUPDATECMDUI:
        if (m_pHost && m_pHost->GetSafeHwnd())
            m_pHost->SendMessage(WM_IDLEUPDATECMDUI);
        return true;
    case WM_SIZE:
        if (bContainerWindow) {
            CRect rcClient;
            GetPrintableWnd()->GetClientRect(&rcClient);
            m_pContainer->MoveWindow(&rcClient);
            UpdatePreviewScrollBar();
        }
        // The container has followed the new size, but the window must still handle it too.
        return false;
    default:
        return false;
    }
}
