// Loading a CVzBitmap from BMP data in archives, files, memory and resources. Memory and resource
// bytes are read in place through a memory file attached to them, nothing copied.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzBitmapFailure.h"
#include "toolkit/core/images/VzBmpFormat.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

// Funnels the BMP sources into one reader: a named resource is resolved to a handle, the handle to
// locked bytes, the bytes to a memory file, and the file to an archive from which
// LoadBmpFromArchive builds the image. The old image is dropped before new data is read, so a
// failed read does not leave the previous picture behind. The caller's throwOnFailure is handed
// down through the whole chain.
constexpr UINT kArchiveBufferBytes = 4096;

} // namespace

bool CVzBitmap::LoadBmpFromArchive(CArchive& archive, bool make32, bool throwOnFailure, bool noFileHeader)
{
    Empty();
    BITMAPINFOHEADER* image = ReadBmpFromArchive(archive, throwOnFailure, noFileHeader);
    if (!image)
        return false;
    ReplaceImageBlock(image);
    OnLoaded();
    // The image is already in place here; the result now depends on the 32-bit conversion alone.
    return !make32 || Make32(throwOnFailure);
}

bool CVzBitmap::LoadBmpFromFile(CFile& file, bool make32, bool throwOnFailure, bool noFileHeader)
{
    try {
        CArchive archive(&file, CArchive::load, kArchiveBufferBytes);
        return LoadBmpFromArchive(archive, make32, throwOnFailure, noFileHeader);
    } catch (CException* caught) {
        Empty();
        return ImageFailure(caught, throwOnFailure);
    }
}

bool CVzBitmap::LoadBmpFromMemory(const void* buffer, UINT byteCount, bool make32, bool throwOnFailure,
                                  bool noFileHeader)
{
    Empty();
    if (!buffer)
        return ImageFailure(throwOnFailure);
    // Attached, not owned: the memory file only reads, never grows or frees the caller's buffer.
    CMemFile file(static_cast<BYTE*>(const_cast<void*>(buffer)), byteCount, 0);
    return LoadBmpFromFile(file, make32, throwOnFailure, noFileHeader);
}

bool CVzBitmap::LoadBmpFromResourceHandle(HMODULE module, HRSRC resource, bool make32, bool throwOnFailure)
{
    Empty();
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = bytes ? SizeofResource(module, resource) : 0;
    // Size 0 stands alike for a null resource, a failed load and a failed lock.
    if (size == 0) {
        if (loaded)
            FreeResource(loaded);
        return ImageFailure(throwOnFailure);
    }
    try {
        // A bitmap resource holds the DIB without a BITMAPFILEHEADER, hence the final true.
        bool done = LoadBmpFromMemory(bytes, size, make32, throwOnFailure, true);
        FreeResource(loaded);
        return done;
    } catch (...) {
        // With throwOnFailure an exception can pass through here, so the resource is released
        // before it travels on.
        FreeResource(loaded);
        throw;
    }
}

bool CVzBitmap::LoadBmpResource(LPCWSTR name, LPCWSTR type, HMODULE module, bool make32, bool throwOnFailure)
{
    Empty();
    // The manager takes type before name, FindResourceW name before type.
    if (!module)
        module = g_ResourceManager->FindResourceHandle(type, name);
    HRSRC resource = FindResourceW(module, name, type);
    if (!resource)
        return ImageFailure(throwOnFailure);
    return LoadBmpFromResourceHandle(module, resource, make32, throwOnFailure);
}
