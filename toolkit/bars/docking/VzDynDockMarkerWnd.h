// The dock markers of a drag: small top-most picture windows that the theme lays out round the frame's
// docking area (the outer set) and over the window under the cursor (the inner set, a compass). A marker
// fades in and out, follows the cursor's hover with its picture, and, while the drag's place is the
// one it stands for, shows a translucent highlight of that place (CVzDynDockHighlightWnd). The drag loop
// (CVzControlBar) creates, updates and destroys the two sets; the theme creates each marker.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzDynDockHighlightWnd;

class CVzDynDockMarkerWnd : public CWnd, public CVzPmHolderBridge
{
    DECLARE_DYNAMIC(CVzDynDockMarkerWnd)
public:
    static LPCTSTR const kWindowClassName;
    // Positions: the four arrows, the compass's back plate and the tab centre.
    static constexpr int kTop = 0, kBottom = 1, kLeft = 2, kRight = 3, kCentrePlate = 4, kCentre = 8;
    static constexpr int kSetOuter = 5, kSetInnerView = 6, kSetInnerBar = 7;
    static constexpr UINT_PTR kHoverTimerId = 77, kFadeTimerId = 88;
    static constexpr UINT kHoverPeriodMs = 50, kFadePeriodMs = 1;
    static constexpr int kFadeStep = 25;
    static constexpr BYTE kFadeDestroyAtEnd = 0x01, kFadeRunning = 0x02, kFadeShowing = 0x04;
    static constexpr int kHoverUnknown = 0, kHovered = 1, kNotHovered = 2;

    // Takes the region; copies the pictures. The window is created hidden, owned by the markers'
    // owner window; without that window no marker window is made (m_hWnd stays null).
    CVzDynDockMarkerWnd(CVzDynDockMarkerWnd* pEnclosing, HWND hWndTarget, int nPosition, const CVzBitmap& bmpHover,
                        const CVzBitmap& bmpNormal, HRGN hRegion, int nLeft, int nTop, int nRight, int nBottom,
                        const CVzBitmap* pBmpBackground, int xPicture, int yPicture, bool bOuter);
    ~CVzDynDockMarkerWnd() override;

    virtual void PaintMarker(CDC& dc);

    void ShowMarker(bool bShow, bool bFade);
    void StartFade(bool bShow);
    void StopFade();
    // Shows (or removes) the highlight of the place this marker stands for; false when it cannot show.
    bool SetHover(bool bHover);
    int GetDropKind() const;
    bool IsDropMarker() const;
    bool IsHovered() const { return m_nHoverState == kHovered; }

    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    HWND GetBridgeWindow() const override { return m_hWnd; }

    static bool stat_RegisterWindowClass();
    // The outer set round the frame's docking area, and the inner set over the window under the cursor.
    static void stat_CreateOuterMarkers(CFrameWnd* pFrame, bool bShow, CVzPaintManager* pPM);
    static void stat_UpdateInnerMarkers(CFrameWnd* pFrame, bool bShow, CVzPaintManager* pPM);
    static void stat_ShowMarkers(CPtrArray& arrSet, bool bShow, bool bFade);
    static void stat_ShowMarkerSets(bool bShow);
    static void stat_ClearHover(bool bRepaint);
    static void stat_ClearHoverExcept(CVzDynDockMarkerWnd* pKeep, bool bRepaint);
    static void stat_DestroyMarkers(CPtrArray& arrSet, bool bFade);
    // Ends a drag's feedback: both sets, the owner window and the inner target.
    static void stat_ResetFeedback();
    static CVzDynDockMarkerWnd* stat_FindMarker(HWND hWndTarget, int nPosition, bool bOuter);
    // The marker window at the screen point (or the cursor), or null.
    static CVzDynDockMarkerWnd* stat_FromPoint(CPoint ptScreen);
    static CVzDynDockMarkerWnd* stat_FromCursor();
    // The sets and the window that owns every marker and highlight.
    static CPtrArray& stat_OuterSet();
    static CPtrArray& stat_InnerSet();
    static CWnd* stat_GetOwnerWindow(bool bCreate);

    bool m_bOuter;
    int m_nPosition;
    HWND m_hWndHoveredPart = nullptr;
    CVzDynDockHighlightWnd* m_pHighlight = nullptr;
    HWND m_hWndTarget;
    CVzDynDockMarkerWnd* m_pEnclosing;
    CVzBitmap m_bmpHover;
    CVzBitmap m_bmpNormal;
    CVzBitmap m_bmpBackground;
    CPoint m_ptPicture;
    CRgn m_rgn;
    int m_nHoverState = kHoverUnknown;
    BYTE m_nFadeFlags = 0;
    int m_nFadePercent = 100;

protected:
    void OnHoverTimer();
    void OnFadeStep();
    // Sets the layered window's alpha: the given percent of the theme's opacity for a hovered or resting marker.
    void ApplyOpacity(int nPercent, bool bHovered);
    static bool IsFadingPossible();
};
