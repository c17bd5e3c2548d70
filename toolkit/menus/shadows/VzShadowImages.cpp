// The pixels of the built-in shadow images. The shadow is the owner's rectangle moved right and down,
// fading from alpha 75 next to the owner to 5 at its outer edge, with round corners; it starts down
// and right of the owner's corners only where the nine-part margin keeps the fading ends unstretched.
#include "toolkit/menus/shadows/VzShadowImages.h"

#include <algorithm>
#include <cmath>

namespace VzShadowImages {

namespace {

constexpr int kMargins[kLargestSize] = {3, 4, 6, 8, 8, 10};
constexpr int kInnerAlpha = 75, kOuterAlpha = 5;
// The one-pixel rim of the smallest shadow: its run, the corner where the runs meet, and their ends.
constexpr int kRimAlpha = 58, kRimCornerAlpha = 43, kRimEndAlpha = 14;

int RimAlpha(int x, int y, int start)
{
    const int last = kImageSize - 1;
    if (x == last && y == last)
        return kRimCornerAlpha;
    if ((x == last && y == start) || (y == last && x == start))
        return kRimEndAlpha;
    return (x == last && y > start) || (y == last && x > start) ? kRimAlpha : 0;
}

// Distance into the shadow from its nearest visible edge, rounded at the three visible corners;
// negative outside it.
double DepthInShadow(int x, int y, int e, int start)
{
    const int last = kImageSize - 1;
    const double right = last - x, bottom = last - y, left = x - start, top = y - start;
    if (left < 0 || top < 0)
        return -1;
    const double radius = e - 1;
    auto corner = [&](double a, double b) {
        if (a >= radius || b >= radius)
            return std::min(a, b);
        return radius - std::hypot(radius - a, radius - b);
    };
    return std::min({corner(right, bottom), corner(right, top), corner(left, bottom)});
}

int PixelAlpha(int x, int y, int e)
{
    const int inner = kImageSize - e;
    if (x < inner && y < inner)
        return 0; // under the owner
    const int start = NinePartMargin(e) - e;
    if (e == 1)
        return RimAlpha(x, y, start);
    const double depth = DepthInShadow(x, y, e, start);
    if (depth < 0)
        return 0;
    return kOuterAlpha +
           int(std::lround(std::min(depth, double(e - 1)) * (kInnerAlpha - kOuterAlpha) / (e - 1)));
}

void PutLittleEndian(std::vector<BYTE>& out, size_t at, DWORD value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + i] = BYTE(value >> (8 * i));
}

} // namespace

int ImageSizeFor(int nSize)
{
    return std::clamp(nSize, 1, kLargestSize);
}

int NinePartMargin(int nSize)
{
    return kMargins[ImageSizeFor(nSize) - 1];
}

std::vector<BYTE> BuildBmpFile(int nSize)
{
    const int e = ImageSizeFor(nSize);
    constexpr DWORD kHeaderBytes = 14 + 40, kPixelBytes = kImageSize * kImageSize * 4;
    std::vector<BYTE> out(kHeaderBytes + kPixelBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutLittleEndian(out, 2, kHeaderBytes + kPixelBytes, 4);
    PutLittleEndian(out, 10, kHeaderBytes, 4);
    PutLittleEndian(out, 14, 40, 4);
    PutLittleEndian(out, 18, kImageSize, 4);
    PutLittleEndian(out, 22, kImageSize, 4);
    PutLittleEndian(out, 26, 1, 2);
    PutLittleEndian(out, 28, 32, 2);
    PutLittleEndian(out, 34, kPixelBytes, 4);
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            // Rows are stored bottom-up; colour bytes stay 0 (black).
            const size_t at = kHeaderBytes + (size_t(kImageSize - 1 - y) * kImageSize + x) * 4;
            out[at + 3] = BYTE(PixelAlpha(x, y, e));
        }
    return out;
}

} // namespace VzShadowImages
