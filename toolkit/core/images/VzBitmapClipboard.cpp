// Exchanging a CVzBitmap through the clipboard: the own format "VaraZER-VzBitmap" (the archive
// form) and the standard bitmap formats. Clipboard operations report false, never throw.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzBitmapGdi.h"
#include "toolkit/core/images/VzBitmapGlobalMemory.h"

#include <atomic>

namespace {

constexpr LPCWSTR kClipboardFormatName = L"VaraZER-VzBitmap";
constexpr UINT kArchiveBufferBytes = 4096;
constexpr UINT kSharedFileGrowBytes = 4096;

// Opens the clipboard for the scope; closes it when it goes.
class ClipboardScope
{
public:
    explicit ClipboardScope(HWND window)
        : m_open(OpenClipboard(window ? window : GetDesktopWindow()) != FALSE)
    {
    }
    ~ClipboardScope()
    {
        if (m_open)
            CloseClipboard();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

bool IsStandardBitmapAvailable()
{
    return IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB);
}

} // namespace

bool LoadBitmapFromGlobalMemory(CVzBitmap& image, HGLOBAL memory)
{
    // The owner keeps its memory: the shared file only reads it and gives it back.
    CSharedFile file;
    try {
        // Throws when the block cannot be locked, as a zero-size one from another program.
        file.SetHandle(memory, FALSE);
        CArchive archive(&file, CArchive::load, kArchiveBufferBytes);
        image.Serialize(archive);
    } catch (CException* caught) {
        caught->Delete();
        image.Empty();
    }
    file.Detach();
    return !image.IsEmpty();
}

LPCWSTR CVzBitmap::GetClipboardFormatName() const
{
    return kClipboardFormatName;
}

UINT CVzBitmap::GetClipboardFormatId() const
{
    // Registered once per process; a failed registration is tried again at the next call.
    static std::atomic<UINT> formatId{0};
    UINT id = formatId.load();
    if (id == 0) {
        id = RegisterClipboardFormatW(GetClipboardFormatName());
        formatId.store(id);
    }
    return id;
}

bool CVzBitmap::CanCopyToClipboard(bool standardFormats, bool ownFormat) const
{
    return !IsEmpty() && ((ownFormat && GetClipboardFormatId() != 0) || standardFormats);
}

bool CVzBitmap::CanPasteFromClipboard(HWND window, bool standardFormats, bool ownFormat) const
{
    ClipboardScope clipboard(window);
    if (!clipboard.IsOpen())
        return false;
    const UINT own = ownFormat ? GetClipboardFormatId() : 0;
    return (own != 0 && IsClipboardFormatAvailable(own)) || (standardFormats && IsStandardBitmapAvailable());
}

bool CVzBitmap::CopyToClipboard(HWND window, bool standardFormats, bool ownFormat)
{
    if (!standardFormats && !ownFormat)
        return false;
    if (IsPreMultiplied()) {
        // The object itself stays premultiplied; a straight copy goes to the clipboard.
        CVzBitmap straight(*this);
        straight.MakeStraightAlpha();
        return !straight.IsEmpty() && straight.CopyToClipboard(window, standardFormats, ownFormat);
    }
    ClipboardScope clipboard(window);
    if (!clipboard.IsOpen() || !EmptyClipboard())
        return false;
    bool placed = false;
    const UINT own = ownFormat ? GetClipboardFormatId() : 0;
    if (own != 0) {
        try {
            CSharedFile file(GMEM_MOVEABLE, kSharedFileGrowBytes);
            {
                CArchive archive(&file, CArchive::store, kArchiveBufferBytes);
                Serialize(archive);
                archive.Close();
            }
            HGLOBAL memory = file.Detach();
            if (memory && SetClipboardData(own, memory))
                placed = true;
            else if (memory)
                GlobalFree(memory);
        } catch (CException* caught) {
            caught->Delete();
        }
    }
    if (standardFormats) {
        // The key colour search builds colour tables, which throw when memory runs out (a large
        // photo in the 32-bit build); the own format may still have been placed.
        try {
            HBITMAP keyed = nullptr;
            COLORREF key;
            void* bits;
            if (CreateColorKeyedHBitmap(&keyed, &key, nullptr, &bits)) {
                HGLOBAL dib = CreateDibFromHBitmap(keyed, nullptr);
                DeleteObject(keyed);
                if (dib && SetClipboardData(CF_DIB, dib))
                    placed = true;
                else if (dib)
                    GlobalFree(dib);
            }
        } catch (CException* caught) {
            caught->Delete();
        }
    }
    return placed;
}

bool CVzBitmap::PasteFromClipboard(HWND window, bool standardFormats, bool ownFormat)
{
    Empty();
    if (!standardFormats && !ownFormat)
        return false;
    ClipboardScope clipboard(window);
    if (!clipboard.IsOpen())
        return false;
    const UINT own = ownFormat ? GetClipboardFormatId() : 0;
    HGLOBAL memory = own != 0 && IsClipboardFormatAvailable(own) ? GetClipboardData(own) : nullptr;
    if (memory)
        LoadBitmapFromGlobalMemory(*this, memory);
    if (IsEmpty() && standardFormats && IsStandardBitmapAvailable()) {
        // The system converts CF_DIB into CF_BITMAP on request.
        AssignFromHBitmap(static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)), false, false);
    }
    return !IsEmpty();
}
