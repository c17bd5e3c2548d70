// CRect: a RECT with MFC's constructors, queries and set operations. Set operations go through
// user32 (IntersectRect, UnionRect, SubtractRect) so that empty rectangles behave as Win32's do.
#pragma once

#include <windows.h>

#include "framework/include/AfxPoint.h"
#include "framework/include/AfxSize.h"

// Carries window and drawing rectangles as a plain RECT with arithmetic, doing most of its work
// through user32. It adds no fields, so it passes straight to functions taking a RECT pointer and
// its corners can be viewed as CPoint. In the operators, a point or size moves the rectangle,
// whereas a rectangle operand acts as four margins that grow or shrink it. Edges may be crossed,
// and nothing reorders them until NormalizeRect is called.
class CRect : public tagRECT
{
public:
    CRect() noexcept { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) noexcept { left = l, top = t, right = r, bottom = b; }
    CRect(const RECT& srcRect) noexcept { ::CopyRect(this, &srcRect); }
    CRect(LPCRECT lpSrcRect) noexcept { ::CopyRect(this, lpSrcRect); }
    CRect(POINT point, SIZE size) noexcept
    {
        // The inner assignment stores left before the width is added: point (10,20) with size
        // (30,40) gives (10,20,40,60).
        right = (left = point.x) + size.cx;
        bottom = (top = point.y) + size.cy;
    }
    CRect(POINT topLeft, POINT bottomRight) noexcept
    {
        left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y;
    }

    // The right edge lies outside the rectangle, so 10 to 40 is 30 wide; crossed edges give a
    // negative width.
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(right - left, bottom - top); }
    // Refers to this rectangle's own left and top, so writing through it moves that corner alone
    // and changes the size. It relies on CPoint being exactly two LONGs laid out as the first two
    // fields.
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(this); }
    // Stepping by one CPoint skips left and top and lands on right and bottom.
    CPoint& BottomRight() noexcept { return *(reinterpret_cast<CPoint*>(this) + 1); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(this); }
    const CPoint& BottomRight() const noexcept { return *(reinterpret_cast<const CPoint*>(this) + 1); }
    // Integer division drops the fraction towards zero: edges 0 and 5 give 2, edges -3 and 0 give
    // -1.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }
    void SwapLeftRight() noexcept { SwapLeftRight(this); }
    static void SwapLeftRight(LPRECT lpRect) noexcept
    {
        LONG temp = lpRect->left;
        lpRect->left = lpRect->right;
        lpRect->right = temp;
    }

    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    // Empty means a width or height of zero or less, while null needs all four fields to be zero:
    // (5,5,5,9) is empty but not null.
    BOOL IsRectEmpty() const noexcept { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const noexcept { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // Points on the left and top edges count as inside, those on the right and bottom do not.
    // Crossed edges contain no point, so normalise first.
    BOOL PtInRect(POINT point) const noexcept { return ::PtInRect(this, point); }

    void SetRect(int x1, int y1, int x2, int y2) noexcept { ::SetRect(this, x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight) noexcept
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() noexcept { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT lpSrcRect) noexcept { ::CopyRect(this, lpSrcRect); }
    BOOL EqualRect(LPCRECT lpRect) const noexcept { return ::EqualRect(this, lpRect); }

    // Both opposite sides move, so the width grows by 2 * x and the height by 2 * y.
    void InflateRect(int x, int y) noexcept { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
    // Reads the operand's fields as separate margins, not as a position: (0,0,10,10) inflated by
    // (1,2,3,4) becomes (-1,-2,13,14).
    void InflateRect(LPCRECT lpRect) noexcept
    {
        InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    void InflateRect(int l, int t, int r, int b) noexcept { left -= l, top -= t, right += r, bottom += b; }
    void DeflateRect(int x, int y) noexcept { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) noexcept { DeflateRect(size.cx, size.cy); }
    void DeflateRect(LPCRECT lpRect) noexcept
    {
        DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // Does not stop when the edges meet: taking 6 from each side of 0 to 10 leaves left 6 and
    // right 4.
    void DeflateRect(int l, int t, int r, int b) noexcept { left += l, top += t, right -= r, bottom -= b; }

    void OffsetRect(int x, int y) noexcept { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    // The bottom must be set first, because Height() still needs the old top. Moving top 10,
    // bottom 30 to y = 5 gives bottom 25, then top 5; the other order would leave the bottom at
    // 30.
    void MoveToY(int y) noexcept { bottom = Height() + y, top = y; }
    void MoveToX(int x) noexcept { right = Width() + x, left = x; }
    void MoveToXY(int x, int y) noexcept { MoveToX(x), MoveToY(y); }
    void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }
    // Each axis is put in order on its own: (30,5,10,20) becomes (10,5,30,20).
    void NormalizeRect() noexcept
    {
        if (left > right) {
            LONG temp = left;
            left = right;
            right = temp;
        }
        if (top > bottom) {
            LONG temp = top;
            top = bottom;
            bottom = temp;
        }
    }

    // Each answers FALSE (and an empty rectangle) when the result is empty.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
    {
        return ::IntersectRect(this, lpRect1, lpRect2);
    }
    // Gives the smallest rectangle around both, so it may cover area in neither; an empty source
    // is ignored.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept { return ::UnionRect(this, lpRect1, lpRect2); }
    // Cuts only when the second rectangle spans the first completely in one direction, as the
    // result must stay a rectangle. (0,0,10,10) less (0,0,10,4) gives (0,4,10,10); a hole in the
    // middle leaves the first unchanged.
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) noexcept
    {
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    // Scales every coordinate by nMultiplier / nDivisor, rounded as MulDiv rounds.
    CRect MulDiv(int nMultiplier, int nDivisor) const noexcept
    {
        // Edges are scaled one by one, so the new width can differ by a unit from the old width
        // scaled.
        return CRect(::MulDiv(left, nMultiplier, nDivisor), ::MulDiv(top, nMultiplier, nDivisor),
                     ::MulDiv(right, nMultiplier, nDivisor), ::MulDiv(bottom, nMultiplier, nDivisor));
    }

    CRect& operator=(const RECT& srcRect) noexcept
    {
        ::CopyRect(this, &srcRect);
        return *this;
    }
    BOOL operator==(const RECT& rect) const noexcept { return ::EqualRect(this, &rect); }
    BOOL operator!=(const RECT& rect) const noexcept { return !::EqualRect(this, &rect); }
    void operator+=(POINT point) noexcept { OffsetRect(point); }
    void operator+=(SIZE size) noexcept { OffsetRect(size); }
    // Grows the sides rather than moving or uniting; use |= for a union.
    void operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
    void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
    void operator&=(const RECT& rect) noexcept { ::IntersectRect(this, this, &rect); }
    void operator|=(const RECT& rect) noexcept { ::UnionRect(this, this, &rect); }

    CRect operator+(POINT pt) const noexcept
    {
        CRect rect(*this);
        rect.OffsetRect(pt);
        return rect;
    }
    CRect operator-(POINT pt) const noexcept
    {
        CRect rect(*this);
        rect.OffsetRect(-pt.x, -pt.y);
        return rect;
    }
    CRect operator+(SIZE size) const noexcept
    {
        CRect rect(*this);
        rect.OffsetRect(size);
        return rect;
    }
    CRect operator-(SIZE size) const noexcept
    {
        CRect rect(*this);
        rect.OffsetRect(-size.cx, -size.cy);
        return rect;
    }
    CRect operator+(LPCRECT lpRect) const noexcept
    {
        CRect rect(this);
        rect.InflateRect(lpRect);
        return rect;
    }
    CRect operator-(LPCRECT lpRect) const noexcept
    {
        CRect rect(this);
        rect.DeflateRect(lpRect);
        return rect;
    }
    // The BOOL is dropped, so callers detect rectangles that do not overlap by testing the result
    // with IsRectEmpty.
    CRect operator&(const RECT& rect2) const noexcept
    {
        CRect rect;
        ::IntersectRect(&rect, this, &rect2);
        return rect;
    }
    CRect operator|(const RECT& rect2) const noexcept
    {
        CRect rect;
        ::UnionRect(&rect, this, &rect2);
        return rect;
    }
};

// These operators wait until here because they need the complete CRect.
inline CRect CSize::operator+(const RECT* lpRect) const noexcept
{
    return CRect(lpRect) + *this;
}
// The order of operands does not matter: the rectangle is moved back by the size, so (5,5) -
// (10,10,20,20) gives (5,5,15,15).
inline CRect CSize::operator-(const RECT* lpRect) const noexcept
{
    return CRect(lpRect) - *this;
}
inline CRect CPoint::operator+(const RECT* lpRect) const noexcept
{
    return CRect(lpRect) + *this;
}
inline CRect CPoint::operator-(const RECT* lpRect) const noexcept
{
    return CRect(lpRect) - *this;
}
