// A menu in customize mode: its items are dragged out instead of run, dragged commands are dropped
// between them at the drop mark, an item's context menu edits the command node behind it and a text
// field's edges resize it. Every change goes into the menu's command node and the menu rebuilds itself
// from it. Nothing here applies to the button layout, nor without a customize site.
//
// Sections: the site and the mark, drop target, drag source, mouse, rebuilding, painting.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/site/VzFieldResizeCursor.h"
#include "toolkit/menus/site/VzMenuNodeSite.h"
#include "toolkit/paint/VzPaintManager.h"

namespace {

using NODE = CVzCustomizeCmdTreeNode;
using ITEM = CVzPopupMenuWnd::MENUITEMDATA;

bool IsSelfOrAncestor(const NODE* pCandidate, const NODE* pNode)
{
    for (const NODE* p = pNode; p; p = p->GetParent())
        if (p == pCandidate)
            return true;
    return false;
}

DROPEFFECT CopyOrMove(DWORD dwKeyState)
{
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

} // namespace

// ---- The site and the mark ----

CVzMenuNodeSite* CVzPopupMenuWnd::GetCustomizeSite() const
{
    for (const CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu)
        if (CVzMenuNodeSite::pfnFromWindow && pMenu->m_hWndCmdTarget)
            if (CVzMenuNodeSite* pSite = CVzMenuNodeSite::pfnFromWindow(pMenu->m_hWndCmdTarget))
                return pSite;
    return nullptr;
}

void CVzPopupMenuWnd::SetDropMarkPos(int nPos)
{
    if (nPos == m_nDropMarkPos)
        return;
    m_nDropMarkPos = nPos;
    if (IsAlive()) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

// ---- Drop target ----

DROPEFFECT CVzPopupMenuWnd::OnCommandDragOver(const CustomizeDragRecord& record, CPoint point,
                                              DWORD dwKeyState)
{
    if (IsButtonLayout() || !GetCustomizeSite() || record.IsEmpty())
        return DROPEFFECT_NONE;
    if (m_nCustomizeDragFlags & kDragRunning)
        m_nCustomizeDragFlags |= kDragFromHere;
    // A menu never takes its own command or one of the pop-ups it hangs in.
    if (IsSelfOrAncestor(record.m_pDraggedNode, m_pCmdNode))
        return DROPEFFECT_NONE;
    if (ItemGetCount() == 0)
        return CopyOrMove(dwKeyState);
    int nIndex = HitTestItem(point);
    if (nIndex < 0) {
        if (nIndex == kAreaScrollUp || nIndex == kAreaScrollDown)
            StartScrolling(nIndex);
        SetDropMarkPos(-1);
        return DROPEFFECT_NONE;
    }
    if (m_arrItems[nIndex].IsSeparator()) {
        if (nIndex == 0) {
            SetDropMarkPos(-1);
            ReleaseTrackedItem(true, true, false);
            return DROPEFFECT_NONE;
        }
        --nIndex;
    }
    RECT rcBand;
    if (!GetItemRect(nIndex, rcBand))
        return DROPEFFECT_NONE;
    SetDropMarkPos(nIndex + (point.y >= (rcBand.top + rcBand.bottom) / 2 ? 1 : 0));
    if (m_arrItems[nIndex].IsSubMenu())
        TrackItem(nIndex, true, true, false, false);
    else
        ReleaseTrackedItem(true, true, false);
    return IsAlive() ? CopyOrMove(dwKeyState) : DROPEFFECT_NONE;
}

void CVzPopupMenuWnd::OnCommandDragLeave()
{
    SetDropMarkPos(-1);
}

INT_PTR CVzPopupMenuWnd::NodeInsertPosition(int nMark, bool& bTargetStartsGroup, bool& bSeparatorAtMark) const
{
    bTargetStartsGroup = bSeparatorAtMark = false;
    int nItem = nMark;
    if (IsIndexValid(nItem) && m_arrItems[nItem].IsSeparator()) {
        bSeparatorAtMark = true;
        ++nItem;
    }
    const NODE* pTarget = IsIndexValid(nItem) ? m_arrItems[nItem].m_pCmdNode : nullptr;
    if (!pTarget || pTarget->GetParent() != m_pCmdNode)
        return -1;
    bTargetStartsGroup = (pTarget->GetStyle() & NODE::kStyleGroupStart) != 0;
    return m_pCmdNode->GetChildIndex(pTarget);
}

bool CVzPopupMenuWnd::OnCommandDrop(const CustomizeDragRecord& record, DROPEFFECT dwEffect, CPoint /*point*/,
                                    DWORD /*dwKeyState*/)
{
    CVzMenuNodeSite* pSite = GetCustomizeSite();
    const int nMark = m_nDropMarkPos;
    if (IsButtonLayout() || !pSite || !m_pCmdNode || record.IsEmpty() || dwEffect == DROPEFFECT_NONE ||
        (ItemGetCount() > 0 && nMark < 0)) {
        SetDropMarkPos(-1);
        m_nCustomizeDragFlags &= kDragRunning;
        return false;
    }
    // A drop is under way here until the menu has taken it.
    const BYTE nFlagsBefore = m_nCustomizeDragFlags;
    m_nCustomizeDragFlags |= kDragRunning;
    // Onto the dragged item's own place: nothing moves.
    {
        const int nDragged = m_nCustomizeDragIndex;
        if (IsIndexValid(nDragged) && m_arrItems[nDragged].m_pCmdNode == record.m_pDraggedNode &&
            (nMark == nDragged || nMark == nDragged + 1)) {
            m_nCustomizeDragFlags |= kDragOntoItself;
            SetDropMarkPos(-1);
            TrackItem(nDragged, true, true, false, false);
            return true;
        }
    }
    NODE* pCopy = pSite->CopyDroppedNode(record);
    if (!pCopy) {
        m_nCustomizeDragFlags = nFlagsBefore;
        SetDropMarkPos(-1);
        return false;
    }
    // The copy keeps the group start it had, except at the top of the menu, where no group can start.
    INT_PTR nPos = 0;
    if (ItemGetCount() == 0) {
        pCopy->ModifyStyle(0, NODE::kStyleGroupStart);
    } else if (nMark >= ItemGetCount()) {
        nPos = -1;
    } else {
        bool bTargetStartsGroup = false, bSeparatorAtMark = false;
        nPos = std::max<INT_PTR>(NodeInsertPosition(nMark, bTargetStartsGroup, bSeparatorAtMark), 0);
        if (nPos == 0)
            pCopy->ModifyStyle(0, NODE::kStyleGroupStart);
        // Dropped between a separator and the group's first item, the command opens the group.
        if (bTargetStartsGroup && !bSeparatorAtMark && nPos > 0) {
            pCopy->ModifyStyle(NODE::kStyleGroupStart);
            m_pCmdNode->GetNodeAt(nPos)->ModifyStyle(0, NODE::kStyleGroupStart);
        }
    }
    ReleaseTrackedItem(false, true, false);
    m_pCmdNode->InsertNode(pCopy, nPos);
    SetDropMarkPos(-1);
    RebuildInCustomizeMode();
    m_nCustomizeDragFlags = 0;
    return true;
}

// ---- Drag source ----

void CVzPopupMenuWnd::OnCommandDragComplete(DROPEFFECT dwEffect, bool bEscape, bool& /*bKeepHighlight*/)
{
    BYTE nFlags = m_nCustomizeDragFlags;
    m_nCustomizeDragFlags &= kDragRunning;
    if (!IsAlive())
        return;
    // A mark left in a menu the drag never passed over notes a drop onto itself.
    if (!(nFlags & kDragFromHere) && m_nDropMarkPos >= 0)
        nFlags |= kDragOntoItself;
    SetDropMarkPos(-1);
    ReleaseTrackedItem(true, false, false);
    // Kept where it was: cancelled, dropped onto its own place, or copied; unless the site deleted the
    // node meanwhile, and no item may still point at it.
    if (bEscape || (nFlags & kDragOntoItself) || dwEffect == DROPEFFECT_COPY) {
        bool bDeleted = false;
        if (CVzMenuNodeSite* pSite = GetCustomizeSite(); pSite && m_pCustomizeDragNode)
            pSite->QueryDragEnd(m_pCustomizeDragNode, dwEffect, bEscape, bDeleted);
        if (bDeleted && IsAlive()) {
            m_pCustomizeDragNode = nullptr;
            RebuildInCustomizeMode();
        }
        return;
    }
    // Moved away or dragged off every menu and bar: the item goes with its node.
    NODE* pNode = m_pCustomizeDragNode;
    if (!pNode || !m_pCmdNode || pNode->GetParent() != m_pCmdNode)
        return;
    pNode->RemoveFromParentMovingGroupStart();
    m_pCustomizeDragNode = nullptr;
    RebuildInCustomizeMode();
}

// ---- Mouse ----

int CVzPopupMenuWnd::HitTestFieldResizeEdge(POINT ptClient)
{
    const int nIndex = m_nCurrentIndex;
    if (!IsIndexValid(nIndex))
        return 0;
    const ITEM& item = m_arrItems[nIndex];
    RECT rcInner, rcEdit;
    if (!item.m_pCmdNode || !(item.m_pCmdNode->GetStyle() & NODE::kStyleResizableField) ||
        !item.IsInplaceEdit() || !GetItemRect(nIndex, rcInner, true))
        return 0;
    item.GetContentRect(rcEdit, rcInner, IsRightToLeft());
    SIZE sizeGrip = {6, 6};
    if (CVzPaintManager* pPM = GetPaintManager())
        pPM->GetResizingGripperSize(sizeGrip, this);
    const int nZone = std::max<int>(2, sizeGrip.cx / 2);
    if (ptClient.y < rcEdit.top || ptClient.y >= rcEdit.bottom)
        return 0;
    if (ptClient.x >= rcEdit.left && ptClient.x < rcEdit.left + nZone)
        return -1;
    if (ptClient.x >= rcEdit.right - nZone && ptClient.x < rcEdit.right)
        return 1;
    return 0;
}

bool CVzPopupMenuWnd::OnCustomizeLButtonDown(POINT ptClient)
{
    CVzMenuNodeSite* pSite = GetCustomizeSite();
    if (!pSite || IsButtonLayout() || pSite->GetResizingField())
        return false;
    const int nIndex = HitTestItem(ptClient);
    if (!IsIndexValid(nIndex) || !m_arrItems[nIndex].m_pCmdNode)
        return true;
    NODE* pNode = m_arrItems[nIndex].m_pCmdNode;
    if (const int nSide = nIndex == m_nCurrentIndex ? HitTestFieldResizeEdge(ptClient) : 0) {
        RECT rcInner, rcEdit;
        GetItemRect(nIndex, rcInner, true);
        m_arrItems[nIndex].GetContentRect(rcEdit, rcInner, IsRightToLeft());
        int nMin = 0, nMax = 0;
        pSite->GetFieldResizeLimits(nullptr, pNode, nMin, nMax);
        if (pSite->TrackFieldResize(nSide, this, nullptr, pNode, nMin, nMax, rcEdit) && IsAlive()) {
            RebuildInCustomizeMode();
            TrackItem(nIndex, false, true, false, false);
        }
        return true;
    }
    // A press that leaves the drag rectangle drags the item's command out.
    m_pCustomizeDragNode = pNode;
    m_nCustomizeDragIndex = nIndex;
    m_ptCustomizeDragPress = ptClient;
    for (CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu)
        if (pMenu->IsAlive())
            pMenu->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    TrackItem(nIndex, true, true, false, false);
    POINT ptScreen = ptClient;
    ClientToScreen(&ptScreen);
    const HWND hWnd = m_hWnd;
    if (::DragDetect(hWnd, ptScreen) && ::IsWindow(hWnd)) {
        m_nCustomizeDragFlags = kDragRunning;
        pSite->DoDragCommand(this, nullptr, pNode, nullptr);
    }
    if (!::IsWindow(hWnd))
        return true;
    m_nCustomizeDragFlags = 0;
    m_pCustomizeDragNode = nullptr;
    m_nCustomizeDragIndex = -1;
    Invalidate(FALSE);
    return true;
}

bool CVzPopupMenuWnd::OnCustomizeRButtonDown(POINT ptClient)
{
    CVzMenuNodeSite* pSite = GetCustomizeSite();
    if (!pSite || IsButtonLayout())
        return false;
    const int nIndex = HitTestItem(ptClient);
    if (!IsIndexValid(nIndex) || m_arrItems[nIndex].IsSeparator() || !m_arrItems[nIndex].m_pCmdNode)
        return true;
    NODE* pNode = m_arrItems[nIndex].m_pCmdNode;
    TrackItem(nIndex, true, true, false, false);
    pSite->SetDropHighlight(LPARAM(pNode), m_hWnd);
    Invalidate(FALSE);
    UpdateWindow();
    bool bDelete = false;
    const HWND hWnd = m_hWnd;
    const bool bChanged = pSite->TrackButtonContextMenu(nullptr, pNode, m_arrItems[nIndex].GetCmdItem(),
                                                        bDelete, nIndex > 0, this);
    if (!::IsWindow(hWnd))
        return true;
    if (pSite->GetDropHighlight() == LPARAM(pNode))
        pSite->SetDropHighlight(0, nullptr);
    if (!bChanged) {
        Invalidate(FALSE);
        return true;
    }
    ReleaseTrackedItem(false, true, false);
    if (bDelete && pNode->GetParent() == m_pCmdNode)
        pNode->RemoveFromParentMovingGroupStart();
    else if (m_pCmdNode && m_pCmdNode->GetChildIndex(pNode) == 0)
        pNode->ModifyStyle(0, NODE::kStyleGroupStart);
    RebuildInCustomizeMode();
    return true;
}

bool CVzPopupMenuWnd::OnCustomizeSetCursor()
{
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (!HitTestFieldResizeEdge(pt))
        return false;
    VzSetFieldResizeCursor();
    return true;
}

// ---- Rebuilding ----

void CVzPopupMenuWnd::RebuildInCustomizeMode()
{
    if (!IsAlive())
        return;
    BuildFromCmdTreeNode(m_hWndCmdTarget, m_pCmdNode, IsRoot());
    ShowWindow(SW_HIDE);
    CalcItemGeometry();
    ::SetWindowRgn(m_hWnd, nullptr, FALSE);
    ReleaseVisuals();
    RECT rcWindow;
    CalcWindowRect(rcWindow);
    if (m_hWindowRegion) {
        // The window owns the region from here on.
        ::SetWindowRgn(m_hWnd, m_hWindowRegion, FALSE);
        m_hWindowRegion = nullptr;
    }
    SetWindowPos(nullptr, rcWindow.left, rcWindow.top, rcWindow.right - rcWindow.left,
                 rcWindow.bottom - rcWindow.top, SWP_NOACTIVATE | SWP_NOZORDER);
    if (m_nMenuState & kStateScrolling)
        CalcItemGeometry();
    ShowWindow(SW_SHOWNA);
    Invalidate(FALSE);
}

// ---- Painting ----

void CVzPopupMenuWnd::PaintCustomizeMarks(CDC& dc, const VisibleItemDefinition_t& visible)
{
    CVzMenuNodeSite* pSite = GetCustomizeSite();
    CVzPaintManager* pPM = GetPaintManager();
    if (!pSite || !pPM)
        return;
    const int nIndex = visible.m_nIndex;
    if (m_nDropMarkPos >= 0 && (nIndex == m_nDropMarkPos || nIndex == m_nDropMarkPos - 1))
        pPM->PaintDragInsertionMarker(dc, visible.m_rcBand, nIndex == m_nDropMarkPos, false);
    const NODE* pNode = m_arrItems[nIndex].m_pCmdNode;
    if (!pNode)
        return;
    if (LPARAM(pNode) == pSite->GetDropHighlight() || pNode == pSite->GetResizingField() ||
        pNode == pSite->GetDraggedNode())
        pPM->PaintDragSourceFrame(dc, visible.m_rcBand);
}
