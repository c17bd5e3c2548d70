// CVzControlBar's share-out of a row's lengths: a hidden bar remembers its length, and when it shows
// again the other resizable bars of its row give it back one pixel at a time in turn, none below its
// least length; a bar contracted in its row takes it all back when it gets the focus; a bar returning from auto-hide reserves its length the same way before it shows. A
// nested container follows its bars' visibility.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include <algorithm>

#include "toolkit/bars/controlbar/VzRowExtents.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDockDynBar.h"
#include "toolkit/bars/docking/VzDockDynTabBar.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"

namespace {
using namespace VzRowExtents;

bool IsHorizontalRow(UINT nDockBarID)
{
    return nDockBarID == CVzControlBar::kDockBarTop || nDockBarID == CVzControlBar::kDockBarBottom;
}

// The givers give nAmount pixels in turns of one pixel, starting with the first; a giver at its least
// length leaves.
void GiveInTurns(CArray<CVzControlBar*, CVzControlBar*>& arrGivers, int nAmount, bool bHorz)
{
    INT_PTR nTurn = 0;
    while (nAmount > 0 && arrGivers.GetSize() > 0) {
        if (nTurn >= arrGivers.GetSize())
            nTurn = 0;
        CVzControlBar* pGiver = arrGivers[nTurn];
        if (LengthOf(*pGiver, bHorz) <= MinLengthOf(*pGiver, bHorz)) {
            arrGivers.RemoveAt(nTurn);
            continue;
        }
        --LengthOf(*pGiver, bHorz);
        --nAmount;
        ++nTurn;
    }
}

// A nested container shows with its first shown bar and hides with its last one; a hidden container
// takes the containers nested in it along.
void ShowOrHideNestedContainer(CVzControlBar& bar)
{
    const bool bVisible = bar.IsVisible() != FALSE;
    if (auto* pInner = DYNAMIC_DOWNCAST(CVzDockDynBar, bar.m_pDockBar)) {
        auto* pContainer = DYNAMIC_DOWNCAST(CControlBar, pInner->GetParent());
        if (pContainer && bVisible && !pContainer->IsVisible())
            bar.m_pDockSite->ShowControlBar(pContainer, TRUE, TRUE);
        else if (pContainer && !bVisible && pInner->GetDockedVisibleCount() == 0 && pContainer->IsVisible())
            bar.m_pDockSite->ShowControlBar(pContainer, FALSE, TRUE);
    }
    if (bVisible || !bar.IsKindOf(RUNTIME_CLASS(CVzDynControlBar)))
        return;
    auto* pThisContainer = static_cast<CVzDynControlBar*>(&bar);
    if (!pThisContainer->GetInnerDockBar())
        return;
    CArray<CControlBar*, CControlBar*> arrBars;
    pThisContainer->GetInnerDockBar()->CollectBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        if (arrBars[i]->IsKindOf(RUNTIME_CLASS(CVzDynControlBar)))
            arrBars[i]->DelayShow(FALSE);
}
} // namespace

void CVzControlBar::RedistributeRowOnShowHide()
{
    const int nSaved = m_nSavedRowLength;
    m_nSavedRowLength = 0;
    if ((!m_pDockBar && !IsInFixedMode()) || IsAutoHidden() || stat_GetDraggingBar() ||
        stat_GetBarBeingFloated() || IsFixedMode() || IsFixedDockStyle() || !m_pDockSite || !m_pDockBar ||
        IsInPrintPreview())
        return;
    if (m_nTrackingModes & kTrackInternalSizing)
        return;
    m_nSavedRowLength = nSaved;
    m_nTrackingModes |= kTrackInternalSizing;
    UpdateRowLengthRecord();
    ShowOrHideNestedContainer(*this);
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pFrame->RecalcLayout();
    m_nTrackingModes &= ~kTrackInternalSizing;
}

void CVzControlBar::UpdateRowLengthRecord()
{
    if ((!m_pDockBar && !IsInFixedMode()) || IsAutoHidden() || IsFixedMode() || IsFixedDockStyle() ||
        !m_pDockSite || !m_pDockBar)
        return;
    if (IsKindOf(RUNTIME_CLASS(CVzDynControlBar)) &&
        !static_cast<const CVzDynControlBar*>(this)->IsSeparatorLeaveHandled())
        return;
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, GetParentTabbedBar()); pTabbed && pTabbed != this)
        pTabbed->UpdateBarTab(this);
    const UINT nID = UINT(m_pDockBar->GetDlgCtrlID());
    if (nID == kDockBarFloat)
        return;
    const bool bHorz = IsHorizontalRow(nID);
    if (!IsVisible()) {
        m_nSavedRowLength = LengthOf(*this, bHorz);
        return;
    }
    const int nSaved = m_nSavedRowLength;
    m_nSavedRowLength = 0;
    if (nSaved == 0)
        return;
    CArray<CVzControlBar*, CVzControlBar*> arrGivers;
    CollectRowToolkitBars(arrGivers, true);
    for (INT_PTR i = arrGivers.GetSize() - 1; i >= 0; --i) {
        CVzControlBar* pBar = arrGivers[i];
        if (pBar == this || !pBar->IsVisible() || pBar->IsFixedMode() ||
            LengthOf(*pBar, bHorz) <= MinLengthOf(*pBar, bHorz))
            arrGivers.RemoveAt(i);
    }
    GiveInTurns(arrGivers, nSaved, bHorz);
}

void CVzControlBar::ReserveRowExtent()
{
    if (IsVisible() || IsFloating() || !m_pDockBar)
        return;
    CArray<CVzControlBar*, CVzControlBar*> arrGivers;
    CollectRowToolkitBars(arrGivers, true);
    for (INT_PTR i = arrGivers.GetSize() - 1; i >= 0; --i) {
        CVzControlBar* pBar = arrGivers[i];
        if (pBar == this || !pBar->IsVisible() || pBar->IsFixedMode() || pBar->IsFixedDockStyle())
            arrGivers.RemoveAt(i);
    }
    const bool bHorz = IsHorizontalRow(UINT(m_pDockBar->GetDlgCtrlID()));
    if (LengthOf(*this, bHorz) == 0)
        LengthOf(*this, bHorz) = MinLengthOf(*this, bHorz);
    int nThickness = 0;
    for (INT_PTR i = 0; i < arrGivers.GetSize() && nThickness <= 0; ++i)
        nThickness = ThicknessOf(*arrGivers[i], bHorz);
    GiveInTurns(arrGivers, LengthOf(*this, bHorz), bHorz);
    if (nThickness > 0)
        ThicknessOf(*this, bHorz) = nThickness;
}

void CVzControlBar::MaximizeOnRow()
{
    if (!m_pDockBar || IsFixedMode() || IsFloating())
        return;
    const bool bHorz = IsHorizontalRow(UINT(m_pDockBar->GetDlgCtrlID()));
    CArray<CVzControlBar*, CVzControlBar*> arrRow;
    CollectRowToolkitBars(arrRow, true);
    int nFreed = 0;
    for (INT_PTR i = 0; i < arrRow.GetSize(); ++i) {
        CVzControlBar* pBar = arrRow[i];
        if (pBar == this || !pBar->IsVisible() || pBar->IsFixedMode())
            continue;
        const int nMin = MinLengthOf(*pBar, bHorz);
        nFreed += int(std::max<LONG>(LengthOf(*pBar, bHorz) - nMin, 0));
        LengthOf(*pBar, bHorz) = std::min<LONG>(LengthOf(*pBar, bHorz), nMin);
    }
    if (nFreed == 0)
        return;
    LengthOf(*this, bHorz) += nFreed;
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
}

bool CVzControlBar::IsSingleInFloatingFrame() const
{
    CFrameWnd* pFrame = m_hWnd ? GetParentFrame() : nullptr;
    if (!m_pDockSite || !IsVisible() || IsFixedMode() || !pFrame ||
        !pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        return false;
    for (POSITION pos = m_pDockSite->m_listControlBars.GetHeadPosition(); pos;) {
        CControlBar* pListed = static_cast<CControlBar*>(m_pDockSite->m_listControlBars.GetNext(pos));
        CVzControlBar* pOther = DYNAMIC_DOWNCAST(CVzControlBar, pListed);
        if (!pOther || pOther == this || !pOther->m_pDockSite || !pOther->m_pDockBar || pOther->IsFixedMode())
            continue;
        // A nested container counts through its bars, a tab group as one bar (its tabs do not count).
        const bool bTabGroup = pOther->IsKindOf(RUNTIME_CLASS(CVzDynTabControlBar));
        if (pOther->IsKindOf(RUNTIME_CLASS(CVzDynControlBar)) && !bTabGroup)
            continue;
        auto* pOtherDockBar = DYNAMIC_DOWNCAST(CVzDockBar, pOther->m_pDockBar);
        if (!pOtherDockBar || !pOtherDockBar->m_hWnd || pOtherDockBar->IsKindOf(RUNTIME_CLASS(CVzDockDynTabBar)))
            continue;
        if (pOther->m_hWnd && pOther->GetParentFrame() == pFrame && pOther->IsVisible())
            return false;
    }
    return true;
}
