// CVzCustomizeSite: the customization engine of a frame window. Installed on one frame, it keeps for
// every customizable tool bar and for the menu bar an initial and a current command tree, makes the
// bar buttons from tree nodes, keeps keyboard assignments per menu context and hands the frame the
// accelerator table built from them (the shortcut texts of menus and tips follow), and stores all of
// it in one archive. Bars, pop-up menus and tab windows find the site that serves them through
// stat_FindForWindow; a window no site serves is simply not customizable.
//
// In customize mode the site shows the customize dialog (CreateCustomizeForm) and carries command
// drags between its command list, bars and menus through OLE drag and drop.
#pragma once

#include <functional>
#include <vector>

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"
#include "framework/include/AfxOleDropSource.h"

#include "toolkit/core/hooks/VzHookSink.h"
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/menus/site/VzCustomizeDragDrop.h"
#include "toolkit/menus/site/VzMenuNodeSite.h"

class CustomizeAccelTable;
class CVzBarButton;
class CVzCmdIcon;
class CVzCmdItem;
class CVzCmdProfile;
class CVzControlBar;
class CVzCustomizeCmdTreeNode;
class CVzMenuControlBar;
class CVzToolControlBar;
struct CVzCustomizeCmdKeyInfo;
class CVzCustomizeCmdKeySet;

class CVzPopupMenuWnd;
class COleDataObject;
class COleDataSource;

class CVzCustomizeSite : public CVzHookSink, public CVzMenuNodeSite
{
public:
    class CCmdDropSource;
    class CCmdDropTarget;

    // The two sides of a command drag and the record it carries (VzCustomizeDragDrop.h).
    using DragRecord = CustomizeDragRecord;
    using ICustomizeDropSource = ::ICustomizeDropSource;
    using ICustomizeDropTarget = ::ICustomizeDropTarget;
    class CResizerWnd;

    // Site flags, given at installation (never 0).
    static constexpr DWORD kSiteToolbarsPage = 0x01, kSiteCommandsPage = 0x02, kSiteUserToolbars = 0x04,
                           kSiteKeyboard = 0x08, kSiteKeysWithoutModifier = 0x10, kSiteOptionsPage = 0x20,
                           kSiteNoMenuOptions = 0x40, kSiteNoOtherOptions = 0x80;
    // Construction options: hook the frame; bind a child frame's top-level parent to the profile.
    static constexpr BYTE kOptHookFrame = 0x01, kOptBindTopParent = 0x02;
    // The toolkit's customize commands and resources.
    static constexpr UINT kMenuBarsCommands = 30188, kMenuButtonContext = 30221;
    static constexpr UINT kCmdAddRemoveButtons = 30190, kCmdCustomize = 30189, kCmdResetToolbar = 30213,
                          kCmdNewMenu = 30236, kCmdButtonReset = 30222, kCmdButtonDelete = 30223,
                          kCmdButtonName = 30224, kCmdCopyImage = 30225, kCmdPasteImage = 30226,
                          kCmdResetImage = 30227, kCmdEditImage = 30228, kCmdStyleDefault = 30229,
                          kCmdStyleTextAlways = 30230, kCmdStyleTextInMenus = 30231, kCmdStyleImageAndText = 30232,
                          kCmdBeginGroup = 30233, kCmdChangeImage = 30401;
    // The toolkit's version in the drag format's name.
    static constexpr DWORD kToolkitShortVersion = 0x208;
    static constexpr UINT kStrResetToolbar = 30220, kStrButtonEditor = 30234, kStrAllCommands = 30235;
    // The icon editor's preview gets a margin, a frame and a sunken border; its editor loses the frame.
    static constexpr DWORD kIconEditViewerStyleAdd = 0x20C, kIconEditEditorStyleRemove = 0x008;
    // The state archive holds this many reserved DWORDs first.
    static constexpr int kReservedStateWords = 5;

    static const UINT g_nMsgQueryCustomizeSite, g_nMsgDelayCustomization, g_nMsgSyncAccelTable,
        g_nMsgAssignAccelTable, g_nMsgSyncContent;

    // What the site keeps for each registered bar.
    struct BAR_INFO
    {
        bool m_bUserBar = false;
        CVzCustomizeCmdTreeNode* m_pInitialTree = nullptr;
        CVzCustomizeCmdTreeNode* m_pCurrentTree = nullptr;
        CString m_strName;
    };

    CVzCustomizeSite();
    ~CVzCustomizeSite() override;
    CVzCustomizeSite(const CVzCustomizeSite&) = delete;
    CVzCustomizeSite& operator=(const CVzCustomizeSite&) = delete;

    // The site serving the window (or one of its ancestors), null when none.
    static CVzCustomizeSite* stat_FindForWindow(HWND hWnd);

    // ---- Installation ----
    virtual bool InstallCustomizeSite(CWnd* pFrame, DWORD dwSiteFlags);
    virtual CWnd* GetFrame() const;
    virtual CWnd* GetAccelTargetFrame() const { return GetFrame(); }
    virtual bool IsInstalled() const { return (m_nState & kStateInstalled) && m_dwSiteFlags; }
    DWORD GetSiteFlags() const { return m_dwSiteFlags; }
    // The profile bound to the frame window, null when none.
    CVzCmdProfile* GetFrameProfile() const;
    CVzCmdItem* GetCmdItem(UINT nCmdId) const;

    // ---- Customize mode ----
    // Runs the customize mode loop until the form closes (or, delayed, posts its start); false when
    // not installed or already in the mode.
    virtual bool EnterCustomizeMode(bool bDelayed);
    virtual void CancelCustomizeMode();
    bool IsCustomizeMode() const override { return IsInstalled() && (m_nState & kStateCustomizeMode); }
    // The customize dialog with the pages the site flags select, owned by the frame; none on failure.
    virtual HWND CreateCustomizeForm();
    virtual HWND GetCustomizeFormWnd() const;
    // In customize mode with a form: the form refreshes its pages.
    virtual bool SyncCustomizeForm();
    // A bar moved, showed or hid (the value): the form's pages follow it.
    virtual void NotifyCustomizeForm(LPARAM lValue);
    // The bars the tool-bars page offers while customizing: every control bar taking part in customization
    // when the mode began, and the user bars made since; a bar gone meanwhile is dropped first.
    const CArray<CVzControlBar*, CVzControlBar*>& GetCustomizeBars();
    virtual void OnBeginCustomize();
    virtual void OnEndCustomize();

    // ---- Bars ----
    virtual bool RegisterBar(CVzToolControlBar* pBar);
    // A registered bar is going away: the site forgets it and its trees.
    void OnBarDestroyed(CVzToolControlBar* pBar);
    virtual void OnBarsRegistered() {}
    virtual bool IsBarRegistered(const CVzToolControlBar* pBar) const;
    virtual bool GetBarInfo(CVzToolControlBar* pBar, CVzCustomizeCmdTreeNode** ppCurrent,
                            CVzCustomizeCmdTreeNode** ppInitial, CString* pstrName, bool* pbUserBar);
    // Built-in bars and user bars that take part in customization (menu bars excluded).
    virtual void GetBarLists(CArray<CVzToolControlBar*, CVzToolControlBar*>& arrBuiltIn,
                             CArray<CVzToolControlBar*, CVzToolControlBar*>& arrUser);
    // Rebuilds a registered bar from its initial tree (a user bar from its current one).
    virtual bool ResetBar(CVzToolControlBar* pBar, bool bRecalc);
    virtual bool ConfirmResetBar(CVzToolControlBar* pBar);
    // The one owner of a button context menu at a time: a non-null owner is refused while another is
    // set; null always clears.
    virtual LPARAM GetLockOwner() const { return m_lLockOwner; }
    virtual bool SetLockOwner(LPARAM lOwner)
    {
        if (lOwner && m_lLockOwner)
            return false;
        m_lLockOwner = lOwner;
        return true;
    }
    virtual CVzToolControlBar* GetActiveBar() const { return m_pActiveBar; }
    virtual void SetActiveBar(CVzToolControlBar* pBar);
    virtual int RedrawCommandButtons(UINT nCmdId, bool bUpdate);
    virtual int RecalcAllBars();
    virtual void RecalcFrameLayout();
    CVzMenuControlBar* GetMenuBar() const { return m_pMenuBar; }
    // A user tool bar docked at the frame's top, toggled by its command; none without a toolkit dock bar.
    virtual CVzToolControlBar* CreateUserToolbar(LPCTSTR lpszName, UINT nCmdId, bool bHidden,
                                                 CVzToolControlBar* pBar = nullptr);
    virtual bool DeleteUserToolbar(CVzToolControlBar* pBar, bool bKeepWindow);
    // A user bar's new name: its window text (without "&") and its command's texts.
    virtual bool RenameUserToolbar(CVzToolControlBar* pBar, LPCTSTR lpszName);
    virtual void DeleteAllUserToolbars();
    virtual bool IsBarToggleCommand(UINT nCmdId) const { return GetBarForToggleCommand(nCmdId) != nullptr; }
    virtual CVzToolControlBar* GetBarForToggleCommand(UINT nCmdId) const;
    // Whether the frame's top dock bar is the toolkit's (user tool bars need one).
    bool CanCreateUserToolbars() const;

    // ---- Nodes and buttons ----
    // The factory of every node the site makes.
    virtual CVzCustomizeCmdTreeNode* CreateCmdTreeNode(UINT nBasicCmdId = 0, UINT nEffectiveCmdId = 0,
                                                       CVzCustomizeCmdTreeNode* pParent = nullptr,
                                                       DWORD dwStyle = 0, LPCTSTR lpszToolbarText = nullptr,
                                                       LPCTSTR lpszMenuText = nullptr, LPCTSTR lpszName = nullptr,
                                                       LPARAM lUserValue = 0, const CVzCmdIcon* pIcon = nullptr,
                                                       int nFieldWidth = 100, int nDropDownWidth = -2,
                                                       int nDropDownHeight = 250);
    virtual void OnNodeInserted(CVzCustomizeCmdTreeNode* /*pParent*/) {}
    // The bar button of the right kind for the node, bound to it (and to the initial node).
    virtual CVzBarButton* CreateBarButton(CVzToolControlBar* pBar, CVzCustomizeCmdTreeNode* pInitialNode,
                                          CVzCustomizeCmdTreeNode* pNode);
    // The pop-up node with the id in the menu trees, then in the bars trees.
    virtual CVzCustomizeCmdTreeNode* FindMenuNodeById(UINT nCmdId) const;
    virtual bool IsCommandCustomizable(const CVzCmdItem& item) const;
    virtual bool IsCommandDraggable(const CVzCmdItem& item) const;
    // The button (or other value) under a dragged command, and its window; the old value.
    LPARAM SetDropHighlight(LPARAM lValue, HWND hWnd) override;
    LPARAM GetDropHighlight(HWND* phWnd = nullptr) const override;
    CVzCustomizeCmdTreeNode* GetDraggedNode() const override { return IsInstalled() ? m_pDraggedNode : nullptr; }
    virtual void SetDraggedNode(CVzCustomizeCmdTreeNode* pNode) { m_pDraggedNode = pNode; }

    // ---- Command drag and drop (VzCustomizeSiteDrag.cpp) ----
    // The frame's private drag format, registered on first need; 0 when registration fails.
    CLIPFORMAT GetCommandDragFormat();
    // Drags the node's command (copy, and move when the source allows it) until the drop; true when the
    // last feedback was a drop. The callers have already seen the mouse move away from the press; with a
    // start rectangle the drag waits until the pointer leaves it too (or the drag delay passes).
    bool DoDragCommand(ICustomizeDropSource* pSource, CVzCustomizeCmdTreeNode* pFirstNode,
                       CVzCustomizeCmdTreeNode* pNode, const RECT* pStartRect) override;
    // The record in the data object, empty unless it is the running drag's.
    DragRecord ReadDragRecord(COleDataObject* pData);
    // Inserts a clone of the dropped node into the bar's current tree and a button for it at the index.
    virtual bool InsertDroppedNode(const DragRecord& record, CVzToolControlBar* pBar, int nButton, bool bRecalc);
    bool RegisterDropTarget(ICustomizeDropTarget* pTarget, CWnd* pWnd) override;
    void UnregisterDropTarget(ICustomizeDropTarget* pTarget) override;
    // A deep copy of the dropped node that takes the drag's first node as its initial node.
    CVzCustomizeCmdTreeNode* CopyDroppedNode(const DragRecord& record) override;
    virtual void UnregisterAllDropTargets();
    bool IsDragRunning() const { return m_pDragSource != nullptr; }
    // The customize-mode context menu of a button or menu item; true when the node changed.
    bool TrackButtonContextMenu(CVzCustomizeCmdTreeNode* pInitialNode, CVzCustomizeCmdTreeNode* pNode,
                                CVzCmdItem* pCmdItem, bool& bDelete, bool bAllowGroup, CObject* pBar) override;
    // Carries out a command of the button context menu on the node; true when the node changed.
    virtual bool ApplyButtonCommand(UINT nCmdId, CVzCustomizeCmdTreeNode* pInitialNode,
                                    CVzCustomizeCmdTreeNode* pNode, CVzCmdItem* pCmdItem, bool& bDelete,
                                    CObject* pBar);
    // Opens the image editor on the node's image; false when it is cancelled.
    virtual bool EditButtonImage(CVzCustomizeCmdTreeNode* pNode, CVzCmdItem* pCmdItem, CWnd* pParent);
    // The form's timer while a button context menu is tracked, every 50 ms.
    static constexpr UINT_PTR kTimerButtonContextMenu = 2048;
    static constexpr UINT kButtonContextMenuTickMs = 50;
    // While a context menu of something other than a tool bar is tracked: the form stays the
    // foreground window, which it was made when the menu opened.
    bool IsFormKeptInFront() const { return m_bKeepFormInFront; }

    // ---- Button image palette (VzCustomizeSitePalette.cpp) ----
    // The images "Change Button Image" offers: a strip of equal images, offered in a grid of commands
    // numbered from the first id.
    struct ButtonImagePalette
    {
        UINT m_nFirstCmdId = 0;
        const CVzBitmap* m_pStrip = nullptr;
        SIZE m_sizeGrid = {}; // columns and rows
        SIZE m_sizeImage = {};
        COLORREF m_clrTransparent = 0;
        int GetCount() const { return m_sizeGrid.cx * m_sizeGrid.cy; }
    };
    static constexpr UINT kBmpButtonPalette = 30400, kFirstPaletteCmd = 10000;
    // The toolkit's 42 images (bitmap 30400, 6 x 7 of 16 x 16 on magenta), loaded on first use and kept;
    // false when the bitmap cannot be loaded.
    virtual bool GetButtonImagePalette(CVzCustomizeCmdTreeNode* pInitialNode, CVzCustomizeCmdTreeNode* pNode,
                                       CVzCmdItem* pCmdItem, CObject* pBar, ButtonImagePalette& palette);
    // The palette's image of the command, transparent where the key colour was; false outside the palette.
    static bool GetPaletteImage(const ButtonImagePalette& palette, UINT nCmdId, CVzCmdIcon& icon);

    // ---- Customize pop-ups (VzCustomizeSitePopups.cpp) ----
    // The node's children as a customize-mode menu at the screen point, beside the exclude rectangle;
    // dwTrackFlags as a bar button's. At most one such menu is open and one saved (hidden).
    virtual bool ShowCustomizePopup(CVzCustomizeCmdTreeNode* pNode, CWnd* pParent, int x, int y, DWORD dwTrackFlags,
                                    const RECT* prcExclude = nullptr);
    // Codes: -3 drops the saved menu and shows the open one again; -2 destroys both; a positive code
    // saves (hides) the open one; 0 hides the saved one and destroys the open one; any other negative
    // code destroys the open one and shows the saved one again.
    virtual void UpdateCustomizePopups(int nCode);
    virtual void CloseCustomizePopup();
    CVzCustomizeCmdTreeNode* GetPopupNode() const;
    CVzPopupMenuWnd* GetPopupWnd() const;

    // ---- Field resizing (VzCustomizeSiteResize.cpp) ----
    // Minimum twice the system's scroll-thumb width, maximum 0x7FFF.
    void GetFieldResizeLimits(CObject* pButton, CVzCustomizeCmdTreeNode* pNode, int& nMin, int& nMax) override;
    // One resize at a time: the field's rectangle in the parent's client coordinates is tracked with a
    // rubber frame; the node's (and its command's) field width follows an accepted change.
    bool TrackFieldResize(int nSide, CWnd* pParent, CObject* pButton, CVzCustomizeCmdTreeNode* pNode, int nMin,
                          int nMax, RECT& rect) override;
    CVzCustomizeCmdTreeNode* GetResizingField() const override { return m_pResizingField; }

    // ---- Hooks of the controls bars host (VzCustomizeSiteHooks.cpp) ----
    // Text, combo and date fields, their drop-down lists and date pickers, colour and undo-redo buttons
    // pass themselves and their node first. A hook that answers true (or gives a non-empty result)
    // replaces the control's own handling; the defaults leave the controls to it.
    // (The menus' node-only forms of some of them stay in reach.)
    using CVzMenuNodeSite::GetColorButtonColors;
    using CVzMenuNodeSite::QueryColorCustomText;
    using CVzMenuNodeSite::QueryColorDefaultText;
    using CVzMenuNodeSite::QueryUndoRedoCaption;
    // A menu's field and colour items ask through the hooks of the buttons, without a button.
    void QueryNodeFieldText(CVzCustomizeCmdTreeNode& node, CString& strText) override
    {
        QueryFieldText(nullptr, &node, strText);
    }
    bool OnNodeFieldEditMessage(CVzCustomizeCmdTreeNode& node, LRESULT& lResult, UINT nMessage, WPARAM wParam,
                                LPARAM lParam, CWnd* pEdit) override
    {
        return OnFieldEditMessage(lResult, nMessage, wParam, lParam, pEdit, nullptr, &node);
    }
    bool RenderNodeColorIcon(CVzCustomizeCmdTreeNode& node, COLORREF clr, CVzCmdIcon& icon) override
    {
        return RenderColorButtonIcon(nullptr, &node, clr, icon);
    }
    virtual void QueryFieldSizeA(SIZE& size, CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/)
    {
        size = kDefaultListItemPadding;
    }
    virtual bool OnPopupListBoxInitContent(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                           CListBox& /*list*/)
    {
        return false;
    }
    // The size of a field's drop-down list: the items measured through the list's parent, limited by the
    // node's drop-down width and height and the room in the parent.
    virtual bool CalcFieldDropDownSize(SIZE& size, CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                       CListBox& list);
    virtual void QueryFieldSizeB(SIZE& size, CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/)
    {
        size = SIZE{0, 0};
    }
    virtual bool OnPopupListBoxItemDraw(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                        CListBox& /*list*/, DRAWITEMSTRUCT& /*draw*/)
    {
        return false;
    }
    virtual bool OnPopupListBoxItemMeasure(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                           CListBox& /*list*/, MEASUREITEMSTRUCT& /*measure*/)
    {
        return false;
    }
    virtual bool OnPopupListBoxSelChange(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                         CListBox& /*list*/)
    {
        return false;
    }
    // Without a button, the chosen item's text becomes the node's text; answers false.
    virtual bool OnPopupListBoxSelEndOK(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CListBox& list);
    virtual bool OnPopupListBoxSelEndCancel(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                            CListBox& /*list*/)
    {
        return false;
    }
    virtual bool OnPopupListBoxClose(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                     CListBox& /*list*/)
    {
        return false;
    }
    virtual bool QueryPopupListBoxStyle(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                        DWORD& /*dwStyle*/)
    {
        return false;
    }
    virtual bool QueryDatePickerLayout(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                       SIZE& /*sizeMonths*/, DWORD& /*dwPickerStyle*/)
    {
        return false;
    }
    virtual bool FieldVerifyText(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                 LPCTSTR /*lpszOld*/, LPCTSTR /*lpszNew*/)
    {
        return true;
    }
    virtual void QueryFieldText(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/, CString& /*strText*/)
    {
    }
    // Stores the new text into the field text and closes the open drop-down.
    virtual void SetCommandText(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CString& strFieldText,
                                LPCTSTR lpszNew);
    virtual bool OnFieldEditMessage(LRESULT& /*lResult*/, UINT /*nMessage*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                                    CWnd* /*pEdit*/, CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/)
    {
        return false;
    }
    virtual CVzPopupMenuWnd* CreateFieldPopupMenu(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                                  HWND /*hWndCmdTarget*/, LPARAM /*lValue*/)
    {
        return nullptr;
    }
    virtual bool OnPopupDatePickerInitContent(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                              CWnd& /*picker*/)
    {
        return false;
    }
    virtual bool OnDatePickerSelectionNotification(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                                   const CVzDatePickerWnd::SELECTION_NOTIFICATION& /*data*/)
    {
        return false;
    }
    virtual bool QueryUndoRedoCaption(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                      CString& /*strText*/, CVzPopupMenuWnd& /*popup*/)
    {
        return false;
    }
    // The colour's picture in the colour button's icon style (a node's menu item: the colour box).
    virtual bool RenderColorButtonIcon(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, COLORREF clr,
                                       CVzCmdIcon& icon);
    virtual bool GetColorButtonColors(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                      COLORREF& /*clr*/, bool /*bSelected*/)
    {
        return false;
    }
    virtual bool OnColorButtonSetColor(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                       COLORREF& /*clr*/, bool /*bSelected*/)
    {
        return false;
    }
    // A colour button delivers its command: with the flag, OnColorButtonSetColor answers; without, handled.
    virtual bool CallButtonHookIfFlag(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, bool bFlag,
                                      COLORREF clr, LPARAM lNotifyValue);
    // A hook kept free for sites to come; a ribbon page hands it to the site that owns it.
    virtual bool SpareHook(LPARAM /*lValue*/) { return false; }
    virtual bool QueryColorDefaultText(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                       CString& /*strText*/)
    {
        return false;
    }
    virtual bool QueryColorCustomText(CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                      CString& /*strText*/)
    {
        return false;
    }

    // ---- Command categories (the customize dialog's lists) ----
    // Told of each category in order by EnumCategories; false stops the walk.
    class ICustomizeCategoryEnumSite
    {
    public:
        virtual ~ICustomizeCategoryEnumSite() = default;
        virtual bool OnCustomizeEnumCategory(int nIndex, CVzCustomizeCmdTreeNode* pTree, bool bListed) = 0;
    };
    // "All commands": every command that passes FilterCategoryCommand, sorted by its text without "&"
    // (commands without a text last, in profile order).
    virtual bool BuildAllCommandsCategory();
    // "New Menu": the command that makes a new menu.
    virtual bool BuildNewMenuCategory();
    virtual int GetCategoryCount() const { return int(m_arrCategories.GetSize()); }
    virtual CVzCustomizeCmdTreeNode* GetCategoryTreeAt(int nIndex) const;
    virtual CVzCustomizeCmdTreeNode* FindCategoryTree(LPCTSTR lpszName) const;
    virtual int EnumCategories(ICustomizeCategoryEnumSite& callback);
    // The category's commands after repeats of a basic id were removed from it.
    virtual int GetCategoryCommandCount(LPCTSTR lpszName);
    virtual int GetTotalCategoryCommandCount();
    // A category named by the text (or the node's) holding clones of the node's children.
    virtual CVzCustomizeCmdTreeNode* CategoryFromNode(const CVzCustomizeCmdTreeNode& node, LPCTSTR lpszName = nullptr);
    // One category per pop-up of the menu (of its first sub-menu with bFirstSubMenu), with every command
    // below the pop-up.
    virtual bool CategoriesFromMenu(HMENU hMenu, bool bFirstSubMenu);
    // Appends the commands to the category (made when missing), leaving out separators, system,
    // recent-file and MDI window commands, commands the profile lacks and, unless bNoFilter, those
    // FilterCategoryCommand refuses.
    virtual bool CategoryAddCommands(LPCTSTR lpszName, const UINT* pIds, int nCount, bool bNoFilter);
    virtual bool RemoveCategory(LPCTSTR lpszName);
    virtual void RemoveAllCategories();
    virtual bool FilterCategoryCommand(const CVzCmdItem& item) const { return IsCommandCustomizable(item); }

    // ---- Keyboard assignments ----
    virtual CustomizeAccelTable* AddAccelTable(LPCTSTR lpszName, bool bDefault, CRuntimeClass* pFrameClass = nullptr,
                                               CRuntimeClass* pViewClass = nullptr,
                                               CRuntimeClass* pDocumentClass = nullptr);
    virtual INT_PTR RemoveAccelTables(INT_PTR nFirst, INT_PTR nCount = -1);
    INT_PTR GetAccelTableCount() const { return m_arrAccelTables.GetSize(); }
    CustomizeAccelTable* GetAccelTableAt(INT_PTR nIndex) const;
    virtual CustomizeAccelTable* GetFirstAccelTableIfActive() const;
    virtual CustomizeAccelTable* FindAccelTable(LPCTSTR lpszName) const;
    virtual CustomizeAccelTable* GetActiveAccelTable() const;
    virtual CustomizeAccelTable* GetForcedAccelTable() const;
    virtual CustomizeAccelTable* SetForcedAccelTable(CustomizeAccelTable* pTable);
    // Hands the active table's accelerators to the frame and writes the shortcut texts of the profile.
    virtual void SyncAccelTables(bool bDelayed);
    virtual CString FormatKeyText(const CVzCustomizeCmdKeyInfo& key) const;
    // Which key of a command becomes its shortcut text; negative: none.
    virtual INT_PTR SelectDisplayedKey(const CVzCmdItem& /*item*/, const CVzCustomizeCmdKeySet& /*keys*/) const
    {
        return 0;
    }

    // ---- State ----
    // Writes or reads the whole customize state. A read is checked in full before anything changes:
    // a truncated, foreign or mismatching archive leaves every bar, tree and key as it was. Framework
    // exceptions go on to the caller with bRethrow, else they answer false.
    virtual bool SerializeState(CArchive& ar, bool bRethrow = false);

    // ---- Hook ----
    bool OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam, LPARAM& lParam) override;

protected:
    static constexpr BYTE kStateInstalled = 0x01, kStateCustomizeMode = 0x02;

    struct StateArchive;
    void ReadState(CArchive& ar);
    void WriteState(CArchive& ar);
    void ApplyState(StateArchive& state);
    bool OnFrameMessage(LRESULT& lResult, UINT nMessage, WPARAM wParam, LPARAM lParam);
    // Answers a menu's tear-off with the frame's bar that stands for the menu's node.
    void AnswerTearOff(LPARAM lRecord);

    // A command category: its kind, its tree (named by the category) and whether it is listed.
    struct CATEGORY
    {
        static constexpr int kOrdinary = 0, kAllCommands = 1, kNewMenu = 2;
        int m_nKind = kOrdinary;
        CVzCustomizeCmdTreeNode* m_pTree = nullptr;
        bool m_bListed = true;
    };
    CATEGORY* FindCategory(LPCTSTR lpszName) const;
    CATEGORY* AddCategory(LPCTSTR lpszName, int nKind);
    void Detach();
    void RemoveHooks();
    BAR_INFO* LookupBar(const CVzToolControlBar* pBar) const;
    // Rebuilds the bar's buttons from a tree, keeping its content-expand button when it had one.
    void RebuildBarFromTree(CVzToolControlBar* pBar, CVzCustomizeCmdTreeNode* pTree);
    void WriteShortcutTexts(CustomizeAccelTable* pTable);
    void CollectFrameToolBars(CArray<CVzToolControlBar*, CVzToolControlBar*>& arrBars) const;
    // Every registered bar that has a visible window.
    void ForEachVisibleBar(const std::function<void(CVzToolControlBar&)>& visit) const;

    BYTE m_nOptions = kOptHookFrame | kOptBindTopParent;
    DWORD m_dwSiteFlags = 0;
    BYTE m_nState = 0;
    CWnd* m_pFrame = nullptr;
    HWND m_hWndFrame = nullptr;
    HWND m_hWndForm = nullptr;
    HWND m_hWndMdiClient = nullptr;
    // The windows customize mode disabled, enabled again when it ends.
    std::vector<HWND> m_arrDisabledInCustomize;
    HWND m_hWndTopParent = nullptr;
    CVzCustomizeCmdTreeNode* m_pBarsTree = nullptr;
    CVzCustomizeCmdTreeNode* m_pBarsTreeCurrent = nullptr;
    CTypedPtrArray<CPtrArray, CustomizeAccelTable*> m_arrAccelTables;
    CustomizeAccelTable* m_pForcedAccelTable = nullptr;
    CVzMenuControlBar* m_pMenuBar = nullptr;
    CMap<CVzToolControlBar*, CVzToolControlBar*, BAR_INFO*, BAR_INFO*> m_mapBars;
    CArray<CVzToolControlBar*, CVzToolControlBar*> m_arrUserBars;
    CArray<CVzControlBar*, CVzControlBar*> m_arrCustomizeBars;
    CMap<UINT, UINT, CVzToolControlBar*, CVzToolControlBar*> m_mapToggleCmds;
    CTypedPtrArray<CPtrArray, CATEGORY*> m_arrCategories;
    CVzToolControlBar* m_pActiveBar = nullptr;
    CVzCustomizeCmdTreeNode* m_pDraggedNode = nullptr;
    CLIPFORMAT m_cfCommandDrag = 0;
    ICustomizeDropSource* m_pDragSource = nullptr;
    DWORD m_nDragSerial = 0;
    CMap<ICustomizeDropTarget*, ICustomizeDropTarget*, CCmdDropTarget*, CCmdDropTarget*> m_mapDropTargets;
    LPARAM m_lLockOwner = 0;
    LPARAM m_lDropHighlight = 0;
    HWND m_hWndDropHighlight = nullptr;
    // kButtonMenuAlwaysImages: the button context menu offers its image items also without an image.
    static constexpr BYTE kButtonMenuAlwaysImages = 0x01;
    BYTE m_nButtonMenuFlags = 0;
    // The open and the saved customize pop-up with their nodes; the windows are checked before use, as a
    // menu may close itself.
    struct CustomizePopup
    {
        CVzPopupMenuWnd* m_pMenu = nullptr;
        HWND m_hWnd = nullptr;
        CVzCustomizeCmdTreeNode* m_pNode = nullptr;
        bool IsOpen() const { return m_pMenu && m_hWnd && ::IsWindow(m_hWnd); }
    };
    CustomizePopup m_popupOpen, m_popupSaved;
    void DestroyPopup(CustomizePopup& popup);
    CVzCustomizeCmdTreeNode* m_pResizingField = nullptr;
    // The button image palette's strip, empty until first used.
    CVzBitmap m_bmpButtonPalette;
    // Turns the menu's "Change Button Image" item into the palette's sub-menu of image buttons.
    void AddImagePaletteMenu(CVzPopupMenuWnd& menu, const ButtonImagePalette& palette);
    // Set while a context menu is tracked for which the form was brought to the front.
    bool m_bKeepFormInFront = false;
    // Whether the context menu's Paste item can take an image from the clipboard.
    bool CanPasteButtonImage(CVzCustomizeCmdTreeNode* pNode, CVzCmdItem* pCmdItem) const;
    // The context menu tracked at the cursor with the form's timer running; false when it could not be
    // tracked, else the chosen command in nChosen (0 for none).
    bool TrackContextMenuWithForm(CVzPopupMenuWnd& menu, CObject* pBar, UINT& nChosen);
    // The image editor over the menu of a menu item, with the customize pop-ups hidden and the form
    // disabled meanwhile.
    bool EditMenuItemImage(CVzCustomizeCmdTreeNode* pNode, CVzCmdItem* pCmdItem, CVzPopupMenuWnd& menu);
};
