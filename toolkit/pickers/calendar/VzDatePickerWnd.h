// CVzDatePickerWnd: the toolkit's month calendar, a themed child window that shows a grid of whole
// months and lets the user pick one day or, with the range style, a run of days; optional Today and
// None buttons sit below. The date-picker pop-ups host it; dialogs create or subclass it directly.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include "toolkit/core/animation/VzAnimationSingleton.h"

constexpr DWORD DPS_BORDER = 0x0001;
constexpr DWORD DPS_BORDER_PAINTED = 0x0002;
constexpr DWORD DPS_TODAY_BUTTON = 0x0004;
constexpr DWORD DPS_NONE_BUTTON = 0x0008;
constexpr DWORD DPS_BUTTONS_SEPARATOR = 0x0010;
constexpr DWORD DPS_BOLD_MONTH_HEADER = 0x0020;
constexpr DWORD DPS_BOLD_MONTH_LIST = 0x0040;
constexpr DWORD DPS_BOLD_DAYS_OF_WEEK = 0x0080;
constexpr DWORD DPS_BOLD_DAYS = 0x0100;
constexpr DWORD DPS_SHOW_OUTSIDE_DAYS = 0x0200;
constexpr DWORD DPS_HIDE_INNER_OUTSIDE_DAYS = 0x0400;
constexpr DWORD DPS_HIGHLIGHT_TODAY = 0x0800;
constexpr DWORD DPS_HEADER_POPUP_SHADOW = 0x1000;
constexpr DWORD DPS_RANGE_SELECTION = 0x2000;
constexpr DWORD DPS_AUTO_DIMENSION = 0x4000;
constexpr DWORD DPS_NO_HEADER_BACKGROUND = 0x8000;
constexpr DWORD DPS_CENTER_HORIZONTALLY = 0x10000;
constexpr DWORD DPS_CENTER_VERTICALLY = 0x20000;

class CVzDatePickerWnd : public CWnd, public CVzAnimationSingleton
{
    DECLARE_DYNCREATE(CVzDatePickerWnd)
public:
    class MONTH_INFO;
    struct SELECTION_NOTIFICATION;

    // Border, painted border, Today button, separator, outside days shown, inner ones hidden, today
    // framed, pop-up shadow.
    static constexpr DWORD kDefaultPickerStyle = 0x1E17;
    static constexpr int kBorderMargin = 4;
    static constexpr int kMinMonthWidth = 143, kMinMonthHeight = 125;
    // Pixels between the Today and the None button.
    static constexpr int kButtonGap = 10;
    static constexpr UINT kIdsNone = 30369, kIdsToday = 30370;

    enum TrackingState {
        kTrackNone = 0,
        kTrackPrevious = 1,
        kTrackNext = 2,
        kTrackNonePressed = 3,
        kTrackNoneHovered = 4,
        kTrackTodayPressed = 5,
        kTrackTodayHovered = 6,
        kTrackSelecting = 7,
    };
    enum HitCode {
        kHitNothing = 0,
        kHitNoneButton = 1,
        kHitTodayButton = 2,
        kHitMonths = 3,
        kHitPrevious = 4,
        kHitNext = 5,
        kHitCaption = 6,
        kHitDaysOfWeek = 7,
        kHitDays = 8,
    };
    enum Button { kButtonNone = 1, kButtonToday = 2 };
    // Timer 1 repeats a held scroll button; 2 and 3 belong to the month list and are killed too.
    static constexpr UINT kTimerScroll = 1, kTimerListUp = 2, kTimerListDown = 3;
    // A held scroll button steps once at once, pauses for the first delay, then repeats at the period.
    static constexpr UINT kScrollFirstDelay = 300, kScrollRepeatPeriod = 150;
    // Animation types of the tracking-state changes.
    static constexpr int kAnimToHover = 0, kAnimToNormal = 1, kAnimToPressed = 2, kAnimClick = 3;

    static const UINT g_nMsgSelectionNotification;
    // The month list's window while a calendar tracks it; the pop-up menu hosting a calendar asks.
    static HWND g_hWndHeaderPopup;
    // The local date and time "today" comes from; tests put a fixed clock here.
    using ClockProc = COleDateTime (*)();
    static ClockProc g_pfnClock;
    // The pause after the first step of a held scroll button (milliseconds); tests put a recorder here.
    using PauseProc = void (*)(DWORD);
    static PauseProc g_pfnPause;

    CVzDatePickerWnd();
    ~CVzDatePickerWnd() override;

    static bool RegisterPickerClass();

    // ---- Creation, style and grid ----
    virtual bool InitPicker();
    virtual void RecalcLayout();
    virtual void RebuildMonths();
    virtual void CancelTracking();
    virtual bool Create(CWnd* pParentWnd, const RECT& rect, UINT nId, int nMinColumns = 1, int nMinRows = 1,
                        int nMaxColumns = 1, int nMaxRows = 1,
                        DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                        DWORD dwPickerStyle = kDefaultPickerStyle, CCreateContext* pContext = nullptr);
    virtual DWORD GetPickerStyle() const;
    virtual DWORD ModifyPickerStyle(DWORD dwRemove, DWORD dwAdd, bool bUpdate = true);
    virtual void UpdatePicker(bool bRecalcLayout = true, bool bRebuildMonths = true, bool bUpdate = true);

    // ---- Dates and selection ----
    virtual bool IsDateSelected(const COleDateTime& date) const;
    virtual bool EnsureVisible(const COleDateTime& date, bool bUpdate = true);
    virtual void SelectionSet(const COleDateTime& dtBegin, const COleDateTime& dtEnd, bool bNormalize = false,
                              bool bUpdate = true);
    virtual void SelectionGet(COleDateTime& dtBegin, COleDateTime& dtEnd) const;
    virtual void GetDisplayedRange(COleDateTime& dtFirst, COleDateTime& dtLast) const;
    virtual void CurrentDateSet(const COleDateTime& date, bool bUpdate = true);
    virtual COleDateTime CurrentDateGet() const;
    virtual void DimensionSet(int nMinColumns, int nMinRows, int nMaxColumns, int nMaxRows, bool bUpdate = true);
    virtual void DimensionGet(SIZE* pMin, SIZE* pMax, SIZE* pCurrent) const;

    // ---- Locale texts and today ----
    virtual void GetMonthName(CString& strName, int nMonth, bool bUpperCase) const;
    // 0 Monday to 6 Sunday.
    virtual int GetFirstDayOfWeek() const;
    // One letter; day 1 Monday to 7 Sunday.
    virtual void GetDayOfWeekName(CString& strName, int nDay, bool bUpperCase) const;
    virtual COleDateTime GetTodayDate() const;
    virtual HWND GetNotificationTarget() const;

    // ---- Painting ----
    virtual void PaintTodayFrame(CDC& dc, const RECT& rcCell);
    virtual void PaintDayCell(CDC& dc, const MONTH_INFO& month, const RECT& rcCell, const COleDateTime& date);
    virtual void PaintButtonsSeparator(CDC& dc, const RECT& rect);
    virtual void GetButtonText(CString& strText, int nButton) const;
    virtual void PaintButton(CDC& dc, int nButton, const RECT& rect);
    virtual void PaintMonthHeaderBackground(CDC& dc, const MONTH_INFO& month);
    virtual void PaintMonthHeader(CDC& dc, const MONTH_INFO& month);
    virtual void PaintDaysOfWeek(CDC& dc, const MONTH_INFO& month);
    virtual void PaintPicker(CDC& dc, const RECT& rect);
    virtual void PaintBackground(CDC& dc, const RECT& rcClient);
    virtual void PaintBorder(CDC& dc);
    virtual RECT GetBorderMargins() const;

    // ---- Fonts and metrics (the fonts are the caller's to delete) ----
    virtual HFONT CreateMonthListFont() const;
    virtual HFONT CreateDayFont() const;
    virtual HFONT CreateMonthHeaderFont() const;
    virtual HFONT CreateDaysOfWeekFont() const;
    virtual int GetMonthMargin() const;
    virtual SIZE GetDayCellSize() const;
    virtual SIZE GetButtonSize() const;
    virtual SIZE GetScrollButtonSize() const;
    virtual int GetMonthHeaderHeight() const;
    virtual int GetDaysOfWeekHeight() const;
    virtual int GetButtonAreaHeight() const;
    virtual SIZE GetMonthSize() const;
    virtual void MeasureMetrics(CDC& dc, int& nMonthMargin, SIZE& sizeDayCell, SIZE& sizeButton,
                                SIZE& sizeScrollButton, int& nMonthHeaderHeight, int& nDaysOfWeekHeight,
                                int& nButtonAreaHeight, SIZE& sizeMonth);
    virtual SIZE CalcSizeForDimension(int nColumns, int nRows);
    virtual HFONT GetPickerFont() const;
    virtual void ScrollMonths(int nMonths, bool bFirstStep);

    // ---- Non-virtual helpers ----
    void ClearSelection(bool bUpdate = true);
    void CurrentDateSetYmd(int nYear, int nMonth, int nDay, bool bUpdate = true);
    void RecalcMetrics();
    int HitTest(POINT pt, COleDateTime* pDate = nullptr) const;
    MONTH_INFO* FindMonthAtPoint(POINT pt) const;
    int GetMonthCount() const { return int(m_arrMonths.GetSize()); }
    MONTH_INFO* GetMonth(int nIndex) const { return m_arrMonths[nIndex]; }
    int GetTrackingState() const { return m_nTrackingState; }
    const RECT& GetWholeRect() const { return m_rcWhole; }
    const RECT& GetMonthsRect() const { return m_rcMonths; }
    const RECT& GetNoneButtonRect() const { return m_rcNoneButton; }
    const RECT& GetTodayButtonRect() const { return m_rcTodayButton; }
    // The period timer 1 was last set with; 0 while it does not run.
    UINT GetScrollTimerPeriod() const { return m_nScrollTimerPeriod; }
    bool IsInPopupMenu() const;

    // ---- Input (the calendar's own handlers) ----
    bool HandleMouseButton(POINT pt, bool bPressed, bool bLeftButton, UINT nFlags);
    bool HandleMouseMove(POINT pt, UINT nFlags);
    void OnKeyDown(UINT nVirtKey, UINT nRepeat, UINT nFlags);

    DWORD m_nNotificationCookie = 0;
    HWND m_hWndNotificationTarget = nullptr;
    // Two dates (begin, end) a final choice is copied into and a subclassed calendar starts from.
    COleDateTime* m_pExternalSelection = nullptr;
    bool m_bAutoDelete = false;

    // ---- Animation ----
    HWND GetAnimationSiteWindow() const override;
    void RenderAnimationState(CDC& dc, const RECT& rect, bool bStart, int nType) override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // Stores the new tracking state, as an animated transition of the given type when animated.
    void SetTrackingState(int nState, bool bAnimate, int nType);
    // Sends a selection notification of the current selection; false when the window is gone after.
    bool NotifySelection(bool bFinal, bool bAllowClose);
    void TrackHeaderPopup(MONTH_INFO& month);
    void ResetAnimation();
    void DeleteMonths();
    // A font like the picker's with the given weight; the caller deletes it.
    HFONT CreatePickerFontWithWeight(bool bBold) const;
    void StartScrollTimer(UINT nPeriod);
    void StopScrollTimer();

    int m_nTrackingState = kTrackNone;
    DWORD m_dwPickerStyle = kDefaultPickerStyle;
    int m_nMinColumns = 1, m_nMinRows = 1;
    int m_nColumns = 1, m_nRows = 1;
    int m_nMaxColumns = 1, m_nMaxRows = 1;
    RECT m_rcWhole = {}, m_rcMonths = {}, m_rcNoneButton = {}, m_rcTodayButton = {};
    CTypedPtrArray<CPtrArray, MONTH_INFO*> m_arrMonths;
    COleDateTime m_dtCurrent, m_dtSelBegin, m_dtSelEnd, m_dtDisplayedFirst, m_dtDisplayedLast;
    bool m_bCreatedByCreate = false, m_bCancelling = false, m_bLayoutInProgress = false;
    SIZE m_sizeMonth = {}, m_sizeDayCell = {}, m_sizeButton = {}, m_sizeScrollButton = {};
    int m_nMonthHeaderHeight = 0, m_nButtonAreaHeight = 0, m_nDaysOfWeekHeight = 0, m_nMonthMargin = 0;
    HFONT m_hFont = nullptr;
    UINT m_nScrollTimerPeriod = 0;
};

// One shown month: its header with caption and scroll buttons, the weekday row and 42 day cells.
class CVzDatePickerWnd::MONTH_INFO : public CObject
{
public:
    static constexpr int kWeeks = 6, kCellCount = 42;

    class DATE_INFO : public CObject
    {
    public:
        void Paint(CDC& dc) const;

        RECT m_rcCell = {};
        // Null for an empty cell.
        COleDateTime m_date;
        CVzDatePickerWnd* m_pPicker = nullptr;
        MONTH_INFO* m_pMonth = nullptr;
    };

    MONTH_INFO(CVzDatePickerWnd* pPicker, int nRow, int nColumn, int nMonth, int nYear, const RECT& rcBlock);
    void RecalcLayout();
    int HitTest(POINT pt, COleDateTime* pDate) const;
    // The cell whose rectangle holds the point, or null.
    const DATE_INFO* CellFromPoint(POINT pt) const;
    void Paint(CDC& dc) const;
    bool IsFirstBlock() const { return m_nRow == 0 && m_nColumn == 0; }

    DATE_INFO m_cells[kCellCount];
    int m_nMonth;
    int m_nYear;
    RECT m_rcScrollPrevious = {}, m_rcScrollNext = {}, m_rcCaption = {}, m_rcHeader = {}, m_rcHeaderInner = {};
    RECT m_rcDays = {}, m_rcDaysOfWeek = {};
    CVzDatePickerWnd* m_pPicker;
    int m_nRow, m_nColumn;
    RECT m_rcBlock;
};

// What a selection notification carries (wParam); lParam is the cookie.
struct CVzDatePickerWnd::SELECTION_NOTIFICATION
{
    SELECTION_NOTIFICATION(const CVzDatePickerWnd& picker, bool bFinal, bool bAllowClose);
    void Notify(HWND hWndTarget) const;

    COleDateTime m_dtBegin, m_dtEnd;
    HWND m_hWndPicker;
    DWORD m_nCookie;
    bool m_bFinal, m_bAllowClose;
    COleDateTime* m_pExternalSelection;
};
