// The date-time editor: a date and time edited as a row of parts in the order and with the separators
// of the user's locale (year, month, day, hour, minute, second and, in 12-hour format, the AM/PM
// designator), kept within a range, with a drop-down month calendar. It can show the date only, the time
// only or both. The grid's in-place date-time editor derives from it.
#pragma once

#include "toolkit/pickers/partedit/VzDurationWnd.h"

class CVzDatePickerWnd;

class CVzDateTimeWnd : public CVzDurationWnd
{
    DECLARE_DYNCREATE(CVzDateTimeWnd)
public:
    static const UINT g_nMsgChangingNotification;

    // Kinds of the parts.
    static constexpr int kKindYear = 1, kKindMonth = 2, kKindDay = 3, kKindHour = 4, kKindMinute = 5,
                         kKindSecond = 6, kKindDesignator = 7;
    // Modes.
    static constexpr int kModeDateTime = 0, kModeTimeOnly = 1, kModeDateOnly = 2;
    // Time formats.
    static constexpr int kFormat12Hour = 0, kFormat24Hour = 1, kFormatLocale = 2;
    // The month calendar's style at construction.
    static constexpr DWORD kDefaultPickerStyle = 7711;
    // The years a value may have when no bound says otherwise.
    static constexpr int kLowestYear = 100, kHighestYear = 9999;

    CVzDateTimeWnd();
    ~CVzDateTimeWnd() override;

    // ---- Value ----
    // The value, or a zero date with status invalid while the year, month or day has no value.
    COleDateTime GetDateTime() const;
    // The one way a new value enters: clamped into the range, announced (a veto keeps the old value),
    // stored and shown.
    void SetDateTimeClamped(const COleDateTime& dateTime, bool bClearMarks = true, bool bRedraw = true);
    // An impossible date (31 April, year 0) is dropped without effect.
    void SetDateTimeParts(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
                          bool bClearMarks = true, bool bRedraw = true);
    int GetMode() const { return m_nMode; }
    void SetMode(int nMode);
    int GetFormatFlags() const { return m_nTimeFormat; }
    void SetFormatFlags(int nTimeFormat);
    // Bounds whose status is not valid stand for the defaults.
    void SetRange(const COleDateTime& dtLowest, const COleDateTime& dtHighest);
    void SetPickerStyle(DWORD dwPickerStyle) { m_dwPickerStyle = dwPickerStyle; }
    // Bit k-1 marks part kind k as having no value: it shows blanks of its text's width.
    BYTE GetNoValueMarks() const { return m_nNoValueMarks; }
    void SetNoValueMarks(BYTE nMarks, bool bRedraw = true);

    // The days of the month; 0 when its first day is no valid date.
    static int stat_GetDaysInMonth(int nYear, int nMonth);

    // ---- Virtual operations added ----
    virtual DWORD GetPickerStyle() const;
    virtual void UpdateItemsFromDateTime(bool bRedraw);
    virtual bool Is24HourFormat() const;
    virtual bool OnDateTimeChanging(const COleDateTime& dtOld, const COleDateTime& dtNew);
    virtual bool OnDateTimeChanged(const COleDateTime& dtOld, const COleDateTime& dtNew);
    virtual void GetRange(COleDateTime* pdtLowest, COleDateTime* pdtHighest) const;

    // ---- Overrides of the part-based editor ----
    bool HasDropDownButton() const override;
    ITEM_INFO* AddYearItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr) override;
    ITEM_INFO* AddMonthItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr) override;
    ITEM_INFO* AddDesignatorItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr) override;
    void StepItem(int nDelta) override;
    void SetStatus(int nStatus) override;
    int GetStatus() const override;
    bool OnInitialize() override;
    void UpdateItemsFromValue() override;
    void BuildItems() override;
    CString GetItemText(const ITEM_INFO* pItem) const override;
    void OnItemSelected() override;
    void OnItemInputComplete() override;
    void OnDigitTyped(int nDigit) override;
    bool OnDropDown() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleKeyDown(UINT nChar) override;

    // The value's fields, which the edits change and apply together.
    struct Fields
    {
        int nYear, nMonth, nDay, nHour, nMinute, nSecond;
    };
    static Fields stat_FieldsOf(const COleDateTime& dateTime);
    // Applies the fields through SetDateTimeParts when they differ from the value.
    void ApplyFields(const Fields& fields, bool bRedraw);
    // Applies the fields after the part of nKind was set whole (Home, End, paste): the day kept inside
    // its month, the part's typing mark cleared.
    void ApplyPartEdit(Fields fields, int nKind);
    // The years the range allows.
    void GetRangeYears(int& nLowest, int& nHighest) const;
    void ClearMark(int nKind);
    bool HasMark(int nKind) const;
    // Home and End on the selected part; paste of the clipboard text into it.
    void MoveToLimit(bool bHighest);
    void PasteText(const CString& strText);
    // The month calendar's requests while the drop-down is open; false for any other message.
    bool HandlePickerMessage(UINT message, WPARAM wParam, LRESULT& result);
    LRESULT OnPickerInitContent(CVzDatePickerWnd* pPicker);
    LRESULT OnPickerSelection(WPARAM wParam);

    int m_nMode = kModeDateTime;
    int m_nTimeFormat = kFormatLocale;
    COleDateTime m_dtValue;
    COleDateTime m_dtLowest;
    COleDateTime m_dtHighest;
    BYTE m_nNoValueMarks = 0;
    DWORD m_dwPickerStyle = kDefaultPickerStyle;
};
