// CVzBarButton section: the child buttons that ribbon groups hold, and the levels of a ribbon page,
// which every button takes from its ribbon node.
#include "toolkit/bars/commandbars/VzBarButton.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"

namespace {

// The button as a child of the parent: neither the parent nor one of its ancestors.
CVzBarButton* AsChildOf(const CVzBarButton& parent, CVzBarButton* pButton)
{
    // Refusing the parent itself and its ancestors keeps the parent chain free of loops, which
    // IsAncestorOf and the recursive walks need in order to end.
    return pButton && pButton != &parent && !pButton->IsAncestorOf(&parent) ? pButton : nullptr;
}

// Takes the child from its parent's children.
void Unlink(CVzBarButton& child)
{
    CVzBarButton* pParent = child.GetParentButton();
    if (!pParent)
        return;
    const int nIndex = pParent->ChildButtonGetIndexOf(&child);
    // Removal through the parent clears the child's parent pointer too, and the false keeps the
    // child alive for its next place.
    if (nIndex >= 0)
        pParent->ChildButtonRemove(nIndex, 1, false);
    else
        child.SetParentButton(nullptr);
}

} // namespace

// Leaves the button with neither parent nor children. The children are not deleted; they lose
// their pointer to this button before the array that lists them is emptied.
void CVzBarButton::UnlinkFamily()
{
    Unlink(*this);
    for (CVzBarButton* pChild : Children())
        pChild->SetParentButton(nullptr);
    m_arrChildren.RemoveAll();
}

CVzBarButton* CVzBarButton::ChildButtonGetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetChildCount() ? m_arrChildren[nIndex] : nullptr;
}

// The child that gives up its place is detached but not deleted. A null button, a loop or an index
// outside the children changes nothing and returns false.
bool CVzBarButton::ChildButtonSetAt(int nIndex, CVzBarButton* pButton)
{
    CVzBarButton* pChild = AsChildOf(*this, pButton);
    if (!pChild || nIndex < 0 || nIndex >= GetChildCount())
        return false;
    if (pChild == m_arrChildren[nIndex])
        return true;
    // With children A, B, C, putting A at 2 first leaves B, C, so the index drops to 1 and A
    // replaces C: the result is B, A.
    Unlink(*pChild);
    // The child's leaving may have moved the place.
    nIndex = std::min(nIndex, GetChildCount() - 1);
    if (nIndex < 0)
        return ChildButtonInsert(-1, pChild);
    m_arrChildren[nIndex]->SetParentButton(nullptr);
    m_arrChildren[nIndex] = pChild;
    pChild->SetParentButton(this);
    return true;
}

bool CVzBarButton::ChildButtonInsert(int nPos, CVzBarButton* pButton)
{
    CVzBarButton* pChild = AsChildOf(*this, pButton);
    if (!pChild)
        return false;
    // The position counts after this removal: moving A to 2 within A, B, C first leaves B, C and
    // then gives B, C, A.
    Unlink(*pChild);
    if (nPos < 0 || nPos > GetChildCount())
        nPos = GetChildCount();
    m_arrChildren.InsertAt(nPos, pChild);
    pChild->SetParentButton(this);
    return true;
}

// Returns how many children were taken out, 0 for an index out of range. A negative count means
// all from nIndex on.
int CVzBarButton::ChildButtonRemove(int nIndex, int nCount, bool bDelete)
{
    if (nIndex < 0 || nIndex >= GetChildCount() || nCount == 0)
        return 0;
    // With 5 children and nIndex 3, a count of 4 is cut to 2. Subtracting instead of adding index
    // and count keeps a huge count from overflowing.
    if (nCount < 0 || nCount > GetChildCount() - nIndex)
        nCount = GetChildCount() - nIndex;
    // The children are collected here and leave the array before the first delete, so code that a
    // deletion runs does not meet a dying child in this list.
    CArray<CVzBarButton*, CVzBarButton*> removed;
    for (int i = 0; i < nCount; ++i) {
        removed.Add(m_arrChildren[nIndex + i]);
        m_arrChildren[nIndex + i]->SetParentButton(nullptr);
    }
    m_arrChildren.RemoveAt(nIndex, nCount);
    if (bDelete)
        for (INT_PTR i = 0; i < removed.GetSize(); ++i)
            DeleteChildButton(removed[i]);
    return nCount;
}

// A button is not its own ancestor, and null has none. With bDirectOnly the walk stops after the
// first parent.
bool CVzBarButton::IsAncestorOf(const CVzBarButton* pButton, bool bDirectOnly) const
{
    if (!pButton)
        return false;
    for (const CVzBarButton* pParent = pButton->GetParentButton(); pParent; pParent = pParent->GetParentButton()) {
        if (pParent == this)
            return true;
        if (bDirectOnly)
            break;
    }
    return false;
}

int CVzBarButton::ChildButtonGetIndexOf(const CVzBarButton* pButton) const
{
    if (!pButton)
        return -1;
    for (int i = 0; i < ChildButtonGetCount(); ++i)
        if (ChildButtonGetAt(i) == pButton)
            return i;
    return -1;
}

void CVzBarButton::DeleteChildButton(CVzBarButton* pChild)
{
    if (!pChild)
        return;
    CVzToolControlBar* pBar = pChild->GetBar();
    // The animation is stopped while the child still exists, before either way of deleting it.
    if (CVzAnimationSite* pSite = pChild->GetAnimationSite())
        pSite->StopAnimation(pChild);
    const int nIndex = pBar ? pBar->FindButtonIndex(pChild) : -1;
    // A child the bar holds is the bar's to delete, or its array would keep the deleted button.
    if (nIndex < 0 || !pBar->RemoveButton(nIndex, false))
        delete pChild;
}

// Goes depth first, the button before its children. bThisToo spares only the button the call
// starts at, and the same phDwp goes down the whole subtree.
void CVzBarButton::ShowKeyTipRecursive(bool bShow, const CVzCustomizeCmdKeyTip* pTyped, bool bThisToo,
                                       bool bDelayShow, HDWP* phDwp)
{
    if (bThisToo)
        ShowKeyTip(bShow, pTyped, bDelayShow, phDwp);
    for (int i = 0; i < ChildButtonGetCount(); ++i)
        if (CVzBarButton* pChild = ChildButtonGetAt(i))
            pChild->ShowKeyTipRecursive(bShow, pTyped, true, bDelayShow, phDwp);
}

// ---- Ribbon levels ----

CVzRibbonNode* CVzBarButton::GetRibbonNode() const
{
    // Null when the command node is missing or of another kind; the level methods below then
    // answer with defaults.
    return DYNAMIC_DOWNCAST(CVzRibbonNode, GetCmdNode());
}

int CVzBarButton::GetVisualSize() const
{
    const CVzRibbonNode* pNode = GetRibbonNode();
    if (!pNode)
        return kRibbonDefaultSize;
    CVzCustomizeCmdTreeNode* pParent = pNode->GetParent();
    // Buttons directly in these two collections report size 0, whatever size their own node holds.
    if (DYNAMIC_DOWNCAST(CVzRibbonNodeRightButtonsCollection, pParent) ||
        DYNAMIC_DOWNCAST(CVzRibbonNodeQuickAccessButtonsCollection, pParent))
        return 0;
    return pNode->GetVisualSize(0);
}

int CVzBarButton::GetRuleSize(int nLevel, bool* pbWrap) const
{
    if (const CVzRibbonNode* pNode = GetRibbonNode())
        return pNode->GetRuleSize(nLevel, pbWrap);
    // The wrap flag is optional, but a caller that passes one gets it set without a node too.
    if (pbWrap)
        *pbWrap = false;
    return kRibbonDefaultSize;
}

int CVzBarButton::GetLayoutLevel() const
{
    const CVzRibbonNode* pNode = GetRibbonNode();
    return pNode ? pNode->GetLayoutLevel() : kRibbonMaxLevel;
}

bool CVzBarButton::SetLayoutLevel(int nLevel)
{
    // The level is handed to the node, not kept in the button; without a node nothing changes and
    // the result is false.
    CVzRibbonNode* pNode = GetRibbonNode();
    return pNode && pNode->SetLayoutLevel(nLevel);
}

int CVzBarButton::GetCollapseLevel() const
{
    const CVzRibbonNode* pNode = GetRibbonNode();
    return pNode ? pNode->GetCollapseLevel() : kRibbonMaxLevel;
}

CRect CVzBarButton::GetMargins() const
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM ? pPM->GetRibbonButtonContentPadding(this) : CRect(0, 0, 0, 0);
}

// Walks the levels from the top down: the top level and every level whose size or wrap differs from
// the one above count.
void CVzBarButton::WidenLevelRange(int& nMin, int& nMax) const
{
    // nMin and nMax are widened, not set, so the caller must give them starting values. As the top
    // level counts for each button, nMax ends no lower than kRibbonMaxLevel.
    bool bWrapAbove = false;
    int nSizeAbove = GetRuleSize(kRibbonMaxLevel, &bWrapAbove);
    for (int nLevel = kRibbonMaxLevel; nLevel >= 0; --nLevel) {
        bool bWrap = false;
        const int nSize = GetRuleSize(nLevel, &bWrap);
        // If the top two levels share size and wrap and the third differs, the top and the third
        // count, and the second does not.
        if (nLevel == kRibbonMaxLevel || nSize != nSizeAbove || bWrap != bWrapAbove) {
            nMin = std::min(nMin, nLevel);
            nMax = std::max(nMax, nLevel);
        }
        // Each level is compared with its direct neighbour above, so a return to an earlier size
        // counts as a change again.
        nSizeAbove = nSize;
        bWrapAbove = bWrap;
    }
    // Children widen the same range, so it ends up covering the whole subtree.
    for (int i = 0; i < ChildButtonGetCount(); ++i)
        if (const CVzBarButton* pChild = ChildButtonGetAt(i))
            pChild->WidenLevelRange(nMin, nMax);
}
