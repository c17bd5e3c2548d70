// CVzPPVW over a property grid control (and every class derived from it): the property grid's
// renderer, Quick Print and Print Preview on the control's own tool bar, and the control's layout
// stepping aside while a preview covers it.
#pragma once

#include "framework/include/afxres.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/grid/property/bars/VzPropertyGridToolBar.h"
#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"
#include "toolkit/grid/property/model/VzPropertyStore.h"
#include "toolkit/grid/property/print/VzPPVW_PropertyGridForm.h"
#include "toolkit/print/VzPPVW.h"
#include "toolkit/print/VzPPVW_ContainerWnd.h"
#include "toolkit/print/VzPPVW_HostWnd.h"

// Chosen when T is CVzPropertyGridCtrl or derives from it, as is_base_of also holds for the class
// itself. The preview hooks offer messages and commands to the preview first and pass the rest to
// T. Inherited members are reached through this-> because the base depends on T and plain names
// would not be looked up in it.
template <class T>
class CVzPPVW<T, std::enable_if_t<std::is_base_of_v<CVzPropertyGridCtrl, T>>>
    : public CVzPPVW_Window<T, CVzPPVW_PropertyGridForm>
{
    using Base = CVzPPVW_Window<T, CVzPPVW_PropertyGridForm>;

public:
    CVzPropertyGridCtrl& GetPrintPropertyGrid() override { return *this; }

    // The control's own command ids for print set-up, print and preview, taken as the standard ones.
    static UINT StandardPrintCommand(UINT nID)
    {
        switch (nID) {
        case CVzPPVW_Printable::kCmdOptions:
            return ID_FILE_PRINT_SETUP;
        // Print and quick print become one command here, so the handler can't tell from the id
        // which was chosen.
        case CVzPPVW_Printable::kCmdPrint:
        case CVzPPVW_Printable::kCmdQuickPrint:
            return ID_FILE_PRINT;
        case CVzPPVW_Printable::kCmdPrintPreview:
            return ID_FILE_PRINT_PREVIEW;
        default:
            // Other ids pass unchanged, the standard print ids among them.
            return nID;
        }
    }

    BOOL PreviewPreTranslateMessage(MSG* pMsg) override
    {
        CVzPPVW_ContainerWnd* pContainer = this->GetPreviewContainer();
        if (pContainer && pContainer->GetSafeHwnd()) {
            // The wheel scrolls the preview wherever the mouse is over the control.
            if (pMsg->message == WM_MOUSEWHEEL) {
                if (CVzPPVW_HostWnd* pHost = this->GetPreviewHost(); pHost && pHost->GetSafeHwnd())
                    pHost->SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
                // Taken even without a host window, so the covered control does not scroll.
                return TRUE;
            }
            if (pContainer->PreTranslateMessage(pMsg))
                return TRUE;
        }
        return T::PreTranslateMessage(pMsg);
    }

    BOOL PreviewOnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (this->HandlePrintCommand(StandardPrintCommand(nID), nCode, pExtra))
            return TRUE;
        // T gets the id as it came, not the mapped one, so handlers for the control's own ids
        // still match.
        return T::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    LRESULT PreviewWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        CVzPPVW_ContainerWnd* pContainer = this->GetPreviewContainer();
        const bool bContainer = pContainer && pContainer->GetSafeHwnd();
        switch (message) {
        case WM_DESTROY:
            // Windows sends WM_DESTROY to a parent while its child windows still exist, so the
            // preview is ended before they go.
            if (this->HasPreviewHost() || pContainer)
                this->EndPrintPreview();
            break;
        case WM_SETFOCUS:
            if (bContainer) {
                // The preview covers the control, so focus given to the control moves on to it.
                pContainer->SetFocus();
                return 0;
            }
            break;
        case WM_CONTEXTMENU:
            // Keeps the control's own context menu from opening while the preview covers it.
            if (bContainer)
                return 0;
            break;
        case WM_IDLEUPDATECMDUI:
            if (CVzPPVW_HostWnd* pHost = this->GetPreviewHost(); pHost && pHost->GetSafeHwnd())
                pHost->SendMessage(WM_IDLEUPDATECMDUI);
            return 0;
        case WM_SIZE: {
            // T handles the new size first; only then is the preview raised again, so nothing T
            // does to its children ends up above it.
            const LRESULT lResult = T::WindowProc(message, wParam, lParam);
            if (bContainer) {
                if (CVzPPVW_HostWnd* pHost = this->GetPreviewHost(); pHost && pHost->GetSafeHwnd())
                    pHost->UpdateScrollBars();
                pContainer->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                // RepositionBars gives the window with id kPaneId the space the bars leave. It is
                // needed here because RecalcLayout below does nothing while the preview window
                // exists.
                this->RepositionBars(0, 0xFFFF, CVzPPVW_Printable::kPaneId);
            }
            return lResult;
        }
        default:
            break;
        }
        return T::WindowProc(message, wParam, lParam);
    }

    // Holds back the control's layout while the preview window exists; EndPrintPreview makes up
    // for it.
    void RecalcLayout() override
    {
        CVzPPVW_ContainerWnd* pContainer = this->GetPreviewContainer();
        if (!pContainer || !pContainer->GetSafeHwnd())
            T::RecalcLayout();
    }

    bool CreateBars() override
    {
        if (!T::CreateBars())
            return false;
        // The bar can be found only after T has made its bars. A control without this tool bar
        // still succeeds.
        if (auto* pBar = static_cast<CVzPropertyGridToolBar*>(
                this->FindChildByClass(RUNTIME_CLASS(CVzPropertyGridToolBar)))) {
            // Command 0 is MFC's ID_SEPARATOR.
            pBar->InsertButton(-1, 0, false);
            pBar->InsertButton(-1, CVzPPVW_Printable::kCmdQuickPrint, false);
            pBar->InsertButton(-1, CVzPPVW_Printable::kCmdPrintPreview, true);
        }
        return true;
    }

    // Print and preview depend on the store: its buttons follow at once, not only at the next idle time.
    CVzPropertyStore* SetPropertyStore(CVzPropertyStore* pStore) override
    {
        CVzPropertyStore* pPrevious = T::SetPropertyStore(pStore);
        // Before the window exists there are no child bars to update.
        if (this->GetSafeHwnd())
            CVzControlBar::stat_UpdateChildBarsCmdUI(this, true);
        return pPrevious;
    }

    void EndPrintPreview() override
    {
        // The preview is ended first, then T's layout runs directly to catch up on the passes that
        // were skipped.
        CVzPPVW_PropertyGridForm::EndPrintPreview();
        if (this->GetSafeHwnd())
            T::RecalcLayout();
    }

    // False means there is no preview host. A missing or empty store closes the host and still
    // gives true, as there is nothing left to render.
    bool RefreshPreview() override
    {
        if (!this->HasPreviewHost())
            return false;
        CVzPropertyStore* pStore = this->GetPropertyStore();
        if (!pStore || pStore->GetChildCount() == 0) {
            this->ClosePreviewHost();
            return true;
        }
        return CVzPPVW_PropertyGridForm::RefreshPreview();
    }

protected:
    void PreSubclassWindow() override
    {
        // MFC calls this for created and for subclassed windows, so the pictures are registered
        // either way.
        T::PreSubclassWindow();
        // The control's tool bar shows the preview's print commands with their pictures.
        g_CmdManager->UpdateFromToolBarResourceId(CVzPropertyGridCtrl::GetCommandProfileName(),
                                                  CVzPPVW_Printable::kToolBarResourceId, nullptr, nullptr,
                                                  false, true, RGB(192, 192, 192));
    }
};
