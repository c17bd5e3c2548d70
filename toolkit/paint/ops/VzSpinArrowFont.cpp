/*
 * Divides the point size by the horizontal DPI and multiplies by the vertical, so 12 points give
 * -16 at 96 and at 192 DPI alike.
 */
#include "toolkit/paint/ops/VzSpinArrowFont.h"

#include <windows.h>

#include <cstdlib>

namespace VzSpinArrowFont {

namespace {
constexpr int kDefaultDpi = 96, kTenthsPerInch = 720;
} // namespace

int Height(int nPoints, int nDpiX, int nDpiY)
{
    // A DPI of zero or less counts as 96, which also avoids a zero divisor.
    const int tenths = ::MulDiv(nPoints * 10, kDefaultDpi, nDpiX > 0 ? nDpiX : kDefaultDpi);
    return -std::abs(::MulDiv(nDpiY > 0 ? nDpiY : kDefaultDpi, tenths, kTenthsPerInch));
}

} // namespace VzSpinArrowFont
