// What a window's own (non-client) scroll bars show: each bar's place, thumb and part states, as the
// system reports them. A scroll window reads it before it changes a bar without redrawing and, after,
// repaints only a bar that would look different: a system bar drawn through the visual styles costs
// dozens of round trips to the window system, while a long list's thumb moves a pixel only every
// few pages.
#pragma once

#include "framework/include/afxwin.h"

class CVzBackBuffer;
class CVzOwnScrollBarPaint;

class CVzOwnScrollBarLook
{
public:
    // Reads the look of the window's own bars now.
    explicit CVzOwnScrollBarLook(HWND hWnd);

    // Repaints each bar that looks different now from when it was read; answers whether there was
    // one. A bar whose place and arrows stay is drawn at once by paint through buffer where paint can
    // draw its state; any other is invalidated in the window's frame, to be drawn with the next paint.
    bool RepaintChanged(CVzOwnScrollBarPaint& paint, CVzBackBuffer& buffer) const;

    // Whether the bar (SB_HORZ, SB_VERT), shown before and now, looks different now; its look now is
    // read into now.
    bool LooksDifferent(int nBar, SCROLLBARINFO& now) const;
    // Whether the bar, read before, has the same place and arrows in now: only its track and thumb can
    // differ.
    bool KeepsArrows(int nBar, const SCROLLBARINFO& now) const;

private:
    // The bar's look; false when the window shows no such bar.
    bool Read(int nBar, SCROLLBARINFO& info) const;

    HWND m_hWnd;
    SCROLLBARINFO m_bars[2];
    bool m_bShown[2];
};
