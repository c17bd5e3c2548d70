// CVzLLMapWnd markers and tips: hitting a marker (which snaps the point onto it), the position text and
// the position, marker and time-zone tips in the menu site's shared tip window.
#include "toolkit/pickers/geo/VzLLMapWnd.h"

#include "toolkit/pickers/geo/VzLLPopupMapMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

// ---- Markers ----

POINT CVzLLMapWnd::HitMarker(int x, int y, bool bHovering, bool& bHandled)
{
    bHandled = false;
    POINT pt = {x, y};
    const WORD nOptions = GetOptions();
    if (!(nOptions & kOptShowMarkers))
        return pt;
    const MarkerArray& markers = GetMarkers();
    const MAP_MARKER* pHit = nullptr;
    // A click or drag searches the markers whenever they are shown, while hovering does so only
    // with marker tips on. The first hit in array order wins, even if another marker is nearer.
    if (!bHovering || (nOptions & kOptMarkerTips)) {
        const int nRadiusSquared = m_nMarkerHitRadius * m_nMarkerHitRadius;
        for (const MAP_MARKER& marker : markers) {
            const POINT ptMarker = LatLongToPoint(marker.dLongitude, marker.dLatitude);
            // Compares squared distances to avoid a root. With the hit radius 5, a pointer 3 and 4
            // pixels away gives 25 and hits; 4 and 4 gives 32 and misses.
            const int dx = ptMarker.x - x, dy = ptMarker.y - y;
            // A point already on the marker is left alone, so a snapped point does not snap again.
            if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= nRadiusSquared) {
                pHit = &marker;
                pt = ptMarker;
                break;
            }
        }
    }
    // Outside hovering the marker's own text is not shown, just the position tip at the possibly
    // snapped point.
    if (!bHovering) {
        bHandled = ShowPositionTip(pt.x, pt.y);
        return pt;
    }
    CVzPopupMenuTipWnd* pTip = GetTipWindow();
    if (pHit && pTip && CanShowTips()) {
        CString strText = pHit->strText;
        // The position text already appends the zone text when kOptTimeZoneTip is set, so choosing
        // it first loses nothing and avoids showing the zone twice.
        const CString strMore = (nOptions & kOptPositionTip)   ? GetPositionText(pt.x, pt.y)
                                : (nOptions & kOptTimeZoneTip) ? GetTimeZoneText(pt.x, pt.y)
                                                               : CString();
        if (!strMore.IsEmpty())
            strText += _T('\n') + strMore;
        // The single pixel grows by the hit radius on each side: a radius of 5 makes an 11 by 11
        // target around the marker, not around the pointer.
        RECT rcTarget = {pt.x, pt.y, pt.x + 1, pt.y + 1};
        ::InflateRect(&rcTarget, m_nMarkerHitRadius, m_nMarkerHitRadius);
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcTarget), 2);
        pTip->SetText(strText);
        ShowTip(pTip, rcTarget, (nOptions & kOptMarkerTipNow) != 0);
        bHandled = true;
        return pt;
    }
    bHandled = ShowPositionTip(pt.x, pt.y);
    // The tip window is shared through the menu site, so it is hidden only if this map owns it;
    // otherwise a tip belonging to another window would vanish.
    if (!bHandled && !pHit && pTip && pTip->GetOwnerWnd() == m_hWnd)
        pTip->Hide();
    return pt;
}

// ---- Texts ----

CString CVzLLMapWnd::GetPositionText(int x, int y)
{
    const RECT rc = GetClient();
    const POINT pt = {x, y};
    // PtInRect excludes the right and bottom edge. The empty text returned for a point outside is
    // what makes ShowPositionTip show nothing.
    if (!::PtInRect(&rc, pt))
        return CString();
    double dLongitude = 0.0, dLatitude = 0.0;
    PointToLatLong(pt, dLongitude, dLatitude);
    CString strText = VzLL::FormatLatLong(dLongitude, dLatitude, GetTextMode(), GetTextStyle(), _T("\n"));
    if (GetOptions() & kOptTimeZoneTip) {
        const CString strZone = GetTimeZoneText(x, y);
        if (!strZone.IsEmpty())
            strText += _T('\n') + strZone;
    }
    return strText;
}

// ---- Tips ----

CVzPopupMenuTipWnd* CVzLLMapWnd::GetTipWindow()
{
    // A null result for shape kind 0 makes CanShowTips fail, and that is how the setting reaches
    // the position, marker and zone tips alike.
    return m_nTipShapeKind != 0 ? CVzPopupMenuWnd::GetSite().GetTipWnd() : nullptr;
}

bool CVzLLMapWnd::CanShowTips()
{
    if (!GetTipWindow())
        return false;
    // DYNAMIC_DOWNCAST also yields null for a null parent, so a map without a parent counts as
    // outside the pop-up.
    return !CVzPopupMenuWnd::stat_IsTopMenuOpen() ||
           DYNAMIC_DOWNCAST(CVzLLPopupMapMenuWnd, GetParent()) != nullptr;
}

bool CVzLLMapWnd::ShowTip(CVzPopupMenuTipWnd* pTip, const RECT& rcTarget, bool bImmediate)
{
    if (!pTip || !m_hWnd)
        return false;
    pTip->SetShapeKind(m_nTipShapeKind);
    if (!pTip->ShowForRect(m_hWnd, rcTarget, bImmediate))
        return false;
    if (bImmediate && pTip->GetSafeHwnd()) {
        pTip->ShowWindow(SW_SHOWNOACTIVATE);
        pTip->UpdateWindow();
        // The tip paints now rather than after the caller's work.
        MSG msg;
        // The null window handle takes paint messages of every window of this thread, the map
        // included, so PaintMap can run inside this call. Members used for painting must be
        // consistent before a tip is shown immediately.
        while (::PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    return true;
}

bool CVzLLMapWnd::ShowPositionTip(int x, int y)
{
    if (!(GetOptions() & kOptPositionTip) || !CanShowTips())
        return false;
    const CString strText = GetPositionText(x, y);
    if (strText.IsEmpty())
        return false;
    const RECT rc = GetClient();
    RECT rcTarget = {x, y, x + 1, y + 1};
    // With one coordinate in use the target becomes a strip along its line: the full client height
    // for a longitude, the full width for a latitude.
    if (GetTextMode() == VzLL::kLongitudeOnly) {
        rcTarget.top = rc.top;
        rcTarget.bottom = rc.bottom;
    } else if (GetTextMode() == VzLL::kLatitudeOnly) {
        rcTarget.left = rc.left;
        rcTarget.right = rc.right;
    }
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcTarget), 2);
    // CanShowTips returned true above only because a tip window exists, so the pointer is used
    // without a check.
    CVzPopupMenuTipWnd* pTip = GetTipWindow();
    pTip->SetText(strText);
    return ShowTip(pTip, rcTarget, (GetOptions() & kOptPositionTipNow) != 0);
}

bool CVzLLMapWnd::ShowTimeZoneTip(int x, int y)
{
    if (!(GetOptions() & kOptTimeZoneTip) || !CanShowTips())
        return false;
    const CString strText = GetTimeZoneText(x, y);
    if (strText.IsEmpty())
        return false;
    const RECT rc = GetClient();
    // The target is a one-pixel column over the full height of the map, whatever the y of the
    // point.
    RECT rcTarget = {x, rc.top, x + 1, rc.bottom};
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcTarget), 2);
    CVzPopupMenuTipWnd* pTip = GetTipWindow();
    pTip->SetText(strText);
    return ShowTip(pTip, rcTarget, (GetOptions() & kOptTimeZoneTipNow) != 0);
}
