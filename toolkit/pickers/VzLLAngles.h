// Latitudes and longitudes as 64-bit float counts of arc-seconds (positive to the north and east):
// normalising, comparing, splitting into degrees, minutes, seconds and fraction, and the text form of
// one value and of a position. The latitude/longitude settings and the grid's coordinate cell use them.
#pragma once

#include "framework/include/afx.h"

namespace VzLL {

constexpr double kLatitudeLimit = 324000.0;  // 90 degrees
constexpr double kLongitudeLimit = 648000.0; // 180 degrees
constexpr double kSecondsPerDegree = 3600.0;

// What a position text holds: 0 longitude then latitude, 1 latitude then longitude, 2 longitude only,
// 3 latitude only.
enum TextMode
{
    kLongitudeLatitude = 0,
    kLatitudeLongitude = 1,
    kLongitudeOnly = 2,
    kLatitudeOnly = 3
};

struct AngleParts
{
    int nSign = 1; // -1 for 0 and below
    int nDegrees = 0, nMinutes = 0, nSeconds = 0;
    double dFraction = 0.0; // part of a second
};

// The text conventions of a value: hemisphere letters, separator, decimal point, fraction digits.
struct TextStyle
{
    TCHAR chNorth = _T('N'), chSouth = _T('S'), chEast = _T('E'), chWest = _T('W');
    TCHAR chSeparator = _T(':'), chDecimal = _T('.');
    int nDigits = 3;
};

// The southern limit of a latitude, -90 degrees.
double GetMinLatitudeSeconds();
// A value inside the range comes back unchanged; else it is wrapped by the period (180 degrees for a
// latitude, 360 for a longitude). With bLowerExclusive the lower limit becomes the upper one.
double NormalizeLatitudeSeconds(double dValue, bool bLowerExclusive);
double NormalizeLongitudeSeconds(double dValue, bool bLowerExclusive);
// -1, 0 or 1 after normalising both.
int CompareLatitudeSeconds(double a, double b);
int CompareLongitudeSeconds(double a, double b);
// The value of the parts (the fraction a part of a second), normalised when asked.
double MakeLatitudeSeconds(const AngleParts& parts, bool bNormalize = false, bool bLowerExclusive = false);
double MakeLongitudeSeconds(const AngleParts& parts, bool bNormalize = false, bool bLowerExclusive = false);
// The parts of the value, normalised first when asked; degrees wrap at 91 for a latitude, 181 for a
// longitude, and zero counts as southern or western.
AngleParts SplitLatitudeSeconds(double dValue, bool bNormalize = false, bool bLowerExclusive = false);
AngleParts SplitLongitudeSeconds(double dValue, bool bNormalize = false, bool bLowerExclusive = false);
// A copy of the source, normalised when asked.
void AssignLatitudeSeconds(double& dTarget, double dSource, bool bNormalize, bool bLowerExclusive);
void AssignLongitudeSeconds(double& dTarget, double dSource, bool bNormalize, bool bLowerExclusive);
// Adds the delta; a sum beyond 180 degrees east or west is wrapped by 360 degrees.
void AddLongitudeSeconds(double& dValue, double dDelta);

CString FormatLatitude(double dValue, const TextStyle& style);
CString FormatLongitude(double dValue, const TextStyle& style);
// The texts of the mode joined by the filler; empty for an unknown mode.
CString FormatLatLong(double dLongitude, double dLatitude, int nMode, const TextStyle& style, LPCTSTR pszFiller);
// Reads one value from pszText on and leaves it after what was read; false when the letter is wrong.
bool ParseLatitude(LPCTSTR& pszText, const TextStyle& style, double& dValue);
bool ParseLongitude(LPCTSTR& pszText, const TextStyle& style, double& dValue);
// Both values of the mode must parse; the one the mode leaves out is not touched.
bool ParseLatLong(int nMode, LPCTSTR pszText, const TextStyle& style, double& dLongitude, double& dLatitude);

} // namespace VzLL
