/*
 * Turns a colour into one of the text forms and reads such a text back into a colour. Formatting
 * and parsing switch on the same form number and take the same list separator. Parsing strips
 * blanks, tries the form's hexadecimal or name reading first, then splits decimal components, so a
 * form that begins with a name can still be given as numbers. Name lookups in both directions go
 * through one shared pair of maps, filled on first use.
 */
#include "toolkit/grid/cells/colors/VzColorText.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/grid/cells/colors/VzColorNames.h"
#include "toolkit/grid/cells/colors/VzGridCellColor.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>

namespace {

constexpr int kChannelMax = 255;

// Built once: the tables never change, so every cell shares one pair of maps.
const VzColorNameMaps& Maps()
{
    // A function-local static is filled at the first lookup and not at start-up, and the language
    // lets only one thread run the initialiser.
    static const VzColorNameMaps maps = [] {
        VzColorNameMaps built;
        CVzGridCellColor::ColorValue::BuildNameMaps(built);
        return built;
    }();
    return maps;
}

BYTE TopByte(COLORREF colour)
{
    return (BYTE)(colour >> 24);
}

// Replaces whatever top byte was there: colour 0x000000FF with top 0x80 becomes 0x800000FF.
COLORREF WithTop(COLORREF colour, BYTE top)
{
    return (colour & 0xFFFFFF) | ((COLORREF)top << 24);
}

// Rounds a fraction to 0..255: 0.5 gives 127.5 + 0.5, so 128. The upper cut stops 1.0 or slightly
// more from passing 255.
int HlsComponentText(double value)
{
    return std::min(kChannelMax, (int)(value * kChannelMax + 0.5));
}

double HlsComponentValue(int value)
{
    // Without the cut, 255 would give 255.5 / 255, a little over 1.0.
    return std::min(1.0, (value + 0.5) / kChannelMax);
}

// Lets hexadecimal text be typed with separators between the bytes: "FF;80;00" becomes "FF8000".
CString Without(CString strText, const CString& strRemoved)
{
    if (!strRemoved.IsEmpty())
        strText.Replace(strRemoved, _T(""));
    return strText;
}

// A decimal component; above 254 reads as 255, and a negative one as 0 so it cannot spill into
// the other channels.
bool ReadChannel(const CString& strText, int& nValue)
{
    // An empty component counts as 0, which is how "255;0;" reads as red with no blue.
    if (strText.IsEmpty()) {
        nValue = 0;
        return true;
    }
    LPTSTR pszEnd = nullptr;
    const long lValue = _tcstol(strText, &pszEnd, 10);
    // Anything left after the digits refuses the whole component, so "12x" fails and does not read
    // as 12.
    if (*pszEnd)
        return false;
    // A number too long for a long comes back from _tcstol as the largest or smallest long, so it
    // ends at 255 or 0 as well.
    nValue = (int)std::clamp(lValue, 0L, (long)kChannelMax);
    return true;
}

// Splits "first S second S third [S fourth]"; the first two (and with four, the third) must be
// non-empty.
bool SplitComponents(const CString& strText, const CString& strSeparator, int nCount, int values[4])
{
    CString strRest = strText;
    for (int nIndex = 0; nIndex < nCount - 1; ++nIndex) {
        const int nAt = strRest.Find(strSeparator);
        // Find gives -1 for a missing separator and 0 for an empty component; both are refused
        // here.
        if (nAt <= 0)
            return false;
        if (!ReadChannel(strRest.Left(nAt), values[nIndex]))
            return false;
        strRest = strRest.Mid(nAt + strSeparator.GetLength());
    }
    // The rest goes in whole, so a surplus component fails: with a count of 3, "1;2;3;4" leaves
    // "3;4", which stops at the separator.
    return ReadChannel(strRest, values[nCount - 1]);
}

bool ReadHex(const CString& strText, int nDigits, COLORREF& value)
{
    // The digit limit keeps the value within 32 bits, so _tcstoul cannot overflow. Fewer digits
    // fill from the right: "FF" in the six-digit form is blue 255 alone.
    if (strText.GetLength() > nDigits)
        return false;
    if (strText.IsEmpty()) {
        value = 0;
        return true;
    }
    LPTSTR pszEnd = nullptr;
    value = (COLORREF)_tcstoul(strText, &pszEnd, 16);
    // _tcstoul would accept a leading sign, so the first character must itself be a hexadecimal
    // digit; "-1" is refused.
    return *pszEnd == 0 && std::iswxdigit((wint_t)strText[0]);
}

// Reads "name" or, with alpha, "name S number". A name without the number gets top byte 0. The
// output is written only once both parts have been accepted.
bool ReadName(const CString& strText, const CString& strSeparator, bool bWithAlpha, COLORREF& colour)
{
    CString strName = strText;
    int nAlpha = 0;
    if (bWithAlpha) {
        const int nAt = strSeparator.IsEmpty() ? -1 : strText.Find(strSeparator);
        if (nAt >= 0) {
            strName = strText.Left(nAt);
            if (!ReadChannel(strText.Mid(nAt + strSeparator.GetLength()), nAlpha))
                return false;
        }
    }
    // The map keys were lower-cased when built, so the typed name has to be lowered too or "Red"
    // would not match.
    strName.MakeLower();
    const COLORREF named = VzNamedColorOf(strName);
    if (named == kNoColor)
        return false;
    colour = bWithAlpha ? WithTop(named, (BYTE)nAlpha) : named;
    return true;
}

} // namespace

COLORREF stat_RandomColor(int nRedMin, int nRedMax, int nGreenMin, int nGreenMax, int nBlueMin, int nBlueMax)
{
    const auto Channel = [](int nMin, int nMax) {
        // The remainder excludes the maximum: 32 and 244 give 32 + 0..211, so 32..243. Equal
        // bounds are handled apart because a remainder by zero is undefined.
        return (BYTE)(nMax != nMin ? nMin + std::rand() % (nMax - nMin) : nMin);
    };
    return RGB(Channel(nRedMin, nRedMax), Channel(nGreenMin, nGreenMax), Channel(nBlueMin, nBlueMax));
}

// The pointer leads into the static colour table, so the caller must not free it.
LPCTSTR VzColorNameOf(COLORREF colour)
{
    const auto found = Maps().names.find(colour);
    return found == Maps().names.end() ? nullptr : found->second;
}

COLORREF VzNamedColorOf(LPCTSTR pszLowerName)
{
    const auto found = Maps().colours.find(pszLowerName ? pszLowerName : _T(""));
    return found == Maps().colours.end() ? kNoColor : found->second;
}

CString VzFormatColorText(int nForm, COLORREF colour, const CString& strSeparator)
{
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour), a = TopByte(colour);
    CString strText;
    switch (nForm) {
    case kVzColorTextNameOrRgb:
        // The lookup uses all 32 bits, so a top byte makes it a different key from the bare
        // colour. If no name is found, the numbers are written, without the top byte.
        if (LPCTSTR pszName = VzColorNameOf(colour))
            return pszName;
        [[fallthrough]];
    case kVzColorTextRgb:
        strText.Format(_T("%d%s %d%s %d"), r, (LPCTSTR)strSeparator, g, (LPCTSTR)strSeparator, b);
        break;
    case kVzColorTextHexRgb:
        strText.Format(_T("%02X%02X%02X"), r, g, b);
        break;
    case kVzColorTextNameAndAlpha:
        // Here the top byte is masked off for the lookup, since it is written as a number after
        // the name.
        if (LPCTSTR pszName = VzColorNameOf(colour & 0xFFFFFF)) {
            strText.Format(_T("%s%s %d"), pszName, (LPCTSTR)strSeparator, a);
            break;
        }
        [[fallthrough]];
    case kVzColorTextRgba:
        strText.Format(_T("%d%s %d%s %d%s %d"), r, (LPCTSTR)strSeparator, g, (LPCTSTR)strSeparator, b,
                       (LPCTSTR)strSeparator, a);
        break;
    case kVzColorTextHexRgba:
        strText.Format(_T("%02X%02X%02X%02X"), r, g, b, a);
        break;
    case kVzColorTextHls: {
        double hue = 0, saturation = 0, lightness = 0;
        RgbToHls(colour & 0xFFFFFF, &hue, &saturation, &lightness);
        strText.Format(_T("%d%s %d%s %d"), HlsComponentText(hue), (LPCTSTR)strSeparator,
                       HlsComponentText(saturation), (LPCTSTR)strSeparator, HlsComponentText(lightness));
        break;
    }
    case kVzColorTextCmy:
        strText.Format(_T("%d%s %d%s %d"), kChannelMax - r, (LPCTSTR)strSeparator, kChannelMax - g,
                       (LPCTSTR)strSeparator, kChannelMax - b);
        break;
    default:
        break;
    }
    return strText;
}

bool VzParseColorText(int nForm, LPCTSTR pszText, const CString& strSeparator, COLORREF& colour)
{
    // Forms outside 1..8 are refused before the text is looked at.
    if (!pszText || nForm <= kVzColorTextNone || nForm > kVzColorTextCmy)
        return false;
    CString strText = pszText;
    strText.Remove(_T(' '));
    strText.Remove(_T('\t'));
    const CString strBare = Without(strText, strSeparator);
    COLORREF value = 0;
    switch (nForm) {
    case kVzColorTextHexRgb:
        if (!ReadHex(strBare, 6, value))
            return false;
        // The text runs red, green, blue, while a COLORREF holds red in the low byte: "FF8000"
        // reads as 0xFF8000 and becomes 0x000080FF.
        colour = RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
        return true;
    case kVzColorTextHexRgba:
        if (!ReadHex(strBare, 8, value))
            return false;
        colour = WithTop(RGB(value >> 24, (value >> 16) & 0xFF, (value >> 8) & 0xFF), (BYTE)value);
        return true;
    case kVzColorTextNameOrRgb:
    case kVzColorTextNameAndAlpha:
        // A text that is no known name is not yet an error; it goes on to be read as three or four
        // numbers.
        if (ReadName(strText, strSeparator, nForm == kVzColorTextNameAndAlpha, colour))
            return true;
        break;
    default:
        break;
    }
    // Hexadecimal and plain names need no separator, but numbers cannot be split without one.
    if (strSeparator.IsEmpty())
        return false;
    const bool bFour = nForm == kVzColorTextRgba || nForm == kVzColorTextNameAndAlpha;
    int values[4] = {};
    if (!SplitComponents(strText, strSeparator, bFour ? 4 : 3, values))
        return false;
    switch (nForm) {
    case kVzColorTextHls:
        // The second and third numbers swap places: the text gives saturation before lightness,
        // the conversion takes them the other way round.
        colour = HlsToRgb(HlsComponentValue(values[0]), HlsComponentValue(values[2]),
                          HlsComponentValue(values[1]));
        return true;
    case kVzColorTextCmy:
        colour = InvertRgb(RGB(values[0], values[1], values[2]));
        return true;
    default:
        // A three-number form leaves the top byte 0, so its result cannot be mistaken for "no
        // colour".
        colour = WithTop(RGB(values[0], values[1], values[2]), bFour ? (BYTE)values[3] : 0);
        return true;
    }
}
