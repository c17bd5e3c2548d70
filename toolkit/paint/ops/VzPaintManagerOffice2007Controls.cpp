// Standard control parts of the Office 2007 and 2010 skinned looks: check and radio boxes cut from their
// state strips, the progress bar's border, track and fill, the size gripper's picture and the family's
// small vertical metrics. High contrast, and a missing skin, leave each part to the look below.
//
// Sections: check and radio boxes; progress bar; size gripper and metrics.
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/VzStretchModeScope.h"

#include <iterator>

namespace {

// Every box cell of the state strips is this square, stacked top to bottom.
constexpr int kBoxCell = 13;
// The strip cell of each box state (0..11: unchecked, checked, indeterminate; normal, pressed, hot,
// disabled): the strips hold normal, hot, pressed, disabled for each check state in turn. Radio
// buttons have no indeterminate cells.
constexpr int kCheckCellOfState[] = {0, 4, 8, 2, 6, 10, 1, 5, 9, 3, 7, 11};
constexpr int kRadioCellOfState[] = {0, 4, -1, 2, 6, -1, 1, 5, -1, 3, 7, -1};
// The Office look's metrics of small vertical extents.
constexpr int kSmallVerticalMetric = 8, kLargeVerticalMetric = 27, kMediumVerticalMetric = 20;
// Progress source rectangles: horizontal fill, vertical fill, horizontal track, vertical track.
constexpr int kProgressFill = 0, kProgressTrack = 2;

bool IsVisible(CDC& dc, const RECT& rect)
{
    return !::IsRectEmpty(&rect) && dc.RectVisible(&rect);
}

} // namespace

// ---- Check and radio boxes ----

SIZE CVzPaintManagerOffice2007_Impl::GetCheckButtonBoxSize(SIZE& size, CDC& dc, const PAINTCHECKRADIOBUTTONDATA& data)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetCheckButtonBoxSize(size, dc, data);
    size = {ScaleForDpi(kBoxCell, 0), ScaleForDpi(kBoxCell, 1)};
    return size;
}

SIZE CVzPaintManagerOffice2007_Impl::GetRadioButtonBoxSize(SIZE& size, CDC& dc, const PAINTCHECKRADIOBUTTONDATA& data)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRadioButtonBoxSize(size, dc, data);
    size = {ScaleForDpi(kBoxCell, 0), ScaleForDpi(kBoxCell, 1)};
    return size;
}

namespace {

// The box's cell stretched into the box rectangle; false where the strip or the cell is missing, so
// the caller draws the look below instead.
bool PaintBoxCell(CDC& dc, CVzBitmap& strip, int nCell, const RECT& rcBox)
{
    if (strip.IsEmpty() || nCell < 0 || strip.GetSize().cy < (nCell + 1) * kBoxCell)
        return false;
    CVzStretchModeScope stretch(dc);
    const RECT source = {0, nCell * kBoxCell, kBoxCell, (nCell + 1) * kBoxCell};
    strip.AlphaBlendRects(dc.m_hDC, rcBox, source);
    return true;
}

int CellOf(const int (&cells)[12], int nBoxState)
{
    return nBoxState >= 0 && nBoxState < int(std::size(cells)) ? cells[nBoxState] : -1;
}

} // namespace

void CVzPaintManagerOffice2007_Impl::PaintCheckButtonBox(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data)
{
    if (::IsRectEmpty(&data.m_rcBox) || !data.m_pSource)
        return;
    if (IsHighContrast() || !PaintBoxCell(dc, m_bmpCheckBox, CellOf(kCheckCellOfState, data.m_nBoxState), data.m_rcBox))
        CVzPaintManagerOffice2003::PaintCheckButtonBox(dc, data);
}

void CVzPaintManagerOffice2007_Impl::PaintRadioButtonBox(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data)
{
    if (::IsRectEmpty(&data.m_rcBox) || !data.m_pSource)
        return;
    if (IsHighContrast() ||
        !PaintBoxCell(dc, m_bmpRadioButton, CellOf(kRadioCellOfState, data.m_nBoxState), data.m_rcBox))
        CVzPaintManagerOffice2003::PaintRadioButtonBox(dc, data);
}

// ---- Progress bar ----

bool CVzPaintManagerOffice2007_Impl::PaintProgressBar(CDC& dc, ProgressBarPaintData& data)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::PaintProgressBar(dc, data);
    RECT rect = data.m_rcClient;
    const bool horz = data.m_bHorizontal;
    CVzBitmap& skin = horz ? m_bmpProgressTrack : m_bmpProgressTrackVertical;
    if (!IsVisible(dc, rect) || skin.IsEmpty())
        return false;
    const int direction = horz ? 0 : 1;
    if (data.m_bBorder) {
        CVzBitmap& border = horz ? m_bmpProgressBar : m_bmpProgressBarVertical;
        if (border.IsEmpty() ||
            !border.AlphaBlendNinePartsWhole(dc.m_hDC, rect, m_arrProgressMargins[direction],
                                             CVzBitmap::NinePartsStretch, true, true))
            return false;
        const RECT& margins = m_arrProgressMargins[direction];
        rect.left += margins.left;
        rect.top += margins.top;
        rect.right -= margins.right;
        rect.bottom -= margins.bottom;
    }
    if (!IsVisible(dc, rect))
        return true;

    CVzMemoryDC buffer(&dc, &rect);
    if (!skin.AlphaBlendNineParts(buffer.m_hDC, rect, m_arrProgressSourceRect[kProgressTrack + direction],
                                  m_arrProgressRect[direction], CVzBitmap::NinePartsStretch, true, true))
        return false;

    const RECT& padding = m_arrProgressPadding[direction];
    const int length = horz ? rect.right - rect.left : rect.bottom - rect.top;
    RECT filled = rect;
    if (data.m_bEndless) {
        const int block = data.m_nEndlessDenominator > 0
                              ? ::MulDiv(length, data.m_nEndlessNumerator, data.m_nEndlessDenominator)
                              : 0;
        const int from = data.m_nRange > 0 ? ::MulDiv(length - block, data.m_nPos, data.m_nRange) : 0;
        if (horz) {
            filled.left = rect.left + from;
            filled.right = filled.left + block;
        } else {
            filled.bottom = rect.bottom - from;
            filled.top = filled.bottom - block;
        }
    } else {
        if (data.m_nPos < 1 || data.m_nRange < 1)
            return true;
        if (horz)
            filled.right = rect.left + ::MulDiv(length, data.m_nPos, data.m_nRange) + padding.right;
        else
            filled.top = rect.bottom - ::MulDiv(length, data.m_nPos, data.m_nRange) - padding.top;
    }
    // Near the full position the fill's end runs past the track; the buffer ends at the track.
    if (!IsVisible(buffer, filled))
        return true;
    return skin.AlphaBlendNineParts(buffer.m_hDC, filled, m_arrProgressSourceRect[kProgressFill + direction],
                                    padding, CVzBitmap::NinePartsStretch, true, true);
}

// ---- Size gripper and metrics ----

void CVzPaintManagerOffice2007_Impl::PaintResizingGripper(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManager::PaintResizingGripper(dc, rect, pSource, lParam);
        return;
    }
    if (stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits || m_bmpResizingGripper.IsEmpty()) {
        CVzPaintManagerOffice2003::PaintResizingGripper(dc, rect, pSource, lParam);
        return;
    }
    if (rect.right < rect.left || rect.bottom < rect.top || !dc.RectVisible(&rect))
        return;
    const SIZE size = m_bmpResizingGripper.GetSize();
    const RECT corner = {rect.right - size.cx, rect.bottom - size.cy, rect.right, rect.bottom};
    CVzStretchModeScope stretch(dc);
    m_bmpResizingGripper.AlphaBlendWhole(dc.m_hDC, corner);
}

int CVzPaintManagerOffice2007_Impl::GetSmallVerticalMetric() const
{
    return IsHighContrast() ? CVzPaintManagerOffice2003::GetSmallVerticalMetric()
                            : ScaleForDpi(kSmallVerticalMetric, 1);
}

int CVzPaintManagerOffice2007_Impl::GetLargeVerticalMetric() const
{
    return IsHighContrast() ? CVzPaintManagerOffice2003::GetLargeVerticalMetric()
                            : ScaleForDpi(kLargeVerticalMetric, 1);
}

int CVzPaintManagerOffice2007_Impl::GetMediumVerticalMetric() const
{
    return IsHighContrast() ? CVzPaintManagerOffice2003::GetMediumVerticalMetric()
                            : ScaleForDpi(kMediumVerticalMetric, 1);
}
