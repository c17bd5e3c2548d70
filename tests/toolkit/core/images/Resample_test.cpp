// Filters and resampling: kernel properties, weight tables, ImageMagick's resizes as a peer, and
// the failure and edge cases of Resample.
#include "tests/toolkit/core/images/ImageTestSupport.h"

#include <cmath>

using namespace image_test;

namespace {

TEST(Filter, TypesNamesAndWidths)
{
    struct Case
    {
        int type;
        const wchar_t* name;
        double width;
        bool adjustable;
    };
    // The numbers are part of the contract: the resample test below builds its reference file
    // names from them, so renumbering the types would compare against the wrong files.
    const Case cases[] = {
        {0, L"Box", 0.5, true},      {1, L"Linear", 1, false},    {2, L"Bilinear", 1, true},
        {3, L"Hermite", 1, false},   {4, L"Sinc", 1, false},      {5, L"Catmull-Rom", 2, false},
        {6, L"B-Spline", 2, false},  {7, L"Blackman", 0.5, true}, {8, L"Lanczos", 3, true},
        {9, L"Quadratic", 1, false}, {10, L"Gaussian", 3, true},  {11, L"Hamming", 0.5, true},
        {12, L"Bicubic", 2, false}};
    for (const Case& c : cases) {
        CVzBitmap::Filter filter(c.type);
        EXPECT_STREQ(filter.GetName(), c.name) << c.type;
        // Exact comparison is fine here, as 0.5 and the small whole numbers have exact binary
        // forms.
        EXPECT_EQ(filter.GetWidth(), c.width) << c.type;
        EXPECT_EQ(filter.HasAdjustableWidth(), c.adjustable) << c.type;
    }
    // A type past the last one gives an empty name, not a null pointer.
    EXPECT_STREQ(CVzBitmap::Filter(13).GetName(), L"");
}

TEST(Filter, KernelValues)
{
    struct Case
    {
        int type;
        double x, expected;
    };
    const double pi = 3.14159265358979323846;
    // Points are chosen where the kernels switch or have a simple value. Box still counts its edge
    // at 0.5 but not 0.51; Linear at -0.25 gives 1 - 0.25, which also shows that the sign doesn't
    // matter; B-Spline at 1.5 gives (2 - 1.5)^3 / 6 = 0.125 / 6.
    const Case cases[] = {
        {0, 0.5, 1},      {0, 0.51, 0},
        {1, -0.25, 0.75}, {1, 1, 0},
        {3, 0.5, 0.5},    {4, 0.5, std::sin(pi / 2) / (pi / 2)},
        {5, 1, 0},        {5, 0, 1},
        {6, 0, 4.0 / 6},  {6, 1.5, 0.125 / 6},
        {7, 0, 1},        {8, 0, 1},
        {8, 3, 0},        {9, 0, 0.75},
        {9, 1, 0.125},    {10, 0, 1 / std::sqrt(2 * pi)},
        {11, 0, 1},       {12, 0, 8.0 / 9},
        {12, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CVzBitmap::Filter(c.type).KernelValue(c.x), c.expected, 1e-12) << c.type << " at " << c.x;
}

TEST(Filter, ParametersWidthAndBicubicDefaults)
{
    CVzBitmap::Filter bicubic(CVzBitmap::Filter::Bicubic);
    EXPECT_DOUBLE_EQ(bicubic.GetParameter(0), 1.0 / 3);
    EXPECT_DOUBLE_EQ(bicubic.GetParameter(1), 1.0 / 3);
    // Ten parameters exist, 0 to 9. Reading past them gives 0, and writing to index -1 is ignored
    // without changing the count.
    EXPECT_EQ(bicubic.GetParameter(10), 0);
    bicubic.SetParameter(-1, 5);
    EXPECT_EQ(bicubic.GetParameterCount(), 10);
    // With these two parameters the bicubic kernel becomes Catmull-Rom, so the two filters must
    // agree; 1.5 lies in the outer piece of the curve, where both have a non-zero value.
    const double catmullRom[] = {0, 0.5};
    EXPECT_NEAR(CVzBitmap::Filter(CVzBitmap::Filter::Bicubic, catmullRom, 2).KernelValue(1.5),
                CVzBitmap::Filter(CVzBitmap::Filter::CatmullRom).KernelValue(1.5), 1e-12);
    CVzBitmap::Filter box(CVzBitmap::Filter::Box);
    // Changing the type keeps the current width, so Lanczos runs with Box's 0.5 until ResetWidth
    // fetches its own 3.
    box.SetType(CVzBitmap::Filter::Lanczos);
    EXPECT_EQ(box.GetWidth(), 0.5);
    box.ResetWidth();
    EXPECT_EQ(box.GetWidth(), 3);
}

TEST(WeightTable, BoxShrinkAveragesWindowsOfTen)
{
    // The target size comes first, then the source size: 100 pixels shrink to 10. The kernel is
    // stretched by the factor 10, so Box's half width of 0.5 covers 5 source pixels on either side
    // of the centre.
    ResampleWeightTable table(CVzBitmap::Filter(CVzBitmap::Filter::Box), 10, 100);
    ASSERT_FALSE(table.IsEmpty());
    for (int j = 0; j < 10; ++j) {
        const ResampleWeights& entry = table[j];
        double sum = 0;
        int nonZero = 0;
        for (int k = entry.first; k <= entry.last; ++k) {
            // The weights start at index 0 for source pixel entry.first, hence the subtraction.
            sum += entry.weights[k - entry.first];
            nonZero += entry.weights[k - entry.first] > 0;
        }
        // Each entry must add up to 1, or an evenly coloured image would become lighter or darker
        // when resized.
        EXPECT_NEAR(sum, 1, 1e-12) << j;
        // Ten source pixels fall to each target pixel. An eleventh is accepted because Box
        // includes its edge, so a pixel on the border can count on both sides.
        EXPECT_GE(nonZero, 10) << j;
        EXPECT_LE(nonZero, 11) << j;
    }
}

// Our resize of a smooth source against ImageMagick's. The kernels are the same; the passes differ
// in rounding (8 bits between passes here, 16 bits there), and our Quadratic window stops at its
// width of 1 where ImageMagick's reaches 1.5, so a few levels of difference are expected.
TEST(Resample, AgreesWithImageMagickWithinTolerance)
{
    struct Case
    {
        int type;
        int tolerance;
    };
    const Case cases[] = {{0, 2}, {1, 2}, {3, 2}, {5, 3}, {6, 2}, {8, 3}, {9, 4}, {10, 2}, {12, 2}};
    const SIZE sizes[] = {{13, 9}, {53, 41}};
    std::vector<BYTE> sourceBytes = ReadFileBytes(ReferencePath("resample/source.bmp"));
    CVzBitmap source;
    ASSERT_TRUE(source.LoadBmpFromMemory(sourceBytes.data(), UINT(sourceBytes.size()), true));
    for (const Case& c : cases)
        for (SIZE size : sizes) {
            const std::string name = "resample/filter" + std::to_string(c.type) + "_" +
                                     std::to_string(size.cx) + "x" + std::to_string(size.cy) + ".bmp";
            std::vector<BYTE> bytes = ReadFileBytes(ReferencePath(name));
            CVzBitmap expected;
            ASSERT_TRUE(expected.LoadBmpFromMemory(bytes.data(), UINT(bytes.size()), true)) << name;
            // Each resize starts from a fresh copy of the source, so that losses of one size or
            // filter don't carry over into the next.
            CVzBitmap actual(source);
            ASSERT_TRUE(actual.Resample(size.cx, size.cy, CVzBitmap::Filter(c.type))) << name;
            // The largest difference of any single colour channel in the whole image, so one bad
            // pixel is enough to fail and can't be hidden by an average. Alpha is not compared.
            int worst = 0;
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x) {
                    COLORREF a = actual.GetPixelColor(x, y), e = expected.GetPixelColor(x, y);
                    worst = std::max({worst, std::abs(GetRValue(a) - GetRValue(e)),
                                      std::abs(GetGValue(a) - GetGValue(e)),
                                      std::abs(GetBValue(a) - GetBValue(e))});
                }
            EXPECT_LE(worst, c.tolerance) << name;
        }
}

TEST(Resample, SameSizeZeroSizeAndPalettedImages)
{
    CVzBitmap image;
    image.CreateFilled(RGB(1, 2, 3), SIZE{8, 10});
    // Asking for the present size counts as success, whereas a zero size is a failure that leaves
    // the image as it was.
    EXPECT_TRUE(image.Resample(8, 10, CVzBitmap::Filter()));
    EXPECT_FALSE(image.Resample(0, 10, CVzBitmap::Filter()));
    EXPECT_EQ(image.GetSize().cx, 8);
    BITMAPINFOHEADER* block = AllocImageBlock(4, 4, 8, 0, 0, 0, 0, 0);
    MemorySink sink;
    WriteBmp(block, sink, false);
    FreeImageBlock(block);
    CVzBitmap paletted;
    paletted.LoadBmpFromMemory(sink.bytes.data(), UINT(sink.bytes.size()), false);
    // Averaging palette indices would give unrelated colours, so a paletted image is refused; a
    // caller has to use Make32 first.
    EXPECT_FALSE(paletted.Resample(2, 2, CVzBitmap::Filter()));
}

TEST(Resample, SixteenBitFieldsAreInterpolatedSeparately)
{
    // Red next to blue in 5-6-5: halfway must be purple, never a colour with green in it.
    BITMAPINFOHEADER* block =
        AllocImageBlock(2, 1, 16, kRgb565RedMask, kRgb565GreenMask, kRgb565BlueMask, 0, 0);
    // 0xF800 is full red and 0x001F full blue. Averaging them as whole numbers gives 0x7C0F, whose
    // green field is 32 of 63; that is the error this test would catch.
    reinterpret_cast<WORD*>(ImagePixels(block))[0] = 0xF800;
    reinterpret_cast<WORD*>(ImagePixels(block))[1] = 0x001F;
    MemorySink sink;
    WriteBmp(block, sink, false);
    FreeImageBlock(block);
    CVzBitmap image;
    ASSERT_TRUE(image.LoadBmpFromMemory(sink.bytes.data(), UINT(sink.bytes.size()), false));
    ASSERT_TRUE(image.Resample(1, 1, CVzBitmap::Filter(CVzBitmap::Filter::Linear)));
    COLORREF mixed = image.GetPixelColor(0, 0);
    EXPECT_EQ(GetGValue(mixed), 0);
    // Half of the 31 steps is 15.5. Step 16 reads back as 16 x 255 / 31 = 131, within the accepted
    // 124 to 140.
    EXPECT_NEAR(GetRValue(mixed), 132, 8);
    EXPECT_NEAR(GetBValue(mixed), 132, 8);
}

TEST(Resample, TransparentPixelsDoNotBleedAndPremultipliedImagesComeBackStraight)
{
    CVzBitmap image;
    image.CreateFilled(RGB(255, 0, 0), SIZE{2, 1}, 255);
    image.SetPixelColorAlpha(1, 0, RGB(0, 0, 255), 0); // invisible blue
    image.SetPreMultipliedFlag(true);
    image.PreMultiplyChannels(true);
    // Both pixels weigh the same. Alpha becomes 127.5, rounded to 128. Colours count by their
    // alpha, so the invisible blue adds nothing and red stays at 255; a plain average would have
    // given a half-bright purple.
    ASSERT_TRUE(image.Resample(1, 1, CVzBitmap::Filter(CVzBitmap::Filter::Linear)));
    // The result is stored straight and the flag is cleared to match, so a caller that needs
    // premultiplied pixels has to multiply them again after resizing.
    EXPECT_FALSE(image.IsPreMultiplied());
    BYTE alpha;
    EXPECT_EQ(image.GetPixelColor(0, 0, &alpha), RGB(255, 0, 0));
    EXPECT_EQ(alpha, 128);
}

} // namespace
