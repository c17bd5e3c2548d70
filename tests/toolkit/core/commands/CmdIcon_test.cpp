// Command icons: filling from bitmaps, generated and explicit state images, painting in states,
// scaling, glyph icons and the archive form.
#include "tests/toolkit/core/images/ImageTestSupport.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/images/VzImageList.h"
#include "toolkit/paint/VzPaintManager.h"

using namespace image_test;

namespace {

// Serves as the transparent key in the bitmap test and as a glyph colour in the glyph test, where
// it would clash with such a key.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The canvases of the paint tests start in this colour, so a pixel that is still white was not
// painted.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A theme whose disabled look is a solid colour of its own, so a test sees which theme built it.
class CSolidDisabledTheme : public CVzPaintManager
{
public:
    explicit CSolidDisabledTheme(COLORREF clr) : m_clr(clr) {}
    // Fills the icon's disabled slot at the icon's own size and reports whether it did. An
    // explicit disabled image makes it return false, so a picture set by the caller is not
    // overwritten.
    bool CreateDisabledIconImage(CVzCmdIcon* pIcon) override
    {
        // Counted before the guard, so a refused request shows up in the count as well as a
        // successful one.
        ++m_nCalls;
        if (!pIcon || pIcon->IsStateImageExplicit(CVzCmdIcon::stateDisabled))
            return false;
        return pIcon->StateImage(CVzCmdIcon::stateDisabled).CreateFilled(m_clr, pIcon->GetSize());
    }
    COLORREF m_clr;
    int m_nCalls = 0;
};

// Fully opaque unless told otherwise; the colour alone then identifies the image when a test reads
// a pixel back.
CVzBitmap Solid(COLORREF clr, int cx, int cy, int alpha = 255)
{
    CVzBitmap image;
    image.CreateFilled(clr, SIZE{cx, cy}, alpha);
    return image;
}

// Fills the normal slot only. A state image must therefore be generated or set by the test itself,
// which makes its origin certain.
CVzCmdIcon SolidIcon(COLORREF clr, int cx = 4, int cy = 4)
{
    CVzCmdIcon icon;
    icon.GetNormalImage() = Solid(clr, cx, cy);
    return icon;
}

// A 24-bit GDI bitmap of 3 x 2 pixels: magenta, grey, magenta / red, near-magenta, green.
HBITMAP MakeTestBitmap()
{
    HDC hScreen = GetDC(nullptr);
    // Taken from the screen DC and not from the memory DC, which starts with a monochrome bitmap
    // selected and would yield a monochrome bitmap here.
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, 3, 2);
    HDC hDC = CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    // The near-magenta pixel differs from the key by one step of red (254 against 255), so a
    // comparison with any tolerance would show as a wrong alpha value.
    const COLORREF pixels[2][3] = {{kMagenta, RGB(128, 128, 128), kMagenta},
                                   {RGB(255, 0, 0), RGB(254, 0, 255), RGB(0, 255, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(hDC, x, y, pixels[y][x]);
    // Must come before DeleteDC: the new bitmap has to leave the DC, because a bitmap still
    // selected into one cannot be deleted by whoever receives it.
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    ReleaseDC(nullptr, hScreen);
    // The caller owns the handle and has to delete it, unless AssignFromHBitmap takes it over.
    return hBitmap;
}

// GetPixelColor hands the alpha value out through its third argument; the colour it returns is
// dropped here.
BYTE AlphaAt(const CVzBitmap& image, int x, int y)
{
    BYTE alpha = 0;
    image.GetPixelColor(x, y, &alpha);
    return alpha;
}

// Covers both ownership paths of the bitmap handle, colour keying, a source rectangle and the
// failure cases.
TEST(CmdIcon, AssignFromHBitmapMakesExactlyTheKeyColourTransparentAndOwnsTheBitmap)
{
    CVzCmdIcon icon;
    HBITMAP hBitmap = MakeTestBitmap();
    ASSERT_TRUE(icon.AssignFromHBitmap(hBitmap, kMagenta));
    // GetObjectType answers 0 for a handle that no longer names a GDI object, which makes it a
    // probe for deletion.
    EXPECT_EQ(GetObjectType(hBitmap), 0u) << "the bitmap is deleted without the keep flag";
    const CVzBitmap& image = icon.GetNormalImage();
    ASSERT_EQ(image.GetSize().cx, 3);
    // Alpha by row and column, matching the pixels of MakeTestBitmap. The two magenta pixels of
    // the first row become 0, while the near-magenta one at x = 1 of the second row stays 255.
    const BYTE expected[2][3] = {{0, 255, 0}, {255, 255, 255}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(AlphaAt(image, x, y), expected[y][x]) << x << "," << y;

    HBITMAP hKept = MakeTestBitmap();
    // Right and bottom are exclusive, so this takes columns 1 and 2, a width of 3 - 1 = 2. Pixel
    // (1, 1) of the icon is then pixel (2, 1) of the bitmap, the green one.
    const RECT right = {1, 0, 3, 2};
    // No key colour this time, and the last argument is the keep flag, so the test still owns the
    // handle afterwards.
    ASSERT_TRUE(icon.AssignFromHBitmap(hKept, kNoColor, &right, true));
    EXPECT_EQ(GetObjectType(hKept), DWORD(OBJ_BITMAP));
    EXPECT_EQ(icon.GetSize().cx, 2);
    EXPECT_EQ(icon.GetNormalImage().GetPixelColor(1, 1), RGB(0, 255, 0));
    // A rectangle outside the bitmap fails, leaves the icon empty and the bitmap alive.
    const RECT outside = {2, 0, 9, 2};
    // The keep flag is false, yet the bitmap survives: ownership passes on success only. The right
    // edge of 9 lies beyond the width of 3.
    EXPECT_FALSE(icon.AssignFromHBitmap(hKept, kNoColor, &outside, false));
    // The 2 x 2 picture from the previous call is gone too, so a failed assignment does not leave
    // the old image behind.
    EXPECT_TRUE(icon.IsEmpty());
    EXPECT_EQ(GetObjectType(hKept), DWORD(OBJ_BITMAP));
    // Still the test's job, since neither of the two calls above took the handle.
    DeleteObject(hKept);
    EXPECT_FALSE(icon.AssignFromHBitmap(nullptr));
}

// Makes a real icon handle out of one command icon and reads it into another, so size and colour
// are checked over the full round trip.
TEST(CmdIcon, AssignFromHIconTakesThePictureAndDestroysTheHandleUnlessKept)
{
    CVzCmdIcon source = SolidIcon(RGB(10, 20, 30), 16, 16);
    HICON hIcon = source.CreateHIcon(false);
    ASSERT_NE(hIcon, nullptr);
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.AssignFromHIcon(hIcon, true));
    EXPECT_EQ(icon.GetSize().cx, 16);
    EXPECT_EQ(icon.GetNormalImage().GetPixelColor(3, 3), RGB(10, 20, 30));
    // DestroyIcon succeeds on a live handle only, so this both proves that the handle was kept and
    // releases it.
    EXPECT_TRUE(DestroyIcon(hIcon)) << "kept";
    // An icon without a normal image has nothing to convert and gives a null handle.
    EXPECT_EQ(CVzCmdIcon().CreateHIcon(false), nullptr);
}

TEST(CmdIcon, GeneratedDisabledImageWithoutThemeIsGreyAndHalfAsOpaque)
{
    CVzCmdIcon icon = SolidIcon(RGB(200, 0, 0));
    CVzBitmap& disabled = icon.GetStateImage(CVzCmdIcon::stateDisabled, nullptr);
    // Compares addresses, not contents. When no state image can be provided, GetStateImage returns
    // the normal image itself, so a different address means a separate image was built.
    ASSERT_NE(&disabled, &icon.GetNormalImage());
    const COLORREF clr = disabled.GetPixelColor(1, 1);
    EXPECT_NE(clr, RGB(200, 0, 0));
    // Half of 255 is 127.5; the tolerance of one allows for rounding either way.
    EXPECT_NEAR(AlphaAt(disabled, 1, 1), 127, 1);
    // A generated image must not carry the explicit flag, or it would be stored in archives and
    // would survive a theme change.
    EXPECT_FALSE(icon.IsStateImageExplicit(CVzCmdIcon::stateDisabled));
    // Nothing is generated for an empty icon.
    CVzCmdIcon empty;
    EXPECT_EQ(&empty.GetStateImage(CVzCmdIcon::stateDisabled, nullptr), &empty.GetNormalImage());
}

// Follows one disabled slot through building, reuse, dropping and rebuilding. The two themes fill
// with different colours, so the pixel tells which of them built the current image.
TEST(CmdIcon, ThemeChangeDropsTheGeneratedImageAndTheNewThemeBuildsItAgain)
{
    CSolidDisabledTheme themeA(RGB(1, 2, 3)), themeB(RGB(4, 5, 6));
    CVzCmdIcon icon = SolidIcon(RGB(200, 0, 0));
    EXPECT_EQ(icon.GetStateImage(CVzCmdIcon::stateDisabled, &themeA).GetPixelColor(0, 0), RGB(1, 2, 3));
    icon.GetStateImage(CVzCmdIcon::stateDisabled, &themeA);
    EXPECT_EQ(themeA.m_nCalls, 1) << "a built image is reused";
    // This call receives no theme, so it can only drop the image. Rebuilding waits for the next
    // GetStateImage, which brings one.
    icon.OnPaintManagerChanged();
    // StateImage reads the slot as it is. GetStateImage would build a new image at once and hide
    // the fact that the old one was dropped.
    EXPECT_TRUE(icon.StateImage(CVzCmdIcon::stateDisabled).IsEmpty());
    EXPECT_EQ(icon.GetStateImage(CVzCmdIcon::stateDisabled, &themeB).GetPixelColor(0, 0), RGB(4, 5, 6));
    // The system-change notifications rebuild at once.
    icon.OnSettingOrThemeChange(&themeA, 0, 0);
    // Read through StateImage, so the rebuild happened inside the notification. The slot held the
    // colour of themeB before, hence the old image was replaced and not kept.
    EXPECT_EQ(icon.StateImage(CVzCmdIcon::stateDisabled).GetPixelColor(0, 0), RGB(1, 2, 3));
    icon.OnDisplayChange(&themeB, 32, 800, 600);
    EXPECT_EQ(icon.StateImage(CVzCmdIcon::stateDisabled).GetPixelColor(0, 0), RGB(4, 5, 6));
}

// Equal red, green and blue make the grey, and 255 / 4 = 63.75 rounds to an alpha of 64. Without a
// theme the same request gives about 127, so the two paths can be told apart.
TEST(CmdIcon, TheBaseThemeBuildsAQuarterOpaqueGreyCopy)
{
    CVzPaintManager theme;
    CVzCmdIcon icon = SolidIcon(RGB(0, 0, 200));
    const CVzBitmap& disabled = icon.GetStateImage(CVzCmdIcon::stateDisabled, &theme);
    ASSERT_NE(&disabled, &icon.GetNormalImage());
    const COLORREF clr = disabled.GetPixelColor(0, 0);
    EXPECT_EQ(GetRValue(clr), GetBValue(clr));
    EXPECT_EQ(GetGValue(clr), GetBValue(clr));
    EXPECT_NEAR(AlphaAt(disabled, 0, 0), 64, 1);
}

// Pushes one explicit disabled image through each call that discards or refreshes generated
// images, then through an archive and the copy constructor.
TEST(CmdIcon, ExplicitStateImagesSurviveDroppingCopyingAndSerialization)
{
    CSolidDisabledTheme theme(RGB(1, 2, 3));
    CVzCmdIcon icon = SolidIcon(RGB(200, 0, 0));
    ASSERT_TRUE(icon.SetExplicitStateImage(CVzCmdIcon::stateDisabled, Solid(RGB(0, 0, 99), 4, 4)));
    icon.DropGeneratedStateImages();
    icon.OnPaintManagerChanged();
    icon.SyncSysColors(nullptr);
    EXPECT_FALSE(icon.StateImage(CVzCmdIcon::stateDisabled).IsEmpty());
    // The theme would have given (1, 2, 3). Getting (0, 0, 99) shows that an explicit image is
    // returned without being replaced by the theme's.
    EXPECT_EQ(icon.GetStateImage(CVzCmdIcon::stateDisabled, &theme).GetPixelColor(0, 0), RGB(0, 0, 99));

    CMemFile file;
    {
        // The inner scope matters: the archive buffers its output and flushes it to the file when
        // it is destroyed, which has to happen before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        icon.Serialize(ar);
    }
    file.SeekToBegin();
    CVzCmdIcon loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    // Equality with a single flag shows that the explicit mark came back for the disabled state
    // and that no other state gained one.
    EXPECT_EQ(loaded.GetFlags(), CVzCmdIcon::StateFlag(CVzCmdIcon::stateDisabled));
    EXPECT_EQ(loaded.StateImage(CVzCmdIcon::stateDisabled).GetPixelColor(0, 0), RGB(0, 0, 99));
    CVzCmdIcon copy(loaded);
    EXPECT_EQ(copy.StateImage(CVzCmdIcon::stateDisabled).GetPixelColor(0, 0), RGB(0, 0, 99));
}

// Compares the archive of an icon with the archive of its normal image alone, which pins the
// layout without spelling out the image format.
TEST(CmdIcon, AnIconWithoutExplicitImagesStoresItsFlagsAndNormalImageOnly)
{
    CVzCmdIcon icon = SolidIcon(RGB(200, 0, 0));
    icon.GetStateImage(CVzCmdIcon::stateDisabled, nullptr); // generated: never stored
    CMemFile iconFile, imageFile;
    {
        CArchive ar(&iconFile, CArchive::store);
        icon.Serialize(ar);
        CArchive imageAr(&imageFile, CArchive::store);
        icon.GetNormalImage().Serialize(imageAr);
    }
    // The four extra bytes are the DWORD of flags in front of the image.
    ASSERT_EQ(iconFile.GetLength(), imageFile.GetLength() + 4);
    iconFile.SeekToBegin();
    // Starts with all bits set, so a read that delivers nothing cannot pass for stored flags of
    // zero.
    DWORD dwFlags = 0xFFFFFFFF;
    iconFile.Read(&dwFlags, sizeof dwFlags);
    EXPECT_EQ(dwFlags, 0u);
    iconFile.SeekToBegin();
    CVzCmdIcon loaded = SolidIcon(RGB(0, 0, 1));
    // Gives the target an explicit image and flag of its own, so the load has to clear old state
    // and not merely add to it.
    loaded.SetExplicitStateImage(CVzCmdIcon::statePressed, Solid(RGB(1, 1, 1), 4, 4));
    CArchive ar(&iconFile, CArchive::load);
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.GetFlags(), 0u);
    EXPECT_TRUE(loaded.StateImage(CVzCmdIcon::statePressed).IsEmpty());
    EXPECT_EQ(loaded.GetNormalImage().GetPixelColor(2, 2), RGB(200, 0, 0));
}

// Each row paints at the canvas origin and probes two pixels. A size of -1 asks for the natural
// size, while a width of 0 paints nothing.
TEST(CmdIcon, PaintDrawsTheStateImageAtTheAskedOrNaturalSize)
{
    CSolidDisabledTheme theme(RGB(0, 0, 255));
    CVzCmdIcon icon = SolidIcon(RGB(255, 0, 0), 2, 2);
    struct Row
    {
        const char* name;
        int cx, cy, state;
        // The icon is 2 x 2, so (1, 1) lies inside it at natural size and (2, 1) just outside. The
        // second pixel turns red only when the picture is stretched to a width of 3.
        COLORREF expectedAt11, expectedAt21;
        // How often the theme is asked for a disabled image. The hover row expects 1 as well,
        // although the normal image is what gets painted.
        int expectedBuilds;
    } rows[] = {
        {"normal, natural size", -1, -1, CVzCmdIcon::stateNormal, RGB(255, 0, 0), kWhite, 0},
        {"normal, stretched", 3, 2, CVzCmdIcon::stateNormal, RGB(255, 0, 0), RGB(255, 0, 0), 0},
        {"hidden", -1, -1, CVzCmdIcon::stateHidden, kWhite, kWhite, 0},
        {"zero width", 0, 2, CVzCmdIcon::stateNormal, kWhite, kWhite, 0},
        {"disabled", -1, -1, CVzCmdIcon::stateDisabled, RGB(0, 0, 255), kWhite, 1},
        // No hover image: the theme is asked, and the normal image is drawn.
        {"hover without image", -1, -1, CVzCmdIcon::stateHover, RGB(255, 0, 0), kWhite, 1},
    };
    for (const Row& row : rows) {
        theme.m_nCalls = 0;
        // Removes what an earlier row generated, so the build count of a row does not depend on
        // the order of the table.
        icon.DropGeneratedStateImages();
        MemoryCanvas canvas(4, 4, kWhite);
        icon.Paint(&theme, canvas.Dc(), 0, 0, row.cx, row.cy, row.state);
        EXPECT_EQ(ColorText(canvas.Pixel(1, 1)), ColorText(row.expectedAt11)) << row.name;
        EXPECT_EQ(ColorText(canvas.Pixel(2, 1)), ColorText(row.expectedAt21)) << row.name;
        EXPECT_EQ(theme.m_nCalls, row.expectedBuilds) << row.name;
    }
    MemoryCanvas canvas(4, 4, kWhite);
    // The rectangle is 3 x 3 and the icon 2 x 2. Drawn unstretched from the rectangle's corner at
    // (1, 1) it would end at (2, 2), so red at (3, 3) shows that it fills the rectangle.
    icon.PaintRect(&theme, canvas.Dc(), RECT{1, 1, 4, 4}, CVzCmdIcon::stateNormal);
    EXPECT_EQ(ColorText(canvas.Pixel(0, 0)), ColorText(kWhite));
    EXPECT_EQ(ColorText(canvas.Pixel(3, 3)), ColorText(RGB(255, 0, 0)));
}

TEST(CmdIcon, ColourLooksKeepTransparentPixelsAndRecolourTheRest)
{
    CVzCmdIcon icon = SolidIcon(RGB(255, 0, 0), 2, 2);
    // Keeps the red colour under an alpha of 0, so a look that ignored alpha would have a colour
    // to paint there.
    icon.GetNormalImage().SetPixelColorAlpha(1, 1, RGB(255, 0, 0), 0);
    using Look = void (CVzCmdIcon::*)(CVzPaintManager*, HDC, COLORREF, int, int, int, int, BYTE);
    const struct
    {
        const char* name;
        // A pointer to member carries no default arguments, which is why the call in the loop
        // spells out the size of -1, -1 and the opacity of 255.
        Look look;
    } rows[] = {{"colorized", &CVzCmdIcon::PaintColorized},
                {"embossed", &CVzCmdIcon::PaintEmbossed},
                {"monochrome", &CVzCmdIcon::PaintMonochrome}};
    for (const auto& row : rows) {
        MemoryCanvas canvas(4, 4, kWhite);
        (icon.*row.look)(nullptr, canvas.Dc(), RGB(0, 0, 255), 0, 0, -1, -1, 255);
        // This check and the next go together: the pixel must be painted, and not in the icon's
        // own red. The exact tint is left open because the three looks differ.
        EXPECT_NE(ColorText(canvas.Pixel(0, 0)), ColorText(kWhite)) << row.name;
        EXPECT_NE(ColorText(canvas.Pixel(0, 0)), ColorText(RGB(255, 0, 0))) << row.name;
        // Lies beyond the 2 x 2 picture, so the look must not spill this far over the canvas.
        EXPECT_EQ(ColorText(canvas.Pixel(3, 3)), ColorText(kWhite)) << row.name;
    }
    // The monochrome look is one flat colour: black lifted half way, in the tint's hue.
    MemoryCanvas canvas(4, 4, kWhite);
    icon.PaintMonochrome(nullptr, canvas.Dc(), RGB(0, 0, 255), 0, 0, 2, 2);
    EXPECT_EQ(canvas.Pixel(0, 0), canvas.Pixel(1, 0));
    // The recolouring has to work on a copy; tinting the stored image would change later paints of
    // the same icon.
    EXPECT_EQ(icon.GetNormalImage().GetPixelColor(0, 0), RGB(255, 0, 0)) << "the icon itself is unchanged";
}

TEST(CmdIcon, ScaleAllResamplesEveryImageAndKeepsTheSizeItHas)
{
    CVzCmdIcon icon = SolidIcon(RGB(255, 0, 0), 4, 4);
    icon.SetExplicitStateImage(CVzCmdIcon::stateHover, Solid(RGB(0, 255, 0), 4, 4));
    // The address of the image memory is kept to detect a reallocation that a comparison of size
    // or pixels would miss.
    const BITMAPINFOHEADER* pBlock = icon.GetNormalImage().GetImageBlock();
    EXPECT_TRUE(icon.ScaleAll(SIZE{4, 4}));
    EXPECT_EQ(icon.GetNormalImage().GetImageBlock(), pBlock) << "same size: untouched";
    // A zero side is refused and does no harm to the images, since the next call scales the same
    // icon successfully.
    EXPECT_FALSE(icon.ScaleAll(SIZE{0, 4}));
    // Width and height scale on their own: 4 x 4 becomes 8 x 6 without keeping the aspect ratio.
    ASSERT_TRUE(icon.ScaleAll(SIZE{8, 6}));
    EXPECT_EQ(icon.GetSize().cx, 8);
    EXPECT_EQ(icon.StateImage(CVzCmdIcon::stateHover).GetSize().cy, 6);
    // An empty slot is skipped. It neither gains an image nor turns the whole call into a failure.
    EXPECT_TRUE(icon.StateImage(CVzCmdIcon::statePressed).IsEmpty());
    EXPECT_FALSE(CVzCmdIcon().ScaleAll(SIZE{2, 2}));

    CVzCmdIcon scaled;
    // Scales into another icon; the source keeps its width of 8, as checked below.
    scaled.AssignScaled(icon, SIZE{16, 16});
    EXPECT_EQ(scaled.GetSize().cx, 16);
    EXPECT_EQ(icon.GetSize().cx, 8);
}

// Runs the three glyph makers through one table, then covers a glyph in the key colour and the
// blank icon.
TEST(CmdIcon, GlyphIconsHaveATransparentBackground)
{
    struct Row
    {
        const char* name;
        bool (CVzCmdIcon::*create)(CVzPaintManager*, COLORREF, COLORREF, int, int);
        // A point that the glyph covers in a 24 x 16 image. It differs by row because the shapes
        // do, and it has to move if the size passed below changes.
        POINT glyphPixel;
    } rows[] = {{"check mark", &CVzCmdIcon::CreateCheckMarkIcon, {9, 7}},
                {"square bullet", &CVzCmdIcon::CreateSquareBulletIcon, {10, 6}},
                {"round bullet", &CVzCmdIcon::CreateRoundBulletIcon, {12, 7}}};
    for (const Row& row : rows) {
        CVzCmdIcon icon;
        ASSERT_TRUE((icon.*row.create)(nullptr, RGB(0, 0, 128), kNoColor, 24, 16)) << row.name;
        EXPECT_EQ(icon.GetSize().cx, 24) << row.name;
        EXPECT_EQ(AlphaAt(icon.GetNormalImage(), 0, 0), 0) << row.name;
        EXPECT_EQ(AlphaAt(icon.GetNormalImage(), row.glyphPixel.x, row.glyphPixel.y), 255) << row.name;
        EXPECT_EQ(icon.GetNormalImage().GetPixelColor(row.glyphPixel.x, row.glyphPixel.y), RGB(0, 0, 128))
            << row.name;
        // Called on the icon that already holds a glyph. The zero width fails, and the check that
        // follows shows the earlier picture is gone.
        EXPECT_FALSE((icon.*row.create)(nullptr, RGB(0, 0, 128), kNoColor, 0, 16)) << row.name;
        EXPECT_TRUE(icon.IsEmpty()) << row.name;
    }
    // A magenta glyph is drawn on the alternate key colour, so it stays visible.
    CVzCmdIcon magenta;
    ASSERT_TRUE(magenta.CreateSquareBulletIcon(nullptr, kMagenta, kNoColor, 24, 16));
    EXPECT_EQ(AlphaAt(magenta.GetNormalImage(), 10, 6), 255);
    EXPECT_EQ(AlphaAt(magenta.GetNormalImage(), 0, 0), 0);
    // The background keeps the key colour under an alpha of 0, so reading its colour reveals which
    // key was used. With plain magenta as the key, the glyph itself would have become transparent.
    EXPECT_EQ(magenta.GetNormalImage().GetPixelColor(0, 0), CVzCmdIcon::kAlternateKeyColor);

    CVzCmdIcon blank;
    ASSERT_TRUE(blank.CreateBlankIcon(nullptr, kNoColor, 24, 16));
    // Two opposite corners and the middle stand for the whole 24 x 16 area.
    for (const POINT point : {POINT{0, 0}, POINT{12, 8}, POINT{23, 15}})
        EXPECT_EQ(AlphaAt(blank.GetNormalImage(), point.x, point.y), 0);
}

TEST(CmdIcon, ImageListHasItsOwnRunTimeClass)
{
    CVzImageList list;
    // IsKindOf walks from the object's run-time class up through its bases. This check proves the
    // link to CImageList, the next one the class's own entry.
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CImageList)));
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CVzImageList)));
}

} // namespace
