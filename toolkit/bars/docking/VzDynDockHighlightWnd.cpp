/*
 * Works out where the dragged bar would land for one marker, opens a window over that rectangle
 * and shows the theme's highlight in it. The constructor does this in order: rectangle, owner and
 * window class, window, picture. A layered window gets its picture once from the theme; otherwise
 * the first WM_PAINT copies the screen below, blends the highlight in and keeps the result in
 * m_bmpComposed. The rectangle depends on the bar being dragged and, for frame sides, on the outer
 * marker set, so the object must be built while the drag runs.
 */
#include "toolkit/bars/docking/VzDynDockHighlightWnd.h"

#include <algorithm>

#include "toolkit/bars/controlbar/VzBarWindowClass.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDynDockMarkerWnd.h"
#include "toolkit/core/images/VzImageBlock.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

IMPLEMENT_DYNAMIC(CVzDynDockHighlightWnd, CWnd)

LPCTSTR const CVzDynDockHighlightWnd::kWindowClassName = _T("VaraZER-DynDockHighlightWnd");

namespace {
// The tab group's shape: an 18-pixel strip under the body (half the height in windows up to 35), with
// one tab 36 wide at most half the width, 8 pixels from the end.
constexpr int kTabStripHeight = 18, kTabStripMinArea = 35, kTabWidth = 36, kTabIndent = 8;
// The theme's default colours and a two-pixel border.
constexpr COLORREF kThemeColour = COLORREF(-1);
constexpr int kBorderWidth = 2;
// SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW.
constexpr UINT kShowBehindOwner = 0x53;
} // namespace

bool CVzDynDockHighlightWnd::stat_RegisterWindowClass()
{
    static bool s_bRegistered = false;
    return VzBarWindowClass::Register(kWindowClassName, CS_GLOBALCLASS, s_bRegistered);
}

// A marker without a target window stands for a side of the frame. Over a target bar a side marker
// takes half of the bar; elsewhere it takes a band as thick as the dragged bar's docked size, with
// kDefaultThickness as the least.
CRect CVzDynDockHighlightWnd::stat_ComputeRect(const CVzDynDockMarkerWnd& marker)
{
    CVzControlBar* pDragged = CVzControlBar::stat_GetDraggingBar();
    if (!pDragged)
        return CRect(0, 0, 0, 0);
    CRect rcRef;
    bool bTargetIsBar = false;
    if (marker.m_hWndTarget) {
        ::GetWindowRect(marker.m_hWndTarget, rcRef);
        bTargetIsBar =
            DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(marker.m_hWndTarget)) != nullptr;
    } else {
        // The outer set's four markers bound the docking area, which grows by the theme's margin.
        CPtrArray& arrOuter = CVzDynDockMarkerWnd::stat_OuterSet();
        // The set must hold its markers in the order top, bottom, left, right, since each one
        // supplies a single edge of the area.
        if (arrOuter.GetSize() != 4)
            return CRect(0, 0, 0, 0);
        CRect rcMarker;
        static_cast<CVzDynDockMarkerWnd*>(arrOuter[0])->GetWindowRect(rcMarker);
        rcRef.top = rcMarker.top;
        static_cast<CVzDynDockMarkerWnd*>(arrOuter[1])->GetWindowRect(rcMarker);
        rcRef.bottom = rcMarker.bottom;
        static_cast<CVzDynDockMarkerWnd*>(arrOuter[2])->GetWindowRect(rcMarker);
        rcRef.left = rcMarker.left;
        static_cast<CVzDynDockMarkerWnd*>(arrOuter[3])->GetWindowRect(rcMarker);
        rcRef.right = rcMarker.right;
        if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager()) {
            CRect rcMargins;
            pPM->GetDockMarkerMargins(rcMargins);
            rcRef.InflateRect(rcMargins.left, rcMargins.top, rcMargins.right, rcMargins.bottom);
        }
    }
    // A bar 20 high when docked gives max(30, 20) = 30, one 120 high gives 120.
    const int nHeight = std::max<int>(kDefaultThickness, pDragged->m_sizeDockedH.cy);
    const int nWidth = std::max<int>(kDefaultThickness, pDragged->m_sizeDockedV.cx);
    CRect rect = rcRef;
    switch (marker.m_nPosition) {
    case CVzDynDockMarkerWnd::kTop:
        // In an area from 0 to 600 a height of 120 ends the band at min(600, 120) = 120; a target
        // bar from 100 to 300 is cut at 100 + 200 / 2 = 200. The min keeps a thick band inside the
        // area.
        rect.bottom =
            bTargetIsBar ? rcRef.top + rcRef.Height() / 2 : std::min(rcRef.bottom, rcRef.top + nHeight);
        break;
    case CVzDynDockMarkerWnd::kBottom:
        rect.top =
            bTargetIsBar ? rcRef.bottom - rcRef.Height() / 2 : std::max(rcRef.top, rcRef.bottom - nHeight);
        break;
    case CVzDynDockMarkerWnd::kLeft:
        rect.right =
            bTargetIsBar ? rcRef.left + rcRef.Width() / 2 : std::min(rcRef.right, rcRef.left + nWidth);
        break;
    case CVzDynDockMarkerWnd::kRight:
        rect.left =
            bTargetIsBar ? rcRef.right - rcRef.Width() / 2 : std::max(rcRef.left, rcRef.right - nWidth);
        break;
    // The centre covers the whole target, so the rectangle stays as it is.
    case CVzDynDockMarkerWnd::kCentre:
        break;
    default:
        return CRect(0, 0, 0, 0);
    }
    return rect;
}

CVzDynDockHighlightWnd::CVzDynDockHighlightWnd(CVzDynDockMarkerWnd* pMarker) : m_pMarker(pMarker)
{
    RegisterBridge(true);
    const CRect rect = pMarker ? stat_ComputeRect(*pMarker) : CRect(0, 0, 0, 0);
    CWnd* pOwner = CVzDynDockMarkerWnd::stat_GetOwnerWindow(true);
    // Leaves m_hWnd null, which the marker's SetHover takes as a highlight that could not be
    // shown.
    if (rect.IsRectEmpty() || !pOwner || !stat_RegisterWindowClass())
        return;
    const bool bLayered =
        g_PaintManagerHolder.m_bLayeredWindowsPossible && g_PaintManagerHolder.m_pfnUpdateLayeredWindow;
    if (!CreateEx(WS_EX_TOPMOST | (bLayered ? WS_EX_LAYERED : 0), kWindowClassName, _T(""), WS_POPUP,
                  rect.left, rect.top, rect.Width(), rect.Height(), pOwner->m_hWnd, nullptr))
        return;
    if (bLayered) {
        bool bShaped = false;
        CRect rcBody, rcTab;
        GetShape(bShaped, rcBody, rcTab);
        if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
            pPM->UpdateDockHighlightLayered(m_hWnd, rect.Width(), rect.Height(), bShaped, false, rcBody,
                                            rcTab, kThemeColour, kThemeColour, kBorderWidth);
    }
    // The owner is the insert-after window, so the highlight comes up just below it in the
    // z-order.
    SetWindowPos(pOwner, 0, 0, 0, 0, kShowBehindOwner);
}

// The window is destroyed while the object is still a highlight, so its last messages reach this
// class's WindowProc.
CVzDynDockHighlightWnd::~CVzDynDockHighlightWnd()
{
    if (m_hWnd)
        DestroyWindow();
    UnregisterBridge();
}

BOOL CVzDynDockHighlightWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!stat_RegisterWindowClass() || !CWnd::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

void CVzDynDockHighlightWnd::GetShape(bool& bShaped, CRect& rcBody, CRect& rcTab) const
{
    CRect rcClient;
    GetClientRect(rcClient);
    bShaped = m_pMarker && m_pMarker->m_nPosition == CVzDynDockMarkerWnd::kCentre;
    rcBody = rcClient;
    rcTab.SetRectEmpty();
    if (!bShaped)
        return;
    // A client area of 200 by 100 gives a strip of 18, a body down to 82 and a tab at (8, 82, 44,
    // 100); at a height of 30 the strip is 15.
    const int nStrip = rcClient.Height() > kTabStripMinArea ? kTabStripHeight : rcClient.Height() / 2;
    rcBody.bottom -= nStrip;
    const int nTab = std::min(kTabWidth, rcClient.Width() / 2);
    rcTab = CRect(kTabIndent, rcBody.bottom, kTabIndent + nTab, rcClient.bottom);
    CVzControlBar* pDragged = CVzControlBar::stat_GetDraggingBar();
    // For a right-to-left dock site the tab of that example moves by 200 - 44 = 156 and ends at
    // the right edge.
    if (pDragged && pDragged->m_pDockSite && (pDragged->m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL))
        rcTab.OffsetRect(rcClient.right - rcTab.right, 0);
}

void CVzDynDockHighlightWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CRect rcClient;
    GetClientRect(rcClient);
    // Captured only once: by a later paint the screen may already show the highlight itself, which
    // would then be blended twice.
    if (m_bmpComposed.IsEmpty()) {
        // The pixels under the window, with the highlight blended over them by the theme.
        CRect rcScreen = rcClient;
        ClientToScreen(rcScreen);
        HDC hScreenDC = ::GetDC(nullptr);
        CVzBitmap bmpUnder;
        // If the capture fails, m_bmpComposed stays empty and the next paint tries again. At 32
        // bits each pixel is one COLORREF, as the blend expects.
        if (hScreenDC && bmpUnder.AssignFromDcArea(hScreenDC, rcScreen) && bmpUnder.Make32()) {
            CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
            const BITMAPINFOHEADER* pHeader = bmpUnder.GetImageBlock();
            if (pPM && pHeader) {
                bool bShaped = false;
                CRect rcBody, rcTab;
                GetShape(bShaped, rcBody, rcTab);
                auto* pPixels =
                    reinterpret_cast<COLORREF*>(ImagePixels(const_cast<BITMAPINFOHEADER*>(pHeader)));
                pPM->PaintDockHighlightPixels(pPixels, rcClient.Width(), rcClient.Height(), bShaped, false,
                                              rcBody, rcTab, kThemeColour, kThemeColour, kBorderWidth);
            }
            // Reached without a theme too; the captured pixels are then kept unblended.
            m_bmpComposed = bmpUnder;
        }
        if (hScreenDC)
            ::ReleaseDC(nullptr, hScreenDC);
    }
    if (!m_bmpComposed.IsEmpty())
        m_bmpComposed.DrawWhole(hDC, rcClient);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CVzDynDockHighlightWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    // Leaves no non-client area, so client and window coordinates agree for GetShape.
    case WM_NCCALCSIZE:
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATEANDEAT;
    // Nothing is erased, so the screen below is still there when OnPaint captures it.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        // A layered window already has its picture from the constructor, so the default handling
        // is enough.
        if (GetExStyle() & WS_EX_LAYERED)
            break;
        OnPaint();
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}
