// CStatusBar: the frame's message bar, a common status-bar control wrapped as a control bar. Its panes
// are records in the bar's element array (command id, text width, SBPS_* style, update flags, text)
// that the toolkit's status bar reads and writes directly. Pane 0 shows the frame's prompts
// (WM_SETTEXT); the other panes are indicators updated at idle time through their commands.
#pragma once

#include "framework/include/frame/AfxControlBar.h"
#include "framework/include/frame/AfxStatusBarCtrl.h"

// Pane styles; the low word is the control's SBT_* drawing type.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

// Pane flags: the text changed and has not reached the control yet.
#define SBPF_UPDATE 0x0001

#define ID_SEPARATOR 0

// One pane of the bar's element array.
struct AFX_STATUSPANE
{
    UINT nID;
    int cxText;
    UINT nStyle;
    UINT nFlags;
    CString strText;
};

class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id, texts and widths from the ids' strings; id 0 is a pane a quarter of the screen
    // wide (the first one stretching, without borders). FALSE when a string is missing.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    void GetPaneText(int nIndex, CString& rString) const;
    CString GetPaneText(int nIndex) const;
    // With bUpdate FALSE the text waits (SBPF_UPDATE) for the next UpdateAllPanes.
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    // Gives the control the panes' right edges (bUpdateRects) and the pending texts (bUpdateText).
    void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText);
    CStatusBarCtrl& GetStatusBarCtrl() const
    {
        return *static_cast<CStatusBarCtrl*>(static_cast<CWnd*>(const_cast<CStatusBar*>(this)));
    }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL AllocElements(int nElements, int cbElement) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The height the bar keeps at least (SB_SETMINHEIGHT).
    int m_nMinHeight;

protected:
    AFX_STATUSPANE* GetPanePtr(int nIndex) const;
    void FreePanes();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMinHeight(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
