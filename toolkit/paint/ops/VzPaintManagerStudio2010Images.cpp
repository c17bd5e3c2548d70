// The images the Studio 2010 theme paints itself when its colour map runs: the document pattern, the
// tool-bar pattern, the expand buttons, the caption skins, the menu selection and the tab item skins.
// Every image is emptied first; one that cannot be made stays empty and its part is drawn without it.
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"

#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzRgbHex.h"

namespace {

// Turns the theme's colour fields and a fixed table of tab colours into 32-bit bitmaps that the
// painting code can stretch and blend. The usual path is to empty the image, fill it with one
// colour, lay gradients and single pixels over that, and lower the alpha of the corners last.
// Order matters between images too: the hover and pushed expand buttons start as copies of the
// normal one, the vertical set is turned from the horizontal set, and a tab skin must be finished
// before it is turned for the other orientations. The colour fields have to hold their values
// before the builders run.
constexpr int kGradientSteps = 256;
constexpr BYTE kHalfWeight = 128;
// Alpha levels out of 255. 128 and 64, about a half and a quarter, soften the pixels next to a
// corner so that it looks round.
constexpr int kOpaque = 255, kHalf = 128, kQuarter = 64, kClear = 0;
// The pattern is a square of 200 * 4 = 800 pixels a side, which at four bytes a pixel takes
// 2,560,000 bytes.
constexpr int kDocumentCells = 200, kDocumentCellSize = 4;
// The pattern builder addresses pixels 0 to 9 by literal numbers, so a new size needs new
// coordinates there as well.
constexpr SIZE kToolBarPatternSize = {10, 10};
// Width and height for a horizontal bar. The builder's literals 11 and 31 are the last column and
// row of this size.
constexpr SIZE kExpandButtonSize = {12, 32};
// The height is made up of 6 gradient rows, 1 line and 6 gradient rows, in all 13.
constexpr SIZE kCaptionSize = {64, 13};
// The height is a one-pixel frame above and below two halves of 16 rows: 1 + 16 + 16 + 1 = 34.
constexpr SIZE kMenuSelectionSize = {48, 34};
// Tab skins are their padding plus this much each way.
constexpr int kTabSkinInner = 32;

// A vertical gradient with colour 1 at the bottom and colour 2 at the top.
void GradientUp(CVzBitmap& image, const RECT& rect, COLORREF bottom, COLORREF top, int bottomAlpha = kOpaque,
                int topAlpha = kOpaque)
{
    image.FillGradient(bottom, top, true, rect, kGradientSteps, bottomAlpha, topAlpha);
}

// Changes a pixel's alpha and keeps its colour.
void SetAlpha(CVzBitmap& image, int x, int y, int alpha)
{
    image.SetPixelColorAlpha(x, y, kNoColor, alpha);
}

// The alpha writes that follow need a 32-bit image, so success means both created and converted.
// Callers return or skip the part on false, before they touch a pixel.
bool CreateFilled32(CVzBitmap& image, COLORREF color, SIZE size, int alpha)
{
    image.Empty();
    return image.CreateFilled(color, size, alpha) && image.Make32();
}

// The two top corners rounded by alpha alone.
void RoundTopCorners(CVzBitmap& image)
{
    // The last column, for example 63 in a caption 64 pixels wide. The image needs at least two
    // rows and two columns.
    const int right = image.GetSize().cx - 1;
    SetAlpha(image, 0, 0, kQuarter);
    SetAlpha(image, right, 0, kQuarter);
    SetAlpha(image, 0, 1, kHalf);
    SetAlpha(image, 1, 0, kHalf);
    SetAlpha(image, right, 1, kHalf);
    SetAlpha(image, right - 1, 0, kHalf);
}

COLORREF ColorOf(DWORD value)
{
    // Drops the alpha byte, so 0xFFC0C0C0 becomes the plain COLORREF 0x00C0C0C0.
    return value & 0x00FFFFFF;
}

int AlphaOf(DWORD value)
{
    // DWORD is unsigned, so the shift brings in zeros and a top byte of 0xFF gives 255, not a
    // negative number.
    return int(value >> 24);
}

DWORD Opaque(DWORD rrggbb)
{
    // Packs full alpha above the colour, the form that ColorOf and AlphaOf take apart again.
    return 0xFF000000 | RgbHex(rrggbb);
}

} // namespace

// ---- Menu selection, document and tool-bar patterns ----

void CVzPaintManagerStudio2010::BuildMenuSelectionImage()
{
    // Colours 0 and 1 are the top and bottom of the upper half, 2 and 3 those of the lower half,
    // and 4 is the frame.
    const COLORREF* m = m_clrMenuSelection;
    if (!CreateFilled32(m_bmpMenuSelection, m[4], kMenuSelectionSize, kOpaque))
        return;
    // The right and bottom limits are exclusive: the two fills cover columns 1 to 46 and rows 1 to
    // 16, then 17 to 32. What is left of the solid fill is the one-pixel frame.
    GradientUp(m_bmpMenuSelection, {1, 1, 47, 17}, m[1], m[0]);
    GradientUp(m_bmpMenuSelection, {1, 17, 47, 33}, m[3], m[2]);
    // Each corner pixel clear, its two edge neighbours and its diagonal neighbour half.
    const POINT corners[] = {{0, 0}, {47, 0}, {0, 33}, {47, 33}};
    for (const POINT& corner : corners) {
        // The steps point into the image. For the corner (47, 0) they are -1 and 1, so the
        // softened pixels are (46, 0), (47, 1) and (46, 1).
        const int dx = corner.x == 0 ? 1 : -1, dy = corner.y == 0 ? 1 : -1;
        m_bmpMenuSelection.SetPixelColorAlpha(corner.x, corner.y, m[4], kClear);
        m_bmpMenuSelection.SetPixelColorAlpha(corner.x + dx, corner.y, m[4], kHalf);
        m_bmpMenuSelection.SetPixelColorAlpha(corner.x, corner.y + dy, m[4], kHalf);
        m_bmpMenuSelection.SetPixelColorAlpha(corner.x + dx, corner.y + dy, m[4], kHalf);
    }
}

// Starts from a fully clear image and makes the dashes alone opaque, so the background shows
// between them. With 200 * 200 cells of four pixels, one run sets 160,000 pixels.
void CVzPaintManagerStudio2010::BuildDocumentPatternImage()
{
    constexpr int side = kDocumentCells * kDocumentCellSize;
    if (!CreateFilled32(m_bmpDocumentPattern, RGB(0, 0, 0), {side, side}, kClear))
        return;
    // Two short dashes per cell, offset diagonally.
    for (int y = 0; y < side; y += kDocumentCellSize)
        for (int x = 0; x < side; x += kDocumentCellSize) {
            // The cell at (0, 0) gets pixels (0, 0), (0, 1), (2, 2) and (2, 3). The last cell
            // starts at 796 and reaches 799, still inside the image.
            m_bmpDocumentPattern.SetPixelColorAlpha(x, y, m_clrDocumentPattern1, kOpaque);
            m_bmpDocumentPattern.SetPixelColorAlpha(x, y + 1, m_clrDocumentPattern2, kOpaque);
            m_bmpDocumentPattern.SetPixelColorAlpha(x + 2, y + 2, m_clrDocumentPattern1, kOpaque);
            m_bmpDocumentPattern.SetPixelColorAlpha(x + 2, y + 3, m_clrDocumentPattern2, kOpaque);
        }
}

void CVzPaintManagerStudio2010::BuildToolBarPatternImage()
{
    const COLORREF edge = m_clrToolBarPatternEdge, inner = m_clrToolBarPatternInner;
    CVzBitmap& image = m_bmpToolBarPattern;
    if (!CreateFilled32(image, edge, kToolBarPatternSize, kOpaque))
        return;
    // Clears the outermost ring, which leaves a shape of 8 by 8 pixels at positions 1 to 8. The
    // steps below overwrite each other's pixels, so their order decides the result.
    image.SetAlphaInFrame({0, 0, 10, 10}, {1, 1, 1, 1}, kClear);
    // Draws the outline of that shape. Its corners are written twice with the same value, which
    // does no harm.
    for (int i = 1; i <= 8; ++i) {
        image.SetPixelColorAlpha(i, 1, inner, kOpaque);
        image.SetPixelColorAlpha(i, 8, inner, kOpaque);
        image.SetPixelColorAlpha(1, i, inner, kOpaque);
        image.SetPixelColorAlpha(8, i, inner, kOpaque);
    }
    // Has to follow the loop, which has just made these four corners opaque.
    for (const POINT& p : {POINT{1, 1}, POINT{1, 8}, POINT{8, 1}, POINT{8, 8}})
        image.SetPixelColorAlpha(p.x, p.y, edge, kClear);
    // The pixel diagonally inside each corner gets a mix of both colours, and the corner's two
    // neighbours go back to the edge colour. Row 1 then reads clear, clear, edge, four inner,
    // edge, clear, clear.
    const COLORREF mixed = BlendRgbByAlpha(edge, inner, kHalfWeight);
    for (const POINT& p : {POINT{2, 2}, POINT{2, 7}, POINT{7, 2}, POINT{7, 7}})
        image.SetPixelColorAlpha(p.x, p.y, mixed, kOpaque);
    for (const POINT& p : {POINT{1, 2}, POINT{2, 1}, POINT{1, 7}, POINT{2, 8}, POINT{8, 2}, POINT{7, 1},
                           POINT{8, 7}, POINT{7, 8}})
        image.SetPixelColorAlpha(p.x, p.y, edge, kOpaque);
}

// ---- Expand buttons ----

void CVzPaintManagerStudio2010::BuildExpandButtonImages()
{
    // Images 0 to 2 are normal, hover and pushed for horizontal bars, and 3 to 5 the same states
    // for vertical ones.
    const COLORREF edge = m_clrToolBarPatternEdge, inner = m_clrToolBarPatternInner;
    // Fades the side away from the rounded corners: column 0 is clear in rows 1 to 29, and column
    // 1 half clear in rows 2 to 28.
    auto softenLeftEdge = [](CVzBitmap& image) {
        image.SetAlphaInRect({0, 1, 1, 30}, kClear);
        image.SetAlphaInRect({1, 2, 2, 29}, kHalf);
    };
    CVzBitmap& normal = m_bmpExpandButton[0];
    if (CreateFilled32(normal, inner, kExpandButtonSize, kOpaque)) {
        // Rounds the two right corners, at the end of the bar: the corner pixel is clear and its
        // two neighbours are half clear.
        normal.SetPixelColorAlpha(11, 0, edge, kClear);
        normal.SetPixelColorAlpha(11, 31, edge, kClear);
        for (const POINT& p : {POINT{11, 1}, POINT{10, 0}, POINT{11, 30}, POINT{10, 31}})
            normal.SetPixelColorAlpha(p.x, p.y, inner, kHalf);
        softenLeftEdge(normal);
    }
    const COLORREF* faces[] = {m_clrExpandHover, m_clrExpandPushed};
    for (int state = 1; state <= 2; ++state) {
        CVzBitmap& image = m_bmpExpandButton[state];
        // Emptied before the test, so a failed copy or a missing normal image cannot leave an
        // earlier picture behind.
        image.Empty();
        if (normal.IsEmpty() || !image.AssignFromOther(normal))
            continue;
        const COLORREF* c = faces[state - 1];
        // The fills overlap in row 16, where the second one wins. Both cover the full width at
        // full alpha, which wipes out the corners and the faded edge copied from the normal image,
        // so these are made again below.
        GradientUp(image, {0, 0, 12, 17}, c[0], c[1]);
        GradientUp(image, {0, 16, 12, 32}, c[2], c[3]);
        image.SetPixelColorAlpha(11, 0, edge, kClear);
        image.SetPixelColorAlpha(11, 31, edge, kClear);
        image.SetPixelColorAlpha(11, 1, c[0], kHalf);
        image.SetPixelColorAlpha(10, 0, c[0], kHalf);
        image.SetPixelColorAlpha(11, 30, c[3], kHalf);
        image.SetPixelColorAlpha(10, 31, c[3], kHalf);
        softenLeftEdge(image);
    }
    // Vertical bars: the same three turned a quarter and mirrored.
    for (int state = 0; state < 3; ++state) {
        CVzBitmap& turned = m_bmpExpandButton[state + 3];
        turned.Empty();
        const CVzBitmap& source = m_bmpExpandButton[state];
        // The whole image counts as one frame of 12 by 32 and comes out as 32 by 12. A clockwise
        // quarter turn takes the left edge to the top and the top edge to the right.
        if (source.IsEmpty() || !turned.AssignRotatedFrames(source, 90, 1, kExpandButtonSize.cx,
                                                            kExpandButtonSize.cy, false, false))
            continue;
        // Mirroring brings the former top edge to the left, so the rounded end lies at the bottom,
        // where a vertical bar ends.
        turned.FlipHorizontally();
    }
}

// ---- Caption skins ----

void CVzPaintManagerStudio2010::BuildCaptionImages()
{
    struct
    {
        // A reference, so the loop fills the member bitmaps themselves and not copies.
        CVzBitmap& image;
        const COLORREF* colors;
    } captions[] = {{m_bmpCaptionActive, m_clrCaptionActive}, {m_bmpCaptionInactive, m_clrCaptionInactive}};
    // Windows 95, 98 and Me do not support HALFTONE stretching, so they get COLORONCOLOR.
    const bool nt = (g_PaintManagerHolder.m_nOsFlagsA & CVzPaintManagerAutoPtr::kOsNt) != 0;
    for (auto& caption : captions) {
        caption.image.Empty();
        // The screen DC serves just to create the memory DC and the bitmap, and is released before
        // any drawing.
        HDC hScreen = ::GetDC(nullptr);
        if (!hScreen)
            continue;
        HDC hMemory = ::CreateCompatibleDC(hScreen);
        void* bits = nullptr;
        HBITMAP hBitmap =
            hMemory ? CreateDibSection32(hScreen, kCaptionSize.cx, kCaptionSize.cy, &bits, true) : nullptr;
        ::ReleaseDC(nullptr, hScreen);
        if (hBitmap) {
            // The old bitmap must be selected back before the new one is read and deleted, because
            // GDI does not delete a bitmap that is still selected into a DC.
            HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
            const int oldMode = ::SetStretchBltMode(hMemory, nt ? HALFTONE : COLORONCOLOR);
            // A temporary MFC wrapper that does not own the handle, so DeleteDC below still has to
            // free it.
            CDC* dc = CDC::FromHandle(hMemory);
            // Colours 0 and 1 fill rows 0 to 5, colour 2 is the line in row 6, and 3 and 4 fill
            // rows 7 to 12.
            const COLORREF* c = caption.colors;
            stat_PaintGradientRect(*dc, {0, 0, kCaptionSize.cx, 6}, c[1], c[0], true, kGradientSteps);
            dc->FillSolidRect(0, 6, kCaptionSize.cx, 1, c[2]);
            stat_PaintGradientRect(*dc, {0, 7, kCaptionSize.cx, kCaptionSize.cy}, c[4], c[3], true,
                                   kGradientSteps);
            // SetStretchBltMode returns zero when it fails, and then there is no mode to restore.
            if (oldMode)
                ::SetStretchBltMode(hMemory, oldMode);
            ::SelectObject(hMemory, hOld);
            // The corners are changed through alpha, so the image must be 32-bit first. If either
            // step fails, the image is emptied rather than left half made.
            if (caption.image.AssignFromHBitmap(hBitmap) && caption.image.Make32())
                RoundTopCorners(caption.image);
            else
                caption.image.Empty();
            ::DeleteObject(hBitmap);
        }
        // Outside the bitmap's block, so the DC is freed even when the bitmap could not be
        // created.
        if (hMemory)
            ::DeleteDC(hMemory);
    }
}

// ---- Tab item skins ----

void CVzPaintManagerStudio2010::BuildTabParts()
{
    constexpr DWORD none = TabPartRecord::kNone;
    // A row without a top colour gets no skin and carries just its text colour, as the first two
    // do. A row without lower colours gets one gradient over the full height, and one with all
    // four gets two halves.
    const struct
    {
        DWORD top, upperBottom, lowerTop, lowerBottom, text, border;
    } rows[kTabPartRows] = {
        {none, none, none, none, 0xFFC0C0C0, none},
        {none, none, none, none, 0x00FFFFFF, none},
        {Opaque(0x3D5277), Opaque(0x4C5F81), none, none, 0x00FFFFFF, Opaque(0x364E6F)},
        {Opaque(0x6F7776), Opaque(0x4F5F74), none, none, 0x00FFFFFF, Opaque(0x9BA7B7)},
        {Opaque(0xFBFCFC), Opaque(0xD7DCE4), Opaque(0xCED4DF), Opaque(0xCED4DF), 0x00000000, none},
        {Opaque(0xFFFCF2), Opaque(0xFFF3CF), Opaque(0xFFE8A6), Opaque(0xFFE8A6), 0x00000000, none},
        {Opaque(0xFFFFFF), Opaque(0xFFFFFF), none, none, 0x00000000, none},
    };
    for (int row = 0; row < kTabPartRows; ++row) {
        // The records lie row by row, with the unturned orientation first and its turned copies
        // right after it.
        TabPartRecord& base = m_arrTabParts[kTabOrientations * row];
        base.clrTop = rows[row].top;
        base.clrUpperBottom = rows[row].upperBottom;
        base.clrLowerTop = rows[row].lowerTop;
        base.clrLowerBottom = rows[row].lowerBottom;
        base.clrText = rows[row].text;
        base.clrBorder = rows[row].border;
        base.rcPadding = {3, 3, 3, 3};
        // The padding must be set before this call, which takes the skin's size from it, and the
        // skin must exist before the loop turns it.
        BuildTabSkin(base);
        for (int orientation = 1; orientation < kTabOrientations; ++orientation)
            TurnTabPart(base, m_arrTabParts[kTabOrientations * row + orientation], orientation);
    }
}

void CVzPaintManagerStudio2010::BuildTabSkin(TabPartRecord& part)
{
    constexpr DWORD none = TabPartRecord::kNone;
    CVzBitmap& skin = part.bmpSkin;
    skin.Empty();
    const RECT& padding = part.rcPadding;
    // With a padding of 3 on each side this is 3 + 3 + 32 = 38 pixels both ways.
    const SIZE size = {padding.left + padding.right + kTabSkinInner,
                       padding.top + padding.bottom + kTabSkinInner};
    if (part.clrTop == none || !CreateFilled32(skin, ColorOf(part.clrTop), size, kOpaque))
        return;
    const int width = size.cx, height = size.cy;
    // Two halves need the upper bottom colour and at least one of the lower colours. Otherwise one
    // gradient runs over the whole height.
    if (part.clrUpperBottom == none || (part.clrLowerTop == none && part.clrLowerBottom == none)) {
        // Without an upper bottom colour the top colour stands at both ends, and the fill is flat.
        const DWORD bottom = part.clrUpperBottom == none ? part.clrTop : part.clrUpperBottom;
        GradientUp(skin, {0, 0, width, height}, ColorOf(bottom), ColorOf(part.clrTop), AlphaOf(bottom),
                   AlphaOf(part.clrTop));
    } else {
        // For a height of 38 the halves are rows 0 to 18 and 19 to 37, with no gap or overlap.
        GradientUp(skin, {0, 0, width, height / 2}, ColorOf(part.clrUpperBottom), ColorOf(part.clrTop),
                   AlphaOf(part.clrUpperBottom), AlphaOf(part.clrTop));
        GradientUp(skin, {0, height / 2, width, height}, ColorOf(part.clrLowerBottom),
                   ColorOf(part.clrLowerTop), AlphaOf(part.clrLowerBottom), AlphaOf(part.clrLowerTop));
    }
    // Both loops start at 1 and so leave out the two top corner pixels, which keep the fill
    // colour.
    if (part.clrBorder != none) {
        const COLORREF color = ColorOf(part.clrBorder);
        const int alpha = AlphaOf(part.clrBorder);
        // Top and sides only: the open bottom joins the tab to its page.
        for (int x = 1; x <= width - 2; ++x)
            skin.SetPixelColorAlpha(x, 0, color, alpha);
        for (int y = 1; y <= height - 1; ++y) {
            skin.SetPixelColorAlpha(0, y, color, alpha);
            skin.SetPixelColorAlpha(width - 1, y, color, alpha);
        }
    }
    // Must come last: the gradients and the border write alpha too, and would make the softened
    // corner pixels solid again.
    RoundTopCorners(skin);
}

// Orientation 1 is the base turned by 180 degrees, 2 by 270, 3 by 90; the padding turns with it.
void CVzPaintManagerStudio2010::TurnTabPart(const TabPartRecord& base, TabPartRecord& turned,
                                            int nOrientation)
{
    // The colours are copied unchanged, so each record can be used without its base.
    turned.clrTop = base.clrTop;
    turned.clrUpperBottom = base.clrUpperBottom;
    turned.clrLowerTop = base.clrLowerTop;
    turned.clrLowerBottom = base.clrLowerBottom;
    turned.clrText = base.clrText;
    turned.clrBorder = base.clrBorder;
    const RECT& p = base.rcPadding;
    int angle;
    // Padding {1, 2, 3, 4} as left, top, right, bottom becomes {3, 4, 1, 2} at 180 degrees, {2, 3,
    // 4, 1} at 270 and {4, 1, 2, 3} at 90, in step with the skin.
    switch (nOrientation) {
    case 1:
        angle = 180;
        turned.rcPadding = {p.right, p.bottom, p.left, p.top};
        break;
    case 2:
        angle = 270;
        turned.rcPadding = {p.top, p.right, p.bottom, p.left};
        break;
    default:
        angle = 90;
        turned.rcPadding = {p.bottom, p.left, p.top, p.right};
        break;
    }
    // Emptied first, so a base without a skin also leaves its turned copies without one.
    turned.bmpSkin.Empty();
    if (base.bmpSkin.IsEmpty())
        return;
    const SIZE size = base.bmpSkin.GetSize();
    if (!turned.bmpSkin.AssignRotatedFrames(base.bmpSkin, angle, 1, size.cx, size.cy, false, false))
        turned.bmpSkin.Empty();
}
