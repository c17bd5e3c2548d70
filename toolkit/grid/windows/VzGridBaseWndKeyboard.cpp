// CVzGridBaseWnd: the keyboard. Arrow, Home, End and page keys move the focus and the selection (or
// scroll, by selection kind and modifier); clipboard and editing keys, window messages and menu
// commands become numbered edit operations; Tab moves between columns or rows when enabled.
#include "toolkit/grid/windows/VzGridBaseWnd.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/editors/VzGridInplaceEdit.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "framework/include/afxres.h"

namespace {

// The framework's edit commands and the edit operations they stand for.
struct EditCommand
{
    UINT nId;
    DWORD dwCode;
};
constexpr EditCommand kEditCommands[] = {
    {ID_EDIT_COPY, CVzGridBaseWnd::kEditCopy},       {ID_EDIT_CUT, CVzGridBaseWnd::kEditCut},
    {ID_EDIT_PASTE, CVzGridBaseWnd::kEditPaste},     {ID_EDIT_UNDO, CVzGridBaseWnd::kEditUndo},
    {ID_EDIT_REDO, CVzGridBaseWnd::kEditRedo},       {ID_EDIT_FIND, CVzGridBaseWnd::kEditFind},
    {ID_EDIT_REPLACE, CVzGridBaseWnd::kEditReplace}, {ID_EDIT_SELECT_ALL, CVzGridBaseWnd::kEditSelectAll},
    {ID_EDIT_CLEAR, CVzGridBaseWnd::kEditClear}};

// Modifier kinds of a shortcut.
enum KeyMods
{
    kModsNone,
    kModsCtrl,
    kModsShift,
    kModsCtrlShift,
    kModsOther
};

KeyMods ReadKeyMods()
{
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    const bool bShift = ::GetKeyState(VK_SHIFT) < 0;
    if (::GetKeyState(VK_MENU) < 0)
        return kModsOther;
    return bCtrl ? (bShift ? kModsCtrlShift : kModsCtrl) : (bShift ? kModsShift : kModsNone);
}

// The shortcuts, matched in this order (a later match overrides an earlier one).
struct KeyShortcut
{
    DWORD dwCode;
    UINT nKey;
    KeyMods mods;
};
constexpr KeyShortcut kShortcuts[] = {
    {CVzGridBaseWnd::kEditCopy, 'C', kModsCtrl},       {CVzGridBaseWnd::kEditCopy, VK_INSERT, kModsCtrl},
    {CVzGridBaseWnd::kEditPaste, 'V', kModsCtrl},      {CVzGridBaseWnd::kEditPaste, VK_INSERT, kModsShift},
    {CVzGridBaseWnd::kEditCut, 'X', kModsCtrl},        {CVzGridBaseWnd::kEditCut, VK_DELETE, kModsShift},
    {CVzGridBaseWnd::kEditSelectAll, 'A', kModsCtrl},  {CVzGridBaseWnd::kEditClear, VK_DELETE, kModsNone},
    {CVzGridBaseWnd::kEditUndo, 'Z', kModsCtrl},       {CVzGridBaseWnd::kEditRedo, 'Y', kModsCtrl},
    {CVzGridBaseWnd::kEditFind, 'F', kModsCtrl},       {CVzGridBaseWnd::kEditReplace, 'H', kModsCtrl},
    {CVzGridBaseWnd::kEditDerived, 'G', kModsCtrl},    {CVzGridBaseWnd::kEditRefresh, 'R', kModsCtrl}};

} // namespace

// ---- Edit operations ----

// An expanded cell would cover what a key changes; any key ends it with every other mode.
void CVzGridBaseWnd::CancelModeIfExpanded()
{
    if (m_pContentExpandWnd && m_pContentExpandWnd->GetSafeHwnd() && m_pContentExpandWnd->IsShown())
        CancelAnyMode();
}

bool CVzGridBaseWnd::OnBaseGridKey(bool bDown, UINT nChar, UINT, UINT)
{
    CancelModeIfExpanded();
    const DWORD dwMask = GetEditOperationsMask();
    const KeyMods mods = ReadKeyMods();
    if (dwMask == 0 || mods == kModsOther)
        return false;
    DWORD dwMatch = 0;
    for (const KeyShortcut& shortcut : kShortcuts) {
        if ((dwMask & shortcut.dwCode) && shortcut.nKey == nChar && shortcut.mods == mods)
            dwMatch = shortcut.dwCode;
    }
    if (dwMatch == 0)
        return false;
    return bDown ? DoEditOperation(dwMatch, nullptr, true) : true;
}

bool CVzGridBaseWnd::OnBaseGridSysKey(bool, UINT, UINT, UINT)
{
    CancelModeIfExpanded();
    return false;
}

bool CVzGridBaseWnd::DoEditOperation(DWORD dwCode, CCmdUI* pCmdUI, bool bRedraw)
{
    // The base has no data: it knows select all, refresh and the four focus moves; the grid with
    // data adds the clipboard. Undo, redo, find and replace have no behaviour here.
    switch (dwCode) {
    case kEditSelectAll: {
        const bool bEnabled = GetHorzScrollMode() != kModeVirtual && GetVertScrollMode() != kModeVirtual &&
                              m_nColumnCount > 0 && m_nRowCount > 0;
        if (pCmdUI) {
            pCmdUI->Enable(bEnabled);
            return true;
        }
        if (!bEnabled)
            return false;
        CancelAnyMode();
        return AddToSelection(CRect(0, 0, m_nColumnCount - 1, m_nRowCount - 1), true, false, bRedraw);
    }
    case kEditRefresh:
        if (pCmdUI) {
            pCmdUI->Enable(TRUE);
            return true;
        }
        CancelAnyMode();
        SetScrollPositions(-1, -1, true);
        return true;
    case kEditNextColumn:
    case kEditPrevColumn:
    case kEditNextRow:
    case kEditPrevRow:
        return MoveFocusByEditOperation(dwCode, pCmdUI, bRedraw);
    case kEditCopy:
    case kEditCut:
    case kEditPaste:
    case kEditUndo:
    case kEditRedo:
    case kEditFind:
    case kEditReplace:
    case kEditDerived:
    case kEditClear:
    case kEditDragCopy:
    case kEditDragPaste:
        if (pCmdUI)
            pCmdUI->Enable(FALSE);
        return pCmdUI != nullptr;
    default:
        if (pCmdUI)
            pCmdUI->Enable(FALSE);
        return true;
    }
}

bool CVzGridBaseWnd::MoveFocusByEditOperation(DWORD dwCode, CCmdUI* pCmdUI, bool bRedraw)
{
    const bool bColumns = dwCode == kEditNextColumn || dwCode == kEditPrevColumn;
    const int nStep = dwCode == kEditNextColumn || dwCode == kEditNextRow ? 1 : -1;
    const CPoint ptFocus = GetFocusCell();
    const bool bEnabled =
        (bColumns ? m_nColumnCount : m_nRowCount) >= 2 && ptFocus.x >= 0 && ptFocus.y >= 0;
    if (pCmdUI) {
        pCmdUI->Enable(bEnabled);
        return true;
    }
    // Answered true even at the edge: Tab stays in the grid instead of moving to the next control.
    if (!bEnabled)
        return true;
    CPoint ptTarget = ptFocus;
    (bColumns ? ptTarget.x : ptTarget.y) += nStep;
    if (ptTarget.x < 0 || ptTarget.y < 0 || ptTarget.x >= m_nColumnCount || ptTarget.y >= m_nRowCount)
        return true;
    const CWnd* pFocused = CWnd::FromHandlePermanent(::GetFocus());
    const bool bWasEditing = pFocused && dynamic_cast<const CVzGridInplaceEdit*>(pFocused) != nullptr;
    CancelAnyMode();
    SetFocusCell(nullptr, ptTarget, true, true, true, bRedraw);
    if (bWasEditing && !(GetEditOperationsMask() & kEditMaskNoEditRestart))
        EditCellAt(-1, -1, 0, 0, nullptr);
    return true;
}

void CVzGridBaseWnd::CancelAnyMode()
{
    if (m_hWnd)
        SendMessage(WM_CANCELMODE);
}

BOOL CVzGridBaseWnd::PreTranslateMessage(MSG* pMsg)
{
    // The own tool tip control sees the mouse through its relay, except under an open menu.
    if (m_wndToolTip.GetSafeHwnd() && !GetTipWindow() && !CVzPopupMenuWnd::stat_IsTopMenuOpen())
        m_wndToolTip.RelayEvent(pMsg);
    // The framework hands the grid the keys of its child windows too: Tab in an in-place editor moves on.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
        const DWORD dwMask = GetEditOperationsMask();
        const bool bColumnPair = (dwMask & (kEditNextColumn | kEditPrevColumn)) == (kEditNextColumn | kEditPrevColumn);
        const bool bRowPair = (dwMask & (kEditNextRow | kEditPrevRow)) == (kEditNextRow | kEditPrevRow);
        const KeyMods mods = ReadKeyMods();
        if ((bColumnPair || bRowPair) && (mods == kModsNone || mods == kModsShift)) {
            const DWORD dwCode = mods == kModsNone ? (bColumnPair ? kEditNextColumn : kEditNextRow)
                                                   : (bColumnPair ? kEditPrevColumn : kEditPrevRow);
            if ((dwMask & dwCode) && DoEditOperation(dwCode, nullptr, true))
                return TRUE;
        }
    }
    return CVzScrollItemWnd::PreTranslateMessage(pMsg);
}

LRESULT CVzGridBaseWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD dwCode = 0;
    switch (message) {
    case WM_CUT:
        dwCode = kEditCut;
        break;
    case WM_COPY:
        dwCode = kEditCopy;
        break;
    case WM_PASTE:
        dwCode = kEditPaste;
        break;
    case WM_CLEAR:
        dwCode = kEditClear;
        break;
    case WM_UNDO:
        dwCode = kEditUndo;
        break;
    default:
        break;
    }
    if (dwCode && (GetEditOperationsMask() & dwCode) && DoEditOperation(dwCode, nullptr, true))
        return message == WM_UNDO ? TRUE : 0;
    if (message == WM_NOTIFY && m_wndToolTip.GetSafeHwnd()) {
        // The own tip comes to the top of the z-order when it shows, above the in-place editors.
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (pHeader && pHeader->hwndFrom == m_wndToolTip.m_hWnd && pHeader->code == TTN_SHOW)
            m_wndToolTip.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    }
    return CVzScrollItemWnd::WindowProc(message, wParam, lParam);
}

BOOL CVzGridBaseWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    for (const EditCommand& command : kEditCommands) {
        if (command.nId != nID || !(GetEditOperationsMask() & command.dwCode))
            continue;
        if (nCode == int(CN_UPDATE_COMMAND_UI))
            DoEditOperation(command.dwCode, static_cast<CCmdUI*>(pExtra), true);
        else if (nCode == CN_COMMAND && !pExtra)
            DoEditOperation(command.dwCode, nullptr, true);
        return TRUE;
    }
    return CVzScrollItemWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Keys ----

void CVzGridBaseWnd::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    HideTips();
    if (!OnBaseGridSysKey(true, nChar, nRepCnt, nFlags))
        CVzScrollItemWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CVzGridBaseWnd::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!OnBaseGridSysKey(false, nChar, nRepCnt, nFlags))
        CVzScrollItemWnd::OnSysKeyUp(nChar, nRepCnt, nFlags);
}

void CVzGridBaseWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!OnBaseGridKey(false, nChar, nRepCnt, nFlags))
        CVzScrollItemWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CVzGridBaseWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    HideTips();
    if (m_nTrackingMode == kTrackDragPending)
        return;
    if (m_nTrackingMode != kTrackNone) {
        SendMessage(WM_CANCELMODE);
        return;
    }
    if (OnBaseGridKey(true, nChar, nRepCnt, nFlags))
        return;
    if (nChar == VK_TAB) {
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_NEXTDLGCTL, ::GetKeyState(VK_SHIFT) < 0, FALSE);
        return;
    }
    CRect rcInner;
    GetClientLayoutRect(rcInner);
    if (rcInner.IsRectEmpty())
        return;
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        OnKeyMove(nChar, nRepCnt);
        return;
    case VK_RETURN:
    case VK_F2:
        OnBaseGridKeyStartEdit(nFlags, nChar);
        return;
    default:
        CVzScrollItemWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
}

void CVzGridBaseWnd::ScrollByKey(bool bHorz, UINT nCode)
{
    if (!IsScrollBarVisible(bHorz))
        return;
    CScrollBar* pBar = GetScrollBarCtrl(bHorz ? SB_HORZ : SB_VERT);
    SendMessage(bHorz ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(nCode, 0),
                reinterpret_cast<LPARAM>(pBar ? pBar->m_hWnd : nullptr));
    InvalidateLayout();
    RefreshAfterResize(true);
    UpdateHover();
}

bool CVzGridBaseWnd::FullyVisibleLines(bool bColumns, int& nFirst, int& nLast)
{
    CRect rcInner;
    GetClientLayoutRect(rcInner);
    GridHitInfo hitNear(CPoint(rcInner.left, rcInner.top));
    GridHitInfo hitFar(bColumns ? CPoint(rcInner.right - 1, rcInner.top) : CPoint(rcInner.left, rcInner.bottom - 1));
    HitTest(hitNear, false, false, false);
    HitTest(hitFar, false, false, false);
    const auto Index = [bColumns](const GridHitInfo& hit) { return bColumns ? hit.m_nCellColumn : hit.m_nCellRow; };
    const auto Start = [bColumns](const CRect& rc) { return bColumns ? rc.left : rc.top; };
    const auto End = [bColumns](const CRect& rc) { return bColumns ? rc.right : rc.bottom; };
    nFirst = Index(hitNear);
    if (nFirst >= 0 && Start(hitNear.m_rcCellOuter) < Start(rcInner))
        ++nFirst;
    nLast = Index(hitFar);
    if (nLast < 0 && IsUnlimitedAxis(bColumns) && nFirst >= 0) {
        // The data of an unlimited axis ends before the view does: its last line is searched for, at
        // most as many as the view has pixels.
        const int nBound = nFirst + (bColumns ? rcInner.Width() : rcInner.Height());
        for (nLast = nFirst; nLast < nBound && !IsLineOutOfRange(bColumns, nLast + 1);)
            ++nLast;
    } else if (nLast < 0) {
        nLast = (bColumns ? m_nColumnCount : m_nRowCount) - 1;
    } else if (End(hitFar.m_rcCellOuter) > End(rcInner))
        --nLast;
    if (nLast < nFirst)
        nLast = nFirst;
    return nFirst >= 0;
}

bool CVzGridBaseWnd::FullyVisibleRows(int& nFirst, int& nLast)
{
    return FullyVisibleLines(false, nFirst, nLast);
}

bool CVzGridBaseWnd::IsUnlimitedAxis(bool bColumns) const
{
    return (bColumns ? GetHorzScrollMode() : GetVertScrollMode()) == kModeVirtual;
}

bool CVzGridBaseWnd::IsLineOutOfRange(bool bColumns, int nIndex) const
{
    return bColumns ? IsColumnOutOfRange(nIndex, kAreaInner) : IsRowOutOfRange(nIndex, kAreaInner);
}

// An arrow on an unlimited axis: the view scrolls at its ends instead of the focus leaving it, and
// the focus stops at the last line that holds data.
int CVzGridBaseWnd::StepOnUnlimitedAxis(bool bColumns, int nIndex, bool bForward, int nStep)
{
    if (!bForward) {
        if (nIndex == 0) {
            ScrollByKey(bColumns, SB_LINEUP);
            return 0;
        }
        return nIndex - nStep < 0 ? 0 : nIndex - nStep;
    }
    const int nNext = nIndex + nStep;
    if (IsLineOutOfRange(bColumns, nNext))
        return nIndex;
    int nFirst, nLast;
    if (!HasItemRangeEnd(bColumns) && FullyVisibleLines(bColumns, nFirst, nLast) && nNext > nLast) {
        // The next line scrolls in under the focus, which stays at the view's end.
        ScrollByKey(bColumns, SB_LINEDOWN);
        return nIndex;
    }
    return nNext;
}

// The last line to move to on an unlimited axis: the last fully visible one that holds data; -1
// when not even the first one does.
int CVzGridBaseWnd::LastLineOnUnlimitedAxis(bool bColumns, int nFrom)
{
    int nIndex = nFrom;
    if (nIndex < 0) {
        int nFirst;
        FullyVisibleLines(bColumns, nFirst, nIndex);
    }
    while (nIndex >= 0 && IsLineOutOfRange(bColumns, nIndex))
        --nIndex;
    return nIndex;
}

// Moves the focus and the selection by one navigation key (or scrolls, by kind and modifier).
void CVzGridBaseWnd::OnKeyMove(UINT nChar, UINT nRepeat)
{
    const KeyMods mods = ReadKeyMods();
    const DWORD dwKind = GetSelectionKind();
    const int nStep = nRepeat < 1 ? 1 : int(nRepeat);
    const bool bHorzKey = nChar == VK_LEFT || nChar == VK_RIGHT;
    const bool bVertKey = nChar == VK_UP || nChar == VK_DOWN;
    const bool bPageKey = nChar == VK_PRIOR || nChar == VK_NEXT;
    const bool bEndKey = nChar == VK_HOME || nChar == VK_END;
    const bool bForward = nChar == VK_RIGHT || nChar == VK_DOWN || nChar == VK_END || nChar == VK_NEXT;

    // Keys that scroll instead of moving the focus.
    if (dwKind == kSelectNone) {
        if (bHorzKey || bVertKey)
            ScrollByKey(bHorzKey, bForward ? SB_LINEDOWN : SB_LINEUP);
        else if (bEndKey)
            ScrollByKey(mods != kModsCtrl, bForward ? SB_BOTTOM : SB_TOP);
        else if (mods == kModsNone || mods == kModsShift)
            ScrollByKey(mods == kModsShift, bForward ? SB_PAGEDOWN : SB_PAGEUP);
        return;
    }
    if ((bHorzKey && (dwKind == kSelectRows || mods == kModsCtrl)) ||
        (bVertKey && (dwKind == kSelectColumns || mods == kModsCtrl))) {
        ScrollByKey(bHorzKey, bForward ? SB_LINEDOWN : SB_LINEUP);
        return;
    }
    if (bEndKey && mods == kModsCtrl) {
        ScrollByKey(dwKind == kSelectRows, bForward ? SB_BOTTOM : SB_TOP);
        return;
    }
    if (bPageKey && dwKind == kSelectColumns) {
        if (mods == kModsNone || mods == kModsShift)
            ScrollByKey(false, bForward ? SB_PAGEDOWN : SB_PAGEUP);
        return;
    }

    const CPoint ptOldFocus = GetFocusCell();
    const bool bFocusValid = ptOldFocus.x >= 0 && ptOldFocus.y >= 0;
    CPoint ptFocus(ptOldFocus.x < 0 ? 0 : ptOldFocus.x, ptOldFocus.y < 0 ? 0 : ptOldFocus.y);
    // Home and End move along the rows in the whole-rows kind, along the columns otherwise.
    const bool bMoveColumns = bHorzKey || (bEndKey && dwKind != kSelectRows);
    LONG& nIndex = bMoveColumns ? ptFocus.x : ptFocus.y;
    const bool bUnlimited = IsUnlimitedAxis(bMoveColumns);
    const int nCount = bMoveColumns ? m_nColumnCount : m_nRowCount;
    const CSize span = GetCellJoinSpan(ptFocus.x, ptFocus.y, 0, 0);
    const int nSpan = bMoveColumns ? span.cx : span.cy;
    const int nForwardStep = nStep * (nSpan > 1 ? nSpan : 1);
    // The last line of an unlimited axis is the last one shown that holds data.
    const auto LastLine = [&]() { return bUnlimited ? LastLineOnUnlimitedAxis(bMoveColumns, -1) : nCount - 1; };
    if ((bHorzKey || bVertKey) && bUnlimited) {
        nIndex = StepOnUnlimitedAxis(bMoveColumns, nIndex, bForward, nForwardStep);
    } else if (bHorzKey || bVertKey) {
        nIndex += bForward ? nForwardStep : -nStep;
    } else if (bEndKey) {
        nIndex = bForward ? LastLine() : 0;
    } else if (mods == kModsCtrl || mods == kModsCtrlShift) {
        nIndex = bForward ? LastLine() : 0;
    } else {
        int nFirst, nLast;
        if (FullyVisibleRows(nFirst, nLast)) {
            const int nEdge = bForward ? nLast : nFirst;
            if (nIndex != nEdge) {
                nIndex = nEdge;
            } else {
                ScrollByKey(false, bForward ? SB_PAGEDOWN : SB_PAGEUP);
                if (FullyVisibleRows(nFirst, nLast))
                    nIndex = bForward ? nLast : nFirst;
            }
        }
    }
    if (bUnlimited && bPageKey && mods != kModsCtrl && mods != kModsCtrlShift) {
        // A page target past the data steps back to its last line; with none the focus goes.
        nIndex = LastLineOnUnlimitedAxis(bMoveColumns, nIndex);
        if (nIndex < 0) {
            ResetFocus(true);
            UpdateHover();
            return;
        }
    }
    if (!bUnlimited && nIndex >= nCount)
        nIndex = nCount - 1;
    if (nIndex < 0)
        nIndex = 0;
    int nColumn = ptFocus.x, nRow = ptFocus.y;
    CellJoinAdjust(nColumn, nRow, 0, 0);
    ptFocus = CPoint(nColumn, nRow);
    if (ptFocus == ptOldFocus && bFocusValid) {
        UpdateHover();
        return;
    }

    // Selection: Shift extends the last range where it may span, no modifier replaces it.
    const DWORD dwSpanBit = bMoveColumns ? kStyleMultiColumnRange : kStyleMultiRowRange;
    const bool bExtendMods = mods == kModsShift || (bPageKey && mods == kModsCtrlShift);
    const bool bReplaceMods = mods == kModsNone ||
                              (bPageKey && (mods == kModsCtrl ||
                                            (mods == kModsCtrlShift && !(m_dwScrollItemStyle & dwSpanBit))));
    CRect rcRange;
    bool bExtend = false;
    if (bExtendMods && (m_dwScrollItemStyle & dwSpanBit) && !IsSelectionEmpty()) {
        rcRange = m_arrSelection[m_arrSelection.GetSize() - 1];
        (bMoveColumns ? rcRange.right : rcRange.bottom) = bMoveColumns ? ptFocus.x : ptFocus.y;
        bExtend = true;
    } else if (bReplaceMods) {
        rcRange = CRect(ptFocus.x, ptFocus.y, ptFocus.x, ptFocus.y);
        if (dwKind == kSelectRows) {
            rcRange.left = 0;
            rcRange.right = m_nColumnCount - 1;
        } else if (dwKind == kSelectColumns) {
            rcRange.top = 0;
            rcRange.bottom = m_nRowCount - 1;
        }
    } else {
        UpdateHover();
        return;
    }
    const bool bEnsureColumn = bMoveColumns || dwKind == kSelectCells;
    const bool bEnsureRow = !bMoveColumns || dwKind == kSelectCells;
    if (bHorzKey || bVertKey) {
        bool bRefused = false;
        SetFocusCell(nullptr, ptFocus, bEnsureColumn, bEnsureRow, false, false, &bRefused);
        if (!bRefused)
            AddToSelection(rcRange, !bExtend, bExtend, false);
    } else {
        AddToSelection(rcRange, !bExtend, bExtend, false);
        SetFocusCell(nullptr, ptFocus, bEnsureColumn, bEnsureRow, false, false);
    }
    InvalidateLayout();
    Invalidate(FALSE);
    UpdateHover();
}
