// The ribbon page's layout: the level range, levels applied to groups and their children, the search
// for the most generous level at which the groups fit (incremental with a cache, or step by step), the
// measuring and placing of the groups, the tab row and the page's size.
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNode.h"

#include <algorithm>
#include <vector>

namespace {

// The children of a button, or the page's groups without one.
template <class Visit>
void ForEachChild(const CVzRibbonPage& page, CVzBarButton* pParent, bool bBackward, Visit visit)
{
    // The count is read once before the walk, so a visitor must not add or remove children. It may
    // change their level, visibility or collapsed state.
    const int nCount = pParent ? pParent->GetChildCount() : page.GetGroupCount();
    for (int k = 0; k < nCount; ++k) {
        // Walking backward turns step k into the index from the end: with four children, steps 0
        // to 3 visit 3, 2, 1, 0.
        const int i = bBackward ? nCount - 1 - k : k;
        CVzBarButton* pChild = pParent ? pParent->GetChild(i) : page.GetGroup(i);
        if (pChild->GetStyle() & CVzBarButton::kStyleHidden)
            continue;
        // A visitor that returns false ends the walk; ReduceButtons stops this way once it has
        // made enough changes.
        if (!visit(pChild))
            return;
    }
}

} // namespace

// ---- Levels ----

void CVzRibbonPage::UpdateLevelRange()
{
    // Both ends start at the maximum, so a page without groups gets a range of one level and the
    // searches still have a level to try.
    m_nMinLevel = m_nMaxLevel = CVzRibbonNode::kMaxLevel;
    ForEachChild(*this, nullptr, false, [&](CVzBarButton* pGroup) {
        pGroup->WidenLevelRange(m_nMinLevel, m_nMaxLevel);
        const int nCollapse = pGroup->GetCollapseLevel();
        // The range must take in each collapse level, or the search would stop before the level at
        // which that group folds. If the buttons reach down to 2 and a group collapses at 1, the
        // minimum becomes 1.
        if (nCollapse >= 0) {
            m_nMinLevel = std::min(m_nMinLevel, nCollapse);
            m_nMaxLevel = std::max(m_nMaxLevel, nCollapse);
        }
        return true;
    });
}

// Brings one group, or a button below it, to a level and returns the number of changes. A result
// of 0 lets LayoutIncremental skip a new measurement.
int CVzRibbonPage::ApplyGroupLevel(CVzBarButton* pButton, int nLevel, bool bAllowCollapse)
{
    if (!pButton || (pButton->GetStyle() & CVzBarButton::kStyleHidden))
        return 0;
    // The shortcut is off while no level is recorded: ResetLayout has already given the groups the
    // maximum level, and they would be skipped before their collapsed state and children were
    // looked at.
    if (m_nLayoutLevel != kEmpty && pButton->GetLayoutLevel() == nLevel)
        return 0;
    CVzRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CVzRibbonButtonGroup, pButton);
    // Only a group without a parent button can collapse; nested ones just pass the level down.
    if (pGroup && !pGroup->GetParentButton()) {
        if (bAllowCollapse) {
            const int nCollapse = pGroup->GetCollapseLevel();
            // A group with collapse level 2 stays open at level 3 and is collapsed at level 2 and
            // below.
            const bool bCollapse = nCollapse >= nLevel && nCollapse != CVzRibbonNode::kNeverCollapse;
            if (bCollapse != pGroup->IsCollapsed()) {
                pGroup->SetCollapsed(bCollapse);
                // Collapsing hides the children and opening shows them again, at the new level.
                // However many there are, it counts as one change.
                ApplyLevelToChildren(pGroup, nLevel, !bCollapse, bCollapse, false);
                return 1;
            }
        }
        // The children of a collapsed group are hidden, so a new level for them would not alter
        // the width.
        if (pGroup->IsCollapsed())
            return 0;
    }
    int nChanges = 0;
    ForEachChild(*this, pButton, true, [&](CVzBarButton* pChild) {
        nChanges += pChild->SetLayoutLevel(nLevel) ? 1 : 0;
        nChanges += ApplyGroupLevel(pChild, nLevel, false);
        return true;
    });
    return nChanges;
}

// Sets the level on the whole subtree; a null parent stands for all the page's groups. Showing
// wins if both flags are set. Called from the page, the flags leave the groups' own visibility
// alone and act from their children downward.
void CVzRibbonPage::ApplyLevelToChildren(CVzBarButton* pParent, int nLevel, bool bShow, bool bHide,
                                         bool bExpandGroups)
{
    LockUpdates();
    ForEachChild(*this, pParent, false, [&](CVzBarButton* pChild) {
        pChild->SetLayoutLevel(nLevel);
        if (pParent) {
            if (bShow)
                pChild->SetVisible(true);
            else if (bHide)
                pChild->SetVisible(false);
        } else if (bExpandGroups) {
            if (CVzRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CVzRibbonButtonGroup, pChild))
                pGroup->SetCollapsed(false);
        }
        ApplyLevelToChildren(pChild, nLevel, bShow, bHide, false);
        return true;
    });
    UnlockUpdates();
}

// Moves up to nWanted buttons to the level, starting with the last, and returns how many changed.
// In collapse mode the groups themselves are the candidates; otherwise it is the direct children
// of each group.
int CVzRibbonPage::ReduceButtons(CVzBarButton* pParent, int nLevel, int nWanted, int nDirection,
                                 bool bCollapseMode)
{
    int nChanges = 0;
    ForEachChild(*this, pParent, true, [&](CVzBarButton* pChild) {
        if (!pParent && !bCollapseMode) {
            nChanges += ReduceButtons(pChild, nLevel, nWanted - nChanges, nDirection, false);
            if (nChanges < nWanted)
                return true;
            // When a child's change completes the wanted number, the rest of its group takes the
            // same level. The group thus steps down as a whole, and the next call moves on to the
            // group before it.
            ApplyLevelToChildren(pChild, nLevel, false, false, false);
            return false;
        }
        const int nValue = bCollapseMode ? pChild->GetCollapseLevel() : pChild->GetLayoutLevel();
        // Direction 0 lowers and any other value raises. Lowering to level 2 takes a button at 3
        // and passes over those at 2 or 1, which is what ends the repeated calls for one level.
        if (nDirection == 0 ? nValue <= nLevel : nValue >= nLevel)
            return true;
        bool bChanged = false;
        if (bCollapseMode) {
            bChanged = pChild->OnLevelChange(nLevel);
            // A group that reports a change has its children hidden along with taking the level.
            if (bChanged)
                ApplyLevelToChildren(pChild, nLevel, false, true, false);
        } else {
            bChanged = pChild->SetLayoutLevel(nLevel);
        }
        if (bChanged && ++nChanges >= nWanted) {
            if (!bCollapseMode)
                ApplyLevelToChildren(pChild, nLevel, false, false, false);
            return false;
        }
        return true;
    });
    return nChanges;
}

// ---- Layout cache ----

void CVzRibbonPage::ResetLayout()
{
    m_nLayoutBits &= ~kLayoutCollapsePass;
    // These three values are the cache LayoutIncremental relies on, and they are emptied even when
    // the page has no window.
    m_nFitWidth = m_nLayoutWidth = m_nLayoutLevel = kEmpty;
    if (!m_hWnd)
        return;
    // Goes through the array directly, so hidden groups are reset as well, which ForEachChild
    // would skip.
    for (INT_PTR i = 0; i < m_arrGroups.GetSize(); ++i) {
        CVzRibbonButtonGroup* pGroup = m_arrGroups[i];
        pGroup->SetCollapsed(false);
        pGroup->SetLayoutLevel(m_nMaxLevel);
        ApplyLevelToChildren(pGroup, CVzRibbonNode::kMaxLevel, true, false, false);
    }
}

// ---- Layout ----

// A page in a frame's caption starts with the caption row, then the tab row.
int CVzRibbonPage::GetTopOffset() const
{
    return GetTabRowHeight() + GetCaptionRowTop() + GetCaptionHeight(nullptr);
}

int CVzRibbonPage::GetCaptionRowTop() const
{
    if (!IsCaptionIntegrated() || IsCaptionComposited())
        return 0;
    int nBorder = 0;
    const int nCaption = GetCaptionHeight(&nBorder);
    return nBorder + nCaption;
}

CRect CVzRibbonPage::GetGroupAreaRect() const
{
    CRect rcClient(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&rcClient);
    // With a client height of 150, a top offset of 50 and 10 reserved below, the area runs from 50
    // to 140. The fitting step may move the bottom further down.
    return CRect(rcClient.left, rcClient.top + GetTopOffset(), rcClient.right,
                 rcClient.bottom - GetBottomReservedHeight());
}

// A trial that also writes the trial positions into the buttons. The content width is reported
// even when it is too wide, a width exactly equal to the room fits, and the area's bottom only
// ever moves down.
bool CVzRibbonPage::Fits(CDC& dc, int nWidth, CRect& rcArea, int& nContentWidth, bool bRaiseArea)
{
    int nCount = 0;
    const CSize size = MeasureGroups(dc, CPoint(0, 0), true, &nCount);
    nContentWidth = size.cx;
    if (bRaiseArea)
        rcArea.bottom = std::max(rcArea.bottom, LONG(rcArea.top + size.cy));
    return size.cx <= nWidth;
}

// Continues from the cached result where it can. The cache holds the width last laid out for, the
// width the groups then needed, and the level reached.
void CVzRibbonPage::LayoutIncremental(CDC& dc, int nWidth, CRect& rcArea, bool& bPlaceGroups)
{
    int nStart = m_nMaxLevel;
    if (m_nLayoutWidth != kEmpty) {
        // Laid out for 700 with groups needing 600, a new width of 650 changes nothing and the
        // groups stay put. At 580 the search goes on from the recorded level; at 720 it starts
        // over, since a more generous level may fit.
        if (nWidth == m_nLayoutWidth || (nWidth < m_nLayoutWidth && nWidth >= m_nFitWidth)) {
            m_nLayoutWidth = nWidth;
            bPlaceGroups = false;
            return;
        }
        if (nWidth < m_nFitWidth) {
            nStart = m_nLayoutLevel;
        } else {
            ResetLayout();
            nStart = m_nMaxLevel;
        }
    }
    if (nStart < m_nMinLevel) {
        m_nLayoutWidth = nWidth;
        return;
    }
    int nLevel = nStart, nContent = 0;
    for (;;) {
        const bool bCollapse = (m_nLayoutBits & kLayoutCollapsePass) != 0;
        if (nLevel == nStart) {
            // The starting level goes to all groups before the first measurement. On a resumed
            // search this also covers the groups the last run had not reached.
            for (INT_PTR i = m_arrGroups.GetSize() - 1; i >= 0; --i)
                ApplyGroupLevel(m_arrGroups[i], nLevel, bCollapse);
            if (Fits(dc, nWidth, rcArea, nContent, true)) {
                m_nLayoutWidth = nWidth;
                m_nFitWidth = nContent;
                m_nLayoutLevel = nLevel;
                return;
            }
        } else {
            // Further down, the groups give way one at a time from the right, with a measurement
            // after each change, so those on the left keep the more generous level as long as
            // possible.
            for (INT_PTR i = m_arrGroups.GetSize() - 1; i >= 0; --i)
                if (ApplyGroupLevel(m_arrGroups[i], nLevel, bCollapse) > 0 &&
                    Fits(dc, nWidth, rcArea, nContent, true)) {
                    m_nFitWidth = nContent;
                    m_nLayoutLevel = nLevel;
                    m_nLayoutWidth = nWidth;
                    return;
                }
        }
        if (nLevel <= m_nMinLevel) {
            // With collapsing already tried down to the minimum, the narrowest layout stands even
            // though it is too wide.
            if (bCollapse) {
                m_nLayoutWidth = nWidth;
                return;
            }
            // A second descent starts from the top with collapsing allowed: for levels 3 to 1 the
            // order is 3, 2, 1, then 3, 2, 1 again. The bit stays set until a reset, so a later,
            // narrower width resumes in this pass.
            m_nLayoutBits |= kLayoutCollapsePass;
            nLevel = m_nMaxLevel;
            m_nLayoutLevel = nLevel;
            continue;
        }
        --nLevel;
    }
}

// Keeps no widths between calls: RecalcButtonLayout first puts everything back to the maximum
// level, and this takes away one step at a time until the groups fit. The second pass collapses
// groups.
void CVzRibbonPage::LayoutStepByStep(CDC& dc, int nWidth, CRect& rcArea)
{
    int nContent = 0, nCount = 0;
    for (int nPass = 0; nPass < 2; ++nPass) {
        const bool bCollapseMode = nPass == 1;
        if (bCollapseMode)
            m_nLayoutBits |= kLayoutCollapsePass;
        int nLevel = m_nMaxLevel;
        for (;;) {
            const int nChanges = ReduceButtons(nullptr, nLevel, 1, 0, bCollapseMode);
            // The maximum level is measured even if nothing changed, because the untouched layout
            // may already fit.
            if (nChanges > 0 || nLevel == m_nMaxLevel) {
                const CSize size = MeasureGroups(dc, CPoint(0, 0), true, &nCount);
                nContent = size.cx;
                // Nothing measurable: the groups are left alone (the tab row is still placed).
                if (nCount == 0)
                    return;
                if (!bCollapseMode)
                    rcArea.bottom = std::max(rcArea.bottom, LONG(rcArea.top + size.cy));
                if (nContent <= nWidth) {
                    if (!bCollapseMode)
                        m_nLayoutBits &= ~kLayoutCollapsePass;
                    return;
                }
            }
            // The same level is tried again until it yields no more changes; only then does the
            // level drop.
            if (nChanges > 0)
                continue;
            if (nLevel <= m_nMinLevel)
                break;
            --nLevel;
        }
    }
}

void CVzRibbonPage::RecalcButtonLayout()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nWidth = rcClient.Width();
    if (m_nLayoutBits & kLayoutResetRequested) {
        ResetLayout();
        // The request is kept while the page is hidden, so each layout resets again until one runs
        // with the page visible.
        if (IsWindowVisible())
            m_nLayoutBits &= ~kLayoutResetRequested;
    }
    const int nTabRow = GetTabRowHeight(), nOffset = GetTopOffset();
    // Runs after ResetLayout too, which empties the recorded width. An incremental layout with a
    // valid cache must skip it, or the levels reached would be lost.
    if (!IsLayoutIncremental() || m_nLayoutWidth == kEmpty)
        ApplyLevelToChildren(nullptr, CVzRibbonNode::kMaxLevel, true, false, true);
    // The tab row is the lowest part of the top offset: with an offset of 80 and a row of 24 it
    // spans 56 to 80.
    CRect rcTabRow(rcClient.left, rcClient.top + nOffset - nTabRow, rcClient.right, rcClient.top + nOffset);
    AdjustTabRowRect(rcTabRow);
    CRect rcArea = GetGroupAreaRect();
    CClientDC dc(this);
    bool bPlaceGroups = true;
    // Only an expanded ordinary page or the pop-up of a tab page fits its groups to a width; other
    // pages go straight to placing.
    if ((!IsPopupPage() && IsExpanded()) || IsTabPagePopup()) {
        if (IsLayoutIncremental())
            LayoutIncremental(dc, nWidth, rcArea, bPlaceGroups);
        else
            LayoutStepByStep(dc, nWidth, rcArea);
    }
    // Must follow the fitting, which may have lowered the bottom of the area and has set the
    // groups' horizontal positions.
    if (bPlaceGroups)
        PlaceGroups(dc, rcArea);
    PlaceTabRow(dc, rcTabRow);
    PlaceGalleries(dc);
}

CSize CVzRibbonPage::MeasureGroups(CDC& dc, CPoint ptOrigin, bool bApply, int* pnCount)
{
    // Trial layouts leave the hosted controls where they are: PlaceGroups puts them on the final places.
    LockUpdates();
    int nCount = 0;
    CSize total(0, 0);
    // A page that is not expanded measures as zero with no groups counted.
    if (IsExpanded()) {
        const CRect margins = GetGroupAreaMargins();
        CPoint pt(ptOrigin.x + margins.left, ptOrigin.y + margins.top);
        int nHeight = 0;
        for (INT_PTR i = 0; i < m_arrGroups.GetSize(); ++i) {
            CVzRibbonButtonGroup* pGroup = m_arrGroups[i];
            if (!pGroup->IsShown())
                continue;
            const CSize size = pGroup->CalcLayout(dc, pt, bApply);
            pt.x += size.cx;
            total.cx += size.cx;
            nHeight = std::max(nHeight, int(size.cy));
            ++nCount;
        }
        // Groups of 120 by 60 and 80 by 66 with margins of 2 on each side give 204 by 70: widths
        // add up, the tallest group sets the height.
        total = CSize(total.cx + margins.left + margins.right, nHeight + margins.top + margins.bottom);
    }
    UnlockUpdates();
    if (pnCount)
        *pnCount = nCount;
    return total;
}

void CVzRibbonPage::PlaceGroups(CDC& dc, const CRect& rcArea)
{
    LockUpdates();
    const CRect margins = GetGroupAreaMargins();
    for (INT_PTR i = 0; i < m_arrGroups.GetSize(); ++i) {
        CVzRibbonButtonGroup* pGroup = m_arrGroups[i];
        if (!IsExpanded()) {
            pGroup->SetVisible(false);
            continue;
        }
        if (!pGroup->IsShown())
            continue;
        // Left and right come from the last measurement; only top and bottom are replaced, so all
        // groups get the same height.
        CRect rc = pGroup->GetRect();
        rc.top = rcArea.top + margins.top;
        rc.bottom = rcArea.bottom - margins.bottom;
        pGroup->SetRectForDc(dc, rc);
        pGroup->SetRect(rc);
        pGroup->OnAfterLayout(dc);
    }
    UnlockUpdates();
    // Called after the updates are unlocked, when the groups' rectangles are final.
    PlaceButtonControls();
}

void CVzRibbonPage::PlaceTabRow(CDC& dc, const CRect& rcRow)
{
    m_nTabSeparatorAlpha = 0;
    int nRight = rcRow.right;
    // Packed from the right edge inward, so the last button of the array ends up outermost.
    for (INT_PTR i = m_arrRight.GetSize() - 1; i >= 0; --i) {
        CVzBarButton* pButton = m_arrRight[i];
        if (!pButton->IsVisible() || (pButton->GetStyle() & CVzBarButton::kStyleHidden))
            continue;
        const CSize size = pButton->CalculateLayout(dc, GetDefaultButtonSize(), true);
        const int nTop = rcRow.top + (rcRow.Height() - size.cy) / 2;
        pButton->SetRect(CRect(nRight - size.cx, nTop, nRight, nTop + size.cy));
        pButton->OnAfterLayout(dc);
        nRight -= size.cx;
    }
    const int nRoom = nRight - rcRow.left;
    std::vector<CVzRibbonButtonTabPage*> tabs;
    std::vector<int> widths;
    int nTotal = 0, nShrinkable = 0;
    for (INT_PTR i = 0; i < m_arrTabs.GetSize(); ++i) {
        CVzRibbonButtonTabPage* pTab = m_arrTabs[i];
        if (!pTab->IsShown())
            continue;
        const int nWidth = pTab->CalculateLayout(dc, CSize(10, rcRow.Height()), true).cx;
        tabs.push_back(pTab);
        widths.push_back(nWidth);
        nTotal += nWidth;
        nShrinkable += nWidth > kMinTabWidth - 1 ? 1 : 0;
    }
    const int nUnshrunk = nTotal;
    auto place = [&]() {
        int x = rcRow.left;
        for (size_t i = 0; i < tabs.size(); ++i) {
            tabs[i]->SetRect(CRect(x, rcRow.top, x + widths[i], rcRow.bottom + GetTabOverlap()));
            tabs[i]->OnAfterLayout(dc);
            x += widths[i];
        }
    };
    // Placed at full width first; the tabs are placed a second time only if they had to shrink.
    place();
    if (nShrinkable > 0 && nTotal > nRoom) {
        int nCount = 0;
        for (int w : widths)
            nCount += w > kMinTabWidth ? 1 : 0;
        while (nTotal > nRoom && nCount > 0) {
            // The excess is shared evenly, the first tabs taking the remainder. If the minimum
            // were 50, tabs of 100, 80 and 60 in a room of 200 would become 86, 67 and 50 in the
            // first round. The 3 still missing come from the two wider tabs, giving 84, 66 and 50.
            const int nExcess = nTotal - nRoom, nEach = nExcess / nCount, nExtra = nExcess % nCount;
            if (nEach == 0 && nExtra == 0)
                break;
            int nSeen = 0;
            for (int& w : widths) {
                if (w <= kMinTabWidth)
                    continue;
                const int nCut = nEach + (nSeen++ < nExtra ? 1 : 0);
                const int nNew = std::max(kMinTabWidth, w - nCut);
                nTotal -= w - nNew;
                w = nNew;
            }
            // Tabs that reached the minimum drop out of the next round. When none is left above
            // it, the loop ends and the row may still be wider than the room.
            nCount = 0;
            for (int w : widths)
                nCount += w > kMinTabWidth ? 1 : 0;
        }
        place();
    }
    if (nRoom <= 0) {
        m_nTabSeparatorAlpha = 255;
    } else if (nRoom < nUnshrunk) {
        // Measured against the width before shrinking, so the separators grow stronger as the tabs
        // are squeezed. A room of 200 for 400 gives 127; a room of 300 gives 64, which is not
        // above the threshold and leaves them at 0.
        const int nAlpha = 255 - MulDiv(nRoom, 255, nUnshrunk);
        if (nAlpha > 64)
            m_nTabSeparatorAlpha = BYTE(nAlpha);
    }
}

CSize CVzRibbonPage::CalcLayoutSize(DWORD, int nLength)
{
    int nWidth = nLength;
    // A negative length asks for the parent's client width; without a window or a parent the width
    // is 0.
    if (nWidth < 0) {
        CRect rc(0, 0, 0, 0);
        if (CWnd* pParent = m_hWnd ? GetParent() : nullptr)
            pParent->GetClientRect(&rc);
        nWidth = rc.Width();
    }
    const int nHeight = GetBottomReservedHeight() + GetTopOffset() + GetGroupAreaHeight(nullptr) +
                        GetGroupCaptionHeight(nullptr);
    return CSize(nWidth, nHeight);
}
