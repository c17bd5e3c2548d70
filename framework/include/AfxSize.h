// CSize: a SIZE with MFC's constructors and arithmetic. The operators that mix in points and
// rectangles are defined in AfxPoint.h and AfxRect.h, which include this.
#pragma once

#include <windows.h>

class CPoint;
class CRect;

class CSize : public tagSIZE
{
public:
    CSize() noexcept { cx = cy = 0; }
    CSize(int initCX, int initCY) noexcept { cx = initCX, cy = initCY; }
    CSize(SIZE initSize) noexcept { cx = initSize.cx, cy = initSize.cy; }
    CSize(POINT initPt) noexcept { cx = initPt.x, cy = initPt.y; }
    // Low word cx, high word cy, both signed.
    CSize(DWORD dwSize) noexcept { cx = (short)LOWORD(dwSize), cy = (short)HIWORD(dwSize); }

    BOOL operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
    BOOL operator!=(SIZE size) const noexcept { return !(*this == size); }
    void operator+=(SIZE size) noexcept { cx += size.cx, cy += size.cy; }
    void operator-=(SIZE size) noexcept { cx -= size.cx, cy -= size.cy; }
    void SetSize(int CX, int CY) noexcept { cx = CX, cy = CY; }

    CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const noexcept { return CSize(-cx, -cy); }
    CPoint operator+(POINT point) const noexcept;
    CPoint operator-(POINT point) const noexcept;
    CRect operator+(const RECT* lpRect) const noexcept;
    CRect operator-(const RECT* lpRect) const noexcept;
};
