/*
 * Makes the edit inside a combo box take its colours, tool tips and context-menu setting from that
 * combo. GetParentCombo finds the combo anew on each use, and without one the calls fall back to
 * the plain edit. WindowProc adjusts option bits on the combo or the edit before the base class
 * handles a message, so the base already works with the new state.
 */
#include "toolkit/controls/combo/VzComboEditCtrlHook.h"

#include "toolkit/controls/combo/VzComboBoxBase.h"

IMPLEMENT_DYNCREATE(CVzComboEditCtrlHook, CVzEditBase)

COLORREF CVzComboEditCtrlHook::GetBackgroundColor() const
{
    const CVzComboBoxBase* pCombo = GetParentCombo();
    return pCombo != NULL ? pCombo->GetBkColor() : CVzEditBase::GetBackgroundColor();
}

COLORREF CVzComboEditCtrlHook::GetTextColor() const
{
    const CVzComboBoxBase* pCombo = GetParentCombo();
    return pCombo != NULL ? pCombo->GetTextColor() : CVzEditBase::GetTextColor();
}

CVzComboBoxBase* CVzComboEditCtrlHook::GetParentCombo() const
{
    if (m_hWnd == NULL)
        return NULL;
    // A parent that has no permanent MFC object, or is of another class, gives null through the
    // downcast.
    return DYNAMIC_DOWNCAST(CVzComboBoxBase, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

INT_PTR CVzComboEditCtrlHook::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const CVzComboBoxBase* pCombo = GetParentCombo();
    // A result of -1 means no tool was hit, so the edit shows no tip of its own once the combo's
    // tip is taken.
    if (pCombo != NULL && pCombo->TakeToolBarTip(*this, point, pTI))
        return -1;
    return CVzEditBase::OnToolHitTest(point, pTI);
}

LRESULT CVzComboEditCtrlHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CVzComboBoxBase* pCombo = GetParentCombo();
    // A paste, cut or undo must not be completed like typing.
    const bool bEditCommand = message == WM_COMMAND && LOWORD(wParam) >= 0xE120 && LOWORD(wParam) <= 0xE12C;
    // The bit is cleared before the text changes, as the change itself could trigger a completion.
    // The range from WM_CUT to WM_UNDO also takes in copy and clear.
    if (pCombo != NULL && (bEditCommand || (message >= WM_CUT && message <= WM_UNDO)))
        pCombo->m_nOptions &= BYTE(~CVzComboBoxBase::kOptCompleteNext);
    if (message == WM_CONTEXTMENU && pCombo != NULL && (GetOptions() & kOptEditCommands) != 0) {
        const bool bMenu = (pCombo->m_nOptions & CVzComboBoxBase::kOptEditContextMenu) != 0;
        // The edit's option is set to match the combo's just before the base class handles the
        // menu message.
        ModifyOptions(kOptEditCommands, bMenu ? kOptEditCommands : 0);
        SetFocus();
        const LRESULT lResult = CVzEditBase::WindowProc(message, wParam, lParam);
        if (::IsWindow(pCombo->m_hWnd))
            ::RedrawWindow(pCombo->m_hWnd, NULL, NULL,
                           RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return lResult;
    }
    return CVzEditBase::WindowProc(message, wParam, lParam);
}
