// CVzScrollContainerWnd: a scroll window that puts two toolkit scroll bars and a corner around one
// child window (its content) that does not scroll by itself, and scrolls it by moving it: the content
// keeps its size and sits at the negative scroll positions.
#pragma once

#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/grid/scroll/VzScrollWnd.h"

class CVzScrollContainerWnd : public CVzScrollWnd
{
    DECLARE_DYNCREATE(CVzScrollContainerWnd)
public:
    // m_dwContainerFlags bits.
    static constexpr DWORD kDeleteAfterDestroy = 0x01;
    static constexpr DWORD kContentPreTranslatesFirst = 0x02;
    static constexpr DWORD kContentCommandsFirst = 0x04;
    static constexpr DWORD kPassFocusToContent = 0x08;
    static constexpr DWORD kEnableContentWithContainer = 0x10;
    // Child ids.
    static constexpr UINT kIdVertBar = 1, kIdHorzBar = 2, kIdCorner = 3;
    // Steps of the bars.
    static constexpr int kPageStep = 100, kLineStep = 1;

    CVzScrollContainerWnd() = default;

    virtual bool Create(CWnd* pParent, const RECT& rect, UINT nID);
    // The first child (in z-order) that is neither a toolkit scroll bar nor the corner; null for none.
    virtual CWnd* GetContentWnd() const;

    void GetScrollTotalSize(CSize& size) const override;
    void GetScrollPageSize(CSize& size, int nDirection) const override;
    void GetScrollLineSize(CSize& size, int nDirection) const override;
    void CalcClientLayout(CRect& rcLayout, bool bWithBars, const RECT* pBase) override;
    bool ScrollByDelta(int dx, int dy, bool bDoScroll) override;
    void PaintContent(CDC& dc) override;
    void PaintSizeBoxCorner(CDC& dc, const CRect& rect) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    CSize m_sizeContent = CSize(0, 0);
    CVzScrollBar m_wndScrollBarH;
    CVzScrollBar m_wndScrollBarV;
    // The corner between the two bars, in the container's background colour.
    CVzLabel m_wndCorner;
    COLORREF m_clrBackground = COLORREF(-1);
    DWORD m_dwContainerFlags = kPassFocusToContent;
    DWORD m_dwRedrawWindowFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW;

protected:
    // Places the content at the negative scroll positions, at least as large as the layout.
    void PlaceContent(const CRect& rcLayout);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnEnable(BOOL bEnable);
    DECLARE_MESSAGE_MAP()
};
