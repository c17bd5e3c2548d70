// CVzDatePickerWnd painting: background and border, each month's header, weekday row and day cells,
// the separator and the Today and None buttons.
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"

#include "toolkit/pickers/calendar/VzCalendarDays.h"
#include "toolkit/paint/VzPaintManager.h"

namespace {

// Paints the picker from the outside in. PaintPicker draws the background and border first, then
// has each entry of m_arrMonths paint itself, and puts the separator and buttons on last. The
// month-level methods take a MONTH_INFO with ready-made rectangles, so layout must be done before
// painting. Colours and larger decorations come from the bridge paint manager, and without one the
// methods that need it draw nothing. Text methods set the DC's colour and background mode and put
// both back before they return, and their fonts live only inside an inner scope.
constexpr int kIdText = COLOR_BTNTEXT, kIdDisabledText = COLOR_BTNSHADOW, kIdSelectedDay = 1001;
constexpr COLORREF kTodayFrame = RGB(128, 0, 0);
// In an ordinary font these characters are just the digits 3 and 4, which is why PaintScrollArrow
// checks the face before it draws them.
constexpr LPCTSTR kGlyphLeft = _T("3"), kGlyphRight = _T("4");

// Selects a font the DC gives back and deletes at the end of the scope.
class CScopedFont
{
public:
    CScopedFont(CDC& dc, HFONT hFont) : m_dc(dc), m_hFont(hFont), m_hOld(::SelectObject(dc.m_hDC, hFont)) {}
    // The old font must go back first, because GDI does not delete a font properly while it is
    // selected into a DC.
    ~CScopedFont()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        ::DeleteObject(m_hFont);
    }
    // A copy would delete the same font handle a second time.
    CScopedFont(const CScopedFont&) = delete;
    CScopedFont& operator=(const CScopedFont&) = delete;

private:
    CDC& m_dc;
    HFONT m_hFont;
    HGDIOBJ m_hOld;
};

// The scroll arrow: the symbol font's glyph, or the theme's own arrow where the system lacks that font.
void PaintScrollArrow(CVzPaintManager& theme, CDC& dc, const RECT& rect, bool bLeft, COLORREF clrArrow)
{
    TCHAR szFace[LF_FACESIZE] = {};
    const HGDIOBJ hOld = ::SelectObject(dc.m_hDC, theme.fontMarlett.GetSafeHandle());
    // Selecting a missing font still succeeds, because GDI substitutes another one. Only the face
    // name read back from the DC shows which font is really in use.
    const bool bSymbolFont = ::GetTextFace(dc.m_hDC, LF_FACESIZE, szFace) > 0 && lstrcmpi(szFace, _T("Marlett")) == 0;
    if (bSymbolFont) {
        const COLORREF clrOld = dc.SetTextColor(clrArrow);
        RECT rc = rect;
        dc.DrawText(bLeft ? kGlyphLeft : kGlyphRight, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        dc.SetTextColor(clrOld);
    } else {
        const COLORREF colors[2] = {0, clrArrow};
        theme.PaintGlyphCentered(dc, rect,
                                 bLeft ? CVzPaintManager::glyphArrowDownSmallTurned90
                                       : CVzPaintManager::glyphArrowDownSmallTurned270,
                                 colors);
    }
    ::SelectObject(dc.m_hDC, hOld);
}

} // namespace

void CVzDatePickerWnd::PaintPicker(CDC& dc, const RECT& rect)
{
    // PaintAnimationFrame returning true ends the pass, so nothing below is drawn over its output.
    if (!dc.RectVisible(&rect) || PaintAnimationFrame(dc))
        return;
    PaintBackground(dc, rect);
    if ((m_dwPickerStyle & DPS_BORDER) && (m_dwPickerStyle & DPS_BORDER_PAINTED))
        PaintBorder(dc);
    for (INT_PTR i = 0; i < m_arrMonths.GetSize(); ++i)
        m_arrMonths[i]->Paint(dc);
    const bool bButtons = (m_dwPickerStyle & (DPS_TODAY_BUTTON | DPS_NONE_BUTTON)) != 0;
    if (bButtons && (m_dwPickerStyle & DPS_BUTTONS_SEPARATOR)) {
        const int nMargin = GetMonthMargin();
        // A line one pixel high, one pixel below the months and inset by the month margin on both
        // sides. With m_rcMonths.bottom at 160 it covers y 161 up to, but not including, 162.
        PaintButtonsSeparator(dc, {m_rcMonths.left + nMargin, m_rcMonths.bottom + 1, m_rcMonths.right - nMargin,
                                   m_rcMonths.bottom + 2});
    }
    // An empty rectangle means the button is not shown. The style bits are not tested again here.
    if (!::IsRectEmpty(&m_rcTodayButton))
        PaintButton(dc, kButtonToday, m_rcTodayButton);
    if (!::IsRectEmpty(&m_rcNoneButton))
        PaintButton(dc, kButtonNone, m_rcNoneButton);
}

void CVzDatePickerWnd::PaintBackground(CDC& dc, const RECT& rcClient)
{
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        pTheme->PaintDatePickerBackground(dc, rcClient, m_rcMonths, this);
}

void CVzDatePickerWnd::PaintBorder(CDC& dc)
{
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        pTheme->PaintDatePickerBorder(dc, m_rcWhole, this);
}

void CVzDatePickerWnd::PaintButtonsSeparator(CDC& dc, const RECT& rect)
{
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        pTheme->PaintDatePickerSeparator(dc, rect, this);
}

void CVzDatePickerWnd::PaintButton(CDC& dc, int nButton, const RECT& rect)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return;
    CString strText;
    GetButtonText(strText, nButton);
    const bool bToday = nButton == kButtonToday;
    // Any button other than Today is matched against the None states.
    const bool bPressed = m_nTrackingState == (bToday ? kTrackTodayPressed : kTrackNonePressed);
    const bool bHovered = m_nTrackingState == (bToday ? kTrackTodayHovered : kTrackNoneHovered);
    pTheme->PaintDatePickerButton(dc, rect, nButton, strText, false, true, bPressed, bHovered, GetPickerFont(),
                                  this);
}

void CVzDatePickerWnd::PaintMonthHeaderBackground(CDC& dc, const MONTH_INFO& month)
{
    // The first two arguments mark the months that carry the previous and next arrows, by the same
    // tests PaintMonthHeader uses. With a single column, one month can carry both.
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        pTheme->PaintDatePickerCaption(month.IsFirstBlock(), month.m_nRow == 0 && month.m_nColumn == m_nColumns - 1,
                                       dc, month.m_nYear, month.m_nMonth, month.m_rcHeader, month.m_rcHeaderInner,
                                       month.m_rcCaption, month.m_rcScrollPrevious, month.m_rcScrollNext, this);
}

void CVzDatePickerWnd::PaintMonthHeader(CDC& dc, const MONTH_INFO& month)
{
    using namespace VzCalendarDays;
    // The style drops only the backdrop. The caption and arrows below are still drawn.
    if (!(m_dwPickerStyle & DPS_NO_HEADER_BACKGROUND))
        PaintMonthHeaderBackground(dc, month);
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return;
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrText = pTheme->ColorByIndex(kIdText, this);
    const COLORREF clrOld = dc.SetTextColor(clrText);
    {
        // The braces end the caption font's life before the arrows are drawn, since
        // PaintScrollArrow selects a font of its own.
        CScopedFont font(dc, CreateMonthHeaderFont());
        CString strName, strCaption;
        GetMonthName(strName, month.m_nMonth, false);
        strCaption.Format(_T("%s %d"), LPCTSTR(strName), month.m_nYear);
        RECT rcCaption = month.m_rcCaption;
        dc.DrawText(strCaption, &rcCaption, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    const bool bRightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (month.IsFirstBlock()) {
        const bool bAtStart = month.m_nYear == kFirstYear && month.m_nMonth == 1;
        // In a right-to-left layout the previous arrow points right and the next arrow points
        // left. At the first supported month it is only greyed, not left out.
        PaintScrollArrow(*pTheme, dc, month.m_rcScrollPrevious, !bRightToLeft,
                         pTheme->ColorByIndex(bAtStart ? kIdDisabledText : kIdText, this));
    }
    if (month.m_nRow == 0 && month.m_nColumn == m_nColumns - 1) {
        // The next arrow sits on the top right month, but the limit depends on the last month
        // shown, which is m_nRows - 1 rows further down. With 3 columns and 2 rows and March at
        // the top right, that is 3 * (2 - 1) = 3 months later, June.
        const int nLast = MonthIndex(month.m_nYear, month.m_nMonth) + m_nColumns * (m_nRows - 1);
        const bool bAtEnd = nLast >= MonthIndex(kLastYear, 12);
        PaintScrollArrow(*pTheme, dc, month.m_rcScrollNext, bRightToLeft,
                         pTheme->ColorByIndex(bAtEnd ? kIdDisabledText : kIdText, this));
    }
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
}

void CVzDatePickerWnd::PaintDaysOfWeek(CDC& dc, const MONTH_INFO& month)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return;
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(pTheme->ColorByIndex(kIdText, this));
    const SIZE cell = GetDayCellSize();
    const RECT& rcRow = month.m_rcDaysOfWeek;
    const int nFirst = GetFirstDayOfWeek();
    {
        CScopedFont font(dc, CreateDaysOfWeekFont());
        for (int d = 0; d < 7; ++d) {
            CString strLetter;
            // Day names are numbered from 1, while nFirst and d count from 0. With nFirst 1, d = 0
            // gives name 2 and d = 6 wraps round to (6 + 1) % 7 + 1 = 1.
            GetDayOfWeekName(strLetter, (d + nFirst) % 7 + 1, true);
            // The right edge stops 2 pixels short of the cell, the same inset PaintDayCell uses,
            // so letters and day numbers line up on the right.
            RECT rc = {rcRow.left + d * cell.cx, rcRow.top - 1, rcRow.left + (d + 1) * cell.cx - 2,
                       rcRow.top - 1 + cell.cy};
            dc.DrawText(strLetter, &rc, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        }
    }
    const RECT rcRule = {rcRow.left, rcRow.bottom - 2, rcRow.right, rcRow.bottom - 1};
    dc.FillSolidRect(&rcRule, ::GetSysColor(COLOR_BTNSHADOW));
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
}

void CVzDatePickerWnd::PaintDayCell(CDC& dc, const MONTH_INFO& month, const RECT& rcCell, const COleDateTime& date)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return;
    // A day of another month leaves its cell untouched unless the style shows such days. The
    // return comes before the selection and today steps, so neither marks a hidden day.
    const bool bOutside = date.GetMonth() != month.m_nMonth;
    if (bOutside && !(m_dwPickerStyle & DPS_SHOW_OUTSIDE_DAYS))
        return;
    const bool bSelected = IsDateSelected(date);
    const COleDateTime today = GetTodayDate();
    const bool bToday = today.GetStatus() == COleDateTime::valid && today.GetYear() == date.GetYear() &&
                        today.GetMonth() == date.GetMonth() && today.GetDay() == date.GetDay();
    // The fill has to come before the number, which is then drawn transparently on top of it.
    if (bSelected)
        dc.FillSolidRect(&rcCell, pTheme->ColorByIndex(kIdSelectedDay, this));
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    // A selected day keeps the normal text colour even when it belongs to another month, so grey
    // is used only on unselected outside days.
    const COLORREF clrOld = dc.SetTextColor(bOutside && !bSelected ? ::GetSysColor(COLOR_BTNSHADOW)
                                                                    : pTheme->ColorByIndex(kIdText, this));
    {
        CScopedFont font(dc, CreateDayFont());
        CString strDay;
        strDay.Format(_T("%d"), date.GetDay());
        RECT rc = rcCell;
        rc.right -= 2;
        dc.DrawText(strDay, &rc, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    // Drawn last, so the selection fill cannot cover the frame.
    if ((m_dwPickerStyle & DPS_HIGHLIGHT_TODAY) && bToday)
        PaintTodayFrame(dc, rcCell);
}

void CVzDatePickerWnd::PaintTodayFrame(CDC& dc, const RECT& rcCell)
{
    // On a device with few colours this picks the closest one it can really show.
    const COLORREF clrFrame = ::GetNearestColor(dc.m_hDC, kTodayFrame);
    dc.Draw3dRect(&rcCell, clrFrame, clrFrame);
}
