// CVzDatePickerHeaderPopupWnd sections: size and months, following the cursor, messages, painting.
#include "toolkit/pickers/calendar/VzDatePickerHeaderPopupWnd.h"

#include "toolkit/pickers/calendar/VzCalendarDays.h"
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

using namespace VzCalendarDays;

namespace {

constexpr LPCTSTR kClassName = _T("VaraZER-DatePickerHeaderPopup");
constexpr int kIdBackground = COLOR_WINDOW, kIdText = COLOR_BTNTEXT;
// The own shadow's shading next to the window and at its outer edge.
constexpr int kShadowBrightnessNear = 75, kShadowBrightnessFar = 100;
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

} // namespace

// ---- Size and months ----

CVzDatePickerHeaderPopupWnd::CVzDatePickerHeaderPopupWnd(CVzDatePickerWnd* pOwner, bool bShadow)
    : m_pOwner(pOwner), m_bShadowWanted(bShadow)
{
    MeasureItems();
}

// Destroying the window here, while virtual calls still reach this class, lets the WM_DESTROY case
// stop the timers and take down the layered shadow. Left to the base destructor, that case would
// no longer run.
CVzDatePickerHeaderPopupWnd::~CVzDatePickerHeaderPopupWnd()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

// Registers the class at the first call and remembers only success, so a failed registration
// returns nullptr and the next call tries again.
LPCTSTR CVzDatePickerHeaderPopupWnd::GetPopupClassName()
{
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        WNDCLASS wndcls = {};
        // The list opens for a moment over the calendar: the system restores what it covered.
        wndcls.style = CS_SAVEBITS;
        wndcls.lpfnWndProc = ::DefWindowProc;
        wndcls.hInstance = AfxGetInstanceHandle();
        wndcls.lpszClassName = kClassName;
        s_bRegistered = AfxRegisterClass(&wndcls) != FALSE;
    }
    return s_bRegistered ? kClassName : nullptr;
}

// MeasureItems, WM_NCCALCSIZE and PaintFrame all take the shadow's width from this answer. They
// have to agree, or the rows, the client area and the frame no longer fit together.
bool CVzDatePickerHeaderPopupWnd::HasOwnShadow() const
{
    return m_bShadowWanted && !m_shadowLayered.IsSupported();
}

// Takes the widest and the tallest month text, adds the padding and derives the window from it.
// Texts of at most 80 × 13 give rows of 104 × 15 and a window of 105 × 107, or 108 × 110 with the
// own shadow. Its height less the frame's two pixels leaves 105 for seven rows.
void CVzDatePickerHeaderPopupWnd::MeasureItems()
{
    // A screen DC, because the constructor measures before there is a window.
    CClientDC dc(nullptr);
    const HFONT hFont = m_pOwner->CreateMonthListFont();
    const HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hFont);
    m_sizeItem = {};
    for (int nMonth = 1; nMonth <= 12; ++nMonth) {
        CString strName;
        m_pOwner->GetMonthName(strName, nMonth, false);
        // Room for a year of four digits, the longest the range allows.
        strName += _T(" 0000");
        RECT rc = {};
        dc.DrawText(strName, &rc, DT_CALCRECT | DT_SINGLELINE);
        m_sizeItem.cx = std::max<LONG>(m_sizeItem.cx, rc.right - rc.left);
        m_sizeItem.cy = std::max<LONG>(m_sizeItem.cy, rc.bottom - rc.top);
    }
    ::SelectObject(dc.m_hDC, hOld);
    ::DeleteObject(hFont);
    m_sizeItem.cx += kItemExtraWidth;
    m_sizeItem.cy += kItemExtraHeight;
    const int s = HasOwnShadow() ? kShadowSize : 0;
    m_sizeWindow = {m_sizeItem.cx + s + 1, kItemCount * m_sizeItem.cy + s + 2};
}

SIZE CVzDatePickerHeaderPopupWnd::GetWindowSize(bool bWithoutShadow) const
{
    if (bWithoutShadow && HasOwnShadow())
        return {m_sizeWindow.cx - kShadowSize, m_sizeWindow.cy - kShadowSize};
    return m_sizeWindow;
}

// Month and year are checked separately, so a bad value leaves its own part unchanged while the
// other part is still taken.
void CVzDatePickerHeaderPopupWnd::SetCurrentMonth(int nMonth, int nYear)
{
    if (nMonth >= 1 && nMonth <= 12)
        m_nCenterMonth = nMonth;
    if (nYear >= kFirstYear && nYear <= kLastYear)
        m_nCenterYear = nYear;
}

void CVzDatePickerHeaderPopupWnd::GetCurrentMonth(int& nMonth, int& nYear) const
{
    nMonth = m_nCenterMonth;
    nYear = m_nCenterYear;
}

// Both outputs are written even when the result is false; they are 0 then.
bool CVzDatePickerHeaderPopupWnd::GetSelectedMonth(int& nMonth, int& nYear) const
{
    nMonth = m_nHoveredMonth;
    nYear = m_nHoveredYear;
    return nMonth != 0 && nYear != 0;
}

// Expects client coordinates. PtInRect leaves out the right and bottom edges, so neighbouring rows
// never share a point: with rows 15 high, y = 14 is row 0 and y = 15 is row 1.
int CVzDatePickerHeaderPopupWnd::ItemFromPoint(POINT pt) const
{
    for (int i = 0; i < m_nItemCount; ++i) {
        const RECT rc = {0, i * m_sizeItem.cy, m_sizeItem.cx, (i + 1) * m_sizeItem.cy};
        if (::PtInRect(&rc, pt))
            return i;
    }
    return -1;
}

void CVzDatePickerHeaderPopupWnd::StepCenterMonth(int nStep)
{
    // The allowed indexes run from 1200 (January 100) to 119999 (December 9999). A step beyond
    // them is dropped and the centre stays, while the timer goes on ticking.
    const int nIndex = MonthIndex(m_nCenterYear, m_nCenterMonth) + nStep;
    if (nIndex < MonthIndex(kFirstYear, 1) || nIndex > MonthIndex(kLastYear, 12))
        return;
    FromMonthIndex(nIndex, m_nCenterYear, m_nCenterMonth);
}

// ---- Following the cursor ----

UINT CVzDatePickerHeaderPopupWnd::stat_GetScrollPeriod(int nDistance)
{
    // The farther the cursor is from the list, the shorter the period: 0 to 9 pixels give 500 ms,
    // 25 pixels give 200 ms, and 40 or more give 50 ms.
    switch (nDistance / 10) {
    case 0:
        return 500;
    case 1:
        return 300;
    case 2:
        return 200;
    case 3:
        return 100;
    default:
        return 50;
    }
}

UINT CVzDatePickerHeaderPopupWnd::GetScrollPeriod(bool bUp) const
{
    if (bUp)
        return m_bUpTimer ? m_nLastUpPeriod : 0;
    return m_bDownTimer ? m_nLastDownPeriod : 0;
}

void CVzDatePickerHeaderPopupWnd::StartScrollTimer(bool bUp, UINT nPeriod)
{
    // A cursor that jumps from one side to the other leaves no timer of the old side running.
    if (bUp && m_bDownTimer) {
        KillTimer(kTimerScrollDown);
        m_bDownTimer = false;
    } else if (!bUp && m_bUpTimer) {
        KillTimer(kTimerScrollUp);
        m_bUpTimer = false;
    }
    bool& bRunning = bUp ? m_bUpTimer : m_bDownTimer;
    UINT& nLast = bUp ? m_nLastUpPeriod : m_nLastDownPeriod;
    // Setting a running timer again would restart its interval, and a cursor in motion could hold
    // off the tick for good. So it is set only when stopped or when the period changes. A failed
    // SetTimer leaves the flag false, and the next call tries again.
    if (!bRunning || nLast != nPeriod)
        bRunning = SetTimer(bUp ? kTimerScrollUp : kTimerScrollDown, nPeriod, nullptr) != 0;
    nLast = nPeriod;
}

void CVzDatePickerHeaderPopupWnd::StopScrollTimers()
{
    if (m_bUpTimer)
        KillTimer(kTimerScrollUp);
    if (m_bDownTimer)
        KillTimer(kTimerScrollDown);
    m_bUpTimer = m_bDownTimer = false;
}

// Reads the cursor itself instead of taking message coordinates, then either marks the row under
// it or starts the scroll timer for its side.
void CVzDatePickerHeaderPopupWnd::TrackMouse()
{
    if (!GetSafeHwnd())
        return;
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (pt.y > 0 && pt.y < m_sizeWindow.cy)
        StopScrollTimers();
    // Cleared first, so a cursor beside the list or outside it leaves no month selected.
    m_nHoveredMonth = m_nHoveredYear = 0;
    const int nRow = ItemFromPoint(pt);
    const int nListHeight = GetWindowSize(true).cy;
    if (nRow >= 0) {
        int nYear = 0, nMonth = 0;
        // The centre month is on row 3 (7 / 2). With March 2024 in the centre, row 0 has index
        // 24290 − 3 = 24287, which is December 2023.
        FromMonthIndex(MonthIndex(m_nCenterYear, m_nCenterMonth) - m_nItemCount / 2 + nRow, nYear, nMonth);
        // A row past either end of the year range is painted empty and must not be selectable
        // either.
        if (nYear >= kFirstYear && nYear <= kLastYear) {
            m_nHoveredMonth = nMonth;
            m_nHoveredYear = nYear;
        }
    } else if (pt.y < 1) {
        StartScrollTimer(true, stat_GetScrollPeriod(-pt.y));
    } else if (pt.y >= nListHeight) {
        StartScrollTimer(false, stat_GetScrollPeriod(pt.y - nListHeight));
    }
    Invalidate();
    UpdateWindow();
}

// ---- Messages ----

BOOL CVzDatePickerHeaderPopupWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The measured size replaces whatever size the creator passed.
    cs.cx = m_sizeWindow.cx;
    cs.cy = m_sizeWindow.cy;
    return CWnd::PreCreateWindow(cs);
}

LRESULT CVzDatePickerHeaderPopupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        if (m_bShadowWanted && m_shadowLayered.IsSupported())
            m_shadowLayered.Create(this, kShadowSize);
        break;
    }
    case WM_MOUSEACTIVATE:
        // A click leaves the activation with the window that has it.
        return MA_NOACTIVATE;
    case WM_NCCALCSIZE: {
        // Whether lParam points to a RECT or to NCCALCSIZE_PARAMS, the window rectangle comes
        // first, so one cast serves both. What is taken off here is the area PaintFrame draws.
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        const int s = HasOwnShadow() ? kShadowSize : 0;
        pRect->left += 1;
        pRect->top += 1;
        pRect->right -= 1 + s;
        pRect->bottom -= 1 + s;
        return 0;
    }
    case WM_NCPAINT:
        PaintFrame();
        return 0;
    case WM_ERASEBKGND:
        // PaintList fills the whole client area through the buffer, so erasing beforehand would
        // only flicker.
        return 0;
    case WM_PAINT: {
        CPaintDC dc(this);
        RECT rcClient;
        GetClientRect(&rcClient);
        {
            // The inner block ends the buffer before the paint session is reported complete.
            CVzMemoryDC buffer(&dc, &rcClient);
            PaintList(buffer, rcClient);
        }
        if (CVzPaintManager* pTheme = m_pOwner->GetBridgePaintManager())
            pTheme->OnPaintSessionComplete(this);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT rcClient;
        GetClientRect(&rcClient);
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            PaintList(*pDC, rcClient);
        return 1;
    }
    case WM_TIMER:
        if (wParam == kTimerScrollUp || wParam == kTimerScrollDown) {
            StepCenterMonth(wParam == kTimerScrollUp ? -1 : 1);
            Invalidate();
            UpdateWindow();
            return 0;
        }
        break;
    case WM_DESTROY:
        // During WM_DESTROY the handle is still valid, so the timers can still be killed by it.
        StopScrollTimers();
        if (m_shadowLayered.GetSafeHwnd())
            m_shadowLayered.DestroyWindow();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- Painting ----

void CVzDatePickerHeaderPopupWnd::PaintFrame()
{
    CWindowDC dc(this);
    RECT rcWindow;
    GetWindowRect(&rcWindow);
    const int s = HasOwnShadow() ? kShadowSize : 0;
    // In window coordinates, the area WM_NCCALCSIZE left to the client. A 108 × 110 window with
    // its own shadow gives {1, 1, 104, 106} and a frame of {0, 0, 105, 107}.
    const RECT rcClient = {1, 1, rcWindow.right - rcWindow.left - 1 - s, rcWindow.bottom - rcWindow.top - 1 - s};
    dc.ExcludeClipRect(&rcClient);
    RECT rcFrame = rcClient;
    ::InflateRect(&rcFrame, 1, 1);
    if (s)
        m_shadowPainted.Paint(m_pOwner->GetBridgePaintManager(), dc, rcFrame, RECT{}, RECT{}, kShadowSize,
                              kShadowBrightnessNear, kShadowBrightnessFar, false, false);
    // The client area is clipped out, so this fill leaves just the one-pixel border.
    dc.FillSolidRect(&rcFrame, kBlack);
}

void CVzDatePickerHeaderPopupWnd::PaintList(CDC& dc, const RECT& rcClient)
{
    CVzPaintManager* pTheme = m_pOwner->GetBridgePaintManager();
    if (!pTheme)
        return;
    dc.FillSolidRect(&rcClient, pTheme->ColorByIndex(kIdBackground, m_pOwner));
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrText = pTheme->ColorByIndex(kIdText, m_pOwner);
    const COLORREF clrOld = dc.SetTextColor(clrText);
    // The font belongs to this method, which has to select it out of the DC before deleting it.
    const HFONT hFont = m_pOwner->CreateMonthListFont();
    const HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, hFont);
    // The same first month as in TrackMouse; if the two differed, the highlighted row would not be
    // the month reported.
    const int nFirst = MonthIndex(m_nCenterYear, m_nCenterMonth) - m_nItemCount / 2;
    for (int i = 0; i < m_nItemCount; ++i) {
        int nYear = 0, nMonth = 0;
        FromMonthIndex(nFirst + i, nYear, nMonth);
        if (nYear < kFirstYear || nYear > kLastYear)
            continue;
        // Compared by month and year, not by row, so the highlight moves along with its month when
        // the timer scrolls the list.
        const bool bHovered = nMonth == m_nHoveredMonth && nYear == m_nHoveredYear;
        if (bHovered) {
            const RECT rcRow = {0, i * m_sizeItem.cy, m_sizeItem.cx, (i + 1) * m_sizeItem.cy};
            dc.FillSolidRect(&rcRow, kBlack);
        }
        dc.SetTextColor(bHovered ? kWhite : clrText);
        CString strName, strText;
        m_pOwner->GetMonthName(strName, nMonth, false);
        strText.Format(_T("%s %d"), LPCTSTR(strName), nYear);
        RECT rcText = {0, i * m_sizeItem.cy - 1, m_sizeItem.cx, (i + 1) * m_sizeItem.cy - 1};
        dc.DrawText(strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    ::SelectObject(dc.m_hDC, hOldFont);
    ::DeleteObject(hFont);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
}
