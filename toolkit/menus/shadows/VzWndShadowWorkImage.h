// The 32-bit top-down picture of window and shadow area in which a shadow is computed, selected into
// its own memory DC; both are freed with it.
#pragma once

#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/menus/shadows/VzWndShadow.h"

struct CVzWndShadow::WorkImage
{
    CDC dc;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
    DWORD* pBits = nullptr;
    int nWidth = 0, nHeight = 0;

    WorkImage() = default;
    WorkImage(const WorkImage&) = delete;
    WorkImage& operator=(const WorkImage&) = delete;
    ~WorkImage()
    {
        if (hOld)
            ::SelectObject(dc.m_hDC, hOld);
        if (hBitmap)
            ::DeleteObject(hBitmap);
    }

    bool Create(CDC& target, int cx, int cy)
    {
        if (!dc.CreateCompatibleDC(&target))
            return false;
        void* pRaw = nullptr;
        hBitmap = CreateDibSection32(dc.m_hDC, cx, cy, &pRaw, true);
        if (!hBitmap)
            return false;
        hOld = ::SelectObject(dc.m_hDC, hBitmap);
        pBits = static_cast<DWORD*>(pRaw);
        nWidth = cx;
        nHeight = cy;
        return true;
    }
};
