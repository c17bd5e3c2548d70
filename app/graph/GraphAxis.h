// GraphAxis: the y axis of one graphed value: its range, its pixels per unit and the format of its
// labels. The range widens at once, narrows only when a fifth of it lies unused beside the values, never
// spans less than kMinimumSpan units and is rounded outward to tenths.
#pragma once

#include "framework/include/afx.h"

struct GraphAxis
{
    static constexpr double kMinimumSpan = 1.2;
    // Spans up to this many units never narrow.
    static constexpr double kNarrowingSpan = 1.4;
    static constexpr double kUnusedFraction = 0.2;

    // Fits the axis to the values lo..hi (with zero when asked) for a plot of the pixel height.
    void Update(int pixelHeight, double lo, double hi, bool includeZero);
    // The label of the level the pixel offset above the plot bottom shows; empty before the first update.
    CString FormatValue(int pixelOffset) const;

    float m_scale = 0;
    float m_minimum = 0;
    float m_maximum = 0;
    int m_pixelHeight = 0;
    int m_decimals = 0;
    CString m_format;
};
