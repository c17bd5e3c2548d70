// The skin stretch cache against drawing directly: every nine-part form, mode and stretch mode, raster
// operations and constant alphas, into DCs of several pixel formats, clipped and partly outside, compared
// bit for bit; entries never outliving the pixels they were made from; the byte budget.
#include "tests/toolkit/core/images/ImageTestSupport.h"

#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/core/images/VzSkinStretchCache.h"

#include <functional>
#include <sstream>

using namespace image_test;

namespace {

// Every test goes through this one process-wide object, so a budget or entry left by one test
// would be seen by the next without the fixture's Reset on both sides.
CVzSkinStretchCache& Cache()
{
    return CVzSkinStretchCache::Process();
}

// Each test starts from an empty cache of the default budget and leaves one behind.
class SkinStretchCache : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        // Tests leave the budget at 0 or at 24 KB, so it is put back before each test and after
        // it.
        Cache().SetBudget(CVzSkinStretchCache::kDefaultBudgetBytes);
        // The tests compare absolute counts, such as one build and one hit, and so rely on Clear
        // to zero the statistics as well as drop the entries.
        Cache().Clear();
    }
};

// A skin whose every pixel differs from its neighbours, alpha from transparent to opaque, so that any
// misplaced, mis-stretched or mis-blended pixel shows.
CVzBitmap NoiseSkin(int width, int height, bool withAlpha)
{
    CVzBitmap skin;
    skin.CreateFilled(RGB(0, 0, 0), SIZE{width, height});
    // A fixed seed makes the same size give the same picture on each run. The unsigned arithmetic
    // wraps by definition, so the sequence does not depend on the compiler.
    unsigned seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            // The remainder 0 to 4 is scaled before the division, giving the five alphas 0, 63,
            // 127, 191 and 255, so both ends of the range occur as well as values between.
            const int alpha = withAlpha ? int(seed >> 24) % 5 * 255 / 4 : 255;
            // RGB keeps the low byte of each argument, so the channels come from bits 8, 14 and 20
            // upwards. The lowest bits of such a generator repeat after a few steps and are left
            // out.
            skin.SetPixelColorAlpha(x, y, RGB(seed >> 8, seed >> 14, seed >> 20), alpha);
        }
    return skin;
}

enum class Format
{
    Rgb32,
    Rgb24,
    Rgb565,
    Rgb555,
    // The one format that depends on the machine: its depth is whatever the screen uses.
    DisplayCompatible
};

const char* FormatName(Format format)
{
    switch (format) {
    case Format::Rgb32:
        return "32-bit";
    case Format::Rgb24:
        return "24-bit";
    case Format::Rgb565:
        return "5-6-5";
    case Format::Rgb555:
        return "5-5-5";
    default:
        return "display-compatible";
    }
}

// A memory DC on a bitmap of the format, filled with a pattern to blend over; Bits reads it all back.
class FormatCanvas
{
public:
    // The cases' rectangles are chosen against this size: one that reaches from x = -9 to y = 60
    // leaves it on the left and at the bottom.
    static constexpr int kWidth = 64, kHeight = 48;

    explicit FormatCanvas(Format format)
    {
        m_dc = CreateCompatibleDC(nullptr);
        if (format == Format::DisplayCompatible) {
            // A new memory DC holds a monochrome 1 x 1 bitmap, and a bitmap made compatible with
            // it would be monochrome too. The screen's DC gives the display's colour format.
            HDC screen = GetDC(nullptr);
            m_bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
            ReleaseDC(nullptr, screen);
        } else {
            // BITMAPINFO has room for one colour entry only, while BI_BITFIELDS reads three masks
            // directly after the header. This struct supplies that room and is cast below.
            struct
            {
                BITMAPINFOHEADER header;
                DWORD masks[3];
            } info{};
            const WORD bits = format == Format::Rgb32 ? 32 : format == Format::Rgb24 ? 24 : 16;
            // The negative height makes row 0 the top row. BI_RGB at 16 bits already means 5-5-5,
            // so only 5-6-5 has to state its masks.
            info.header = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, bits,
                           DWORD(format == Format::Rgb565 ? BI_BITFIELDS : BI_RGB)};
            // Filled for every format but read only under BI_BITFIELDS.
            info.masks[0] = kRgb565RedMask, info.masks[1] = kRgb565GreenMask, info.masks[2] = kRgb565BlueMask;
            void* pixels = nullptr;
            m_bitmap = CreateDIBSection(m_dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels,
                                        nullptr, 0);
        }
        // The DC's first bitmap is kept because ours has to be deselected later, both for reading
        // and for deletion.
        m_old = SelectObject(m_dc, m_bitmap);
        // Each word is 0x00RRGGBB with red x * 4 (at most 252), green y * 5 (at most 235) and blue
        // the low byte of x * y. Pixel 10,20 is 40, 100, 200, that is 0x2864C8. A blend placed one
        // pixel off therefore meets a different background.
        std::vector<DWORD> pattern(std::size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pattern[std::size_t(y) * kWidth + x] = DWORD(x * 4) << 16 | DWORD(y * 5) << 8 | DWORD(x * y & 0xFF);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB};
        // Copied at its own size, so GDI only converts the colours to the canvas's format. Two
        // canvases of one format start out identical, which the comparisons depend on.
        StretchDIBits(m_dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, pattern.data(), &info, DIB_RGB_COLORS,
                      SRCCOPY);
    }
    ~FormatCanvas()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // The canvas owns its handles; a copy would delete them a second time.
    FormatCanvas(const FormatCanvas&) = delete;
    FormatCanvas& operator=(const FormatCanvas&) = delete;

    bool IsValid() const { return m_dc && m_bitmap; }
    HDC Dc() const { return m_dc; }
    // The pixels as 32-bit words, alpha byte included, through GetDIBits (exact for every format here).
    std::vector<DWORD> Bits() const
    {
        // GDI may hold drawing calls back in a batch; they have to be carried out before the
        // pixels are read.
        GdiFlush();
        std::vector<DWORD> words(std::size_t(kWidth) * kHeight);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB};
        // GetDIBits requires that the bitmap is not selected into a DC. It is selected again
        // afterwards, so the canvas can be drawn on further.
        SelectObject(m_dc, m_old);
        GetDIBits(m_dc, m_bitmap, 0, kHeight, words.data(), &info, DIB_RGB_COLORS);
        SelectObject(m_dc, m_bitmap);
        return words;
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// The first differing pixel, or empty when the two are equal.
std::string FirstDifference(const std::vector<DWORD>& expected, const std::vector<DWORD>& actual)
{
    // Both vectors must have the length that Bits returns, since only the length of the first
    // bounds the loop.
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i]) {
            std::ostringstream text;
            // The index is turned back into a position: with 64 pixels a row, index 130 is "at
            // 2,2". The position is written before std::hex takes effect and so stays decimal.
            text << "at " << i % FormatCanvas::kWidth << "," << i / FormatCanvas::kWidth << ": expected "
                 << std::hex << expected[i] << " got " << actual[i];
            return text.str();
        }
    // Callers compare the result with "", so a failing test prints the position and the two pixels
    // instead of two whole vectors.
    return {};
}

using DrawSkin = std::function<void(CVzBitmap& skin, HDC dc)>;

// When a case is drawn from the cache: smooth copies only where nothing of them is clipped.
enum class Cached
{
    // One build and one hit are expected under each of the three clips.
    Always,
    // One build and one hit without a clip; none of either under the two others.
    Unclipped,
    // Neither a build nor a hit, even without a clip.
    Never
};

struct DrawCase
{
    const char* name;
    Cached cached;
    // The skin is not const because some cases first replace its pixels with those of another
    // image.
    DrawSkin draw;
};

enum class Clip
{
    None,
    Rectangle,
    // A region of two separate parts, which no single rectangle can describe.
    TwoRectangles
};

void ApplyClip(HDC dc, Clip clip)
{
    // A null region removes any earlier clip, so Clip::None leaves the whole canvas open and the
    // rectangle below is intersected with all of it.
    SelectClipRgn(dc, nullptr);
    if (clip == Clip::Rectangle) {
        // The right and bottom edges are excluded, so rows 9 to 29 stay open. A destination that
        // starts at y = 30 paints nothing here, yet is still expected to be built and found if its
        // case is marked Always.
        IntersectClipRect(dc, 12, 9, 33, 30);
    } else if (clip == Clip::TwoRectangles) {
        // Against the main destination, 5,6 to 42,29, the first part leaves its upper left corner
        // open and the second its lower right, with a gap between them.
        HRGN first = CreateRectRgn(0, 0, 20, 14), second = CreateRectRgn(26, 19, 50, 40);
        CombineRgn(first, first, second, RGN_OR);
        // The DC takes a copy of the region, so both handles can be deleted at once.
        SelectClipRgn(dc, first);
        DeleteObject(first);
        DeleteObject(second);
    }
}

// Draws the case directly (cache off), then twice through the cache (made, then found), each time
// with a fresh copy of the skin as the themes' tab items do, and compares all three.
void ExpectSameAsDirect(const CVzBitmap& skin, const DrawCase& drawCase, Format format, Clip clip)
{
    const std::string where =
        std::string(drawCase.name) + ", " + FormatName(format) + ", clip " + std::to_string(int(clip));
    auto drawOn = [&](FormatCanvas& canvas) {
        ApplyClip(canvas.Dc(), clip);
        // The object differs on each draw while the pixels are equal, so the second cached draw
        // can be a hit only if entries are found by pixels, not by bitmap object.
        CVzBitmap copy(skin);
        drawCase.draw(copy, canvas.Dc());
        return canvas.Bits();
    };
    // Three canvases, because blends and raster operations depend on what lies beneath; a second
    // draw on the same canvas would start from other pixels.
    FormatCanvas direct(format), made(format), found(format);
    // A failed assertion leaves this function only; the calling test goes on with its next case.
    ASSERT_TRUE(direct.IsValid() && made.IsValid() && found.IsValid()) << where;
    // A budget of 0 turns the cache off, which makes this draw the reference for the two others.
    Cache().SetBudget(0);
    const std::vector<DWORD> expected = drawOn(direct);
    Cache().SetBudget(CVzSkinStretchCache::kDefaultBudgetBytes);
    // Counting starts here, so the totals below belong to the next two draws alone.
    Cache().Clear();
    EXPECT_EQ(FirstDifference(expected, drawOn(made)), "") << where << ", entry made";
    EXPECT_EQ(FirstDifference(expected, drawOn(found)), "") << where << ", entry found";
    // A case marked Unclipped gives true under Clip::None and false under Clip::Rectangle, where
    // both counters must then stay 0.
    const bool cacheable =
        drawCase.cached == Cached::Always || (drawCase.cached == Cached::Unclipped && clip == Clip::None);
    const CVzSkinStretchCache::Statistics statistics = Cache().GetStatistics();
    // Equal pixels alone would prove little: a cache that fell back to drawing directly would pass
    // the comparisons too. The counters show which way each draw went.
    EXPECT_EQ(statistics.builds, cacheable ? 1u : 0u) << where;
    EXPECT_EQ(statistics.hits, cacheable ? 1u : 0u) << where;
}

TEST_F(SkinStretchCache, DrawsBitForBitAsDirectlyInEveryFormModeFormatAndClip)
{
    const CVzBitmap alphaSkin = NoiseSkin(20, 16, true);
    // The same colours in a 24-bit image.
    CVzBitmap skin24;
    {
        // Without initial bits the contents are undefined, so the loop below has to write every
        // pixel.
        HBITMAP bitmap = CreateBitmap(20, 16, 1, 24, nullptr);
        ASSERT_TRUE(skin24.AssignFromHBitmap(bitmap));
        DeleteObject(bitmap);
        // Had the assignment widened the image to 32 bits, the cases without alpha would merely
        // repeat those with it.
        ASSERT_EQ(skin24.GetBitsPerPixel(), 24);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x)
                skin24.SetPixelColorAlpha(x, y, alphaSkin.GetPixelColor(x, y), -1);
    }
    CVzBitmap premultiplied(alphaSkin);
    premultiplied.PreMultiplyChannels(true);
    premultiplied.SetPreMultipliedFlag(true);

    // The lower frame is the skin's bottom eight rows, so a copy that ignored the source offset
    // would show the wrong half.
    const RECT whole{0, 0, 20, 16}, lowerFrame{0, 8, 20, 16};
    // Sizes are 37 x 23, 14 x 9 and 39 x 30, against a skin of 20 x 16: enlarged, shrunk, and
    // hanging over the canvas's edge.
    const RECT destination{5, 6, 42, 29}, small{7, 3, 21, 12}, outside{-9, 30, 30, 60};
    // The four borders of the first padding all differ, so swapped sides show. They leave a middle
    // of 12 x 10 in the skin and 29 x 17 in the main destination.
    const RECT padding{3, 4, 5, 2}, thin{2, 1, 2, 1};
    // In the rows for plain copies the last flag before the raster operation asks for smoothing,
    // and it decides between Always and Unclipped. Blends of the alpha skin are Always even when
    // smooth.
    const DrawCase cases[] = {
        {"copy, stretched smoothly", Cached::Unclipped,
         [&](CVzBitmap& s, HDC dc) {
             s.DrawNineParts(dc, destination, whole, padding, CVzBitmap::NinePartsStretch, true, true, SRCCOPY);
         }},
        {"copy, stretched, no middle", Cached::Always,
         [&](CVzBitmap& s, HDC dc) {
             s.DrawNineParts(dc, destination, whole, padding, CVzBitmap::NinePartsStretch, false, false,
                             SRCCOPY);
         }},
        {"copy, tiled both ways, inverting", Cached::Unclipped,
         [&](CVzBitmap& s, HDC dc) {
             // An inverting copy combines with the canvas's pixels, so the entry must be applied
             // with the same raster operation and not simply pasted.
             s.DrawNineParts(dc, destination, whole, padding, CVzBitmap::NinePartsTileBoth, true, true,
                             SRCINVERT);
         }},
        {"copy, tiled across from a frame, and-ed", Cached::Always,
         [&](CVzBitmap& s, HDC dc) {
             s.DrawNineParts(dc, destination, lowerFrame, thin, CVzBitmap::NinePartsTileHorizontal, true,
                             false, SRCAND);
         }},
        {"copy, shrunk", Cached::Unclipped,
         [&](CVzBitmap& s, HDC dc) {
             // The borders keep their size, so the middle shrinks from 12 x 10 to 6 x 3.
             s.DrawNineParts(dc, small, whole, padding, CVzBitmap::NinePartsStretch, true, true, SRCCOPY);
         }},
        {"copy, partly outside the bitmap", Cached::Always,
         [&](CVzBitmap& s, HDC dc) {
             s.DrawNineParts(dc, outside, whole, padding, CVzBitmap::NinePartsStretch, true, false, SRCCOPY);
         }},
        {"copy, smoothly, partly outside the bitmap", Cached::Never,
         [&](CVzBitmap& s, HDC dc) {
             // The same rectangle as in the row before, now smooth: the bitmap's own edge counts
             // as clipping, so nothing is cached even under Clip::None.
             s.DrawNineParts(dc, outside, whole, padding, CVzBitmap::NinePartsStretch, true, true, SRCCOPY);
         }},
        {"copy, image without alpha", Cached::Unclipped,
         [&](CVzBitmap& s, HDC dc) {
             // Replaces the fresh copy's pixels only; the skin shared by all cases stays as it
             // was.
             s.AssignFromOther(skin24);
             s.DrawNineParts(dc, destination, whole, padding, CVzBitmap::NinePartsStretch, true, true, SRCCOPY);
         }},
        {"blend, stretched smoothly", Cached::Always,
         [&](CVzBitmap& s, HDC dc) {
             s.AlphaBlendNineParts(dc, destination, whole, padding, CVzBitmap::NinePartsStretch, true, true, 255);
         }},
        {"blend, stretched, no middle, constant alpha", Cached::Always,
         [&](CVzBitmap& s, HDC dc) {
             s.AlphaBlendNineParts(dc, destination, whole, padding, CVzBitmap::NinePartsStretch, false, false,
                                   128);
         }},
        {"blend, tiled down, constant alpha", Cached::Always,
         [&](CVzBitmap& s, HDC dc) {
             s.AlphaBlendNineParts(dc, destination, whole, thin, CVzBitmap::NinePartsTileVertical, true, true,
                                   200);
         }},
        {"blend, premultiplied frame, shrunk", Cached::Always,
         [&](CVzBitmap& s, HDC dc) {
             s.AssignFromOther(premultiplied);
             s.AlphaBlendNineParts(dc, small, lowerFrame, thin, CVzBitmap::NinePartsStretch, true, true, 255);
         }},
        {"blend, partly outside the bitmap", Cached::Always,
         [&](CVzBitmap& s, HDC dc) {
             s.AlphaBlendNineParts(dc, outside, whole, padding, CVzBitmap::NinePartsStretch, true, true, 90);
         }},
        {"blend through the theme's bitmap cache", Cached::Always,
         [&](CVzBitmap& s, HDC dc) {
             // This object lasts for a single draw, so the hit expected on the second draw has to
             // come from the stretch cache.
             CVzBitmapCache themed(s);
             themed.AlphaBlendNineParts(dc, destination, whole, padding, CVzBitmap::NinePartsStretch, true,
                                        true, 255);
         }},
        {"blend of an image without alpha", Cached::Unclipped,
         [&](CVzBitmap& s, HDC dc) {
             // Without alpha in the image, the blend is expected to be cached under the same
             // condition as a smooth copy.
             s.AssignFromOther(skin24);
             s.AlphaBlendNineParts(dc, destination, whole, padding, CVzBitmap::NinePartsStretch, true, true, 128);
         }},
        {"extended, taller top band", Cached::Unclipped,
         [&](CVzBitmap& s, HDC dc) {
             s.DrawNinePartsExtended(dc, destination, whole, padding, 6, 3, true, true, SRCCOPY);
         }},
        {"extended, no middle", Cached::Always,
         [&](CVzBitmap& s, HDC dc) {
             s.DrawNinePartsExtended(dc, destination, whole, padding, 4, 2, false, false, SRCCOPY);
         }},
        // Borders wider than the destination overlap: drawn directly.
        {"copy, overlapping borders", Cached::Never,
         [&](CVzBitmap& s, HDC dc) {
             // The destination is 6 x 5, but the borders need 3 + 5 = 8 across and 4 + 2 = 6 down.
             s.DrawNineParts(dc, RECT{4, 4, 10, 9}, whole, padding, CVzBitmap::NinePartsStretch, true, true,
                             SRCINVERT);
         }},
        {"centred", Cached::Never,
         [&](CVzBitmap& s, HDC dc) {
             s.AlphaBlendNineParts(dc, destination, whole, padding, CVzBitmap::NinePartsCentre, true, true, 255);
         }},
    };
    // Nineteen cases, five formats and three clips make 285 comparisons.
    for (Format format :
         {Format::Rgb32, Format::Rgb24, Format::Rgb565, Format::Rgb555, Format::DisplayCompatible})
        for (const DrawCase& drawCase : cases)
            for (Clip clip : {Clip::None, Clip::Rectangle, Clip::TwoRectangles}) {
                Cache().Clear();
                ExpectSameAsDirect(alphaSkin, drawCase, format, clip);
            }
}

TEST_F(SkinStretchCache, MirroredAndScaledDcsAreDrawnDirectly)
{
    const CVzBitmap skin = NoiseSkin(20, 16, true);
    const RECT destination{5, 6, 42, 29}, padding{3, 4, 5, 2};
    const DrawCase mirrored{"mirrored", Cached::Never, [&](CVzBitmap& s, HDC dc) {
                                // The layout is changed inside the draw and put back at its end,
                                // so only the skin is drawn mirrored and the canvas is read back
                                // as usual.
                                SetLayout(dc, LAYOUT_RTL);
                                s.AlphaBlendNinePartsWhole(dc, destination, padding, CVzBitmap::NinePartsStretch,
                                                           true, true, 255);
                                SetLayout(dc, 0);
                            }};
    const DrawCase scaled{"scaled", Cached::Never, [&](CVzBitmap& s, HDC dc) {
                              // Must come first: the two extent calls are ignored while the mode
                              // is MM_TEXT.
                              SetMapMode(dc, MM_ANISOTROPIC);
                              SetWindowExtEx(dc, 2, 2, nullptr);
                              // Two logical units become three pixels, a factor of 1.5. The
                              // destination's right edge moves from 42 to 63 and its bottom from
                              // 29 to 43.5, still inside 64 x 48.
                              SetViewportExtEx(dc, 3, 3, nullptr);
                              s.DrawNinePartsWhole(dc, destination, padding, CVzBitmap::NinePartsStretch, true,
                                                   true, SRCCOPY);
                              SetMapMode(dc, MM_TEXT);
                          }};
    ExpectSameAsDirect(skin, mirrored, Format::Rgb32, Clip::None);
    ExpectSameAsDirect(skin, scaled, Format::Rgb32, Clip::None);
}

// After each change to the bitmap its next draw equals a direct draw of the changed pixels: an entry
// belongs to the pixels, whichever bitmap object holds them.
TEST_F(SkinStretchCache, ChangedReloadedOrReplacedBitmapsNeverDrawStalePixels)
{
    // The second image has as many pixels as the first, 320, with the sides exchanged, so neither
    // the pixel count nor the byte count can tell them apart.
    const CVzBitmap original = NoiseSkin(20, 16, true), other = NoiseSkin(16, 20, true);
    const RECT destination{5, 6, 42, 29}, padding{3, 4, 5, 2};
    struct Change
    {
        const char* name;
        std::function<void(CVzBitmap&)> apply;
    };
    // The changes add up: each is applied to the result of the one before, so their order matters
    // and both passes below must follow it.
    const Change changes[] = {
        {"one pixel", [](CVzBitmap& b) { b.SetPixelColorAlpha(10, 8, RGB(1, 2, 3), 200); }},
        {"alpha of a corner", [](CVzBitmap& b) { b.SetAlphaInRect(RECT{0, 0, 3, 4}, 17); }},
        {"flipped", [](CVzBitmap& b) { b.FlipHorizontally(); }},
        {"assigned another", [&](CVzBitmap& b) { b = other; }},
        {"emptied and refilled", [](CVzBitmap& b) {
             // The same object ends up with the first image's size again, but with new pixels.
             b.Empty();
             b.CreateFilled(RGB(9, 99, 199), SIZE{20, 16}, 140);
         }},
    };
    auto draw = [&](const CVzBitmap& bitmap) {
        FormatCanvas canvas(Format::Rgb32);
        CVzBitmap copy(bitmap);
        // The first draw ends at x = 42 and the second starts at 44, so they do not touch. The
        // second is a smooth copy, cached only because it lies wholly inside the canvas.
        copy.AlphaBlendNinePartsWhole(canvas.Dc(), destination, padding, CVzBitmap::NinePartsStretch, true, true);
        copy.DrawNinePartsWhole(canvas.Dc(), RECT{44, 2, 62, 40}, RECT{2, 2, 2, 2}, CVzBitmap::NinePartsStretch,
                                true, true);
        return canvas.Bits();
    };
    // What each state draws directly, the cache off.
    Cache().SetBudget(0);
    std::vector<std::vector<DWORD>> expected;
    CVzBitmap changing(original);
    for (const Change& change : changes) {
        change.apply(changing);
        expected.push_back(draw(changing));
    }
    // The same states in turn through the cache, which still holds the entries of the earlier ones.
    Cache().SetBudget(CVzSkinStretchCache::kDefaultBudgetBytes);
    CVzBitmap bitmap(original);
    // The picture is thrown away; the call only fills the cache with entries of the unchanged
    // image, which would be stale after the first change.
    draw(bitmap);
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i].apply(bitmap);
        const std::size_t builds = Cache().GetStatistics().builds;
        EXPECT_EQ(FirstDifference(expected[i], draw(bitmap)), "") << changes[i].name;
        // Each state is drawn in two ways, hence two new entries. A smaller increase would mean
        // that a draw was served from an earlier state's entry.
        EXPECT_EQ(Cache().GetStatistics().builds, builds + 2) << changes[i].name;
    }
}

TEST_F(SkinStretchCache, CopiesOfOneImageShareEntriesAndTheBudgetBoundsThem)
{
    const CVzBitmap skin = NoiseSkin(20, 16, true);
    FormatCanvas canvas(Format::Rgb32);
    const RECT padding{3, 4, 5, 2};
    // A fresh copy per draw, as the tab items draw: one entry, found on every later draw.
    for (int i = 0; i < 3; ++i) {
        CVzBitmap copy(skin);
        copy.AlphaBlendNinePartsWhole(canvas.Dc(), RECT{0, 0, 40, 20}, padding, CVzBitmap::NinePartsStretch, true,
                                      true);
    }
    CVzSkinStretchCache::Statistics statistics = Cache().GetStatistics();
    // The first copy builds the entry; the two later ones find it, though each is a different
    // object.
    EXPECT_EQ(statistics.builds, 1u);
    EXPECT_EQ(statistics.hits, 2u);

    // 40 x 20 x 4 bytes each, plus the key (the source's pixels): seven entries do not fit 24 KB; the
    // oldest go first.
    constexpr std::size_t kBudget = 24 * 1024;
    Cache().SetBudget(kBudget);
    // Widths 40 to 46 take 3200 to 3680 bytes each, plus 1280 for the source's 20 x 16 pixels:
    // 33040 bytes in all against a budget of 24576.
    for (int width = 40; width < 47; ++width) {
        CVzBitmap copy(skin);
        copy.AlphaBlendNinePartsWhole(canvas.Dc(), RECT{0, 0, width, 20}, padding, CVzBitmap::NinePartsStretch,
                                      true, true);
    }
    statistics = Cache().GetStatistics();
    EXPECT_LE(statistics.bytes, kBudget);
    // By pixels and keys alone the newest five would fit, at 24000 bytes. The bounds are looser so
    // that an entry's other costs do not matter.
    EXPECT_GE(statistics.entries, 3u);
    EXPECT_LT(statistics.entries, 7u);
    const std::size_t builds = statistics.builds;
    CVzBitmap copy(skin);
    // Width 46 was drawn last, so it must still be found.
    copy.AlphaBlendNinePartsWhole(canvas.Dc(), RECT{0, 0, 46, 20}, padding, CVzBitmap::NinePartsStretch, true,
                                  true);
    EXPECT_EQ(Cache().GetStatistics().builds, builds) << "the newest is kept";
    copy.AlphaBlendNinePartsWhole(canvas.Dc(), RECT{0, 0, 40, 20}, padding, CVzBitmap::NinePartsStretch, true,
                                  true);
    EXPECT_EQ(Cache().GetStatistics().builds, builds + 1) << "the oldest was dropped";
    // Larger than a quarter of the budget: drawn directly, never kept.
    copy.AlphaBlendNinePartsWhole(canvas.Dc(), RECT{0, 0, 60, 40}, padding, CVzBitmap::NinePartsStretch, true,
                                  true);
    EXPECT_EQ(Cache().GetStatistics().builds, builds + 1);
    Cache().SetBudget(0);
    // Lowering the budget has to drop the entries already held, not just refuse new ones.
    EXPECT_EQ(Cache().GetStatistics().entries, 0u);
    EXPECT_EQ(Cache().GetStatistics().bytes, 0u);
}

} // namespace
