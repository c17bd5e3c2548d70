// The kinds of ribbon nodes, one per part of a ribbon: groups and tool groups, small tool buttons,
// labels and dialog launchers inside groups, galleries and the file button, the tab pages and their
// collection, the collections of the quick access toolbar and of the tab row's right buttons, and the
// document-window buttons at the end of the right buttons.
#pragma once

#include "toolkit/ribbon/nodes/VzRibbonNode.h"

class CVzRibbonNodeGroup : public CVzRibbonNode
{
    DECLARE_SERIAL(CVzRibbonNodeGroup)
public:
    explicit CVzRibbonNodeGroup(UINT nCmdId = 0, CVzCustomizeCmdTreeNode* pParent = nullptr,
                                DWORD dwStyle = 0, LPCTSTR lpszText = nullptr, LPARAM lParam = 0)
        : CVzRibbonNode(nCmdId, nCmdId, pParent, dwStyle, lpszText, lpszText, lpszText, lParam)
    {
    }
    CRuntimeClass* GetButtonRuntimeClass() override;
    // Only a group placed on a tab page appears in command lists, not one nested in another group.
    bool QueryDisplayTextAndIcon(LPCTSTR lpszProfileName, CVzCustomizeSite* pSite, const CVzCmdItem* pCmdItem,
                                 CString& strText, CVzCmdIcon* pIcon, int nWidth, int nHeight) override;
};

class CVzRibbonNodeToolGroup : public CVzRibbonNodeGroup
{
    DECLARE_SERIAL(CVzRibbonNodeToolGroup)
public:
    using CVzRibbonNodeGroup::CVzRibbonNodeGroup;
    CRuntimeClass* GetButtonRuntimeClass() override;
};

// Small buttons of tool groups: one rule (level 10, size 0), restored whenever their button is made.
class CVzRibbonNodeToolButton : public CVzRibbonNode
{
    DECLARE_SERIAL(CVzRibbonNodeToolButton)
public:
    explicit CVzRibbonNodeToolButton(UINT nCmdId = 0, CVzCustomizeCmdTreeNode* pParent = nullptr,
                                     DWORD dwStyle = 0, LPCTSTR lpszText = nullptr, LPARAM lParam = 0)
        : CVzRibbonNode(nCmdId, nCmdId, pParent, dwStyle, lpszText, lpszText, lpszText, lParam)
    {
    }
    void ResetRibbonDefaults() override;
    int GetVisualSize(int) const override { return 0; }
    CRuntimeClass* GetButtonRuntimeClass() override;
};

class CVzRibbonNodeLabel : public CVzRibbonNode
{
    DECLARE_SERIAL(CVzRibbonNodeLabel)
public:
    explicit CVzRibbonNodeLabel(UINT nCmdId = 0, CVzCustomizeCmdTreeNode* pParent = nullptr,
                                DWORD dwStyle = 0, LPCTSTR lpszText = nullptr, LPARAM lParam = 0)
        : CVzRibbonNode(nCmdId, nCmdId, pParent, dwStyle, lpszText, lpszText, lpszText, lParam)
    {
    }
    void ResetRibbonDefaults() override;
    int GetVisualSize(int) const override { return 0; }
    int GetLayoutLevel() const override { return 0; }
    CRuntimeClass* GetButtonRuntimeClass() override;
};

class CVzRibbonNodeDialogLauncher : public CVzRibbonNode
{
    DECLARE_SERIAL(CVzRibbonNodeDialogLauncher)
public:
    // Structural: no place in command lists or menus built from nodes.
    bool QueryDisplayTextAndIcon(LPCTSTR, CVzCustomizeSite*, const CVzCmdItem*, CString&, CVzCmdIcon*, int,
                                 int) override
    {
        return false;
    }
    explicit CVzRibbonNodeDialogLauncher(UINT nCmdId = 0, CVzCustomizeCmdTreeNode* pParent = nullptr,
                                         LPARAM lParam = 0)
        : CVzRibbonNode(nCmdId, nCmdId, pParent, 0, nullptr, nullptr, nullptr, lParam)
    {
    }
    void ResetRibbonDefaults() override;
    int GetVisualSize(int) const override { return 0; }
    CRuntimeClass* GetButtonRuntimeClass() override;
};

// A gallery: the three sizes (cx, cy) of its pop-up: the control size, the minimum and the maximum
// (-1 for no limit). Its children are the gallery's items, never page buttons.
class CVzRibbonNodeGallery : public CVzRibbonNode
{
    DECLARE_SERIAL(CVzRibbonNodeGallery)
public:
    explicit CVzRibbonNodeGallery(UINT nCmdId = 0, CVzCustomizeCmdTreeNode* pParent = nullptr,
                                  DWORD dwStyle = 0, LPCTSTR lpszToolbarText = nullptr,
                                  LPCTSTR lpszMenuText = nullptr, LPCTSTR lpszName = nullptr,
                                  LPARAM lParam = 0);
    void Serialize(CArchive& ar) override;
    void Assign(const CVzCustomizeCmdTreeNode& other) override;
    void ResetRibbonDefaults() override;
    CRuntimeClass* GetButtonRuntimeClass() override;
    bool BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bCreate) override;
    // In a menu built from nodes for a ribbon page, the node's item opens its gallery as a sub-menu.
    // It fills the item itself, before the builder would: the builder makes a node with items a plain
    // sub-menu, and fills a sub-menu's items only after the item, too late for its resize limits.
    bool OnMenuItemFill(CVzPopupMenuWnd::MENUITEMDATA& item, HWND hWndCmdTarget, int nPos,
                        CVzPopupMenuWnd* pParentMenu) override;

    CSize m_sizeControl, m_sizeMin, m_sizeMax;
};

// The file button's node: its children are the file menu's commands; two key tips belong to the file
// menu's two bottom buttons. The ribbon bar makes the button itself.
class CVzRibbonNodeFile : public CVzRibbonNodeGallery
{
    DECLARE_SERIAL(CVzRibbonNodeFile)
public:
    // Structural: no place in command lists or menus built from nodes.
    bool QueryDisplayTextAndIcon(LPCTSTR, CVzCustomizeSite*, const CVzCmdItem*, CString&, CVzCmdIcon*, int,
                                 int) override
    {
        return false;
    }
    static constexpr DWORD kTipFlagFileKeyTips = 0x4;
    explicit CVzRibbonNodeFile(CVzCustomizeCmdTreeNode* pParent = nullptr);
    ~CVzRibbonNodeFile() override;
    void Serialize(CArchive& ar) override;
    CVzBarButton* CreateRibbonButton(CVzRibbonPage*, CVzBarButton*) override { return nullptr; }
    bool BuildRibbonButtons(CVzRibbonPage*, CVzBarButton*, bool) override { return true; }
    CVzCustomizeCmdKeyTip* GetBottomKeyTip(int nIndex) const { return m_pBottomKeyTips[nIndex ? 1 : 0]; }

private:
    CVzCustomizeCmdKeyTip* m_pBottomKeyTips[2];
};

class CVzRibbonNodeTabPage : public CVzRibbonNode
{
    DECLARE_SERIAL(CVzRibbonNodeTabPage)
public:
    // Structural: no place in command lists or menus built from nodes.
    bool QueryDisplayTextAndIcon(LPCTSTR, CVzCustomizeSite*, const CVzCmdItem*, CString&, CVzCmdIcon*, int,
                                 int) override
    {
        return false;
    }
    explicit CVzRibbonNodeTabPage(UINT nCmdId = 0, CVzCustomizeCmdTreeNode* pParent = nullptr,
                                  LPCTSTR lpszText = nullptr, LPARAM lParam = 0)
        : CVzRibbonNode(nCmdId, nCmdId, pParent, 0, lpszText, lpszText, lpszText, lParam)
    {
    }
    CRuntimeClass* GetButtonRuntimeClass() override;
    bool BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bCreate) override;
    // A tab page without a command still gets one in the profile: its tab is a button with a text.
    bool IsSyncedWithoutIds() const override { return true; }
};

// The tab pages; it keeps the selected one (-1 for none).
class CVzRibbonNodeTabPageCollection : public CVzRibbonNode
{
    DECLARE_SERIAL(CVzRibbonNodeTabPageCollection)
public:
    // Structural: no place in command lists or menus built from nodes.
    bool QueryDisplayTextAndIcon(LPCTSTR, CVzCustomizeSite*, const CVzCmdItem*, CString&, CVzCmdIcon*, int,
                                 int) override
    {
        return false;
    }
    explicit CVzRibbonNodeTabPageCollection(CVzCustomizeCmdTreeNode* pParent = nullptr)
        : CVzRibbonNode(0, 0, pParent)
    {
    }
    void Serialize(CArchive& ar) override;
    void Assign(const CVzCustomizeCmdTreeNode& other) override;
    CVzBarButton* CreateRibbonButton(CVzRibbonPage*, CVzBarButton*) override { return nullptr; }
    bool BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bCreate) override;
    virtual int GetSelectedTabPage() const { return m_nSelected; }
    // Stores the index, or -1 when it names no child.
    virtual void SetSelectedTabPage(int nIndex);

private:
    int m_nSelected = -1;
};

class CVzRibbonNodeRightButtonsCollection : public CVzRibbonNode
{
    DECLARE_SERIAL(CVzRibbonNodeRightButtonsCollection)
public:
    // Structural: no place in command lists or menus built from nodes.
    bool QueryDisplayTextAndIcon(LPCTSTR, CVzCustomizeSite*, const CVzCmdItem*, CString&, CVzCmdIcon*, int,
                                 int) override
    {
        return false;
    }
    explicit CVzRibbonNodeRightButtonsCollection(CVzCustomizeCmdTreeNode* pParent = nullptr)
        : CVzRibbonNode(0, 0, pParent)
    {
    }
    CVzBarButton* CreateRibbonButton(CVzRibbonPage*, CVzBarButton*) override { return nullptr; }
    bool BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bCreate) override;
};

class CVzRibbonNodeQuickAccessButtonsCollection : public CVzRibbonNode
{
    DECLARE_SERIAL(CVzRibbonNodeQuickAccessButtonsCollection)
public:
    // Structural: no place in command lists or menus built from nodes.
    bool QueryDisplayTextAndIcon(LPCTSTR, CVzCustomizeSite*, const CVzCmdItem*, CString&, CVzCmdIcon*, int,
                                 int) override
    {
        return false;
    }
    explicit CVzRibbonNodeQuickAccessButtonsCollection(CVzCustomizeCmdTreeNode* pParent = nullptr)
        : CVzRibbonNode(0, 0, pParent)
    {
    }
    CVzBarButton* CreateRibbonButton(CVzRibbonPage*, CVzBarButton*) override { return nullptr; }
    bool BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bCreate) override;
};

// The minimize, restore and close buttons of a maximised MDI child, as the last child of the right
// buttons' collection. Its button is created hidden; the page shows it while a child is maximised.
class CVzRibbonNodeMdiRightButtons : public CVzRibbonNode
{
    DECLARE_SERIAL(CVzRibbonNodeMdiRightButtons)
public:
    // Structural: no place in command lists or menus built from nodes.
    bool QueryDisplayTextAndIcon(LPCTSTR, CVzCustomizeSite*, const CVzCmdItem*, CString&, CVzCmdIcon*, int,
                                 int) override
    {
        return false;
    }
    explicit CVzRibbonNodeMdiRightButtons(CVzCustomizeCmdTreeNode* pParent = nullptr, LPARAM lParam = 0)
        : CVzRibbonNode(0, 0, pParent, 0, nullptr, nullptr, nullptr, lParam)
    {
    }
    CRuntimeClass* GetButtonRuntimeClass() override;
    CVzBarButton* CreateRibbonButton(CVzRibbonPage* pPage, CVzBarButton* pParent) override;
};
