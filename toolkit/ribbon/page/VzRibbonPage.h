// CVzRibbonPage: the command bar that shows a ribbon: a tab row (tab buttons from the left, right
// buttons from the right) above the groups of the selected tab page. It builds its buttons from a
// ribbon node tree, fits the groups into its width by lowering their layout levels step by step and
// collapsing them, and paints through the current theme. A page also serves as the content of a
// collapsed group's pop-up (a pop-up page).
#pragma once

#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"
#include "toolkit/ribbon/page/VzRibbonPageCustomizeSite.h"
#include "toolkit/toolbox/VzToolBoxWnd.h"

#include <memory>

class CVzBarMdiRightButton;
class CVzRibbonButton;
class CVzRibbonButtonGallery;
class CVzRibbonButtonGroup;
class CVzRibbonGalleryPopupMenuWnd;
class CVzRibbonGalleryWnd;
class CVzRibbonButtonQuickAccessContentExpand;
class CVzRibbonButtonTabPage;
class CVzRibbonNode;
class CVzRibbonOptionsDialog;
class CVzRibbonPopupMenuWnd;

class CVzRibbonPage : public CVzMenuControlBar
{
    DECLARE_DYNCREATE(CVzRibbonPage)
public:
    // The empty value of the layout cache.
    static constexpr int kEmpty = -32767;
    // Page kind bits.
    static constexpr BYTE kKindPopup = 0x01, kKindTabPagePopup = 0x02;
    // Layout bits.
    static constexpr BYTE kLayoutIncremental = 0x01, kLayoutCollapsePass = 0x02, kLayoutResetRequested = 0x04;
    // Ribbon bits.
    static constexpr BYTE kRibbonExpanded = 0x01, kRibbonQuickAccessAbove = 0x02;
    // The keyboard table of a page that is no pop-up page.
    static constexpr LPCTSTR kDefaultAccelTable = _T("Default");
    // A tab narrower than this never shrinks.
    static constexpr int kMinTabWidth = 20;

    CVzRibbonPage();
    ~CVzRibbonPage() override;

    // ---- Building ----
    // Replaces every button by those the node tree builds; false for a node that is no ribbon node.
    bool SetButtonsFromNode(CVzCustomizeCmdTreeNode* pNode) override;
    bool SetButtons(const UINT* pIds = nullptr, int nCount = 0) override;
    CVzBarButton* OnCreateBarButton(UINT nCmdId) override;
    bool InsertButtonObject(int nPos, CVzBarButton* pButton, bool bRecalc = true) override;
    void RemoveAllButtons() override;
    // The page repaints through its own paths, never at once from the tool bar's size handling.
    void RedrawToolBar() override {}
    // The page draws its own edges: no borders and no gripper room, whatever the theme gives bars.
    bool QueryBorderMetrics() override;
    // Removes the button with every button below it from the page and deletes them.
    void DiscardButtonTree(CVzBarButton* pButton);
    CVzRibbonNode* GetRootNode() const { return m_pRootNode; }
    // A pop-up page owns its root node.
    void SetPopupKind(BYTE nKind) { m_nKind = nKind; }
    // The window of the page that opened this pop-up page, known before the page has a window of its own.
    void SetOwnerPageWindow(HWND hWnd) { m_hWndOwnerPage = hWnd; }
    bool IsPopupPage() const { return (m_nKind & kKindPopup) != 0; }
    bool IsTabPagePopup() const { return (m_nKind & kKindPopup) && (m_nKind & kKindTabPagePopup); }
    // Menus that notify the page close at once instead of fading out.
    void SetMenuFadeSuppressed(bool bSuppressed) { m_bMenuFadeSuppressed = bSuppressed; }
    bool IsMenuFadeSuppressed() const { return m_bMenuFadeSuppressed; }

    // ---- Arrays ----
    int FindGroup(const CVzBarButton* pGroup) const;
    CVzRibbonButtonGroup* GetGroup(int nIndex) const;
    int GetGroupCount() const { return int(m_arrGroups.GetSize()); }
    int FindTabButton(const CVzBarButton* pButton) const;
    CVzRibbonButtonTabPage* GetTabButton(int nIndex) const;
    int GetTabButtonCount() const { return int(m_arrTabs.GetSize()); }
    int FindRightButton(const CVzBarButton* pButton) const;
    CVzBarButton* GetRightButton(int nIndex) const;
    int GetRightButtonCount() const { return int(m_arrRight.GetSize()); }
    int FindQuickAccessButton(const CVzBarButton* pButton, bool bSkipHidden) const;
    CVzBarButton* GetQuickAccessButton(int nIndex, bool bSkipHidden) const;
    int GetQuickAccessButtonCount(bool bSkipHidden) const;

    // ---- Tabs: the ribbon bar has them; a page selects none ----
    virtual int GetSelectedTabIndex() const { return -1; }
    virtual bool SelectTabPage(int, bool) { return false; }
    virtual bool OnTabRowMouseWheel(UINT, short, CPoint) { return false; }

    // ---- State ----
    virtual bool IsExpanded() const { return (m_nRibbonBits & kRibbonExpanded) != 0; }
    virtual bool SetExpanded(bool bExpanded, bool bRecalc);
    virtual void SetExpandedAndRecalc(bool bExpanded) { SetExpanded(bExpanded, true); }
    virtual bool IsQuickAccessToolbarAbove() const { return (m_nRibbonBits & kRibbonQuickAccessAbove) != 0; }
    virtual void SetQuickAccessToolbarAbove(bool bAbove, bool bRecalc);
    // The theme's height of the quick access row below the ribbon, and its rule for the buttons there.
    static constexpr int kQuickAccessBelowCentred = 0, kQuickAccessBelowFromRight = 1;
    virtual int GetQuickAccessBelowHeight() const;
    virtual int GetQuickAccessBelowInset() const;
    virtual bool IsLayoutIncremental() const { return (m_nLayoutBits & kLayoutIncremental) != 0; }
    virtual bool SetLayoutIncremental(bool bOn);
    virtual void InvalidateLayout(bool bNoRecalc);
    virtual void RecalcRibbonLayout();

    // ---- Levels and layout (VzRibbonPageLayout.cpp) ----
    int GetMinLevel() const { return m_nMinLevel; }
    int GetMaxLevel() const { return m_nMaxLevel; }
    int GetLayoutLevel() const { return m_nLayoutLevel; }
    int GetFitWidth() const { return m_nFitWidth; }
    virtual void UpdateLevelRange();
    virtual int ApplyGroupLevel(CVzBarButton* pButton, int nLevel, bool bAllowCollapse);
    virtual void ApplyLevelToChildren(CVzBarButton* pParent, int nLevel, bool bShow, bool bHide,
                                      bool bExpandGroups);
    virtual int ReduceButtons(CVzBarButton* pParent, int nLevel, int nWanted, int nDirection,
                              bool bCollapseMode);
    virtual void ResetLayout();
    void RecalcButtonLayout() override;
    // Lays the groups out from the origin; their total size with the group area's margins.
    virtual CSize MeasureGroups(CDC& dc, CPoint ptOrigin, bool bApply, int* pnCount = nullptr);
    virtual void PlaceGroups(CDC& dc, const CRect& rcArea);
    virtual void PlaceTabRow(CDC& dc, const CRect& rcRow);
    CSize CalcLayoutSize(DWORD dwMode, int nLength) override;
    virtual BYTE GetTabSeparatorAlpha() const { return m_nTabSeparatorAlpha; }

    // ---- Metrics the buttons ask ----
    virtual CRect GetGroupAreaMargins() const;
    // The theme's margins round a group and round any other button.
    virtual CRect GetGroupMargins(const CVzRibbonButtonGroup* pGroup) const;
    virtual CRect GetButtonMargins(const CVzRibbonButton* pButton) const;
    virtual int GetGroupSpacing(const CVzRibbonButtonGroup* pGroup, bool bBefore) const;
    virtual int GetSeparatorExtent(const CVzRibbonButton* pButton, bool bHorz) const;
    virtual int GetGroupAreaHeight(const CVzRibbonButton* pButton) const;
    virtual CRect CalcGroupContentRect(const CVzRibbonButtonGroup* pGroup) const;
    virtual bool HasGroupCaption(const CVzRibbonButtonGroup* pGroup) const;
    virtual CRect CalcGroupCaptionRect(const CVzRibbonButtonGroup* pGroup) const;
    virtual bool IsGroupCaptionAtTop(const CVzRibbonButtonGroup* pGroup) const;
    virtual int GetGroupCaptionHeight(const CVzRibbonButtonGroup* pGroup) const;
    virtual void GetGroupAlignment(const CVzRibbonButtonGroup* pGroup, bool& bCentre,
                                   bool& bDistribute) const;
    virtual void GetToolGroupAlignment(const CVzRibbonButtonGroup* pGroup, bool& bCentreRows,
                                       bool& bDistribute, bool& bCentreInRow) const;

    // ---- File menu: the ribbon bar fills the items in and opens the options ----
    virtual bool QueryFileMenuItem(UINT, CVzCmdIcon&, CString&) { return false; }
    // Options opens the options dialog; Exit closes the frame.
    virtual void OnFileMenuCommand(UINT nItem);
    virtual bool ShowOptionsDialog(UINT = 0) { return false; }
    virtual void RegisterOptionsPages(CVzRibbonOptionsDialog*) {}
    // Sends the frame SC_CLOSE, unless the page sits in a child window.
    virtual void OnFileMenuExit();
    // The file menu's bottom buttons (VzRibbonPageFileMenu.cpp): Options for the menu's first button,
    // Exit for its second; 0 for any other code.
    static UINT stat_FileMenuItemOfButton(DWORD dwCode);

    // Whether a group whose caption is wider than its buttons widens to the caption.
    virtual bool FitGroupToCaption(const CVzRibbonButtonGroup* pGroup) const;
    // Whether an expanded group shows its caption as its tip: when the layout had to cut it. A pop-up
    // page asks the ribbon it belongs to, for this and for the fit above.
    virtual bool ShowGroupCaptionTip(const CVzRibbonButtonGroup* pGroup) const;
    virtual int GetTabOverlap() const;
    virtual int GetTabRowHeight() const;
    // The quick access row below the ribbon.
    virtual int GetBottomReservedHeight() const;
    virtual void AdjustTabRowRect(CRect&) const {}
    virtual bool IsCaptionIntegrated() const { return false; }
    bool IsInCaption() const override { return IsCaptionIntegrated(); }
    // The frame draws the caption on the glass, the ribbon its parts over it.
    virtual bool IsCaptionComposited() const { return false; }
    // The first row of the frame's caption the bar paints. Without the system's glass the bar reaches up
    // behind its frame's top border and caption (a border and a caption above the frame's client area)
    // and paints the caption in the rows below them; 0 otherwise.
    int GetCaptionRowTop() const;
    // A tab was clicked (its command delivered): a page expands.
    virtual void OnTabClicked(CVzRibbonButtonTabPage*);
    // Set while a tab delivers its command.
    bool IsDeliveringTabCommand() const { return m_bDeliveringTabCommand; }
    void SetDeliveringTabCommand(bool bOn) { m_bDeliveringTabCommand = bOn; }

    // ---- Customize state (VzRibbonPageCustomizeState.cpp) ----
    CVzRibbonPageCustomizeSite& GetCustomizeSite() { return m_customizeSite; }
    // A pop-up page's buttons reach the page's own site, which hands their hooks to the owning ribbon's.
    CVzCustomizeSite* GetBarCustomizeSite() const override;
    // A pop-up page hooks neither its pop-up nor the frame: the pop-up hands it its keys and closes on
    // input elsewhere, and the ribbon that owns it watches the frame.
    bool IsHostHookWanted() const override { return !IsPopupPage(); }
    // Of the frame's messages the page leaves a menu's next and previous requests alone (it has no
    // menus to walk) and answers the customize-site query with its own site unless a bar is dragged.
    bool OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                      LPARAM& lParam) override;
    // The site's archive followed by the page's display settings (quick access toolbar above, expanded).
    virtual bool SerializeCustomizeState(CArchive& ar, bool bRethrow);
    // ---- Command categories (VzRibbonPageCategories.cpp) ----
    // Adds the commands below the node to the site's categories: a tab page, or a group straight under
    // the root, opens the category "<its text> Tab"; nothing on a pop-up page.
    virtual void RegisterCommandCategories(CVzCustomizeCmdTreeNode* pNode, LPCTSTR lpszCategory);
    // The site's keyboard table "Default" and its categories anew from the root node, with "All
    // commands"; a pop-up page or a page without a root gets none.
    void RebuildKeysAndCategories();
    // The window whose command profile holds the tree's commands: the page's own, or on a pop-up page
    // the owning ribbon's; null without one.
    HWND GetSiteServedWindow() const;
    // Whether the tree holds the command only in nodes that are no commands of their own: tab pages,
    // groups and nodes no command list shows.
    bool IsTreeStructureCommand(UINT nCmdId) const;
    static CString stat_TabCategoryText(const CVzCustomizeCmdTreeNode& node);
    // The page's buttons come from its node tree, not from a menu: a rebuild only brings the
    // document-window buttons in step.
    int RebuildMenuBar(bool bRecalcFrame) override;

    // ---- Document-window buttons (VzRibbonPageMdiButtons.cpp) ----
    // The last right button when it shows a maximised MDI child's caption buttons; null otherwise.
    CVzBarMdiRightButton* GetMdiRightButton() const;
    // Shows the document-window buttons, bound to the active child, while that child is maximised, and
    // hides them otherwise; true when the page has them (false while a bar is dragged, and after the
    // frame recalculation asked for).
    bool SyncMdiDocButtons(bool bRecalcFrame) override;
    // In an MDI frame: the document-window buttons and the hook of the active child in step; a change,
    // or bForce, lays the frame out again and repaints the page at once.
    virtual void UpdateMdiButtons(bool bForce);

    // A new theme: the page is framed and drawn anew, its command tree takes the theme's colours and
    // the next layout starts afresh.
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;
    // One font across and down: the theme's bar font.
    CFont* GetButtonFont(bool bHorz) const override;
    // Small buttons and the buttons of tool groups are the arrow keys' preferred targets.
    bool IsArrowKeyTarget(const CVzBarButton* pButton, UINT nKey) const override;
    // A page in a pop-up shows its buttons' hover while menus are tracked.
    bool IsHostedInPopup() const override;
    bool IsRibbonPage() const override { return true; }
    // The group area, less the caption band of the button's top-level group.
    bool GetKeyTipRowArea(const CVzBarButton& button, CRect& rcArea, CRect& rcRows) const override;
    // A point over the file button counts only where the page and its top-level window both take it
    // as client area (a frame's sizing edge over the button does not); off the glass only.
    void ResolvePoint(CPoint& point) const override;
    // The hover never repaints at once: the page's buttons repaint with the page.
    bool TrackHover(CPoint point, bool bUpdateNow = false) override;
    // Menus closed: the open group pop-up closes (unless it is already closing) and every group's
    // drop-down ends.
    void CloseRibbonPopups() override;

    // ---- Pop-ups (VzRibbonPagePopups.cpp) ----
    // The ribbon that a pop-up page belongs to: up the chain of pop-ups, the first page that is no
    // pop-up page; null for an ordinary page and for one whose chain is broken.
    CVzRibbonPage* GetOwningRibbon() const;
    // Posts WM_CLOSE to the pop-up that hosts the page and to those that host its owner pages, as far
    // as they are pop-up pages.
    void ClosePopupChain() const;
    // A command from a pop-up page closes the pop-ups that host it, up the chain; the command is
    // delivered as usual.
    bool OnButtonCommand(CVzBarButton* pButton) override;
    // A pop-up page never activates the frame: its pop-up is a menu.
    void ActivateOwnerFrame() override;
    // A pop-up page's window is never active: it goes with the ribbon that owns it.
    bool IsActiveWindowRelated() const override;
    // The page's one group pop-up, ready for a collapsed group's drop-down: made at the first, the old
    // window destroyed before each later one; null when none can be made. The page owns it.
    CVzRibbonPopupMenuWnd* PrepareGroupPopup(CVzRibbonButtonGroup& group);
    // Marks a pop-up page's code as running for a message or a key handed to it (none for another
    // page): a kept pop-up whose page runs outlives the page that keeps it until that code returned.
    class CRunning
    {
    public:
        explicit CRunning(CVzRibbonPage* pPage) : m_pPage(pPage)
        {
            if (m_pPage)
                ++m_pPage->m_nRunning;
        }
        ~CRunning()
        {
            if (m_pPage)
                --m_pPage->m_nRunning;
        }
        CRunning(const CRunning&) = delete;
        CRunning& operator=(const CRunning&) = delete;

    private:
        CVzRibbonPage* m_pPage;
    };
    bool IsRunning() const { return m_nRunning > 0; }
    // Lets go of a group pop-up that was deleted elsewhere (a drop-down that could not be shown).
    void ForgetGroupPopup() { (void)m_pGroupPopup.release(); }
    // On a minimised ribbon's pop-up page the keys go to the page of the group dropped down inside it.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A wheel turned over the page or its parent scrolls the tabs wherever the focus is.
    bool TranslateMenuMessage(MSG* pMsg) override;
    CVzRibbonPopupMenuWnd* GetGroupPopup() const { return m_pGroupPopup.get(); }
    // The minimised ribbon's one tab-page pop-up, made by the ribbon bar at its first drop-down and kept
    // for every later one until the page's end; null before. Its window lives while the page is down.
    CVzRibbonPopupMenuWnd* GetTabPagePopup() const { return m_pTabPagePopup.get(); }

    // ---- Galleries (VzRibbonPageGallery.cpp): what an application overrides to fill its galleries and
    // follow their items; a pop-up page forwards them to the page that owns its pop-up ----
    using GalleryItem = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;
    virtual void OnGalleryInit(CVzRibbonGalleryWnd& wnd, CVzRibbonNode* pNode, CVzRibbonGalleryPopupMenuWnd* pPopup);
    // Closes the menus that host the gallery.
    virtual void OnGalleryItemClick(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                    CVzRibbonButtonGallery* pButton, GalleryItem* pItem);
    virtual void OnGalleryItemInsert(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                     GalleryItem* pItem);
    virtual void OnGalleryItemRemove(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                     GalleryItem* pItem);
    virtual void OnGalleryItemFocusChange(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                          GalleryItem* pOld, GalleryItem* pNew);
    virtual void OnGalleryItemSelectionChange(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                              GalleryItem* pOld, GalleryItem* pNew);
    virtual void OnGalleryItemHoverChange(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                          GalleryItem* pOld, GalleryItem* pNew);
    // The page of a pop-up page's pop-up owner; null for a page that is not in a live ribbon pop-up.
    CVzRibbonPage* GetGalleryEventOwner() const;
    // Every gallery button runs its after-layout step: its in-place window follows the layout.
    void PlaceGalleries(CDC& dc);

    // ---- Tips ----
    // The page's own screen tip window, when the bar shows tips at all.
    CVzPopupMenuTipWnd* GetBarTipWindow() const override;
    // A button whose node has a screen tip shows it, with the command's shortcut in parentheses; that of
    // a tab, a group or a button in a group shows below the page, clear of the ribbon, those of the file
    // button and the quick access and right buttons at their buttons. Plain tips stay at their buttons.
    void ShowTipAtRect(CVzPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText) override;

    // The button's screen tip, with its shortcut, into the page's tip window; empty when it has none.
    void TakeScreenTipContent(const CVzBarButton* pButton);
    // A button whose node has a screen tip shows it even without a tip text of its command.
    bool ShowHotButtonTip(CPoint point) override;

    // ---- Painting (VzRibbonPagePaint.cpp) ----
    // Set only while the ribbon bar paints itself for a composited caption: the caption rows keep what
    // the caller put there and the buffer starts transparent.
    void SetGlassPainting(bool bOn) { m_bGlassPainting = bOn; }
    bool IsGlassPainting() const { return m_bGlassPainting; }
    void DoPaint(CDC* pDC) override;
    void PaintBarBackground(CDC& dc) override;
    // The last step of painting, in the off-screen buffer: the quick access buttons.
    virtual void PaintQuickAccessButtons(CDC& dc);

protected:
    // The ribbon bar keeps the tab-page pop-up it made: the page owns it from here on.
    void KeepTabPagePopup(CVzRibbonPopupMenuWnd* pPopup);
    // A page that is no pop-up binds its window to its command profile and installs its site there.
    void PreSubclassWindow() override;
    // System colour, setting, display and theme changes go on to the command tree after the bar.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    // On a pop-up page the press opens the owning ribbon's context menu of the same command (or of the
    // bar); on other pages it does nothing.
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT nMessage);
    // While the keys drive the page the mouse moves nothing: no hover, no keyboard selection.
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    // A menu closed: the hot button goes; a pop-up page closed by a command or Escape (wParam not 0)
    // closes the pop-ups up its chain; the page of the dropped-down tab page (or of the group open in
    // it) and the page of the open group pop-up hear it too.
    afx_msg LRESULT OnMenuClosedNotify(WPARAM wParam, LPARAM lParam);
    // Measures or paints a file menu's bottom button through the theme (the record's DC null: measure).
    afx_msg LRESULT OnFileMenuButtonQuery(WPARAM wParam, LPARAM lParam);
    // Runs a bottom button's item once the menu is gone.
    afx_msg LRESULT OnFileMenuButtonInvocation(WPARAM wParam, LPARAM lParam);
    // The file menu's items, posted by its bottom buttons.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A pop-up page's window ends: it leaves its keyboard mode, the page that opened it repaints, and a
    // dropped-down tab page releases the bars' pressed buttons.
    void OnPopupPageEnd();
    // The minimised ribbon's dropped-down tab page while its window lives.
    CVzRibbonPopupMenuWnd* GetLiveTabPagePopup() const;
    // The page's end lets go of a kept pop-up: deleted now, or, while its page's code runs (a command
    // from it ended this page), deleted by the message loop once that code has returned.
    static void ReleaseKeptPopup(std::unique_ptr<CVzRibbonPopupMenuWnd>& pKept);
    afx_msg void OnRButtonUp(UINT, CPoint) {}
    afx_msg void OnRButtonDblClk(UINT, CPoint) {}
    // The control bar's window procedure has activated the owner frame, as for every press (a pop-up
    // page's none); the rest is the default handling.
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point) { CVzMenuControlBar::OnMButtonDown(nFlags, point); }
    afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}
    DECLARE_MESSAGE_MAP()

    // The layout's steps.
    bool Fits(CDC& dc, int nWidth, CRect& rcArea, int& nContentWidth, bool bRaiseArea);
    void LayoutIncremental(CDC& dc, int nWidth, CRect& rcArea, bool& bPlaceGroups);
    void LayoutStepByStep(CDC& dc, int nWidth, CRect& rcArea);
    // The top offset of the group area and the tab row.
    int GetTopOffset() const;
    // Where the groups are laid out: the client width between the tab row and the quick access row below.
    CRect GetGroupAreaRect() const;

    // First: built before and destroyed after everything else of the page.
    CVzRibbonPageCustomizeSite m_customizeSite{*this};
    BYTE m_nKind = 0;
    HWND m_hWndOwnerPage = nullptr;
    // While the customize state is read.
    bool m_bLoadingState = false;
    CVzRibbonNode* m_pRootNode = nullptr;
    CArray<CVzRibbonButtonGroup*, CVzRibbonButtonGroup*> m_arrGroups;
    CArray<CVzRibbonButtonTabPage*, CVzRibbonButtonTabPage*> m_arrTabs;
    CArray<CVzBarButton*, CVzBarButton*> m_arrRight;
    CArray<CVzBarButton*, CVzBarButton*> m_arrQuickAccess;
    CVzRibbonButtonQuickAccessContentExpand* m_pQuickAccessExpand = nullptr;
    int m_nMaxLevel = 10, m_nMinLevel = 10;
    int m_nFitWidth = kEmpty, m_nLayoutWidth = kEmpty, m_nLayoutLevel = kEmpty;
    BYTE m_nLayoutBits = kLayoutIncremental;
    BYTE m_nRibbonBits = kRibbonExpanded | kRibbonQuickAccessAbove;
    BYTE m_nTabSeparatorAlpha = 0;
    std::unique_ptr<CVzRibbonPopupMenuWnd> m_pGroupPopup;
    // Tracked on its own, outside the menu site, which therefore never deletes it.
    std::unique_ptr<CVzRibbonPopupMenuWnd> m_pTabPagePopup;
    mutable CVzPopupScreenTipWnd m_tipWnd;
    bool m_bGlassPainting = false;
    bool m_bMenuFadeSuppressed = false;
    bool m_bDeliveringTabCommand = false;
    int m_nRunning = 0;
};
