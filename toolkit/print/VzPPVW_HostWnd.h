// CVzPPVW_HostWnd: the preview host, a scroll view inside the preview container that lays out one to
// eight pages side by side, scales them by one of four view modes and paints each from the page
// cache through the preview DC. Without a window it carries the print information of a print job
// that is not previewed. It handles the preview tool bar's commands.
#pragma once

#include "framework/include/afxext.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzPPVW_Printable;
class CVzPPVW_ToolBar;

class CVzPPVW_HostWnd : public CVzNCSB<CScrollView>, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzPPVW_HostWnd)
public:
    // ---- style bits ----
    static constexpr BYTE kStyleDocumentBackground = 0x01, kStyleZoomSlider = 0x02;
    // ---- layout ----
    static constexpr int kPageCapacity = 8, kDefaultGap = 10, kMaxZoomLevel = 14, kDefaultZoomLevel = 7;
    enum ViewMode
    {
        FitWidth = 0,
        FitHeight = 1,
        FitSize = 2,
        Magnify = 3
    };
    static constexpr UINT kCursorMagnify = 30283, kCursorLimit = 30284;
    static constexpr UINT kPrintSetupHelpId = 28681;

    // One page slot of the layout.
    struct PageRecord
    {
        CRect rcScreen;
        CSize sizeUnscaled;
        CSize ratioScale{0, 1};
        CSize ratioFit{1, 1};
        bool IsPlaced() const { return ratioScale.cx != 0; }
    };

    CVzPPVW_HostWnd();
    ~CVzPPVW_HostWnd() override;

    // Starts a job for the printable: print information, preview DC, the printable's pages. A printer DC
    // given (the print information then owns it) replaces the application's printer.
    bool InitPreview(CVzPPVW_Printable* pPrintable, HDC hPrinterDC = NULL);
    void ShowPage(int nPage, bool bReposition);
    void SetDisplayMode(int nPageMode, int nViewMode, int nZoomLevel);
    void OnClosePreview();
    virtual bool RebuildPreview();
    virtual void UpdateScrollBars();
    virtual void ReleaseJob();

    CPrintInfo* GetPrintInfo() const { return m_pPrintInfo; }
    CDC& GetPrinterDC() { return m_dcPrinter; }
    CVzPPVW_ToolBar* GetToolBar() const { return m_pToolBar; }
    void SetToolBar(CVzPPVW_ToolBar* pToolBar) { m_pToolBar = pToolBar; }
    void SetPreviewState(CPrintPreviewState* pState);
    int GetPageMode() const { return m_nPageMode; }
    int GetViewMode() const { return m_nViewMode; }
    int GetZoomLevel() const { return m_nZoomLevel; }
    int GetPagesShown() const { return m_nPagesShown; }
    int GetPagesPerScreen() const { return m_nPagesPerScreen; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    const PageRecord& GetPageRecord(int nSlot) const { return m_pages[nSlot]; }
    // The slot whose page holds the point (client coordinates), the point made page-relative; -1 none.
    int HitTestPage(CPoint& point) const;
    // One of the preview's cursors (kCursorMagnify, kCursorLimit); null when it cannot be made.
    static HCURSOR stat_LoadPreviewCursor(UINT nId);
    // The text of the tool bar's page-number label.
    CString FormatPageNumberText() const;

    BYTE m_nStyle = kStyleDocumentBackground | kStyleZoomSlider;

    // Escape closes the preview.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- CVzPmBridge ----
    HWND GetBridgeWindow() const override { return m_hWnd; }

protected:
    virtual void ComputeFitRatio(const CSize& sizeCell, const CSize& sizePage, CSize& ratio) const;
    virtual void PlacePage(int nSlot);
    virtual void OnPageNumberShown(UINT nPage, int nSlot) {}

    CSize GetLayoutCellSize() const;
    void PlacePageByViewMode(int nSlot);
    CSize ComputeScaleRatio(int nSlot, int nKind) const;
    void ComputePageRect(int nSlot, int nKind, bool bSetScrollSizes);
    void InvalidateAllSlots();
    // Draws the whole preview (background and pages) into the DC.
    void PaintPreview(CDC& dc, bool bCheckPrinting);

    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A themed bar's thumb dragged: scrolls to the place the message carries; false for other codes.
    bool ScrollToThemedThumb(bool bHorizontal, UINT nSBCode, UINT nPos);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    // ---- Commands (the preview tool bar) ----
    afx_msg void OnPreviousPage();
    afx_msg void OnUpdatePreviousPage(CCmdUI* pCmdUI);
    afx_msg void OnNextPage();
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnPageMode(UINT nID);
    afx_msg void OnUpdatePageMode(CCmdUI* pCmdUI);
    afx_msg void OnViewMode(UINT nID);
    afx_msg void OnUpdateViewMode(CCmdUI* pCmdUI);
    afx_msg void OnZoomIn();
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnZoomPage();
    afx_msg void OnUpdateZoomPage(CCmdUI* pCmdUI);
    afx_msg void OnMargins();
    afx_msg void OnUpdateMargins(CCmdUI* pCmdUI);
    afx_msg void OnPrint();
    afx_msg void OnPrintSetup();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

    CVzPPVW_Printable* m_pPrintable = nullptr;
    CDC m_dcPrinter;
    CPreviewDC* m_pPreviewDC = nullptr;
    CVzPPVW_ToolBar* m_pToolBar = nullptr;
    int m_nPageMode = 0;
    int m_nViewMode = Magnify;
    int m_nZoomLevel = kDefaultZoomLevel;
    CPrintPreviewState* m_pPreviewState = nullptr;
    CPrintInfo* m_pPrintInfo = nullptr;
    int m_nPagesPerScreen = 1;
    int m_nPagesShown = 0;
    int m_nCurrentPage = 1;
    int m_nColumns = 1, m_nRows = 1;
    int m_nGap = kDefaultGap;
    HCURSOR m_hCursorMagnify = NULL;
    HCURSOR m_hCursorLimit = NULL;
    CSize m_sizePrinterDpi{1, 1};
    PageRecord m_pages[kPageCapacity];
};
