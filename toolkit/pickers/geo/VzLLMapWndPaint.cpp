// CVzLLMapWnd painting: the stretched map with the highlighted time zone, the markers, and the
// cross-hair lines at the value, the hovered point and the dragged point.
#include "toolkit/pickers/geo/VzLLMapWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzStretchModeScope.h"

#include <algorithm>

// Draws the map in layers from PaintMap: the picture and the highlighted zone first, then the
// markers, then the value, hover and drag lines, so a later layer covers an earlier one. The text
// mode picks the line directions; the options and the tracking state pick which sets of lines
// appear. Painting can also load, since the background step fetches missing images and the zone
// lookup may build the overlays. The three line methods differ in the point they take and share
// PaintLines, which draws shadow and line. Brushes and pens are locals, so each is deselected
// before it is destroyed.
void CVzLLMapWnd::PaintMap(CDC& dc)
{
    const RECT rcClient = GetClient();
    if (::IsRectEmpty(&rcClient) || !dc.RectVisible(&rcClient))
        return;
    PaintBackground(dc);
    PaintMarkers(dc);
    bool bHorz = false, bVert = false;
    switch (GetTextMode()) {
    case VzLL::kLongitudeLatitude:
    case VzLL::kLatitudeLongitude:
        bHorz = bVert = true;
        break;
    case VzLL::kLongitudeOnly:
        bVert = true;
        break;
    case VzLL::kLatitudeOnly:
        bHorz = true;
        break;
    default:
        break;
    }
    const WORD nOptions = GetOptions();
    if (nOptions & kOptShowValueLines)
        PaintValueLines(dc, m_clrValueLine, m_clrValueLineShadow, bHorz, bVert);
    if (m_nTrackingState == kTrackHover && (nOptions & kOptShowHoverLines))
        PaintHoverLines(dc, m_clrHoverLine, m_clrHoverLineShadow, bHorz, bVert);
    if (m_nTrackingState == kTrackDrag && !(nOptions & kOptDragTracksValue))
        PaintDragLines(dc, m_clrDragLine, m_clrDragLineShadow, bHorz, bVert);
}

void CVzLLMapWnd::PaintBackground(CDC& dc)
{
    const RECT rcClient = GetClient();
    const WORD nOptions = GetOptions();
    const bool bZones = (nOptions & (kOptHighlightTimeZone | kOptTimeZoneTip)) != 0;
    // The zone index counts as needed only while a zone option is on, so switching one on later
    // leads to a load here. LoadImages empties both images first, which means a missing index
    // reloads the picture too. Invalidation stays off because this already runs inside a paint and
    // would only request another one.
    if (m_bmpMap.IsEmpty() || (bZones && m_bmpZoneIndex.IsEmpty()))
        LoadImages((nOptions & kOptLowerImageIds) != 0, bZones, false, false);
    if (m_bmpMap.IsEmpty()) {
        // Without its picture the map is a plain window-coloured area that still takes positions.
        CVzPaintManager* pTheme = GetBridgePaintManager();
        dc.FillSolidRect(&rcClient,
                         pTheme ? pTheme->ColorByIndex(COLOR_WINDOW, this) : ::GetSysColor(COLOR_WINDOW));
    } else {
        CVzStretchModeScope stretch(dc);
        m_bmpMap.DrawWhole(dc.GetSafeHdc(), rcClient, SRCCOPY);
    }
    if (!(nOptions & kOptHighlightTimeZone))
        return;
    // A point that was never set holds kNoCoordinate, and a point outside the client area gets
    // kNoColor from TimeZoneFromPoint. Both leave the map without a highlight.
    const POINT pt = m_nTrackingState == kTrackDrag ? m_ptDrag : m_ptHover;
    if (pt.x == kNoCoordinate || pt.y == kNoCoordinate)
        return;
    // Must run before the search in m_zones, because this call can load the zone index and build
    // the very overlays that are searched.
    const COLORREF clrKey = TimeZoneFromPoint(pt.x, pt.y);
    const auto it = m_zones.find(clrKey);
    if (clrKey == kNoColor || it == m_zones.end())
        return;
    CVzStretchModeScope stretch(dc);
    RECT rcDest = rcClient;
    // The overlay is stretched to the same rectangle as the picture, so the zones line up with it
    // even when the two images differ in size.
    it->second->image.AlphaBlendWhole(dc.GetSafeHdc(), rcDest, 255);
}

int CVzLLMapWnd::GetMarkerRadius() const
{
    const RECT rc = GetClient();
    const int nSide = std::min<int>(rc.right - rc.left, rc.bottom - rc.top);
    // With the default settings a 600 by 300 client gives 300 / 150 = 2, a shorter side of 450
    // gives 3, and 900 gives 6, which is cut to 4. The inner max prevents a division by zero; the
    // minimum must not exceed the maximum, as std::clamp requires.
    return std::clamp(nSide / std::max(m_nMarkerRadiusDivisor, 1), m_nMarkerRadiusMin, m_nMarkerRadiusMax);
}

void CVzLLMapWnd::PaintMarkers(CDC& dc)
{
    if (!(GetOptions() & kOptShowMarkers))
        return;
    const MarkerArray& markers = GetMarkers();
    if (markers.empty())
        return;
    const int r = GetMarkerRadius();
    for (const MAP_MARKER& marker : markers) {
        const POINT pt = LatLongToPoint(marker.dLongitude, marker.dLatitude);
        const COLORREF clr = dc.GetNearestColor(marker.clr == kNoColor ? m_clrMarker : marker.clr);
        CBrush brush;
        if (!brush.CreateSolidBrush(clr))
            continue;
        CBrush* pOldBrush = dc.SelectObject(&brush);
        // GDI leaves out the right and bottom edge of the box, hence the + 1: a radius of 3 covers
        // pt.x - 3 to pt.x + 3, seven pixels centred on the position.
        dc.Ellipse(pt.x - r, pt.y - r, pt.x + r + 1, pt.y + r + 1);
        dc.SelectObject(pOldBrush);
        CVzPaintManager::stat_PaintShadedEllipseOutline(
            dc.GetSafeHdc(), pt, r, r,
            CVzPaintManager::stat_AdjustColorHLS(clr, 0.0, m_dMarkerLightShade, 0.0),
            CVzPaintManager::stat_AdjustColorHLS(clr, 0.0, m_dMarkerDarkShade, 0.0));
    }
}

void CVzLLMapWnd::PaintValueLines(CDC& dc, COLORREF clr, COLORREF clrShadow, bool bHorz, bool bVert)
{
    const POINT pt = GetValuePoint();
    // Each axis is dropped on its own: a longitude outside the map removes the vertical line while
    // the horizontal one still shows the latitude.
    PaintLines(dc, pt.x, pt.y, m_sizeShadowOffset.cx, m_sizeShadowOffset.cy, clr, clrShadow,
               bHorz && pt.y != kNoCoordinate, bVert && pt.x != kNoCoordinate);
}

void CVzLLMapWnd::PaintHoverLines(CDC& dc, COLORREF clr, COLORREF clrShadow, bool bHorz, bool bVert)
{
    const POINT pt = GetHoverPoint();
    PaintLines(dc, pt.x, pt.y, m_sizeShadowOffset.cx, m_sizeShadowOffset.cy, clr, clrShadow,
               bHorz && pt.y != kNoCoordinate, bVert && pt.x != kNoCoordinate);
}

void CVzLLMapWnd::PaintDragLines(CDC& dc, COLORREF clr, COLORREF clrShadow, bool bHorz, bool bVert)
{
    const POINT pt = GetDragPoint();
    PaintLines(dc, pt.x, pt.y, m_sizeShadowOffset.cx, m_sizeShadowOffset.cy, clr, clrShadow,
               bHorz && pt.y != kNoCoordinate, bVert && pt.x != kNoCoordinate);
}

void CVzLLMapWnd::PaintLines(CDC& dc, int x, int y, int dx, int dy, COLORREF clr, COLORREF clrShadow,
                             bool bHorz, bool bVert)
{
    if ((!bHorz && !bVert) || (clr == kNoColor && clrShadow == kNoColor))
        return;
    const RECT rc = GetClient();
    const auto DrawLines = [&](int xLine, int yLine, COLORREF clrLine, bool bLineHorz, bool bLineVert) {
        CPen pen;
        if (!pen.CreatePen(PS_SOLID, 1, clrLine))
            return;
        CPen* pOldPen = dc.SelectObject(&pen);
        if (bLineVert) {
            dc.MoveTo(xLine, rc.top);
            // LineTo does not draw its end point, so ending at rc.bottom fills the last client
            // row, rc.bottom - 1.
            dc.LineTo(xLine, rc.bottom);
        }
        if (bLineHorz) {
            dc.MoveTo(rc.left, yLine);
            dc.LineTo(rc.right, yLine);
        }
        dc.SelectObject(pOldPen);
    };
    // The shadow goes first so that the line stays on top where they cross. A vertical line moves
    // only with dx and a horizontal one only with dy; with a zero offset the shadow would lie
    // exactly under its line, so it is skipped. For x = 100, y = 50 and the offset (1, 1) the
    // shadows stand at 101 and 51.
    if (clrShadow != kNoColor && (dx != 0 || dy != 0))
        DrawLines(x + dx, y + dy, clrShadow, bHorz && dy != 0, bVert && dx != 0);
    if (clr != kNoColor)
        DrawLines(x, y, clr, bHorz, bVert);
}
