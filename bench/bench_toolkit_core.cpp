// Image core speed: resampling a 1024 x 768 32-bit image with each filter (down to 640 x 480 and up
// to 1280 x 960), and a 32 x 32 nine-part skin drawn 1000 times at several sizes into a memory DC, raw
// and alpha-blended, directly and through the stretch cache.
#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/core/images/VzSkinStretchCache.h"

#include <algorithm>

#include <chrono>
#include <cstdio>

namespace {

constexpr SIZE kSourceSize{1024, 768};
constexpr SIZE kTargetSizes[] = {{640, 480}, {1280, 960}};
constexpr int kSkinDraws = 1000;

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

// A nine-part skin drawn at several sizes, directly (stretch cache off) and through the stretch cache,
// raw and alpha-blended, smooth and not; each blend from a fresh copy of a themed frame sheet, as the
// tab items draw. Microseconds per draw.
void BenchNineParts()
{
    CVzBitmapCache sheet;
    sheet.CreateFilled(RGB(80, 120, 200), SIZE{32, 5 * 32}, 200);
    sheet.FillRectColorAlpha(RGB(0, 0, 0), RECT{0, 0, 6, 6}, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 400, -100, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !target) {
        std::printf("nine parts: no memory DC\n");
        return;
    }
    HGDIOBJ old = SelectObject(dc, target);
    const RECT frame{0, 2 * 32, 32, 3 * 32};
    const SIZE sizes[] = {{4, 20}, {24, 24}, {90, 24}, {300, 60}};
    CVzSkinStretchCache& cache = CVzSkinStretchCache::Process();
    std::printf("nine parts, us per draw     size    direct    cached\n");
    for (SIZE size : sizes) {
        const RECT destination{10, 10, 10 + size.cx, 10 + size.cy};
        const RECT padding{std::min(6L, size.cx / 2), 6, std::min(6L, size.cx / 2), 6};
        for (int kind = 0; kind < 4; ++kind) {
            const bool blend = kind >= 2, smooth = kind % 2 == 1;
            double perDraw[2];
            for (int cached = 0; cached < 2; ++cached) {
                cache.SetBudget(cached ? CVzSkinStretchCache::kDefaultBudgetBytes : 0);
                Clock::time_point start = Clock::now();
                for (int i = 0; i < kSkinDraws; ++i) {
                    if (blend) {
                        CVzBitmap copy(sheet);
                        copy.AlphaBlendNineParts(dc, destination, frame, padding, CVzBitmap::NinePartsStretch,
                                                 true, smooth);
                    } else {
                        sheet.DrawNineParts(dc, destination, frame, padding, CVzBitmap::NinePartsStretch, true,
                                            smooth, SRCCOPY);
                    }
                }
                perDraw[cached] = MillisecondsSince(start) * 1000 / kSkinDraws;
            }
            std::printf("%-5s %-7s %4ldx%-4ld %9.1f %9.1f\n", blend ? "blend" : "raw", smooth ? "smooth" : "coarse",
                        size.cx, size.cy, perDraw[0], perDraw[1]);
        }
    }
    cache.SetBudget(CVzSkinStretchCache::kDefaultBudgetBytes);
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
