// CVzBarButton: one item of a toolkit command bar (a command button, a separator or a button with a
// drop-down menu); not a window. The tool bar owns its buttons, lays them out, routes the mouse to them
// and has each paint itself through the theme. A button answers for its command id and style bits, its
// measured size, its painting, its hover and pressed states, clicks that deliver its command, tips and
// the command update of its state. The themes tell its kinds apart by run-time class. Its hover and
// pushed changes fade on the bar's animation site when the theme gives them steps.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include "toolkit/core/animation/VzAnimationClient.h"

#include <span>

class CVzCmdIcon;
class CVzCmdItem;
class CVzCustomizeCmdKeyTip;
class CVzCustomizeCmdTreeNode;
class CVzCustomizeSite;
class CVzPopupKeyTipWnd;
class CVzPopupMenuWnd;
class CVzRibbonNode;
class CVzToolControlBar;

class CVzBarButton : public CObject, public CVzAnimationClient
{
    DECLARE_DYNCREATE(CVzBarButton)
public:
    // The framework's tool-bar button styles.
    static constexpr DWORD kStyleSeparator = 0x00000001, kStyleCheckBox = 0x00000002,
                           kStyleChecked = 0x00010000, kStylePressed = 0x00020000,
                           kStyleDisabled = 0x00040000, kStyleHidden = 0x00080000,
                           kStyleIndeterminate = 0x00100000;
    // Thickness of a separator along the bar, and the width of a drop-down arrow part (5 + 6 pixels).
    static constexpr int kSeparatorExtent = 6, kDropDownArrowExtent = 11, kRibbonSeparatorExtent = 2;
    // The status bar's idle prompt.
    static constexpr UINT kIdlePromptId = 0xE001;
    // Animation types: hover begins, hover ends, becoming pushed, becoming released.
    static constexpr int kAnimHoverOn = 0, kAnimHoverOff = 1, kAnimPushed = 2, kAnimReleased = 3;
    // A state change fades in this many steps of this many milliseconds unless the theme says otherwise.
    static constexpr int kDefaultAnimationSteps = 5, kDefaultAnimationStepTime = 40;

    explicit CVzBarButton(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0, DWORD dwStyle = 0);
    ~CVzBarButton() override;

    // ---- Bar and command ----
    virtual CVzToolControlBar* GetBar() const { return m_pBar; }
    // The bar is also the button's animation site; the children follow the button onto the bar.
    virtual void SetBar(CVzToolControlBar* pBar);
    // The bar's options for this button; a separator or a button without a bar has none of them.
    virtual bool IsLargeIcon() const;
    virtual bool IsScreenTipEnabled() const;
    virtual bool IsShortcutInTipEnabled() const;
    virtual UINT GetCmdID(bool bEffective = true) const
    {
        return bEffective ? m_nEffectiveCmdId : m_nBasicCmdId;
    }
    virtual void SetCmdID(UINT nCmdId, bool bEffectiveOnly = false, bool bRecalc = false);
    // A command node's flags come first (node flag 0x40), else the button's own option.
    virtual bool IsSeparatedDropDown() const;
    virtual void SetSeparatedDropDown(bool bOn);

    // ---- Style and state ----
    virtual DWORD GetStyle() const { return m_dwStyle; }
    virtual void SetStyle(DWORD dwStyle);
    virtual void ModifyStyle(DWORD dwAdd, DWORD dwRemove = 0);
    // Called after every change of the style or of the hover state.
    virtual void OnStateChanged() {}
    // True keeps the bar from repainting the button (CVzToolControlBar::RedrawButton).
    virtual bool IsRedrawSuppressed() const { return false; }
    // Whether the button may become hot while disabled: the bar decides; true without a bar.
    virtual bool IsDisabledHoverAllowed() const;
    virtual void SetPressedMark() { m_nOptionFlags |= kOptPressedMark; }
    virtual void ClearPressedMark() { m_nOptionFlags &= ~kOptPressedMark; }
    virtual bool IsPressedMark() const { return (m_nOptionFlags & kOptPressedMark) != 0; }
    virtual void SetVerticalPlacement(bool bOn) { SetLayoutFlag(kLayoutVertical, bOn); }
    // Wrap after this button in layout kind 0 (docked horizontally), 1 (docked vertically) or 2.
    virtual bool IsWrap(int nKind) const { return (m_nLayoutFlags & WrapBit(nKind)) != 0; }
    virtual void SetWrap(int nKind, bool bOn) { SetLayoutFlag(WrapBit(nKind), bOn); }
    virtual bool IsSeparator() const { return (m_dwStyle & kStyleSeparator) != 0; }
    virtual bool IsDisabled() const { return (m_dwStyle & kStyleDisabled) != 0; }
    virtual bool IsIndeterminate() const { return (m_dwStyle & kStyleIndeterminate) != 0; }
    virtual bool IsPressed() const { return (m_dwStyle & (kStyleChecked | kStylePressed)) != 0; }
    // The children are shown and hidden with the button.
    virtual void SetVisible(bool bOn);
    virtual bool IsVisible() const { return (m_nLayoutFlags & kLayoutVisible) != 0; }
    virtual void SetHover(bool bOn);
    virtual bool IsHover() const { return (m_nLayoutFlags & kLayoutHover) != 0; }
    bool IsEnabledNow() const { return !IsDisabled(); }

    // ---- Geometry ----
    virtual CString GetText() const;
    // The button's rectangle for painting into the DC.
    virtual CRect GetRectForDc(CDC& /*dc*/) const { return GetRect(); }
    // A new place ends any fade: its images belong to the old one.
    virtual void SetRect(const RECT& rect);
    virtual CRect GetRect() const { return m_rc; }
    // The arrow part of a drop-down: the last kDropDownArrowExtent pixels along the button.
    virtual CRect GetDropDownRect() const;
    // The part that runs the command: the whole button, a split button without its arrow part.
    virtual CRect GetCommandPartRect() const;
    virtual void SetSize(const SIZE& size) { m_size = size; }
    virtual CSize GetSize() const { return m_size; }

    // ---- Drop-down menu ----
    // The button owns the menu handle when bDestroy is set.
    virtual void SetMenu(HMENU hMenu, bool bPopup, bool bDestroy);
    virtual HMENU GetMenu() const { return m_hMenu; }
    // The pop-up flag given with the menu.
    virtual bool GetMenuPopupFlag() const { return (m_nLayoutFlags & kLayoutMenuPopup) != 0; }
    // The menu the drop-down shows: the handle's first sub-menu when the pop-up flag says the handle
    // holds it (a menu bar), else the handle itself.
    HMENU GetDropDownMenuHandle() const;
    virtual bool CanDropDownWhenDisabled() const { return IsAbleToTrackMenu(); }
    // A disabled button whose drop-down may not open while disabled: a press leaves it alone.
    virtual bool IsDropDownBlocked() const { return IsDisabled() && !CanDropDownWhenDisabled(); }
    virtual bool IsDropDownArrowShown() const;
    virtual bool IsAbleToTrackMenu() const;
    // The drop-down's placement against the button (the menu's alignment code for the side the bar is
    // docked at), with the key-tip flag while the bar shows key tips.
    virtual DWORD GetTrackPopupFlags() const;
    // Adds the button as an item of another menu (the content-expand menu): a control that puts itself
    // there, a sub-menu with the button's drop-down, or its command; false when no item went in.
    virtual bool PutToPopupMenu(CVzPopupMenuWnd* pPopup);
    // The drop-down menu of a menu bar's window menu lists the MDI children after its own items.
    void SetAppendMdiWindowsMenu(bool bOn)
    {
        m_nOptionFlags =
            bOn ? BYTE(m_nOptionFlags | kOptAppendMdiWindows) : BYTE(m_nOptionFlags & ~kOptAppendMdiWindows);
    }
    bool IsAppendMdiWindowsMenu() const { return (m_nOptionFlags & kOptAppendMdiWindows) != 0; }

    // ---- Layout parameters (a negative member takes the default) ----
    // Margins are left, top, right, bottom.
    virtual CRect GetContentMargins(bool bHorz) const { return CRect(1, 1, 1, 1); }
    // The text's alignment code (default 9, centred).
    virtual int GetTextAlignment(bool bHorz) const;
    // How icon and text share the button: the member, else 9 without text and 8 with one.
    virtual int GetContentArrangement(bool bHorz) const;
    virtual CRect GetTextMargins(bool bHorz) const;
    virtual CRect GetIconMargins(bool bHorz) const;
    // -1: the text is one line; 0 or more: it is word-wrapped at this width.
    virtual int GetMaxTextWidth(bool bHorz) const { return m_nMaxTextWidth; }

    // ---- Measuring and painting ----
    virtual CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz);
    virtual CVzCmdIcon* GetIcon() const;
    // The icon, or a shared empty one.
    const CVzCmdIcon& GetIconOrEmpty() const;
    virtual CWnd* GetCmdTargetWnd() const;
    virtual bool IsHorizontalLayout() const;
    virtual bool IsPaintAble(CDC& dc) const;
    // The button alone.
    virtual void Paint(CDC& dc);
    // The button alone with the style given and no hover, its own state untouched (the look of a
    // pressed button joined to its open menu).
    void PaintWithStyle(CDC& dc, DWORD dwStyle);
    // Paint with a value a kind may use; the base ignores it.
    virtual void PaintEx(CDC& dc, LPARAM /*lExtra*/) { Paint(dc); }
    // The button after its parents (outermost first) when bParents is set, and before its children
    // when bChildren is set.
    virtual void PaintButton(CDC& dc, bool bParents, bool bChildren);
    virtual void PaintParentChain(CDC& dc);
    // Every shown child with its own children.
    virtual void PaintChildren(CDC& dc);
    // The text colour the bar gives the button; -1 for the theme's.
    virtual COLORREF QueryColor(CDC& dc) const;
    // The theme's measure of the button; 0 x 0 while it is hidden. nVisualSize -1 is the current size.
    virtual CSize MeasureWithPaintManager(CDC& dc, int nVisualSize = -1);
    // Whether the button takes part in a ribbon's layout and painting: visible and not hidden.
    bool IsShown() const { return IsVisible() && !(m_dwStyle & kStyleHidden); }
    // The room a ribbon group leaves around the button: the theme's content padding.
    virtual CRect GetMargins() const;
    // A separator's thickness in a ribbon group.
    virtual int GetSeparatorExtent(bool /*bHorz*/ = true) const { return kRibbonSeparatorExtent; }
    // A ribbon group places the button; groups lay their own children out in it.
    virtual void SetRectForDc(CDC& /*dc*/, const RECT& rect) { SetRect(rect); }
    // After a ribbon group aligned the button.
    virtual void OnAfterLayout(CDC& /*dc*/) {}

    // ---- Input ----
    // The menu object of the drop-down, made for the bar's window (null without one).
    virtual CVzPopupMenuWnd* CreatePopupMenuObject();
    // Opens the drop-down menu at a client point of the bar; answers -1.
    virtual int OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation);
    virtual void OnHover(CPoint point, bool bEntering);
    // Tells the bar's frame that the pointer came onto (or left) the button; true when the frame
    // asks that the button's tip be kept away.
    bool NotifyHoverCovering(bool bEntering);
    // Each mouse move over the hot button; set *pbRedraw to have the bar repaint it.
    virtual void OnHovering(CPoint /*point*/, bool* /*pbRedraw*/) {}
    // Whether moving onto the button while a bar menu is open opens its menu: the bar decides.
    virtual bool CanHotTrackMenu() const;
    virtual void OnClick(CPoint point, bool bDown);
    virtual bool OnRClick(CPoint point, bool bDown) { return false; }
    // The cursor over the button at a client point of the bar; false leaves the bar's own cursor.
    virtual bool OnSetCursor(CPoint point) { return false; }
    // A double click on the button; false lets the bar replay it as a release and a press.
    // Ends the menu of the button whose menu is tracked; false: the bar replays the double click.
    virtual bool OnDblClick(CPoint point);
    virtual void DeliverCommand();
    // The tool id of the button's tip, -1 for none; fills the record when one is given (its text is a
    // heap copy the caller frees).
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI);
    // The help context in context-help mode: the basic command id when it is a known command; for a
    // button with a drop-down, what the help-mode loop answers with the drop-down open (-3 outside help
    // mode); -1 otherwise.
    virtual int OnHelpHitTest(CPoint point);
    virtual void OnUpdateCmdUI(CWnd* pTarget, BOOL bDisableIfNoHandler, int nIndex);
    virtual void RedrawButton(bool bUpdateNow = false);
    // Keyboard navigation and key tips reach buttons without children.
    virtual bool IsNavigable() const
    {
        return IsVisible() && !(m_dwStyle & kStyleHidden) && !IsSeparator() && ChildButtonGetCount() == 0;
    }

    // ---- Hosted control ----
    // A child window of the bar shown in the button's place; the button destroys it (and deletes the
    // object unless bNotOwned) when another replaces it or the button goes. Everything but that ownership
    // asks CtrlGet, so a button may keep a control that it does not show in its place.
    virtual CWnd* CtrlGet() const { return m_pCtrl; }
    virtual void CtrlSet(CWnd* pCtrl, bool bNotOwned);
    // Gives the control up without touching its window.
    virtual CWnd* CtrlDetach();
    virtual bool IsCtrlVisibleVertically() const;
    virtual void SetCtrlVisibleVertically(bool bOn);
    virtual bool IsCtrlSyncAllowed() const;
    // Places, shows and enables the control as the button is; a check button takes its check.
    virtual void SyncCtrl();
    // Whether the control stands in the button's place in its present placement (the button then takes
    // the control's size and is not painted itself).
    bool IsCtrlShown() const;

    // ---- Customization (VzBarButtonCustomize.cpp) ----
    // The initial node (bInitial) or the node the button follows now; null on a bar no site serves.
    virtual CVzCustomizeCmdTreeNode* GetCmdNode(bool bInitial = false) const
    {
        return bInitial ? m_pInitialCmdNode : m_pCmdNode;
    }
    virtual void SetInitialCmdNode(CVzCustomizeCmdTreeNode* pNode) { m_pInitialCmdNode = pNode; }
    // Follows the node; a button that changes its command automatically gives it the command's texts.
    virtual void SetCmdNode(CVzCustomizeCmdTreeNode* pNode);
    // Takes ids and options from the node (null: the initial node).
    virtual void ApplyCmdNode(CVzCustomizeCmdTreeNode* pNode);
    // A new initial node describing the button, appended to the parent; null for a separator.
    virtual CVzCustomizeCmdTreeNode* CreateInitialCmdNode(CVzCustomizeSite* pSite, CVzCustomizeCmdTreeNode* pParent);
    virtual bool IsAutoChangeID() const;
    virtual void SetAutoChangeID(bool bOn);
    virtual bool IsNoRotateVerticalLayout() const;
    virtual void SetNoRotateVerticalLayout(bool bOn);
    // Mirrors TBBS_HIDDEN into the node's hidden flag.
    virtual void SyncHiddenToNode();
    virtual bool IsCustomizeDropHighlight() const;
    virtual void SetCustomizeDropHighlight();
    virtual bool CanStartCommandDrag() const;
    // Where a command dragged to the point would land: -1 before the button (its first quarter along
    // the bar), -2 onto it (the middle half), 1 after it; 0 where nothing can land. With bMayOpenMenu a
    // button with a drop-down opens its node's menu in customize mode; any other closes the open one.
    virtual int OnCustomizeDragOver(CPoint point, bool bMayOpenMenu = false) const;
    // Whether customize mode shows the node's children as a menu at the button.
    bool HasCustomizeMenu() const;
    // A resizable field's edge zones in customize mode: -1 the left one, 1 the right one, 0 elsewhere.
    virtual int HitTestResizeEdge(CPoint /*point*/) const { return 0; }
    // Over a resize zone of the highlighted button the resize cursor is set; false elsewhere.
    virtual bool OnCustomizeSetCursor(CPoint point);

    // ---- Key tips ----
    // The button's key tip: the first key tip of its command node; none without a node.
    virtual const CVzCustomizeCmdKeyTip* GetKeyTipObject() const;
    // The key tip from the number of characters typed so far on; empty without a key tip.
    virtual CString GetKeyTipText(INT_PTR nTyped) const;
    virtual CWnd* GetKeyTipParentWnd() const;
    // The screen point the key tip is centred on: the bottom centre of the button.
    virtual CPoint GetKeyTipPosition() const;
    virtual CVzPopupKeyTipWnd* GetKeyTipWnd() const { return m_pKeyTipWnd; }
    // Shows the key tip for the characters typed (in the batch when one is given), or hides it.
    virtual void ShowKeyTip(bool bShow, const CVzCustomizeCmdKeyTip* pTyped, bool bDelayShow,
                            HDWP* phDwp = nullptr);
    // Takes a typed character that continues the key tip into the typed tip; invokes the button when
    // the typed tip is complete and bExecute is set (bExecuted tells whether a menu opened).
    virtual bool OnKeyTipTranslateChar(TCHAR ch, CVzCustomizeCmdKeyTip& typed, bool bExecute,
                                       bool& bExecuted);
    // Hides the key tip when it does not start with the typed characters.
    virtual void OnKeyTipFilter(const CVzCustomizeCmdKeyTip& typed);
    // Opens the drop-down (answers true) or delivers the command.
    virtual bool OnKeyTipInvoke();
    void ShowKeyTipForBar(bool bDelayShow, HDWP* phDwp = nullptr);
    void HideKeyTip() { ShowKeyTip(false, nullptr, false); }

    // Kinds the ribbon tells apart: its own buttons (not tabs, launchers or the quick access expand
    // button) and its group launchers.
    virtual bool IsRibbonStyle() const { return false; }
    virtual bool IsLauncherKind() const { return false; }
    // Whether the arrow part of a separated drop-down is the part in use (pressed or opened).
    bool IsArrowPartActive() const { return (m_nOptionFlags & kOptArrowActive) != 0; }

    // ---- Child buttons ----
    // Ribbon groups hold them. The bar owns every button; these links do not own: a button leaves its
    // parent's children when it ends, and its children forget it.
    virtual CVzBarButton* GetParentButton() const { return m_pParentButton; }
    virtual void SetParentButton(CVzBarButton* pButton) { m_pParentButton = pButton; }
    // Whether the button is the other's parent or, unless bDirectOnly, an ancestor further up.
    virtual bool IsAncestorOf(const CVzBarButton* pButton, bool bDirectOnly = false) const;
    virtual int ChildButtonGetCount() const { return GetChildCount(); }
    // Null outside 0..count-1.
    virtual CVzBarButton* ChildButtonGetAt(int nIndex) const;
    // Replaces the child at the index; false for a bad index, the button itself or an ancestor. A child
    // leaves its former parent first.
    virtual bool ChildButtonSetAt(int nIndex, CVzBarButton* pButton);
    // Inserts at the position (-1 or beyond the end appends); false for the button itself or an ancestor.
    virtual bool ChildButtonInsert(int nPos, CVzBarButton* pButton);
    // Removes nCount children from the index (-1 or more than remain: all from it), deleting them with
    // bDelete; the number removed.
    virtual int ChildButtonRemove(int nIndex, int nCount, bool bDelete);
    virtual int ChildButtonGetIndexOf(const CVzBarButton* pButton) const;
    int GetChildCount() const { return int(m_arrChildren.GetSize()); }
    CVzBarButton* GetChild(int nIndex) const { return m_arrChildren[nIndex]; }
    std::span<CVzBarButton* const> Children() const
    {
        return {m_arrChildren.GetData(), size_t(m_arrChildren.GetSize())};
    }
    bool InsertChildLast(CVzBarButton* pButton) { return ChildButtonInsert(-1, pButton); }
    // Shows or hides the key tip of the button (with bThisToo) and of every child below it.
    virtual void ShowKeyTipRecursive(bool bShow, const CVzCustomizeCmdKeyTip* pTyped, bool bThisToo,
                                     bool bDelayShow, HDWP* phDwp = nullptr);

    // ---- Ribbon size levels ----
    // A ribbon page lays its buttons out by levels 0 to kRibbonMaxLevel; every button forwards these to
    // its ribbon node, a button without one answers the defaults.
    static constexpr int kRibbonMaxLevel = 10, kRibbonDefaultSize = 2;
    virtual bool IsOnRibbonPage() const;
    // Whether the button is one of the box and label kinds, which draw their own content.
    virtual bool OnQueryKindFlag() const { return false; }
    // The command node when it is a ribbon node.
    virtual CVzRibbonNode* GetRibbonNode() const;
    CVzRibbonNode* GetRibbonNodeForward() const { return GetRibbonNode(); }
    // The visual size at a level (0 small icon, 1 with text, 2 large), and whether a row wraps there.
    virtual int GetRuleSize(int nLevel, bool* pbWrap = nullptr) const;
    // The node's current visual size; 0 in the quick access toolbar and the tab row's right buttons.
    virtual int GetVisualSize() const;
    virtual int GetLayoutLevel() const;
    virtual bool SetLayoutLevel(int nLevel);
    // The level from which a group shows collapsed.
    virtual int GetCollapseLevel() const;
    // The page tries a level on the button; true when its collapsed state changed.
    virtual bool OnLevelChange(int /*nLevel*/) { return false; }
    // Widens the range by every level at which the size or the wrap of this button or a child changes.
    virtual void WidenLevelRange(int& nMin, int& nMax) const;
    // The button's row: its rectangle, which a ribbon group's row may widen.
    virtual CRect GetRibbonRowRect() const { return GetRect(); }

    // The command item of the effective id in the bar window's profile, null when none.
    CVzCmdItem* GetCmdItem() const;
    // Plain forwards for callers that hold the class, not the object's kind; the bar of a null button is null.
    CVzToolControlBar* GetBarForward() const { return GetBar(); }
    CVzCustomizeCmdTreeNode* GetCmdNodeForward(bool bInitial = false) const { return GetCmdNode(bInitial); }
    static CVzToolControlBar* stat_GetBarSafe(const CVzBarButton* pButton)
    {
        return pButton ? pButton->GetBar() : nullptr;
    }

    // ---- Animation client ----
    // The theme's parameters for this button, null for the client's defaults.
    CVzAnimationParameters* GetAnimationParameters(int nType) const override;
    // The button's look for a fade: the bar's background under it, its parents, then the button.
    void RenderAnimationState(CDC& dc, const RECT& rect, bool bStart, int nType) override;
    bool PaintAnimationFrame(CDC& dc) override;

protected:
    // Tracks the menu under the button as the drop-down and the chevron do; always -1 (no command yet).
    int TrackMenuUnderButton(CVzPopupMenuWnd* pPopup, DWORD dwFlags, int nIndex, bool bSelectFirst,
                             bool bNoAnimation);
    // An automatic-command-change button tracks its menu to the end: the chosen command becomes the
    // button's effective command, its texts follow, and it is delivered.
    int TrackAutoChangeMenu(CVzPopupMenuWnd* pPopup, DWORD dwFlags, int nIndex, bool bSelectFirst,
                            bool bNoAnimation);
    // The common start of a button's own drop-down pop-up: the button's index once the pressed buttons
    // of every bar are released; -1 when no pop-up may open (no bar window, customize mode, disabled, or
    // this button's menu is already tracked).
    int PrepareOwnPopup();
    // The bar holds the mouse while the button is hot, so that the move leaving the bar still reaches
    // it (a shown control keeps the mouse for itself); on leaving it lets go unless a press is tracked.
    void HoldBarMouseForHover(bool bEntering);
    // Fills the tool with the rectangle, the effective id, the bar and a heap copy of the text.
    void FillToolInfo(TOOLINFO& ti, const RECT& rect, const CString& strText) const;
    // The track flags of a button's own owner-drawn pop-up (the colour and undo-redo lists): on a ribbon
    // page the pop-up belongs to the bar and shows every item, elsewhere it asks to combine with the button.
    DWORD GetOwnPopupTrackFlags() const;
    // Just before its drop-down is tracked a separated drop-down shows its arrow part pressed.
    void MarkArrowOpened()
    {
        if (IsSeparatedDropDown())
            m_nOptionFlags |= kOptArrowActive;
    }
    static void BringFloatingBarForward(CVzToolControlBar& bar);
    static constexpr BYTE kLayoutVisible = 0x08, kLayoutHover = 0x10, kLayoutCtrlNotOwned = 0x20,
                          kLayoutVertical = 0x40, kLayoutMenuPopup = 0x80;
    static constexpr BYTE kOptOwnsMenu = 0x01, kOptAppendMdiWindows = 0x02, kOptSeparatedDropDown = 0x04,
                          kOptAutoChangeId = 0x08, kOptArrowActive = 0x10, kOptNoRotate = 0x20,
                          kOptCtrlVertical = 0x40, kOptPressedMark = 0x80;

    static BYTE WrapBit(int nKind) { return BYTE(nKind == 0 ? 0x01 : nKind == 1 ? 0x02 : 0x04); }
    void SetLayoutFlag(BYTE nFlag, bool bOn)
    {
        m_nLayoutFlags = bOn ? (m_nLayoutFlags | nFlag) : (m_nLayoutFlags & ~nFlag);
    }
    bool IsCustomizeMode() const;
    // Takes a removed child off the bar (which deletes it) or deletes it when the bar does not hold it.
    void DeleteChildButton(CVzBarButton* pChild);
    // Leaves the parent's children; the children forget the button.
    void UnlinkFamily();
    // Captures the look from the bar's window as the start (or, with bStart, the end) of a fade.
    void CaptureLook(bool bStart, int nType);

    CVzToolControlBar* m_pBar;
    UINT m_nBasicCmdId = 0;
    UINT m_nEffectiveCmdId = 0;
    DWORD m_dwStyle;
    CSize m_size = CSize(0, 0);
    CRect m_rc = CRect(0, 0, 0, 0);
    BYTE m_nLayoutFlags = kLayoutVisible;
    BYTE m_nOptionFlags = 0;
    // The owner asked, when the pointer came onto the button, that its tip be kept away.
    bool m_bHoverTipSuppressed = false;
    CVzBarButton* m_pParentButton = nullptr;
    CArray<CVzBarButton*, CVzBarButton*> m_arrChildren;
    HMENU m_hMenu = nullptr;
    CVzPopupKeyTipWnd* m_pKeyTipWnd = nullptr;
    CWnd* m_pCtrl = nullptr;
    CVzCustomizeCmdTreeNode* m_pInitialCmdNode = nullptr;
    CVzCustomizeCmdTreeNode* m_pCmdNode = nullptr;
    // Layout parameters a kind or a caller may store; -1 takes the defaults.
    int m_nContentArrangement = -1;
    int m_nTextAlignment = -1;
    CRect m_rcIconMargins = CRect(-1, -1, -1, -1);
    CRect m_rcTextMargins = CRect(-1, -1, -1, -1);
    int m_nMaxTextWidth = -1;
};

// The themes and the bars tell the menu bar's MDI buttons and the slider's parts apart by run-time class
// through this header.
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/commandbars/buttons/VzBarSliderButton.h"
