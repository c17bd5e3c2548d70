// Gallery section of the static drawing helpers: pixel glyphs, dotted lines, outlines, edge lines, the
// shaded ellipse, gradients, checker patterns, the transparent blit, tab-strip button glyphs, the
// themed header item and the colour icons.
#include "tools/gallery/GallerySections.h"

namespace {

// Exercises the static paint helpers in three groups, which share nothing but the sheet and the
// theme passed to them. Most of these helpers take their colours as arguments, so the code looks
// them up in the theme first and the cells follow the current look. Each sample asks the sheet for
// a cell and then paints into the rectangle it gets back. Bitmaps, brushes and icons made for a
// sample are released here after use. The tables below drive the tab-button grid, where codes,
// states and directions are crossed.
struct TabButton
{
    int code;
    LPCWSTR name;
};
constexpr TabButton kTabButtons[] = {
    {CVzPaintManager::kTabButtonScrollStart, L"start"}, {CVzPaintManager::kTabButtonScrollEnd, L"end"},
    {CVzPaintManager::kTabButtonHelp, L"help"},         {CVzPaintManager::kTabButtonClose, L"close"},
    {CVzPaintManager::kTabButtonList, L"list"},         {CVzPaintManager::kTabButtonHome, L"home"},
    {CVzPaintManager::kTabButtonEnd, L"end bar"},
};

struct ButtonState
{
    LPCWSTR name;
    bool enabled, hover, pushed;
};
// Hover and pushed are never set together here, so the pushed cells show that flag on its own.
constexpr ButtonState kButtonStates[] = {
    {L"normal", true, false, false},
    {L"hover", true, true, false},
    {L"pushed", true, false, true},
    {L"disabled", false, false, false},
};

void PixelGlyphs(CGallerySheet& sheet, CVzPaintManager& theme)
{
    const COLORREF ink = theme.ColorByIndex(COLOR_BTNTEXT);
    sheet.Heading(L"Pixel glyphs, dotted lines and outlines");
    RECT cell = sheet.Cell(L"check mark", {16, 16});
    // The helper takes a top left point, not a rectangle; an offset of 4 keeps the glyph off the
    // edge of the 16 pixel cell.
    CVzPaintManager::stat_PaintCheckMark(sheet.Dc(), cell.left + 4, cell.top + 4, ink);
    cell = sheet.Cell(L"square dot", {16, 16});
    CVzPaintManager::stat_PaintDotSquare(sheet.Dc(), cell.left + 4, cell.top + 4, ink);
    cell = sheet.Cell(L"round dot", {16, 16});
    CVzPaintManager::stat_PaintDotRound(sheet.Dc(), cell.left + 4, cell.top + 4, ink);
    cell = sheet.Cell(L"dotted lines", {40, 24});
    CVzPaintManager::stat_PaintDottedLineH(sheet.Dc(), cell.left, cell.right, cell.top + 2, ink);
    CVzPaintManager::stat_PaintDottedLineV(sheet.Dc(), cell.left + 2, cell.top, cell.bottom, ink);
    cell = sheet.Cell(L"3D no corners", {40, 24});
    CVzPaintManager::stat_Draw3dRectNoCorners(sheet.Dc(), cell, theme.ColorByIndex(COLOR_3DHIGHLIGHT),
                                              theme.ColorByIndex(COLOR_3DDKSHADOW));
    const LPCWSTR edges[] = {L"edge top", L"edge bottom", L"edge left", L"edge right"};
    // The index is both the caption position and the edge code given to the helper, so the order
    // of the names must stay top, bottom, left, right.
    for (int edge = 0; edge < 4; ++edge) {
        cell = sheet.Cell(edges[edge], {40, 24});
        RECT inner = cell;
        ::InflateRect(&inner, -6, -5);
        // Outer and inner rectangles are both needed: the inset of 6 and 5 turns a 40 by 24 cell
        // into an inner area of 28 by 14.
        CVzPaintManager::stat_PaintRectWithEdgeLine(sheet.Dc(), cell, inner, edge, false,
                                                    theme.ColorByIndex(COLOR_3DFACE), theme.ColorByIndex(COLOR_WINDOW),
                                                    theme.ColorByIndex(COLOR_HIGHLIGHT));
    }
    cell = sheet.Cell(L"shaded ellipse", {theme.ScaleForDpi(40, 0), theme.ScaleForDpi(24, 1)});
    // Takes a centre and two radii. At 96 DPI the 40 by 24 cell gives radii of 18 and 10, the 2
    // taken off keeping the outline within the cell.
    CVzPaintManager::stat_PaintShadedEllipseOutline(
        sheet.Dc().m_hDC, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2},
        (cell.right - cell.left) / 2 - 2, (cell.bottom - cell.top) / 2 - 2, RGB(255, 255, 255), RGB(0, 0, 0));
}

void GradientsAndBitmaps(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Gradients, patterns and bitmaps");
    const COLORREF face = theme.ColorByIndex(COLOR_3DFACE), shadow = theme.ColorByIndex(COLOR_3DSHADOW),
                   highlight = theme.ColorByIndex(COLOR_HIGHLIGHT);
    const SIZE band = {theme.ScaleForDpi(60, 0), theme.ScaleForDpi(24, 1)};
    RECT cell = sheet.Cell(L"gradient", band);
    CVzPaintManager::stat_PaintGradientRect(sheet.Dc(), cell, face, highlight, false, 256);
    cell = sheet.Cell(L"vertical", band);
    CVzPaintManager::stat_PaintGradientRect(sheet.Dc(), cell, face, highlight, true, 256);
    cell = sheet.Cell(L"three colours", band);
    CVzPaintManager::stat_PaintGradientRect3Colors(sheet.Dc(), cell, face, highlight, shadow, true, 1, 3, 256);
    cell = sheet.Cell(L"8 steps", band);
    // The same helper as the first gradient with 8 in place of 256 as the last argument, so that
    // the separate bands can be seen.
    CVzPaintManager::stat_PaintGradientRect(sheet.Dc(), cell, face, shadow, false, 8);
    const struct
    {
        LPCWSTR name;
        int mask, hole;
    } patterns[] = {{L"checker", 1, 0}, {L"odd holes", 1, 1}, {L"bit-1 holes", 1, 2}};
    for (const auto& pattern : patterns) {
        cell = sheet.Cell(pattern.name, {32, 24});
        HBITMAP bitmap = CVzPaintManager::stat_CreateCheckerBitmap(face, highlight, pattern.mask, pattern.mask,
                                                                   pattern.hole, pattern.hole, shadow);
        // A pattern brush is aligned to the device context's brush origin, not to the cell, so the
        // pattern may start at a different phase in each cell.
        if (HBRUSH brush = bitmap ? ::CreatePatternBrush(bitmap) : nullptr) {
            ::FillRect(sheet.Dc().m_hDC, &cell, brush);
            ::DeleteObject(brush);
        }
        // Outside the brush branch, so the bitmap is freed even when no brush could be made from
        // it.
        if (bitmap)
            ::DeleteObject(bitmap);
    }
    // The transparent blit of a magenta-keyed picture over a striped background.
    cell = sheet.Cell(L"transparent blit", {48, 24});
    // Stripes 2 pixels wide every 4 pixels make it visible which parts of the picture let the
    // background through.
    for (int x = cell.left; x < cell.right; x += 4)
        sheet.Dc().FillSolidRect(x, cell.top, 2, cell.bottom - cell.top, face);
    CDC source;
    CBitmap picture;
    // The bitmap is made compatible with the sheet's context and not with the new memory context,
    // which starts with a monochrome bitmap and would yield another.
    if (source.CreateCompatibleDC(&sheet.Dc()) && picture.CreateCompatibleBitmap(&sheet.Dc(), 24, 12)) {
        CBitmap* old = source.SelectObject(&picture);
        source.FillSolidRect(0, 0, 24, 12, RGB(255, 0, 255));
        // Leaves a magenta border of 4 pixels at the sides and 2 at the top and bottom. Doubled to
        // 48 by 24, the block covers 32 by 16 pixels starting at (8, 4).
        source.FillSolidRect(4, 2, 16, 8, highlight);
        // The key colour must equal the fill above, or the border would be drawn instead of
        // skipped.
        CVzPaintManager::stat_TransparentBlt(sheet.Dc().m_hDC, cell.left, cell.top, 48, 24, source.m_hDC, 0, 0, 24,
                                             12, RGB(255, 0, 255));
        // The picture is destroyed before the context, being declared after it, and GDI cannot
        // delete a bitmap that is still selected.
        source.SelectObject(old);
    }
    const struct
    {
        LPCWSTR name;
        HICON icon;
    } icons[] = {
        {L"colour box icon", CVzPaintManager::stat_CreateColorBoxIcon(highlight)},
        {L"letter icon", CVzPaintManager::stat_CreateTextColorIconA(highlight, HFONT(theme.fontNormal.GetSafeHandle()))},
        {L"frame icon", CVzPaintManager::stat_CreateColorFrameIcon(highlight)},
    };
    // The table owns its icons until this loop, which destroys each one after drawing it. A failed
    // creation leaves a captioned but empty cell.
    for (const auto& icon : icons) {
        cell = sheet.Cell(icon.name, {16, 16});
        if (icon.icon) {
            ::DrawIconEx(sheet.Dc().m_hDC, cell.left, cell.top, icon.icon, 16, 16, 0, nullptr, DI_NORMAL);
            ::DestroyIcon(icon.icon);
        }
    }
}

void TabStripButtons(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Tab-strip buttons (horizontal, then vertical) and the themed header item");
    const SIZE size = {theme.ScaleForDpi(15, 0), theme.ScaleForDpi(15, 1)};
    // Seven buttons in four states make 28 cells per direction. The captions repeat in the second
    // half, so only the order named in the heading tells the two apart.
    for (bool horz : {true, false})
        for (const TabButton& button : kTabButtons)
            for (const ButtonState& state : kButtonStates) {
                CString caption;
                caption.Format(L"%s %s", button.name, state.name);
                const RECT cell = sheet.Cell(caption, size);
                // The last two colours trade places for a pushed button, reversing highlight and
                // shadow so that the edge looks sunken. A disabled glyph is drawn in the shadow
                // colour.
                CVzPaintManager::stat_PaintTabButtonGlyph(
                    sheet.Dc(), cell, button.code, horz, state.enabled, state.hover, state.pushed,
                    theme.ColorByIndex(state.enabled ? COLOR_BTNTEXT : COLOR_3DSHADOW),
                    theme.ColorByIndex(state.pushed ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT),
                    theme.ColorByIndex(state.pushed ? COLOR_3DHIGHLIGHT : COLOR_3DSHADOW), false);
            }
    const struct
    {
        LPCWSTR name;
        bool hover, pressed;
    } headers[] = {{L"header item", false, false}, {L"header hot", true, false}, {L"header pressed", false, true}};
    for (const auto& header : headers) {
        const RECT cell = sheet.Cell(header.name, {theme.ScaleForDpi(70, 0), theme.ScaleForDpi(22, 1)});
        // Nothing shows where visual styles are off: the operation answers false.
        CVzPaintManager::stat_PaintHeaderItemThemed(sheet.Dc(), cell, nullptr, true, header.hover, header.pressed);
    }
}

} // namespace

void GalleryDrawingHelpers(CGallerySheet& sheet, CVzPaintManager& theme)
{
    // The call order is the order on the sheet; each group begins with its own heading.
    PixelGlyphs(sheet, theme);
    GradientsAndBitmaps(sheet, theme);
    TabStripButtons(sheet, theme);
}
