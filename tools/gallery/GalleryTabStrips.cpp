// Gallery section of tab strips as a tab window paints them through the theme: the client area with
// its band, three items (the selected one painted last), and a list and a close button, on every side
// of the page, ungrouped and grouped.
#include "tools/gallery/GallerySections.h"

#include "toolkit/core/commands/VzCmdIcon.h"

namespace {

// Builds each strip the way a tab window would: it splits a cell into items, band and page, paints
// the page and the client area, then measures, places and paints three items, and last adds two
// buttons. Later steps draw over earlier ones, so their order matters. The orientation number
// drives both the geometry and the flags given to the theme.
struct Strip
{
    LPCWSTR name;
    int orientation;
};
constexpr Strip kStrips[] = {{L"top", 0}, {L"bottom", 1}, {L"left", 2}, {L"right", 3}};
constexpr LPCWSTR kTexts[] = {L"&Values", L"Graph", L"Log"};
constexpr int kItemCount = 3, kSelectedItem = 0;

// The item area along the strip's side of the cell, the band between it and the page.
void StripAreas(const RECT& cell, int o, int thickness, int bandThickness, RECT& items, RECT& rcBand)
{
    // Both rectangles start as the whole cell, so each case moves only the edges across the strip
    // and the length stays full.
    items = rcBand = cell;
    switch (o) {
    case 0:
        // With the cell's top at 100, a thickness of 26 and a band of 4, the items run from 100 to
        // 126 and the band from 126 to 130; the rest is page. The other cases mirror this.
        items.bottom = cell.top + thickness, rcBand.top = items.bottom,
        rcBand.bottom = rcBand.top + bandThickness;
        break;
    case 1:
        items.top = cell.bottom - thickness, rcBand.bottom = items.top,
        rcBand.top = rcBand.bottom - bandThickness;
        break;
    case 2:
        items.right = cell.left + thickness, rcBand.left = items.right,
        rcBand.right = rcBand.left + bandThickness;
        break;
    default:
        items.left = cell.right - thickness, rcBand.right = items.left,
        rcBand.left = rcBand.right - bandThickness;
        break;
    }
}

void PaintStrip(CGallerySheet& sheet, CVzPaintManager& theme, const Strip& strip, bool grouped,
                CVzCmdIcon& icon)
{
    CString caption;
    caption.Format(L"%s%s", strip.name, grouped ? L" grouped" : L"");
    // Orientations 0 and 1 are horizontal, and even numbers lie at the top or left. So 2 gives
    // vertical and topLeft, the left strip.
    const bool horz = strip.orientation < 2, topLeft = strip.orientation % 2 == 0;
    const int length = theme.ScaleForDpi(260, 2), thickness = theme.ScaleForDpi(26, 2);
    const int band = theme.ScaleForDpi(4, 2), page = theme.ScaleForDpi(30, 2);
    const SIZE size = horz ? SIZE{length, thickness + band + page} : SIZE{thickness + band + page, length};
    const RECT cell = sheet.Cell(caption, size);
    CDC& dc = sheet.Dc();
    RECT items, rcBand;
    StripAreas(cell, strip.orientation, thickness, band, items, rcBand);
    // The tab window is the strip with its band; the page beside it belongs to another window.
    RECT client, rcPage = cell;
    ::UnionRect(&client, &items, &rcBand);
    // The page takes what the client rectangle leaves of the cell, so the two meet without
    // overlap.
    switch (strip.orientation) {
    case 0:
        rcPage.top = client.bottom;
        break;
    case 1:
        rcPage.bottom = client.top;
        break;
    case 2:
        rcPage.left = client.right;
        break;
    default:
        rcPage.right = client.left;
        break;
    }
    dc.FillSolidRect(&rcPage, theme.ColorByIndex(COLOR_3DFACE));
    theme.PaintTabClientArea(dc, client, items, rcBand, strip.orientation, grouped, nullptr);

    // Vertical strips paint with the rotated font, but the loop below measures with fontNormal, so
    // measured.right is the text's length in both directions.
    CFont& font = horz ? theme.fontNormal : theme.fontNormalVertRight;
    RECT rcItems[kItemCount];
    SIZE extents[kItemCount];
    int along = theme.ScaleForDpi(4, 2);
    for (int i = 0; i < kItemCount; ++i) {
        RECT measured = {};
        CFont* old = dc.SelectObject(&theme.fontNormal);
        dc.DrawText(kTexts[i], &measured, DT_CALCRECT | DT_SINGLELINE);
        dc.SelectObject(old);
        extents[i] = {measured.right, measured.bottom};
        // The width is text, icon and 12 scaled units of padding. The height is 2 less than the
        // strip, matching the two-pixel inset below. The theme may change this size, but only cx
        // is read back.
        SIZE item = {measured.right + icon.GetSize().cx + theme.ScaleForDpi(12, 2), thickness - 2};
        theme.AdjustTabItemSize(nullptr, i, dc, item);
        const int extent = item.cx;
        // Items hang from the side away from the page, two pixels in.
        RECT r = items;
        if (horz) {
            r.left = items.left + along, r.right = r.left + extent;
            (topLeft ? r.top : r.bottom) += topLeft ? 2 : -2;
        } else {
            r.top = items.top + along, r.bottom = r.top + extent;
            (topLeft ? r.left : r.right) += topLeft ? 2 : -2;
        }
        // The theme adjusts the rectangle after it is placed, while along advances by the extent.
        // A shifted or widened item therefore does not move those after it.
        theme.AdjustTabItemRect(r, nullptr);
        rcItems[i] = r;
        // Ungrouped items touch; grouped ones are set 4 scaled units apart.
        along += extent + (grouped ? theme.ScaleForDpi(4, 2) : 0);
    }
    // The first pass paints the unselected items and the second the selected one, so that where it
    // overlaps its neighbours it stays on top.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kItemCount; ++i) {
            const bool selected = i == kSelectedItem;
            if (selected != (pass == 1))
                continue;
            theme.PaintTabItem(dc, items, topLeft, horz, selected, false, grouped, selected, false,
                               rcItems[i], extents[i].cx, extents[i].cy, &font, kTexts[i], &icon, nullptr, i,
                               COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1), false);
        }

    // The list button, hovered, and the close button at the strip's far end.
    const int button = theme.ScaleForDpi(16, 2);
    // Button 0 is the close button at the very end, and button 1 is the hovered list button one
    // step inward. With items.right at 300, a margin of 4 and a button of 16, they span 280 to 296
    // and 262 to 278.
    for (int b = 0; b < 2; ++b) {
        RECT r;
        if (horz) {
            const int right = items.right - theme.ScaleForDpi(4, 2) - b * (button + 2);
            r = {right - button, (items.top + items.bottom - button) / 2, right,
                 (items.top + items.bottom + button) / 2};
        } else {
            // On vertical strips the far end is the bottom, so the same steps run upward.
            const int bottom = items.bottom - theme.ScaleForDpi(4, 2) - b * (button + 2);
            r = {(items.left + items.right - button) / 2, bottom - button,
                 (items.left + items.right + button) / 2, bottom};
        }
        theme.PaintTabButton(dc, r,
                             b == 0 ? CVzPaintManager::kTabButtonClose : CVzPaintManager::kTabButtonList,
                             topLeft, horz, true, b == 1, false, grouped, nullptr, 0, false);
    }
}

} // namespace

// One sample icon serves all eight strips, four ungrouped and then four grouped. PaintStrip takes
// it by reference and uses its width when sizing the items.
void GalleryTabStrips(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Tab strips (client area, items, buttons)");
    CVzCmdIcon icon;
    MakeGallerySampleIcon(icon, theme.ScaleForDpi(16, 2));
    for (bool grouped : {false, true})
        for (const Strip& strip : kStrips)
            PaintStrip(sheet, theme, strip, grouped, icon);
    // The window background gets a plain cell of its own, with no strip over it and a null pointer
    // in place of a window.
    theme.PaintTabWindowBackground(sheet.Dc(), sheet.Cell(L"tab window background", SIZE{theme.ScaleForDpi(160, 0),
                                                                                          theme.ScaleForDpi(40, 1)}),
                                   nullptr, 0);
}
