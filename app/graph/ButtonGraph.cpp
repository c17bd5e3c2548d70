// CButtonGraph. Sections: construction and settings, time window, mouse zoom, layout and GDI objects,
// painting (frame, axes, bands, lines).
#include "app/graph/ButtonGraph.h"

#include "app/res/AppResource.h"
#include "meter/MeterFunctions.h"
#include "app/shell/ProgramFolder.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

// Plots measurement history as lines, with minimum-to-maximum bands when samples are condensed, on
// an owner-drawn button. UpdateTimeWindow is the centre: settings, mouse zoom and layout all pass
// through it, and it moves the window m_nStart to m_nEnd, sets the pixel scale and rebuilds
// labels, series and axes. Painting reads only those prepared members. Layout is deferred to
// painting because it needs a DC, and it must run before the scale is computed, since that depends
// on the plot width. m_nLast is the end of the plotted data and may lie before m_nEnd.
constexpr COLORREF kGrey = RGB(127, 127, 127);
constexpr COLORREF kDateGrey = RGB(64, 64, 64);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kAxisPenWidth = 3;
constexpr int kTimeFontHeight = 14;
constexpr int kStatusFontHeight = 28;
constexpr int kLabelFontHeight = 12;
constexpr int kRotated = 900;
constexpr int kLegendPadding = 9;
constexpr int kMarkerSpacing = 3;
constexpr int kModeIconInset = 20;
constexpr int kSpanDivisor = 6;
constexpr int64_t kShiftFraction = 5;
constexpr int64_t kGrowFraction = 4;
const UINT kModeIconIds[3] = {IDB_GRAPH_MODE_ZOOM, IDB_GRAPH_MODE_HOUR, IDB_GRAPH_MODE_MINUTE};

// Returns false for a time the C runtime cannot convert, leaving the decision to the caller.
bool LocalDate(int64_t time, tm& local)
{
    const __time64_t value = time;
    return _localtime64_s(&local, &value) == 0;
}

// A time that cannot be converted gives an empty string.
CString FormatLocal(int64_t time, const wchar_t* format)
{
    tm local = {};
    wchar_t text[64] = {};
    if (LocalDate(time, local))
        wcsftime(text, 64, format, &local);
    return text;
}

// The slot colour blended half with white.
COLORREF BrushColor(COLORREF color)
{
    // Channel 0 becomes 255 * 128 / 255 = 128, while 255 stays 255.
    const auto blend = [](int channel) { return (channel * 127 + 255 * 128) / 255; };
    return RGB(blend(GetRValue(color)), blend(GetGValue(color)), blend(GetBValue(color)));
}

// The angle is in tenths of a degree, so 900 turns the text by 90 degrees to read upwards. A null
// face lets GDI choose one by the other attributes.
bool CreateGraphFont(CFont& font, int height, int escapement, const wchar_t* face)
{
    return font.CreateFont(height, 0, escapement, escapement, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH,
                           face) != FALSE;
}

// Only a geometric pen honours the cap and join styles, which give the axis corner and its ends
// square edges.
bool CreateAxisPen(CPen& pen, COLORREF color)
{
    LOGBRUSH brush = {BS_SOLID, color, 0};
    return pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, kAxisPenWidth, &brush) !=
           FALSE;
}

} // namespace

// Compares local calendar days, so two times a minute apart differ across midnight. A time that
// cannot be converted counts as the same day.
bool IsDifferentDay(int64_t first, int64_t second)
{
    tm a = {}, b = {};
    if (!LocalDate(first, a) || !LocalDate(second, b))
        return false;
    return a.tm_mday != b.tm_mday || a.tm_mon != b.tm_mon || a.tm_year != b.tm_year;
}

BEGIN_MESSAGE_MAP(CButtonGraph, CVzButton)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// ---- Construction and settings ----

CButtonGraph::CButtonGraph() = default;

CButtonGraph::~CButtonGraph()
{
    DeleteGdiObjects();
}

void CButtonGraph::GetMinSize(int& width, int& height)
{
    width = kMinSize.cx;
    height = kMinSize.cy;
}

// Null until the meter functions are set; callers treat that like a history without samples.
CMeasHistory* CButtonGraph::History() const
{
    return m_pFunctions != nullptr ? &m_pFunctions->m_MeasHistory : nullptr;
}

void CButtonGraph::SetGraphedValues(const std::vector<ValueColumn>& columns)
{
    const size_t before = m_columns.size();
    // Columns beyond kMaxValues are dropped.
    m_columns.assign(columns.begin(), columns.begin() + std::min<size_t>(columns.size(), kMaxValues));
    if (m_columns.size() != before) {
        // The label columns and the legend depend on the number of values.
        m_bLayoutNeeded = true;
        if (GetSafeHwnd() != nullptr)
            Invalidate();
    }
    // Colour codes 1 to 4 take their own slot; values without one get the smallest free slots, the last
    // such value first.
    m_slots.assign(m_columns.size(), -1);
    bool freeSlots[kSlotCount] = {true, true, true, true};
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const int code = m_columns[i].m_colour;
        if (code >= 1 && code <= kSlotCount) {
            m_slots[i] = code - 1;
            freeSlots[code - 1] = false;
        }
    }
    // With colour codes 0, 2, 0, 1 the first pass gives slot 1 to the second value and slot 0 to
    // the fourth. This pass then gives slot 2 to the third value and slot 3 to the first.
    for (size_t i = m_columns.size(); i-- > 0;) {
        if (m_slots[i] >= 0)
            continue;
        int slot = 0;
        // The search stops at the last slot even if that is taken, so the index stays valid for
        // the pen and brush arrays.
        while (slot < kSlotCount - 1 && !freeSlots[slot])
            ++slot;
        m_slots[i] = slot;
        freeSlots[slot] = false;
    }
}

// Takes over the settings and brings the graph in line with them. The result is true when the
// graphed values were rebuilt or when a reset changed the display mode in the caller's settings.
bool CButtonGraph::Configure(GraphSettings& settings, bool reset, bool rebuildValues)
{
    bool result = false;
    bool force = false;
    if (rebuildValues && History() != nullptr) {
        std::vector<ValueColumn> all;
        History()->GetValueColumns(all, true);
        std::vector<ValueColumn> graphed;
        for (const ValueColumn& column : all) {
            if (graphed.size() == kMaxValues)
                break;
            // The graphed values follow the order of the history's columns, not that of the
            // settings, and names the history does not know are left out.
            if (std::find(settings.m_graphed.begin(), settings.m_graphed.end(), column.m_name) !=
                settings.m_graphed.end())
                graphed.push_back(column);
        }
        SetGraphedValues(graphed);
        result = true;
        // New columns need new series even if the time window stays the same.
        force = true;
    }
    // A reset window cannot keep a user zoom, so the caller's settings are changed as well.
    if (reset && settings.m_nDisplayMode == kModeUserZoom) {
        settings.m_nDisplayMode = kModeAllData;
        result = true;
    }
    // A user zoom chosen in the settings keeps the current span.
    bool resetWindow =
        reset || (settings.m_nDisplayMode != m_nMode && settings.m_nDisplayMode != kModeUserZoom);
    // An axis keeps the range it has reached, so a new zero-of-scale choice only takes full effect
    // through a reset, which clears m_axes.
    if (settings.m_zeroOfScale != m_zeroSet) {
        m_zeroSet = settings.m_zeroOfScale;
        resetWindow = true;
    }
    // No reset for this: a newly locked axis should hold the range it shows now.
    if (settings.m_locked != m_lockSet)
        m_lockSet = settings.m_locked;
    // Set after the comparison with the old mode above and before UpdateTimeWindow, which reads
    // it.
    m_nMode = settings.m_nDisplayMode;
    UpdateTimeWindow(resetWindow, force, true);
    return result;
}

// Only sets the members. The series and the picture follow with an UpdateTimeWindow call that is
// forced or finds a change.
void CButtonGraph::SetZoomWindow(int64_t start, int64_t end)
{
    m_nMode = kModeUserZoom;
    m_nStart = start;
    m_nLast = m_nEnd = end;
}

// The pointer refers into m_axes and becomes invalid when a reset clears the map.
const GraphAxis* CButtonGraph::FindAxis(const CString& name) const
{
    const auto found = m_axes.find(name);
    return found != m_axes.end() ? &found->second : nullptr;
}

// ---- Time window ----

bool CButtonGraph::UpdateTimeWindow(bool reset, bool force, bool invalidate)
{
    // Returns whether the window or the data state changed. The steps build on one another: reset,
    // trimmed start, new last sample, time limit, growth, and finally the scale.
    bool changed = false;
    CMeasHistory* history = History();
    int64_t first = 0, last = 0;
    if (history == nullptr || !history->GetTimeRange(first, last)) {
        if (m_bHasData) {
            m_bHasData = false;
            changed = true;
        }
    } else {
        // The first data, or a reset, starts with a fixed span and fresh axes. m_nLast begins at
        // the first sample and is moved to the real end below.
        if (!m_bHasData || reset) {
            m_nStart = first;
            m_nEnd = first + kInitialSpanMs;
            m_nLast = first;
            m_bHasData = true;
            m_axes.clear();
            changed = true;
        }
        if (m_nStart < first) {
            // Old samples were trimmed from the history: the window keeps its span from the first one.
            m_nLast = history->SnapTime(m_nLast + first - m_nStart);
            // The start moves only after m_nLast, which needs the old value. With start 1000, last
            // 5000 and first 2000, the last becomes 5000 + 2000 - 1000 = 6000 before snapping.
            m_nStart = first;
            m_nEnd = std::max(m_nEnd, m_nLast);
            changed = true;
        }
        if (m_nMode == kModeUserZoom) {
            // A user zoom does not follow new samples. They matter only if the data seen so far
            // ended before the zoom's end, because then they can fall inside it.
            changed = changed || (last != m_nSeenLast && m_nSeenLast < m_nLast);
        } else if (m_nLast != last) {
            m_nLast = last;
            changed = true;
        }
        // OnMouseZoom uses this range to decide when zooming out returns to all data.
        m_nSeenFirst = first;
        m_nSeenLast = last;
        const int64_t limit = m_nMode == kModeLastHour     ? kLastHourMs
                              : m_nMode == kModeLastMinute ? kLastMinuteMs
                                                           : 0;
        if (limit != 0 && m_nLast - m_nStart > limit) {
            // The window moves by at least a fifth of the limit, so it jumps now and then instead
            // of shifting with each sample. If a limit of 60000 is exceeded by 500, the shift is
            // max(12000, 500) = 12000.
            const int64_t shift = std::max(limit / kShiftFraction, (m_nLast - m_nStart) - limit);
            const int64_t start = history->SnapTime(m_nStart + shift);
            // The end moves by the distance the snapped start really moved, so the span stays the
            // same.
            m_nEnd += start - m_nStart;
            m_nStart = start;
            changed = true;
        }
        if (m_nLast > m_nEnd && m_nMode != kModeUserZoom) {
            // Grows by a quarter of the span or by what is missing, whichever is more. A window
            // from 0 to 8000 with a last sample at 8100 grows by max(2000, 100) to 10000, which
            // leaves room before the next rescale.
            m_nEnd += std::max((m_nEnd - m_nStart) / kGrowFraction, m_nLast - m_nEnd);
            changed = true;
        }
    }
    // Pixels per time unit, taken over the gaps between pixels: 601 pixels for 60000 give 600 /
    // 60000 = 0.01. Zero marks a graph without usable size or data; it also avoids a division by
    // zero, and OnMouseZoom refuses to work with it.
    m_dScale = m_bSizeOk && m_bHasData && m_nEnd != m_nStart
                   ? static_cast<double>(m_nPlotWidth - 1) / static_cast<double>(m_nEnd - m_nStart)
                   : 0.0;
    if (changed || force) {
        if (m_bHasData)
            UpdateLabelsSeriesAndAxes();
        if (invalidate && GetSafeHwnd() != nullptr)
            Invalidate();
    }
    return changed;
}

// Needs a history with data, which UpdateTimeWindow ensures by checking m_bHasData. The scale must
// already be up to date, as the history condenses its samples by it.
void CButtonGraph::UpdateLabelsSeriesAndAxes()
{
    CMeasHistory& history = *History();
    // Dates are shown when the window spans two days, or when it starts on a day other than today.
    const int64_t startWall = history.GetWallTime(m_nStart);
    m_bShowDate =
        IsDifferentDay(startWall, history.GetWallTime(m_nEnd)) || IsDifferentDay(startWall, _time64(nullptr));
    for (int i = 0; i < kGridLevels; ++i) {
        // Adding 3, half the divisor, rounds to the nearest unit: a span of 10000 puts level 1 at
        // 10003 / 6 = 1667. Layout places the grid lines by the same formula, so labels and lines
        // match.
        const int64_t time = m_nStart + ((m_nEnd - m_nStart) * i + 3) / kSpanDivisor;
        const int64_t wall = history.GetWallTime(time);
        m_labels[i] = {FormatLocal(wall, L"%H:%M:%S"), FormatLocal(wall, L"%Y-%m-%d")};
    }
    std::map<CString, HistoryAggregate> extremes;
    // The result decides whether DrawPicture draws bands under the lines.
    m_bDecimated =
        history.BuildGraphSeries(m_nStart, m_nLast, m_dScale, m_columns, m_times, m_series, extremes);
    for (const auto& [name, range] : extremes) {
        GraphAxis& axis = m_axes[name];
        // A lock only holds an axis that already has a range. A new axis is still 0 to 0 and is
        // fitted to the data once before its lock counts.
        const bool locked = m_lockSet.count(name) != 0 && (axis.m_minimum != 0 || axis.m_maximum != 0);
        if (!locked)
            axis.Update(m_nPlotHeight, range.m_minimum, range.m_maximum, m_zeroSet.count(name) != 0);
    }
}

// ---- Mouse zoom ----

bool CButtonGraph::IsOverPlot(POINT screenPoint) const
{
    if (!m_bHasData || !m_bSizeOk || GetSafeHwnd() == nullptr)
        return false;
    ::ScreenToClient(m_hWnd, &screenPoint);
    // PtInRect leaves out the right and bottom edges, so the rectangle one pixel larger is tested
    // to accept the plot's last column and row.
    return m_rcPlotInclusive.PtInRect(screenPoint) != FALSE;
}

// Button 1 zooms out and other buttons zoom in, centred on the time under the pointer. The result
// only reports entering or leaving the user zoom; a further zoom step returns kZoomNone although
// the window has changed.
int CButtonGraph::OnMouseZoom(int button, UINT, POINT screenPoint, CGraphSettingsSource* pStore)
{
    CMeasHistory* history = History();
    if (history == nullptr || m_dScale <= 0 || !IsOverPlot(screenPoint))
        return kZoomNone;
    ::ScreenToClient(m_hWnd, &screenPoint);
    // Sample times are 64-bit, so a span reaching before the first sample goes negative instead of
    // wrapping, and snapping brings it back to the samples.
    const int64_t time = m_nStart + static_cast<int64_t>((screenPoint.x - m_rcPlot.left - 0.5) / m_dScale);
    int result = kZoomNone;
    bool left = false;
    if (button == 1) {
        // Zooming out makes sense only from a user zoom, as the other modes set their window
        // themselves.
        if (m_nMode != kModeUserZoom)
            return kZoomNone;
        const int64_t half = static_cast<int64_t>(static_cast<double>(m_nEnd - m_nStart) * kZoomFactor);
        // Once the new half span reaches the given share of the whole history, the user zoom ends
        // and the graph returns to all data.
        if (half >= static_cast<int64_t>(static_cast<double>(m_nSeenLast - m_nSeenFirst) * kLeaveZoomShare)) {
            m_nMode = kModeAllData;
            m_nStart = m_nSeenFirst;
            m_nEnd = m_nLast = m_nSeenLast;
            result = kZoomLeft;
            left = true;
        } else {
            m_nStart = time - half;
            m_nEnd = time + half;
        }
    } else {
        // The minimum keeps repeated zooming from shrinking the span to nothing.
        const int64_t span = std::max(
            static_cast<int64_t>(static_cast<double>(m_nEnd - m_nStart) / kZoomFactor), kMinZoomSpanMs);
        const int64_t half = span / 2;
        m_nStart = time - half;
        m_nEnd = time + half;
        if (m_nMode != kModeUserZoom) {
            m_nMode = kModeUserZoom;
            result = kZoomStarted;
        }
    }
    if (!left) {
        // The ends may lie between samples or outside the history, so both are moved to sample
        // times.
        m_nStart = history->SnapTime(m_nStart);
        m_nEnd = history->SnapTime(m_nEnd);
        // Both ends can snap to the same or to neighbouring samples. The end is then taken again
        // from the start plus the minimum span.
        if (m_nEnd - m_nStart < kShortestSnappedSpanMs)
            m_nEnd = history->SnapTime(m_nStart + kMinZoomSpanMs);
        // In a user zoom the data is plotted up to the window's end, not to the newest sample.
        m_nLast = m_nEnd;
    }
    // Starting a zoom asks the store to lock the scales, leaving it asks for the opposite. This
    // has to come before UpdateTimeWindow, which checks m_lockSet when it refits the axes.
    if (result != kZoomNone && pStore != nullptr && m_lockSet.count(kLockOnZoom) != 0)
        m_lockSet = pStore->LockAllScales(result == kZoomStarted);
    // Forced, because the window was changed here and UpdateTimeWindow might see no difference.
    UpdateTimeWindow(false, true, true);
    return result;
}

// ---- Layout and GDI objects ----

void CButtonGraph::OnSize(UINT nType, int cx, int cy)
{
    CVzButton::OnSize(nType, cx, cy);
    // Only marked here: measuring the labels needs a DC, so DrawPicture does the layout at the
    // next paint.
    m_bLayoutNeeded = true;
}

// Returns true only when the geometry was recomputed for a usable size; the caller must then
// update the time window, as the scale depends on the plot width.
bool CButtonGraph::Layout(CDC& dc, int width, int height, bool force)
{
    if (!force && m_sizeLast == CSize(width, height))
        return false;
    m_sizeLast = CSize(width, height);
    m_bSizeOk = width >= kMinSize.cx && height >= kMinSize.cy;
    if (!m_bSizeOk)
        return false;
    // The labels are drawn turned by 90 degrees, so the widest text sets the height of the legend.
    // Without columns or fonts the previous height is kept.
    if (!m_columns.empty() && CreateGdiObjects()) {
        CFont* old = dc.SelectObject(&m_fontLabels);
        int widest = 0;
        for (const ValueColumn& column : m_columns)
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(column.m_label).cx));
        dc.SelectObject(old);
        if (widest != 0)
            m_nLegendHeight = widest + kLegendPadding;
    }
    const int n = static_cast<int>(m_columns.size());
    const int legend = m_nLegendHeight;
    m_rcGraph.SetRect(3, 22, width - 15, height - 6);
    // The left edge moves right by one label column per graphed value. The plot lies a few pixels
    // inside the frame, clear of the thick axis lines.
    m_rcFrame.SetRect(kLabelColumnWidth * n + 9, 22, width - 15, height - legend - 26);
    m_rcPlot.SetRect(kLabelColumnWidth * n + 15, 25, width - 18, height - legend - 32);
    m_rcPlotInclusive.SetRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.right + 1, m_rcPlot.bottom + 1);
    m_rcSwatch.SetRect(5, height - 6 - legend, 14, height - legend + 3);
    m_rcBottom.SetRect(3, height - legend - 26, width - 15, height - 6);
    m_rcLabels.SetRect(3, 22, 3 + kLabelColumnWidth * n, height - 6);
    for (int i = 0; i < kGridLevels; ++i) {
        // Rounded to the nearest pixel: a plot 600 wide puts level 1 at 603 / 6 = 100 from the
        // left. The y levels count upwards from the bottom, so level 0 is the bottom line in both
        // directions of the grid.
        m_x[i] = m_rcPlot.left + (m_rcPlot.Width() * i + 3) / kSpanDivisor;
        m_y[i] = m_rcPlot.bottom - (i * m_rcPlot.Height() + 3) / kSpanDivisor;
    }
    // The right and bottom edges of m_rcPlot are drawn on as well, hence one pixel more than the
    // rectangle's width and height.
    m_nPlotWidth = m_rcPlot.Width() + 1;
    m_nPlotHeight = m_rcPlot.Height() + 1;
    m_bands.Create(m_nPlotWidth, m_nPlotHeight);
    return true;
}

// Creates the drawing objects at first use. If a font fails, whatever was made is deleted again,
// so the next call starts afresh.
bool CButtonGraph::CreateGdiObjects()
{
    if (m_bGdiCreated)
        return true;
    if (!CreateGraphFont(m_fontTime, kTimeFontHeight, 0, L"Arial") ||
        !CreateGraphFont(m_fontStatus, kStatusFontHeight, 0, nullptr) ||
        !CreateGraphFont(m_fontLabels, kLabelFontHeight, kRotated, L"Arial")) {
        DeleteGdiObjects();
        return false;
    }
    m_bands.SetColors(kSlotCount, kBandAlpha, kSlotColors);
    for (int i = 0; i < 3; ++i) {
        m_modeIcons[i].LoadBmpResource(MAKEINTRESOURCEW(kModeIconIds[i]));
        m_modeIcons[i].Make32();
        // Gives the magenta background alpha 0, which needs the 32-bit pixels made just before.
        m_modeIcons[i].SetAlphaInColorRange(kMagenta, RGB(0, 0, 0), 0);
    }
    CreateAxisPen(m_penAxis, RGB(0, 0, 0));
    CreateAxisPen(m_penAxisGrey, kGrey);
    m_penTick.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_penGrid.CreatePen(PS_DOT, 1, kGrey);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_penSeries[slot].CreatePen(PS_SOLID, 1, kSlotColors[slot]);
        m_brushSeries[slot].CreateSolidBrush(BrushColor(kSlotColors[slot]));
    }
    m_bGdiCreated = true;
    return true;
}

// Also undoes a partial creation, as DeleteObject on an object without a handle does nothing.
// Clearing the flag lets CreateGdiObjects build them again.
void CButtonGraph::DeleteGdiObjects()
{
    for (CGdiObject* object : std::initializer_list<CGdiObject*>{
             &m_fontTime, &m_fontStatus, &m_fontLabels, &m_penAxis, &m_penAxisGrey, &m_penTick, &m_penGrid})
        object->DeleteObject();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_penSeries[slot].DeleteObject();
        m_brushSeries[slot].DeleteObject();
    }
    m_bGdiCreated = false;
}

// ---- Painting ----

HDC CButtonGraph::AcquireBuffer(HDC target, int cx, int cy)
{
    // The buffer is kept between paints and replaced only when the size changes.
    if (m_buffer != nullptr && m_sizeBuffer.cx == cx && m_sizeBuffer.cy == cy)
        return m_buffer->GetDc();
    // The pixel pointer refers to the bitmap held by m_buffer, so both are cleared together. If a
    // later step fails, no stale pointer or size remains and the caller paints directly on the
    // target.
    m_buffer.reset();
    m_pBufferPixels = nullptr;
    m_sizeBuffer = CSize(0, 0);
    void* bits = nullptr;
    const HBITMAP section = CreateDibSection32(target, cx, cy, &bits, true);
    if (section == nullptr)
        return nullptr;
    auto buffer = std::make_unique<CVzScopedMemoryDc>(target);
    if (!buffer->SelectOwnedBitmap(section))
        return nullptr;
    // Stored only after everything has succeeded.
    m_buffer = std::move(buffer);
    m_pBufferPixels = static_cast<uint32_t*>(bits);
    m_sizeBuffer = CSize(cx, cy);
    return m_buffer->GetDc();
}

void CButtonGraph::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pTarget = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (pTarget == nullptr)
        return;
    // The buffer reaches from 0 to the right and bottom edges, not just over the width and height,
    // so the same coordinates apply to the buffer and to the target.
    const CRect client(lpDrawItemStruct->rcItem);
    // A mirrored target is drawn on directly: the buffer's copy would mirror the picture.
    const HDC buffer =
        client.right > 0 && client.bottom > 0 && (::GetLayout(pTarget->GetSafeHdc()) & LAYOUT_RTL) == 0
            ? AcquireBuffer(pTarget->GetSafeHdc(), client.right, client.bottom)
            : nullptr;
    CDC& dc = buffer != nullptr ? *CDC::FromHandle(buffer) : *pTarget;
    DrawPicture(dc, client);
    if (buffer != nullptr)
        pTarget->BitBlt(client.left, client.top, client.Width(), client.Height(), &dc, client.left,
                        client.top, SRCCOPY);
}

void CButtonGraph::DrawPicture(CDC& dc, const CRect& client)
{
    if (m_bLayoutNeeded) {
        // The new plot width changes the scale, so the series are rebuilt. Invalidation is off
        // because painting is already under way.
        if (Layout(dc, client.Width(), client.Height(), true))
            UpdateTimeWindow(false, true, false);
        m_bLayoutNeeded = false;
    }
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    if (pTheme == nullptr || !pTheme->PaintDocumentBackground(dc, this))
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    // Without a usable size or without fonts only the background appears.
    if (!m_bSizeOk || !CreateGdiObjects())
        return;
    // The saved state takes the pens and fonts out of the DC at the end, which matters because the
    // buffer's DC outlives this paint and a selected object cannot be deleted properly.
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    DrawFrame(dc);
    if (m_bHasData) {
        DrawAxes(dc);
        CRgn clip;
        // A region leaves out its right and bottom edges, so one pixel is added there. The two
        // extra pixels at the top leave room for lines and markers at the upper edge.
        clip.CreateRectRgn(m_rcPlot.left, m_rcPlot.top - 2, m_rcPlot.right + 1, m_rcPlot.bottom + 1);
        dc.SelectClipRgn(&clip);
        // The bands go first, so the lines stay visible on top of them.
        if (m_bDecimated)
            DrawBands(dc);
        DrawLines(dc);
        ::SelectClipRgn(dc.GetSafeHdc(), nullptr);
    }
    dc.RestoreDC(saved);
}

void CButtonGraph::DrawFrame(CDC& dc)
{
    // With neither data nor values there is no legend to draw, so the axes reach 73 pixels further
    // down.
    const int bottom = m_rcFrame.bottom + (!m_bHasData && m_columns.empty() ? 73 : 0);
    dc.SelectObject(m_bHasData ? &m_penAxis : &m_penAxisGrey);
    const POINT axes[] = {{m_rcFrame.left + 4, m_rcFrame.top + 1},
                          {m_rcFrame.left + 4, bottom - 4},
                          {m_rcFrame.right - 1, bottom - 4}};
    dc.Polyline(axes, 3);
    if (!m_bHasData) {
        dc.SelectObject(&m_fontStatus);
        dc.SetTextColor(kGrey);
        dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
        const CMeasHistory* history = History();
        if (history != nullptr && history->m_connected != 0) {
            dc.TextOut(m_rcFrame.left + 9, bottom - 27, L"Not synchronized.");
            dc.TextOut(m_rcFrame.left + 9, bottom - 7,
                       L"Please wait until the program synchronize a measurement period...");
        } else {
            dc.TextOut(m_rcFrame.left + 9, bottom - 7, L"Not connected");
        }
        // The texts that follow expect black again.
        dc.SetTextColor(RGB(0, 0, 0));
    }
    dc.SelectObject(&m_fontTime);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(m_rcFrame.right - 16, bottom, L"Time");

    dc.SelectObject(&m_fontLabels);
    for (size_t k = 0; k < m_columns.size(); ++k) {
        const int offset = kLabelColumnWidth * static_cast<int>(k);
        CRect swatch = m_rcSwatch;
        swatch.OffsetRect(offset, 0);
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        // With the font turned upwards, right alignment puts the end of the text at the given
        // point. The swatch is 9 pixels high, so the label ends 3 pixels below it and extends
        // downwards.
        dc.TextOut(3 + offset, m_rcSwatch.top + 12, m_columns[k].m_label);
        const int slot = m_slots[k];
        dc.FillRect(&swatch, &m_brushSeries[slot]);
        dc.SelectObject(&m_penSeries[slot]);
        dc.MoveTo(swatch.left + 4, swatch.top);
        dc.LineTo(swatch.left + 4, swatch.top + 9);
    }
}

void CButtonGraph::DrawAxes(CDC& dc)
{
    dc.SelectObject(&m_fontLabels);
    for (int i = 0; i < kGridLevels; ++i) {
        // Level 0 coincides with the axis and gets no grid line.
        if (i > 0) {
            dc.SelectObject(&m_penGrid);
            dc.MoveTo(m_x[i], m_rcPlot.bottom);
            dc.LineTo(m_x[i], m_rcPlot.top);
        }
        dc.SelectObject(&m_penTick);
        dc.MoveTo(m_x[i], m_rcFrame.bottom);
        dc.LineTo(m_x[i], m_rcFrame.bottom - 3);
        if (m_bShowDate) {
            // In turned text, bottom alignment places the time to the left of the tick and top
            // alignment places the date to its right, so the two stand side by side. Without a
            // date the time is set roughly centred on the tick.
            dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
            dc.TextOut(m_x[i] + 2, m_rcFrame.bottom + 1, m_labels[i].time);
            dc.SetTextColor(kDateGrey);
            dc.SetTextAlign(TA_RIGHT | TA_TOP);
            dc.TextOut(m_x[i], m_rcFrame.bottom + 1, m_labels[i].date);
            dc.SetTextColor(RGB(0, 0, 0));
        } else {
            dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
            dc.TextOut(m_x[i] + 4, m_rcFrame.bottom + 1, m_labels[i].time);
        }
    }
    // A value whose bottom label does not fit between two levels is labelled at even levels only.
    std::vector<bool> sparse(m_columns.size(), false);
    // The labels are turned, so their text width counts along the vertical axis. With levels 50
    // pixels apart, a bottom label of 42 pixels or more (50 - 8) makes the value skip the odd
    // levels.
    for (size_t k = 0; k < m_columns.size(); ++k) {
        const auto axis = m_axes.find(m_columns[k].m_name);
        if (axis != m_axes.end())
            sparse[k] = dc.GetTextExtent(axis->second.FormatValue(0)).cx >= m_y[0] - m_y[1] - 8;
    }
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    for (int i = 0; i < kGridLevels; ++i) {
        if (i > 0) {
            dc.SelectObject(&m_penGrid);
            dc.MoveTo(m_rcPlot.left, m_y[i]);
            dc.LineTo(m_rcPlot.right, m_y[i]);
        }
        dc.SelectObject(&m_penTick);
        dc.MoveTo(m_rcFrame.left, m_y[i]);
        dc.LineTo(m_rcFrame.left + 3, m_y[i]);
        for (size_t k = 0; k < m_columns.size(); ++k) {
            const auto axis = m_axes.find(m_columns[k].m_name);
            // A value without an axis has had no data in a window so far, so it has nothing to
            // label.
            if (axis == m_axes.end() || (sparse[k] && i % 2 != 0))
                continue;
            // FormatValue is given the height in pixels above the plot's bottom; the axis turns it
            // into a value.
            dc.TextOut(3 + kLabelColumnWidth * static_cast<int>(k), m_y[i],
                       axis->second.FormatValue(m_rcPlot.bottom - m_y[i]));
        }
    }
}

// Adding 0.5 rounds to the nearest pixel: at a scale of 0.01, a time 1250 after the start gives
// 12.5 + 0.5 = 13 pixels from the left edge.
int CButtonGraph::XOfTime(int64_t time) const
{
    return static_cast<int>(static_cast<double>(time - m_nStart) * m_dScale + 0.5) + m_rcPlot.left;
}

// Rows count downwards, so the height is subtracted from the bottom. With minimum 10 and scale 2,
// the value 35 lies 50 pixels above it.
int CButtonGraph::YOfValue(const GraphAxis& axis, float value) const
{
    return m_rcPlot.bottom - static_cast<int>((value - axis.m_minimum) * axis.m_scale);
}

// Marks the range from minimum to maximum for one condensed point per pixel column, then blends
// the result over the plot. The points must come from the same scale and plot width as the bands,
// which the rebuild after Layout provides.
void CButtonGraph::DrawBands(CDC& dc)
{
    m_bands.Reset();
    const int height = m_rcPlot.Height();
    const auto firstSeries = m_columns.empty() ? m_series.end() : m_series.find(m_columns.front().m_name);
    // The first graphed value sets the number of columns; a shorter series is skipped where it has
    // ended.
    const size_t columns = firstSeries != m_series.end() ? firstSeries->second.size() : 0;
    // Each graphed value's points and axis, looked up once rather than per pixel column.
    struct Band
    {
        const std::vector<HistoryAggregate>* points;
        const GraphAxis* axis;
        int slot;
    };
    std::vector<Band> bands;
    for (size_t k = 0; k < m_columns.size(); ++k) {
        const auto series = m_series.find(m_columns[k].m_name);
        const auto axis = m_axes.find(m_columns[k].m_name);
        if (series != m_series.end() && axis != m_axes.end())
            bands.push_back({&series->second, &axis->second, m_slots[k]});
    }
    for (size_t c = 0; c < columns; ++c) {
        for (const Band& band : bands) {
            if (c >= band.points->size())
                continue;
            const HistoryAggregate& point = (*band.points)[c];
            const GraphAxis& a = *band.axis;
            // Rows count from the top of the plot, so the maximum gives the upper one. With height
            // 300, axis minimum 0 and scale 3, a range of 20 to 80 covers the rows 60 to 240.
            m_bands.MarkRows(band.slot,
                             static_cast<int>(height - (point.m_maximum - a.m_minimum) * a.m_scale),
                             static_cast<int>(height - (point.m_minimum - a.m_minimum) * a.m_scale));
        }
        // Called once per column, even if no value has a point there, so that the columns keep
        // their place.
        m_bands.FlushColumns(false);
    }
    m_bands.Finish();
    // The pixel pointer belongs to the buffer's bitmap and can be used only when that buffer is
    // being drawn on. For a direct target, or if the blend reports failure, the GDI call below
    // does the work.
    if (m_buffer != nullptr && dc.GetSafeHdc() == m_buffer->GetDc()) {
        // The pixels are touched once GDI has drawn everything asked so far.
        ::GdiFlush();
        if (m_bands.BlendInto(m_pBufferPixels, m_sizeBuffer.cx, m_sizeBuffer.cy, m_rcPlotInclusive.left,
                              m_rcPlotInclusive.top))
            return;
    }
    m_bands.AlphaBlendTo(dc.GetSafeHdc(), m_rcPlotInclusive.left, m_rcPlotInclusive.top, m_nPlotWidth,
                         m_nPlotHeight, 0, 0, m_nPlotWidth, m_nPlotHeight, 255);
}

// One call for the whole line: with a thin solid pen it sets the same pixels as a line to each point
// in turn, and a full history's thousand points drew a call each. The line ends one pixel to the
// right, so its last point is drawn.
void CButtonGraph::DrawLine(CDC& dc, const GraphAxis& axis, const std::vector<HistoryAggregate>& points,
                            size_t count)
{
    // A member, so its memory is reused from line to line. The count must be at least 1, because
    // the last point is read after the loop; DrawLines skips empty series and needs two times.
    m_linePoints.clear();
    for (size_t i = 0; i < count; ++i)
        m_linePoints.push_back({XOfTime(m_times[i]), YOfValue(axis, points[i].m_average)});
    m_linePoints.push_back({m_linePoints.back().x + 1, m_linePoints.back().y});
    dc.Polyline(m_linePoints.data(), static_cast<int>(m_linePoints.size()));
}

void CButtonGraph::DrawLines(CDC& dc)
{
    // A single sample makes no line, but the mode icon below is still drawn.
    if (m_times.size() >= 2) {
        // The gap between the first two samples decides for the whole graph: markers appear only
        // if it is more than 3 pixels, as closer squares would run together.
        const bool markers = XOfTime(m_times[1]) - XOfTime(m_times[0]) > kMarkerSpacing;
        // Drawn from the last value to the first, so the first one ends up on top.
        for (size_t k = m_columns.size(); k-- > 0;) {
            const auto series = m_series.find(m_columns[k].m_name);
            const auto axis = m_axes.find(m_columns[k].m_name);
            if (series == m_series.end() || axis == m_axes.end() || series->second.empty())
                continue;
            dc.SelectObject(&m_penSeries[m_slots[k]]);
            const std::vector<HistoryAggregate>& points = series->second;
            // Guards against a series and a time list of different lengths.
            const size_t count = std::min(points.size(), m_times.size());
            if (!markers) {
                DrawLine(dc, axis->second, points, count);
                continue;
            }
            int x = XOfTime(m_times[0]);
            int y = YOfValue(axis->second, points[0].m_average);
            dc.MoveTo(x, y);
            for (size_t i = 0; i < count; ++i) {
                x = XOfTime(m_times[i]);
                y = YOfValue(axis->second, points[i].m_average);
                if (i > 0)
                    dc.LineTo(x, y);
                if (markers) {
                    // A closed square two pixels to either side of the sample. Polyline does not
                    // move the current position, so the next line still starts from the sample.
                    const POINT square[] = {
                        {x - 2, y - 2}, {x + 2, y - 2}, {x + 2, y + 2}, {x - 2, y + 2}, {x - 2, y - 2}};
                    dc.Polyline(square, 5);
                    dc.MoveTo(x, y);
                }
            }
            // LineTo leaves out its end point, so one pixel more is needed to draw the last
            // sample.
            dc.LineTo(x + 1, y);
        }
    }
    // The numbers follow the order of kModeIconIds; a mode not listed here, such as all data,
    // shows no icon.
    const int icon = m_nMode == kModeUserZoom     ? 0
                     : m_nMode == kModeLastHour   ? 1
                     : m_nMode == kModeLastMinute ? 2
                                                  : -1;
    if (icon >= 0 && !m_modeIcons[icon].IsEmpty()) {
        const SIZE size = m_modeIcons[icon].GetSize();
        m_modeIcons[icon].AlphaBlendAt(dc.GetSafeHdc(), m_rcPlot.right - kModeIconInset, m_rcPlot.top + 5,
                                       size.cx, size.cy, 255);
    }
}
