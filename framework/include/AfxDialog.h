// CDialog: a dialog window from a resource template or an in-memory one, modeless (Create,
// CreateIndirect) or modal (DoModal), with dialog data exchange. The creation and modal-loop steps
// (CreateDlgIndirect, PreModal, PostModal, the template members) are public because the toolkit's
// dialog bases repeat them with their own template lookup.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/AfxWnd.h"

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    ~CDialog() override;

    // ---- modeless ----
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL,
                                void* lpDialogInit = NULL);
    virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);

    // ---- modal ----
    // Sets the in-memory template (kept by the caller) that DoModal uses instead of a resource.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL,
                           void* lpDialogInit = NULL);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);
    // Runs the dialog until EndDialog; answers its result, or -1 when it could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // ---- operations ----
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
    void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }
    void NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl)
    {
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1L);
    }
    void SetDefID(UINT nID) { ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return DWORD(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }

    // ---- overridables ----
    // Runs the dialog-init data, then UpdateData(FALSE); a failure ends the dialog with -1.
    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* pFont) {}
    // UpdateData(TRUE) and EndDialog(IDOK); a failing field keeps the dialog open with focus on it.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void PreInitDialog() {}
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Unhandled commands go on to the parent window and the thread.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- the framework's creation and modal steps ----
    LPCTSTR m_lpszTemplateName;
    HGLOBAL m_hDialogTemplate;
    LPCDLGTEMPLATE m_lpDialogTemplate;
    void* m_lpDialogInit;
    CWnd* m_pParentWnd;
    HWND m_hWndTop;
    UINT m_nIDHelp;

    // Creates the window from the template with AfxDlgProc (a template without a font, or with an
    // old raster face on a double-byte system, gets the system font). FALSE when no window exists
    // while the dialog should still run.
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);
    // The owner for the modal run (its top-level window disabled in m_hWndTop), and the undo.
    HWND PreModal();
    void PostModal();
    // The modal run over a template already in memory: owner disabled, window made by the creation
    // step (CreateDlgIndirect unless a base that finds its templates elsewhere gives its own), the
    // loop until EndDialog, then the owner back. Answers the result, -1 when creation threw.
    using ModalCreateStep = BOOL (*)(CDialog& dialog, LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd,
                                     HINSTANCE hInst);
    INT_PTR RunModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, HINSTANCE hInst,
                             ModalCreateStep pfnCreate = NULL);

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    afx_msg LRESULT HandleSetFont(WPARAM wParam, LPARAM);

    DECLARE_MESSAGE_MAP()
};

// The dialog procedure of framework dialogs: WM_INITDIALOG reaches OnInitDialog here.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
