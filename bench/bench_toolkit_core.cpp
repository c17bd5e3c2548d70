// Image core speed: resampling a 1024 x 768 32-bit image with each filter (down to 640 x 480 and up
// to 1280 x 960), and a 32 x 32 nine-part skin drawn 1000 times into a 300 x 60 memory DC, raw
// and alpha-blended through the cache.
#include "toolkit/core/images/VzBitmapCache.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr SIZE kSourceSize{1024, 768};
constexpr SIZE kTargetSizes[] = {{640, 480}, {1280, 960}};
constexpr int kSkinDraws = 1000;
constexpr RECT kSkinDestination{0, 0, 300, 60};
constexpr RECT kSkinPadding{6, 6, 6, 6};

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

CVzBitmap MakeSource()
{
    CVzBitmap image;
    image.CreateFilled(RGB(0, 0, 0), kSourceSize, 255);
    image.FillGradient(RGB(255, 0, 0), RGB(0, 0, 255), false, RECT{0, 0, kSourceSize.cx, kSourceSize.cy / 2},
                       256, 255, 64);
    image.FillGradient(RGB(0, 255, 0), RGB(255, 255, 0), true,
                       RECT{0, kSourceSize.cy / 2, kSourceSize.cx, kSourceSize.cy}, 256, 32, 255);
    return image;
}

void BenchResampling()
{
    const CVzBitmap source = MakeSource();
    for (int type = 0; type < CVzBitmap::Filter::TypeCount; ++type) {
        CVzBitmap::Filter filter(type);
        for (SIZE target : kTargetSizes) {
            CVzBitmap image(source);
            Clock::time_point start = Clock::now();
            bool done = image.Resample(target.cx, target.cy, filter);
            std::printf("resample %-12ls %4ldx%-4ld -> %4ldx%-4ld %8.1f ms%s\n", filter.GetName(),
                        kSourceSize.cx, kSourceSize.cy, target.cx, target.cy, MillisecondsSince(start),
                        done ? "" : " (failed)");
        }
    }
}

void BenchNineParts()
{
    CVzBitmapCache skin;
    skin.CreateFilled(RGB(80, 120, 200), SIZE{32, 32}, 200);
    skin.FillRectColorAlpha(RGB(0, 0, 0), RECT{0, 0, 6, 6}, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), kSkinDestination.right, -kSkinDestination.bottom, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !target) {
        std::printf("nine parts: no memory DC\n");
        return;
    }
    HGDIOBJ old = SelectObject(dc, target);
    for (int mode : {CVzBitmap::NinePartsStretch, CVzBitmap::NinePartsTileBoth}) {
        Clock::time_point start = Clock::now();
        for (int i = 0; i < kSkinDraws; ++i)
            skin.DrawNinePartsWhole(dc, kSkinDestination, kSkinPadding, mode, true, false);
        std::printf("nine parts raw   mode %d x %d: %8.1f ms\n", mode, kSkinDraws, MillisecondsSince(start));
        start = Clock::now();
        for (int i = 0; i < kSkinDraws; ++i)
            skin.AlphaBlendNinePartsWhole(dc, kSkinDestination, kSkinPadding, mode, true, false);
        std::printf("nine parts alpha mode %d x %d: %8.1f ms\n", mode, kSkinDraws, MillisecondsSince(start));
    }
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
}

} // namespace

int main()
{
    BenchResampling();
    BenchNineParts();
    return 0;
}
