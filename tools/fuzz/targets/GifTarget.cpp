// GIF images as the diagram view reads what the renderer returns, then trimmed of their white
// borders. Seeds: the GIF reader tests' references (Graphviz, Pillow, ImageMagick and a deferred-clear
// stream), and a minimal image of its own.
#include "tools/fuzz/FuzzSeeds.h"

#include "app/pages/diagram/GifImage.h"

namespace {

constexpr int kWhiteThreshold = 250;

void RunGif(const FuzzInput& input)
{
    CGifImage image;
    if (image.Load(std::vector<BYTE>(input.begin(), input.end())))
        image.TrimWhiteBorders(kWhiteThreshold);
}

std::vector<FuzzInput> GifSeeds()
{
    std::vector<FuzzInput> seeds =
        ReadFuzzFiles(FuzzTree(L"ZEM8_BINARY_DIR") / L"tests" / L"app" / L"pages" / L"references", L".gif");
    // 1 x 1, a two-entry global table, one image of one pixel.
    seeds.push_back({'G',  'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0,    0,    0, 0xFF, 0xFF,
                     0xFF, 0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x4C, 0x01, 0, 0x3B});
    return seeds;
}

} // namespace

FuzzTarget GifTarget()
{
    using namespace std::string_literals;
    // Header, image descriptor, extensions, trailer, the widest LZW code size, an empty sub-block.
    return {"gif",
            RunGif,
            GifSeeds,
            {"GIF89a"s, "GIF87a"s, "\x2C"s, "\x21\xF9\x04"s, "\x21\xFF\x0B"s, "\x3B"s, "\x0C"s, "\0"s,
             "\xFF\xFF"s, "\x87"s, "\x40"s}};
}
