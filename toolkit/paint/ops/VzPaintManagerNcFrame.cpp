// Window frames drawn by the theme and the mini-frame, bar and tool-bar metrics around them. Only the
// skinned looks draw frames; every other look leaves windows to the system's frame.
#include "toolkit/paint/VzPaintManager.h"

namespace {

// The system's frame and small-caption metrics of a floating frame in the base look.
constexpr int kMiniFrameBorder = 3;
// Height of the caption alone; the border above it is added separately when the caption rectangle
// is calculated.
constexpr int kMiniFrameCaption = 17;
// Bar separator and gripper sizes the caller computes itself.
constexpr int kCallerDefault = -1;

} // namespace

// The frame members that follow agree with this answer by giving zero sizes, no region and no
// drawing. A look that returns true here has to supply its own versions of them.
bool CVzPaintManager::IsNcFrameSupported(CWnd* pWnd, LPARAM lParam)
{
    return false;
}

int CVzPaintManager::GetFrameVerticalMetric(bool bActive, CWnd* pWnd, LPARAM lParam)
{
    return 0;
}

// With null there is no GDI region for the caller to own or delete.
HRGN CVzPaintManager::CreateNcFrameRegion(const RECT& rcWindow, CWnd* pWnd, LPARAM lParam)
{
    return nullptr;
}

// Both rectangles are cleared, not left alone, so a caller never reads stale widths from them.
void CVzPaintManager::GetNcFrameBorders(RECT& rcBorders, RECT& rcBordersWithCaption, CWnd* pWnd, LPARAM lParam)
{
    rcBorders = {};
    rcBordersWithCaption = {};
}

void CVzPaintManager::PaintNcFrame(CDC& dc, CVzCmdIcon* pIcon, LPCWSTR lpszText, UINT nDrawTextFlags,
                                   const RECT& rcFrame, const RECT& rcClient, const RECT& rcIcon, const RECT& rcText,
                                   const RECT& rcHelp, const RECT& rcMinimize, const RECT& rcMaximize,
                                   const RECT& rcClose, bool bActive, bool bEnabled, bool bMaximized,
                                   int nHelpState, int nMinimizeState, int nMaximizeState, int nCloseState,
                                   CWnd* pWnd, LPARAM lParam)
{
}

// The result is empty for each hit-test code and in either coordinate system, and an empty
// rectangle contains no point.
void CVzPaintManager::GetNcHitTestRect(RECT& rc, UINT nHitTest, bool bScreenCoords, bool bHorzSizable,
                                       bool bVertSizable, CVzCmdIcon* pIcon, CWnd* pWnd,
                                       const MINMAXINFO* pMinMaxInfo, LPARAM lParam)
{
    rc = {};
}

// One empty rectangle is passed along the chain of assignments, so all six outputs are reset
// whatever they held before.
void CVzPaintManager::CalcNcCaptionLayout(CVzCmdIcon* pIcon, LPARAM lValue1, LPARAM lValue2, RECT& rcIcon,
                                          RECT& rcText, RECT& rcHelp, RECT& rcMinimize, RECT& rcMaximize,
                                          RECT& rcClose, CWnd* pWnd, const MINMAXINFO* pMinMaxInfo, LPARAM lParam)
{
    rcIcon = rcText = rcHelp = rcMinimize = rcMaximize = rcClose = {};
}

// The sizes are fixed and depend on neither the window nor the bar. True reports that all three
// outputs have been set.
bool CVzPaintManager::GetMiniFrameNcMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight,
                                            CWnd* pMiniFrame, CObject* pBar, LPARAM lParam)
{
    nBorderWidth = kMiniFrameBorder;
    nBorderHeight = kMiniFrameBorder;
    nCaptionHeight = kMiniFrameCaption;
    return true;
}

// The result is in window coordinates, with the window's top-left corner as 0, 0. On failure
// rcCaption is left as it was.
bool CVzPaintManager::CalcMiniFrameCaptionRect(RECT& rcCaption, CWnd* pMiniFrame, CObject* pBar, LPARAM lParam)
{
    if (pMiniFrame == nullptr || pMiniFrame->GetSafeHwnd() == nullptr)
        return false;
    // The zeros matter because the result of the next call is not checked: a size it doesn't set
    // counts as no border or no caption.
    int nBorderWidth = 0, nBorderHeight = 0, nCaptionHeight = 0;
    GetMiniFrameNcMetrics(nBorderWidth, nBorderHeight, nCaptionHeight, pMiniFrame, pBar, lParam);
    RECT rcWindow = {};
    if (!::GetWindowRect(pMiniFrame->GetSafeHwnd(), &rcWindow))
        return false;
    ::OffsetRect(&rcWindow, -rcWindow.left, -rcWindow.top);
    // With the base metrics, a window at 500, 300 to 700, 450 is first moved to 0, 0 to 200, 150,
    // and its caption becomes 3, 3 to 197, 20.
    rcCaption.left = rcWindow.left + nBorderWidth;
    rcCaption.right = rcWindow.right - nBorderWidth;
    rcCaption.top = rcWindow.top + nBorderHeight;
    rcCaption.bottom = rcCaption.top + nCaptionHeight;
    return true;
}

void CVzPaintManager::PaintControlBarNcArea(CDC& dc, const RECT& rect, bool bHorz, CObject* pBar, LPARAM lParam)
{
}

// False leaves rcButton unset, so the caller must not use it. The visual-styles look also ends up
// here when controls are not styled.
bool CVzPaintManager::CalcBarNcButtonRect(RECT& rcButton, const RECT& rcCaption, CObject* pBar,
                                          const RECT* prcNeighbour, CObject* pButton, LPARAM lParam)
{
    return false;
}

// The zero margins are handed back twice, through the reference and as the return value, and the
// two must stay equal.
RECT CVzPaintManager::GetBarNcButtonsMargins(RECT& rcMargins, CObject* pBar, LPARAM lParam)
{
    rcMargins = {};
    return rcMargins;
}

// This and the three members after it only forward to their helpers, so a change to the sizes
// belongs there.
int CVzPaintManager::GetControlBarSeparatorWidth(CObject* pBar, LPARAM lParam)
{
    return GetSeparatorWidthFor(pBar, lParam);
}

int CVzPaintManager::GetControlBarSeparatorHeight(CObject* pBar, LPARAM lParam)
{
    return GetSeparatorHeightFor(pBar, lParam);
}

int CVzPaintManager::GetControlBarGripperWidth(CObject* pBar, LPARAM lParam)
{
    return GetGripperWidthFor(pBar, lParam);
}

int CVzPaintManager::GetControlBarGripperHeight(CObject* pBar, LPARAM lParam)
{
    return GetGripperHeightFor(pBar, lParam);
}

int CVzPaintManager::NcReservedQuery(LPARAM lValue1, LPARAM lValue2, LPARAM lValue3)
{
    return 0;
}

// False means size was not written, and sizeComputed remains the caller's only measurement.
bool CVzPaintManager::GetChevronButtonSize(SIZE& size, const SIZE& sizeComputed, CDC& dc, bool bHorz,
                                           CObject* pButton, LPARAM lParam)
{
    return false;
}

bool CVzPaintManager::IsStatusBarSkinned(CObject* pStatusBar, LPARAM lParam)
{
    return false;
}

// Zero adds nothing to the button, and the returned copy matches the output parameter.
SIZE CVzPaintManager::GetToolbarButtonExtraSize(SIZE& size, CObject* pButton, LPARAM lParam)
{
    size = {};
    return size;
}

// The size passed in stands as the caller computed it.
void CVzPaintManager::AdjustToolbarButtonSize(CObject* pButton, SIZE& size, LPARAM lParam)
{
}

// Null means the look has no font of its own, and the caller receives no handle to release.
HFONT CVzPaintManager::GetToolbarFont(bool bHorz, CObject* pBar, LPARAM lParam)
{
    return nullptr;
}

// With false, the borders and both gripper sizes keep whatever the caller put in them.
bool CVzPaintManager::GetToolbarBorderMetrics(RECT& rcBorders, int& nGripperWidth, int& nGripperHeight,
                                              CObject* pBar, LPARAM lParam)
{
    return false;
}
