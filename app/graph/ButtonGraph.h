// CButtonGraph: the value graph. An owner-drawn toolkit button that lays out its frame, axes, labels and
// legend, keeps one y axis per graphed value, draws each value's line over the time window and, when the
// history holds more samples than the plot has pixel columns, each value's minimum-to-maximum band.
// The graph pane hands it the graphed values, the mode and the scale sets; new samples reach it through
// UpdateTimeWindow.
#pragma once

#include "app/graph/GrVzBitmap.h"
#include "app/graph/GraphAxis.h"
#include "app/graph/GraphSettings.h"
#include "meter/MeasHistory.h"
#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/controls/buttons/VzButton.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class CMeterFunctions;

class CButtonGraph : public CVzButton
{
public:
    static constexpr SIZE kMinSize = {400, 200};
    static constexpr int kGridLevels = 7;
    static constexpr int kMaxValues = 4;
    static constexpr int kSlotCount = 4;
    static constexpr int kInitialLegendHeight = 68;
    static constexpr int kLabelColumnWidth = 12;
    static constexpr int64_t kInitialSpanMs = 30000;
    static constexpr int64_t kLastHourMs = 3600000;
    static constexpr int64_t kLastMinuteMs = 60000;
    // A zoom in narrows the span by this factor, a zoom out widens it by twice the factor, and the zoom
    // is left once the widened span would cover the whole history this many times.
    static constexpr double kZoomFactor = 1.3;
    static constexpr double kLeaveZoomShare = 0.65;
    static constexpr int64_t kMinZoomSpanMs = 5000;
    // A snapped zoom span shorter than this is widened to the minimum span from its start.
    static constexpr int64_t kShortestSnappedSpanMs = 3750;
    static constexpr BYTE kBandAlpha = 127;
    static constexpr COLORREF kSlotColors[kSlotCount] = {RGB(0, 138, 201), RGB(166, 198, 58), RGB(201, 0, 84),
                                                         RGB(184, 184, 15)};
    enum ZoomResult
    {
        kZoomNone = 0,
        kZoomStarted = 1,
        kZoomLeft = 2
    };
    enum Mode
    {
        kModeAllData = 0,
        kModeLastHour = 1,
        kModeLastMinute = 2,
        kModeUserZoom = 3
    };

    struct TimeLabel
    {
        CString time;
        CString date;
    };

    CButtonGraph();
    ~CButtonGraph() override;

    static void GetMinSize(int& width, int& height);

    // ---- Settings (from the graph pane) ----
    void SetMeterFunctions(CMeterFunctions* pFunctions) { m_pFunctions = pFunctions; }
    // At most four values in display order; each gets its colour slot.
    void SetGraphedValues(const std::vector<ValueColumn>& columns);
    void SetMode(int mode) { m_nMode = mode; }
    void SetZeroSet(const std::set<CString>& names) { m_zeroSet = names; }
    void SetLockSet(const std::set<CString>& names) { m_lockSet = names; }
    // A user zoom: the span [start, end] stays fixed.
    void SetZoomWindow(int64_t start, int64_t end);

    // Takes the settings: the graphed values (rebuilt from the display values when asked), the mode,
    // the zero and lock sets. With reset a user zoom becomes mode 0 in the settings. True when the
    // values were rebuilt or the mode was replaced.
    bool Configure(GraphSettings& settings, bool reset, bool rebuildValues);
    // Recomputes the window; with a change (or force) the labels, series and axes. True when changed.
    bool UpdateTimeWindow(bool reset, bool force, bool invalidate);

    // ---- Mouse zoom ----
    // Button 0 (left) zooms in around the time under the point, button 1 (right) zooms out while in
    // user zoom. The scale locks go through the settings source when "LockOnZoom" is locked.
    int OnMouseZoom(int button, UINT flags, POINT screenPoint, CGraphSettingsSource* pStore);
    bool IsOverPlot(POINT screenPoint) const;

    // ---- Drawing ----
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    bool Layout(CDC& dc, int width, int height, bool force);
    bool CreateGdiObjects();
    void DrawFrame(CDC& dc);
    void DrawAxes(CDC& dc);
    void DrawBands(CDC& dc);
    void DrawLines(CDC& dc);

    // ---- State ----
    bool HasData() const { return m_bHasData; }
    bool IsDecimated() const { return m_bDecimated; }
    int GetMode() const { return m_nMode; }
    int64_t GetWindowStart() const { return m_nStart; }
    int64_t GetWindowLast() const { return m_nLast; }
    int64_t GetWindowEnd() const { return m_nEnd; }
    double GetScale() const { return m_dScale; }
    const std::vector<int>& GetSlots() const { return m_slots; }
    const GraphAxis* FindAxis(const CString& name) const;
    bool IsDateShown() const { return m_bShowDate; }
    const TimeLabel& GetTimeLabel(int index) const { return m_labels[index]; }
    const CRect& GetPlotRect() const { return m_rcPlot; }
    const std::vector<ValueColumn>& GetGraphedValues() const { return m_columns; }
    const std::set<CString>& GetZeroSet() const { return m_zeroSet; }
    const std::set<CString>& GetLockSet() const { return m_lockSet; }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CMeasHistory* History() const;
    void UpdateLabelsSeriesAndAxes();
    int XOfTime(int64_t time) const;
    int YOfValue(const GraphAxis& axis, float value) const;
    // The first count points of a series without markers.
    void DrawLine(CDC& dc, const GraphAxis& axis, const std::vector<HistoryAggregate>& points, size_t count);
    void DeleteGdiObjects();
    // The kept picture buffer of cx by cy pixels, made compatible with the target; null when none can
    // be made.
    HDC AcquireBuffer(HDC target, int cx, int cy);
    // The whole picture on dc, the client rectangle given.
    void DrawPicture(CDC& dc, const CRect& client);

    CMeterFunctions* m_pFunctions = nullptr;

    // Time window (sample times, see CMeasHistory::GraphTime).
    int m_nMode = kModeAllData;
    int64_t m_nStart = 0;
    int64_t m_nLast = 0;
    int64_t m_nEnd = 0;
    int64_t m_nSeenFirst = 0;
    int64_t m_nSeenLast = 0;
    double m_dScale = 0;

    bool m_bHasData = false;
    bool m_bSizeOk = false;
    CSize m_sizeLast = {0, 0};
    CRect m_rcGraph, m_rcFrame, m_rcPlot, m_rcPlotInclusive, m_rcSwatch, m_rcBottom, m_rcLabels;
    int m_x[kGridLevels] = {};
    int m_y[kGridLevels] = {};
    int m_nPlotWidth = 0;
    int m_nPlotHeight = 0;
    bool m_bShowDate = false;
    TimeLabel m_labels[kGridLevels];

    std::vector<ValueColumn> m_columns;
    std::vector<int> m_slots;
    bool m_bDecimated = false;
    std::map<CString, std::vector<HistoryAggregate>> m_series;
    std::vector<int64_t> m_times;
    // The points of the line being drawn, kept between paints.
    std::vector<POINT> m_linePoints;
    std::set<CString> m_zeroSet;
    std::set<CString> m_lockSet;
    std::map<CString, GraphAxis> m_axes;

    CFont m_fontTime;
    CFont m_fontStatus;
    CFont m_fontLabels;
    CPen m_penAxis;
    CPen m_penAxisGrey;
    CPen m_penTick;
    CPen m_penGrid;
    CPen m_penSeries[kSlotCount];
    CBrush m_brushSeries[kSlotCount];
    CGrVzBitmap m_bands;
    // The picture is drawn in this 32-bit section, kept while the size stays, and copied out whole: the
    // bands blend straight into its pixels, where GDI's blend of the whole band image took half a redraw.
    std::unique_ptr<CVzScopedMemoryDc> m_buffer;
    uint32_t* m_pBufferPixels = nullptr;
    CSize m_sizeBuffer = {0, 0};
    CVzBitmapCache m_modeIcons[3];
    bool m_bGdiCreated = false;

    bool m_bLayoutNeeded = true;
    int m_nLegendHeight = kInitialLegendHeight;
};

// True when the two calendar times (seconds since 1970) fall on different local dates.
bool IsDifferentDay(int64_t first, int64_t second);
