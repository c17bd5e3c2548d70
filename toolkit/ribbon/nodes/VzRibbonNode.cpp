// The ribbon node: defaults, rules and levels, copies, the archive form and the buttons it builds.
#include "toolkit/ribbon/nodes/VzRibbonNode.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

// Gives a command tree node its ribbon state and turns a tree of such nodes into bar buttons on a
// page. A rule list maps layout levels to sizes: SetLayoutLevel looks a level up through
// GetRuleSize and stores the result as the current size. BuildRibbonButtons makes the node's
// button, has BuildChildren do the same for the nodes below with that button as their parent, and
// inserts its own button last. A failure travels back up as false, and the buttons made on the way
// are discarded.
IMPLEMENT_SERIAL(CVzRibbonNode, CVzCustomizeCmdTreeNode, VERSIONABLE_SCHEMA | 1)

namespace {

// The command node's further values every ribbon kind passes.
constexpr int kFieldWidth = 100, kDropDownWidth = -2, kDropDownHeight = 250;

int SizeSlot(int nIndex)
{
    // Folds any index into the three array slots: -1 gives slot 0 (minimum), 0 gives slot 1
    // (current) and 5 gives slot 2 (maximum).
    return nIndex < 0 ? 0 : nIndex == 0 ? 1 : 2;
}

} // namespace

// An id left at 0 takes the value of the other one, so ids 100 and 0 become 100 and 100. The node
// is appended while only this constructor has run, so the parent sees it as a plain CVzRibbonNode
// and not yet as a derived kind.
CVzRibbonNode::CVzRibbonNode(UINT nCmdId, UINT nEffectiveCmdId, CVzCustomizeCmdTreeNode* pParent,
                             DWORD dwStyle, LPCTSTR lpszToolbarText, LPCTSTR lpszMenuText, LPCTSTR lpszName,
                             LPARAM lParam, const CVzCmdIcon* pIcon)
    : CVzCustomizeCmdTreeNode(nCmdId ? nCmdId : nEffectiveCmdId, nEffectiveCmdId ? nEffectiveCmdId : nCmdId,
                              pParent, dwStyle, lpszToolbarText, lpszMenuText, lpszName, lParam, pIcon,
                              kFieldWidth, kDropDownWidth, kDropDownHeight)
{
    CVzRibbonNode::ResetRibbonDefaults();
    if (pParent)
        pParent->AppendNode(this);
}

void CVzRibbonNode::SetRules(std::initializer_list<DWORD> rules)
{
    // The rules keep the order given and are not sorted. GetRuleSize stops at the first lower
    // level, so list them from the highest level down.
    m_arrRules.RemoveAll();
    for (DWORD dwRule : rules)
        m_arrRules.Add(dwRule);
}

void CVzRibbonNode::ResetRibbonDefaults()
{
    m_dwRibbonFlags = kDefaultRibbonFlags;
    // These are the same two bits as kStyleDistribute and kStyleCentreInRow.
    ModifyStyle(kStyleAlignment);
    m_arrVisualSizes[0] = 0;
    m_arrVisualSizes[1] = 2;
    m_arrVisualSizes[2] = 2;
    m_nLayoutLevel = kMaxLevel;
    m_nCollapseLevel = kMaxLevel;
    // Level 9 and above large, 8 with text, 7 and below icon only.
    SetRules({MakeRule(9, 2), MakeRule(8, 1), MakeRule(7, 0)});
}

int CVzRibbonNode::GetRuleSize(int nLevel, bool* pbWrap) const
{
    // With no rules, every level gets the maximum size without wrapping.
    int nSize = GetVisualSize(1);
    bool bWrap = false;
    for (INT_PTR i = 0; i < m_arrRules.GetSize(); ++i) {
        const DWORD dwRule = m_arrRules[i];
        const int nRuleLevel = RuleLevel(dwRule);
        // The last rule whose level is not below the one asked for wins, and the first rule also
        // serves the levels above it. With the default rules, level 10 takes the rule for 9 (size
        // 2), level 8 its own (size 1), and level 3 runs to the end and takes the rule for 7 (size
        // 0).
        if (i > 0 && nRuleLevel < nLevel)
            break;
        nSize = RuleSize(dwRule);
        bWrap = RuleWrap(dwRule);
        if (nRuleLevel == nLevel)
            break;
    }
    if (pbWrap)
        *pbWrap = bWrap;
    return nSize;
}

int CVzRibbonNode::GetVisualSize(int nIndex) const
{
    return m_arrVisualSizes[SizeSlot(nIndex)];
}

int CVzRibbonNode::SetVisualSize(int nSize, int nIndex)
{
    m_arrVisualSizes[SizeSlot(nIndex)] = nSize;
    return nSize;
}

bool CVzRibbonNode::SetLayoutLevel(int nLevel)
{
    bool bWrapOld = false, bWrapNew = false;
    const int nSizeOld = GetRuleSize(m_nLayoutLevel, &bWrapOld);
    const int nSizeNew = GetRuleSize(nLevel, &bWrapNew);
    // The level is stored even when the result is false, which only says that the size needed no
    // change.
    m_nLayoutLevel = nLevel;
    // A change in wrapping counts as well, since it can alter the layout while the size stays the
    // same. With the default rules, going from 9 to 8 changes the size from 2 to 1 and returns
    // true.
    if (nSizeOld != nSizeNew || bWrapOld != bWrapNew) {
        SetVisualSize(nSizeNew, 0);
        return true;
    }
    // Both levels give the same size, but the current one may have been set directly through
    // SetVisualSize. It is then brought back to the rule's size and reported as a change.
    if (GetVisualSize(0) == nSizeNew)
        return false;
    SetVisualSize(nSizeNew, 0);
    return true;
}

void CVzRibbonNode::SetRuleList(const CDWordArray& arrRules)
{
    // Copying a list onto itself would lose it, because the target is emptied before the source is
    // read.
    if (&arrRules == &m_arrRules)
        return;
    m_arrRules.RemoveAll();
    for (INT_PTR i = 0; i < arrRules.GetSize(); ++i)
        m_arrRules.Add(arrRules[i]);
}

void CVzRibbonNode::Assign(const CVzCustomizeCmdTreeNode& other)
{
    CVzCustomizeCmdTreeNode::Assign(other);
    // After the copy, an id of 0 takes the other one's value, the same rule the constructor keeps.
    if (GetCmdID(false) == 0)
        SetCmdID(GetCmdID(true));
    else if (GetCmdID(true) == 0)
        SetCmdID(GetCmdID(false), true);
    const CVzRibbonNode* pOther =
        (other.IsKindOf(RUNTIME_CLASS(CVzRibbonNode)) ? static_cast<const CVzRibbonNode*>(&other) : nullptr);
    // A source that is not a ribbon node has no sizes, levels or rules to copy, so these go back
    // to their defaults.
    if (!pOther) {
        ResetRibbonDefaults();
        return;
    }
    for (int nIndex = -1; nIndex <= 1; ++nIndex)
        SetVisualSize(pOther->GetVisualSize(nIndex), nIndex);
    SetLayoutLevel(pOther->GetLayoutLevel());
    m_nCollapseLevel = pOther->m_nCollapseLevel;
    SetRuleList(pOther->m_arrRules);
    m_iconLarge = pOther->m_iconLarge;
    m_iconSmall = pOther->m_iconSmall;
    m_dwRibbonFlags = pOther->m_dwRibbonFlags;
}

void CVzRibbonNode::Serialize(CArchive& ar)
{
    CVzCustomizeCmdTreeNode::Serialize(ar);
    if (ar.IsStoring()) {
        // The stored order is minimum, current and maximum size, level, collapse level, flags,
        // rule count and the rules. The loading branch reads the same order, so change both
        // together; existing archives depend on it.
        for (int nIndex = -1; nIndex <= 1; ++nIndex)
            ar << DWORD(GetVisualSize(nIndex));
        ar << DWORD(m_nLayoutLevel) << DWORD(m_nCollapseLevel) << m_dwRibbonFlags
           << DWORD(m_arrRules.GetSize());
        for (INT_PTR i = 0; i < m_arrRules.GetSize(); ++i)
            ar << m_arrRules[i];
    } else {
        // Emptied first because the rules read below are appended, and old ones would otherwise
        // stay in front of them.
        m_arrRules.RemoveAll();
        DWORD dwSizes[3], dwLevel = 0, dwCollapse = 0, dwCount = 0;
        ar >> dwSizes[0] >> dwSizes[1] >> dwSizes[2] >> dwLevel >> dwCollapse >> m_dwRibbonFlags >> dwCount;
        for (int nIndex = -1; nIndex <= 1; ++nIndex)
            SetVisualSize(int(dwSizes[nIndex + 1]), nIndex);
        // The level applies before the rules arrive: with none every level gives the maximum size, which
        // the current size takes until the page lays the node out again.
        SetLayoutLevel(int(dwLevel));
        m_nCollapseLevel = int(dwCollapse);
        for (DWORD i = 0; i < dwCount; ++i) {
            DWORD dwRule = 0;
            ar >> dwRule;
            m_arrRules.Add(dwRule);
        }
    }
    // The icons are outside the branches because their Serialize works in both directions. They
    // come last, large before small.
    m_iconLarge.Serialize(ar);
    m_iconSmall.Serialize(ar);
}

// ---- Icons ----

bool CVzRibbonNode::QueryDisplayTextAndIcon(LPCTSTR lpszProfileName, CVzCustomizeSite* pSite,
                                            const CVzCmdItem* pCmdItem, CString& strText, CVzCmdIcon* pIcon,
                                            int nWidth, int nHeight)
{
    if (!CVzCustomizeCmdTreeNode::QueryDisplayTextAndIcon(lpszProfileName, pSite, pCmdItem, strText, pIcon, nWidth,
                                                          nHeight))
        return false;
    // A caller that wants only the text passes no icon.
    if (!pIcon)
        return true;
    // One of the node's own icons replaces what the base call put there; with both empty, the
    // base's icon stays.
    if (!m_iconSmall.IsEmpty())
        *pIcon = m_iconSmall;
    else if (!m_iconLarge.IsEmpty())
        *pIcon = m_iconLarge;
    // A width or height of 0 or less leaves the icon at its own size.
    if (!pIcon->IsEmpty() && nWidth > 0 && nHeight > 0)
        pIcon->ScaleAll(CSize(nWidth, nHeight));
    return true;
}

CVzCmdIcon* CVzRibbonNode::GetMenuIcon(const CVzCmdItem* pCmdItem, bool bUseCommand)
{
    // The result points at a member of this node, so it is valid only as long as the node is.
    if (!m_iconLarge.IsEmpty())
        return &m_iconLarge;
    if (!m_iconSmall.IsEmpty())
        return &m_iconSmall;
    return CVzCustomizeCmdTreeNode::GetMenuIcon(pCmdItem, bUseCommand);
}

// ---- Buttons ----

CVzBarButton* CVzRibbonNode::CreateRibbonButton(CVzRibbonPage* pPage, CVzBarButton* pParent)
{
    // Declared outside the try block so that the handler can delete a button that was only partly
    // set up.
    CVzBarButton* pButton = nullptr;
    try {
        const DWORD dwStyle = GetStyle();
        CRuntimeClass* pClass = GetButtonRuntimeClass();
        const UINT nCmdId = GetCmdID(false), nEffectiveId = GetCmdID(true);
        if (pClass) {
            pButton = static_cast<CVzBarButton*>(pClass->CreateObject());
            if (!pButton)
                return nullptr;
            pButton->SetBar(pPage);
            if (nCmdId || nEffectiveId) {
                pButton->SetCmdID(nCmdId);
                // The effective id falls back to the command id, but not the other way round: 100
                // and 0 give 100 and 100, while 0 and 200 stay as they are.
                pButton->SetCmdID(nEffectiveId ? nEffectiveId : nCmdId, true);
            }
            // Also without ids: a node-less button would lose its texts, levels and icons.
            pButton->SetInitialCmdNode(this);
            pButton->SetCmdNode(this);
            if (dwStyle & kStyleSplit)
                pButton->SetSeparatedDropDown(true);
            // Adds the button's hidden bit or removes it, so the button follows the node whatever
            // its class set at creation.
            pButton->ModifyStyle((dwStyle & kStyleHidden) ? CVzBarButton::kStyleHidden : 0,
                                 (dwStyle & kStyleHidden) ? 0 : CVzBarButton::kStyleHidden);
        } else {
            // The site makes the button the command's kind asks for (a field, a box, a colour picker)
            // and binds it to the node.
            pButton = pPage->GetCustomizeSite().CreateBarButton(pPage, this, this);
            if (!pButton)
                return nullptr;
        }
        if (pParent)
            pParent->InsertChildLast(pButton);
    } catch (CException* pException) {
        // MFC exceptions are caught by pointer and released with Delete. The null returned looks
        // the same as that of a kind without a button, so BuildRibbonButtons goes on with the
        // children.
        pException->Delete();
        delete pButton;
        return nullptr;
    }
    return pButton;
}

bool CVzRibbonNode::InsertOrDiscard(CVzRibbonPage* pPage, CVzBarButton* pButton)
{
    if (pPage->InsertButtonObject(-1, pButton, false))
        return true;
    pPage->DiscardButtonTree(pButton);
    return false;
}

bool CVzRibbonNode::BuildChildren(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bSkipHidden)
{
    for (INT_PTR i = 0; i < GetNodeCount(); ++i) {
        // Nodes of other classes are passed over without counting as a failure.
        CVzRibbonNode* pChild = DYNAMIC_DOWNCAST(CVzRibbonNode, GetNodeAt(i));
        if (!pChild || (bSkipHidden && (pChild->GetStyle() & kStyleHidden)))
            continue;
        // Children are asked to create their buttons even when this node was built with bCreate
        // false.
        if (!pChild->BuildRibbonButtons(pPage, pParent, true))
            return false;
    }
    return true;
}

bool CVzRibbonNode::BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bCreate)
{
    // Nodes directly under a menu pop-up get no buttons on the page. True lets the build go on
    // with their siblings.
    if (GetParent() && (GetParent()->GetStyle() & kStyleMenuPopup))
        return true;
    CVzBarButton* pButton = bCreate ? CreateRibbonButton(pPage, pParent) : nullptr;
    // A node held by a quick access collection gets its own button, but the nodes below it are not
    // built.
    if (!DYNAMIC_DOWNCAST(CVzRibbonNodeQuickAccessButtonsCollection, GetParent())) {
        // Hidden children are skipped only when this node has no parent button. Deeper down they
        // get a button that carries the hidden style.
        if (!BuildChildren(pPage, pButton, pParent == nullptr)) {
            // The children already on the page point at the button: they go with it.
            if (pButton)
                pPage->DiscardButtonTree(pButton);
            return false;
        }
    }
    // A node without a button counts as success. As each button goes in at the end, a group with
    // children A and B ends up on the page as A, B, group.
    return !pButton || InsertOrDiscard(pPage, pButton);
}

// ---- System changes ----

void CVzRibbonNode::OnSysColorChange(CVzPaintManager* pPM)
{
    CVzCustomizeCmdTreeNode::OnSysColorChange(pPM);
    m_iconSmall.SyncSysColors(pPM);
    m_iconLarge.SyncSysColors(pPM);
}

void CVzRibbonNode::OnSettingChange(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    CVzCustomizeCmdTreeNode::OnSettingChange(pPM, wParam, lParam);
    m_iconSmall.OnSettingOrThemeChange(pPM, wParam, lParam);
    m_iconLarge.OnSettingOrThemeChange(pPM, wParam, lParam);
}

void CVzRibbonNode::OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy)
{
    CVzCustomizeCmdTreeNode::OnDisplayChange(pPM, nBitsPerPixel, cx, cy);
    m_iconSmall.OnDisplayChange(pPM, nBitsPerPixel, cx, cy);
    m_iconLarge.OnDisplayChange(pPM, nBitsPerPixel, cx, cy);
}

void CVzRibbonNode::OnThemeChanged(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    CVzCustomizeCmdTreeNode::OnThemeChanged(pPM, wParam, lParam);
    // The icons have one handler for setting and theme changes, so these calls match those in
    // OnSettingChange.
    m_iconSmall.OnSettingOrThemeChange(pPM, wParam, lParam);
    m_iconLarge.OnSettingOrThemeChange(pPM, wParam, lParam);
}
