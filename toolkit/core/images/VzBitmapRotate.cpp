// Mirroring and quarter-turn rotation of CVzBitmap frames.
#include "toolkit/core/images/VzBitmap.h"

#include <utility>

// Moves pixels one at a time through GetPixel and StorePixel. Mirroring works in place, swapping
// pairs inside the clipped rectangle, and returns false when no axis is asked for or clipping
// fails. Frame rotation builds a new block from a source bitmap, installs it, then fills it frame
// by frame. Both call their notification hook only after the last pixel is stored.
bool CVzBitmap::Flip(bool horizontal, bool vertical, const RECT* rect)
{
    RECT area;
    if ((!horizontal && !vertical) || !ClipToImage(rect, area))
        return false;
    RGBQUAD first, second;
    auto exchange = [&](int x1, int y1, int x2, int y2) {
        if (GetPixel(x1, y1, first) && GetPixel(x2, y2, second)) {
            StorePixel(x1, y1, second, true, true, true, true);
            StorePixel(x2, y2, first, true, true, true, true);
        }
    };
    // The two indexes close in and stop when they meet, so an odd middle column stays put: for
    // columns 0 to 4 the swaps are 0-4 and 1-3.
    if (horizontal)
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG left = area.left, right = area.right - 1; left < right; ++left, --right)
                exchange(left, y, right, y);
    // Runs on the result of the horizontal pass, so both flags together turn the area by 180
    // degrees.
    if (vertical)
        for (LONG top = area.top, bottom = area.bottom - 1; top < bottom; ++top, --bottom)
            for (LONG x = area.left; x < area.right; ++x)
                exchange(x, top, x, bottom);
    OnContentChanged();
    return true;
}

bool CVzBitmap::FlipHorizontally(const RECT* rect)
{
    return Flip(true, false, rect);
}

bool CVzBitmap::AssignRotatedFrames(const CVzBitmap& source, int angle, int frameCount, int frameWidth,
                                    int frameHeight, bool sourceSideBySide, bool destinationSideBySide)
{
    // Empty() below drops this bitmap's block while the source is still to be read, so rotating a
    // bitmap into itself goes through a copy.
    if (&source == this) {
        CVzBitmap copy(source);
        return AssignRotatedFrames(copy, angle, frameCount, frameWidth, frameHeight, sourceSideBySide,
                                   destinationSideBySide);
    }
    if (source.IsEmpty() || source.GetBitsPerPixel() < 15 || frameCount < 1 || frameWidth < 1 ||
        frameHeight < 1 || (angle != 0 && angle != 90 && angle != 180 && angle != 270 && angle != 360))
        return false;
    const bool quarter = angle == 90 || angle == 270;
    const int rotatedWidth = quarter ? frameHeight : frameWidth,
              rotatedHeight = quarter ? frameWidth : frameHeight;
    const BITMAPINFOHEADER* from = source.GetImageBlock();
    // Rejected arguments leave the bitmap as it was; from here on a failed allocation leaves it
    // empty.
    Empty();
    BITMAPINFOHEADER* image =
        AllocImageBlock(destinationSideBySide ? frameCount * rotatedWidth : rotatedWidth,
                        destinationSideBySide ? rotatedHeight : frameCount * rotatedHeight, from->biBitCount,
                        GetImageRedMask(from), GetImageGreenMask(from), GetImageBlueMask(from),
                        GetImageAlphaMask(from), GetImageFlagsWord(from));
    if (!image)
        return false;
    ReplaceImageBlock(image);
    RGBQUAD pixel;
    for (int frame = 0; frame < frameCount; ++frame) {
        const int sourceX = sourceSideBySide ? frame * frameWidth : 0;
        const int sourceY = sourceSideBySide ? 0 : frame * frameHeight;
        const int targetX = destinationSideBySide ? frame * rotatedWidth : 0;
        const int targetY = destinationSideBySide ? 0 : frame * rotatedHeight;
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < frameWidth; ++x) {
                // A source pixel that cannot be read is skipped, and its target keeps what the new
                // block held.
                if (!source.GetPixel(sourceX + x, sourceY + y, pixel))
                    continue;
                // Maps a position within one frame. For a 3 by 2 frame at 90 degrees, (0, 0) goes
                // to (1, 0) and (2, 1) to (0, 2), inside the 2 by 3 result. Angles 0 and 360 both
                // take the last branch, a plain copy.
                std::pair<int, int> to = angle == 90    ? std::pair(frameHeight - 1 - y, x)
                                         : angle == 180 ? std::pair(frameWidth - 1 - x, frameHeight - 1 - y)
                                         : angle == 270 ? std::pair(y, frameWidth - 1 - x)
                                                        : std::pair(x, y);
                StorePixel(targetX + to.first, targetY + to.second, pixel, true, true, true, true);
            }
    }
    OnLoaded();
    return true;
}
