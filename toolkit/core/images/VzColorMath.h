// Colour arithmetic on COLORREF values (0x00BBGGRR) used by every paint routine and theme:
// conversions between RGB and hue, lightness and saturation, HLS shifts and colour blending.
#pragma once

#include <windows.h>

// Hue, saturation and lightness in 0-1 (hue 1 is a full turn; a grey gives hue 0, saturation 0).
void RgbToHls(COLORREF colour, double* hue, double* saturation, double* lightness);
COLORREF HlsToRgb(double hue, double lightness, double saturation);
double HlsComponent(double m1, double m2, double hue);

// The colour controls' variant: hue in degrees, single-precision arithmetic.
COLORREF HslToRgbDegrees(float hue, float lightness, float saturation);
float HslDegreesComponent(float m1, float m2, float hue);

// Each change in -1..1: a positive one moves the value toward 1 by that fraction of the remaining
// distance, a negative one scales it down.
COLORREF AdjustRgbByHls(COLORREF colour, double hueChange, double lightnessChange, double saturationChange);

// Per channel (A x weight + B x (255 - weight)) / 255.
COLORREF BlendRgbByAlpha(COLORREF colourA, COLORREF colourB, int weightOfA);
// Weight of A in per cent below 100, in per mille from 100 on.
COLORREF BlendRgbByPercent(COLORREF colourA, COLORREF colourB, int weightOfA);
COLORREF InvertRgb(COLORREF colour);

// Whether each of red, green and blue lies in [lowest, min(255, lowest + tolerance)].
bool IsRgbInRange(COLORREF color, COLORREF lowest, COLORREF tolerance);
