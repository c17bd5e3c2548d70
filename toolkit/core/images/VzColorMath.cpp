// HLS conversions and colour blending.
#include "toolkit/core/images/VzColorMath.h"

#include <algorithm>

namespace {

// Both the inputs to the HLS formulas and their shifted results are expected in 0 to 1, and this
// enforces it for ShiftTowardBound.
double Clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// With value 0.4, a change of 0.5 gives 0.4 + 0.6 x 0.5 = 0.7 and a change of -0.5 gives 0.2. A
// change outside -1..1 overshoots, and the final clamp catches it.
double ShiftTowardBound(double value, double change)
{
    if (change > 0)
        value += (1 - value) * change;
    else if (change < 0)
        value *= 1 + change;
    return Clamp01(value);
}

int ClampByte(int value)
{
    return std::clamp(value, 0, 255);
}

} // namespace

void RgbToHls(COLORREF colour, double* hue, double* saturation, double* lightness)
{
    double red = GetRValue(colour) / 255.0, green = GetGValue(colour) / 255.0,
           blue = GetBValue(colour) / 255.0;
    double maximum = std::max({red, green, blue}), minimum = std::min({red, green, blue});
    double l = (maximum + minimum) / 2, h = 0, s = 0;
    // A grey must skip this block: delta would be 0, and for black or white so would the
    // saturation's divisor.
    if (maximum != minimum) {
        double delta = maximum - minimum;
        s = l < 0.5 ? delta / (maximum + minimum) : delta / (2 - maximum - minimum);
        // The exact comparison works because maximum is a copy of one of the three. For magenta
        // (255, 0, 255) red wins the tie, so h = (0 - 1) / 1 = -1, then -1/6, and the wrap below
        // makes it 5/6.
        if (red == maximum)
            h = (green - blue) / delta;
        else if (green == maximum)
            h = 2 + (blue - red) / delta;
        else
            h = 4 + (red - green) / delta;
        h /= 6;
        if (h < 0)
            h += 1;
    }
    *hue = h;
    *saturation = s;
    *lightness = l;
}

double HlsComponent(double m1, double m2, double hue)
{
    // One turn of correction is enough, as HlsToRgb passes at most a third of a turn beyond 0..1.
    if (hue < 0)
        hue += 1;
    else if (hue > 1)
        hue -= 1;
    // The channel rises from m1 to m2 over the first sixth of the turn, stays at m2 up to the
    // half, falls back by two thirds and then rests at m1. The tests depend on this order.
    if (hue * 6 < 1)
        return m1 + (m2 - m1) * hue * 6;
    if (hue * 2 < 1)
        return m2;
    if (hue * 3 < 2)
        return m1 + (m2 - m1) * (2.0 / 3 - hue) * 6;
    return m1;
}

COLORREF HlsToRgb(double hue, double lightness, double saturation)
{
    if (saturation == 0) {
        BYTE grey = BYTE(lightness * 255);
        return RGB(grey, grey, grey);
    }
    double m2 =
        lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    double m1 = 2 * lightness - m2;
    // Red and blue read the same curve a third of a turn either side of green. Hue 0.5, lightness
    // 0.25, saturation 0.5 give m2 = 0.375 and m1 = 0.125, hence RGB(31, 95, 95), since the casts
    // cut off fractions.
    return RGB(BYTE(HlsComponent(m1, m2, hue + 1.0 / 3) * 255), BYTE(HlsComponent(m1, m2, hue) * 255),
               BYTE(HlsComponent(m1, m2, hue - 1.0 / 3) * 255));
}

// The same curve as HlsComponent with a sixth of a turn written as 60 degrees.
float HslDegreesComponent(float m1, float m2, float hue)
{
    if (hue > 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;
    if (hue < 60)
        return m1 + (m2 - m1) * hue / 60;
    if (hue < 180)
        return m2;
    if (hue < 240)
        return m1 + (m2 - m1) * (240 - hue) / 60;
    return m1;
}

COLORREF HslToRgbDegrees(float hue, float lightness, float saturation)
{
    if (saturation == 0) {
        BYTE grey = BYTE(lightness * 255);
        return RGB(grey, grey, grey);
    }
    float m2 = lightness <= 0.5f ? lightness * saturation + lightness
                                 : lightness + saturation - lightness * saturation;
    float m1 = 2 * lightness - m2;
    // Hue 30 at lightness 0.5 and saturation 1 reads the curve at 150, 30 and -90 (wrapped to
    // 270), which gives RGB(255, 127, 0).
    return RGB(BYTE(HslDegreesComponent(m1, m2, hue + 120) * 255),
               BYTE(HslDegreesComponent(m1, m2, hue) * 255),
               BYTE(HslDegreesComponent(m1, m2, hue - 120) * 255));
}

COLORREF AdjustRgbByHls(COLORREF colour, double hueChange, double lightnessChange, double saturationChange)
{
    double hue, saturation, lightness;
    RgbToHls(colour, &hue, &saturation, &lightness);
    // Lightness comes before saturation here, the reverse of RgbToHls. The hue is pushed toward 0
    // or 1 and does not rotate past them.
    return HlsToRgb(ShiftTowardBound(hue, hueChange), ShiftTowardBound(lightness, lightnessChange),
                    ShiftTowardBound(saturation, saturationChange));
}

COLORREF BlendRgbByAlpha(COLORREF colourA, COLORREF colourB, int weightOfA)
{
    auto channel = [weightOfA](int a, int b) {
        // Weights outside 0..255 extrapolate beyond the two colours, which is why the result is
        // clamped.
        return ClampByte((a * weightOfA + b * (255 - weightOfA)) / 255);
    };
    return RGB(channel(GetRValue(colourA), GetRValue(colourB)),
               channel(GetGValue(colourA), GetGValue(colourB)),
               channel(GetBValue(colourA), GetBValue(colourB)));
}

COLORREF BlendRgbByPercent(COLORREF colourA, COLORREF colourB, int weightOfA)
{
    // 30 and 300 both mean 30 per cent, but 100 means 10 per cent, so pure A needs 1000.
    int divisor = weightOfA < 100 ? 100 : 1000;
    auto channel = [=](int a, int b) {
        // Adding half the divisor rounds to nearest. Nothing is clamped, so the weight must stay
        // in 0..1000 or the cast wraps.
        return BYTE((a * weightOfA + b * (divisor - weightOfA) + divisor / 2) / divisor);
    };
    return RGB(channel(GetRValue(colourA), GetRValue(colourB)),
               channel(GetGValue(colourA), GetGValue(colourB)),
               channel(GetBValue(colourA), GetBValue(colourB)));
}

COLORREF InvertRgb(COLORREF colour)
{
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

bool IsRgbInRange(COLORREF color, COLORREF lowest, COLORREF tolerance)
{
    // The tolerance is a separate width for each channel and extends upward only: low 250 with
    // width 10 accepts 250 to 255.
    auto inRange = [](int value, int low, int width) {
        return value >= low && value <= std::min(255, low + width);
    };
    return inRange(GetRValue(color), GetRValue(lowest), GetRValue(tolerance)) &&
           inRange(GetGValue(color), GetGValue(lowest), GetGValue(tolerance)) &&
           inRange(GetBValue(color), GetBValue(lowest), GetBValue(tolerance));
}
