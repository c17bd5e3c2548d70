// The map markers of the latitude/longitude settings and the default table of cities and poles that
// an empty marker array is filled with while markers are shown.
#include "toolkit/pickers/VzLLBaseControlProperties.h"

#include <iterator>

namespace {

// Supplies the markers a map shows, falling back to a built-in table when the owner has set none.
// GetMarkers returns the settings' own array by reference, so the owner reads and edits markers in
// place through it. Each call first brings that array in line with the marker option: it is
// emptied while the option is off and filled from the table if it is empty while the option is on.
// Table rows are in degrees, and the fill converts them to the seconds that positions use.
struct DefaultMarker
{
    LPCTSTR pszCity;
    LPCTSTR pszCountry;           // empty for the poles
    double dLatitude, dLongitude; // degrees, negative to the south and west
};

constexpr COLORREF kPoleColor = RGB(255, 0, 0);

// Each row gives latitude before longitude, the reverse of the order in MAP_MARKER. Fractions are
// decimal parts of a degree, not minutes: 33.4 means 33 degrees 24 minutes. The country must not
// be null, as the fill reads its first character; a place without one takes an empty string, which
// also marks it as a pole.
constexpr DefaultMarker kDefaultMarkers[] = {
    {_T("Anchorage"), _T("Alaska, USA"), 61.17, -150.0},
    {_T("Athens"), _T("Greece"), 38.0, 23.73},
    {_T("Baghdad"), _T("Iraq"), 33.4, 44.4},
    {_T("Bangkok"), _T("Thailand"), 13.73, 100.5},
    {_T("Beijing"), _T("China"), 39.92, 116.43},
    {_T("Berlin"), _T("Germany"), 52.53, 13.42},
    {_T("Bermuda"), _T("Bermuda"), 32.3, -64.7},
    {_T("Boston"), _T("Massachusetts, USA"), 42.33, -71.08},
    {_T("Brasilia"), _T("Brazil"), -15.8, -47.9},
    {_T("Brazzaville"), _T("Congo"), -4.2, 15.3},
    {_T("Buenos Aires"), _T("Argentina"), -34.67, -58.5},
    {_T("Cairo"), _T("Egypt"), 31.05, 31.25},
    {_T("Calcutta"), _T("India"), 22.5, 88.3},
    {_T("Cape Town"), _T("South Africa"), -33.93, 18.47},
    {_T("Casablanca"), _T("Morocco (Rabat)"), 33.6, -7.6},
    {_T("Chicago"), _T("Illinois, USA"), 41.83, -87.75},
    {_T("Dallas"), _T("Texas, USA"), 32.78, -96.8},
    {_T("New Delhi"), _T("India"), 28.63, 77.2},
    {_T("Denver"), _T("Colorado, USA"), 39.75, -105.0},
    {_T("Dubai"), _T("UAE (Abu Dhabi)"), 24.23, 55.28},
    {_T("Easter Island"), _T("Easter Island"), -27.1, -109.4},
    {_T("Fiji"), _T("Fiji"), -18.0, 178.1},
    {_T("Guam"), _T("Guam"), 13.5, 144.8},
    {_T("Helsinki"), _T("Finland"), 60.13, 25.0},
    {_T("Hong Kong"), _T("Hong Kong"), 22.2, 114.1},
    {_T("Honolulu"), _T("Hawaii, USA"), 21.32, -157.83},
    {_T("Irkutsk"), _T("Irkutsk, Russia"), 52.2, 104.3},
    {_T("Istanbul"), _T("Turkey (Ankara)"), 41.0, 29.0},
    {_T("Jakarta"), _T("Indonesia"), -6.13, 106.75},
    {_T("Jerusalem"), _T("Israel"), 31.8, 35.2},
    {_T("Kabul"), _T("Afghanistan"), 34.5, 69.2},
    {_T("Kathmandu"), _T("Nepal"), 27.7, 85.3},
    {_T("Kiev"), _T("Ukraine"), 50.4, 30.5},
    {_T("Kuala Lumpur"), _T("Malaysia"), 3.13, 101.7},
    {_T("Lagos"), _T("Nigeria"), 6.45, 3.47},
    {_T("Lima"), _T("Peru"), -12.1, -77.05},
    {_T("London"), _T("United Kingdom"), 51.5, -0.17},
    {_T("Madrid"), _T("Spain"), 40.42, -3.72},
    {_T("Manila"), _T("The Phillipines"), 14.6, 121.0},
    {_T("Mecca"), _T("Saudi Arabia"), 21.5, 39.8},
    {_T("Mexico City"), _T("Mexico"), 19.4, -99.1},
    {_T("Miami"), _T("Florida, USA"), 25.8, -80.2},
    {_T("Monrovia"), _T("Liberia"), 6.2, -10.8},
    {_T("Montreal"), _T("Quebec, Canada"), 45.5, -73.5},
    {_T("Moscow"), _T("Russia"), 55.75, 37.7},
    {_T("Nairobi"), _T("Kenya"), -1.28, 36.83},
    {_T("Oslo"), _T("Norway"), 59.93, 10.75},
    {_T("Paris"), _T("France"), 48.87, 2.33},
    {_T("Perth"), _T("Australia"), -32.0, 115.9},
    {_T("Portland"), _T("Oregon, USA"), 45.5, -122.5},
    {_T("Quito"), _T("Ecuador"), -0.2, -78.5},
    {_T("Reykjavik"), _T("Iceland"), 64.15, -21.97},
    {_T("Rio de Janeiro"), _T("Brazil"), -22.88, -43.28},
    {_T("Rome"), _T("Italy"), 41.88, 12.5},
    {_T("Ho Chi Minh City"), _T("Vietnam (Hanoi)"), 11.0, 106.7},
    {_T("San Francisco"), _T("California, USA"), 37.75, -122.45},
    {_T("San Jose"), _T("Costa Rica"), 9.98, -84.07},
    {_T("San Juan"), _T("Puerto Rico"), 18.5, -66.1},
    {_T("Santiago"), _T("Chile"), -33.5, -70.7},
    {_T("Singapore"), _T("Singapore"), 1.2, 103.9},
    {_T("Sofia"), _T("Bulgaria"), 42.67, 23.3},
    {_T("Stockholm"), _T("Sweden"), 59.33, 18.08},
    {_T("Sydney"), _T("Australia"), -33.92, 151.17},
    {_T("Tahiti"), _T("Tahiti"), -17.6, -149.5},
    {_T("Timbuktu"), _T("Mali (Bamako)"), 16.8, -3.0},
    {_T("Tokyo"), _T("Japan"), 35.67, 139.75},
    {_T("Toronto"), _T("Ontario, Canada"), 43.7, -79.42},
    {_T("Tripoli"), _T("Libya"), 32.9, 13.2},
    {_T("Ulan Bator"), _T("Mongolia"), 47.9, 106.9},
    {_T("Vancouver"), _T("B.C., Canada"), 49.22, -123.1},
    {_T("Vienna"), _T("Austria"), 48.22, 16.37},
    {_T("Washington"), _T("United States"), 38.9, -77.0},
    {_T("Wellington"), _T("New Zealand"), -41.28, 174.78},
    {_T("Yellowknife"), _T("N.T., Canada"), 62.5, -114.3},
    {_T("North Pole"), _T(""), 90.0, 0.0},
    {_T("South Pole"), _T(""), -90.0, 0.0},
};

} // namespace

// To replace the defaults, an owner turns the option on, clears the returned array and adds its
// own markers before the next call. An array left empty is filled with the defaults again.
CVzLLBaseControlProperties::MarkerArray& CVzLLBaseControlProperties::GetMarkers()
{
    // Markers the owner added are dropped here too, so turning the option off and on brings back
    // the defaults if this runs in between.
    if (!(m_nOptions & kOptShowMarkers)) {
        m_markers.clear();
        return m_markers;
    }
    if (!m_markers.empty())
        return m_markers;
    // The array is empty at this point, and reserving the full table size avoids reallocations
    // during the fill.
    m_markers.reserve(std::size(kDefaultMarkers));
    for (const DefaultMarker& row : kDefaultMarkers) {
        // A fresh marker for each row starts with the colour -1, so a pole's red does not carry
        // over to another row.
        MAP_MARKER marker;
        // At 3600 seconds to the degree, Anchorage's latitude of 61.17 becomes 220212.
        marker.dLatitude = row.dLatitude * VzLL::kSecondsPerDegree;
        marker.dLongitude = row.dLongitude * VzLL::kSecondsPerDegree;
        marker.strText = row.pszCity;
        // A country equal to the city is left out, so Singapore gets one line while Athens gets
        // "Athens" and "Greece" on two. The emptiness test is repeated below because this
        // condition also fails for such equal names, which must keep the map's colour.
        if (*row.pszCountry && lstrcmp(row.pszCountry, row.pszCity) != 0) {
            marker.strText += _T('\n');
            marker.strText += row.pszCountry;
        } else if (!*row.pszCountry) {
            marker.clr = kPoleColor;
        }
        m_markers.push_back(marker);
    }
    return m_markers;
}
