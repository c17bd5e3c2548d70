// The six built-in shadow images of the layered shadow window: 32 x 32, black, per-pixel alpha, kept as
// BMP file images and read through the bitmap reader. Image n is the shadow n pixels wide; its nine-part
// margins keep the soft corners out of the stretched parts.
#pragma once

#include <windows.h>

#include <vector>

namespace VzShadowImages {

constexpr int kImageSize = 32;
constexpr int kLargestSize = 6;

// The shadow width an image stands for: sizes above the largest count as the largest.
int ImageSizeFor(int nSize);
// The nine-part margin (all sides) of the image of a size.
int NinePartMargin(int nSize);
// The BMP file image (54-byte header, 32 bits, bottom-up) of a size.
std::vector<BYTE> BuildBmpFile(int nSize);

} // namespace VzShadowImages
