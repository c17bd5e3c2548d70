// Report grids: column headers, sort arrows, the group area and two colours. The base look declines
// every part, so the report grid paints its own; the visual-styles, Office 2003 and Office 2007 and 2010
// looks supply theirs.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/grid/report/VzReportGridWnd.h"

#include <vsstyle.h>

namespace {

// Entries of the header and grid colours.
constexpr int kColorHeaderTop = 5, kColorHeaderBottom = 6, kColorHeaderFrame = 7, kColorHeaderSeparator = 8,
              kColorSortArrow = 9, kColorColumnText = 10, kColorGroupArea = 11, kColorGroupAreaText = 12;
constexpr int kGradientSteps = 256;
// Header separators: the classic pair runs from 2 below the top to 4 above the bottom; the Office 2007
// separator stops 3 short of both ends.
constexpr int kSeparatorTopInset = 2, kSeparatorBottomInset = 4, kShortSeparatorInset = 3;
constexpr COLORREF kSeparatorLight = RGB(255, 255, 255), kSeparatorDark = RGB(172, 168, 153);
// Header states drawn pressed in the visual-style look.
constexpr DWORD kStatePressed = 0x1, kStatePushed = 0x200;
// The group-area text stands this far from the left, top and bottom; DT_SINGLELINE | DT_NOCLIP.
constexpr int kGroupAreaTextInset = 5;
constexpr UINT kGroupAreaTextFormat = 0x120;

// Gives the source as a column, or null for a null source or one of another class. IsKindOf also
// accepts derived classes, so the static_cast after the test holds for them too.
CVzReportGridColumn* AsColumn(CObject* pSource)
{
    return pSource && pSource->IsKindOf(RUNTIME_CLASS(CVzReportGridColumn)) ? static_cast<CVzReportGridColumn*>(pSource)
                                                                            : nullptr;
}

CVzReportGridWnd* AsReportGrid(CObject* pSource)
{
    return pSource && pSource->IsKindOf(RUNTIME_CLASS(CVzReportGridWnd)) ? static_cast<CVzReportGridWnd*>(pSource)
                                                                         : nullptr;
}

// The report grid a column belongs to, or the grid itself.
CVzReportGridWnd* OwningGrid(CObject* pSource)
{
    // Null comes back for a source that is neither a column nor a grid, and also when the column
    // reports no grid, so the result has to be tested before use.
    if (CVzReportGridColumn* pColumn = AsColumn(pSource))
        return pColumn->GetReportGrid();
    return AsReportGrid(pSource);
}

void FrameOnePixel(CDC& dc, const RECT& rect, COLORREF color)
{
    dc.Draw3dRect(&rect, color, color);
}

} // namespace

// ---- Header cells ----

bool CVzPaintManager::PaintReportHeaderCell(CDC& dc, const RECT& rect, CObject* pSource, DWORD dwStateFlags)
{
    return false;
}

// Paints in two layers: first the HP_HEADERITEMRIGHT part across the whole cell, then, for a
// column, the HP_HEADERITEM part over it. A source that is not a column gets the first layer
// alone. The first layer settles the return value; the result of the second is not looked at.
bool CVzPaintManagerNativeXP::PaintReportHeaderCell(CDC& dc, const RECT& rect, CObject* pSource,
                                                    DWORD dwStateFlags)
{
    if (!pSource || !AreControlsStyled())
        return false;
    CVzReportGridWnd* pGrid = OwningGrid(pSource);
    HWND hWnd = WindowOfSource(pSource);
    // Theme parts are drawn on behalf of a window, so when the source yields none the grid's
    // window stands in, and after that the desktop's.
    if (!hWnd && pGrid)
        hWnd = pGrid->GetSafeHwnd();
    if (!hWnd)
        hWnd = ::GetDesktopWindow();
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!uxTheme.DrawClassPart(hWnd, L"HEADER", dc.m_hDC, HP_HEADERITEMRIGHT, 1, rect))
        return false;
    if (AsColumn(pSource)) {
        // Either state bit, or the grid's header frame option, selects part state 2. Flags of
        // 0x200 give 2 with any grid; flags of 0 give 1 unless the grid has that option. A column
        // without a grid goes by its flags alone.
        const bool pressed = (dwStateFlags & (kStatePressed | kStatePushed)) ||
                             (pGrid && pGrid->HasHeaderFrameOption());
        uxTheme.DrawClassPart(hWnd, L"HEADER", dc.m_hDC, HP_HEADERITEM, pressed ? 2 : 1, rect);
    }
    return true;
}

// Relies on a header image and padding that the grid class keeps in common for all report grids.
// With no image, or in high contrast, it returns false before drawing anything.
bool CVzPaintManagerOffice2003::PaintReportHeaderCell(CDC& dc, const RECT& rect, CObject* pSource,
                                                      DWORD dwStateFlags)
{
    CVzBitmap& image = CVzReportGridWnd::GetSharedHeaderImage();
    if (IsHighContrast() || image.IsEmpty())
        return false;
    image.DrawNinePartsWhole(dc.m_hDC, rect, CVzReportGridWnd::GetSharedHeaderPadding(), CVzBitmap::NinePartsStretch,
                             true, false);
    CVzReportGridColumn* pColumn = AsColumn(pSource);
    CVzReportGridWnd* pGrid = pColumn ? pColumn->GetReportGrid() : nullptr;
    // A column without a grid still gets its separators, because the null pointer makes the inner
    // test false. A source that is not a column gets the image alone.
    if (pColumn && !(pGrid && pGrid->HasPreviewOrStyledGroups())) {
        // For a cell from 0 to 20, top is 2 and height is 20 - 4 - 2 = 14, so the lines cover rows
        // 2 to 15. The light line takes the cell's first pixel column and the dark one its last,
        // so where two cells touch the pair reads as a groove.
        const int top = rect.top + kSeparatorTopInset, height = rect.bottom - kSeparatorBottomInset - top;
        dc.FillSolidRect(rect.left, top, 1, height, dc.GetNearestColor(kSeparatorLight));
        dc.FillSolidRect(rect.right - 1, top, 1, height, dc.GetNearestColor(kSeparatorDark));
    }
    return true;
}

bool CVzPaintManagerOffice2007_Impl::PaintReportHeaderCell(CDC& dc, const RECT& rect, CObject* pSource,
                                                           DWORD dwStateFlags)
{
    if (IsHighContrast())
        return false;
    // The gradient stays one pixel inside the cell, so the outer ring keeps what was there unless
    // the separator or the frame is drawn on it below.
    RECT inside = rect;
    ::InflateRect(&inside, -1, -1);
    stat_PaintGradientRect(dc, inside, m_arrScrollHeaderColors[kColorHeaderBottom],
                           m_arrScrollHeaderColors[kColorHeaderTop], true, kGradientSteps);
    if (CVzReportGridColumn* pColumn = AsColumn(pSource)) {
        CVzReportGridWnd* pGrid = pColumn->GetReportGrid();
        // When columns are fitted to the client width, the last one has no neighbour to be divided
        // from and loses its separator. A column without a grid keeps it.
        const bool fillsRest = pGrid && pGrid->FitsColumnsToClient() &&
                               pGrid->IsLastColumn(pColumn);
        if (!fillsRest)
            dc.FillSolidRect(rect.right - 1, rect.top + kShortSeparatorInset, 1,
                             rect.bottom - rect.top - 2 * kShortSeparatorInset,
                             m_arrScrollHeaderColors[kColorHeaderSeparator]);
        // The right edge of the frame lies on the same pixel column as the separator, rect.right -
        // 1. Being drawn later, the frame covers the separator in a framed cell.
        if (pGrid && pGrid->HasPreviewOrStyledGroups())
            FrameOnePixel(dc, rect, m_arrScrollHeaderColors[kColorHeaderFrame]);
    } else if (CVzReportGridWnd* pGrid = AsReportGrid(pSource)) {
        // The grid itself as source gets the frame but no separator; null or another class gets
        // the gradient alone, and the method still returns true.
        if (pGrid->HasPreviewOrStyledGroups())
            FrameOnePixel(dc, rect, m_arrScrollHeaderColors[kColorHeaderFrame]);
    }
    return true;
}

// ---- Column backgrounds ----

bool CVzPaintManager::PaintReportColumnBackground(CDC& dc, const RECT& rect, int nColumn, int nRow,
                                                  DWORD dwPaintFlags, CObject* pGrid)
{
    return false;
}

// ---- Sort arrows ----

bool CVzPaintManager::PaintReportSortArrow(CDC& dc, const RECT& rect, bool bAscending, CObject* pColumn,
                                           LPARAM lParam)
{
    return false;
}

bool CVzPaintManagerNativeXP::PaintReportSortArrow(CDC& dc, const RECT& rect, bool bAscending, CObject* pColumn,
                                                   LPARAM lParam)
{
    const COLORREF colors[2] = {0, ::GetSysColor(COLOR_3DSHADOW)};
    PaintGlyphCentered(dc, rect, SortTriangleGlyph(false, bAscending), colors);
    return true;
}

// In high contrast this returns false itself instead of passing the call to an inherited arrow,
// unlike the column text colour below.
bool CVzPaintManagerOffice2007_Impl::PaintReportSortArrow(CDC& dc, const RECT& rect, bool bAscending,
                                                          CObject* pColumn, LPARAM lParam)
{
    if (IsHighContrast())
        return false;
    const COLORREF colors[2] = {0, m_arrScrollHeaderColors[kColorSortArrow]};
    PaintGlyphCentered(dc, rect, SortTriangleGlyph(false, bAscending), colors);
    return true;
}

// ---- Group area ----

bool CVzPaintManager::PaintReportGroupAreaBackground(CDC& dc, const RECT& rect, LPCWSTR lpszText,
                                                     CObject* pSource, LPARAM lParam)
{
    return false;
}

bool CVzPaintManagerOffice2007_Impl::PaintReportGroupAreaBackground(CDC& dc, const RECT& rect, LPCWSTR lpszText,
                                                                    CObject* pSource, LPARAM lParam)
{
    if (IsHighContrast())
        return false;
    dc.FillSolidRect(&rect, m_arrScrollHeaderColors[kColorGroupArea]);
    if (lpszText && *lpszText) {
        // The right side has no inset: a rectangle of 0, 0, 200, 30 gives a text area of 5, 5,
        // 200, 25. Without DT_VCENTER the line starts at the top of that area, and DT_NOCLIP lets
        // long text run past it.
        RECT area = {rect.left + kGroupAreaTextInset, rect.top + kGroupAreaTextInset, rect.right,
                     rect.bottom - kGroupAreaTextInset};
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc.SetTextColor(m_arrScrollHeaderColors[kColorGroupAreaText]);
        dc.DrawText(lpszText, -1, &area, kGroupAreaTextFormat);
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
    }
    return true;
}

COLORREF CVzPaintManager::GetReportGroupAreaColor(CObject* pSource, LPARAM lParam)
{
    // The value is 0xFFFFFFFF, whose high byte is set, so it cannot be mistaken for an RGB colour;
    // white is 0x00FFFFFF. The column text methods return the same value for a source that is not
    // a column.
    return COLORREF(-1);
}

bool CVzPaintManager::PaintReportGroupAreaItem(CDC& dc, const RECT& rect, CObject* pColumn, LPARAM lParam)
{
    return false;
}

// ---- Column text ----

COLORREF CVzPaintManager::GetReportColumnTextColor(CObject* pColumn, DWORD dwStateFlags)
{
    if (!AsColumn(pColumn))
        return COLORREF(-1);
    return ColorByIndex((dwStateFlags & CVzReportGridColumn::kStateSelected) ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT,
                        pColumn);
}

// Reads the system colours straight from GetSysColor where the base goes through ColorByIndex, so
// a change to ColorByIndex does not reach the column text here.
COLORREF CVzPaintManagerNativeXP::GetReportColumnTextColor(CObject* pColumn, DWORD dwStateFlags)
{
    if (!AsColumn(pColumn))
        return COLORREF(-1);
    return ::GetSysColor((dwStateFlags & CVzReportGridColumn::kStateSelected) ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
}

COLORREF CVzPaintManagerOffice2007_Impl::GetReportColumnTextColor(CObject* pColumn, DWORD dwStateFlags)
{
    // High contrast is tested before the source's class, so the header colour table is not read in
    // that mode and the inherited method decides the whole result.
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetReportColumnTextColor(pColumn, dwStateFlags);
    if (!AsColumn(pColumn))
        return COLORREF(-1);
    return (dwStateFlags & CVzReportGridColumn::kStateSelected) ? ColorByIndex(COLOR_HIGHLIGHTTEXT, pColumn)
                                                                : m_arrScrollHeaderColors[kColorColumnText];
}
