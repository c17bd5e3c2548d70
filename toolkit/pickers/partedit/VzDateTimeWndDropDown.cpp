// CVzDateTimeWnd: the drop-down month calendar, its initial content and the date it reports back.
#include "toolkit/pickers/partedit/VzDateTimeWnd.h"

#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"

namespace {

// The calendar menu's alignment code: it hangs below the point, its right edge there.
constexpr DWORD kDropDownTrackFlags = 3;
// One month across and one down.
constexpr int kPickerColumns = 1, kPickerRows = 1;
constexpr DWORD kPickerWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;

} // namespace

// Creates the calendar menu, gives it its layout, builds its window and only then tracks it. While
// it is open, its requests come back through HandlePickerMessage.
bool CVzDateTimeWnd::OnDropDown()
{
    // Puts the stored value back in the row, so a half-typed number does not stay beside the open
    // calendar.
    UpdateItemsFromDateTime(true);
    const DWORD dwPickerStyle = GetPickerStyle();
    auto* pPopup = dynamic_cast<CVzPopupDatePickerMenuWnd*>(CVzPopupMenuWnd::stat_InstantiateForWindow(
        m_hWnd, RUNTIME_CLASS(CVzPopupDatePickerMenuWnd), reinterpret_cast<LPARAM>(this), 0));
    if (!pPopup)
        return false;
    pPopup->SetPickerParams(0, kPickerColumns, kPickerRows, kPickerWindowStyle, dwPickerStyle);
    if (!pPopup->CreateRootMenu(m_hWnd)) {
        delete pPopup;
        return false;
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The shadow's width is added so that the calendar's own edge, not the shadow's, lines up with
    // the editor: right edge 300 and shadow 5 give 305.
    const POINT ptCorner = {rcWindow.right + pPopup->GetShadowSize(), rcWindow.bottom};
    const RECT rcExclude = {ptCorner.x, ptCorner.y, ptCorner.x, ptCorner.y};
    return pPopup->TrackPopupMenuEx(kDropDownTrackFlags, ptCorner.x, ptCorner.y, &rcExclude,
                                    reinterpret_cast<LPARAM>(this));
}

bool CVzDateTimeWnd::HandlePickerMessage(UINT message, WPARAM wParam, LRESULT& result)
{
    if (message == CVzPopupInplaceDatePicker::g_nMsgPopupDatePickerInitContent) {
        result = OnPickerInitContent(reinterpret_cast<CVzDatePickerWnd*>(wParam));
        return true;
    }
    if (message == CVzDatePickerWnd::g_nMsgSelectionNotification) {
        result = OnPickerSelection(wParam);
        return true;
    }
    return false;
}

LRESULT CVzDateTimeWnd::OnPickerInitContent(CVzDatePickerWnd* pPicker)
{
    // Status zero is valid. Without a valid value there is no date to select or scroll to.
    if (!pPicker || GetStatus() != 0)
        return 0;
    pPicker->SelectionSet(m_dtValue, m_dtValue, false, false);
    pPicker->EnsureVisible(m_dtValue, false);
    return 0;
}

LRESULT CVzDateTimeWnd::OnPickerSelection(WPARAM wParam)
{
    const auto* pNotification = reinterpret_cast<const CVzDatePickerWnd::SELECTION_NOTIFICATION*>(wParam);
    // Selections still in progress are ignored; only the final one may change the value.
    if (!pNotification || !pNotification->m_bFinal || IsReadOnly())
        return 0;
    const COleDateTime& dtChosen = pNotification->m_dtBegin;
    // With no valid time to keep, or no valid date chosen, the choice is taken whole.
    if (dtChosen.GetStatus() != COleDateTime::valid || m_dtValue.GetStatus() != COleDateTime::valid) {
        SetDateTimeClamped(dtChosen, true, true);
        SelectItem(nullptr);
        return 0;
    }
    // The calendar supplies only the date: choosing 5 May while the value reads 14:30 gives 5 May,
    // 14:30.
    SetDateTimeParts(dtChosen.GetYear(), dtChosen.GetMonth(), dtChosen.GetDay(), m_dtValue.GetHour(),
                     m_dtValue.GetMinute(), m_dtValue.GetSecond(), true, true);
    return 0;
}
