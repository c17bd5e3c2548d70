// CVzBarDateFieldButton: the calendar drop-down and its hooks.
#include "toolkit/pickers/toolfields/VzBarDateFieldButton.h"

#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"

IMPLEMENT_DYNCREATE(CVzBarDateFieldButton, CVzBarTextFieldButton)

namespace {

bool OnSelection(const CVzDatePickerWnd::SELECTION_NOTIFICATION* pNotification, LPVOID pCookie)
{
    return static_cast<CVzBarDateFieldButton*>(pCookie)->OnDatePickerSelection(pNotification);
}

bool OnInitContent(CVzPopupInplaceDatePicker& picker, LPVOID pCookie)
{
    return static_cast<CVzBarDateFieldButton*>(pCookie)->OnInitDatePicker(picker);
}

} // namespace

CVzBarDateFieldButton::CVzBarDateFieldButton(int nFieldWidth, CVzToolControlBar* pBar, UINT nCmdId,
                                             DWORD dwStyle)
    : CVzBarTextFieldButton(true, nFieldWidth, pBar, nCmdId, dwStyle)
{
}

bool CVzBarDateFieldButton::OnInitDatePicker(CVzPopupInplaceDatePicker&)
{
    return true;
}

bool CVzBarDateFieldButton::OnDatePickerSelection(const CVzDatePickerWnd::SELECTION_NOTIFICATION*)
{
    return false;
}

CVzPopupMenuWnd* CVzBarDateFieldButton::CreateDropDownMenu()
{
    CWnd* pTarget = GetCmdTargetWnd();
    if (!pTarget)
        return nullptr;
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(
        pTarget->m_hWnd, RUNTIME_CLASS(CVzPopupDatePickerMenuWnd), LPARAM(this), 0);
    auto* pDateMenu = DYNAMIC_DOWNCAST(CVzPopupDatePickerMenuWnd, pMenu);
    if (!pDateMenu) {
        delete pMenu;
        return nullptr;
    }
    pDateMenu->SetPickerParams(m_lNotifyParam, kCalendarColumns, kCalendarRows, kCalendarWindowStyle,
                               kCalendarStyle);
    pDateMenu->m_pSelectionHook = &OnSelection;
    pDateMenu->m_pSelectionCookie = this;
    pDateMenu->m_pInitContentHook = &OnInitContent;
    pDateMenu->m_pInitContentCookie = this;
    if (!pDateMenu->CreateRootMenu(pTarget->m_hWnd)) {
        delete pDateMenu;
        return nullptr;
    }
    return pDateMenu;
}
