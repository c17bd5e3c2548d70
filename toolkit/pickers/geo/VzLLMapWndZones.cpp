// CVzLLMapWnd images and time zones: loading the map and its zone index image on demand, one overlay per
// zone key colour, the zone under a point and the zone's texts for the tips.
#include "toolkit/pickers/geo/VzLLMapWnd.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct ZoneKey
{
    COLORREF clrKey;
    double dOffset;
};

// The key colours of the zone index image; a colour not listed is a zone at GMT.
constexpr ZoneKey kZoneKeys[] = {
    {RGB(247, 245, 110), -11}, {RGB(190, 218, 115), 5.5},  {RGB(228, 66, 100), 4.5},
    {RGB(213, 124, 194), 8},   {RGB(114, 138, 241), 10.5}, {RGB(192, 192, 192), -9.5},
    {RGB(127, 166, 230), 6},   {RGB(221, 150, 150), 4},    {RGB(219, 124, 124), 10},
    {RGB(247, 193, 108), 5},   {RGB(223, 127, 205), -12},  {RGB(219, 168, 96), 11},
    {RGB(101, 123, 219), 0},   {RGB(118, 213, 146), 11.5}, {RGB(141, 140, 101), 13},
    {RGB(141, 242, 101), 3.5}, {RGB(245, 219, 182), -3.5}, {RGB(134, 240, 120), -3},
    {RGB(255, 132, 132), -2},  {RGB(128, 126, 181), 6.5},  {RGB(132, 159, 80), 5.75},
    {RGB(127, 184, 122), 3},   {RGB(251, 138, 244), 2},    {RGB(219, 96, 96), 12},
    {RGB(254, 80, 80), -8},    {RGB(230, 181, 112), -1},   {RGB(230, 105, 238), -4},
    {RGB(233, 182, 110), -12}, {RGB(131, 162, 72), 8.5},   {RGB(148, 232, 122), -8.5},
    {RGB(226, 230, 112), 1},   {RGB(135, 179, 123), -9},   {RGB(245, 106, 237), -10},
    {RGB(255, 250, 108), -5},  {RGB(254, 193, 80), -7},    {RGB(91, 169, 93), 9},
    {RGB(214, 203, 84), 7},    {RGB(143, 178, 239), -6},
};

// Compares exactly, so the key must have a zero high byte like the RGB values in the table. The
// result cannot tell a listed zone at offset 0 from an unlisted colour.
double OffsetOfKey(COLORREF clrKey)
{
    for (const ZoneKey& key : kZoneKeys)
        if (key.clrKey == clrKey)
            return key.dOffset;
    return 0.0;
}

// Whole hours and minutes of an offset, both without sign.
void SplitOffset(double dOffset, int& nHours, int& nMinutes)
{
    // Both parts are truncated: -3.5 gives 3 and 30, 5.75 gives 5 and 45. The table holds
    // multiples of a quarter hour, which a double stores exactly, so no minute is lost. The caller
    // has to take the sign from the offset itself.
    const double dMagnitude = std::fabs(dOffset);
    nHours = int(dMagnitude);
    nMinutes = int((dMagnitude - nHours) * 60.0);
}

// The wait cursor while the overlays are built; the cursor before comes back afterwards.
class CWaitCursorScope
{
public:
    CWaitCursorScope() : m_hOldCursor(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~CWaitCursorScope() { ::SetCursor(m_hOldCursor); }
    // A copy would set the old cursor a second time when it is destroyed, so copying is ruled out.
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

private:
    HCURSOR m_hOldCursor;
};

} // namespace

// ---- Images ----

void CVzLLMapWnd::LoadImages(bool bLowerIds, bool bLoadZones, bool bInvalidate, bool bUpdate)
{
    // The overlays are derived from the zone index, so they go together with both images before
    // new ones load.
    FreeImages();
    // A missing picture leaves the image empty: the map then runs without background and time zones.
    m_bmpMap.LoadBmpResource(MAKEINTRESOURCEW(bLowerIds ? kLowerMapImageId : kMapImageId), RT_BITMAP, nullptr,
                             false);
    // Without bLoadZones the index stays empty after this call; TimeZoneFromPoint loads it when a
    // zone is first asked for.
    if (bLoadZones &&
        m_bmpZoneIndex.LoadBmpResource(MAKEINTRESOURCEW(bLowerIds ? kLowerZoneImageId : kZoneImageId),
                                       RT_BITMAP, nullptr, true))
        BuildTimeZones(GetZoneHighlightAlpha(), GetZoneBaseAlpha());
    if (bInvalidate)
        InvalidateMap(bUpdate);
}

void CVzLLMapWnd::FreeImages()
{
    FreeTimeZones();
    m_bmpMap.Empty();
    m_bmpZoneIndex.Empty();
}

// ---- Time zones ----

void CVzLLMapWnd::FreeTimeZones()
{
    m_bmpZoneOverlayBase.Empty();
    // Destroys the zones, so pointers handed out by FindTimeZone end here.
    m_zones.clear();
}

// Prepares one overlay per colour in advance so that highlighting needs a single blend. A 32-bit
// copy of the index gets the base alpha everywhere; each zone then starts from that copy and gives
// the highlight alpha to the pixels of its own key colour. If preparing the copy fails, m_zones
// stays empty and lookups find no zone.
void CVzLLMapWnd::BuildTimeZones(BYTE nHighlightAlpha, BYTE nBaseAlpha)
{
    FreeTimeZones();
    if (m_bmpZoneIndex.IsEmpty() || !m_bmpZoneOverlayBase.AssignFromOther(m_bmpZoneIndex) ||
        !m_bmpZoneOverlayBase.Make32())
        return;
    CWaitCursorScope wait;
    const SIZE size = m_bmpZoneOverlayBase.GetSize();
    const RECT rcWhole = {0, 0, size.cx, size.cy};
    m_bmpZoneOverlayBase.SetAlphaInRect(rcWhole, nBaseAlpha);
    CArray<COLORREF, COLORREF> colors;
    m_bmpZoneIndex.CollectColors(colors);
    for (INT_PTR i = 0; i < colors.GetSize(); ++i) {
        auto zone = std::make_unique<WORLD_TIME_ZONE>();
        // Clears the high byte so that the key equals both the RGB values in kZoneKeys and the
        // colour TimeZoneFromPoint returns.
        zone->clrKey = colors[i] & 0x00FFFFFF;
        if (!zone->image.AssignFromOther(m_bmpZoneOverlayBase))
            continue;
        zone->image.SetAlphaInColorRange(zone->clrKey, RGB(0, 0, 0), nHighlightAlpha);
        zone->dOffset = OffsetOfKey(zone->clrKey);
        // std::move is only a cast here; the pointer leaves the local during the assignment, after
        // the key has been read through it. A repeated key would replace the earlier overlay.
        m_zones[zone->clrKey] = std::move(zone);
    }
}

// The map keeps ownership: the pointer is valid only until the zones are freed or rebuilt, which
// LoadImages, FreeImages and BuildTimeZones all do.
const CVzLLMapWnd::WORLD_TIME_ZONE* CVzLLMapWnd::FindTimeZone(COLORREF clrKey) const
{
    const auto it = m_zones.find(clrKey);
    return it == m_zones.end() ? nullptr : it->second.get();
}

COLORREF CVzLLMapWnd::TimeZoneFromPoint(int x, int y)
{
    if (m_bmpZoneOverlayBase.IsEmpty()) {
        // A map asked before its first paint loads the zone index it needs.
        if (m_bmpZoneIndex.IsEmpty())
            LoadImages((GetOptions() & kOptLowerImageIds) != 0, true, false, false);
        else
            BuildTimeZones(GetZoneHighlightAlpha(), GetZoneBaseAlpha());
    }
    const RECT rc = GetClient();
    const POINT pt = {x, y};
    // An empty client rectangle contains no point, so this test also keeps the divisors below from
    // being zero.
    if (m_bmpZoneOverlayBase.IsEmpty() || !::PtInRect(&rc, pt))
        return kNoColor;
    const SIZE size = m_bmpZoneOverlayBase.GetSize();
    // MulDiv rounds to the nearest integer and can land one past the last pixel. With an image 300
    // wide and a client 600 wide, x = 599 gives 299.5, rounded to 300, which is cut to 299.
    const int xImage = std::min<int>(::MulDiv(x - rc.left, size.cx, rc.right - rc.left), size.cx - 1);
    const int yImage = std::min<int>(::MulDiv(y - rc.top, size.cy, rc.bottom - rc.top), size.cy - 1);
    RGBQUAD pixel = {};
    if (!m_bmpZoneOverlayBase.GetPixel(xImage, yImage, pixel))
        return kNoColor;
    return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
}

// ---- Zone texts ----

CString CVzLLMapWnd::WORLD_TIME_ZONE::FormatOffset(bool bWithSign, TCHAR chSeparator) const
{
    int nHours = 0, nMinutes = 0;
    SplitOffset(dOffset, nHours, nMinutes);
    // The sign is kept apart from the hours because an offset between -1 and 0 has 0 hours, which
    // could not carry it. An offset of -3.5 with ':' becomes "-3:30", and 0 becomes "0:00".
    LPCTSTR pszSign = !bWithSign || dOffset == 0.0 ? _T("") : dOffset > 0.0 ? _T("+") : _T("-");
    CString strText;
    strText.Format(_T("%s%d%c%02d"), pszSign, nHours, chSeparator, nMinutes);
    return strText;
}

// Puts the offset on the first line and the zone's date and time, if switched on, below it. The
// zone lookup may build the overlays first; an empty result tells the tip methods that there is
// nothing to show.
CString CVzLLMapWnd::GetTimeZoneText(int x, int y)
{
    const WORLD_TIME_ZONE* pZone = FindTimeZone(TimeZoneFromPoint(x, y));
    if (!pZone)
        return CString();
    CString strText = _T("GMT ") + pZone->FormatOffset(true, _T(':'));
    const CString strTime = GetTimeZoneTimeText(x, y, *pZone);
    if (!strTime.IsEmpty())
        strText += _T('\n') + strTime;
    return strText;
}

CString CVzLLMapWnd::GetTimeZoneTimeText(int, int, const WORLD_TIME_ZONE& zone)
{
    const WORD nOptions = GetOptions();
    if (!(nOptions & (kOptTimeZoneTipDate | kOptTimeZoneTipTime)))
        return CString();
    // Either source is taken as UTC, since the zone's offset is applied to it below.
    COleDateTime time =
        GetReferenceTime().GetStatus() == COleDateTime::valid ? GetReferenceTime() : g_pfnUtcNow();
    int nHours = 0, nMinutes = 0;
    SplitOffset(zone.dOffset, nHours, nMinutes);
    // The span counts in days, so hours are divided by 24 and minutes by 1440: 5 hours 45 minutes
    // is about 0.2396.
    const COleDateTimeSpan span(double(nHours) / 24.0 + double(nMinutes) / 1440.0);
    // SplitOffset dropped the sign, so it picks the direction here. At 02:00 an offset of -3.5
    // gives 22:30 on the day before, and the date line changes with it.
    if (zone.dOffset < 0.0)
        time -= span;
    else
        time += span;
    CString strText;
    if (nOptions & kOptTimeZoneTipDate)
        strText = time.Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
    if (nOptions & kOptTimeZoneTipTime) {
        if (!strText.IsEmpty())
            strText += _T('\n');
        strText += time.Format(VAR_TIMEVALUEONLY, LANG_USER_DEFAULT);
    }
    return strText;
}
