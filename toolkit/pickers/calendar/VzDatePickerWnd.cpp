// CVzDatePickerWnd sections: construction and window class, creation and subclassing, style and grid
// bounds, dates and selection, locale texts and fonts, metrics, layout and month blocks, messages.
// Painting is in VzDatePickerWndPaint.cpp, the mouse and keyboard in VzDatePickerWndInput.cpp.
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"

#include "toolkit/pickers/calendar/VzCalendarDays.h"
#include "toolkit/controls/VzControlAnimation.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/pickers/VzPopupControlMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <algorithm>

#include "framework/include/AfxWindowsX.h"

using namespace VzCalendarDays;

namespace {

constexpr LPCTSTR kClassName = _T("VaraZER-DatePickerWnd");
constexpr int kStepCount = 5, kStepTime = 40;
constexpr int kAxisX = 0, kAxisY = 1;
// Styles whose change alters the measured metrics: border, the four bold styles, inner outside days.
constexpr DWORD kMetricStyles = 0x05E1;
// Any bold style makes the metrics measure in bold.
constexpr DWORD kBoldStyles = 0x01E0;
// The month or day number is added to these bases to get the locale constant, so the numbers start
// at 1.
constexpr int kLocaleMonthNameBase = 0x37, kLocaleDayNameBase = 0x30;
constexpr int kMonthNameLength = 200, kDayNameLength = 100, kFirstDayLength = 24;

bool g_bClassRegistered = false;

// A default COleDateTime is a valid date, so "no date" has to be set as a status.
COleDateTime NullDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    return date;
}

COleDateTime LocalNow()
{
    return COleDateTime::GetCurrentTime();
}

void SleepFor(DWORD nMilliseconds)
{
    ::Sleep(nMilliseconds);
}

// Measures with the font selected into the DC at the time; DT_CALCRECT draws nothing.
SIZE TextSize(CDC& dc, const CString& strText)
{
    RECT rc = {};
    dc.DrawText(strText, &rc, DT_CALCRECT | DT_SINGLELINE);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

} // namespace

IMPLEMENT_DYNCREATE(CVzDatePickerWnd, CWnd)

const UINT CVzDatePickerWnd::g_nMsgSelectionNotification =
    ::RegisterWindowMessage(_T("CVzDatePickerWnd::g_nMsgSelectionNotification"));
HWND CVzDatePickerWnd::g_hWndHeaderPopup = nullptr;
// The clock and the pause are called through pointers and can be exchanged. The constructor and
// GetTodayDate both read the time this way, so they agree on what today is.
CVzDatePickerWnd::ClockProc CVzDatePickerWnd::g_pfnClock = LocalNow;
CVzDatePickerWnd::PauseProc CVzDatePickerWnd::g_pfnPause = SleepFor;

// ---- Construction and window class ----

CVzDatePickerWnd::CVzDatePickerWnd() : CVzAnimationSingleton(true, 0, kStepCount, kStepTime)
{
    // Starts with no selection and today as the current date. Without a window UpdatePicker
    // returns at once, so the month blocks are first built when a window is attached.
    RegisterPickerClass();
    ClearSelection(false);
    CurrentDateSet(g_pfnClock(), false);
}

CVzDatePickerWnd::~CVzDatePickerWnd()
{
    // Leaves the animation site before the object goes, so that the site does not keep it as a
    // client.
    if (CVzAnimationSite* pSite = GetAnimationSite())
        pSite->RemoveAnimationClient(this, false);
    DeleteMonths();
}

bool CVzDatePickerWnd::RegisterPickerClass()
{
    if (g_bClassRegistered)
        return true;
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wndcls = {};
    // A class already registered under this name is taken as it is, since registering it twice
    // would fail.
    if (::GetClassInfo(hInstance, kClassName, &wndcls)) {
        g_bClassRegistered = true;
        return true;
    }
    wndcls = {};
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, which WindowProc treats as a
    // press.
    wndcls.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wndcls.lpfnWndProc = ::DefWindowProc;
    wndcls.hInstance = hInstance;
    wndcls.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wndcls.lpszClassName = kClassName;
    g_bClassRegistered = AfxRegisterClass(&wndcls) != FALSE;
    return g_bClassRegistered;
}

HWND CVzDatePickerWnd::GetAnimationSiteWindow() const
{
    return m_hWnd;
}

void CVzDatePickerWnd::RenderAnimationState(CDC& dc, const RECT& rect, bool, int)
{
    PaintPicker(dc, rect);
}

void CVzDatePickerWnd::ResetAnimation()
{
    VzControlAnimation::Reset(*this, m_hWnd);
}

// The array owns its blocks as raw pointers. Pointers to a block or to one of its cells are dead
// after this call, and RebuildMonths makes it each time.
void CVzDatePickerWnd::DeleteMonths()
{
    for (INT_PTR i = 0; i < m_arrMonths.GetSize(); ++i)
        delete m_arrMonths[i];
    m_arrMonths.RemoveAll();
}

// ---- Creation and subclassing ----

bool CVzDatePickerWnd::Create(CWnd* pParentWnd, const RECT& rect, UINT nId, int nMinColumns, int nMinRows,
                              int nMaxColumns, int nMaxRows, DWORD dwWindowStyle, DWORD dwPickerStyle,
                              CCreateContext* pContext)
{
    if (!RegisterPickerClass())
        return false;
    // Must be set before CWnd::Create, which calls PreSubclassWindow on the way; without the flag
    // that method would do the initialisation for a subclassed control.
    m_bCreatedByCreate = true;
    m_dwPickerStyle = dwPickerStyle;
    if (!CWnd::Create(kClassName, _T(""), dwWindowStyle, rect, pParentWnd, nId, pContext))
        return false;
    // The window exists by now, so this already lays out once with the metrics as they stand.
    // InitPicker has to follow RecalcMetrics to lay out again with the measured sizes.
    DimensionSet(nMinColumns, nMinRows, nMaxColumns, nMaxRows, false);
    RecalcMetrics();
    return InitPicker();
}

bool CVzDatePickerWnd::InitPicker()
{
    UpdatePicker(true, true, false);
    ResetAnimation();
    return true;
}

void CVzDatePickerWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // A window that was subclassed instead of made by Create gets its clipping style, metrics and
    // first layout here.
    if (!m_bCreatedByCreate) {
        ModifyStyle(0, WS_CLIPCHILDREN);
        RecalcMetrics();
        if (!InitPicker())
            AfxThrowMemoryException();
    }
    // The external selection is a caller's array of two dates, begin and end. It is read here and
    // written back by a final selection notification.
    if (m_pExternalSelection) {
        SelectionSet(m_pExternalSelection[0], m_pExternalSelection[1], false, false);
        // Shows the month of the begin date, or of the end date if the begin is not valid. If
        // neither is, CurrentDateSet ignores the call and the month stays.
        const COleDateTime& shown =
            m_pExternalSelection[0].GetStatus() == COleDateTime::valid ? m_pExternalSelection[0]
                                                                        : m_pExternalSelection[1];
        CurrentDateSet(shown, true);
    }
}

void CVzDatePickerWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // Nothing may touch the object after this. The flag is only for pickers allocated with new.
    if (m_bAutoDelete)
        delete this;
}

// ---- Style and grid bounds ----

DWORD CVzDatePickerWnd::GetPickerStyle() const
{
    return m_dwPickerStyle;
}

DWORD CVzDatePickerWnd::ModifyPickerStyle(DWORD dwRemove, DWORD dwAdd, bool bUpdate)
{
    const DWORD dwOld = m_dwPickerStyle;
    // Bits to add are applied last, so a bit in both arguments ends up set.
    m_dwPickerStyle = dwAdd | (dwOld & ~dwRemove);
    // Without a window only the style is stored; metrics and layout follow when one is attached.
    if (!GetSafeHwnd())
        return dwOld;
    bool bRebuild = false;
    // Turning automatic dimensions off brings the grid back to its minimum size.
    if (dwRemove & DPS_AUTO_DIMENSION) {
        m_nColumns = m_nMinColumns;
        m_nRows = m_nMinRows;
        bRebuild = true;
    }
    // A range shrinks to its begin date. The member is written directly, so no selection
    // notification goes out for it.
    if (dwRemove & DPS_RANGE_SELECTION)
        m_dtSelEnd = m_dtSelBegin;
    if ((dwRemove | dwAdd) & kMetricStyles) {
        RecalcMetrics();
        bRebuild = true;
    }
    UpdatePicker(true, bRebuild, bUpdate);
    return dwOld;
}

// The common path after a change. The layout comes first, because RebuildMonths places its blocks
// by the columns, rows and rectangle the layout has set.
void CVzDatePickerWnd::UpdatePicker(bool bRecalcLayout, bool bRebuildMonths, bool bUpdate)
{
    if (!GetSafeHwnd() || !::IsWindow(m_hWnd))
        return;
    // The flag keeps a call made from within the layout from starting a second one.
    if (bRecalcLayout && !m_bLayoutInProgress) {
        m_bLayoutInProgress = true;
        RecalcLayout();
        m_bLayoutInProgress = false;
    }
    if (bRebuildMonths)
        RebuildMonths();
    if (bUpdate && IsWindowVisible()) {
        Invalidate();
        UpdateWindow();
    }
}

// A pair of zeros leaves that bound as it was, and a single zero in a pair counts as 1: a minimum
// of (2, 0) becomes 2 × 1. A minimum raised alone can exceed the stored maximum; RecalcLayout then
// lets the minimum win.
void CVzDatePickerWnd::DimensionSet(int nMinColumns, int nMinRows, int nMaxColumns, int nMaxRows, bool bUpdate)
{
    if (nMinColumns != 0 || nMinRows != 0) {
        m_nMinColumns = std::max(nMinColumns, 1);
        m_nMinRows = std::max(nMinRows, 1);
    }
    if (nMaxColumns != 0 || nMaxRows != 0) {
        // A minimum argument of 0 raises nothing.
        m_nMaxColumns = std::max({nMaxColumns, 1, nMinColumns});
        m_nMaxRows = std::max({nMaxRows, 1, nMinRows});
    }
    if (GetSafeHwnd())
        UpdatePicker(true, true, bUpdate);
}

void CVzDatePickerWnd::DimensionGet(SIZE* pMin, SIZE* pMax, SIZE* pCurrent) const
{
    if (pMin)
        *pMin = {m_nMinColumns, m_nMinRows};
    if (pMax)
        *pMax = {m_nMaxColumns, m_nMaxRows};
    if (pCurrent)
        *pCurrent = {m_nColumns, m_nRows};
}

SIZE CVzDatePickerWnd::CalcSizeForDimension(int nColumns, int nRows)
{
    // Without a window the metrics may never have been measured, so they are taken now.
    if (!GetSafeHwnd())
        RecalcMetrics();
    const RECT m = GetBorderMargins();
    SIZE size = {nColumns * m_sizeMonth.cx + m.left + m.right, nRows * m_sizeMonth.cy + m.top + m.bottom};
    if (m_dwPickerStyle & (DPS_TODAY_BUTTON | DPS_NONE_BUTTON))
        size.cy += m_nButtonAreaHeight;
    return size;
}

// ---- Dates and selection ----

void CVzDatePickerWnd::ClearSelection(bool bUpdate)
{
    SelectionSet(NullDate(), NullDate(), false, bUpdate);
}

// Only a valid date is taken, and its time of day is dropped. The month of this date becomes the
// first block of the grid, so setting it also scrolls the calendar.
void CVzDatePickerWnd::CurrentDateSet(const COleDateTime& date, bool bUpdate)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    m_dtCurrent = MakeDate(date.GetYear(), date.GetMonth(), date.GetDay());
    UpdatePicker(true, true, bUpdate);
}

void CVzDatePickerWnd::CurrentDateSetYmd(int nYear, int nMonth, int nDay, bool bUpdate)
{
    // A year outside 100 to 9999 makes an invalid date, which CurrentDateSet ignores.
    CurrentDateSet(MakeDate(nYear, nMonth, nDay), bUpdate);
}

COleDateTime CVzDatePickerWnd::CurrentDateGet() const
{
    return m_dtCurrent;
}

// Both dates are null until the month blocks have been built.
void CVzDatePickerWnd::GetDisplayedRange(COleDateTime& dtFirst, COleDateTime& dtLast) const
{
    dtFirst = m_dtDisplayedFirst;
    dtLast = m_dtDisplayedLast;
}

// Leaves the calendar where it is if the date is already within the shown months; otherwise the
// date's month becomes the first block. The result tells only whether the date was valid, not
// whether anything moved.
bool CVzDatePickerWnd::EnsureVisible(const COleDateTime& date, bool bUpdate)
{
    if (date.GetStatus() != COleDateTime::valid)
        return false;
    const bool bNoRange = m_dtDisplayedFirst.GetStatus() != COleDateTime::valid ||
                          m_dtDisplayedLast.GetStatus() != COleDateTime::valid;
    // Compared as day numbers, so a time of day does not push the last shown day out of the range.
    const long long nDay = DayNumberOf(date);
    if (bNoRange || nDay < DayNumberOf(m_dtDisplayedFirst) || nDay > DayNumberOf(m_dtDisplayedLast))
        CurrentDateSet(date, bUpdate);
    return true;
}

bool CVzDatePickerWnd::IsDateSelected(const COleDateTime& date) const
{
    if (m_dtSelBegin.GetStatus() != COleDateTime::valid || m_dtSelEnd.GetStatus() != COleDateTime::valid ||
        date.GetStatus() != COleDateTime::valid)
        return false;
    // Half a second either way: the stored ends are whole days, the date may carry a rounding error.
    constexpr double kTolerance = 0.5 / 86400.0;
    // Without bNormalize the ends may be stored in reverse order, so the smaller one is looked up
    // here.
    const double begin = std::min<double>(m_dtSelBegin.m_dt, m_dtSelEnd.m_dt);
    const double end = std::max<double>(m_dtSelBegin.m_dt, m_dtSelEnd.m_dt);
    return date.m_dt >= begin - kTolerance && date.m_dt <= end + kTolerance;
}

void CVzDatePickerWnd::SelectionSet(const COleDateTime& dtBegin, const COleDateTime& dtEnd, bool bNormalize,
                                    bool bUpdate)
{
    // Setting the same days again does nothing: no repaint and no notification. A receiver that
    // sets the selection it was just told about therefore does not start a loop.
    if (SameDay(dtBegin, m_dtSelBegin) && SameDay(dtEnd, m_dtSelEnd))
        return;
    // There is no half-open selection: one null end clears both.
    if (dtBegin.GetStatus() == COleDateTime::null || dtEnd.GetStatus() == COleDateTime::null) {
        m_dtSelBegin = NullDate();
        m_dtSelEnd = NullDate();
    } else {
        // Rebuilt from year, month and day, so that the stored ends are whole days, as
        // IsDateSelected expects.
        m_dtSelBegin = MakeDate(dtBegin.GetYear(), dtBegin.GetMonth(), dtBegin.GetDay());
        m_dtSelEnd = MakeDate(dtEnd.GetYear(), dtEnd.GetMonth(), dtEnd.GetDay());
        if (bNormalize && m_dtSelBegin.GetStatus() == COleDateTime::valid &&
            m_dtSelEnd.GetStatus() == COleDateTime::valid && m_dtSelEnd < m_dtSelBegin)
            std::swap(m_dtSelBegin, m_dtSelEnd);
    }
    // Without a window the selection is only stored and nobody is notified.
    if (!GetSafeHwnd() || !::IsWindow(m_hWnd))
        return;
    UpdatePicker(true, false, bUpdate);
    // Stays the last step, because the receiver may destroy the picker while handling the message.
    if (GetNotificationTarget())
        NotifySelection(false, true);
}

// The ends come out in the order they are stored, which can be reversed.
void CVzDatePickerWnd::SelectionGet(COleDateTime& dtBegin, COleDateTime& dtEnd) const
{
    dtBegin = m_dtSelBegin;
    dtEnd = m_dtSelEnd;
}

// The window set as target comes first, as long as it still exists; otherwise the parent receives
// the notifications.
HWND CVzDatePickerWnd::GetNotificationTarget() const
{
    if (m_hWndNotificationTarget && ::IsWindow(m_hWndNotificationTarget))
        return m_hWndNotificationTarget;
    return GetSafeHwnd() ? ::GetParent(m_hWnd) : nullptr;
}

// Returns whether the picker survived the notification. On false the caller must not touch any
// member.
bool CVzDatePickerWnd::NotifySelection(bool bFinal, bool bAllowClose)
{
    // The handle is copied first, since the object may be gone after the message. The check then
    // asks for both a living window and the same object attached to it, in case the handle has
    // been reused.
    const HWND hWnd = m_hWnd;
    SELECTION_NOTIFICATION(*this, bFinal, bAllowClose).Notify(GetNotificationTarget());
    return ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this;
}

CVzDatePickerWnd::SELECTION_NOTIFICATION::SELECTION_NOTIFICATION(const CVzDatePickerWnd& picker, bool bFinal,
                                                                 bool bAllowClose)
    : m_hWndPicker(picker.GetSafeHwnd()), m_nCookie(picker.m_nNotificationCookie), m_bFinal(bFinal),
      m_bAllowClose(bAllowClose), m_pExternalSelection(picker.m_pExternalSelection)
{
    // The record copies the handle, cookie, dates and external pointer up front, so Notify never
    // has to reach back into the picker, which the receiver may have destroyed.
    picker.SelectionGet(m_dtBegin, m_dtEnd);
}

void CVzDatePickerWnd::SELECTION_NOTIFICATION::Notify(HWND hWndTarget) const
{
    // The caller's array is written before the message goes out, so the receiver already finds the
    // final dates there.
    if (m_bFinal && m_pExternalSelection) {
        m_pExternalSelection[0] = m_dtBegin;
        m_pExternalSelection[1] = m_dtEnd;
    }
    // The receiver gets a pointer to this record, which NotifySelection holds as a temporary: it
    // must be read during the message and not kept.
    if (hWndTarget && ::IsWindow(hWndTarget))
        ::SendMessage(hWndTarget, g_nMsgSelectionNotification, reinterpret_cast<WPARAM>(this), LPARAM(m_nCookie));
    // Checked again after the message, because its receiver may have destroyed the picker.
    // WM_CANCELMODE then tells the parent to end its mode, and only a final choice that allows
    // closing gets this far.
    if (m_bFinal && m_bAllowClose && m_hWndPicker && ::IsWindow(m_hWndPicker)) {
        const HWND hWndParent = ::GetParent(m_hWndPicker);
        if (hWndParent && ::IsWindow(hWndParent))
            ::SendMessage(hWndParent, WM_CANCELMODE, 0, 0);
    }
}

// ---- Locale texts and fonts ----

void CVzDatePickerWnd::GetMonthName(CString& strName, int nMonth, bool bUpperCase) const
{
    // Emptied first, so a month outside 1 to 12 or a failed lookup gives an empty name.
    strName.Empty();
    if (nMonth < 1 || nMonth > 12)
        return;
    TCHAR szText[kMonthNameLength] = {};
    if (g_ResourceManager->GetLocaleInfo(LCTYPE(kLocaleMonthNameBase + nMonth), szText, kMonthNameLength) > 0)
        strName = szText;
    if (bUpperCase)
        strName.MakeUpper();
}

int CVzDatePickerWnd::GetFirstDayOfWeek() const
{
    TCHAR szText[kFirstDayLength] = {};
    // The locale gives a digit as text, 0 for Monday to 6 for Sunday. A failed lookup counts as
    // Monday.
    if (g_ResourceManager->GetLocaleInfo(LOCALE_IFIRSTDAYOFWEEK, szText, kFirstDayLength) <= 0)
        return 0;
    return _ttoi(szText);
}

void CVzDatePickerWnd::GetDayOfWeekName(CString& strName, int nDay, bool bUpperCase) const
{
    strName.Empty();
    if (nDay < 1 || nDay > 7)
        return;
    TCHAR szText[kDayNameLength] = {};
    // Only the first character of the name is kept; the weekday column is measured for just that
    // one letter.
    if (g_ResourceManager->GetLocaleInfo(LCTYPE(kLocaleDayNameBase + nDay), szText, kDayNameLength) > 0)
        strName = CString(szText).Left(1);
    if (bUpperCase)
        strName.MakeUpper();
}

COleDateTime CVzDatePickerWnd::GetTodayDate() const
{
    return g_pfnClock();
}

void CVzDatePickerWnd::GetButtonText(CString& strText, int nButton) const
{
    const bool bToday = nButton == kButtonToday;
    // A missing or empty resource falls back to the English text, so the button never measures or
    // shows an empty label.
    if (!g_ResourceManager->LoadString(strText, bToday ? kIdsToday : kIdsNone) || strText.IsEmpty())
        strText = bToday ? _T("Today") : _T("None");
}

// The order is the picker's own font, the parent's, the theme's and last the system's. The caller
// does not own the result and must not delete it.
HFONT CVzDatePickerWnd::GetPickerFont() const
{
    if (m_hFont)
        return m_hFont;
    if (GetSafeHwnd())
        if (const HWND hWndParent = ::GetParent(m_hWnd))
            if (const HFONT hFont = reinterpret_cast<HFONT>(::SendMessage(hWndParent, WM_GETFONT, 0, 0)))
                return hFont;
    CVzPaintManager* pTheme = const_cast<CVzDatePickerWnd*>(this)->GetBridgePaintManager();
    if (pTheme && pTheme->fontNormal.GetSafeHandle())
        return HFONT(pTheme->fontNormal.GetSafeHandle());
    return HFONT(::GetStockObject(DEFAULT_GUI_FONT));
}

HFONT CVzDatePickerWnd::CreatePickerFontWithWeight(bool bBold) const
{
    LOGFONT lf = {};
    // If the font handle cannot be read, the stock font's description takes its place.
    if (!::GetObject(GetPickerFont(), sizeof(lf), &lf))
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // Without bBold the base font's own weight stays, so a base font that is bold remains bold.
    // The new font belongs to the caller, who has to delete it.
    if (bBold)
        lf.lfWeight = FW_BOLD;
    return ::CreateFontIndirect(&lf);
}

HFONT CVzDatePickerWnd::CreateMonthListFont() const
{
    return CreatePickerFontWithWeight((m_dwPickerStyle & DPS_BOLD_MONTH_LIST) != 0);
}

HFONT CVzDatePickerWnd::CreateDayFont() const
{
    return CreatePickerFontWithWeight((m_dwPickerStyle & DPS_BOLD_DAYS) != 0);
}

HFONT CVzDatePickerWnd::CreateMonthHeaderFont() const
{
    return CreatePickerFontWithWeight((m_dwPickerStyle & DPS_BOLD_MONTH_HEADER) != 0);
}

HFONT CVzDatePickerWnd::CreateDaysOfWeekFont() const
{
    return CreatePickerFontWithWeight((m_dwPickerStyle & DPS_BOLD_DAYS_OF_WEEK) != 0);
}

// ---- Metrics ----

RECT CVzDatePickerWnd::GetBorderMargins() const
{
    const int m = (m_dwPickerStyle & DPS_BORDER) ? kBorderMargin : 0;
    return {m, m, m, m};
}

int CVzDatePickerWnd::GetMonthMargin() const
{
    return m_nMonthMargin;
}

SIZE CVzDatePickerWnd::GetDayCellSize() const
{
    return m_sizeDayCell;
}

SIZE CVzDatePickerWnd::GetButtonSize() const
{
    return m_sizeButton;
}

SIZE CVzDatePickerWnd::GetScrollButtonSize() const
{
    return m_sizeScrollButton;
}

int CVzDatePickerWnd::GetMonthHeaderHeight() const
{
    return m_nMonthHeaderHeight;
}

int CVzDatePickerWnd::GetDaysOfWeekHeight() const
{
    return m_nDaysOfWeekHeight;
}

int CVzDatePickerWnd::GetButtonAreaHeight() const
{
    return m_nButtonAreaHeight;
}

SIZE CVzDatePickerWnd::GetMonthSize() const
{
    return m_sizeMonth;
}

void CVzDatePickerWnd::RecalcMetrics()
{
    // A screen DC, so the metrics can also be taken without a window.
    CClientDC dc(nullptr);
    MeasureMetrics(dc, m_nMonthMargin, m_sizeDayCell, m_sizeButton, m_sizeScrollButton, m_nMonthHeaderHeight,
                   m_nDaysOfWeekHeight, m_nButtonAreaHeight, m_sizeMonth);
}

void CVzDatePickerWnd::MeasureMetrics(CDC& dc, int& nMonthMargin, SIZE& sizeDayCell, SIZE& sizeButton,
                                      SIZE& sizeScrollButton, int& nMonthHeaderHeight, int& nDaysOfWeekHeight,
                                      int& nButtonAreaHeight, SIZE& sizeMonth)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    // Scales a design size to the current DPI; without a theme the plain value is used.
    const auto S = [pTheme](int nValue, int nAxis) { return pTheme ? pTheme->ScaleForDpi(nValue, nAxis) : nValue; };
    // If any of the four bold styles is set, everything measured with this font is measured in
    // bold, so the regular parts fit as well.
    const HFONT hMeasureFont = CreatePickerFontWithWeight((m_dwPickerStyle & kBoldStyles) != 0);
    const HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, hMeasureFont);

    nMonthMargin = S(11, kAxisX);
    SIZE weekday = {S(10, kAxisX), S(10, kAxisY)};
    for (int nDay = 1; nDay <= 7; ++nDay) {
        CString strLetter;
        GetDayOfWeekName(strLetter, nDay, true);
        const SIZE text = TextSize(dc, strLetter);
        weekday.cx = std::max<LONG>(weekday.cx, text.cx + S(2, kAxisX));
        weekday.cy = std::max<LONG>(weekday.cy, text.cy + S(2, kAxisY));
    }
    SIZE cell = {S(17, kAxisX), S(15, kAxisY)};
    for (int n = 1; n <= 31; ++n) {
        CString strDay;
        strDay.Format(_T("%02d"), n);
        const SIZE text = TextSize(dc, strDay);
        cell.cx = std::max<LONG>(cell.cx, text.cx + S(2, kAxisX));
        cell.cy = std::max<LONG>(cell.cy, text.cy + S(2, kAxisY));
    }
    // Weekday letters and day cells share the larger width, so the letters stand over their
    // columns.
    cell.cx = weekday.cx = std::max(cell.cx, weekday.cx);
    sizeDayCell = cell;

    sizeButton = {S(47, kAxisX), S(18, kAxisY)};
    // Both texts count even if only one button is shown, so the two buttons have one size and it
    // does not depend on the style.
    for (int nButton : {kButtonToday, kButtonNone}) {
        CString strText;
        GetButtonText(strText, nButton);
        const SIZE text = TextSize(dc, strText);
        sizeButton.cx = std::max<LONG>(sizeButton.cx, text.cx + S(10, kAxisX));
        sizeButton.cy = std::max<LONG>(sizeButton.cy, text.cy + S(6, kAxisY));
    }

    sizeScrollButton = {S(16, kAxisX), S(16, kAxisY)};
    // The glyph font takes the place of the measuring font here. The old font is selected back
    // only at the end, before the two created fonts are deleted.
    if (pTheme && pTheme->fontMarlett.GetSafeHandle()) {
        ::SelectObject(dc.m_hDC, pTheme->fontMarlett.GetSafeHandle());
        for (LPCTSTR pszGlyph : {_T("3"), _T("4")}) {
            const SIZE glyph = TextSize(dc, pszGlyph);
            sizeScrollButton.cx = std::max(sizeScrollButton.cx, glyph.cx);
            sizeScrollButton.cy = std::max(sizeScrollButton.cy, glyph.cy);
        }
    }

    const HFONT hListFont = CreateMonthListFont();
    ::SelectObject(dc.m_hDC, hListFont);
    SIZE caption = {S(10, kAxisX), S(10, kAxisY)};
    for (int nMonth = 1; nMonth <= 12; ++nMonth) {
        CString strName;
        GetMonthName(strName, nMonth, false);
        // The caption is measured with room for a four-digit year.
        const SIZE text = TextSize(dc, strName + _T(" 0000"));
        caption.cx = std::max(caption.cx, text.cx);
        caption.cy = std::max(caption.cy, text.cy);
    }
    ::SelectObject(dc.m_hDC, hOldFont);
    ::DeleteObject(hListFont);
    ::DeleteObject(hMeasureFont);

    nMonthHeaderHeight = std::max({int(caption.cy), int(sizeScrollButton.cy) + 2, S(18, kAxisY)});
    // The header needs room for the caption and a scroll button at each side, or the width of
    // seven cells if that is more. A caption of 90 with buttons of 16 at normal scale gives 90 + 4
    // + 32 = 126, more than the 119 of seven cells 17 wide.
    const int nHeaderWidth =
        std::max(int(caption.cx + S(4, kAxisX) + 2 * sizeScrollButton.cx), int(7 * sizeDayCell.cx));
    nDaysOfWeekHeight = std::max(int(weekday.cy) + S(2, kAxisY), S(16, kAxisY));
    nButtonAreaHeight = std::max(S(10, kAxisY) + int(sizeButton.cy), S(30, kAxisY));
    sizeMonth.cx = std::max(std::max(7 * int(sizeDayCell.cx), nHeaderWidth) + 2 * nMonthMargin, kMinMonthWidth);
    // Always six weeks high, so a block keeps its height whatever month it shows: a weekday row of
    // 17, six rows of 15 and a header of 18 make 125, unless the minimum is larger.
    sizeMonth.cy = std::max(nDaysOfWeekHeight + 6 * int(sizeDayCell.cy) + nMonthHeaderHeight, kMinMonthHeight);
}

// ---- Layout and month blocks ----

void CVzDatePickerWnd::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    // Buttons that are not shown keep an empty rectangle, which PtInRect never hits.
    m_rcWhole = m_rcMonths = m_rcNoneButton = m_rcTodayButton = RECT{};
    RECT rcClient;
    GetClientRect(&rcClient);
    const RECT m = GetBorderMargins();
    const bool bButtons = (m_dwPickerStyle & (DPS_TODAY_BUTTON | DPS_NONE_BUTTON)) != 0;
    const int nButtonArea = bButtons ? m_nButtonAreaHeight : 0;
    const SIZE month = GetMonthSize();
    const int cxClient = rcClient.right - rcClient.left, cyClient = rcClient.bottom - rcClient.top;

    // As many whole months as fit, held between the bounds, with the minimum winning over the
    // maximum. A client of 500 × 300 with months of 148 × 125 and no border or buttons gives 3
    // columns and 2 rows if the bounds allow it. The size checks prevent a division by zero before
    // the metrics are taken.
    if ((m_dwPickerStyle & DPS_AUTO_DIMENSION) && month.cx > 0 && month.cy > 0) {
        m_nColumns = std::max(std::min<int>((cxClient - m.left - m.right) / month.cx, m_nMaxColumns), m_nMinColumns);
        m_nRows = std::max(std::min<int>((cyClient - m.top - m.bottom - nButtonArea) / month.cy, m_nMaxRows),
                           m_nMinRows);
    } else {
        m_nColumns = m_nMinColumns;
        m_nRows = m_nMinRows;
    }

    m_rcWhole = rcClient;
    m_rcWhole.right = m_rcWhole.left + m_nColumns * month.cx + m.left + m.right;
    m_rcWhole.bottom = m_rcWhole.top + m_nRows * month.cy + m.top + m.bottom;
    // The grid moves only when there is space to share out. If it is larger than the client area
    // it stays at the top left, so the first month and its scroll button remain in view.
    const int dx = (cxClient - (m_rcWhole.right - m_rcWhole.left)) / 2;
    const int dy = (cyClient - (m_rcWhole.bottom - m_rcWhole.top) - nButtonArea) / 2;
    ::OffsetRect(&m_rcWhole, (m_dwPickerStyle & DPS_CENTER_HORIZONTALLY) && dx >= 1 ? dx : 0,
                 (m_dwPickerStyle & DPS_CENTER_VERTICALLY) && dy >= 1 ? dy : 0);

    // Taken before the button area is added to m_rcWhole, so that it covers the month blocks
    // alone.
    m_rcMonths = {m_rcWhole.left + m.left, m_rcWhole.top + m.top, m_rcWhole.right - m.right,
                  m_rcWhole.bottom - m.bottom};
    m_rcWhole.bottom += nButtonArea;
    if (!bButtons)
        return;
    const RECT rcArea = {m_rcWhole.left, m_rcMonths.bottom + m.bottom, m_rcWhole.right, m_rcWhole.bottom - m.bottom};
    const SIZE button = GetButtonSize();
    const int y = rcArea.top + (rcArea.bottom - rcArea.top - button.cy) / 2;
    const bool bToday = (m_dwPickerStyle & DPS_TODAY_BUTTON) != 0, bNone = (m_dwPickerStyle & DPS_NONE_BUTTON) != 0;
    // One button or the pair with its gap, centred; Today stands left of None.
    const int cxButtons = bToday && bNone ? 2 * button.cx + kButtonGap : button.cx;
    const int x = rcArea.left + (rcArea.right - rcArea.left - cxButtons) / 2;
    if (bToday)
        m_rcTodayButton = {x, y, x + button.cx, y + button.cy};
    if (bNone) {
        const int xNone = bToday ? x + button.cx + kButtonGap : x;
        m_rcNoneButton = {xNone, y, xNone + button.cx, y + button.cy};
    }
}

// Replaces all blocks, starting with the month of m_dtCurrent. It relies on the columns, rows and
// m_rcWhole from RecalcLayout and on current metrics.
void CVzDatePickerWnd::RebuildMonths()
{
    DeleteMonths();
    m_dtDisplayedFirst = NullDate();
    m_dtDisplayedLast = NullDate();
    if (m_dtCurrent.GetStatus() != COleDateTime::valid)
        return;
    const int nCount = m_nColumns * m_nRows;
    int nFirst = MonthIndex(m_dtCurrent.GetYear(), m_dtCurrent.GetMonth());
    const int nLastAllowed = MonthIndex(kLastYear, 12);
    // The grid must not run past December 9999. Three months starting there (index 119999) are
    // moved back to 119997, and the current date becomes 1 October 9999.
    if (nFirst + nCount - 1 > nLastAllowed) {
        // A grid with more months than the whole range starts at January 100, and the loop below
        // ends early.
        nFirst = std::max(nLastAllowed - (nCount - 1), MonthIndex(kFirstYear, 1));
        int nYear = 0, nMonth = 0;
        FromMonthIndex(nFirst, nYear, nMonth);
        m_dtCurrent = MakeDate(nYear, nMonth, 1);
    }
    const RECT m = GetBorderMargins();
    const SIZE month = GetMonthSize();
    // Kept as a day number, because the month after the last one may be January 10000, which the
    // date type cannot hold.
    long long nLastDay = 0;
    for (int i = 0; i < nCount; ++i) {
        // Blocks run row by row: with three columns, block 4 is row 1, column 1.
        const int nRow = i / m_nColumns, nColumn = i % m_nColumns;
        int nYear = 0, nMonth = 0;
        FromMonthIndex(nFirst + i, nYear, nMonth);
        if (nYear > kLastYear)
            break;
        RECT rcBlock = {nColumn * month.cx, nRow * month.cy, (nColumn + 1) * month.cx, (nRow + 1) * month.cy};
        ::OffsetRect(&rcBlock, m_rcWhole.left + m.left, m_rcWhole.top + m.top);
        m_arrMonths.Add(new MONTH_INFO(this, nRow, nColumn, nMonth, nYear, rcBlock));
        if (i == 0)
            m_dtDisplayedFirst = MakeDate(nYear, nMonth, 1);
        // The day before day 1 of the following month: the last day of this one.
        nLastDay = DayNumber(nMonth == 12 ? nYear + 1 : nYear, nMonth == 12 ? 1 : nMonth + 1, 1) - 1;
    }
    if (!m_arrMonths.IsEmpty())
        m_dtDisplayedLast = FromDayNumber(nLastDay);
}

// ---- Messages ----

LRESULT CVzDatePickerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzPopupControlMenuWnd::g_nMsgControlInputRetranslate) {
        auto* pData = reinterpret_cast<CVzPopupControlMenuWnd::ControlInputRetranslateData*>(wParam);
        // Only key presses are taken from the menu; other input returns 0 as not handled.
        if (!pData || pData->nKind != CVzPopupControlMenuWnd::ControlInputRetranslateData::kKeyDown)
            return 0;
        OnKeyDown(pData->nVirtKey, pData->nRepeat, pData->nMessageOrFlags);
        // The record belongs to the menu's caller and outlives this window, which the key may have closed.
        if (pData->pbPassOn)
            *pData->pbPassOn = false;
        return 1;
    }
    switch (message) {
    case WM_PRINT:
    case WM_PRINTCLIENT:
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
            RECT rcClient;
            GetClientRect(&rcClient);
            PaintPicker(*pDC, rcClient);
        }
        return 1;
    case WM_PAINT: {
        CPaintDC dc(this);
        RECT rcClient;
        GetClientRect(&rcClient);
        {
            // The inner block ends the buffer while the paint DC is still open and before the
            // session is reported complete.
            CVzMemoryDC buffer(&dc, &rcClient);
            PaintPicker(buffer, rcClient);
        }
        if (CVzPaintManager* pTheme = GetBridgePaintManager())
            pTheme->OnPaintSessionComplete(this);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased and leaves it to the buffered painting, which avoids
        // flicker.
        return 1;
    case WM_SIZE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        ResetAnimation();
        // With automatic dimensions a new size can change the number of columns and rows, so the
        // blocks are built anew.
        UpdatePicker(true, true, true);
        return result;
    }
    case WM_SETFONT:
        // The handle is only stored: the sender still owns the font and has to keep it alive while
        // the picker uses it. The metrics are taken again before the layout that depends on them.
        m_hFont = reinterpret_cast<HFONT>(wParam);
        RecalcMetrics();
        UpdatePicker(true, true, lParam != 0);
        return 0;
    case WM_GETFONT:
        // Returns null while no font has been set, even though GetPickerFont then draws on another
        // one.
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_SYSCOLORCHANGE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        g_PaintManagerHolder.OnSysColorChange(this);
        g_CmdManager.OnSysColorChange(GetBridgePaintManager(), this);
        UpdatePicker(true, true, true);
        return result;
    }
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_THEMECHANGED: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // Locale, fonts or scaling may have changed, so the sizes are measured again before the
        // layout.
        RecalcMetrics();
        UpdatePicker(true, true, false);
        return result;
    }
    case WM_TIMECHANGE:
        // Today may be another day now, so the picker repaints; the current date and with it the
        // shown months stay.
        UpdatePicker(true, true, true);
        return 0;
    case WM_GETDLGCODE:
        // Only a picker that is a tab stop claims the keys from its dialog, the Tab key included.
        return (GetStyle() & WS_TABSTOP) ? DLGC_WANTALLKEYS : CWnd::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        // A double click counts as another press, so the second of two quick clicks is not lost.
        const bool bLeft = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_LBUTTONUP;
        const bool bPressed = message != WM_LBUTTONUP && message != WM_RBUTTONUP && message != WM_MBUTTONUP;
        // The macros keep the sign: while the mouse is captured, coordinates left of or above the
        // window are negative.
        const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (HandleMouseButton(pt, bPressed, bLeft, UINT(wParam)))
            return 0;
        break;
    }
    case WM_MOUSEMOVE:
        if (HandleMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, UINT(wParam)))
            return 0;
        break;
    case WM_KEYDOWN:
        OnKeyDown(UINT(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_CANCELMODE:
        CancelTracking();
        break;
    case WM_CAPTURECHANGED:
        // Ignores the message when the picker itself takes the capture; only losing it to another
        // window ends the tracking.
        if (m_nTrackingState != kTrackNone && reinterpret_cast<HWND>(lParam) != m_hWnd)
            CancelTracking();
        break;
    case WM_KILLFOCUS:
        if (GetStyle() & WS_TABSTOP)
            CancelTracking();
        break;
    case WM_ACTIVATEAPP:
        // wParam is zero when the application is being deactivated.
        if (!wParam)
            CancelTracking();
        break;
    case WM_TIMER:
        if (wParam == kTimerScroll) {
            // A tick that arrives after tracking has ended stops the leftover timer instead of
            // scrolling.
            if (m_nTrackingState == kTrackNone) {
                StopScrollTimer();
                return 0;
            }
            ScrollMonths(1, false);
            return 0;
        } else {
            LRESULT result = 0;
            // Other timers are offered to the animation first; those it does not take go on to the
            // base class.
            if (FilterAnimationTimerMessage(result, m_hWnd, message, wParam, lParam))
                return result;
        }
        break;
    case WM_DESTROY:
        // Timer and animation are stopped here, while the window handle they use is still valid.
        StopScrollTimer();
        StopAnimation(this);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
