// BMP images: whole files and the header-less resource form, made 32-bit as the toolkit uses them,
// and the archive forms of a bitmap and of a command icon. Seeds: the BMPs the image tests make.
#include "tools/fuzz/FuzzSeeds.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/commands/VzCmdIcon.h"

#include "framework/include/afx.h"

namespace {

// The archive forms run over the same bytes behind a leading marker or flag word.
template <typename Image> void LoadFromArchive(const FuzzInput& input, Image& image)
{
    CMemFile file(const_cast<BYTE*>(input.data()), static_cast<UINT>(input.size()));
    try {
        CArchive archive(&file, CArchive::load);
        image.Serialize(archive);
    } catch (CException* caught) {
        caught->Delete();
    }
}

void RunBmp(const FuzzInput& input)
{
    for (bool noFileHeader : {false, true}) {
        CVzBitmap bitmap;
        bitmap.LoadBmpFromMemory(input.data(), static_cast<UINT>(input.size()), true, false, noFileHeader);
    }
    CVzBitmap archived;
    LoadFromArchive(input, archived);
    CVzCmdIcon icon;
    LoadFromArchive(input, icon);
}

std::vector<FuzzInput> BmpSeeds()
{
    std::vector<FuzzInput> seeds = ReadFuzzFiles(
        FuzzTree(L"ZEM8_BINARY_DIR") / L"tests" / L"toolkit" / L"core" / L"references" / L"bmp", L".bmp");
    // The archive form of a bitmap starts with a 32-bit "an image follows" word.
    const size_t count = seeds.size();
    for (size_t i = 0; i < count; ++i) {
        FuzzInput archived(4, 0);
        archived.insert(archived.end(), seeds[i].begin(), seeds[i].end());
        seeds.push_back(std::move(archived));
    }
    return seeds;
}

} // namespace

FuzzTarget BmpTarget()
{
    using namespace std::string_literals;
    // Header sizes, huge and negative dimensions, RLE escapes (end of line, end of image, delta).
    return {"bmp",
            RunBmp,
            BmpSeeds,
            {"BM"s, "\x28\0\0\0"s, "\x0C\0\0\0"s, "\xFF\xFF\xFF\x7F"s, "\0\0\0\x80"s, "\0\0"s, "\0\x01"s,
             "\0\x02"s}};
}
