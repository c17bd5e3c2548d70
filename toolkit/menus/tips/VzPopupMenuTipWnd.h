// CVzPopupMenuTipWnd: the toolkit's tool-tip window, a top-most pop-up with one text and an optional
// 16 x 16 icon, shaped as a balloon with a tail or as a rectangle below or above its target. It shows
// after a delay, hides when the cursor leaves the target, a mouse button goes down, Alt is pressed or
// the application is deactivated. Menus, buttons, labels, combo boxes, headers and bars use it; the menu
// site keeps one shared instance (CVzPopupMenuSite::GetTipWnd).
#pragma once

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/menus/window/VzPopupBaseWnd.h"

class CVzPopupMenuTipWnd : public CVzPopupBaseWnd
{
    DECLARE_DYNCREATE(CVzPopupMenuTipWnd)
public:
    // Shape kinds.
    static constexpr int kShapeNone = 0, kShapeBalloon = 1, kShapeBalloonNoIcon = 2, kShapeBelow = 3,
                         kShapeBelowNoIcon = 4, kShapeAbove = 5, kShapeAboveNoIcon = 6, kShapeLast = 6;
    // Timers and delays.
    static constexpr UINT kTimerShow = kTimerShowNoActivate, kTimerCursorCheck = 671, kTimerInputCheck = kTimerTip;
    static constexpr UINT kCheckPeriodMs = 200;
    static constexpr int kQuickDelayMs = 20, kNormalDelayMs = 500;
    // Mode bits: shown at once without timers (key tips); the caller applies the layered alpha.
    static constexpr BYTE kModeImmediate = 0x01, kModeCallerAlpha = 0x02;
    static constexpr int kNoCentre = -32767;
    // The toolkit's switch of all tips.
    static bool g_bTipsEnabled;
    // Every live tip window.
    static CList<CVzPopupMenuTipWnd*, CVzPopupMenuTipWnd*>& stat_GetTipList();

    CVzPopupMenuTipWnd();
    ~CVzPopupMenuTipWnd() override;

    virtual CString GetText() const { return m_sText; }
    // Stores the text without leading and trailing white space; null empties it.
    virtual void SetText(LPCTSTR lpszText);
    virtual int GetShapeKind() const { return m_nShapeKind; }
    virtual void SetShapeKind(int nKind) { m_nShapeKind = nKind; }
    virtual int GetShadowSize() const { return m_nShadowSize; }
    virtual void SetShadowSize(int nSize);
    // Shows the tip for the target (screen coordinates) owned by the window; true when shown, already
    // shown for that target, or hidden because tips are off or the shape is none.
    virtual bool Show(HWND hWndOwner, const RECT& rcTarget, bool bImmediate, HDWP* phDwp);
    virtual void Hide();
    virtual int GetEffectiveShadowSize();
    virtual bool CalcRegionAndSize(CDC& dc, SIZE& size, HRGN* phRgn);
    bool ShowForRect(HWND hWndOwner, const RECT& rcTarget, bool bImmediate = false);
    void ReapplyLayeredAlpha();
    static void stat_ReapplyLayeredAlphaAll(CRuntimeClass* pClass = nullptr);

    const RECT& GetTarget() const { return m_rcTarget; }
    HWND GetOwnerWnd() const { return m_hWndOwner; }
    BYTE GetFlipBits() const { return m_nFlipBits; }
    // The delay of the pending show; 0 when nothing is pending.
    int GetPendingDelay() const { return m_nPendingDelay; }
    void PaintContent(CDC& dc, bool bUseMemoryDC) override;

    RECT m_rcPlacement = {};
    int m_nQuickDelay = kQuickDelayMs;
    int m_nNormalDelay = kNormalDelayMs;
    bool m_bKeepOnLeave = false;
    CFont m_font;
    CVzCmdIcon m_icon;
    int m_nIconWidth = 16, m_nIconHeight = 16;
    int m_nRectMarginX = 3, m_nRectMarginY = 2;
    int m_nBalloonMarginX = 12, m_nBalloonMarginY = 10;
    int m_nTailWidth = 25, m_nTailHeight = 25;
    int m_nIconGap = 5;
    int m_nAnchorInset = 12;
    int m_nGapBelowTarget = 13;
    BYTE m_nModeBits = 0;
    int m_nCentreX = kNoCentre, m_nCentreY = kNoCentre;
    BYTE m_nAlpha = 255;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAnimationFinished() override;
    virtual void OnTimer(UINT_PTR nIdEvent);
    bool IsBalloon() const { return m_nShapeKind == kShapeBalloon || m_nShapeKind == kShapeBalloonNoIcon; }
    bool HasIconArea() const;
    CFont* GetTipFont();
    // The work area (or whole rectangle) of the monitor of the rectangle.
    static RECT MonitorAreaOf(const RECT& rc);
    void PaintBalloonBackground(CDC& dc);
    // The size of what the tip shows (its text) and its painting into the text rectangle; the screen
    // tip shows its rich content instead.
    virtual SIZE MeasureContent(CDC& dc);
    virtual void PaintText(CDC& dc, RECT& rcText, UINT nFormat);
    void CreateShadowWindow();
    // Creates the window, layered for a translucent key tip or a tip without animation.
    bool CreateTipWindow(HWND hWndOwner);
    // A key tip shows itself only when it can be translucent (layered, or composited).
    bool IsShownTranslucent() const;
    void ShowKeyTipWindow(HDWP* phDwp);
    // The layered window's opacity; nothing for a window that is not layered.
    void SetAlpha(BYTE nAlpha);
    // The bitmap shadow right of and below the rectangle, which loses the shadow's strips.
    void PaintRectShadow(CDC& dc, RECT& rc, int nShadowSize);
    void PrepareTipShadow();

    CString m_sText;
    BYTE m_nFlipBits = 0;
    int m_nShapeKind = kShapeBalloon;
    int m_nShadowSize = -1;
    RECT m_rcTarget = {};
    POINT m_ptAnchor = {};
    HWND m_hWndOwner = nullptr;
    int m_nPendingDelay = 0;
};
