// CVzProgressWnd. Sections: construction, messages, geometry, painting.
#include "toolkit/controls/ranges/VzProgressWnd.h"

#include "toolkit/controls/VzControlPaint.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <algorithm>

namespace {

// Paints a system progress control through the theme while the control itself keeps range and
// position. WindowProc makes the whole window client area, paints through a buffer and, after a
// message that moves the bar, repaints at once if that option is set. PaintProgress reads range,
// position and style afresh, fills the background, offers the bar to the theme and, if the theme
// declines, draws border and bar itself. CalcBar computes the bar's rectangle and FillBarPart
// colours it, whole or block by block. Colours, insets and options are read while painting, so a
// changed field shows at the next repaint.
constexpr int kIdBar = 13, kIdBackground = 15, kIdBorder = 21;
constexpr int kGradientSteps = 256;

} // namespace

IMPLEMENT_DYNCREATE(CVzProgressWnd, CProgressCtrl)

// ---- Construction ----

CVzProgressWnd::CVzProgressWnd()
{
    // Paired with UnregisterBridge in the destructor.
    RegisterBridge(true);
}

CVzProgressWnd::~CVzProgressWnd()
{
    UnregisterBridge();
}

HWND CVzProgressWnd::GetBridgeWindow() const
{
    return m_hWnd;
}

void CVzProgressWnd::PreSubclassWindow()
{
    CProgressCtrl::PreSubclassWindow();
    RECT rcWindow;
    GetWindowRect(&rcWindow);
    // The system border goes at once, not at the next size change.
    if (!::IsRectEmpty(&rcWindow))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// ---- Messages ----

LRESULT CVzProgressWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE:
        // The whole window is client area.
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased: PaintProgress fills it in the buffer, and erasing on
        // screen first would flicker.
        return 1;
    case WM_PAINT: {
        CPaintDC dc(this);
        RECT rcClient;
        GetClientRect(&rcClient);
        // Declared after dc, so it is destroyed first, while dc still exists.
        CVzMemoryDC buffer(&dc, &rcClient);
        PaintProgress(buffer, rcClient);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
        return VzControlPaint::PrintClient(*this, wParam, [this](CDC& dc, const RECT& rect) { PaintProgress(dc, rect); });
    default:
        break;
    }
    // Copied before the base call, during which the window can be destroyed; the checks below use
    // the copy, not the member.
    const HWND hWnd = m_hWnd;
    const LRESULT result = CProgressCtrl::WindowProc(message, wParam, lParam);
    // Tested after the base call has stored the new range or position, so the forced repaint reads
    // the new values.
    const bool changesBar = message == PBM_SETRANGE || message == PBM_SETPOS || message == PBM_DELTAPOS ||
                            message == PBM_STEPIT || message == PBM_SETRANGE32;
    if (changesBar && ::IsWindow(hWnd) && (m_nOptions & kOptionRepaintAtOnce) && ::IsWindowVisible(hWnd)) {
        ::InvalidateRect(hWnd, nullptr, FALSE);
        ::UpdateWindow(hWnd);
    }
    return result;
}

// ---- Geometry ----

CVzProgressWnd::BarGeometry CVzProgressWnd::CalcBar(const RECT& rcWork, int nProgress, int nRange, bool bHorz,
                                                    bool bSmooth) const
{
    BarGeometry geometry;
    int length = bHorz ? rcWork.right - rcWork.left : rcWork.bottom - rcWork.top;
    // At least 1, because the rounding for block mode divides by it even when the rectangle has no
    // thickness.
    const int thickness = std::max<int>(1, bHorz ? rcWork.bottom - rcWork.top : rcWork.right - rcWork.left);
    int from = 0, extent = 0;
    if (m_nOptions & kOptionEndless) {
        // Block mode cuts the length to a whole multiple of the thickness: 200 long and 16 thick
        // gives 192, and at 1/3 the endless block is then 64 long.
        if (!bSmooth)
            length = length / thickness * thickness;
        extent = m_nEndlessDenominator > 0 ? length * m_nEndlessNumerator / m_nEndlessDenominator : 0;
        // The endless block travels over the length it leaves free, so at full range its end meets
        // the end of that length. With 192, 64 and position 50 of 100 it starts at MulDiv(128, 50,
        // 100) = 64. An empty range leaves it at the start.
        from = nRange > 0 ? ::MulDiv(length - extent, nProgress, nRange) : 0;
    } else {
        // No progress, or an empty or inverted range, returns the default geometry, which is
        // invisible. Otherwise a length of 200 at 37 of 150 gives a bar of 49, and a position
        // beyond the range fills the length.
        if (nProgress < 1 || nRange < 1)
            return geometry;
        // Divided plainly (64-bit, so a long range cannot overflow); only the endless offset rounds.
        extent = int(LONGLONG(length) * std::min(nProgress, nRange) / nRange);
    }
    // A vertical bar is measured from the bottom edge upwards, so from and extent are subtracted
    // there.
    geometry.rcBar = bHorz ? RECT{rcWork.left + from, rcWork.top, rcWork.left + from + extent, rcWork.bottom}
                           : RECT{rcWork.left, rcWork.bottom - from - extent, rcWork.right, rcWork.bottom - from};
    geometry.bVisible = !::IsRectEmpty(&geometry.rcBar);
    return geometry;
}

// ---- Painting ----

void CVzProgressWnd::FillBarPart(CDC& dc, const RECT& rect, COLORREF clrFirst, COLORREF clrSecond) const
{
    // Equal colours need no gradient. A gradient spans rect, so in a block bar it starts anew in
    // each block.
    if (clrFirst == clrSecond)
        dc.FillSolidRect(&rect, clrFirst);
    else if (m_nOptions & kOptionVerticalGradient)
        // The second colour at the top, the first at the bottom.
        CVzPaintManager::stat_PaintGradientRect(dc, rect, clrFirst, clrSecond, true, kGradientSteps);
    else
        CVzPaintManager::stat_PaintGradientRect(dc, rect, clrFirst, clrSecond, false, kGradientSteps);
}

void CVzProgressWnd::PaintProgress(CDC& dc, const RECT& rect)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme || ::IsRectEmpty(&rect) || !dc.RectVisible(&rect))
        return;
    int lower = 0, upper = 0;
    GetRange(lower, upper);
    // Both count from the lower limit: a range of 50 to 150 at position 75 gives 25 of 100.
    const int range = upper - lower, progress = GetPos() - lower;
    const DWORD style = GetStyle();
    const bool horz = !(style & PBS_VERTICAL), smooth = (style & PBS_SMOOTH) != 0;
    // The theme's window background comes first. A false from either call leads to the solid fill,
    // in m_clrBackground if that is set.
    if (!(pTheme->QueryBackgroundTransparency(this, 0) && pTheme->PaintWindowBackground(true, dc, this)))
        dc.FillSolidRect(&rect, dc.GetNearestColor(m_clrBackground != COLORREF(-1)
                                                       ? m_clrBackground
                                                       : pTheme->ColorByIndex(kIdBackground)));
    // The theme gets the whole rectangle and the unclamped position. If it paints the bar, the
    // border colours, insets and block sizes of this class play no part.
    if (m_nOptions & kOptionThemeFirst) {
        CVzPaintManager::ProgressBarPaintData data(progress, range, rect, horz, smooth,
                                                   (m_nOptions & kOptionBorder) != 0, this, 0);
        data.m_bEndless = (m_nOptions & kOptionEndless) != 0;
        data.m_nEndlessNumerator = m_nEndlessNumerator;
        data.m_nEndlessDenominator = m_nEndlessDenominator;
        if (pTheme->PaintProgressBar(dc, data))
            return;
    }
    RECT work = rect;
    if (m_nOptions & kOptionBorder) {
        const COLORREF topLeft =
            m_clrBorderTopLeft != COLORREF(-1) ? m_clrBorderTopLeft : pTheme->ColorByIndex(kIdBorder);
        // An unset bottom-right colour follows the top-left one, so one colour is enough for the
        // whole border.
        const COLORREF bottomRight = m_clrBorderBottomRight != COLORREF(-1) ? m_clrBorderBottomRight : topLeft;
        dc.Draw3dRect(&work, dc.GetNearestColor(topLeft), dc.GetNearestColor(bottomRight));
        ::InflateRect(&work, -pTheme->ScaleForDpi(m_nBorderInsetHorz, 0), -pTheme->ScaleForDpi(m_nBorderInsetVert, 1));
        // The insets can use up a small control: a height of 4 with 2 taken off above and below
        // leaves no room for a bar.
        if (work.right - work.left < 1 || work.bottom - work.top < 1)
            return;
    }
    const BarGeometry bar = CalcBar(work, progress, range, horz, smooth);
    if (!bar.bVisible || !dc.RectVisible(&bar.rcBar))
        return;
    COLORREF first = m_clrBar != COLORREF(-1) ? m_clrBar : pTheme->ColorByIndex(kIdBar);
    COLORREF second = m_clrBar2 != COLORREF(-1) ? m_clrBar2 : first;
    if (m_dLightnessChange1 != 0.0)
        first = CVzPaintManager::stat_AdjustColorHLS(first, 0.0, m_dLightnessChange1, 0.0);
    if (m_dLightnessChange2 != 0.0)
        second = CVzPaintManager::stat_AdjustColorHLS(first, 0.0, m_dLightnessChange2, 0.0);
    first = dc.GetNearestColor(first);
    second = dc.GetNearestColor(second);
    if (smooth) {
        FillBarPart(dc, bar.rcBar, first, second);
        return;
    }
    // Blocks as thick as the working rectangle (the bar in endless mode), 7/10 of that long.
    const RECT& thicknessSource = (m_nOptions & kOptionEndless) ? bar.rcBar : work;
    const int thickness = horz ? thicknessSource.bottom - thicknessSource.top
                               : thicknessSource.right - thicknessSource.left;
    const SIZE ratio = horz ? m_sizeBlockHorz : m_sizeBlockVert;
    // The ratio is length to thickness: 16 thick at 7/10 gives 112 / 10 = 11, and with a gap of 2
    // a block starts every 13 pixels. The minimum of 1 keeps the loops below advancing when the
    // ratio yields 0.
    const int blockLength = std::max(1, ratio.cy > 0 ? thickness * int(ratio.cx) / int(ratio.cy) : 1);
    const int gap = pTheme->ScaleForDpi(horz ? m_nBlockGapHorz : m_nBlockGapVert, horz ? 0 : 1);
    if (horz)
        for (int x = bar.rcBar.left; x < bar.rcBar.right; x += blockLength + gap) {
            const RECT block = {x, bar.rcBar.top, x + blockLength, bar.rcBar.bottom};
            if (dc.RectVisible(&block))
                FillBarPart(dc, block, first, second);
        }
    else
        for (int y = bar.rcBar.bottom; y > bar.rcBar.top; y -= blockLength + gap) {
            const RECT block = {bar.rcBar.left, y - blockLength, bar.rcBar.right, y};
            if (dc.RectVisible(&block))
                FillBarPart(dc, block, first, second);
        }
}
