// The spin buttons' arrow font: a "Marlett" point font whose size is compensated for the screen's DPI,
// so that an arrow keeps its share of a button that is already scaled.
#pragma once

namespace VzSpinArrowFont {

// The logical height (negative: character height) of the arrow font of nPoints points on a screen of the
// given DPIs: a point font of MulDiv(nPoints x 10, 96, dpiX) tenths, converted at dpiY.
int Height(int nPoints, int nDpiX, int nDpiY);

} // namespace VzSpinArrowFont
