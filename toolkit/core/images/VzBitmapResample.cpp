// Separable two-pass resampling: weight tables, the horizontal and vertical passes, and
// CVzBitmap::Resample.
#include "toolkit/core/images/VzBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

// ---- weight tables ----

ResampleWeightTable::ResampleWeightTable(const CVzBitmap::Filter& filter, int destinationLength,
                                         int sourceLength)
{
    // Below 1 the image shrinks. The kernel is then widened by 1 / scale so that every source
    // pixel under a destination pixel contributes, and factor maps distances back to the kernel's
    // own units.
    double scale = double(destinationLength) / sourceLength;
    double support = filter.GetWidth(), factor = 1;
    if (scale < 1) {
        support /= scale;
        factor = scale;
    }
    // Slots reserved per destination pixel. A filter width of 1 at scale 0.5 gives a support of 2
    // and a window of 5.
    int window = 2 * int(std::ceil(support)) + 1;
    m_entries = new (std::nothrow) ResampleWeights[destinationLength];
    m_weights = new (std::nothrow) double[std::size_t(destinationLength) * window];
    // A constructor has no result, so failure shows as an empty table, which ResamplePass tests.
    // Nulling both pointers keeps the destructor from freeing them again.
    if (!m_entries || !m_weights) {
        delete[] m_entries;
        delete[] m_weights;
        m_entries = nullptr;
        m_weights = nullptr;
        return;
    }
    m_length = destinationLength;
    for (int j = 0; j < destinationLength; ++j) {
        ResampleWeights& entry = m_entries[j];
        // Maps pixel centres, not pixel corners. At scale 0.5, destination pixel 10 is centred on
        // source position 20.5, halfway between pixels 20 and 21.
        double centre = (j + 0.5) / scale - 0.5;
        int left = std::max(0, int(std::floor(centre - support)));
        int right = std::min(sourceLength - 1, int(std::ceil(centre + support)));
        // Rounding outwards can give one sample more than the window holds. With centre 20.5 and
        // support 2 the range is 18 to 23, six samples for five slots, so it becomes 19 to 23. The
        // sample dropped on the left lies at or beyond the support's edge.
        if (right - left + 1 > window) {
            if (left < sourceLength - 1)
                ++left;
            else
                --right;
        }
        entry.first = left;
        entry.last = right;
        // Every entry points into the one shared array, window slots apart, so entries own nothing
        // and live only as long as the table.
        entry.weights = m_weights + std::size_t(j) * window;
        double sum = 0;
        for (int k = left; k <= right; ++k) {
            double weight = filter.KernelValue((centre - k) * factor) * factor;
            entry.weights[k - left] = weight;
            sum += weight;
        }
        // Dividing by the sum makes the weights add up to 1, so flat areas keep their brightness,
        // also at the image borders where part of the kernel is cut off. A sum of zero or less is
        // left alone.
        if (sum > 0 && sum != 1) {
            for (int k = left; k <= right; ++k)
                entry.weights[k - left] /= sum;
            // Trailing zero weights only cost time in the passes; at least one sample is kept.
            while (entry.last > entry.first && entry.weights[entry.last - entry.first] == 0)
                --entry.last;
        }
    }
}

ResampleWeightTable::~ResampleWeightTable()
{
    delete[] m_entries;
    delete[] m_weights;
}

// ---- passes ----

namespace {

BYTE RoundToByte(double sum)
{
    // Adding 0.5 before truncation rounds, so 127.5 becomes 128. The clamp is needed because a
    // filter with negative weights can overshoot either end of the byte range.
    return BYTE(std::clamp(int(sum + 0.5), 0, 255));
}

// A line of pixels along which a pass runs: its first pixel and the step to the next one.
struct PixelLine
{
    // The step is signed and counted in bytes, which lets the same line functions walk rows
    // forwards and columns backwards.
    const BYTE* first;
    std::ptrdiff_t step;
};

struct TargetLine
{
    BYTE* first;
    std::ptrdiff_t step;
};

// 16-bit words interpolated per colour field (5-6-5 or 5-5-5), never as one number, so that
// neighbouring fields do not bleed into each other.
void ResampleLine16(const PixelLine& source, const TargetLine& target, const ResampleWeightTable& table,
                    bool is565)
{
    // Green lies at bit 5 in both layouts; only its width and the position of red differ.
    const int greenBits = is565 ? 6 : 5, redShift = is565 ? 11 : 10;
    const int greenMax = (1 << greenBits) - 1;
    for (int j = 0; j < table.GetLength(); ++j) {
        const ResampleWeights& entry = table[j];
        double red = 0, green = 0, blue = 0;
        for (int k = entry.first; k <= entry.last; ++k) {
            const BYTE* pixel = source.first + k * source.step;
            unsigned word = pixel[0] | pixel[1] << 8;
            double weight = entry.weights[k - entry.first];
            red += weight * (word >> redShift & 0x1F);
            green += weight * (word >> 5 & greenMax);
            blue += weight * (word & 0x1F);
        }
        // Each field is clamped to its own maximum before shifting, since an overshoot would spill
        // into the next field. Bit 15 of a 5-5-5 word comes out as zero.
        unsigned word = unsigned(std::clamp(int(red + 0.5), 0, 31)) << redShift |
                        unsigned(std::clamp(int(green + 0.5), 0, greenMax)) << 5 |
                        unsigned(std::clamp(int(blue + 0.5), 0, 31));
        BYTE* out = target.first + j * target.step;
        out[0] = BYTE(word);
        out[1] = BYTE(word >> 8);
    }
}

// Treats each byte as a separate channel, three or four per pixel. Used for 24-bit images and for
// 32-bit ones whose colours need no alpha weighting.
void ResampleLineBytes(const PixelLine& source, const TargetLine& target, const ResampleWeightTable& table,
                       int channels)
{
    for (int j = 0; j < table.GetLength(); ++j) {
        const ResampleWeights& entry = table[j];
        double sums[4] = {};
        for (int k = entry.first; k <= entry.last; ++k) {
            const BYTE* pixel = source.first + k * source.step;
            double weight = entry.weights[k - entry.first];
            for (int c = 0; c < channels; ++c)
                sums[c] += weight * pixel[c];
        }
        BYTE* out = target.first + j * target.step;
        for (int c = 0; c < channels; ++c)
            out[c] = RoundToByte(sums[c]);
    }
}

// Colours weighted by weight x alpha and turned back into straight colours by the summed alpha
// weight; where nothing opaque contributes the plain weighted colour is kept.
void ResampleLineAlphaWeighted(const PixelLine& source, const TargetLine& target,
                               const ResampleWeightTable& table)
{
    // An opaque pixel with red 255 and a fully transparent black one, each weighted 0.5, give
    // alpha 127.5 and weighted red 32512.5. The quotient is 255, so red stays pure while alpha
    // becomes 128; a plain average would darken the edge.
    for (int j = 0; j < table.GetLength(); ++j) {
        const ResampleWeights& entry = table[j];
        double weighted[3] = {}, plain[3] = {}, alpha = 0;
        for (int k = entry.first; k <= entry.last; ++k) {
            const BYTE* pixel = source.first + k * source.step;
            double weight = entry.weights[k - entry.first];
            double alphaWeight = weight * pixel[3];
            for (int c = 0; c < 3; ++c) {
                weighted[c] += alphaWeight * pixel[c];
                plain[c] += weight * pixel[c];
            }
            alpha += alphaWeight;
        }
        BYTE* out = target.first + j * target.step;
        // An alpha sum of 0.5 is the least that rounds to 1. Below it the output is fully
        // transparent, and dividing by a value near zero or negative is avoided.
        for (int c = 0; c < 3; ++c)
            out[c] = RoundToByte(alpha >= 0.5 ? weighted[c] / alpha : plain[c]);
        out[3] = RoundToByte(alpha);
    }
}

// Runs one pass over lineCount lines; horizontal passes walk rows, vertical ones columns.
bool ResamplePass(const BITMAPINFOHEADER* source, int sourceExtent, BITMAPINFOHEADER* destination,
                  int destinationExtent, int lineCount, const CVzBitmap::Filter& filter, bool alphaWeighting,
                  bool horizontal)
{
    const int bytesPerPixel = source->biBitCount / 8;
    // Equal extents make both blocks the same size and format, because the other dimension never
    // changes within a pass. The pixels are copied as they are, without filtering.
    if (sourceExtent == destinationExtent) {
        std::size_t bytes = std::size_t(ImageRowStride(source)) * source->biHeight;
        std::copy_n(ImagePixels(source), bytes, ImagePixels(destination));
        return true;
    }
    // One table serves all lines, since the weights depend only on the two lengths.
    ResampleWeightTable table(filter, destinationExtent, sourceExtent);
    if (table.IsEmpty())
        return false;
    // Without an alpha mask the fourth byte is not alpha and must not weight the colours.
    const bool weightAlpha = alphaWeighting && source->biBitCount == 32 && GetImageAlphaMask(source) != 0;
    const bool is565 = IsImage565(source);
    for (int line = 0; line < lineCount; ++line) {
        PixelLine in;
        TargetLine out;
        if (horizontal) {
            in = {ImageRowPointer(source, line), bytesPerPixel};
            out = {ImageRowPointer(destination, line), bytesPerPixel};
        } else {
            // Rows are stored bottom-up, so going down a column steps backwards through memory.
            in = {ImageRowPointer(source, 0) + line * bytesPerPixel, -std::ptrdiff_t(ImageRowStride(source))};
            // The target steps by its own stride, which need not equal the source's.
            out = {ImageRowPointer(destination, 0) + line * bytesPerPixel,
                   -std::ptrdiff_t(ImageRowStride(destination))};
        }
        if (source->biBitCount == 16)
            ResampleLine16(in, out, table, is565);
        else if (weightAlpha)
            ResampleLineAlphaWeighted(in, out, table);
        else
            ResampleLineBytes(in, out, table, bytesPerPixel);
    }
    return true;
}

// Keeps depth, masks and flags, so the second pass reads the intermediate block by the same rules
// as the first.
BITMAPINFOHEADER* AllocLike(const BITMAPINFOHEADER* image, int width, int height)
{
    return AllocImageBlock(width, height, image->biBitCount, GetImageRedMask(image), GetImageGreenMask(image),
                           GetImageBlueMask(image), GetImageAlphaMask(image), GetImageFlagsWord(image));
}

} // namespace

bool ResampleHorizontal(const BITMAPINFOHEADER* source, int sourceWidth, BITMAPINFOHEADER* destination,
                        int destinationWidth, int height, const CVzBitmap::Filter& filter,
                        bool alphaWeighting)
{
    return ResamplePass(source, sourceWidth, destination, destinationWidth, height, filter, alphaWeighting,
                        true);
}

bool ResampleVertical(const BITMAPINFOHEADER* source, int sourceHeight, BITMAPINFOHEADER* destination,
                      int destinationHeight, int width, const CVzBitmap::Filter& filter, bool alphaWeighting)
{
    return ResamplePass(source, sourceHeight, destination, destinationHeight, width, filter, alphaWeighting,
                        false);
}

// Makes a new block that the caller must free, or returns null on failure, leaving the input
// untouched.
BITMAPINFOHEADER* ResampleImageBlock(const BITMAPINFOHEADER* image, int width, int height,
                                     const CVzBitmap::Filter& filter, bool alphaWeighting)
{
    // Going from 100 x 100 to 50 x 200, vertical first would need 100 x 200 pixels in between and
    // horizontal first only 50 x 100, so the horizontal pass runs first, as it also does on a tie.
    const int oldWidth = image->biWidth, oldHeight = image->biHeight;
    // The pass order keeps the intermediate block the smaller of the two possible.
    const bool verticalFirst = std::int64_t(height) * oldWidth < std::int64_t(width) * oldHeight;
    BITMAPINFOHEADER* intermediate =
        verticalFirst ? AllocLike(image, oldWidth, height) : AllocLike(image, width, oldHeight);
    BITMAPINFOHEADER* result = intermediate ? AllocLike(image, width, height) : nullptr;
    bool done = result != nullptr;
    if (done && verticalFirst)
        done = ResampleVertical(image, oldHeight, intermediate, height, oldWidth, filter, alphaWeighting) &&
               ResampleHorizontal(intermediate, oldWidth, result, width, height, filter, alphaWeighting);
    else if (done)
        done = ResampleHorizontal(image, oldWidth, intermediate, width, oldHeight, filter, alphaWeighting) &&
               ResampleVertical(intermediate, oldHeight, result, height, width, filter, alphaWeighting);
    // Needed only between the passes, so it is released before success or failure is decided.
    FreeImageBlock(intermediate);
    if (!done) {
        FreeImageBlock(result);
        return nullptr;
    }
    return result;
}

bool CVzBitmap::Resample(int width, int height, const Filter& filter)
{
    // Below 16 bits a pixel is normally a palette index, and averaging indexes gives no meaningful
    // colour.
    if (IsEmpty() || width < 1 || height < 1 || GetBitsPerPixel() < 16)
        return false;
    SIZE size = GetSize();
    // The requested size is already there, so the pixels, their alpha form and the content state
    // stay as they were.
    if (size.cx == width && size.cy == height)
        return true;
    // The passes multiply colours by alpha themselves; premultiplied input would be weighted twice
    // and come out too dark. This step stays in effect even if the resampling then fails.
    MakeStraightAlpha();
    BITMAPINFOHEADER* resampled = ResampleImageBlock(m_pImage, width, height, filter, true);
    if (!resampled)
        return false;
    ReplaceImageBlock(resampled);
    // Announced after the new block is in place, so that whatever reacts finds the resized image.
    OnContentChanged();
    return true;
}

bool CVzBitmap::ResampleBox(int width, int height)
{
    return Resample(width, height, Filter(Filter::Box));
}
