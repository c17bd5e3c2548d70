// Platform services the images take from the paint manager's holder: the operating-system family
// flags and the run-time AlphaBlend entry point. The paint manager does not exist yet, so the
// images ask these functions; the holder is to take them over when it lands.
#pragma once

#include <windows.h>

struct VzPlatformFlags
{
    bool ntFamily;
    bool win9xFamily;
    bool ntVersion4;
    bool ntVersion5OrLater;
    bool ntVersion6OrLater;
};

// Decided once per process from the system version.
const VzPlatformFlags& GetVzPlatformFlags();

using VzAlphaBlendProc = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
// "AlphaBlend" of msimg32.dll, loaded once; null when the library or the function is missing.
VzAlphaBlendProc GetVzAlphaBlendEntry();

// A memory DC compatible with another (or the screen) with one bitmap selected, both released and
// the old bitmap restored when it goes.
class CVzScopedMemoryDc
{
public:
    explicit CVzScopedMemoryDc(HDC compatibleWith);
    CVzScopedMemoryDc(const CVzScopedMemoryDc&) = delete;
    CVzScopedMemoryDc& operator=(const CVzScopedMemoryDc&) = delete;
    ~CVzScopedMemoryDc();

    HDC GetDc() const { return m_dc; }
    // Selects a bitmap the DC then owns; false when the DC or the bitmap is missing.
    bool SelectOwnedBitmap(HBITMAP bitmap);
    // Selects a bitmap that stays the caller's.
    bool SelectBorrowedBitmap(HBITMAP bitmap);

private:
    bool Select(HBITMAP bitmap, bool owned);

    HDC m_dc = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    HBITMAP m_ownedBitmap = nullptr;
};

// A top-down 32-bit DIB section of the given size; the bits pointer is returned through bits.
HBITMAP CreateDibSection32(HDC dc, int width, int height, void** bits, bool topDown);

// Owns one GDI object and deletes it when it goes.
template <class Handle> class CVzGdiObject
{
public:
    explicit CVzGdiObject(Handle handle = nullptr) : m_handle(handle) {}
    CVzGdiObject(const CVzGdiObject&) = delete;
    CVzGdiObject& operator=(const CVzGdiObject&) = delete;
    ~CVzGdiObject() { Reset(); }

    Handle Get() const { return m_handle; }
    Handle Detach()
    {
        Handle handle = m_handle;
        m_handle = nullptr;
        return handle;
    }
    void Reset(Handle handle = nullptr)
    {
        if (m_handle)
            DeleteObject(m_handle);
        m_handle = handle;
    }

private:
    Handle m_handle;
};
