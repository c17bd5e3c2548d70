// The toolkit's themed push button and the base of the check box, radio button and icon button. It
// turns a system "BUTTON" into an owner-drawn one, keeps the button's type and check state itself,
// paints every state through the current theme with animated changes, and clicks on the mouse,
// Enter, Space and its mnemonic. Dialogs get it through the replacement of their plain children;
// the application derives its value buttons from it.
#pragma once

#include "framework/include/afxcmn.h"
#include "framework/include/afxwin.h"

#include "toolkit/core/animation/VzAnimationSingleton.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/hooks/VzMouseCaptureSink.h"

class CVzPopupBaseWnd;
class CVzPopupMenuTipWnd;
class CVzPopupMenuWnd;

class CVzButton : public CButton, public CVzMouseCaptureSink, public CVzAnimationSingleton
{
    DECLARE_DYNCREATE(CVzButton)
public:
    // State byte bits.
    static constexpr BYTE kStateFocusRect = 0x01, kStateBorder = 0x02, kStateHover = 0x04, kStatePushed = 0x08,
                          kStateTracking = 0x10, kStateSpace = 0x20, kStateSplit = 0x40,
                          kStateMenuSelectsCommand = 0x80;
    // Mnemonic option bits.
    static constexpr BYTE kMnemonicHandled = 0x01, kMnemonicDropDown = 0x02, kMnemonicIgnoreNext = 0x04;
    // Animation types of the state changes.
    static constexpr int kAnimToHover = 0, kAnimToNormal = 1, kAnimToPressed = 2, kAnimFromPressed = 3;
    // Parts under the mouse.
    static constexpr int kPartNone = 0, kPartMain = 1, kPartDropDown = 2;
    // Width of a split button's drop-down strip: the 5-pixel arrow glyph and 6 pixels round it.
    static constexpr int kDropDownPartWidth = 11;
    static constexpr int kTipMaxWidth = 250;
    // Icon/text layout codes for the theme when none is set: the icon on the left, vertically centred,
    // beside a text; centred both ways when there is no text.
    static constexpr int kLayoutIconBesideText = 8, kLayoutIconCentred = 9;
    // Whether Alt was down when a button last performed its mnemonic (user-interface thread only).
    static bool g_bMnemonicWithAlt;

    CVzButton();
    ~CVzButton() override;

    // ---- Interfaces ----
    void SetTooltipText(LPCTSTR lpszText, bool bActivate = true);
    void ActivateTooltip(bool bActivate);
    // The first two: hover and normal image (one of them alone: the normal one); then disabled and
    // pressed. The handles are taken over and destroyed.
    void SetIconsFromHandles(HICON hIconHover, HICON hIconNormal, HICON hIconDisabled, HICON hIconPressed);
    void SetIconsById(UINT nIdHover, UINT nIdNormal, UINT nIdDisabled, UINT nIdPressed, int cx = 0, int cy = 0);
    void SetIconsByName(LPCTSTR lpszHover, LPCTSTR lpszNormal, LPCTSTR lpszDisabled, LPCTSTR lpszPressed,
                        int cx = 0, int cy = 0);
    CVzCmdIcon& GetIcon() { return m_icon; }
    void SetBackgroundColor(COLORREF clr) { SetColor(m_clrBackground, clr); }
    void SetTextColorDisabled(COLORREF clr) { SetColor(m_clrTextDisabled, clr); }
    void SetTextColorNormal(COLORREF clr) { SetColor(m_clrTextNormal, clr); }
    void SetTextColorHover(COLORREF clr) { SetColor(m_clrTextHover, clr); }
    void SetTextColorPressed(COLORREF clr) { SetColor(m_clrTextPressed, clr); }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    COLORREF GetTextColorDisabled() const { return m_clrTextDisabled; }
    COLORREF GetTextColorNormal() const { return m_clrTextNormal; }
    COLORREF GetTextColorHover() const { return m_clrTextHover; }
    COLORREF GetTextColorPressed() const { return m_clrTextPressed; }
    BYTE GetStateBits() const { return m_nState; }
    int GetCheckState() const { return m_nCheck; }

    // ---- Virtual operations ----
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual bool IsEnabledOrDesignMode() const;
    virtual void OnClicked(bool bKeyboard, bool bDropDownPart);
    virtual bool TrackDropDownMenu(bool bKeyboard);
    virtual bool HasMenu() const;
    // Appends the button's menu to a pop-up as a sub-menu under the button's command text; false without a
    // menu or when it cannot be built.
    virtual bool AppendMenuToPopup(CVzPopupMenuWnd* pPopup);
    virtual bool OnPerformMnemonic(bool bCheckAncestors);
    virtual bool IsMnemonicKey(UINT nVirtualKey, bool bCheckAncestors) const;
    virtual bool IsDefault(bool bAtAttach) const;
    virtual bool IsPushType() const;
    virtual bool IsCheckType() const;
    virtual bool IsAutoType() const;
    virtual int GetButtonType() const;
    virtual bool IsTriState() const;
    virtual bool GetMenuSelectsCommand() const;
    virtual void SetMenuSelectsCommand(bool bSet);
    virtual bool GetAdoptCommandLook() const;
    virtual void SetAdoptCommandLook(bool bSet);
    virtual void SetFlat(bool bFlat);
    virtual bool IsFlat() const;
    virtual bool GetDrawBorder() const;
    virtual void SetDrawBorder(bool bSet);
    virtual bool GetDrawFocusRect() const;
    virtual void SetDrawFocusRect(bool bSet);
    virtual void OnPressStart();
    virtual void PaintBuffered(CDC& dc, bool bInMenu, bool bMirror);
    virtual void PaintButton(CDC& dc, bool bInMenu, bool bMirror);
    // The shared menu tip window when the tip shape kind is not 0, else null.
    virtual CVzPopupMenuTipWnd* GetToolkitTipWnd();
    virtual void ShowToolkitTip(CVzPopupMenuTipWnd* pTip, const RECT& rcTarget);
    // The draw callback of the drop-down menu: the button, painted into the menu joined to it.
    static void PaintIntoMenuCallback(LPARAM lCookie, CDC& dc, CVzPopupBaseWnd* pPopup, const RECT& rcExclude,
                                      int nCombineSide);
    virtual int GetTipMaxWidth(const CString& sText) const;
    virtual void GetDisplayText(CString& sText) const;
    virtual HFONT QueryFont() const;
    virtual void GetTextMargins(RECT& rcMargins) const;
    virtual int GetTextAlignment() const;
    virtual int GetIconTextLayout() const;
    virtual void GetSecondInsets(RECT& rcInsets) const;
    virtual void GetFirstInsets(RECT& rcInsets) const;

    // ---- Overrides ----
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;
    HWND GetAnimationSiteWindow() const override;
    void RenderAnimationState(CDC& dc, const RECT& rect, bool bStart, int nType) override;

    // Public options, set by callers and derived classes.
    CMenu m_menu;
    // The drop-down's commands are not registered for it (the unbound flag of the menu import).
    bool m_bMenuUnbound = false;
    UINT m_nMenuTrackFlags = 4;
    // 0: the system tool tip shows the button's tip; otherwise the shared menu tip window with this shape.
    int m_nTipShapeKind = 4;
    int m_nMenuLeftAreaWidth = 0;
    BYTE m_nMnemonicOptions = kMnemonicHandled | kMnemonicDropDown;
    int m_nIconTextLayout = -1;
    RECT m_rcFirstInsets = {3, 3, 3, 3};
    RECT m_rcSecondInsets = {3, 3, 3, 3};
    HCURSOR m_hCursor = nullptr;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // On a tool bar the bar's tip for the button's place becomes the button's own tip.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnCancelMode();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()

    // Changes the state bits inside an animation capture pair of the type.
    void ChangeState(BYTE nSet, BYTE nClear, int nType);
    // The parent gets WM_COMMAND with the control id and BN_CLICKED, sent.
    void NotifyParentClicked();
    // Splits the client rectangle into the main part and a split button's drop-down strip.
    void CalcPartRects(RECT& rcMain, RECT& rcDropDown) const;
    int GetCursorPart() const;
    // A toolkit menu built from the first pop-up of the attached menu for the command target (bound: the
    // target's profile holds its commands); null when it cannot be built.
    CVzPopupMenuWnd* CreateMenuFromAttached(HWND hWndCmdTarget, bool bUnbound);
    // The push button's look, shared with check types that look pushed.
    void PaintPushLook(CDC& dc, bool bInMenu, bool bMirror, bool bCheckLook);
    // The background of check boxes, radio and icon buttons: never the hover fill of push buttons.
    void PaintStaticBackground(CDC& dc, const RECT& rect);
    bool IsOnControlBar() const;
    // The hover look: the hover bit, shown only while no toolkit menu is open.
    bool IsHoverShown() const;
    void ArmMnemonicGuard();
    // The vertical part of the alignment code: 4 top, 0x10 bottom, 8 centred.
    static int VerticalAlignmentCode(DWORD dwStyle);

    int m_nButtonType = 0;
    int m_nCheck = 0;
    BYTE m_nState = kStateFocusRect | kStateBorder;
    BYTE m_nState2 = 0;
    int m_nPressedPart = kPartNone;
    int m_nIconLayoutValue = 0;
    bool m_bDefaultLook = false;
    bool m_bIconOnly = false;
    bool m_bTipActive = false;
    CVzCmdIcon m_icon;
    CToolTipCtrl m_toolTip;
    CString m_sTipText;
    // The caller painted the background: the push look keeps it and the theme paints transparently.
    bool m_bKeepBackground = false;
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrTextDisabled = COLORREF(-1), m_clrTextNormal = COLORREF(-1), m_clrTextHover = COLORREF(-1),
             m_clrTextPressed = COLORREF(-1);

private:
    void SetColor(COLORREF& member, COLORREF clr);
    bool EnsureToolTip();
};

// The button being rendered into its parent's DC as part of the parent's painting (printed with its
// parent), null otherwise; the themes only read it.
extern CWnd* g_pButtonPaintedIntoParent;
