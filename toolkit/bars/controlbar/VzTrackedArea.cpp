/*
 * Draws a tracking outline straight onto a window or the desktop by inverting pixels, so a second
 * identical call takes it off again. Invert converts the screen rectangle to window coordinates
 * and first offers the drawing to a frame through a message carrying a Record. Unless the receiver
 * marks the record as drawn, the outline is inverted here as a frame, a tab-shaped frame or a
 * filled area. Drawing and erasing calls must match in window, rectangle, style and tab side, or
 * traces stay behind.
 */
#include "toolkit/bars/controlbar/VzTrackedArea.h"

#include <algorithm>

#include "toolkit/bars/controlbar/VzControlBar.h"

namespace {
// DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE.
constexpr DWORD kTrackerDcFlags = 0x413;
// The tab strip of a tab-shaped frame: 18 pixels in areas higher than 35, its tab 36 wide, 8 from the end.
constexpr int kTabStripHeight = 18, kTabStripMinArea = 35, kTabWidth = 36, kTabIndent = 8;

void InvertRect(HDC hDC, const CRect& rect)
{
    // Bands that come out inverted for small areas count as empty here, so callers need no size
    // checks.
    if (!rect.IsRectEmpty())
        ::PatBlt(hDC, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
}

// The frame of rect, cx by cy thick, as four bands that do not overlap.
void InvertFrame(HDC hDC, const CRect& rect, int cx, int cy)
{
    // The limits keep thin areas from inverting twice: with height 6 and cy 4, the top band takes
    // rows 0 to 4, the bottom one 4 to 6, and the sides vanish.
    InvertRect(hDC, CRect(rect.left, rect.top, rect.right, std::min(rect.bottom, rect.top + cy)));
    InvertRect(hDC, CRect(rect.left, std::max(rect.top + cy, rect.bottom - cy), rect.right, rect.bottom));
    InvertRect(hDC, CRect(rect.left, rect.top + cy, std::min(rect.right, rect.left + cx), rect.bottom - cy));
    InvertRect(hDC,
               CRect(std::max(rect.left + cx, rect.right - cx), rect.top + cy, rect.right, rect.bottom - cy));
}

void InvertTabFrame(HDC hDC, const CRect& rect, int cx, int cy, bool bTabAtRight)
{
    // Low areas split evenly: height 30 gives a strip of 15, height 36 the full 18.
    const int nStrip = rect.Height() > kTabStripMinArea ? kTabStripHeight : rect.Height() / 2;
    const CRect rcBody(rect.left, rect.top, rect.right, rect.bottom - nStrip);
    const int nTabWidth = std::min(kTabWidth, rect.Width() / 2);
    CRect rcTab(rect.left + kTabIndent, rcBody.bottom, rect.left + kTabIndent + nTabWidth, rect.bottom);
    // For an area from 0 to 200 the tab moves from 8..44 to 156..192, keeping the same indent at
    // the right.
    if (bTabAtRight)
        rcTab.OffsetRect(rect.right - kTabIndent - rcTab.right, 0);
    InvertFrame(hDC, rcBody, cx, cy);
    // The tab's sides and bottom; its top is the body's open bottom edge.
    InvertRect(hDC, CRect(rcTab.left, rcTab.top, rcTab.left + cx, rcTab.bottom));
    InvertRect(hDC, CRect(rcTab.right - cx, rcTab.top, rcTab.right, rcTab.bottom));
    // Runs between the two sides, since a corner inverted twice would disappear.
    InvertRect(hDC, CRect(rcTab.left + cx, rcTab.bottom - cy, rcTab.right - cx, rcTab.bottom));
}

void InvertStyled(HDC hDC, const CRect& rect, int nStyle, bool bTabAtRight)
{
    HGDIOBJ hOldBrush = ::SelectObject(hDC, CDC::GetHalftoneBrush()->m_hObject);
    const int cx = ::GetSystemMetrics(SM_CXFRAME), cy = ::GetSystemMetrics(SM_CYFRAME);
    if (nStyle == VzTrackedArea::kFrame)
        InvertFrame(hDC, rect, cx, cy);
    else if (nStyle == VzTrackedArea::kTabFrame)
        InvertTabFrame(hDC, rect, cx, cy, bTabAtRight);
    else
        InvertRect(hDC, rect);
    ::SelectObject(hDC, hOldBrush);
}

// The frame offered the drawing: the bar's parent frame, or the frame above a floating mini frame.
CFrameWnd* ReceivingFrame(CVzControlBar* pBar)
{
    CFrameWnd* pFrame = pBar && pBar->m_hWnd ? pBar->GetParentFrame() : nullptr;
    // A floating bar's own mini frame is passed over only if it has a parent frame.
    if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && pFrame->GetParentFrame())
        pFrame = pFrame->GetParentFrame();
    return pFrame && pFrame->m_hWnd ? pFrame : nullptr;
}
} // namespace

void VzTrackedArea::Invert(CVzControlBar* pBar, HWND hWnd, CRect rcScreen, int nStyle, bool bErase,
                           bool bTabAtRight)
{
    if (rcScreen.IsRectEmpty())
        return;
    if (!hWnd)
        hWnd = ::GetDesktopWindow();
    CRect rcWindow;
    ::GetWindowRect(hWnd, rcWindow);
    // The device context covers the whole window, so its origin is the window's corner, not the
    // client area's.
    rcScreen.OffsetRect(-rcWindow.TopLeft());
    HDC hDC = ::GetDCEx(hWnd, nullptr, kTrackerDcFlags);
    if (!hDC)
        return;
    // Mirroring is switched off because the rectangle is measured from the left edge.
    const DWORD dwOldLayout = ::SetLayout(hDC, 0);
    if (::RectVisible(hDC, rcScreen)) {
        // The record lives on the stack: SendMessage returns after handling, so a receiver must
        // not keep the pointer.
        Record record;
        record.m_pBar = pBar;
        record.m_hDC = hDC;
        record.m_nStyle = nStyle;
        record.m_rcArea = rcScreen;
        // Only the receiver gets this flag; the inversion below erases by repeating itself.
        record.m_bErase = bErase;
        if (CFrameWnd* pFrame = ReceivingFrame(pBar))
            pFrame->SendMessage(CVzControlBar::g_nMsgDrawTrackedArea, WPARAM(&record), 0);
        if (!(record.m_nFlags & Record::kDrawn))
            InvertStyled(hDC, rcScreen, nStyle, bTabAtRight);
    }
    if (dwOldLayout != GDI_ERROR)
        ::SetLayout(hDC, dwOldLayout);
    ::ReleaseDC(hWnd, hDC);
}
