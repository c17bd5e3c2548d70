// CVzPropertyGridTipBar: the strip at the bottom of a property grid control that shows the name and
// description of the focused item. Its height is dragged with a splitter strip along its top edge,
// between a minimum and a maximum, and never so far that the grid windows above keep less than
// kKeptGridHeight pixels.
#pragma once

#include "toolkit/paint/VzPmHolderBridge.h"

#include "framework/include/afxwin.h"

class CVzPropertyGridCtrl;

class CVzPropertyGridTipBar : public CWnd, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzPropertyGridTipBar)
public:
    static constexpr BYTE kOptAutoDelete = 0x01;
    static constexpr int kDefaultMinHeight = 20, kDefaultMaxHeight = 400, kKeptGridHeight = 20,
                         kCreateHeight = 60, kMaxSplitterHeight = 3, kNoPendingHeight = -1;
    static constexpr int kTextMarginX = 5, kTextMarginY = 3, kDescriptionGap = 3;
    static constexpr UINT kResizeCursorId = 30260;
    static constexpr LPCTSTR kWindowClassName = _T("VaraZER-PropertyTipBar");
    // Theme colours: the background and the label text.
    static constexpr int kColorBackground = 1000, kColorText = COLOR_BTNTEXT;

    explicit CVzPropertyGridTipBar(CVzPropertyGridCtrl* pCtrl = nullptr);
    ~CVzPropertyGridTipBar() override;

    virtual bool Create(CWnd* pParent, bool bVisible);
    virtual CString GetTipName();
    virtual CString GetTipDescription();
    virtual bool SetCursorIfOverSplitter(int x, int y);
    virtual bool IsResizable() const;
    virtual bool IsTrackerShown() const { return (m_nStateBits & kStateTrackerShown) != 0; }
    virtual void ToggleTracker();
    virtual void HideTracker();
    virtual CRect GetSplitterRect();
    // Shown over the splitter and while dragging: cursor 30260 of the toolkit, else the system's.
    HCURSOR GetResizeCursor() const { return m_hResizeCursor; }
    virtual int GetMinHeight() const { return m_nMinHeight; }
    virtual void SetMinHeight(int nHeight) { m_nMinHeight = nHeight; }
    virtual int GetMaxHeight() const { return m_nMaxHeight; }
    virtual void SetMaxHeight(int nHeight) { m_nMaxHeight = nHeight; }
    virtual int GetSplitterHeight() const { return m_nSplitterHeight; }
    virtual void SetSplitterHeight(int nHeight) { m_nSplitterHeight = nHeight; }
    virtual void SetPropertyGridCtrl(CVzPropertyGridCtrl* pCtrl) { m_pCtrl = pCtrl; }
    virtual CVzPropertyGridCtrl* GetPropertyGridCtrl() const { return m_pCtrl; }
    virtual void PaintContent(CDC& dc);

    bool IsDragging() const { return m_nTracking == kTrackingSplitter; }
    int GetPendingHeight() const { return m_nPendingHeight; }
    HWND GetBridgeWindow() const override { return m_hWnd; }

    BYTE m_nOptions = 0;

protected:
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {}
    afx_msg void OnPaint();
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadId);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    enum : int
    {
        kTrackingIdle = 0,
        kTrackingSplitter = 1
    };
    static constexpr BYTE kStateInCancelMode = 0x01, kStateTrackerShown = 0x02;

    // The largest height the bar may take now: its maximum, limited so the grid windows keep their
    // kept height.
    int GetLargestAllowedHeight();
    static bool stat_RegisterWindowClass();

    CVzPropertyGridCtrl* m_pCtrl;
    int m_nSplitterHeight;
    int m_nMinHeight = kDefaultMinHeight;
    int m_nMaxHeight = kDefaultMaxHeight;
    int m_nPendingHeight = kNoPendingHeight;
    // The height the bar asks every layout for: its creation height, then the one each drag chose. A
    // layout without that much room gives the window less for as long as it lasts.
    int m_nChosenHeight = kCreateHeight;
    // Owned when it is the toolkit's own cursor; the system's fallback is shared.
    HCURSOR m_hResizeCursor = nullptr;
    bool m_bOwnsResizeCursor = false;
    int m_nKeptGridHeight = kKeptGridHeight;
    int m_nTracking = kTrackingIdle;
    BYTE m_nStateBits = 0;
};
