// A rectangle's sides along a dock-bar row (start, end, length) and across it, for horizontal rows
// (left to right) and vertical ones (top to bottom).
#pragma once

#include "framework/include/afxwin.h"

namespace VzRowAxis {
inline LONG& StartOf(CRect& rc, bool bHorz)
{
    return bHorz ? rc.left : rc.top;
}
inline LONG StartOf(const CRect& rc, bool bHorz)
{
    return bHorz ? rc.left : rc.top;
}
inline LONG& EndOf(CRect& rc, bool bHorz)
{
    return bHorz ? rc.right : rc.bottom;
}
inline LONG EndOf(const CRect& rc, bool bHorz)
{
    return bHorz ? rc.right : rc.bottom;
}
inline LONG LengthOf(const CRect& rc, bool bHorz)
{
    return EndOf(rc, bHorz) - StartOf(rc, bHorz);
}
inline LONG& AcrossStartOf(CRect& rc, bool bHorz)
{
    return bHorz ? rc.top : rc.left;
}
inline LONG& AcrossEndOf(CRect& rc, bool bHorz)
{
    return bHorz ? rc.bottom : rc.right;
}
inline LONG AlongOf(const CSize& size, bool bHorz)
{
    return bHorz ? size.cx : size.cy;
}
inline LONG AcrossOf(const CSize& size, bool bHorz)
{
    return bHorz ? size.cy : size.cx;
}
// Moves the rectangle along the row so that it starts at nStart, keeping its length.
inline void MoveAlong(CRect& rc, bool bHorz, LONG nStart)
{
    const LONG nLength = LengthOf(rc, bHorz);
    StartOf(rc, bHorz) = nStart;
    EndOf(rc, bHorz) = nStart + nLength;
}
} // namespace VzRowAxis
