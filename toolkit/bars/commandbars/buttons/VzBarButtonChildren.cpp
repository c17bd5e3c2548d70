// CVzBarButton section: what every button does with child buttons through the child operations (a
// plain button has none; the ribbon's kinds hold them), and the level range of a ribbon page.
#include "toolkit/bars/commandbars/VzBarButton.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzToolControlBar.h"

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
    if (CVzAnimationSite* pSite = pChild->GetAnimationSite())
        pSite->StopAnimation(pChild);
    const int nIndex = pBar ? pBar->FindButtonIndex(pChild) : -1;
    // A child the bar holds is the bar's to delete, or its array would keep the deleted button.
    if (nIndex < 0 || !pBar->RemoveButton(nIndex, false))
        delete pChild;
}

void CVzBarButton::ShowKeyTipRecursive(bool bShow, const CVzCustomizeCmdKeyTip* pTyped, bool bThisToo,
                                       bool bDelayShow, HDWP* phDwp)
{
    if (bThisToo)
        ShowKeyTip(bShow, pTyped, bDelayShow, phDwp);
    for (int i = 0; i < ChildButtonGetCount(); ++i)
        if (CVzBarButton* pChild = ChildButtonGetAt(i))
            pChild->ShowKeyTipRecursive(bShow, pTyped, true, bDelayShow, phDwp);
}

// Walks the levels from the top down: the top level and every level whose size or wrap differs from
// the one above count.
void CVzBarButton::WidenLevelRange(int& nMin, int& nMax) const
{
    bool bWrapAbove = false;
    int nSizeAbove = GetRuleSize(kRibbonMaxLevel, &bWrapAbove);
    for (int nLevel = kRibbonMaxLevel; nLevel >= 0; --nLevel) {
        bool bWrap = false;
        const int nSize = GetRuleSize(nLevel, &bWrap);
        if (nLevel == kRibbonMaxLevel || nSize != nSizeAbove || bWrap != bWrapAbove) {
            nMin = std::min(nMin, nLevel);
            nMax = std::max(nMax, nLevel);
        }
        nSizeAbove = nSize;
        bWrapAbove = bWrap;
    }
    for (int i = 0; i < ChildButtonGetCount(); ++i)
        if (const CVzBarButton* pChild = ChildButtonGetAt(i))
            pChild->WidenLevelRange(nMin, nMax);
}
