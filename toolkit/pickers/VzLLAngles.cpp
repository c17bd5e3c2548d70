// Angle arithmetic and the text form of latitudes and longitudes.
#include "toolkit/pickers/VzLLAngles.h"

#include <cmath>
#include <cstdlib>

namespace VzLL {

namespace {

// Does the arithmetic on angles held as arc-seconds and converts them to and from text. The
// helpers in the unnamed namespace do the work for either kind of angle, and the public functions
// supply the limit, degree wrap, letters and width of a latitude or a longitude. Format and Parse
// agree on one layout of five tokens, which the position functions use once or twice depending on
// the mode. Nothing is stored between calls, and normalising happens only where a caller asks for
// it or two values are compared.
constexpr int kLatitudeDegreeWrap = 91, kLongitudeDegreeWrap = 181;
constexpr int kTokenCount = 5; // letter, degrees, minutes, seconds, fraction
// Nine digits keep the fraction below 1,000,000,000, which still fits the int that Format prints.
constexpr int kMaxDigits = 9;

// Wraps a value into the range from -dLimit to dLimit. A latitude of 360000 (100 degrees) exceeds
// 324000, so the period of 648000 is taken off and -288000 (-80 degrees) results.
double Normalize(double dValue, double dLimit, bool bLowerExclusive)
{
    if (dValue >= -dLimit && dValue <= dLimit) {
        if (bLowerExclusive && dValue == -dLimit)
            return dLimit;
        return dValue;
    }
    const double dPeriod = 2 * dLimit;
    // fmod keeps the sign of the value and returns less than one period in magnitude, so a single
    // correction by one period is enough.
    double d = std::fmod(dValue, dPeriod);
    if (d > dLimit)
        d -= dPeriod;
    else if (d < -dLimit)
        d += dPeriod;
    // Wrapping can land exactly on the lower limit, as -972000 does for a latitude, so the
    // exclusive rule has to be applied here as well as in the early return.
    if (bLowerExclusive && d == -dLimit)
        d = dLimit;
    return d;
}

int Compare(double a, double b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

double PowerOfTen(int nDigits)
{
    double d = 1.0;
    for (int i = 0; i < nDigits; ++i)
        d *= 10.0;
    return d;
}

AngleParts Split(double dValue, int nDegreeWrap)
{
    AngleParts parts;
    parts.nSign = dValue <= 0 ? -1 : 1;
    const double a = std::fabs(dValue);
    // The remainders are taken in floating point and converted to int last, so a huge value cannot
    // overflow the int. A wrap of 91 or 181 rather than 90 or 180 lets the limit itself show as 90
    // or 180 degrees instead of 0.
    parts.nDegrees = int(std::fmod(std::floor(a / 3600.0), double(nDegreeWrap)));
    parts.nMinutes = int(std::fmod(std::floor(a / 60.0), 60.0));
    parts.nSeconds = int(std::fmod(std::floor(a), 60.0));
    parts.dFraction = std::fmod(a, 1.0);
    return parts;
}

// The magnitude in whole units of the last fraction digit, rounded: binary fractions such as 0.3 s
// would otherwise show one unit short (.299).
CString Format(double dValue, TCHAR chPositive, TCHAR chNegative, int nDegreeWidth, int nDegreeWrap,
               const TextStyle& style)
{
    const int nDigits = style.nDigits < 0 ? 0 : style.nDigits > kMaxDigits ? kMaxDigits : style.nDigits;
    const LONGLONG nUnit = LONGLONG(PowerOfTen(nDigits));
    // Rounding once on the total lets a carry run through all the fields: 59.9996 seconds with
    // three digits become 60000 units, shown as 1 minute, 00 seconds and 000 rather than as 60
    // seconds.
    const LONGLONG nUnits = std::llround(std::fabs(dValue) * double(nUnit));
    const LONGLONG nSeconds = nUnits / nUnit;
    CString strText;
    strText.Format(_T("%c%c%0*d%c%02d%c%02d%c%0*d"), dValue > 0 ? chPositive : chNegative, style.chSeparator,
                   nDegreeWidth, int((nSeconds / 3600) % nDegreeWrap), style.chSeparator,
                   int((nSeconds / 60) % 60), style.chSeparator, int(nSeconds % 60), style.chDecimal, nDigits,
                   int(nUnits % nUnit));
    return strText;
}

double Make(const AngleParts& parts)
{
    const double d = parts.dFraction + parts.nSeconds + parts.nMinutes * 60.0 + parts.nDegrees * 3600.0;
    return parts.nSign < 0 ? -d : d;
}

bool IsBlank(TCHAR ch)
{
    return ch == _T(' ') || ch == _T('\t') || ch == _T('\r') || ch == _T('\n');
}

// Collects up to five tokens, then checks the letter and sums the numbers. On a wrong letter
// dValue is unchanged, but pszText has already moved past the text that was read.
bool Parse(LPCTSTR& pszText, TCHAR chPositive, TCHAR chNegative, const TextStyle& style, double& dValue)
{
    if (!pszText)
        return false;
    CString tokens[kTokenCount];
    int nToken = 0;
    CString strToken;
    LPCTSTR p = pszText;
    while (*p && nToken < kTokenCount) {
        const TCHAR ch = *p++;
        // Separators, decimal points and blanks all end a token alike, and a run of them counts as
        // one because empty tokens are dropped. The letter needs one of them after it, since "N10"
        // would be a single token of length 3.
        if (ch == style.chSeparator || ch == style.chDecimal || IsBlank(ch)) {
            if (!strToken.IsEmpty()) {
                tokens[nToken++] = strToken;
                strToken.Empty();
            }
            continue;
        }
        strToken += ch;
    }
    // The text may end without a delimiter, so the token still being collected is stored here.
    if (!strToken.IsEmpty() && nToken < kTokenCount)
        tokens[nToken++] = strToken;
    pszText = p;
    if (tokens[0].GetLength() != 1 || (tokens[0][0] != chPositive && tokens[0][0] != chNegative))
        return false;
    // A missing token is an empty string, which converts to 0, so "N:10" reads as 36000.
    const auto Number = [&](int i) { return double(_tcstol(tokens[i], nullptr, 10)); };
    // The fraction token counts units of the last digit: with three digits, "500" is divided by
    // 1000 and gives half a second.
    dValue = Number(3) + Number(4) / PowerOfTen(style.nDigits) + Number(2) * 60.0 + Number(1) * 3600.0;
    // When a style uses the same letter for both hemispheres, the sign cannot be told from the
    // text and the value stays positive.
    if (tokens[0][0] == chNegative && chNegative != chPositive)
        dValue = -dValue;
    return true;
}

} // namespace

double GetMinLatitudeSeconds()
{
    return -kLatitudeLimit;
}

double NormalizeLatitudeSeconds(double dValue, bool bLowerExclusive)
{
    return Normalize(dValue, kLatitudeLimit, bLowerExclusive);
}

double NormalizeLongitudeSeconds(double dValue, bool bLowerExclusive)
{
    return Normalize(dValue, kLongitudeLimit, bLowerExclusive);
}

// Both values are normalised with the lower limit kept, so -324000 and 324000 stay distinct and
// compare as -1.
int CompareLatitudeSeconds(double a, double b)
{
    return Compare(NormalizeLatitudeSeconds(a, false), NormalizeLatitudeSeconds(b, false));
}

int CompareLongitudeSeconds(double a, double b)
{
    return Compare(NormalizeLongitudeSeconds(a, false), NormalizeLongitudeSeconds(b, false));
}

double MakeLatitudeSeconds(const AngleParts& parts, bool bNormalize, bool bLowerExclusive)
{
    const double d = Make(parts);
    return bNormalize ? NormalizeLatitudeSeconds(d, bLowerExclusive) : d;
}

double MakeLongitudeSeconds(const AngleParts& parts, bool bNormalize, bool bLowerExclusive)
{
    const double d = Make(parts);
    return bNormalize ? NormalizeLongitudeSeconds(d, bLowerExclusive) : d;
}

AngleParts SplitLatitudeSeconds(double dValue, bool bNormalize, bool bLowerExclusive)
{
    return Split(bNormalize ? NormalizeLatitudeSeconds(dValue, bLowerExclusive) : dValue, kLatitudeDegreeWrap);
}

AngleParts SplitLongitudeSeconds(double dValue, bool bNormalize, bool bLowerExclusive)
{
    return Split(bNormalize ? NormalizeLongitudeSeconds(dValue, bLowerExclusive) : dValue, kLongitudeDegreeWrap);
}

void AssignLatitudeSeconds(double& dTarget, double dSource, bool bNormalize, bool bLowerExclusive)
{
    dTarget = bNormalize ? NormalizeLatitudeSeconds(dSource, bLowerExclusive) : dSource;
}

void AssignLongitudeSeconds(double& dTarget, double dSource, bool bNormalize, bool bLowerExclusive)
{
    dTarget = bNormalize ? NormalizeLongitudeSeconds(dSource, bLowerExclusive) : dSource;
}

// For example, 630000 (175 degrees east) plus 36000 gives 666000, which wraps to -630000 (175
// degrees west). A sum exactly on either limit is kept as it is.
void AddLongitudeSeconds(double& dValue, double dDelta)
{
    double d = dValue + dDelta;
    if (d < -kLongitudeLimit || d > kLongitudeLimit) {
        const double dPeriod = 2 * kLongitudeLimit;
        d = std::fmod(d, dPeriod);
        if (d > kLongitudeLimit)
            d -= dPeriod;
        else if (d < -kLongitudeLimit)
            d += dPeriod;
    }
    dValue = d;
}

CString FormatLatitude(double dValue, const TextStyle& style)
{
    return Format(dValue, style.chNorth, style.chSouth, 2, kLatitudeDegreeWrap, style);
}

CString FormatLongitude(double dValue, const TextStyle& style)
{
    return Format(dValue, style.chEast, style.chWest, 3, kLongitudeDegreeWrap, style);
}

// Text meant for ParseLatLong needs a filler of separators, decimal points or blanks, because only
// those end the last token of the first value. A null filler counts as empty.
CString FormatLatLong(double dLongitude, double dLatitude, int nMode, const TextStyle& style, LPCTSTR pszFiller)
{
    const CString strFiller = pszFiller ? pszFiller : _T("");
    switch (nMode) {
    case kLongitudeLatitude:
        return FormatLongitude(dLongitude, style) + strFiller + FormatLatitude(dLatitude, style);
    case kLatitudeLongitude:
        return FormatLatitude(dLatitude, style) + strFiller + FormatLongitude(dLongitude, style);
    case kLongitudeOnly:
        return FormatLongitude(dLongitude, style);
    case kLatitudeOnly:
        return FormatLatitude(dLatitude, style);
    default:
        return CString();
    }
}

bool ParseLatitude(LPCTSTR& pszText, const TextStyle& style, double& dValue)
{
    return Parse(pszText, style.chNorth, style.chSouth, style, dValue);
}

bool ParseLongitude(LPCTSTR& pszText, const TextStyle& style, double& dValue)
{
    return Parse(pszText, style.chEast, style.chWest, style, dValue);
}

// The second parse goes on where the first left p. As a value takes up to five tokens, the first
// must have all of them, or it would consume the letter of the second.
bool ParseLatLong(int nMode, LPCTSTR pszText, const TextStyle& style, double& dLongitude, double& dLatitude)
{
    LPCTSTR p = pszText;
    double dLong = 0.0, dLat = 0.0;
    switch (nMode) {
    case kLongitudeLatitude:
        if (!ParseLongitude(p, style, dLong) || !ParseLatitude(p, style, dLat))
            return false;
        break;
    case kLatitudeLongitude:
        if (!ParseLatitude(p, style, dLat) || !ParseLongitude(p, style, dLong))
            return false;
        break;
    case kLongitudeOnly:
        if (!ParseLongitude(p, style, dLong))
            return false;
        // The current value is carried over so that the common assignment at the end writes it
        // back unchanged.
        dLat = dLatitude;
        break;
    case kLatitudeOnly:
        if (!ParseLatitude(p, style, dLat))
            return false;
        dLong = dLongitude;
        break;
    default:
        return false;
    }
    // The results are written only after all parsing has succeeded, so a failure in the second
    // value leaves both outputs as they were.
    dLongitude = dLong;
    dLatitude = dLat;
    return true;
}

} // namespace VzLL
