// CVzCustomizeSite::CResizerWnd: the hollow rubber frame shown while a field is resized with the mouse in
// customize mode. The site makes one on the stack for each resize; its window lives only inside
// TrackResize, which runs the resize's modal loop.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzCustomizeSite::CResizerWnd : public CWnd, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CResizerWnd)
public:
    static LPCTSTR const kWindowClassName;

    explicit CResizerWnd(bool bHorizontal = true);
    ~CResizerWnd() override;
    CResizerWnd(const CResizerWnd&) = delete;
    CResizerWnd& operator=(const CResizerWnd&) = delete;

    // Tracks the rectangle (the parent's client coordinates) while its edge on the side (below 1: left or
    // top, else right or bottom) follows the mouse, its extent kept within the limits. True with the final
    // rectangle when the button was released; false when cancelled or when the tracking cannot start.
    bool TrackResize(CWnd* pParent, RECT& rect, int nSide, int nMin, int nMax);

    HWND GetBridgeWindow() const override { return m_hWnd; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The extent along the resize direction, kept within the limits by moving the tracked edge.
    void ClampExtent();
    // Places the window over the frame rectangle with its hollow region.
    void ShowFrame();
    void RedrawTarget();
    // One message of the loop: 1 accepted, -1 cancelled, 0 go on.
    int HandleLoopMessage(const MSG& msg, POINT& ptLast);

    CWnd* m_pTarget = nullptr;
    HCURSOR m_hCursor = nullptr;
    bool m_bOwnCursor = false;
    COLORREF m_clrFrame;
    int m_nThicknessAcross, m_nThicknessAlong;
    CRect m_rcFrame;
    int m_nSide = 1;
    int m_nMin = 0, m_nMax = 0;
    bool m_bHorizontal;
};
