// Keyboard navigation of a tool bar by the places of its buttons: Tab walks the navigable buttons in
// order, the arrow keys move to the nearest button in their direction. Bars that lay their buttons out
// in a grid (ribbon pages) switch it on through the navigation flags; their keyboard modes ask it first.
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include "toolkit/bars/commandbars/VzBarButton.h"

namespace {

// A distance beyond every button on the bar; candidates at least this far apart are never chosen.
constexpr int kFarAway = 0x7FFF;

CPoint CentreOf(const CRect& rc)
{
    return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

bool IsArrowKey(UINT nKey)
{
    return nKey == VK_LEFT || nKey == VK_RIGHT || nKey == VK_UP || nKey == VK_DOWN;
}

// Whether the candidate lies wholly beyond the current rectangle in the key's direction.
bool LiesBeyond(const CRect& rcCandidate, const CRect& rcCurrent, UINT nKey)
{
    switch (nKey) {
    case VK_LEFT:
        return rcCandidate.right <= rcCurrent.left;
    case VK_RIGHT:
        return rcCandidate.left >= rcCurrent.right;
    case VK_UP:
        return rcCandidate.bottom <= rcCurrent.top;
    default:
        return rcCandidate.top >= rcCurrent.bottom;
    }
}

// The candidate's edge that faces the current button.
int FacingEdge(const CRect& rc, UINT nKey)
{
    switch (nKey) {
    case VK_LEFT:
        return rc.right;
    case VK_RIGHT:
        return rc.left;
    case VK_UP:
        return rc.bottom;
    default:
        return rc.top;
    }
}

// Left and Up look for the largest facing edge, Right and Down for the smallest.
bool IsNearerEdge(int nEdge, int nBestEdge, UINT nKey)
{
    return nKey == VK_LEFT || nKey == VK_UP ? nEdge > nBestEdge : nEdge < nBestEdge;
}

// Each centre lies strictly inside the other's extent across the key's direction.
bool OverlapsAcross(const CRect& rcA, const CRect& rcB, UINT nKey)
{
    const CPoint ptA = CentreOf(rcA), ptB = CentreOf(rcB);
    if (nKey == VK_LEFT || nKey == VK_RIGHT)
        return ptA.y > rcB.top && ptA.y < rcB.bottom && ptB.y > rcA.top && ptB.y < rcA.bottom;
    return ptA.x > rcB.left && ptA.x < rcB.right && ptB.x > rcA.left && ptB.x < rcA.right;
}

long long SquaredDistance(CPoint ptA, CPoint ptB)
{
    const long long dx = ptA.x - ptB.x, dy = ptA.y - ptB.y;
    return dx * dx + dy * dy;
}

} // namespace

bool CVzToolControlBar::CollectNavigableButtons(CArray<CVzBarButton*, CVzBarButton*>& arrButtons) const
{
    arrButtons.RemoveAll();
    for (int i = 0; i < GetButtonCount(); ++i) {
        if (m_arrButtons[i]->IsNavigable())
            arrButtons.Add(m_arrButtons[i]);
    }
    return true;
}

int CVzToolControlBar::HandleNavigationKey(UINT nKey, int nCurrent)
{
    if (!(m_nNavigationFlags & (kNavigateHorizontal | kNavigateVertical)))
        return -1;
    if (nKey != VK_TAB && !IsArrowKey(nKey))
        return -1;
    CArray<CVzBarButton*, CVzBarButton*> arrTabOrder;
    if (nKey == VK_TAB) {
        const bool bBackwards = ::GetKeyState(VK_SHIFT) < 0;
        if (!CollectNavigableButtons(arrTabOrder))
            nKey = bBackwards ? VK_LEFT : VK_RIGHT;
    }
    const int nCount = GetButtonCount();
    if (nCount == 0)
        return -1;
    CVzBarButton* pCurrent = GetButton(nCurrent);
    if (!pCurrent || !pCurrent->IsNavigable()) {
        // Nothing selected yet: the button nearest the bar's left edge, the top one among equals.
        int nFirst = -1;
        for (int i = 0; i < nCount; ++i) {
            if (!m_arrButtons[i]->IsNavigable())
                continue;
            const CRect rc = m_arrButtons[i]->GetRect();
            const CRect rcFirst = nFirst >= 0 ? m_arrButtons[nFirst]->GetRect() : CRect();
            if (nFirst < 0 || rc.left < rcFirst.left || (rc.left == rcFirst.left && rc.top < rcFirst.top))
                nFirst = i;
        }
        return nFirst;
    }
    if (nKey == VK_TAB) {
        const INT_PTR nCollected = arrTabOrder.GetSize();
        INT_PTR nAt = 0;
        while (nAt < nCollected && arrTabOrder[nAt] != pCurrent)
            ++nAt;
        if (nAt == nCollected)
            return nCurrent;
        const INT_PTR nNext = (nAt + (::GetKeyState(VK_SHIFT) < 0 ? nCollected - 1 : 1)) % nCollected;
        return FindButtonIndex(arrTabOrder[nNext]);
    }
    const bool bHorizontalKey = nKey == VK_LEFT || nKey == VK_RIGHT;
    if (!(m_nNavigationFlags & (bHorizontalKey ? kNavigateHorizontal : kNavigateVertical)))
        return nCurrent;

    const CRect rcCurrent = pCurrent->GetRect();
    const CPoint ptCurrent = CentreOf(rcCurrent);
    int nBest = nCurrent;
    long long nBestDistance = kFarAway;
    const CVzBarButton* pBestParent = pCurrent->GetParentButton();
    int nBestEdge = nKey == VK_LEFT || nKey == VK_UP ? -kFarAway : kFarAway;
    // Pass 0 looks for a button of the current one's kind lying across from it, pass 1 for any
    // button lying across from it, pass 2 for any button in the direction.
    for (int nPass = 0; nPass < 3; ++nPass) {
        for (int i = 0; i < nCount; ++i) {
            CVzBarButton* pButton = m_arrButtons[i];
            if (i == nCurrent || i == nBest || !pButton->IsNavigable())
                continue;
            const CRect rc = pButton->GetRect();
            if (nPass == 0 && pButton->GetRuntimeClass() != pCurrent->GetRuntimeClass())
                continue;
            if (nPass < 2 && !(IsArrowKeyTarget(pButton, nKey) && OverlapsAcross(rc, rcCurrent, nKey)))
                continue;
            if (!LiesBeyond(rc, rcCurrent, nKey))
                continue;
            const int nEdge = FacingEdge(rc, nKey);
            const long long nDistance = SquaredDistance(CentreOf(rc), ptCurrent);
            bool bWins = false;
            if (IsNearerEdge(nEdge, nBestEdge, nKey)) {
                bWins = nDistance < nBestDistance;
            } else if (nEdge == nBestEdge) {
                const CVzBarButton* pBest = GetButton(nBest);
                const int nBestOffset = pBest ? abs(CentreOf(pBest->GetRect()).y - ptCurrent.y) : kFarAway;
                bWins = abs(CentreOf(rc).y - ptCurrent.y) <= nBestOffset && nDistance < nBestDistance;
            } else {
                bWins = pButton->GetParentButton() == pBestParent && nDistance < nBestDistance;
            }
            if (bWins) {
                nBest = i;
                nBestDistance = nDistance;
                nBestEdge = nEdge;
                pBestParent = pButton->GetParentButton();
            }
        }
        // A refused step answers -1 unless a later pass finds a nearer button.
        if (nBest != nCurrent && nBest >= 0 && !OnNavigationAccept(nKey, nPass, pCurrent, GetButton(nBest)))
            nBest = -1;
    }
    return nBest;
}
