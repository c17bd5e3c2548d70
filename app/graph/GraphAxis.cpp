/*
 * Fits a stored range to new extreme values and derives the label format and the scale from it,
 * which FormatValue uses to turn a pixel offset back into a value. The stored range carries over
 * between calls, so each result depends on the ones before.
 */
#include "app/graph/GraphAxis.h"

#include <cmath>
#include <utility>

void GraphAxis::Update(int pixelHeight, double lo, double hi, bool includeZero)
{
    bool changed = pixelHeight != m_pixelHeight;
    m_pixelHeight = pixelHeight;
    if (lo > hi)
        std::swap(lo, hi);
    if (includeZero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    double minimum = m_minimum;
    double maximum = m_maximum;
    if (lo < minimum) {
        minimum = lo;
        changed = true;
    }
    if (hi > maximum) {
        maximum = hi;
        changed = true;
    }
    double range = maximum - minimum;
    if (range > kNarrowingSpan) {
        if (lo - minimum > kUnusedFraction * range) {
            minimum = lo;
            range = maximum - lo;
            changed = true;
        }
        if (maximum - hi > kUnusedFraction * range) {
            maximum = hi;
            range = hi - minimum;
            changed = true;
        }
    }
    // Widens evenly around the middle: from a stored 0..0, a lo and hi of 5 first give 0..5,
    // narrow to 5..5 and end as 4.4..5.6.
    if (range < kMinimumSpan) {
        minimum -= (kMinimumSpan - range) / 2;
        maximum += (kMinimumSpan - range) / 2;
    } else if (!changed) {
        return;
    }
    minimum = std::floor(minimum * 10) / 10;
    maximum = std::ceil(maximum * 10) / 10;
    m_minimum = static_cast<float>(minimum);
    m_maximum = static_cast<float>(maximum);
    // A span of exactly 10 still gets one decimal; above that the labels are whole numbers.
    m_decimals = std::log10(maximum - minimum) > 1 ? 0 : 1;
    m_format.Format(L"%%0.%df", m_decimals);
    m_scale = pixelHeight != 0 ? static_cast<float>(pixelHeight / (maximum - minimum)) : 0.0f;
}

CString GraphAxis::FormatValue(int pixelOffset) const
{
    CString text;
    if (m_format.IsEmpty())
        return text;
    const double value = m_scale > 0 ? pixelOffset / m_scale + m_minimum : 0.0;
    text.Format(m_format, value);
    return text;
}
