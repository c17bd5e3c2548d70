// CVzPopupDatePickerMenuWnd: the drop-down calendar, a control menu hosting a
// CVzPopupInplaceDatePicker. It sizes itself to the calendar with no border of its own, lets the
// calendar's month list work, and routes the calendar's selection notifications to the owner's hook
// or the command-target window. The calendar decides when a choice is final and closes the menu.
// Owners: the date-time editor, the toolbar date field, the grid's date cells.
#pragma once

#include "toolkit/pickers/VzPopupControlMenuWnd.h"
#include "toolkit/pickers/calendar/VzPopupInplaceDatePicker.h"

class CVzPopupDatePickerMenuWnd : public CVzPopupControlMenuWnd
{
    DECLARE_DYNCREATE(CVzPopupDatePickerMenuWnd)
public:
    // True: handled, the command target does not see the notification.
    using SelectionHook = bool (*)(const CVzDatePickerWnd::SELECTION_NOTIFICATION* pNotification, LPVOID pCookie);
    // WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN.
    static constexpr DWORD kDefaultWindowStyle = 0x52000000;

    CVzPopupDatePickerMenuWnd()
        : CVzPopupDatePickerMenuWnd(0, 1, 1, kDefaultWindowStyle, CVzDatePickerWnd::kDefaultPickerStyle)
    {
    }
    CVzPopupDatePickerMenuWnd(LPARAM lNotifyParam, int nColumns, int nRows, DWORD dwWindowStyle,
                              DWORD dwPickerStyle);
    ~CVzPopupDatePickerMenuWnd() override = default;

    virtual void SetPickerParams(LPARAM lNotifyParam, int nColumns, int nRows, DWORD dwWindowStyle,
                                 DWORD dwPickerStyle);
    // The hosted calendar; null while none exists.
    CVzPopupInplaceDatePicker* GetDatePicker() const;

    HWND CreateControl(const RECT& rect) override;
    SIZE CalcPopupSize() override;
    void GetControlRect(RECT& rect) override;
    bool HandleMouseWheel(UINT message, const MOUSEHOOKSTRUCT* pData, bool& bPassOn) override;
    bool HandleMouseMove(int x, int y, bool& bPassOn) override;
    bool HandleMouseClick(UINT message, int x, int y, bool& bPassOn) override;

    // Two dates (begin, end) the calendar copies a final choice into; null for none.
    COleDateTime* m_pSelectionStorage = nullptr;
    SelectionHook m_pSelectionHook = nullptr;
    LPVOID m_pSelectionCookie = nullptr;
    CVzPopupInplaceDatePicker::InitContentHook m_pInitContentHook = nullptr;
    LPVOID m_pInitContentCookie = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Measures the calendar for the dimension and style without a window.
    void MeasurePicker();
    static bool stat_IsHeaderPopup(HWND hWnd);

    LPARAM m_lNotifyParam;
    SIZE m_sizeDimension;
    DWORD m_dwWindowStyle;
    DWORD m_dwPickerStyle;
};
