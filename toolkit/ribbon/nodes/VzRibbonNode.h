// CVzRibbonNode: a command tree node as a ribbon needs it: a large and a small icon, the visual size of
// its button at each layout level (a rule list from level 10, the most generous, down to 0), a collapse
// level for groups, and the choice of the bar button that shows it. A ribbon page builds its buttons by
// asking the root of such a tree; the kinds of ribbon parts derive from it (VzRibbonNodeKinds.h).
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"

#include <initializer_list>

class CVzBarButton;
class CVzRibbonPage;

class CVzRibbonNode : public CVzCustomizeCmdTreeNode
{
    DECLARE_SERIAL(CVzRibbonNode)
public:
    // A rule word: bits 0-4 a level, bits 5-30 a visual size, bit 15 the wrap flag. The wrap bit lies
    // inside the size field; it is masked out of the size so that a wrapping rule keeps its size.
    static constexpr DWORD kRuleLevelMask = 0x1F, kRuleWrap = 0x8000, kRuleSizeMask = 0x7FFFFFE0 & ~kRuleWrap;
    static constexpr int kRuleSizeShift = 5;
    static constexpr DWORD MakeRule(int nLevel, int nSize, bool bWrap = false)
    {
        return (DWORD(nLevel) & kRuleLevelMask) | ((DWORD(nSize) << kRuleSizeShift) & kRuleSizeMask) |
               (bWrap ? kRuleWrap : 0);
    }
    static int RuleLevel(DWORD dwRule) { return int(dwRule & kRuleLevelMask); }
    static int RuleSize(DWORD dwRule) { return int((dwRule & kRuleSizeMask) >> kRuleSizeShift); }
    static bool RuleWrap(DWORD dwRule) { return (dwRule & kRuleWrap) != 0; }

    // Levels: 10 the most generous layout, 0 the most compact; a collapse level of 11 never collapses.
    static constexpr int kMaxLevel = 10, kNeverCollapse = 11;
    static constexpr DWORD kDefaultRibbonFlags = 0x00100000, kStyleAlignment = 0x00400000 | 0x00800000;
    // Node style bits 21 to 23: centre columns (rows), distribute vertically, centre within a row.
    static constexpr DWORD kStyleCentre = 0x00200000, kStyleDistribute = 0x00400000,
                           kStyleCentreInRow = 0x00800000;
    // Nodes the user added to the quick access toolbar.
    static constexpr DWORD kStyleUserQuickAccess = 0x01000000;
    // Whether the node is a quick access command the user added; false for null.
    static bool stat_IsUserQuickAccess(const CVzCustomizeCmdTreeNode* pNode)
    {
        return pNode && (pNode->GetStyle() & kStyleUserQuickAccess);
    }

    // A node given a parent becomes its last child.
    CVzRibbonNode(UINT nCmdId = 0, UINT nEffectiveCmdId = 0, CVzCustomizeCmdTreeNode* pParent = nullptr,
                  DWORD dwStyle = 0, LPCTSTR lpszToolbarText = nullptr, LPCTSTR lpszMenuText = nullptr,
                  LPCTSTR lpszName = nullptr, LPARAM lParam = 0, const CVzCmdIcon* pIcon = nullptr);

    void Serialize(CArchive& ar) override;
    void Assign(const CVzCustomizeCmdTreeNode& other) override;

    // ---- Layout ----
    virtual void ResetRibbonDefaults();
    // The size the rule list gives for the level (the maximum size when no rule applies).
    virtual int GetRuleSize(int nLevel, bool* pbWrap = nullptr) const;
    // Index < 0 the minimum size, 0 the current, > 0 the maximum.
    virtual int GetVisualSize(int nIndex) const;
    virtual int SetVisualSize(int nSize, int nIndex);
    virtual int GetLayoutLevel() const { return m_nLayoutLevel; }
    // True when the current size changed (or was brought in line with the rule for the level).
    virtual bool SetLayoutLevel(int nLevel);
    virtual int GetCollapseLevel() const { return m_nCollapseLevel; }
    virtual void SetCollapseLevel(int nLevel) { m_nCollapseLevel = nLevel; }
    virtual const CDWordArray& GetRuleList() const { return m_arrRules; }
    virtual CDWordArray& GetRuleList() { return m_arrRules; }
    virtual void SetRuleList(const CDWordArray& arrRules);
    DWORD GetRibbonFlags() const { return m_dwRibbonFlags; }

    // ---- Icons ----
    CVzCmdIcon& GetLargeIcon() { return m_iconLarge; }
    CVzCmdIcon& GetSmallIcon() { return m_iconSmall; }
    // The system changes reach the command's icon and the nodes below, then the small and the large icon.
    void OnSysColorChange(CVzPaintManager* pPM) override;
    void OnSettingChange(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam) override;
    void OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy) override;
    void OnThemeChanged(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam) override;
    // A menu shows the large icon, else the small one, else the command's.
    CVzCmdIcon* GetMenuIcon(const CVzCmdItem* pCmdItem, bool bUseCommand = false) override;
    // Lists show the small icon, else the large one, else the command's, at the list's size.
    bool QueryDisplayTextAndIcon(LPCTSTR lpszProfileName, CVzCustomizeSite* pSite, const CVzCmdItem* pCmdItem,
                                 CString& strText, CVzCmdIcon* pIcon, int nWidth, int nHeight) override;

    // ---- Buttons ----
    // The class of the node's button; null when the customize site's factory makes it by the command's kind.
    virtual CRuntimeClass* GetButtonRuntimeClass() { return nullptr; }
    // The node's button bound to the page (and appended to the parent's children, whatever its kind);
    // null for the kinds without a button or when it cannot be made.
    virtual CVzBarButton* CreateRibbonButton(CVzRibbonPage* pPage, CVzBarButton* pParent);
    // The buttons of the subtree inserted into the page, children before their parents.
    virtual bool BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bCreate);

protected:
    // The children's subtrees (hidden ones skipped when asked); false at the first failure.
    bool BuildChildren(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bSkipHidden);
    // Inserts the node's button at the end of the page; a refused button goes with its subtree.
    static bool InsertOrDiscard(CVzRibbonPage* pPage, CVzBarButton* pButton);
    void SetRules(std::initializer_list<DWORD> rules);

    CVzCmdIcon m_iconLarge, m_iconSmall;
    int m_arrVisualSizes[3] = {0, 2, 2};
    int m_nLayoutLevel = kMaxLevel;
    int m_nCollapseLevel = kMaxLevel;
    DWORD m_dwRibbonFlags = kDefaultRibbonFlags;
    CDWordArray m_arrRules;
};
