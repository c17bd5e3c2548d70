// The tool bar in customize mode: a press selects a button and drags its command away, a right click
// opens the button's context menu, dragged commands are dropped between the buttons (or onto the
// dragged button's own edges to start or end a group), and a button moved elsewhere or dragged off
// the bar is removed with the separators it leaves behind.
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
using NODE = CVzCustomizeCmdTreeNode;
} // namespace

// ---- Helpers ----

bool CVzToolControlBar::IsMdiDocButtonAt(int nIndex) const
{
    // Several callers pass a neighbour's index without a range check, such as nIndex - 1 or the
    // last slot; they rely on GetButton giving null for an index off the bar, which reads here as
    // "no".
    const CVzBarButton* pButton = GetButton(nIndex);
    return pButton && pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton));
}

// Counts what is left after the expand button and an MDI document button at either end are taken
// off. Separators still count: [mdi, A, |, B, mdi, expand] starts at 6, drops to 5 and then 4, and
// the trailing mdi at index 4 leaves 3. OnCommandDragOver treats 0 as an empty bar.
int CVzToolControlBar::CountRealButtons() const
{
    int nCount = GetButtonCount();
    if (m_pContentExpand && FindButtonIndex(m_pContentExpand) >= 0)
        --nCount;
    if (nCount > 0 && IsMdiDocButtonAt(0))
        --nCount;
    // The parenthesised test counts as 1 when the expand button stands last, so nLast is the last
    // slot before it. The nLast > 0 check below keeps a lone MDI button at index 0 from being
    // subtracted twice.
    const int nLast = GetButtonCount() - 1 - (m_pContentExpand && GetButton(GetButtonCount() - 1) == m_pContentExpand);
    if (nCount > 0 && nLast > 0 && IsMdiDocButtonAt(nLast))
        --nCount;
    return nCount;
}

// Returns -1 when no button is visible. On a wrapped bar, buttons in the point's own row (or
// column, on a vertical bar) beat closer ones in another row, so a drop past the end of a short
// row stays in that row.
int CVzToolControlBar::HitTestButtonNearest(CPoint point) const
{
    // The button under the point, else the one whose centre is nearest.
    const bool bHorz = IsHorizontalBar();
    int nBest = -1;
    long long nBestDistance = 0;
    bool bAcross = false;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const CVzBarButton* pButton = m_arrButtons[i];
        if (!pButton->IsVisible() || (pButton->GetStyle() & CVzBarButton::kStyleHidden))
            continue;
        const CRect rc = pButton->GetRect();
        if (rc.PtInRect(point))
            return i;
        const bool bHoldsAcross = bHorz ? (point.y >= rc.top && point.y < rc.bottom)
                                        : (point.x >= rc.left && point.x < rc.right);
        // Once one button in the point's row has been found, buttons of other rows are out of the
        // running.
        if (bAcross && !bHoldsAcross)
            continue;
        const CPoint ptCenter = rc.CenterPoint();
        const long long dx = point.x - ptCenter.x, dy = point.y - ptCenter.y;
        const long long nDistance = dx * dx + dy * dy;
        // The first button in the point's row replaces a best from another row at any distance.
        // With rows 22 high and the point at (100, 5), a centre at (60, 11) scores 1636 and still
        // beats one at (100, 33) in the next row, which scores 784.
        if (nBest < 0 || (bHoldsAcross && !bAcross) || nDistance < nBestDistance) {
            nBest = i;
            nBestDistance = nDistance;
            bAcross = bAcross || bHoldsAcross;
        }
    }
    return nBest;
}

// The last step of a customization change. Pending painting is flushed first; the frame lays out
// its bars again only when this bar sits in a dock bar, since its size may have changed.
void CVzToolControlBar::AfterCustomizeChange()
{
    UpdateWindow();
    if (m_pDockBar) {
        Invalidate();
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
    }
}

// A group start is kept in two places that must agree: the style on the button's node and a
// separator button just before it. Returns false when nothing changes, either because no button
// stands before nIndex or because the separator is already as asked. On success the button itself
// moves: in [A, B] starting a group at 1 gives [A, |, B] with B at 2, and ending it at 2 removes
// index 1.
bool CVzToolControlBar::SetGroupStartAt(int nIndex, bool bStart)
{
    CVzBarButton* pButton = GetButton(nIndex);
    const CVzBarButton* pBefore = GetButton(nIndex - 1);
    if (!pButton || !pBefore)
        return false;
    if (bStart == pBefore->IsSeparator())
        return false;
    if (NODE* pNode = pButton->GetCmdNode(false))
        pNode->ModifyStyle(bStart ? NODE::kStyleGroupStart : 0, bStart ? 0 : NODE::kStyleGroupStart);
    // Command id 0 inserts a separator.
    return bStart ? InsertButton(nIndex, 0, true) : RemoveButton(nIndex - 1, true);
}

// Call this after a button has been removed, with the index it had, so that nIndex now names the
// button that followed it. Removing X from [A, |, X, |, B] leaves two separators in a row at 1 and
// 2, and the first goes. A separator left at the front or at the end goes too; one between two
// buttons stays. At most one is removed per call.
void CVzToolControlBar::RemoveStraySeparator(int nIndex)
{
    const CVzBarButton* pBefore = GetButton(nIndex - 1);
    const CVzBarButton* pAt = GetButton(nIndex);
    // The expand button trails the commands, so a separator right before it ends the bar just as
    // one in the last slot does.
    const bool bAtEnd = !pAt || pAt == m_pContentExpand;
    if (pBefore && pBefore->IsSeparator() && (nIndex - 1 == 0 || bAtEnd || pAt->IsSeparator()))
        RemoveButton(nIndex - 1, false);
    else if (nIndex == 0 && pAt && pAt->IsSeparator())
        RemoveButton(0, false);
}

// ---- Drop target ----

DROPEFFECT CVzToolControlBar::OnCommandDragOver(const CVzCustomizeSite::DragRecord& /*record*/, CPoint point,
                                                DWORD dwKeyState)
{
    // The zero is DROPEFFECT_NONE; below, 1 is DROPEFFECT_COPY and 2 is DROPEFFECT_MOVE, so
    // holding Ctrl turns the move into a copy.
    if (!IsCustomizable() || !m_pCustomizeSite)
        return 0;
    const DROPEFFECT dwAnswer = (dwKeyState & MK_CONTROL) ? 1 : 2;
    // A floating bar's frame is raised without being activated, so the drop point is not covered
    // and the focus stays where it was.
    if (m_pDockBar && m_pDockBar->m_bFloating) {
        if (CWnd* pFrame = GetParentFrame())
            pFrame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // With no real buttons there is nothing to aim at, so the whole bar accepts the drop and
    // OnCommandDrop picks the index itself.
    if (CountRealButtons() == 0)
        return dwAnswer;
    CVzBarButton* pOldTarget = m_pDropTargetButton;
    int nIndex = HitTestButtonNearest(point);
    // A separator is no target of its own: a point on it counts for the button before it, unless
    // that is missing or is a separator too.
    if (GetButton(nIndex) && GetButton(nIndex)->IsSeparator() && GetButton(nIndex - 1) &&
        !GetButton(nIndex - 1)->IsSeparator())
        --nIndex;
    CVzBarButton* pButton = GetButton(nIndex);
    const int nSide = pButton ? pButton->OnCustomizeDragOver(point, true) : kDropNone;
    if (nSide != kDropNone) {
        // The target and side recorded here are what OnCommandDrop acts on and PaintCustomizeMarks
        // draws.
        m_pDropTargetButton = pButton;
        m_nDropSide = nSide;
    } else {
        m_pDropTargetButton = nullptr;
        m_nDropSide = kDropNone;
    }
    // The mark moves: the bar repaints where it was and where it is.
    if (pOldTarget != m_pDropTargetButton || nSide != kDropNone)
        Invalidate(FALSE);
    UpdateWindow();
    return nSide != kDropNone ? dwAnswer : 0;
}

void CVzToolControlBar::OnCommandDragLeave()
{
    if (m_pDropTargetButton)
        Invalidate(FALSE);
    // Only the target is forgotten. m_pCustomizeSelected stays, because the drag may have started
    // on this bar and OnCommandDragComplete still needs the button.
    m_pDropTargetButton = nullptr;
    m_nDropSide = kDropNone;
    UpdateWindow();
}

bool CVzToolControlBar::OnCommandDrop(const CVzCustomizeSite::DragRecord& record, DROPEFFECT dwEffect, CPoint /*point*/,
                                      DWORD /*dwKeyState*/)
{
    // The drop point is not used: the place comes from the target and side left by the last
    // OnCommandDragOver. Returning true means the drop was taken.
    if (!IsCustomizable() || !m_pCustomizeSite || dwEffect == DROPEFFECT_NONE)
        return false;
    const bool bMove = dwEffect == DROPEFFECT_MOVE;
    if (m_pDropTargetButton) {
        const int nIndex = FindButtonIndex(m_pDropTargetButton);
        const int nSide = m_nDropSide;
        Invalidate(FALSE);
        // The target pointer may have outlived its button, so it is looked up in the array before
        // use.
        if (nIndex < 0)
            return false;
        // Stays -1 when the command comes from another bar or window, which rules out both
        // regrouping cases below.
        const int nDragged = m_pCustomizeSelected ? FindButtonIndex(m_pCustomizeSelected) : -1;
        if (bMove && nDragged == nIndex) {
            // The dragged button onto itself: its far quarter starts a group, its near quarter ends one.
            bool bChanged = false;
            if (nSide == kDropAfter) {
                // The first button cannot start a group, nor can the one right behind a leading
                // MDI button, as no command stands before it.
                const bool bRefused = nIndex == 0 || (nIndex == 1 && IsMdiDocButtonAt(0));
                bChanged = !bRefused && SetGroupStartAt(nIndex, true);
            } else if (nSide == kDropBefore && nIndex > 0) {
                bChanged = SetGroupStartAt(nIndex, false);
            }
            // A refused drop leaves the target set to the dragged button; OnCommandDragComplete
            // compares the two and so keeps the button instead of removing it.
            if (!bChanged)
                return false;
            AfterCustomizeChange();
            // Tells OnCommandDragComplete that this move only changed the grouping. Without the
            // flag it could take the button for moved away and remove it.
            m_nCustomizeFlags |= kCustomizeLastDropOnSelf;
            return true;
        }
        // Inserting before the next button would leave the dragged one where it is, so the gesture
        // is read as grouping: in [A, B, C], B dropped on the near quarter of C gives [A, |, B,
        // C]. If the group cannot start, the code falls through to the ordinary insert.
        if (bMove && nDragged >= 0 && nDragged == nIndex - 1 && nSide == kDropBefore) {
            // Onto the near quarter of the button behind it: the dragged button starts a group.
            const CVzBarButton* pBefore = GetButton(nDragged - 1);
            const bool bMayGroup = pBefore && !pBefore->IsSeparator() && !(nDragged == 1 && IsMdiDocButtonAt(0));
            if (bMayGroup && SetGroupStartAt(nDragged, true)) {
                AfterCustomizeChange();
                m_nCustomizeFlags |= kCustomizeLastDropOnSelf;
                return true;
            }
        }
        // The mark is cleared and painted away before the insert changes the buttons.
        m_pDropTargetButton = nullptr;
        m_nDropSide = kDropNone;
        UpdateWindow();
        // Dropping after the button at 3 inserts at 4, before it at 3. In a move the dragged
        // original is still on the bar now; OnCommandDragComplete removes it later.
        if (!m_pCustomizeSite->InsertDroppedNode(record, this, nSide == kDropAfter ? nIndex + 1 : nIndex, true))
            return false;
    } else if (!m_pCustomizeSite->InsertDroppedNode(record, this, IsMdiDocButtonAt(0) ? 1 : 0, true)) {
        return false;
    }
    AfterCustomizeChange();
    return true;
}

// ---- Drag source ----

void CVzToolControlBar::OnCommandDragComplete(DROPEFFECT dwEffect, bool bEscape, bool& bKeepHighlight)
{
    if (!IsCustomizable())
        return;
    // The index is looked up afresh, since a drop on this same bar may have shifted the dragged
    // button.
    const int nIndex = m_pCustomizeSelected ? FindButtonIndex(m_pCustomizeSelected) : -1;
    CVzBarButton* pDragged = GetButton(nIndex);
    CPoint ptScreen, ptCursor;
    ::GetCursorPos(&ptScreen);
    ptCursor = ptScreen;
    ScreenToClient(&ptCursor);
    // The button stays when the drag was cancelled or when the drop only changed its group.
    if (!pDragged || bEscape || (m_nCustomizeFlags & kCustomizeLastDropOnSelf)) {
        if (pDragged)
            pDragged->RedrawButton(false);
    } else if (dwEffect != DROPEFFECT_NONE && dwEffect != DROPEFFECT_MOVE) {
        // Any effect besides none and move, such as a copy, leaves the original in place.
        pDragged->RedrawButton(false);
        AfterCustomizeChange();
    } else if (m_pDropTargetButton == pDragged || (::WindowFromPoint(ptScreen) == m_hWnd &&
                                                    HitTestButton(ptCursor) == nIndex)) {
        // Let go over itself, the button is not removed. WindowFromPoint is needed besides the hit
        // test, because client coordinates alone would also match when another window covers the
        // bar there.
        bKeepHighlight = IsCustomizeMode();
    } else {
        // Moved elsewhere or dropped off the bar: the button and its node go.
        NODE* pNode = pDragged->GetCmdNode(false);
        if (m_pCustomizeSite && pNode && m_pCustomizeSite->GetPopupNode() == pNode)
            m_pCustomizeSite->CloseCustomizePopup();
        if (m_pCustomizeSite)
            m_pCustomizeSite->SetDraggedNode(nullptr);
        m_pCustomizeSelected = nullptr;
        RemoveButton(nIndex, false);
        if (pNode)
            pNode->RemoveFromParentMovingGroupStart();
        // Works with the index the button had, so it must follow RemoveButton directly, before any
        // other change to the array.
        RemoveStraySeparator(nIndex);
        RecalcButtonLayout();
        AfterCustomizeChange();
    }
    // The flag serves one drag; left set, it would keep the next moved button from being removed.
    m_nCustomizeFlags &= ~kCustomizeLastDropOnSelf;
    m_pCustomizeSelected = nullptr;
    m_pDropTargetButton = nullptr;
    m_nDropSide = kDropNone;
    Invalidate(FALSE);
    UpdateWindow();
}

// ---- Presses in customize mode ----

bool CVzToolControlBar::OnCustomizeLButtonDown(CVzBarButton* pButton, CPoint point)
{
    // False leaves the press to the caller's normal handling; true means it has been dealt with
    // here.
    if (!pButton || !m_pCustomizeSite || !IsCustomizable() || !pButton->GetCmdNode(false))
        return false;
    // Outside customize mode a command can be dragged only with Alt held; GetKeyState is negative
    // while a key is down.
    if (!IsCustomizeMode() && ::GetKeyState(VK_MENU) >= 0)
        return false;
    m_nHeldIndex = -1;
    // The press is swallowed even though this button cannot be dragged, so it does not act as a
    // normal click.
    if (!pButton->CanStartCommandDrag())
        return true;
    // Resizing needs a button highlighted by an earlier press and no modifier key, so the first
    // press near an edge selects or drags instead.
    if (IsCustomizeMode() && pButton->IsCustomizeDropHighlight() &&
        !(::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_MENU) < 0)) {
        if (const int nSide = pButton->HitTestResizeEdge(point)) {
            TrackButtonFieldResize(pButton, nSide);
            return true;
        }
    }
    SendMessage(WM_CANCELMODE);
    if (IsCustomizeMode() && pButton->HasCustomizeMenu()) {
        // A popup already open for this same node is left alone rather than closed and shown
        // again.
        if (m_pCustomizeSite->GetPopupNode() != pButton->GetCmdNode(false)) {
            m_pCustomizeSite->UpdateCustomizePopups(-2);
            CRect rcScreen = pButton->GetRect();
            ClientToScreen(&rcScreen);
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            m_pCustomizeSite->ShowCustomizePopup(pButton->GetCmdNode(false), this, ptScreen.x, ptScreen.y,
                                                 pButton->GetTrackPopupFlags(), &rcScreen);
        }
    } else {
        m_pCustomizeSite->CloseCustomizePopup();
    }
    if (!pButton->IsCustomizeDropHighlight())
        pButton->SetCustomizeDropHighlight();
    // OnCommandDrop and OnCommandDragComplete recognise the dragged button through this member, so
    // it must be set before the drag begins.
    m_pCustomizeSelected = pButton;
    m_pDropTargetButton = nullptr;
    m_nDropSide = kDropNone;
    m_nCustomizeFlags &= ~kCustomizeLastDropOnSelf;
    Invalidate(FALSE);
    UpdateWindow();
    // Waiting and dragging both run while messages are handled, and the bar's window may be
    // destroyed meanwhile. The handle is copied so it can be tested without reading the object,
    // and no member is touched once it is gone.
    const HWND hWnd = m_hWnd;
    // A press released without moving starts no drag and just leaves the button highlighted.
    if (stat_WaitMouseMoveFromPoint(this, point, WM_LBUTTONUP) && ::IsWindow(hWnd))
        m_pCustomizeSite->DoDragCommand(this, pButton->GetCmdNode(true), pButton->GetCmdNode(false), nullptr);
    if (!::IsWindow(hWnd))
        return true;
    m_pCustomizeSelected = nullptr;
    m_pDropTargetButton = nullptr;
    m_nDropSide = kDropNone;
    Invalidate(FALSE);
    return true;
}

// Expects a site to be set, which OnCustomizeLButtonDown has checked. The tracking is modal, so
// the window is tested again before the bar is laid out.
void CVzToolControlBar::TrackButtonFieldResize(CVzBarButton* pButton, int nSide)
{
    NODE* pNode = pButton->GetCmdNode(false);
    int nMin = 0, nMax = 0;
    m_pCustomizeSite->GetFieldResizeLimits(pButton, pNode, nMin, nMax);
    RECT rc = pButton->GetRect();
    const HWND hWnd = m_hWnd;
    if (!m_pCustomizeSite->TrackFieldResize(nSide, this, pButton, pNode, nMin, nMax, rc) || !::IsWindow(hWnd))
        return;
    RecalcButtonLayout();
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
    // Highlights the field again after the new layout, so that another edge press can resize it
    // straight away.
    m_pCustomizeSite->SetDropHighlight(LPARAM(pButton), m_hWnd);
    Invalidate();
}

bool CVzToolControlBar::OnCustomizeRButtonUp(CVzBarButton* pButton)
{
    // IsCustomizeMode also proves that a site is set, so m_pCustomizeSite is used below without a
    // check.
    if (!IsCustomizeMode() || !pButton)
        return false;
    NODE* pNode = pButton->GetCmdNode(false);
    if (!pNode)
        return false;
    m_pCustomizeSite->CloseCustomizePopup();
    NODE* pInitial = pButton->GetCmdNode(true);
    // The lock belongs to the initial node when there is one, else to the current node. If it is
    // refused no menu opens, yet the click counts as handled.
    if (!m_pCustomizeSite->SetLockOwner(LPARAM(pInitial ? pInitial : pNode)))
        return true;
    Invalidate();
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd);
    CVzCmdItem* pItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, pNode->GetCmdID(false)) : nullptr;
    int nIndex = FindButtonIndex(pButton);
    // Computed before the menu opens, because the menu is told whether to offer a group start: not
    // for the first button or one right behind an MDI button.
    const bool bAllowGroup = nIndex > 0 && !IsMdiDocButtonAt(nIndex - 1);
    bool bDelete = false;
    const HWND hWnd = m_hWnd;
    m_pCustomizeSite->TrackButtonContextMenu(pInitial, pNode, pItem, bDelete, bAllowGroup, this);
    m_pCustomizeSite->SetLockOwner(0);
    // The menu may have changed or destroyed the bar, so both the window and the button's index
    // are checked again before anything is touched.
    if (!::IsWindow(hWnd) || (nIndex = FindButtonIndex(pButton)) < 0)
        return true;
    if (bDelete) {
        pNode->RemoveFromParent(true);
        RemoveButton(nIndex, false);
        RemoveStraySeparator(nIndex);
    } else {
        // Brings the separator into line with the node's group style as it stands after the menu.
        // Nothing happens when they already agree.
        SetGroupStartAt(nIndex, (pNode->GetStyle() & NODE::kStyleGroupStart) != 0 && nIndex > 0);
        pButton->RedrawButton(false);
    }
    if (IsMenuBar())
        static_cast<CVzMenuControlBar*>(this)->RebuildMenuBar(true);
    RecalcButtonLayout();
    AfterCustomizeChange();
    Invalidate();
    return true;
}

// ---- Painting ----

void CVzToolControlBar::PaintCustomizeMarks(CDC& dc, CVzBarButton* pDropHighlight)
{
    // The marks show for any command drag, an Alt drag outside customize mode too.
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM)
        return;
    // The pointer is only compared with the array before it is used, so a button that has left the
    // bar draws no mark.
    if (m_pDropTargetButton && (m_nDropSide == kDropBefore || m_nDropSide == kDropAfter) &&
        FindButtonIndex(m_pDropTargetButton) >= 0)
        pPM->PaintDragInsertionMarker(dc, m_pDropTargetButton->GetRect(), m_nDropSide == kDropBefore,
                                      IsHorizontalBar());
    // A highlight passed by the caller wins; the pressed button is framed only when none is given.
    if (!pDropHighlight && m_pCustomizeSelected && FindButtonIndex(m_pCustomizeSelected) >= 0)
        pDropHighlight = m_pCustomizeSelected;
    if (pDropHighlight)
        pPM->PaintDragSourceFrame(dc, pDropHighlight->GetRect());
    // The field being resized is framed where its command shows first.
    const CVzCustomizeCmdTreeNode* pWorkedOn = m_pCustomizeSite ? m_pCustomizeSite->GetResizingField() : nullptr;
    if (!pWorkedOn)
        return;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const CVzBarButton* pButton = m_arrButtons[i];
        // Matching is by command id, and the search stops at the first button that lies in the
        // area being painted.
        if (pButton->IsVisible() && !pButton->IsSeparator() && pButton->GetCmdID() == pWorkedOn->GetCmdID() &&
            dc.RectVisible(pButton->GetRect())) {
            pPM->PaintDragSourceFrame(dc, pButton->GetRect());
            return;
        }
    }
}
