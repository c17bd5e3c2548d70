// CVzPopupMenuWnd: every pop-up menu of the toolkit. It holds its items by value (MENUITEMDATA), fills
// them item by item, from Win32 menus or from generated lists, lays them out, places and creates its
// window over the pop-up base and paints itself through the theme. Tracking, keyboard and closing live
// with the menu site.
//
// The member functions are spread over files by subject: model/ (records, item API, command update),
// build/ (menu resources, recent files, window list, export), layout/ (measuring, layout, hit tests),
// window/ (placement and creation), paint/ (painting), site/ (the global site and its hooks), track/
// (opening, input, item tracking, closing).
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/menus/site/VzCustomizeDragDrop.h"
#include "toolkit/menus/window/VzPopupBaseWnd.h"

class CRecentFileList;
class CVzCmdItem;
class CVzCustomizeCmdKeyTip;
class CVzCustomizeCmdTreeNode;
class CVzMenuNodeSite;
class CVzPaintManager;
class CVzPopupMenuSite;
class CVzPopupMenuTipWnd;
class CVzPopupScreenTipWnd;

// In customize mode a menu is a drop target and a drag source of the customize site's command drags.
class CVzPopupMenuWnd : public CVzPopupBaseWnd, public ICustomizeDropTarget, public ICustomizeDropSource
{
    DECLARE_DYNCREATE(CVzPopupMenuWnd)
public:
    struct MENUITEMDATA;
    class CVzPopupMenuCmdUI;
    class CInPlaceEditWnd;
    // Notification records (VzPopupMenuNotifications.h).
    struct PrepareMenuData;
    struct DrawItemData;
    struct DrawLeftAreaData;
    struct DrawBackgroundData;
    struct InstantiateQueryData;
    struct ItemCoveringNotificationData;
    struct CreateInplaceEditData;
    // Holds a menu against fading out while its current item changes.
    class ItemFocusTracker_t;
    // The tear-off in progress (track/VzPopupMenuTearOff.h).
    struct TEAROFFNOTIFICATON;
    static TEAROFFNOTIFICATON* g_CurrentTearOff;

    struct VisibleItemDefinition_t
    {
        static constexpr BYTE kRarelyUsed = 0x01, kPreviousRarelyUsed = 0x02, kNextRarelyUsed = 0x04,
                              kSeparator = 0x08, kSubMenu = 0x10;
        int m_nIndex = -1;
        BYTE m_nFlags = 0;
        int m_nCmdId = 0;
        RECT m_rcInner = {};
        RECT m_rcBand = {};
    };
    using VisibleItems = CArray<VisibleItemDefinition_t, const VisibleItemDefinition_t&>;

    struct ExpandEffectRects_t
    {
        RECT m_rcFrom = {};
        RECT m_rcTo = {};
        ExpandEffectRects_t() = default;
        ExpandEffectRects_t(const RECT& rcFrom, const RECT& rcTo) : m_rcFrom(rcFrom), m_rcTo(rcTo) {}
    };
    using ExpandEffectRectsArray = CArray<ExpandEffectRects_t, const ExpandEffectRects_t&>;
    // The bands of the expand effect at the progress (percent): rarely used items grow, the others keep
    // their height, stacked from the first band's top (ending where the full stack ends with
    // bEndAtFullStack); each source starts at its band's top.
    static void stat_CalcExpandEffectRects(const VisibleItems& items, int nProgress, bool bEndAtFullStack,
                                           ExpandEffectRectsArray& rects);
    // One frame of the expand effect on the screen DC, from the finished picture in dcContent.
    void PaintExpandEffectFrame(CDC& dc, CDC& dcContent, const RECT& rcClient, int nProgress);

    // ---- Track flags ----
    static constexpr DWORD TPMX_ALIGN_MASK = 0x0000000F, TPMX_COMBINE_DEFAULT = 0x10, TPMX_COMBINE_ASK = 0x20,
                           TPMX_SELECT_FIRST = 0x40, TPMX_MODAL = 0x80, TPMX_SHOW_ALL = 0x100,
                           TPMX_NO_DELIVERY = 0x200, TPMX_NO_CMD_UI = 0x400, TPMX_OWNERDRAW = 0x800,
                           TPMX_NO_SHADOW = 0x1000, TPMX_HELP_MODE = 0x2000, TPMX_CUSTOMIZE_MODE = 0x4000,
                           TPMX_NO_ANIMATION = 0x8000, TPMX_BUTTON_LAYOUT = 0x10000,
                           TPMX_BUTTON_LAYOUT_BACKGROUND = 0x20000, TPMX_TEAROFF = 0x40000,
                           TPMX_STANDALONE = 0x80000, TPMX_BAR_OWNED = 0x100000, TPMX_FILE_MENU = 0x200000,
                           TPMX_FILE_BUTTON_1 = 0x400000, TPMX_FILE_BUTTON_2 = 0x800000,
                           TPMX_CLOSING = 0x1000000, TPMX_NO_SHADOW_WINDOW = 0x2000000,
                           TPMX_RESIZABLE = 0x4000000, TPMX_RESIZABLE_VERTICAL = 0x8000000,
                           TPMX_KEY_TIPS = 0x10000000, TPMX_HIDE_ACCEL_TEXT = 0x20000000,
                           TPMX_PASS_MOUSE = 0x40000000;
    // Alignments of the low nibble.
    static constexpr int kAlignNone = 0, kAlignRight = 1, kAlignCenterH = 2, kAlignLeft = 3, kAlignBelow = 4,
                         kAlignCenterV = 5, kAlignAbove = 6;
    // Menu state bits.
    static constexpr BYTE kStateRoot = 0x01, kStateScrolling = 0x02, kStateExpandButton = 0x04,
                          kStateExpanded = 0x08, kStateTipSuppressed = 0x10, kStateSubMenuPending = 0x20;
    // Area codes of GetItemRect and HitTestItem.
    static constexpr int kAreaNone = -1, kAreaScrollUp = -2, kAreaScrollDown = -3, kAreaExpandButton = -4,
                         kAreaTearOffBar = -5, kAreaFileButton1 = -6, kAreaFileButton2 = -7;
    // Command ids the builders know.
    static constexpr UINT kFirstRecentFileCmd = 0xE110, kLastRecentFileCmd = 0xE11F;
    static constexpr UINT kFirstMdiChildCmd = 0xFF00, kMoreWindowsCmd = 0xFF09;
    static constexpr int kMaxListedMdiChildren = 9;

    // ---- Global options ----
    static bool g_OptShadows, g_OptHideRarelyUsed, g_OptExpandAfterDelay, g_OptHighlightRarelyUsed,
        g_OptMenuScreenTips, g_OptAnimateExpanding, g_OptLargeIcons, g_OptSwallowClosingClick,
        g_OptSelectDisabledItems, g_OptStatusTextForAll, g_OptSysMenuNoSizing, g_OptFirstLetterMnemonic,
        g_OptCheckActiveMdiWindow, g_OptMruFullPathText, g_OptMruFullPathTip, g_OptUseWorkArea;
    // The application's recent-file list, which its application object keeps to itself and hands over
    // here; null when the application has none.
    static CRecentFileList* g_pRecentFileList;
    static int g_AutoExpandDelay, g_DefaultAnimation, g_KeyRepeatThrottle, g_FadeOutSteps, g_FadeOutStepTime,
        g_SubMenuOpenDelay, g_SubMenuCloseDelay, g_ScrollStepMax;

    // ---- Timers of the menu window ----
    static constexpr UINT kTimerSubMenuClose = 664, kTimerSubMenuOpen = 667, kTimerScroll = 668,
                          kTimerExpandHover = 670, kTimerFadeOut = 674, kTimerAutoExpand = 675;
    static constexpr UINT kScrollPeriodMs = 50, kExpandHoverPeriodMs = 30;
    static constexpr int kScrollStepStart = 5, kExpandHoverLimit = 1500, kExpandHoverStep = 50;
    // Codes of FindNextItem.
    static constexpr int kFindNone = -100, kFindCurrentOrFirst = -101, kFindNext = -102, kFindPrevious = -103,
                         kFindNextRow = -104, kFindPreviousRow = -105, kFindPageUp = -106, kFindPageDown = -107;
    // Width of the drop-down part at the far end of a split item.
    static constexpr int kSplitDropDownWidth = 16;
    // Status-bar prompt ids: the idle prompt and the first system-command prompt.
    static constexpr UINT kIdlePromptId = 0xE001;

    // ---- Registered messages ----
    static const UINT g_nMsgPrepareMenu, g_nMsgPrepareOneMenuLevel, g_nMsgPrepareDesktopBk, g_nMsgPopupNext,
        g_nMsgPopupPrev, g_nMsgNotifyMenuExpanded, g_nMsgNotifyMenuClosed, g_nMsgPopupDrawItem,
        g_nMsgPopupDrawLeftArea, g_nMsgPopupDrawBackground, g_nMsgCreateInplaceEdit,
        g_nMsgRibbonFileMenuButtonInvocation, g_nMsgRibbonFileMenuButtonQuery, g_nMsgItemCoveringNotification,
        g_nMsgInstantiatePopupMenu, g_nMsgTearOff, g_nMsgCustomFloatPos;

    CVzPopupMenuWnd();
    ~CVzPopupMenuWnd() override;

    // ---- Creating menus for a window ----
    // Asks the window and its ancestors for a menu object of their own, else creates one of the class.
    static CVzPopupMenuWnd* stat_InstantiateForWindow(HWND hWnd, CRuntimeClass* pClass, LPARAM lCookie,
                                                      LPARAM lExtra);
    // Empties the menu and makes it a root menu serving the command target; false for a sub-menu.
    bool CreateRootMenu(HWND hWndCmdTarget);
    // Whether an open standalone or bar-owned root menu closes when another menu starts tracking;
    // pop-ups that host their own page stay open under the menus they open.
    virtual bool IsClosedByNewMenus() const { return true; }

    // ---- Answers to the pop-up base ----
    bool IsRightToLeft() override;
    bool IsCustomizeMode() override;
    bool IsHelpMode() override;
    void AdjustAnimationKind(int& nKind) override;
    bool UseBitmapShadow() override;
    bool UseShadowWindow() override;
    void GetPopupClientRect(RECT& rect) const override;
    void PaintContent(CDC& dc, bool bUseMemoryDC) override;
    bool IsCombinedWithParentItem() const override;
    // Whether the theme fills the joint with the button the menu is combined with, so that the two read as
    // one shape; a menu that answers false gets a joint in the menu's own colour.
    virtual bool IsCombinedAreaFilled() const { return true; }
    void AnimationStart() override;
    void OnAnimationFinished() override;

    // ---- Track flags and relations ----
    virtual HWND GetCmdTarget() const { return m_hWndCmdTarget; }
    void SetCmdTarget(HWND hWnd) { m_hWndCmdTarget = hWnd; }
    HWND GetNotificationWnd() const { return m_hWndNotification; }
    void SetNotificationWnd(HWND hWnd) { m_hWndNotification = hWnd; }
    virtual bool IsFileMenuStyle() const;
    virtual bool IsResizableOrFileMenu() const;
    // Bit 0x200000 (file-menu style) is reported only for a root menu.
    virtual DWORD GetTrackFlags() const;
    virtual void SetTrackFlags(DWORD dwTrackFlags) { m_dwTrackFlags = dwTrackFlags; }
    // Track flag 0x100000 on the menu or a parent: bar-owned menus show at once and look ribbon-like.
    bool IsInstantShow() const;
    CVzPopupMenuWnd* GetParentMenu() const { return m_pParentMenu; }
    void SetParentMenu(CVzPopupMenuWnd* pParent) { m_pParentMenu = pParent; }
    bool IsRoot() const { return (m_nMenuState & kStateRoot) != 0; }
    void SetRoot(bool bRoot);
    BYTE GetMenuState() const { return m_nMenuState; }
    // The profile name of the command target, null when the target has none.
    LPCTSTR GetCmdProfileName() const;

    // ---- Item API (virtual operations in slot order) ----
    virtual int FindSubMenuItem(const CVzPopupMenuWnd* pSubMenu) const;
    virtual bool LoadMenuResource(HWND hWndCmdTarget, UINT nResourceId, bool bFirstSubMenu = true,
                                  bool bUnbound = false);
    // A new Win32 pop-up menu the caller owns; null on failure.
    virtual HMENU ExportToHMENU(bool bRecursive = true) const;
    virtual bool UpdateFromMenu(HWND hWndCmdTarget, CMenu* pMenu, bool bFirstSubMenu = true,
                                bool bRoot = true, bool bUnbound = false);
    virtual bool AppendMdiWindowList(HWND hWndFrame = nullptr);
    virtual bool UpdateFromMenuHandle(HMENU hMenu, bool bRoot = true, bool bUnbound = false);
    // Rebuilds the menu from the node's children (null empties it); the node stays the tree owner's.
    bool BuildFromCmdTreeNode(HWND hWndCmdTarget, CVzCustomizeCmdTreeNode* pNode, bool bRoot = true);
    CVzCustomizeCmdTreeNode* GetCmdNode() const { return m_pCmdNode; }
    void SetCmdNode(CVzCustomizeCmdTreeNode* pNode) { m_pCmdNode = pNode; }
    virtual void SetCmdTargetForItems(HWND hWnd, bool bThisLevelOnly = false);
    virtual int ItemGetCount() const;
    virtual UINT ItemGetCmdID(int nIndex) const;
    virtual CVzCmdIcon& ItemGetIcon(int nIndex);
    virtual CString ItemGetText(int nIndex) const;
    virtual CString ItemGetAccelText(int nIndex) const;
    virtual int ItemFindByCmdID(UINT nCmdId, int nStartAfter = -1) const;
    virtual bool ItemSetIcon(int nIndex, const CVzCmdIcon& icon);
    virtual bool ItemSetText(int nIndex, LPCTSTR lpszText);
    virtual bool ItemSetAccelText(int nIndex, LPCTSTR lpszText);
    virtual CVzPopupMenuWnd* ItemGetSubMenu(int nIndex) const;
    virtual bool ItemIsDisplayed(int nIndex) const;
    virtual void ItemSetDisplayed(int nIndex, bool bDisplayed);
    virtual bool ItemRemove(int nIndex = -1);
    virtual int ItemRemoveSeparators();
    virtual bool ItemIsRowBreak(int nIndex) const;
    virtual void ItemSetRowBreak(int nIndex, bool bRowBreak);
    virtual bool ItemIsToolButton(int nIndex) const;
    virtual void ItemSetToolButton(int nIndex, bool bToolButton);
    virtual bool ItemIsEnabled(int nIndex) const;
    virtual void ItemEnable(int nIndex, bool bEnable);
    virtual bool ItemIsBold(int nIndex) const;
    virtual void ItemSetBold(int nIndex, bool bBold);
    virtual bool ItemIsDefault(int nIndex) const;
    virtual void ItemSetDefault(int nIndex, bool bDefault);
    virtual bool ItemGetUserMark(int nIndex) const;
    virtual void ItemSetUserMark(int nIndex, bool bMark);
    virtual bool ItemInsert(UINT nCmdId, int nPos = -1, LPCTSTR lpszText = nullptr,
                            const CVzCmdIcon* pIcon = nullptr, HWND hWndCmdTarget = nullptr);
    // Check kinds of ItemInsertSpecial.
    static constexpr int kCheckNone = 0, kCheckChecked = 1, kCheckIndeterminate = 2, kCheckRadio = 3;
    virtual bool ItemInsertSpecial(int nCmdId, int nPos = -1, LPCTSTR lpszText = nullptr,
                                   LPCTSTR lpszAccelText = nullptr, const CVzCmdIcon* pIcon = nullptr,
                                   int nCheckKind = kCheckNone, HWND hWndCmdTarget = nullptr);
    virtual bool ItemInsertSubMenu(CVzPopupMenuWnd* pSubMenu, int nPos = -1, LPCTSTR lpszText = nullptr,
                                   const CVzCmdIcon* pIcon = nullptr);
    virtual int ItemFindByAccessChar(WCHAR chAccess, int nStartAfter = -1, bool bWrap = true,
                                     bool bDisplayedOnly = true) const;
    virtual int ItemFindByText(LPCTSTR lpszText, int nStartAfter = -1) const;
    virtual bool AreAllItemsHidden() const;
    // Asked by the parent before it opens this menu for its focused item.
    virtual bool CanOpenAsSubMenuOf(CVzPopupMenuWnd&) { return true; }
    // The same insertions with a Win32 icon handle, wrapped in a temporary icon.
    bool ItemInsert(UINT nCmdId, int nPos, LPCTSTR lpszText, HICON hIcon, HWND hWndCmdTarget = nullptr);
    bool ItemInsertSpecial(int nCmdId, int nPos, LPCTSTR lpszText, LPCTSTR lpszAccelText, HICON hIcon,
                           bool bCopyIcon, int nCheckKind = kCheckNone, HWND hWndCmdTarget = nullptr);
    bool ItemInsertSubMenu(CVzPopupMenuWnd* pSubMenu, int nPos, LPCTSTR lpszText, HICON hIcon);
    int ItemFindDefault() const;
    // Throws the framework's not-supported exception for an index out of range.
    MENUITEMDATA& ItemGetInfo(int nIndex);
    const MENUITEMDATA& ItemGetInfo(int nIndex) const;
    // The index of a record of this menu, -1 for a record of another menu.
    int ItemIndexOf(const MENUITEMDATA& item) const;
    // Inserts a copy of the record (-1 appends).
    bool InsertItemRecord(int nPos, const MENUITEMDATA& item);
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    // Makes the item current (its byte A bit 0), clearing the old one's bit; -1 for none.
    void SetCurrentIndex(int nIndex);
    // Refreshes the items' states through the command target's update handlers.
    void UpdateItemsCmdUI();

    // ---- Site and tracking (site/, track/) ----
    static CVzPopupMenuSite& GetSite();
    // Opens the menu: closes any other, makes this the site's top menu, prepares and shows it; with
    // TPMX_MODAL returns only after it closed. x or y below -32000 means the cursor position.
    virtual bool TrackPopupMenuEx(DWORD dwTrackFlags, int x, int y, const RECT* prcExclude = nullptr,
                                  LPARAM lCookie = 0, DrawExcludeAreaProc pfnDraw = nullptr,
                                  UINT* pnResultCmdId = nullptr, bool bCookieValid = false);
    virtual bool TrackPopupMenuInternal(DWORD dwTrackFlags, int x, int y, const RECT* prcExclude, LPARAM lCookie,
                                        DrawExcludeAreaProc pfnDraw, bool bCookieValid);
    virtual void ResetTrackingState();
    bool IsButtonLayout() const { return (m_dwTrackFlags & TPMX_BUTTON_LAYOUT) != 0; }
    // The menu's window still exists (a call-out may have destroyed it).
    bool IsAlive() const { return m_hWnd && ::IsWindow(m_hWnd); }
    void SetDeactivated();
    bool IsDeactivated() const { return m_bDeactivated; }
    bool IsFocusTrackerActive() const;
    bool IsLocked() const { return stat_IsMenuLocked(this); }
    static bool stat_IsMenuLocked(const CVzPopupMenuWnd* pMenu);
    void ReleaseVisuals();
    // The separate shadow window: created for the shown window with the theme's shadow size (a kept one
    // goes first), destroyed when the menu hides. HasShadowWindow: its window exists.
    void CreateShadowWindow();
    void DestroyShadowWindow();
    bool HasShadowWindow() const { return m_shadowWnd.GetSafeHwnd() != nullptr; }
    CVzShadowCtrl& GetShadowWindow() { return m_shadowWnd; }
    // The shadows are computed again over what lies below now: up the chain of parents, each menu
    // without a shadow window leaves the screen while the ones below repaint, then shows and paints.
    void RefreshShadows();
    // Closes this level and its open sub-menus; with bKeepWindow the windows stay.
    virtual bool CloseMenuTree(bool bKeepWindow);
    virtual bool IsFadeOutWanted();
    BOOL DestroyWindow() override;
    bool IsFading() const { return m_bFading; }
    bool IsPointInMenu(POINT ptClient) const;
    void TakeSiteCapture();
    void ReleaseSiteCapture();
    CVzPopupMenuWnd* GetKeyboardMenu();
    virtual bool ExecuteItem(int nIndex);
    // Ends the tracking with the command (0 cancels), delivered to the target (null: the command target)
    // after every menu is gone.
    virtual bool EndTracking(UINT nCmdId, HWND hWndTarget = nullptr);
    CVzPopupMenuWnd* FindRootMenu();
    void ShowSubMenuChain(int nCmdShow);
    // Puts the menu above the window (above all others when none) and each parent just behind its
    // child, repainting each.
    void RepaintWithParents(HWND hWndAfter = nullptr);
    // The same from the deepest open sub-menu whose window is visible.
    void RepaintSubMenuChain();

    // ---- Input from the site's hooks (track/) ----
    virtual bool HandleMouseWheel(UINT message, const MOUSEHOOKSTRUCT* pData, bool& bPassOn);
    virtual bool HandleMouseMove(int x, int y, bool& bPassOn);
    virtual bool HandleMouseClick(UINT message, int x, int y, bool& bPassOn);
    virtual bool HandleKeyboard(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn);
    // The key message's Alt context bit, or any modifier key held.
    static bool stat_IsModifierKeyDown(LPARAM lParam);

    // ---- Item tracking (track/) ----
    void ReleaseTrackedItem(bool bRepaint, bool bCloseSubMenus, bool bDelayedClose);
    void HoverItem(int nIndex, bool* pbChanged = nullptr);
    void TrackItem(int nIndex, bool bOpenSubMenu, bool bRepaint, bool bSelectFirst, bool bDelayedClose);
    bool StartScrolling(int nArea);
    void ExpandMenu();
    int FindNextItem(int nCode);
    int GetTrackedItem() const { return m_nCurrentIndex; }
    int GetPendingItem() const { return m_nPendingIndex; }
    int GetHoverItem() const { return m_nHoverIndex; }
    bool IsItemSelectable(int nIndex) const;
    void HideTips(bool bRestartAnimation);
    bool IsScreenTipShown();
    virtual int GetTipShapeKind() const;
    CVzPopupMenuTipWnd* GetMenuTipWnd();
    // The menu's own screen-tip window for the rich tips of its items' command nodes.
    CVzPopupScreenTipWnd* GetScreenTipWnd();

    // ---- Key tips (track/) ----
    // Track flag 0x10000000 on the menu or a parent.
    bool IsKeyTipModeInChain() const;
    // Shows (creating) or hides the key tips of every visible item; hiding forgets the typed keys.
    void ShowItemKeyTips(bool bShow);
    // Offers a typed key to the key tips of the visible items in layout order; true when one matched.
    bool HandleKeyTipChar(WCHAR ch, int* pnIndex = nullptr);
    const CVzCustomizeCmdKeyTip& GetTypedKeyTip() const;
    // Help on the current command for F1 in an open menu (off by default).
    static bool g_OptItemHelpKey;

    // ---- Static helpers ----
    static bool stat_IsTopMenuOpen();
    static CVzPopupMenuWnd* stat_GetTrackedMenu();
    static void stat_CloseOpenMenus();
    static bool stat_WindowsShareAncestor(HWND hWndA, HWND hWndB, bool bNeedEnabled, bool bNeedVisible,
                                          bool bFailWhileMenuOpen);

    // ---- Layout ----
    virtual void PrepareItems();
    // The button layout (TPMX_BUTTON_LAYOUT): every item a tool button, in rows.
    virtual void PrepareItemsButtonLayout();
    // A row ends after the item: the next item is a separator, or the item carries a row break.
    bool IsRowEnd(int nIndex) const;
    // Sets row breaks on the items from first to last so that no row grows past about a quarter of the
    // buttons' total width (150 at least); without bWrap only clears them.
    void WrapButtonRows(bool bWrap, int nFirst = 0, int nLast = -1);
    virtual SIZE CalcPopupSize();
    // The theme's border metrics with the caption height added on top and the gripper area at the bottom.
    virtual void ApplyBorderMetrics(RECT& rcMargins);
    void CalcItemGeometry();
    // Empties every item's cached rectangles: the next GetItemRect places the item anew (after a scroll).
    void ClearItemRects();
    // Hides the shown menu whose placement starts again on another side: its shadows and animation
    // images go, and the windows below paint the place it left at once.
    void HideForNewPlace();
    bool GetItemRect(int nIndex, RECT& rect, bool bInner = false);
    // GetItemRect of an item in the button layout, where rows of buttons wrap.
    bool GetItemRectButtonLayout(int nIndex, RECT& rect, bool bInner = false);
    // The item or area under the point; for a field item, whether the point is in its field, and for a
    // sub-menu field item whether it is in the arrow strip beside the field.
    int HitTestItem(POINT ptClient, bool* pbInEdit = nullptr, bool* pbInSubMenuPart = nullptr);
    // The point lies in the drop-down part of split item nIndex.
    bool IsInSplitDropDownPart(int nIndex, POINT ptClient);
    void BuildVisibleItems(CDC* pDC, VisibleItems& items);
    int GetMinScrollOffset();
    int GetScrollOffset() const { return m_nScrollOffset; }
    CString GetCaptionText() const { return m_sCaption; }
    void SetCaptionText(LPCTSTR lpszText);
    SIZE MeasureCaption();
    void PaintCaption(CDC& dc, const RECT& rect);
    int GetLeftAreaWidth() const { return m_nLeftAreaWidth; }
    void SetLeftAreaWidth(int nWidth) { m_nLeftAreaWidth = nWidth; }
    // Track flag 0x40000, or the command of the menu's command node may be torn off.
    bool HasTearOffBar() const;
    // The tear-off bar's height when the menu has the bar, else 0.
    int GetTearOffBarHeight();
    // Re-lays this menu out: a root menu itself, a sub-menu its parent (which recurses into its sub-menus).
    void RelayoutMenuTree();

    // ---- Placement and window ----
    void CalcTrackPosition(bool bMove = false);
    void CalcWindowRect(RECT& rcWindow);
    virtual bool CreatePopupWindow(HWND hWndParent);
    SIZE GetMinResizeSize() const { return m_sizeMinResize; }
    void SetMinResizeSize(int cx, int cy) { m_sizeMinResize = {cx, cy}; }
    SIZE GetMaxResizeSize() const { return m_sizeMaxResize; }
    void SetMaxResizeSize(int cx, int cy) { m_sizeMaxResize = {cx, cy}; }
    // The area the menu must stay in: the work area (or whole rectangle) of the monitor of the exclude
    // area, else of the parent menu's window, else of the current position.
    virtual void GetPlacementArea(RECT& rcArea);
    bool IntersectsChain(const RECT& rect, bool bWithParents) const;
    virtual void OnResizeDelta(int cxChange, int cyChange) {}
    bool IsResizing() const { return m_bResizing; }
    // Private message the menu posts to itself when its gripper is pressed (lParam: the screen point).
    static constexpr UINT kMsgStartResize = 0x462;
    // Resizes the menu with the mouse from the start point until a button goes up, a key is pressed,
    // the application is deactivated, the mode is cancelled or the window goes.
    void TrackResize(int x0, int y0, bool bVerticalOnly);
    // The new client size of a resize step from the start size by the mouse movement, inside the limits.
    SIZE CalcResizedSize(SIZE sizeStart, POINT ptStart, POINT ptNow, bool bVerticalOnly) const;
    // The gripper's answer to WM_NCHITTEST for a screen point, HTNOWHERE outside it.
    UINT HitTestResizeGripper(POINT ptScreen);

    // ---- Customize mode (track/VzPopupMenuCustomize*.cpp) ----
    // Items are dragged, not run; commands dropped in are inserted into the menu's command node.
    // The index before which a dropped command lands, -1 for none; the menu repaints when it changes.
    void SetDropMarkPos(int nPos);
    int GetDropMarkPos() const { return m_nDropMarkPos; }
    // The customize site serving the menu's command target, else its parent menu's; null for none.
    CVzMenuNodeSite* GetCustomizeSite() const;
    DROPEFFECT OnCommandDragOver(const CustomizeDragRecord& record, CPoint point, DWORD dwKeyState) override;
    void OnCommandDragLeave() override;
    bool OnCommandDrop(const CustomizeDragRecord& record, DROPEFFECT dwEffect, CPoint point, DWORD dwKeyState) override;
    void OnCommandDragComplete(DROPEFFECT dwEffect, bool bEscape, bool& bKeepHighlight) override;

    // ---- Tear-off (track/) ----
    // Starts dragging the menu off at the cursor (a press on the tear-off bar).
    void StartTearOff();

    // ---- Painting ----
    void PaintItems(CDC& dc);
    void PaintItemsButtonLayout(CDC& dc);

    // The themes' ribbon look: the menu or a parent is bar-owned.
    bool IsRibbonLook() const { return IsInstantShow(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // The bitmap shadow, leaving out the window a tear-off moves over the menus.
    void PaintMenuBitmapShadow(CDC& dc, const RECT& rcClient, int nShadowSize);
    // In the combined look: the theme's junction with the opener and the draw callback over the exclude
    // area, on the target DC (the menu's client rectangle given).
    void PaintCombinedArea(CDC& dcTarget, const RECT& rcClient);
    // A root menu joined to its opener casts the opener's shadow too, outside the menu and the opener.
    void PaintBitmapShadow(CDC& dc, const RECT& rcClient, int nShadowSize, HWND hWndChild = nullptr,
                           const RECT* prcChild = nullptr) override;
    // "Drag to make this menu float" over the tear-off bar.
    void ShowTearOffTip();
    bool IsCursorOnTearOffBar();
    // A click on the tear-off bar: a left press starts the tear-off, every other button is swallowed.
    void OnTearOffBarClick(UINT message);

private:
    friend struct MENUITEMDATA;
    friend class CVzPopupMenuSite;
    // Tracking internals (track/).
    void SetUpSystemCommands();
    bool OnMenuTimer(UINT_PTR nIdEvent);
    void OnScrollTimer();
    void OnFadeOutStep();
    void OnCancelMode();
    void OnActivateApp();
    // Closes every open sub-menu but the one of the item, at once.
    void CloseOtherSubMenus(int nKeepIndex);
    // Closes the sub-menu without fading out.
    void CloseSubMenuNow(CVzPopupMenuWnd* pSubMenu);
    void ShowStatusPrompt(UINT nPromptId);
    UINT GetItemPromptId(int nIndex) const;
    void ShowItemTip(int nIndex);
    bool ActivateItem(int nIndex, bool bFromKey);
    bool RunItem(int nIndex);
    // A release on an item that runs it, unless it ends the click that opened the menu.
    bool HandleClickOnNoElement(UINT message, POINT ptScreen);
    bool RunClickedItem(int nIndex, POINT ptScreen);
    // The mouse on the command part of a split item: current without its sub-menu; true when it changed.
    bool TrackSplitCommandPart(int nIndex);
    bool HandleMnemonicKey(UINT nVirtKey);
    bool NavigateTo(int nCode);
    void NotifyItemCovering(int nIndex, int nEvent, BYTE nEventFlags);
    // The menu whose window lies under the screen point, walking up from child windows; null for none.
    static CVzPopupMenuWnd* stat_MenuFromPoint(POINT ptScreen);
    bool IsIndexValid(int nIndex) const { return nIndex >= 0 && nIndex < ItemGetCount(); }
    // Position rule of the insertions: -1 (any negative) appends, beyond the count fails.
    bool ResolveInsertPosition(int& nPos) const;
    void InsertPreparedRecord(int nPos, MENUITEMDATA& item);
    // Closes, empties and destroys every sub-menu, then removes every item.
    void DestroyAllItems();
    bool ExpandRecentFileList(int nPlaceholderPos);
    // The item painter of one item (list or button layout).
    void PaintItem(CDC& dc, const VisibleItemDefinition_t& visible, BYTE nPaintFlags);
    // The paint flags of an item of the button layout beyond owner-draw and sub-menu: an in-place edit
    // shows neither icon nor text (its field does), an image-only item with an icon no text.
    BYTE ButtonLayoutPaintFlags(const MENUITEMDATA& item) const;
    // Draw callback of a sub-menu joined to its parent's item (cookie: the item's index in the parent):
    // paints that item into the part of the joined window that covers it.
    static void stat_PaintParentItem(LPARAM lCookie, CDC& dc, CVzPopupBaseWnd* pPopup, const RECT& rcExclude,
                                     int nCombineSide);
    // A tool-button item of the button layout, painted as a flat push button with the given icon.
    void PaintToolButtonItem(CDC& dc, const VisibleItemDefinition_t& visible, bool bNoText, CVzCmdIcon* pIcon);
    // Customize-mode input and painting.
    bool OnCustomizeLButtonDown(POINT ptClient);
    bool OnCustomizeRButtonDown(POINT ptClient);
    bool OnCustomizeSetCursor();
    // -1 or 1 on the left or right edge zone of the current item's resizable field, else 0.
    int HitTestFieldResizeEdge(POINT ptClient);
    // The menu index at which the command node of the item at the mark gets its new child.
    INT_PTR NodeInsertPosition(int nMark, bool& bTargetStartsGroup, bool& bSeparatorBefore) const;
    // Rebuilds the items from the command node and places the window again, without activation.
    void RebuildInCustomizeMode();
    void PaintCustomizeMarks(CDC& dc, const VisibleItemDefinition_t& visible);
    // The rectangles of every item in the button layout, computed into the items' caches.
    void CalcButtonLayoutRects();
    void BuildVisibleItemsButtonLayout(CDC* pDC, VisibleItems& items);
    void PaintSpecialAreas(CDC& dc, POINT ptCursor);
    // The window covering both the menu rectangle and the exclude area; false when they do not meet.
    bool CombineWithExcludeArea(const RECT& rcMenu, int nNudge, int nShadow, RECT& rcWindow);

    CArray<MENUITEMDATA, const MENUITEMDATA&> m_arrItems;
    DWORD m_dwTrackFlags = 0;
    HWND m_hWndCmdTarget = nullptr;
    HWND m_hWndNotification = nullptr;
    CVzPopupMenuWnd* m_pParentMenu = nullptr;
    CVzCustomizeCmdTreeNode* m_pCmdNode = nullptr;
    BYTE m_nMenuState = 0;
    int m_nCurrentIndex = -1;
    int m_nScrollOffset = 0;
    int m_nLeftAreaWidth = 0;
    RECT m_rcScrollUp = {}, m_rcScrollDown = {}, m_rcExpandButton = {}, m_rcTearOffBar = {};
    CString m_sCaption;
    SIZE m_sizeCaption = {};
    RECT m_rcClient = {};
    HRGN m_hWindowRegion = nullptr;
    SIZE m_sizeMinResize = {10, 10};
    SIZE m_sizeMaxResize = {32767, 32767};
    bool m_bResizing = false;
    // Tracking state.
    int m_nPendingIndex = -1;
    int m_nHoverIndex = -1;
    POINT m_ptCursorAtOpen = {-32767, -32767};
    bool m_bStartClick = false;
    POINT m_ptStartClick = {};
    bool m_bDeactivated = false;
    bool m_bFading = false;
    int m_nFadeOutSteps;
    int m_nFadeOutStepTime;
    int m_nFadeStep = 0;
    int m_nScrollStep = kScrollStepStart;
    int m_nScrollDelta = 0;
    int m_nExpandHoverCounter = 0;
    CVzPopupMenuTipWnd* m_pMenuTipWnd = nullptr;
    CVzPopupScreenTipWnd* m_pScreenTipWnd = nullptr;
    // Customize mode: the drop mark, and the drag that started in this menu (flag bits: running, dropped
    // onto this menu itself, dragged from this menu).
    static constexpr BYTE kDragRunning = 0x01, kDragOntoItself = 0x02, kDragFromHere = 0x04;
    int m_nDropMarkPos = -1;
    BYTE m_nCustomizeDragFlags = 0;
    CVzCustomizeCmdTreeNode* m_pCustomizeDragNode = nullptr;
    int m_nCustomizeDragIndex = -1;
    POINT m_ptCustomizeDragPress = {};
    // The keys typed so far in key-tip mode.
    CVzCustomizeCmdKeyTip* m_pTypedKeyTip = nullptr;
};

#include "toolkit/menus/model/VzPopupMenuItemData.h"
