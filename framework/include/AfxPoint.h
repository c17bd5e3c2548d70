// CPoint: a POINT with MFC's constructors and arithmetic.
#pragma once

#include <windows.h>

#include "framework/include/AfxSize.h"

// Mouse and window positions are held as a plain POINT with arithmetic on top. No data or virtual
// function is added, and that must stay so: CRect hands out its corners by reinterpreting its own
// fields as CPoint. Offsetting by a size yields a point, while the difference of two points yields
// a CSize.
class CPoint : public tagPOINT
{
public:
    CPoint() noexcept { x = y = 0; }
    CPoint(int initX, int initY) noexcept { x = initX, y = initY; }
    CPoint(POINT initPt) noexcept { x = initPt.x, y = initPt.y; }
    CPoint(SIZE initSize) noexcept { x = initSize.cx, y = initSize.cy; }
    // A mouse message's lParam: low word x, high word y, both signed.
    CPoint(LPARAM dwPoint) noexcept { x = (short)LOWORD(dwPoint), y = (short)HIWORD(dwPoint); }

    void Offset(int xOffset, int yOffset) noexcept { x += xOffset, y += yOffset; }
    void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) noexcept { x = X, y = Y; }

    BOOL operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
    BOOL operator!=(POINT point) const noexcept { return !(*this == point); }
    void operator+=(SIZE size) noexcept { Offset(size); }
    void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
    // Adds the coordinates as a SIZE would, so a POINT serves as an offset here.
    void operator+=(POINT point) noexcept { Offset(point); }
    void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }

    CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
    // Two positions differ by a distance, hence the CSize; (10,5) - (4,7) gives (6,-2), so either
    // part may be negative.
    CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
    // The bodies follow CRect in AfxRect.h, because returning a CRect by value needs its full
    // definition.
    CRect operator+(const RECT* lpRect) const noexcept;
    CRect operator-(const RECT* lpRect) const noexcept;
};

// Defined here since CPoint must be complete.
inline CPoint CSize::operator+(POINT point) const noexcept
{
    return CPoint(cx + point.x, cy + point.y);
}
inline CPoint CSize::operator-(POINT point) const noexcept
{
    return CPoint(cx - point.x, cy - point.y);
}
