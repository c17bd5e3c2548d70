// CVzRibbonBar: the ribbon as it sits on a frame window: a ribbon page built from a root node whose
// children are the tab-page collection, the file node, the quick access collection and the right
// buttons. It shows one tab page at a time, adds the file button, owns the quick access toolbar's
// commands and context menu, minimises to its tab row (the page of a chosen tab then drops down in a
// pop-up), shows key tips from Alt, and takes part in a themed frame's caption through the frame's
// bridge. Frames create it with CreateBar and give it its tree with SetButtonsFromNode.
#pragma once

#include "toolkit/controls/frame/VzNcFrameImpl.h"
#include "toolkit/ribbon/bar/VzRibbonComposition.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

class CVzRibbonButtonFile;
class CVzRibbonNodeFile;
class CVzRibbonNodeQuickAccessButtonsCollection;
class CVzRibbonNodeTabPageCollection;
class CVzRibbonOptionsDialog;

class CVzRibbonBar : public CVzRibbonPage, public CVzNcFrameImpl::IVzNcFrameImplBridge
{
    DECLARE_DYNCREATE(CVzRibbonBar)
public:
    // Bar options: a command the quick access toolbar holds cannot be added again; bit 1 belongs to the
    // options dialog.
    static constexpr DWORD kOptionUniqueQuickAccess = 0x01, kOptionDialogFlag = 0x02;
    // Paint state: painting for the frame's caption; the next key-tip display shows the bar's tips.
    static constexpr BYTE kPaintForCaption = 0x01, kPaintBarKeyTipsNext = 0x02;
    // While minimised, a chosen tab drops its page down instead of expanding the ribbon.
    static constexpr BYTE kTabPopupMode = 0x01;
    // The tab row's inset of the file button and of what follows it.
    static constexpr int kTabRowInset = 5;
    // The number of fixed quick access key tips.
    static constexpr int kQuickAccessKeyTipCount = 278;
    // User-added quick access nodes carry the single rule of a small button.
    static constexpr DWORD kQuickAccessRule = 10;

    CVzRibbonBar();
    ~CVzRibbonBar() override;

    // ---- Nodes ----
    CVzRibbonNodeTabPageCollection* GetTabPageCollectionNode() const;
    CVzRibbonNodeFile* GetFileNode() const;
    CVzRibbonNodeQuickAccessButtonsCollection* GetQuickAccessNode() const;

    // ---- Building ----
    bool SetButtonsFromNode(CVzCustomizeCmdTreeNode* pNode) override;
    virtual bool CreateFileButton();
    virtual CVzRibbonButtonFile* GetFileButton() const { return m_pFileButton; }

    // ---- Tabs ----
    int GetSelectedTabIndex() const override;
    // True when the tab page shown afterwards is the requested one.
    bool SelectTabPage(int nIndex, bool bAnimate) override;
    virtual bool OnTabPageSelecting(int nOld, int nNew, bool& bAnimate);
    virtual void OnTabPageSelected(int, int) {}
    bool OnButtonCommand(CVzBarButton* pButton) override;
    void OnTabClicked(CVzRibbonButtonTabPage* pTab) override;
    // A wheel step over the ribbon moves the selection one tab; true when it did.
    bool OnTabRowMouseWheel(UINT nFlags, short nDelta, CPoint ptScreen) override;

    // ---- Minimising and the tab page pop-up ----
    void SetExpandedAndRecalc(bool bExpanded) override;
    virtual bool IsTabPopupMode() const { return (m_nTabPopupBits & kTabPopupMode) != 0; }
    virtual bool SetTabPopupMode(bool bOn);
    virtual bool ShowTabPagePopup(CVzRibbonButtonTabPage* pTab, bool bByKeyboard);
    // A tab's page dropped down by a click takes the next press in its menu: a press on that tab within
    // the double-click time and distance closes the drop-down and counts as the tab's double click.
    void CloseRibbonPopups() override;

    // ---- Layout ----
    void PlaceTabRow(CDC& dc, const CRect& rcRow) override;
    // The quick access buttons in the strip below the ribbon, in the order and place the theme's rule
    // gives; the strip becomes the caption's quick access rectangle.
    void PlaceQuickAccessBelow(CDC& dc);
    int GetTabOverlap() const override;
    int GetTabRowHeight() const override;
    virtual int GetCaptionQuickAccessLeft() const;

    // ---- Quick access toolbar and context menus (VzRibbonBarQuickAccess.cpp) ----
    virtual CVzRibbonButtonQuickAccessContentExpand* GetQuickAccessContentExpandButton() const
    {
        return m_pQuickAccessExpand;
    }
    // The theme sizes and paints the expand button; false without one.
    virtual bool MeasureQuickAccessExpandButton(CDC& dc);
    virtual bool PaintQuickAccessExpandButton(CDC& dc);
    // How far the expand button's menu opens from the click point and the button's rectangle.
    CSize MeasureQuickAccessExpandOffset() const;
    // The menu of the expand button and of the bar's context menu: the quick access toolbar's commands
    // and "Minimize the Ribbon", ready to track; null when it cannot be made.
    CVzPopupMenuWnd* CreateQuickAccessMenu();
    virtual bool IsQuickAccessUnique() const { return (m_dwBarOptions & kOptionUniqueQuickAccess) != 0; }
    virtual bool ShowButtonContextMenu(CVzBarButton* pButton, UINT nFlags, CPoint ptScreen);
    virtual bool ShowBarContextMenu(UINT nFlags, CPoint ptScreen);
    virtual bool OnPrepareButtonContextMenu(CVzPopupMenuWnd*, CVzBarButton*, UINT, CPoint) { return true; }
    virtual bool OnPrepareBarContextMenu(CVzPopupMenuWnd*, UINT, CPoint) { return true; }
    int GetContextButtonIndex() const { return m_nContextButton; }
    void SetContextButtonIndex(int nIndex) { m_nContextButton = nIndex; }
    // Whether the context button may be added to the quick access toolbar.
    bool CanAddContextButton() const;
    // Gives the node the user-added mark and a small button's rule, appends it to the quick access
    // collection and its button to the toolbar (before the content-expand button); false, with the
    // node deleted, when the button cannot be made.
    bool AppendUserQuickAccessNode(CVzRibbonNode* pNode);
    // Removes a user-added quick access button with its node; hides any other.
    void RemoveQuickAccessButton(CVzBarButton* pButton);
    // Takes every command the user added off the quick access toolbar; the others are hidden
    // (bHideDefaults) or shown.
    void ResetQuickAccessButtons(bool bHideDefaults);
    // Asks whether the quick access toolbar is to be reset; false on No or when the texts are missing.
    static bool stat_ConfirmQuickAccessReset(HWND hWndOwner);
    // After the quick access toolbar changed: the layout, and the caption when it shows the toolbar.
    void AfterQuickAccessChange();

    // ---- Customize state (VzRibbonBarCustomizeState.cpp) ----
    // The page's part, then the quick access toolbar: the default buttons' hidden flags and the added
    // commands. A load is read in full before the toolbar changes.
    bool SerializeCustomizeState(CArchive& ar, bool bRethrow) override;

    // ---- File menu ----
    // Fills the icon and text of the file menu's Options or Exit item (the item's command id): the
    // resources' defaults, then the file button, then the theme.
    bool QueryFileMenuItem(UINT nItem, CVzCmdIcon& icon, CString& strText) override;
    // The file button may take the command first.
    void OnFileMenuCommand(UINT nItem) override;
    // Runs the modal options dialog with the page of that template id first (0: the quick access
    // toolbar page); false when it could not open.
    bool ShowOptionsDialog(UINT nInitialPageId = 0) override;
    // Appends the classes of the dialog's pages: the quick access toolbar page.
    void RegisterOptionsPages(CVzRibbonOptionsDialog* pDialog) override;

    // ---- Key tips (VzRibbonBarKeyTips.cpp) ----
    virtual void AssignQuickAccessKeyTips();
    virtual void ShowKeyTips(bool bBarTips, bool bGroupTips);
    virtual bool EnterKeyTipDisplay();
    virtual void LeaveKeyTipDisplay();
    // The fixed key tip of the quick access button at the position; empty past the table.
    static CString stat_QuickAccessKeyTip(int nPosition);
    bool TranslateMenuMessage(MSG* pMsg) override;

    // ---- Keyboard navigation (VzRibbonBarNavigation.cpp) ----
    // Tab and the arrow keys in keyboard mode: the button the highlight moves to (the current one when
    // it stays, null when there is none); bClick tells whether the move clicks the tab it lands on.
    virtual CVzBarButton* FindNavigationTarget(UINT nKey, bool bShift, bool& bClick);
    // Moves the highlight for Tab or an arrow key, or puts it where Alt does (VK_MENU), clicking a tab the
    // move chooses; false for any other key, and for every key while the navigation flags allow no move.
    bool HandleRibbonNavigationKey(UINT nKey, bool bShift);
    // The tool bar's moves by position: a sideways move from a button inside a group onto a tab is
    // refused.
    bool OnNavigationAccept(UINT nKey, int nPass, CVzBarButton* pFrom, CVzBarButton* pTo) override;

    // ---- Caption (VzRibbonBarCaption.cpp) ----
    bool IsCaptionIntegrated() const override;
    bool IsCaptionComposited() const override;
    int GetCaptionHeight(int* pnFrameBorder) const override;
    CVzNcFrameImpl* GetNcFrameImpl() const { return m_pNcFrame; }
    // Lets the theme place the file button (in the caption, or in the tab row below it, marking the button
    // accordingly) and lays the quick access buttons out in the caption where they belong there; false
    // when the file button lays itself out.
    virtual bool LayoutCaptionButtons(CDC& dc);
    // The quick access toolbar above the ribbon goes into a caption the bar shares when the theme puts
    // it there: at the theme's place, else beside a file button the theme put in the caption.
    bool IsQuickAccessInCaption(bool bFileInCaption) const;
    virtual bool PaintCaptionFileButton(CDC& dc);
    CRect GetCaptionQuickAccessRect() const { return m_rcCaptionQuickAccess; }
    CRect GetCaptionTextRect() const { return m_rcCaptionText; }
    // The quick access buttons in the caption reach past the caption text's room: the frame then shows
    // no caption buttons.
    bool IsCaptionTextCrowdedOut() const;
    // The frame shows its caption icon beside the ribbon: where the theme shows it when the ribbon holds
    // a caption with its quick access buttons, else always.
    bool IsCaptionIconShown() const;

    // ---- Composition (VzRibbonBarComposition.cpp) ----
    // The calls to desktop composition; null restores the system's. The object stays the caller's.
    void SetComposition(IVzRibbonComposition* pComposition) { m_pComposition = pComposition; }
    IVzRibbonComposition& GetComposition() const;
    // The composited caption's text rectangle (bar client coordinates): the top-level window's client
    // width across the caption rows, right of the quick access buttons above, left of the caption
    // buttons the system draws; empty without a text.
    CRect CalcCompositedCaptionTextRect() const;
    // Where the frame's caption parts go that have no room: far off every screen.
    static constexpr RECT kFarAwayRect = {-32761, -32761, -32760, -32760};
    // Hands a client mouse message in the caption strip to the frame as its non-client twin.
    virtual bool ForwardCaptionMouseMessage(UINT nMessage, UINT nFlags, CPoint point);
    // A top-level window's system menu keeps clear of the caption's first square, where the file button
    // or the frame's icon stands, unless the menu is asked for at a point outside it; it opens without
    // animation and closes without fading.
    bool TrackSystemMenu(CWnd* pWnd, const POINT* pptScreen, bool bSelectFirst, const RECT* prcExclude,
                         int nAlignment, bool bCombine) override;

    // The frame's bridge.
    HWND GetBridgeWindow() const override { return m_hWnd; }
    bool IsCaptionShared() const override { return IsCaptionIntegrated(); }
    // The bar's background in the frame's non-client paint, placed where the frame's client area lies;
    // the glass caption has none of it.
    void PaintNcPart(CDC& dc, const RECT& rcWindow, const RECT& rcClient) override;
    bool IsDrawingInDwmCaption() const override { return IsCaptionIntegrated(); }
    void PaintCaptionText(CDC& dc, const CString& strText, const RECT& rcText) override;
    // The theme's caption extents: the region joined to the frame's (none while maximised), and the
    // region where the frame answers its top-left sizing corner; both in window coordinates, the caller's
    // to delete.
    HRGN GetRegion() override;
    HRGN GetHitRegion() override;
    // With no room left for the caption text the frame's caption buttons go off the screen.
    bool QueryCaptionButtonRect(UINT nSysCommand, RECT& rc) override;
    // The frame's caption begins right of the caption's file button and quick access buttons; its icon
    // goes off the screen where the theme shows none; its buttons as QueryCaptionButtonRect. The icon
    // query only says whether the frame draws its icon (IsCaptionIconShown), at the frame's own place.
    static constexpr DWORD kFramePartScreen = 0x01;
    bool QueryFramePartRect(RECT& rc, UINT nHitTest, DWORD dwFlags, const RECT* pWindowRect) override;
    bool QueryIconArea(RECT& rcIcon) override;
    bool QueryTextArea(RECT& rcText, UINT& nTextFlags) override;
    void OnBeforeDwmExtend(WINDOWPLACEMENT&) override {}
    void OnAfterDwmExtend(WINDOWPLACEMENT&) override {}
    // Tells the theme before the frame extends its glass by the margins (the theme may widen them).
    void QueryDwmMargins(MARGINS& margins) override;

    // ---- Painting ----
    void DoPaint(CDC* pDC) override;
    void PaintBarBackground(CDC& dc) override;
    // The quick access buttons, the file button and a minimised ribbon's bottom line.
    void PaintQuickAccessButtons(CDC& dc) override;
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

    DWORD m_dwBarOptions = kOptionUniqueQuickAccess | kOptionDialogFlag;
    CString m_strCaptionSeparator = L" - ";

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The frame's mouse messages that reach the bar's non-client area are the frame's, but for a right
    // release that ends the bar's own tracking.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A button release ends the bar's resizing or dragging; true when one was running.
    bool EndTrackingOnRelease();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    // The other buttons in the caption strip go to the frame as they would on its own caption.
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
    // A move in the caption strip goes to the frame; the page follows the mouse in a ribbon that shares
    // its frame's caption, or else while the bar's window is related to the active one.
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    // The composited caption's hit test: the composition's own answer first (its caption buttons and
    // sizing edges go to the frame), then the frame's top edge and caption rows; false leaves the point
    // to the frame's hit test.
    bool HitTestComposited(CPoint ptScreen, LRESULT& lResult);
    // WM_PAINT on the glass: a buffer of zero bits, the page painted into it with its glass bit.
    void PaintOnGlass();
    // The quick access buttons over the glass, as one picture whose key-coloured background is made
    // transparent and whose buttons are opaque; false when there is no glass or no picture, and the
    // buttons are to be painted directly.
    bool PaintQuickAccessOnGlass(CDC& dc);
    // After a theme change that leaves the caption off the glass: the frame gets the system's
    // non-client rendering back (while composition is on), no glass in its client area and a new
    // non-client paint.
    void ResetFrameComposition();
    // The menus' items: adding only while the context button may be added, minimising checked while
    // the ribbon is minimised, the others always.
    afx_msg void OnUpdateAddToQuickAccess(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBarCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // The frame's non-client frame, found anew and given the themed painting.
    void FindNcFrame();
    void PlaceQuickAccessInCaption(CDC& dc, bool bFileInCaption);
    // The bar's client rows from nTop, nHeight high: the caption's strips.
    CRect GetCaptionStrip(int nTop, int nHeight) const;
    void OnAddToQuickAccess();
    void OnRemoveFromQuickAccess();
    void OnResetQuickAccess();
    void OnPlaceQuickAccess(bool bAbove);
    // The context button, null when the index is stale or the bar has no tree.
    CVzBarButton* TakeContextButton();
    // Every tab loses hover and its checked and pressed look.
    void ClearTabStates(const CVzBarButton* pExcept);
    // Paints the frame's caption strip into the bar's top rows.
    void PaintFrameCaption(CDC& dc);
    // Without the glass: the frame's own picture of its top border and caption, then the theme's skins.
    void PaintThemedFrameCaption(CDC& dc, HWND hWndFrame);
    // The navigation's areas and steps.
    enum class NavArea { None, File, QuickAccess, QuickAccessExpand, Tab, Right, Groups };
    bool IsNavigableButton(const CVzBarButton* pButton) const;
    NavArea GetNavigationArea(const CVzBarButton* pButton) const;
    bool IsQuickAccessInCaption() const;
    CVzRibbonButtonTabPage* GetSelectedTab() const;
    void CollectTabOrder(CArray<CVzBarButton*, CVzBarButton*>& order) const;
    // The nearest navigable tab or right button after or before the given one (null: from an end).
    CVzBarButton* NearestInRow(const CVzBarButton* pFrom, bool bForward, NavArea area) const;
    CVzBarButton* LastQuickAccess() const;
    CVzBarButton* NavigableFile() const;
    // Left or Right along the tab row; bRowRule false when the move is the positional one.
    CVzBarButton* FindRowMove(CVzBarButton* pFrom, bool bRight, bool& bRowRule) const;

    CVzNcFrameImpl* m_pNcFrame = nullptr;
    int m_nCaptionHeight = -1;
    int m_nFrameBorder = -1;
    int m_nContextButton = -1;
    BYTE m_nPaintState = kPaintBarKeyTipsNext;
    LRESULT m_nLastHitTest = -1;
    IVzRibbonComposition* m_pComposition = nullptr;
    BYTE m_nTabPopupBits = kTabPopupMode;
    CRect m_rcCaptionQuickAccess = CRect(0, 0, 0, 0);
    CRect m_rcCaptionText = CRect(0, 0, 0, 0);
    CVzRibbonButtonFile* m_pFileButton = nullptr;
    // The click that dropped a tab's page down: the tab's index, when and where (screen).
    struct TabPopupClick
    {
        int nTab = -1;
        DWORD dwTime = 0;
        POINT ptScreen = {};
    } m_tabPopupClick;
};
