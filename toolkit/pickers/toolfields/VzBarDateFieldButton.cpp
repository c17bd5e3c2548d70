// CVzBarDateFieldButton: the calendar drop-down and its hooks.
#include "toolkit/pickers/toolfields/VzBarDateFieldButton.h"

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"
#include "toolkit/pickers/calendar/VzPopupInplaceDatePicker.h"

// Builds the calendar drop-down of a date field and routes its callbacks. CreateDropDownMenu first
// lets the customize site supply a menu of its own, and otherwise creates the calendar menu with
// the site's layout changes. The calendar calls back through plain functions whose cookie is the
// field; they forward to the virtual methods, which ask the site again.
IMPLEMENT_DYNCREATE(CVzBarDateFieldButton, CVzBarTextFieldButton)

namespace {

// The cookie must be stored as a CVzBarDateFieldButton pointer, as CreateDropDownMenu does, or the
// cast from void* would be wrong.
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

// The customize site may prepare the calendar; its own init-content message is never sent.
bool CVzBarDateFieldButton::OnInitDatePicker(CVzPopupInplaceDatePicker& picker)
{
    if (CVzCustomizeSite* pSite = GetFieldSite())
        pSite->OnPopupDatePickerInitContent(this, GetCmdNode(), picker);
    return true;
}

// The site may take a selection; otherwise it goes on to the bar's owner.
bool CVzBarDateFieldButton::OnDatePickerSelection(
    const CVzDatePickerWnd::SELECTION_NOTIFICATION* pNotification)
{
    CVzCustomizeSite* pSite = GetFieldSite();
    return pSite && pNotification &&
           pSite->OnDatePickerSelectionNotification(this, GetCmdNode(), *pNotification);
}

CVzPopupMenuWnd* CVzBarDateFieldButton::CreateDropDownMenu()
{
    CWnd* pTarget = GetCmdTargetWnd();
    if (!pTarget)
        return nullptr;
    CVzCustomizeSite* pSite = GetFieldSite();
    // A menu from the site is returned as it is, without this field's parameters or hooks.
    if (pSite)
        if (CVzPopupMenuWnd* pOwn =
                pSite->CreateFieldPopupMenu(this, GetCmdNode(), pTarget->m_hWnd, m_lNotifyParam))
            return pOwn;
    SIZE sizeMonths = {kCalendarColumns, kCalendarRows};
    DWORD dwCalendarStyle = kCalendarStyle;
    if (pSite)
        pSite->QueryDatePickerLayout(this, GetCmdNode(), sizeMonths, dwCalendarStyle);
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(
        pTarget->m_hWnd, RUNTIME_CLASS(CVzPopupDatePickerMenuWnd), LPARAM(this), 0);
    auto* pDateMenu = DYNAMIC_DOWNCAST(CVzPopupDatePickerMenuWnd, pMenu);
    // The downcast is also null when no menu was created; deleting null does nothing.
    if (!pDateMenu) {
        delete pMenu;
        return nullptr;
    }
    pDateMenu->SetPickerParams(m_lNotifyParam, sizeMonths.cx, sizeMonths.cy, kCalendarWindowStyle,
                               dwCalendarStyle);
    // The hooks go in before CreateRootMenu, so they are already set while the menu is being
    // created. They hold a bare pointer to the field, which must outlive their use.
    pDateMenu->m_pSelectionHook = &OnSelection;
    pDateMenu->m_pSelectionCookie = this;
    pDateMenu->m_pInitContentHook = &OnInitContent;
    pDateMenu->m_pInitContentCookie = this;
    // Until it is returned the menu belongs to this method, so a failure has to delete it.
    if (!pDateMenu->CreateRootMenu(pTarget->m_hWnd)) {
        delete pDateMenu;
        return nullptr;
    }
    return pDateMenu;
}
