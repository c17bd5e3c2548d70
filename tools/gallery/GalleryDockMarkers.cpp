// Gallery section of the dock markers: the outer group, the compass and the compass with its tab
// centre as the theme lays them out (each part clipped to its region), the drop-place highlight blended
// over the cell as a band and as a tab group, and the markers' margins and alpha.
#include "tools/gallery/GallerySections.h"

#include "toolkit/core/images/VzImageBlock.h"
#include "toolkit/paint/ops/docking/VzDockMarker.h"

namespace {
using Marker = CVzPaintManager::DockMarkerBase;

// Draws a marker and its parts at their places, moved by the offset from screen to cell.
void DrawMarker(CDC& dc, Marker& marker, CPoint offset)
{
    if (!marker.m_bmpNormal.IsEmpty()) {
        CRect rc = marker.m_rcMarker;
        rc.OffsetRect(offset);
        const int nSaved = dc.SaveDC();
        if (marker.m_rgn.m_hObject) {
            CRgn clip;
            clip.CreateRectRgn(0, 0, 0, 0);
            clip.CopyRgn(&marker.m_rgn);
            clip.OffsetRgn(rc.TopLeft());
            dc.SelectClipRgn(&clip);
        }
        if (!marker.m_bmpBackground.IsEmpty())
            marker.m_bmpBackground.DrawWhole(dc.m_hDC, rc);
        const SIZE size = marker.m_bmpNormal.GetSize();
        marker.m_bmpNormal.DrawAt(dc.m_hDC, rc.left + marker.m_xPicture, rc.top + marker.m_yPicture, size.cx,
                                  size.cy);
        dc.RestoreDC(nSaved);
    }
    for (INT_PTR i = 0; i < marker.m_arrChildren.GetSize(); ++i)
        DrawMarker(dc, *marker.m_arrChildren[i], offset);
}

// The highlight blended into what the cell shows, as the window without layered windows draws it.
void DrawHighlight(CDC& dc, CVzPaintManager& theme, const RECT& cell, bool bShaped)
{
    const CRect rc(cell);
    CVzBitmap under;
    if (!under.AssignFromDcArea(dc.m_hDC, rc) || !under.Make32())
        return;
    const CRect rcBody(0, 0, rc.Width(), bShaped ? rc.Height() - 18 : rc.Height());
    const CRect rcTab(8, rcBody.bottom, 44, rc.Height());
    auto* pPixels =
        reinterpret_cast<COLORREF*>(ImagePixels(const_cast<BITMAPINFOHEADER*>(under.GetImageBlock())));
    theme.PaintDockHighlightPixels(pPixels, rc.Width(), rc.Height(), bShaped, false, rcBody, rcTab,
                                   COLORREF(-1), COLORREF(-1), 2);
    under.DrawWhole(dc.m_hDC, rc);
}
} // namespace

void GalleryDockMarkers(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Dock markers and the drop-place highlight");
    const int nStyle = theme.QueryDockMarkerType();
    const struct
    {
        LPCWSTR name;
        int nType;
        SIZE size;
    } groups[] = {{L"outer group", Marker::kOuterGroup, {180, 130}},
                  {L"compass", Marker::kCompass, {120, 120}},
                  {L"compass with tab centre", Marker::kCompassWithCentre, {120, 120}}};
    for (const auto& group : groups) {
        const RECT cell = sheet.Cell(group.name, group.size);
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_APPWORKSPACE));
        Marker marker(&theme, nStyle, Marker::kNone, CRect());
        const CRect rcArea(0, 0, group.size.cx, group.size.cy);
        if (marker.Create(false, group.nType, rcArea))
            DrawMarker(sheet.Dc(), marker, CPoint(cell.left, cell.top));
    }
    for (bool bShaped : {false, true}) {
        const RECT cell = sheet.Cell(bShaped ? L"highlight, tab group" : L"highlight, band", {120, 80});
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_WINDOW));
        DrawHighlight(sheet.Dc(), theme, cell, bShaped);
    }
    CRect margins;
    theme.GetDockMarkerMargins(margins);
    CString metrics;
    metrics.Format(L"style %d, margin %ld, alpha %d / %d hovered, tinted %d", nStyle, margins.left,
                   theme.GetDockMarkerAlpha(false, nullptr), theme.GetDockMarkerAlpha(true, nullptr),
                   theme.IsDockMarkerTinted(Marker::kTop) ? 1 : 0);
    sheet.Cell(metrics, {theme.ScaleForDpi(300, 0), 4});
}
