// CVzGridCellDateTime: a point in time (an OLE date with a status) shown in the locale's short date
// and time pictures, its clock and shown parts chosen by the cell.
#pragma once

#include "toolkit/grid/cells/dates/VzDateParts.h"
#include "toolkit/grid/cells/model/VzGridCellEx.h"
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"

class CVzGridCellDateTime : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellDateTime)
public:
    enum Mode { kDateAndTime = 0, kTimeOnly = 1, kDateOnly = 2 };
    enum Clock { kTwelveHours = 0, kTwentyFourHours = 1, kLocaleClock = 2 };
    enum Part { kYear = 0, kMonth, kDay, kHour, kMinute, kSecond, kDesignator };
    // The drop-down calendar's style: the picker's default with its None button.
    static constexpr DWORD kDatePickerStyle = CVzDatePickerWnd::kDefaultPickerStyle | DPS_NONE_BUTTON;

    explicit CVzGridCellDateTime(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    // The current time with a null status, marked empty.
    void Empty() override;
    void Assign(const CVzGridCell& other) override;
    // Values that are not valid first, then by date.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    void GetText(CString& strText) const override;
    // A date text of the user's locale; a text that is no date leaves the value.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // VT_DATE, VT_ERROR 0 for an invalid value, VT_EMPTY for none.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // No editor for a disabled or editor-less cell; the grid's hook first; else the part-based editor,
    // read-only for a read-only cell.
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                             int nPrevColumn, int nPrevRow) override;
    // Applying stores the editor's date with its status, as SetValue allows; then the grid hears of it.
    void OnDateTimeEditComplete(const GridCellPlace& place, HWND hWndEditor, const COleDateTime& value,
                                bool bApply) override;

    // ---- Steps (VzGridCellDateSteps.cpp) ----
    // The grid's hooks first; else one day up or down of the cell's own value.
    bool CanStepUp(const GridCellPlace& place) override;
    bool CanStepDown(const GridCellPlace& place) override;
    bool StepUp(const GridCellPlace& place) override;
    bool StepDown(const GridCellPlace& place) override;
    // F4 in the editor ends it and opens the calendar.
    bool OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor) override;

    // The drop-down button opens a calendar under the cell; a picked day keeps the cell's time.
    bool TrackDropDown(const GridCellPlace& place) override;

    virtual bool IsPartVisible(int) const { return true; }
    // Selects the cell's day in the opening calendar and shows it; no selection for a value that is
    // not valid.
    virtual bool OnDatePickerInit(CVzDatePickerWnd& picker);
    // Takes a final choice of the calendar.
    virtual bool OnDatePickerSelection(const CVzDatePickerWnd::SELECTION_NOTIFICATION& selection);
    virtual DWORD GetDatePickerStyle() const { return kDatePickerStyle; }
    virtual bool OnValueChanging(DATE, VzDateStatus, DATE, VzDateStatus) { return true; }
    // Leaves the empty state.
    virtual bool OnValueChanged(DATE, VzDateStatus, DATE, VzDateStatus);

    // Stores the value when OnValueChanging agrees; OnValueChanged's answer.
    bool SetValue(DATE date, VzDateStatus status = kVzDateValid);
    // The value from its parts, invalid when they make no date, stored when OnValueChanging agrees;
    // only a date that was made is announced (OnValueChanged). Answers the stored status (0 valid,
    // 1 invalid), 0 when refused.
    int SetDateTimeFields(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);
    DATE GetDate() const { return m_date; }
    VzDateStatus GetStatus() const { return m_status; }
    // One day up or down from a valid value.
    bool CanStep() const;
    bool Step(bool bUp);
    int GetMode() const { return m_nMode; }
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetClock() const { return m_nClock; }
    void SetClock(int nClock) { m_nClock = nClock; }
    // Removes the run of a letter (either case) from a picture together with one separator next to it.
    static void RemoveFormatPart(CString& strPicture, TCHAR letter, LPCTSTR pszSeparator);

private:
    void SetNow();
    CString TimeText(const SYSTEMTIME& time) const;
    CString DateText(const SYSTEMTIME& time) const;

    int m_nMode = kDateAndTime;
    int m_nClock = kLocaleClock;
    DATE m_date = 0;
    VzDateStatus m_status = kVzDateNull;
};
