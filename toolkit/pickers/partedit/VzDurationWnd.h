// The part-based editor window: a value shown as a row of separately editable parts between fixed
// labels, one part selected at a time, changed by typed digits, the arrow keys, the wheel and two spin
// buttons, with an optional drop-down button. Used as is it edits a duration (days, hours, minutes,
// seconds); the date-time and latitude/longitude editors and the grid's in-place editors derive from it
// and supply the kind-specific operations (what the parts mean, steps, typed digits, part texts).
#pragma once

#include "framework/include/afxtempl.h"
#include "framework/include/afxwin.h"

#include "toolkit/core/animation/VzAnimationSingleton.h"

class CVzDurationWnd : public CWnd, public CVzAnimationSingleton
{
    DECLARE_DYNCREATE(CVzDurationWnd)
public:
    // One part or label of the row. Kind 0 is a label; editable kinds are numbered per editor.
    struct ITEM_INFO
    {
        int m_nKind = 0;
        CString m_strText; // a label's text; empty for editable parts
        int m_nValue = 0;  // the number the part shows
        RECT m_rcItem = {};
        UINT m_bVisible : 1 = 1;
        // Set on every editable part and on a label added in front of its part.
        UINT m_bLeading : 1 = 1;
        // The part's leading and trailing labels (not owned).
        CArray<ITEM_INFO*, ITEM_INFO*> m_arrLabels;

        ITEM_INFO(int nKind, LPCTSTR lpszText, bool bLeading);
        bool IsLabel() const { return m_nKind == 0; }
    };

    // What wParam of a change notification points to; lParam is the cookie again. The values are a
    // COleDateTimeSpan for the duration editor and a COleDateTime for the date-time editor.
    struct CHANGING_NOTIFICATION
    {
        int m_bFinal = 0; // 0 about to change (a negative answer vetoes), 1 changed
        LPARAM m_lCookie = 0;
        double m_dblOldValue = 0;
        int m_nOldStatus = 0;
        double m_dblNewValue = 0;
        int m_nNewStatus = 0;
    };

    static const UINT g_nMsgChangingNotification;

    // Kinds of the duration editor.
    static constexpr int kKindLabel = 0, kKindDays = 3, kKindHours = 4, kKindMinutes = 5, kKindSeconds = 6;
    // Option bits.
    static constexpr BYTE kOptCreated = 0x01, kOptInitialized = 0x02, kOptLayout = 0x04,
                          kOptMouseInside = 0x08, kOptCancelling = 0x10, kOptSpinButtons = 0x20,
                          kOptDropDownButton = 0x40, kOptContinuousStepping = 0x80;
    // Style bit: the selected part stays highlighted while the window does not have the focus.
    static constexpr DWORD kStyleShowSelectionAlways = 0x0001;
    // Hot states.
    static constexpr int kHotNone = 0, kHotParts = 1, kHotDropDownPressed = 2, kHotDropDown = 3,
                         kHotUpPressed = 4, kHotUp = 5, kHotDownPressed = 6, kHotDown = 7;
    // Answers of HitTest.
    static constexpr int kHitNowhere = 0, kHitParts = 1, kHitButtonStrip = 2, kHitDropDown = 3, kHitUp = 4,
                         kHitDown = 5;
    // Alignment of the parts.
    static constexpr int kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2;
    // Auto-repeat of the spin buttons: the first delay (timer 2), then the period (timer 1).
    static constexpr UINT_PTR kTimerRepeat = 1, kTimerFirstDelay = 2;
    static constexpr UINT kFirstDelayMs = 500, kRepeatPeriodMs = 100;
    // The largest total in seconds typing, stepping and pasting may produce, by default.
    static constexpr int kDefaultUpperLimit = 2147483646;

    CVzDurationWnd();
    ~CVzDurationWnd() override;

    // ---- Creation ----
    virtual BOOL Create(CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                        CCreateContext* pContext = nullptr);
    static bool RegisterWindowClass();
    static const TCHAR kWindowClassName[];

    // ---- Settings ----
    int GetAlignment() const { return m_nAlignment; }
    void SetAlignment(int nAlignment);
    COLORREF GetBkColor() const { return m_clrBackground; }
    void SetBkColor(COLORREF clr);
    COLORREF GetTextColor() const { return m_clrText; }
    void SetTextColor(COLORREF clr);
    bool IsReadOnly() const { return (m_nReadOnly & 1) != 0; }
    void SetReadOnly(bool bReadOnly);
    int GetUpperLimit() const { return m_nUpperLimit; }
    void SetUpperLimit(int nLimit) { m_nUpperLimit = nLimit; }
    LPARAM GetNotificationCookie() const { return m_lCookie; }
    void SetNotificationCookie(LPARAM lCookie) { m_lCookie = lCookie; }
    HWND GetNotificationWnd() const { return m_hWndNotification; }
    void SetNotificationWnd(HWND hWnd) { m_hWndNotification = hWnd; }
    bool IsAutoDelete() const { return (m_nAutoDelete & 1) != 0; }
    void SetAutoDelete(bool bAutoDelete) { m_nAutoDelete = bAutoDelete ? 1 : 0; }
    BYTE GetOptions() const { return m_nOptions; }
    void SetOptionBit7(bool bContinuous);
    int GetHotState() const { return m_nHotState; }
    int GetAutoRepeatDirection() const { return m_nAutoRepeat; }
    const RECT& GetDropDownButtonRect() const { return m_rcDropDown; }
    const RECT& GetUpButtonRect() const { return m_rcUp; }
    const RECT& GetDownButtonRect() const { return m_rcDown; }
    const RECT& GetButtonStripRect() const { return m_rcButtonStrip; }

    // ---- Parts ----
    INT_PTR GetItemCount() const { return m_arrItems.GetSize(); }
    ITEM_INFO* GetItemAt(INT_PTR nIndex) const { return m_arrItems[nIndex]; }
    ITEM_INFO* GetSelectedItem() const { return m_pSelectedItem; }
    ITEM_INFO* GetTypingItem() const { return m_pTypingItem; }
    ITEM_INFO* FindItem(int nKind) const;
    bool IsItemVisible(int nKind) const;
    void ShowItem(int nKind, bool bShow, bool bRedraw = true);
    bool IsFirstVisibleItem(const ITEM_INFO* pItem) const;
    bool IsLastVisibleItem(const ITEM_INFO* pItem) const;
    ITEM_INFO* ItemFromPoint(POINT point) const;
    void RecalcAndRedraw(bool bRecalc = true, bool bUpdateNow = true);
    bool SelectFirstPart();
    bool SelectLastPart();
    bool SelectPrevPart(ITEM_INFO* pItem);

    // ---- The duration value ----
    COleDateTimeSpan GetDuration() const { return m_spanValue; }
    void SetDuration(const COleDateTimeSpan& span);
    void SetDurationSeconds(int nSeconds);

    // ---- Virtual operations, in the order the derived editors know them ----
    virtual bool HasSpinButtons() const;
    virtual bool HasDropDownButton() const;
    // One add operation per kind 1 to 7: the part with an optional leading and trailing label (null:
    // none; an empty text still makes a label). Null for a kind the editor does not have.
    virtual ITEM_INFO* AddYearItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddMonthItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddDayItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddHourItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddMinuteItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddSecondItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    virtual ITEM_INFO* AddDesignatorItem(LPCTSTR lpszLeading = nullptr, LPCTSTR lpszTrailing = nullptr);
    // The editor's own style word (not the window style).
    virtual DWORD GetStyle() const;
    // Answers the old style word.
    virtual DWORD ModifyStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw = true);
    virtual void StepItem(int nDelta);
    virtual void SetStatus(int nStatus);
    virtual int GetStatus() const;
    virtual bool OnInitialize();
    virtual void RecalcLayout();
    virtual void UpdateItemsFromValue();
    virtual void CancelTracking();
    virtual int HitTest(POINT point) const;
    virtual void BuildItems();
    virtual void UpdateLabelVisibility(ITEM_INFO* pLabel);
    virtual void Paint(CDC& dc, const RECT& rect);
    virtual void PaintBackground(CDC& dc, const RECT& rect);
    virtual void PaintFrame(CDC& dc, const RECT& rect);
    virtual CSize GetBorderSize() const;
    virtual int GetSpinButtonWidth() const;
    virtual int GetDropDownButtonWidth() const;
    virtual CRect GetItemMargins(const ITEM_INFO* pItem) const;
    virtual CString GetItemText(const ITEM_INFO* pItem) const;
    virtual CString GetTimeSeparator() const;
    virtual CString GetDateSeparator() const;
    virtual CString GetHourLeadingZero() const;
    virtual CString GetDayLeadingZero() const;
    virtual CString GetMonthLeadingZero() const;
    virtual CString GetCenturyDigits() const;
    virtual CString GetAmDesignator() const;
    virtual CString GetPmDesignator() const;
    virtual CString GetTimeMarkPosition() const;
    virtual COLORREF GetItemBkColor(const ITEM_INFO* pItem) const;
    virtual COLORREF GetItemTextColor(const ITEM_INFO* pItem) const;
    virtual HFONT GetFont() const;
    virtual bool IsFocused() const;
    virtual void SelectItem(ITEM_INFO* pItem);
    virtual void OnItemSelected();
    virtual void OnItemInputComplete();
    virtual bool SelectNextPart(ITEM_INFO* pItem);
    virtual CSize CalcIdealSize() const;
    virtual bool OnValueChanging(const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew);
    virtual bool OnValueChanged(const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew);
    virtual void OnDigitTyped(int nDigit);
    virtual bool OnDropDown();
    virtual HWND GetNotificationTarget() const;

    // ---- Animation and theme ----
    HWND GetAnimationSiteWindow() const override;
    void RenderAnimationState(CDC& dc, const RECT& rect, bool bStart, int nType) override;
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

    // The leading decimal integer of a text (white space and a sign allowed, saturated to the 32-bit
    // range); 0 when there is none.
    static int stat_ParseLeadingInteger(LPCTSTR lpszText);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- For the derived editors ----
    // Appends the part (and its labels) to the row; the add operations of the kinds an editor has.
    ITEM_INFO* AddItem(int nKind, LPCTSTR lpszLeading, LPCTSTR lpszTrailing);
    // Deletes every part and label; the selection and typing part go with them.
    void RemoveAllItems();
    // The visible editable part that owns the label, or null.
    ITEM_INFO* FindLabelOwner(const ITEM_INFO* pLabel, bool bVisibleOnly) const;
    // The first and last visible editable parts of the row.
    ITEM_INFO* FirstVisiblePart() const;
    ITEM_INFO* LastVisiblePart() const;
    // The keys every editor shares (Tab, Enter, Escape, navigation, steps, copy, paste, F4, digits);
    // answers whether the key was one of them.
    virtual bool HandleKeyDown(UINT nChar);
    // Enter and Escape: the parent dialog's default button, and its Cancel.
    void PressDefaultButton();
    void PressCancelButton();
    // Clipboard text as Unicode; false when there is none or it cannot be read.
    bool ReadClipboardText(CString& strText);
    // Puts the text on the clipboard as CF_UNICODETEXT; false when the clipboard refused.
    bool WriteClipboardText(const CString& strText);
    // The duration's paste rule for the leading number of the clipboard text.
    void PasteNumber(int nNumber);
    // Sends one of the change notifications; the listener's answer, 0 without a target.
    LRESULT SendChangingNotification(UINT nMessage, bool bFinal, double dblOld, int nOldStatus, double dblNew,
                                     int nNewStatus);
    // A locale item through the resource manager (room for the given count of characters).
    CString ReadLocaleText(LCTYPE lcType, int nChars = kLocaleTextChars) const;
    static constexpr int kLocaleTextChars = 10;
    // The duration as whole seconds, rounded to the nearest.
    static LONGLONG stat_TotalSeconds(const COleDateTimeSpan& span);

    // ---- Input ----
    void OnMouseButton(UINT message, POINT point);
    void OnMouseMoveTrack(POINT point, bool bMenuClosedCheck);
    void OnRepeatTimer(UINT_PTR nTimerId);
    void SetHotState(int nState, int nAnimationType);
    void ResetAnimation();

    // ---- Duration helpers ----
    // Seconds per unit of a duration kind; 0 for other kinds.
    static LONGLONG stat_UnitSeconds(int nKind);
    // Whether n is allowed in the duration part (hours 0-23, minutes and seconds 0-59, the first
    // visible part and days unbounded).
    bool IsInDurationRange(const ITEM_INFO* pItem, LONGLONG nValue) const;
    // Applies a total in seconds when it lies within 0 and the upper limit.
    void ApplyTotalSeconds(LONGLONG nTotal);

    HFONT m_hFont = nullptr;
    LPARAM m_lCookie = 0;
    HWND m_hWndNotification = nullptr;
    BYTE m_nOptions = kOptSpinButtons | kOptDropDownButton;
    BYTE m_nReadOnly = 0;
    DWORD m_dwStyle = 0;
    int m_nHotState = kHotNone;
    int m_nAutoRepeat = 0;
    RECT m_rcDropDown = {};
    RECT m_rcUp = {};
    RECT m_rcDown = {};
    RECT m_rcButtonStrip = {};
    ITEM_INFO* m_pSelectedItem = nullptr;
    ITEM_INFO* m_pTypingItem = nullptr;
    COleDateTimeSpan m_spanValue;
    int m_nUpperLimit = kDefaultUpperLimit;
    CArray<ITEM_INFO*, ITEM_INFO*> m_arrItems;
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrText = COLORREF(-1);
    int m_nStatus = 0;
    int m_nAlignment = kAlignLeft;
    BYTE m_nAutoDelete = 0;
};
