// CVzContentExpandWnd: a small top-most pop-up a control places over one of its items. In content
// mode it shows the item in full where the control clips it (the owner paints the item into it on
// request) and hands mouse clicks back to the owner; in marker mode it is a red insertion mark
// (arrow heads at the ends of a line, dots along it) for column and item drags. Tree, header, grid,
// tab and report controls use it.
#pragma once

#include "framework/include/afxole.h"
#include "framework/include/afxwin.h"

#include "toolkit/core/hooks/VzMouseCaptureSink.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzRedirectOleDropTarget;

class CVzContentExpandWnd : public CWnd, public CVzMouseCaptureSink, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzContentExpandWnd)
public:
    // Option bits of ShowOver.
    static constexpr DWORD kPassLButtonDown = 0x1, kPassMButtonDown = 0x2, kPassRButtonDown = 0x4,
                           kPassMouseWheel = 0x8, kPassMouseMove = 0x10, kTransparent = 0x20,
                           kContentMode = 0x40, kDots = 0x80, kArrows = 0x100, kInvalidateOwner = 0x400,
                           kStartFromScreen = 0x800, kOutlineOnly = 0x1000, kNoCapture = 0x2000,
                           kPassLButtonUp = 0x4000, kPassMButtonUp = 0x8000, kPassRButtonUp = 0x10000,
                           kPassLButtonDblClk = 0x20000, kPassMButtonDblClk = 0x40000,
                           kPassRButtonDblClk = 0x80000, kReturnOwnerResult = 0x100000,
                           kStayAfterPass = 0x200000, kDefaultAfterPass = 0x400000,
                           kMouseActivateCode = 0x800000;
    // Bits 24 to 26: the WM_MOUSEACTIVATE answer (MA_ACTIVATE .. MA_NOACTIVATEANDEAT) with
    // kMouseActivateCode.
    static constexpr int kMouseActivateShift = 24;
    static constexpr DWORD kMouseActivateMask = 0x7;
    static constexpr DWORD kIdleFlags = 0x4F;
    // The words the toolkit's users pass: a dragged item's image, and a column drop marker.
    static constexpr DWORD kDragImageFlags = 0x3EFE05F, kDropMarkerFlags = 0x3EFF11F;
    static constexpr LPCTSTR kWindowClassName = _T("VaraZER-ContentExpandWnd");

    // wParam of g_nMsgPaintItemContent: where the owner paints the item.
    struct PAINTITEMCONTENTDATA
    {
        CDC* m_pDC;
        RECT m_rcItem;
    };
    // Sent to the owner to paint the item; non-zero when it did.
    static const UINT g_nMsgPaintItemContent;

    CVzContentExpandWnd();
    ~CVzContentExpandWnd() override;

    // Shows the pop-up over the item (owner client coordinates); a pop-up already shown is dismissed
    // first. The drop target, when given, receives what is dragged over the pop-up, with the window
    // argument replaced by pDropWnd when that is not null.
    bool ShowOver(const RECT& rcItem, CWnd* pOwner, DWORD dwFlags = kIdleFlags,
                  COleDropTarget* pDropTarget = nullptr, CWnd* pDropWnd = nullptr);
    void Dismiss();

    bool IsShown() const { return (m_nState & kStateShown) != 0; }
    bool IsVerticalMarker() const { return (m_nState & kStateVertical) != 0; }
    DWORD GetFlags() const { return m_dwFlags; }
    // The item's place inside the window.
    const RECT& GetContentRect() const { return m_rcContent; }

    HWND GetBridgeWindow() const override { return m_hWnd; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

private:
    static constexpr BYTE kStateShown = 0x1, kStateVertical = 0x2;

    static bool RegisterWindowClass();
    // The window rectangle (screen) grown for the markers, with the marker, content and window regions.
    void BuildRegions(RECT& rcWindow);
    void BuildContentRegions(RECT& rcWindow);
    void BuildMarkerRegions(RECT& rcWindow);
    void AddGlyphShape(int nGlyph, int x, int y);
    void AddDot(int xCenter, int yCenter);
    void ApplyWindowRegion();
    // Hands a mouse message to the owner; true with *pResult set when the message is done.
    bool PassMouseMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    void Paint(CDC& dc);
    void DeleteDropTarget();
    void ResetState();

    HFONT m_hFont = nullptr;
    BYTE m_nState = 0;
    RECT m_rcItem = {};
    RECT m_rcContent = {};
    HWND m_hWndOwner = nullptr;
    DWORD m_dwFlags = kIdleFlags;
    CRgn m_rgnMarker, m_rgnWindow, m_rgnContent;
    CBrush m_brushMarker;
    CVzRedirectOleDropTarget* m_pDropTarget = nullptr;
};
