// CVzShellDialogCreateFolder: asks for the name of a new folder (template 30716). The caller makes the
// folder; OK is refused, with a message, for a name that cannot be a folder's.
#pragma once

#include "toolkit/shell/res/ShellDialogResource.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/controls/frame/VzNCW.h"

class CVzShellDialogCreateFolder : public CVzNCW<CVzResizableDialog>
{
public:
    static constexpr UINT kIdLabel = IDC_VZ_SHELL_CREATE_FOLDER_LABEL, kIdName = IDC_VZ_SHELL_CREATE_FOLDER_EDIT;

    explicit CVzShellDialogCreateFolder(CWnd* pParent = nullptr);

    // The name OK accepted, as typed; empty otherwise.
    CString GetFolderName() const { return m_strName; }

    CVzButton m_wndOk;
    CVzButton m_wndCancel;
    CVzLabel m_wndLabel;
    CVzEdit m_wndName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    CString m_strName;
};
