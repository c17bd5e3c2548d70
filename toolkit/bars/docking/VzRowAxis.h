// A rectangle's sides along a dock-bar row (start, end, length) and across it, for horizontal rows
// (left to right) and vertical ones (top to bottom), and where a slide leaves the bars it passed.
#pragma once

#include "framework/include/afxwin.h"

#include <algorithm>
#include <vector>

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
// The places of the bars a slid bar passed, given in passing order, moved to the other side of it: the
// last passed next to it, the others beyond, each kept inside the row's nAvail.
inline void PlacePassedBehind(std::vector<CRect>& places, bool bHorz, bool bForward, LONG nSlidStart,
                              LONG nSlidLength, LONG nAvail)
{
    LONG nEdge = bForward ? nSlidStart : nSlidStart + nSlidLength;
    for (auto it = places.rbegin(); it != places.rend(); ++it) {
        const LONG nLength = LengthOf(*it, bHorz);
        if (bForward) {
            nEdge -= nLength;
            MoveAlong(*it, bHorz, std::max<LONG>(0, nEdge));
        } else {
            MoveAlong(*it, bHorz, std::min<LONG>(nEdge, nAvail - nLength));
            nEdge += nLength;
        }
    }
}
} // namespace VzRowAxis
