#include "toolkit/core/commands/VzCmdIconResource.h"

#include <cstring>
#include <vector>

namespace {

// The icon group resource (RT_GROUP_ICON) as the resource compiler writes it: packed on two bytes.
#pragma pack(push, 2)
struct GroupIconHeader
{
    WORD reserved;
    WORD type;
    WORD count;
};
struct GroupIconEntry
{
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    WORD id;
};
#pragma pack(pop)
static_assert(sizeof(GroupIconHeader) == 6 && sizeof(GroupIconEntry) == 14);

constexpr WORD kIconResourceType = 1;
constexpr WORD kDirectBitCount = 32;
// A width or height of 256 is written as 0 in a group entry.
constexpr LONG kZeroMeansSize = 256;

const BYTE* ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type, DWORD& size)
{
    size = 0;
    const HRSRC resource = ::FindResourceW(module, name, type);
    const HGLOBAL loaded = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes != nullptr)
        size = ::SizeofResource(module, resource);
    return size != 0 ? static_cast<const BYTE*>(bytes) : nullptr;
}

LONG EntryExtent(BYTE value)
{
    return value == 0 ? kZeroMeansSize : value;
}

// The id of the group's 32-bit image of the size, or 0.
WORD FindDirectImage(const BYTE* group, DWORD groupSize, SIZE size)
{
    if (groupSize < sizeof(GroupIconHeader))
        return 0;
    GroupIconHeader header;
    std::memcpy(&header, group, sizeof header);
    if (header.type != kIconResourceType ||
        groupSize < sizeof header + DWORD(header.count) * sizeof(GroupIconEntry))
        return 0;
    for (WORD i = 0; i < header.count; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group + sizeof header + i * sizeof entry, sizeof entry);
        if (EntryExtent(entry.width) == size.cx && EntryExtent(entry.height) == size.cy &&
            entry.bitCount == kDirectBitCount)
            return entry.id;
    }
    return 0;
}

} // namespace

bool LoadIconResourceImage(CVzBitmap& image, HMODULE module, LPCWSTR name, SIZE size)
{
    image.Empty();
    DWORD groupSize = 0;
    const BYTE* group = ResourceBytes(module, name, RT_GROUP_ICON, groupSize);
    const WORD id = group != nullptr ? FindDirectImage(group, groupSize, size) : 0;
    DWORD imageSize = 0;
    const BYTE* bytes = id != 0 ? ResourceBytes(module, MAKEINTRESOURCEW(id), RT_ICON, imageSize) : nullptr;
    if (bytes == nullptr || imageSize < sizeof(BITMAPINFOHEADER))
        return false;
    // An icon image is a DIB twice the icon's height: the colour rows, then the AND mask's. A PNG image
    // (which starts with its signature, not a header size) is left to the system.
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof header);
    const DWORD colourBytes = ImageRowStride(size.cx, kDirectBitCount) * DWORD(size.cy);
    if (header.biSize != sizeof header || header.biWidth != size.cx || header.biHeight != 2 * size.cy ||
        header.biPlanes != 1 || header.biBitCount != kDirectBitCount || header.biCompression != BI_RGB ||
        imageSize - sizeof header < colourBytes)
        return false;
    const BYTE* colours = bytes + sizeof header;
    bool hasAlpha = false;
    for (DWORD i = 3; i < colourBytes && !hasAlpha; i += 4)
        hasAlpha = colours[i] != 0;
    if (!hasAlpha)
        return false;
    // The colour rows alone, as a packed DIB of the icon's own height.
    std::vector<BYTE> dib(sizeof header + colourBytes);
    header.biHeight = size.cy;
    header.biSizeImage = colourBytes;
    std::memcpy(dib.data(), &header, sizeof header);
    std::memcpy(dib.data() + sizeof header, colours, colourBytes);
    if (!image.LoadBmpFromMemory(dib.data(), UINT(dib.size()), true, false, true)) {
        image.Empty();
        return false;
    }
    return true;
}

bool LoadCmdIconResource(CVzCmdIcon& icon, HMODULE module, LPCWSTR name, SIZE size)
{
    icon.Empty();
    if (LoadIconResourceImage(icon.GetNormalImage(), module, name, size)) {
        icon.OnIconChanged();
        return true;
    }
    const HICON hIcon = static_cast<HICON>(::LoadImageW(module, name, IMAGE_ICON, size.cx, size.cy, 0));
    return hIcon != nullptr && icon.AssignFromHIcon(hIcon, false);
}
