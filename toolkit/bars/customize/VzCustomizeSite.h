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

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"
#include "framework/include/AfxOleDropSource.h"

#include "toolkit/core/hooks/VzHookSink.h"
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

class COleDataObject;
class COleDataSource;

class CVzCustomizeSite : public CVzHookSink, public CVzMenuNodeSite
{
public:
    class CCmdDropSource;
    class CCmdDropTarget;

    // What a command drag carries: the dragged node and, for a dragged bar button, its first node
    // (null from the command list). The serial ties the data to the drag that wrote it: data of an
    // older drag, or of anyone else under the same format, reads as empty.
    struct DragRecord
    {
        DWORD m_nSerial = 0;
        CVzCustomizeCmdTreeNode* m_pFirstNode = nullptr;
        CVzCustomizeCmdTreeNode* m_pDraggedNode = nullptr;
        bool IsEmpty() const { return m_pDraggedNode == nullptr; }
    };

    // Implemented by whatever a command is dragged out of (bars, menus, the dialog's command list).
    class ICustomizeDropSource
    {
    public:
        virtual ~ICustomizeDropSource() = default;
        virtual bool CanMoveCommand() { return true; }
        // The effect shown last, whether Escape ended the drag; bKeepHighlight keeps the site's drop
        // highlight after the drag.
        virtual void OnCommandDragComplete(DROPEFFECT /*dwEffect*/, bool /*bEscape*/, bool& /*bKeepHighlight*/) {}
    };
    // Implemented by whatever takes dropped commands; effects: 0 no drop, 1 copy, 2 move.
    class ICustomizeDropTarget
    {
    public:
        virtual ~ICustomizeDropTarget() = default;
        virtual DROPEFFECT OnCommandDragOver(const DragRecord& record, CPoint point, DWORD dwKeyState)
        {
            return OnCommandDragEnter(record, point, dwKeyState);
        }
        virtual DROPEFFECT OnCommandDragEnter(const DragRecord& /*record*/, CPoint /*point*/, DWORD /*dwKeyState*/)
        {
            return DROPEFFECT_NONE;
        }
        virtual void OnCommandDragLeave() {}
        virtual bool OnCommandDrop(const DragRecord& /*record*/, DROPEFFECT /*dwEffect*/, CPoint /*point*/,
                                   DWORD /*dwKeyState*/)
        {
            return false;
        }
    };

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
    // The bars the tool-bars page offers while customizing.
    const CArray<CVzToolControlBar*, CVzToolControlBar*>& GetCustomizeBars() const { return m_arrCustomizeBars; }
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
    virtual LPARAM SetDropHighlight(LPARAM lValue, HWND hWnd);
    virtual LPARAM GetDropHighlight(HWND* phWnd = nullptr) const;
    virtual CVzCustomizeCmdTreeNode* GetDraggedNode() const { return IsInstalled() ? m_pDraggedNode : nullptr; }
    virtual void SetDraggedNode(CVzCustomizeCmdTreeNode* pNode) { m_pDraggedNode = pNode; }

    // ---- Command drag and drop (VzCustomizeSiteDrag.cpp) ----
    // The frame's private drag format, registered on first need; 0 when registration fails.
    CLIPFORMAT GetCommandDragFormat();
    // Drags the node's command (copy, and move when the source allows it) until the drop; true when the
    // last feedback was a drop. The callers have already seen the mouse move away from the press.
    virtual bool DoDragCommand(ICustomizeDropSource* pSource, CVzCustomizeCmdTreeNode* pFirstNode,
                               CVzCustomizeCmdTreeNode* pNode);
    // The record in the data object, empty unless it is the running drag's.
    DragRecord ReadDragRecord(COleDataObject* pData);
    // Inserts a clone of the dropped node into the bar's current tree and a button for it at the index.
    virtual bool InsertDroppedNode(const DragRecord& record, CVzToolControlBar* pBar, int nButton, bool bRecalc);
    virtual bool RegisterDropTarget(ICustomizeDropTarget* pTarget, CWnd* pWnd);
    virtual void UnregisterDropTarget(ICustomizeDropTarget* pTarget);
    virtual void UnregisterAllDropTargets();
    bool IsDragRunning() const { return m_pDragSource != nullptr; }
    virtual void CloseCustomizePopup() {}
    virtual void UpdateCustomizePopups(int /*nCode*/) {}
    // The customize-mode context menu of a button or menu item; true when the node changed.
    virtual bool TrackButtonContextMenu(CVzCustomizeCmdTreeNode* pInitialNode, CVzCustomizeCmdTreeNode* pNode,
                                        CVzCmdItem* pCmdItem, bool& bDelete, bool bAllowGroup,
                                        CObject* pBar);
    // Carries out a command of the button context menu on the node; true when the node changed.
    virtual bool ApplyButtonCommand(UINT nCmdId, CVzCustomizeCmdTreeNode* pInitialNode,
                                    CVzCustomizeCmdTreeNode* pNode, CVzCmdItem* pCmdItem, bool& bDelete,
                                    CObject* pBar);
    // Opens the image editor on the node's image; false while the toolkit has no image editor.
    virtual bool EditButtonImage(CVzCustomizeCmdTreeNode* pNode, CVzCmdItem* pCmdItem, CWnd* pParent);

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
    HWND m_hWndTopParent = nullptr;
    CVzCustomizeCmdTreeNode* m_pBarsTree = nullptr;
    CVzCustomizeCmdTreeNode* m_pBarsTreeCurrent = nullptr;
    CTypedPtrArray<CPtrArray, CustomizeAccelTable*> m_arrAccelTables;
    CustomizeAccelTable* m_pForcedAccelTable = nullptr;
    CVzMenuControlBar* m_pMenuBar = nullptr;
    CMap<CVzToolControlBar*, CVzToolControlBar*, BAR_INFO*, BAR_INFO*> m_mapBars;
    CArray<CVzToolControlBar*, CVzToolControlBar*> m_arrUserBars;
    CArray<CVzToolControlBar*, CVzToolControlBar*> m_arrCustomizeBars;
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
    // Bit 0: the image items of the button context menu are offered even without an image.
    BYTE m_nButtonMenuFlags = 0;
};
