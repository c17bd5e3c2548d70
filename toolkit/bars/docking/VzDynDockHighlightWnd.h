// The translucent preview of the place a hovered dock marker stands for: a top-most window over that
// place, a layered window whose picture the theme composes, or without layered windows the captured
// screen pixels with the highlight blended in. Its marker creates and deletes it.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzDynDockMarkerWnd;

class CVzDynDockHighlightWnd : public CWnd, public CVzPmHolderBridge
{
    DECLARE_DYNAMIC(CVzDynDockHighlightWnd)
public:
    static LPCTSTR const kWindowClassName;
    // The least thickness of a band along a side of the frame or the view.
    static constexpr int kDefaultThickness = 30;

    // Builds and shows the highlight; no window when no drag runs or the position has no place.
    explicit CVzDynDockHighlightWnd(CVzDynDockMarkerWnd* pMarker);
    ~CVzDynDockHighlightWnd() override;

    static bool stat_RegisterWindowClass();
    // The highlight's screen rectangle for the marker, empty when it has none.
    static CRect stat_ComputeRect(const CVzDynDockMarkerWnd& marker);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    HWND GetBridgeWindow() const override { return m_hWnd; }

    CVzDynDockMarkerWnd* m_pMarker;
    // The composed picture when layered windows are not available.
    CVzBitmap m_bmpComposed;

protected:
    // The shape: a tab group for the centre, else the whole window (window coordinates).
    void GetShape(bool& bShaped, CRect& rcBody, CRect& rcTab) const;
    void OnPaint();
};
