// GDI helpers of the images: a scoped memory DC, 32-bit DIB sections and an owner of one GDI object.
// The operating-system flags and the AlphaBlend entry point come from the paint manager's holder.
#pragma once

#include <windows.h>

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
