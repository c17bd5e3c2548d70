// CVzPPVW_Printable::_PrintingDialog: the modeless status dialog of a print job, showing the document,
// page, printer and port, with a Cancel button that sets the framework's user-abort flag so the job
// stops between pages.
#pragma once

#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/print/VzPPVW_Printable.h"

class CVzPPVW_Printable::_PrintingDialog : public CVzNCW<CVzResizableDialog>
{
public:
    static constexpr UINT kTemplateId = 30722;
    static constexpr UINT kDocumentId = 201, kPrinterId = 202, kPortId = 203, kPageId = 204;

    class _DynamicLabel : public CVzLabel
    {
    protected:
        void PostNcDestroy() override { delete this; }
    };
    class _DynamicButton : public CVzButton
    {
    protected:
        void PostNcDestroy() override { delete this; }
    };

    // Creates the dialog window at once (modeless) over the parent; the user-abort flag is cleared.
    explicit _PrintingDialog(CWnd* pParent);
    // Whether the window was made.
    bool IsCreated() const { return m_hWnd != NULL; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
};
