// The toolkit's status bar: the framework's status bar painted by the current theme (background,
// panes, separators, borders and size grip), with child windows kept inside panes, panes added at run
// time and per-pane settings. Frames create it like the framework's bar; it takes part in their layout
// through WM_SIZEPARENT as a framework control bar.
#pragma once

#include "framework/include/afxext.h"
#include "framework/include/afxtempl.h"

#include "toolkit/paint/VzPmHolderBridge.h"

class CVzPopupMenuTipWnd;

class CVzStatusControlBar : public CStatusBar, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzStatusControlBar)
public:
    // One pane as the operations hand it over: the framework's pane record.
    struct _STATUSBAR_PANE_
    {
        UINT nID = 0;
        int cxText = 0;
        UINT nStyle = 0;
        UINT nFlags = 0;
        CString strText;
    };
    // A child window kept inside the pane of a command id.
    struct _STATUSBAR_PANE_CTRL_
    {
        HWND hWnd = NULL;
        UINT nID = 0;
        bool bDestroyWithPane = false;
    };
    // Settings of one pane, by its command id; -1 colours and 0 values stand for the bar's defaults.
    struct _ED_
    {
        UINT nTextFormat = 0;
        CString strTipText;
        int nPaneKind = 0;
        COLORREF clrTextEnabled = COLORREF(-1);
        COLORREF clrTextDisabled = COLORREF(-1);
        COLORREF clrBackground = COLORREF(-1);
    };

    // m_nOptions bits.
    static constexpr BYTE kOptionFirstPaneBorder = 0x01;
    static constexpr BYTE kOptionThemed = 0x02;
    static constexpr BYTE kOptionSeparators = 0x04;
    static constexpr BYTE kOptionHideDisabledText = 0x08;
    static constexpr BYTE kOptionNoIcons = 0x10;
    // m_nStatusState bits.
    static constexpr BYTE kStateRebuilding = 0x01;
    // Pane kinds: the stretching text pane (id 0) and the indicators.
    static constexpr int kPaneKindText = 1, kPaneKindIndicator = 2;
    static constexpr int kDefaultTipShape = 4;
    static constexpr UINT kDefaultTextFormat = DT_SINGLELINE | DT_VCENTER;

    CVzStatusControlBar();
    ~CVzStatusControlBar() override;

    // ---- new virtual operations, in slot order ----
    virtual int GetPaneKind(int nIndex) const;
    virtual void RemoveAllPaneControls();
    // The pane under the point (client coordinates), -1 outside the panes or when another window covers it.
    virtual int HitTestPane(CPoint point) const;
    virtual bool IsPaneSeparatorDrawn() const;
    virtual void PaintBackground(CDC& dc, const CRect& rect);
    virtual void PaintPaneBackground(CDC& dc, int nIndex, const CRect& rect);
    virtual void PaintPane(CDC& dc, int nIndex, const CRect& rect, UINT nStyle, HICON hIcon, LPCTSTR lpszText,
                           UINT nTextFormat);
    virtual COLORREF GetPaneTextColor(int nIndex, bool bEnabled) const;
    virtual COLORREF GetPaneBkColor(int nIndex) const;
    virtual bool IsSizeGripAllowed() const;
    virtual void PaintSizeGrip(CDC& dc, const CRect& rect);
    virtual void PaintPaneSeparator(CDC& dc, int nIndex, const CRect& rcPrevious, const CRect& rcPane);

    // ---- panes ----
    // One pane per id: texts and widths from the ids' strings (empty when missing); id 0 is a pane a
    // quarter of the screen wide, the first one stretching and without borders.
    bool SetIndicatorIds(const UINT* pIds, int nCount);
    // A new empty pane at the index (the count appends); false for a bad index or an id already present.
    bool AddPane(UINT nID, int nIndex);
    int GetPaneCount() const { return m_nCount; }
    UINT GetPaneId(int nIndex) const;
    bool GetPaneInfoEx(int nIndex, _STATUSBAR_PANE_& pane) const;
    bool SetPaneInfoEx(int nIndex, const _STATUSBAR_PANE_& pane);
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void SetPaneWidth(int nIndex, int cxWidth);
    // The width the text takes in the font the panes draw their texts with.
    int MeasurePaneText(LPCTSTR lpszText);
    void SetOption0x08(bool bOn);
    // The pane's item rectangle, the last one reaching to the stretch edge or its own width.
    CRect GetPaneDrawRect(int nIndex) const;

    // ---- pane controls ----
    bool SetPaneControl(HWND hWnd, UINT nID, bool bDestroyWithPane);
    bool SetPaneControl(CWnd* pWnd, UINT nID, bool bDestroyWithPane);
    bool RemovePaneControl(UINT nID);
    void EnablePaneControl(int nIndex, bool bEnable);
    void RepositionPaneControls(bool bRedraw);
    INT_PTR GetPaneControlCount() const { return m_paneControls.GetSize(); }

    // ---- settings and colours ----
    void SyncColors();
    UINT GetPaneTextFormat(int nIndex) const;
    CString GetPaneTipText(int nIndex) const;
    // Gives a pane its own settings (by its command id).
    void SetPaneSettings(UINT nID, const _ED_& settings);

    // ---- tips ----
    // The menu site's shared tip window while the tip shape is not 0; the framework's tool tips show
    // the pane tips otherwise.
    CVzPopupMenuTipWnd* GetPaneTipWindow() const;
    void ShowPaneTip(CVzPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText);

    // ---- framework overrides ----
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void DoPaint(CDC* pDC) override;
    void DrawBorders(CDC* pDC, CRect& rect) override;
    HWND GetBridgeWindow() const override { return m_hWnd; }

    CMap<UINT, UINT, _ED_, const _ED_&> m_paneSettings;
    BYTE m_nStatusState;
    int m_nTipShape;
    BYTE m_nOptions;
    UINT m_nDefaultTextFormat;
    COLORREF m_clrBackground;
    COLORREF m_clr1015;
    COLORREF m_clrBorder;
    COLORREF m_clrText;
    COLORREF m_clrTextDisabled;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    bool IsThemed() const { return (m_nOptions & kOptionThemed) != 0; }
    const _ED_* FindPaneSettings(int nIndex) const;
    // The parent frame can be sized by its frame now: not maximised and its tracking sizes allow it.
    bool IsParentFrameResizable() const;
    // The borders as WM_NCPAINT draws them, into a DC of the whole window.
    void PaintNcBorders(CDC& dc);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CTypedPtrArray<CPtrArray, _STATUSBAR_PANE_CTRL_*> m_paneControls;
};
