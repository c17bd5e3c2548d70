// CVzGridCell sections: hit testing the parts, clicks, keys, the check mark, and the buttons with
// their steps. Each asks the grid's hook first where the grid has one.
#include "toolkit/grid/cells/model/VzGridCell.h"

#include "toolkit/grid/windows/VzGridWnd.h"

namespace {

// Shift and Control in the key flags of a mouse message.
constexpr UINT kMouseShift = 0x4, kMouseControl = 0x8;
// Characters besides letters and digits that start editing when typed on a cell; the combo box's
// type-ahead shares them.
constexpr const TCHAR* kTypingCharacters = _T("~`!@#$%^&*()_-+={}[]:;\"'|\\<,>.?/ ");

// The key state as of the message being handled, so that queued input is read as it was typed.
bool IsKeyDown(int nVirtKey)
{
    // A key that is down sets the top bit of the SHORT, which makes it negative; the toggle bit
    // alone gives 1 and counts as up.
    return ::GetKeyState(nVirtKey) < 0;
}

// Moves focus and selection to an inner cell the way the grid's selection kind says.
void FocusCellForAction(const GridCellPlace& place)
{
    CVzGridWnd* pGrid = place.pGrid;
    // Header cells are left out: the focus and the selection here are counted in inner columns and
    // rows.
    if (!pGrid || place.IsOuter())
        return;
    // With selection switched off the focus stays put too, so a check mark or button can be used
    // without moving anything.
    const DWORD dwKind = pGrid->GetSelectionKind();
    if (dwKind == CVzGridBaseWnd::kSelectNone)
        return;
    const CPoint ptCell(place.nColumn, place.nRow);
    // A cell that already has the focus is not focused again, so repeated clicks on it cause no
    // second focus change.
    if (pGrid->GetFocusCell() != ptCell)
        pGrid->SetFocusCell(nullptr, ptCell, true, true, false, true);
    // The rectangle holds cell indices, not pixels, and both ends are included. For cell (2, 5) in
    // a grid of 10 columns and 100 rows it is (2, 5, 2, 5); selecting rows makes it (0, 5, 9, 5),
    // selecting columns (2, 0, 2, 99).
    CRect rcWanted(ptCell, ptCell);
    if (dwKind == CVzGridBaseWnd::kSelectRows)
        rcWanted = CRect(0, place.nRow, pGrid->GetColumnCount() - 1, place.nRow);
    else if (dwKind == CVzGridBaseWnd::kSelectColumns)
        rcWanted = CRect(place.nColumn, 0, place.nColumn, pGrid->GetRowCount() - 1);
    // The selection is left alone when it is already exactly this one range; several ranges, or
    // another one, lead to a new selection call.
    if (pGrid->GetSelectionRangeCount() != 1 || pGrid->GetSelectionRange() != rcWanted)
        pGrid->AddToSelection(rcWanted, true, false, true);
    // The focus and selection calls may have run handlers, so the handle is tested before use.
    // Painting now shows the new focus before the caller starts its own action.
    if (pGrid->GetSafeHwnd())
        pGrid->UpdateWindow();
}

// The place of the grid's focused inner cell; false without a focus.
bool FocusedPlace(CVzGridWnd& grid, GridCellPlace& place)
{
    // A negative column or row means that no cell has the focus, and place is then left untouched.
    const CPoint ptFocus = grid.GetFocusCell();
    if (ptFocus.x < 0 || ptFocus.y < 0)
        return false;
    // Type 0 for both column and row names the inner area, the one the focus indices count in.
    grid.MakeCellPlace(ptFocus.x, ptFocus.y, 0, 0, place);
    return true;
}

// Builds the place from the rectangles the hit already carries, so that the layout made from it
// lies exactly where the pointer was found.
GridCellPlace PlaceOfHit(CVzGridWnd& grid, const GridHitInfo& hit)
{
    GridCellPlace place;
    place.pGrid = &grid;
    place.nShownColumn = hit.m_nShownColumnPos;
    place.nShownRow = hit.m_nShownRowPos;
    place.nColumn = hit.m_nCellColumn;
    place.nRow = hit.m_nCellRow;
    place.nColumnType = hit.GetColumnType();
    place.nRowType = hit.GetRowType();
    place.rcExtra = hit.m_rcCellOuter;
    // A hit without an inner rectangle uses the outer one, so the layout still has an area to
    // divide.
    place.rcCell = hit.m_rcCellInner.IsRectEmpty() ? hit.m_rcCellOuter : hit.m_rcCellInner;
    place.rcVisible = place.rcCell;
    place.dwArea = hit.m_dwWhereFlags;
    // The flags decide the layout as well as the look: GetButtonWidth reads the hover and
    // selection bits, so without them a button shown on hover could not be hit.
    place.dwPaintFlags = grid.CellPaintFlags(place.nColumn, place.nRow, place.nColumnType, place.nRowType);
    return place;
}

} // namespace

// ---- Hit test ----

void CVzGridCell::HitTest(CVzGridWnd& grid, GridHitInfo& hit)
{
    // A hit outside the cells, or with a negative index, is left as it came, including its part
    // fields.
    if (hit.IsHitNowhere() || hit.m_nCellColumn < 0 || hit.m_nCellRow < 0)
        return;
    // The part bits of an earlier test are cleared first, since the loop below adds bits and
    // removes none. The bits that tell the area and the edges stay.
    hit.m_dwWhereFlags &= ~DWORD(GridHitInfo::kPartCheck | GridHitInfo::kPartIcon | GridHitInfo::kPartButton |
                                 GridHitInfo::kPartText | GridHitInfo::kPartOther |
                                 GridHitInfo::kPartSortArrow | GridHitInfo::kPartFocusArrow);
    // The code -1 stands for no button; the parts that are not buttons keep it too.
    hit.m_nCellPartCode = -1;
    hit.m_rcCellPart.SetRectEmpty();
    if (!grid.GetSafeHwnd())
        return;
    // Made after the clearing, because the place copies the where flags into dwArea and would
    // otherwise carry old part bits.
    const GridCellPlace place = PlaceOfHit(grid, hit);
    GridCellLayout layout;
    {
        // The block releases the DC before the search. The grid's item font is selected because
        // laying out may measure the text.
        CClientDC dc(&grid);
        const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), grid.GetItemFont());
        ComputeLayout(dc, place, layout);
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    }
    struct Part
    {
        // A reference, not a copy: layout and place must outlive the table.
        const CRect& rc;
        DWORD dwFlag;
        int nCode;
    };
    // The order is the priority, as the first rectangle holding the point wins. The whole cell
    // stands last and takes what is left, such as the content area or the pixel of a grid line. In
    // a cell from 0 to 100 with a 17 pixel drop-down button at its right end, x = 90 gives the
    // button, though the cell holds it as well.
    const Part parts[] = {
        {layout.rcEllipsis, GridHitInfo::kPartButton, kVzCellButtonEllipsis},
        {layout.rcDropDown, GridHitInfo::kPartButton, kVzCellButtonDropDown},
        {layout.rcUp, GridHitInfo::kPartButton, kVzCellButtonUp},
        {layout.rcDown, GridHitInfo::kPartButton, kVzCellButtonDown},
        {layout.rcSortArrow, GridHitInfo::kPartSortArrow, -1},
        {layout.rcCheck, GridHitInfo::kPartCheck, -1},
        {layout.rcIcon, GridHitInfo::kPartIcon, -1},
        {layout.rcFocusArrow, GridHitInfo::kPartFocusArrow, -1},
        {layout.rcText, GridHitInfo::kPartText, -1},
        {place.rcCell, GridHitInfo::kPartOther, -1},
    };
    for (const Part& part : parts) {
        // The right and bottom edges do not belong to a rectangle, so the up and down buttons
        // never both claim the row where they meet, and the empty rectangle of an absent part
        // holds no point.
        if (part.rc.PtInRect(hit.m_ptWhere)) {
            hit.m_dwWhereFlags |= part.dwFlag;
            hit.m_nCellPartCode = part.nCode;
            hit.m_rcCellPart = part.rc;
            return;
        }
    }
}

void CVzGridCell::stat_FocusCellForAction(const GridCellPlace& place)
{
    FocusCellForAction(place);
}

// ---- Clicks ----

bool CVzGridCell::OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent, UINT nKeyFlags)
{
    // False leaves the click to the caller. Disabled and read-only cells take none, not even for
    // sorting.
    if (IsDisabled() || (GetStyle() & kVzCellStyleReadOnly))
        return false;
    if (nButton != 1 || (nEvent != 1 && nEvent != 2))
        return false;
    // With Shift or Control held the button and the check mark are passed over, so such a click
    // acts on the cell as a whole.
    if (!(nKeyFlags & (kMouseShift | kMouseControl))) {
        if (hit.m_dwWhereFlags & GridHitInfo::kPartButton)
            return grid.TrackCellButton(this, hit);
        if ((hit.m_dwWhereFlags & GridHitInfo::kPartCheck) && (GetStyle() & kVzCellStyleCheckKindMask)) {
            // The place is taken before the focus moves; SetCheck uses its rectangles for the
            // repaint.
            const GridCellPlace place = PlaceOfHit(grid, hit);
            FocusCellForAction(place);
            SetCheck(NextCheckState(), place);
            // Reported after SetCheck, so a handler that reads the cell finds the new state.
            grid.OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
            return true;
        }
    }
    // Shift goes on to the header, where it can add to the sort order; a Control click ends here
    // untaken.
    if (nKeyFlags & kMouseControl)
        return false;
    return OnHeaderClick(grid, hit, nKeyFlags);
}

// Starts the tracking of a press on a header cell that can sort or be dragged. Inner cells, clicks
// on an edge and cells without a data provider get false.
bool CVzGridCell::OnHeaderClick(CVzGridWnd& grid, const GridHitInfo& hit, UINT nKeyFlags)
{
    const int nColumnType = hit.GetColumnType(), nRowType = hit.GetRowType();
    const bool bOuter = nColumnType != 0 || nRowType != 0;
    const DWORD dwEdges =
        GridHitInfo::kEdgeTop | GridHitInfo::kEdgeBottom | GridHitInfo::kEdgeLeft | GridHitInfo::kEdgeRight;
    if (!bOuter || (hit.m_dwWhereFlags & dwEdges) || !GetDataProvider())
        return false;
    const DWORD dwGrid = grid.GetGridStyle();
    // A corner cell has both types set, so both of these are false for it and it cannot sort.
    const bool bInSideColumns = nColumnType != 0 && nRowType == 0;
    const bool bInHeaderRows = nRowType != 0 && nColumnType == 0;
    bool bSorts = false;
    // The style takes away sorting alone; the cell may still be dragged if the grid allows it.
    if (!(GetStyleEx() & kVzCellStyleExNoSortClick)) {
        if (bInHeaderRows)
            bSorts =
                (dwGrid & (nRowType < 0 ? CVzGridWnd::kSortByTopRows : CVzGridWnd::kSortByBottomRows)) != 0;
        else if (bInSideColumns)
            bSorts = (dwGrid & (nColumnType < 0 ? CVzGridWnd::kSortByLeftColumns
                                                : CVzGridWnd::kSortByRightColumns)) != 0;
    }
    if (!bSorts && !grid.IsHeaderDragAllowed(*this, hit))
        return false;
    // Shift extends the order only if the grid has the style for that direction: columns for the
    // top and bottom rows, rows for the side columns.
    const bool bAdd =
        (nKeyFlags & kMouseShift) &&
        (dwGrid & (bInHeaderRows ? CVzGridWnd::kSortAddColumnsShift : CVzGridWnd::kSortAddRowsShift));
    // Without sorting the press may still become a drag.
    CVzGridDataSortOrder order;
    // The key is the index along the sorted direction: a cell in a top row above column 3 adds key
    // 3, a cell in a left column beside row 8 adds key 8.
    if (bSorts)
        order.Add(bInHeaderRows ? hit.m_nCellColumn : hit.m_nCellRow, true);
    return grid.TrackHeaderCellClick(this, hit, CVzGridWnd::kLeftButton, nKeyFlags, order, bAdd, bInSideColumns);
}

// ---- Keys ----

bool CVzGridCell::OnKey(CVzGridWnd& grid, int nKeyEvent, UINT nChar, UINT nRepeat, UINT nFlags)
{
    if (IsDisabled() || (GetStyle() & kVzCellStyleReadOnly))
        return false;
    const DWORD dwStyle = GetStyle();
    // Key-down opens the drop-down or ellipsis action on F4 and starts editing on typed
    // characters. The check mark waits for the character event further down.
    if (nKeyEvent == kVzKeyDown) {
        if (nChar == VK_F4) {
            // F4 with a modifier is left to others; Alt+F4, for one, is the system's key for
            // closing the window.
            if (IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU))
                return false;
            GridCellPlace place;
            if (!(dwStyle & (kVzCellStyleDropDown | kVzCellStyleEllipsis)) || !FocusedPlace(grid, place))
                return false;
            GridCellLayout layout;
            // Only the layout is asked for, as the ellipsis action needs its button's rectangle.
            grid.CalcCellPartRects(place.nColumn, place.nRow, 0, 0, nullptr, nullptr, &layout);
            // A cell with both buttons opens its drop-down; F4 then does not reach the ellipsis.
            if (dwStyle & kVzCellStyleDropDown)
                TrackDropDown(place);
            else
                OnButtonPressed(place, kVzCellButtonEllipsis, layout.rcEllipsis);
            return true;
        }
        // The Space's character toggles a check mark: taken for typing, it would be lost.
        if (nChar == VK_SPACE && (dwStyle & kVzCellStyleCheckKindMask))
            return false;
        // These keys edit or navigate rather than type, so they must not open an editor; the range
        // from VK_PRIOR to VK_DOWN holds the paging keys, End, Home and the arrows.
        switch (nChar) {
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_INSERT:
        case VK_DELETE:
            return false;
        default:
            if ((nChar >= VK_PRIOR && nChar <= VK_DOWN) || (nChar >= VK_F1 && nChar <= VK_F12))
                return false;
            break;
        }
        const DWORD dwGrid = grid.GetGridStyle();
        // Both grid styles are needed, and the cell can opt out. Control and Alt combinations are
        // commands, not text.
        if (!(dwGrid & CVzGridWnd::kEditOnTyping) || !(dwGrid & CVzGridWnd::kEditInner) ||
            (GetStyleEx() & kVzCellStyleExNoTypingEdit) || IsKeyDown(VK_MENU) || IsKeyDown(VK_CONTROL))
            return false;
        const CPoint ptFocus = grid.GetFocusCell();
        if (ptFocus.x < 0 || ptFocus.y < 0 || !grid.GetSafeHwnd())
            return false;
        // The characters the key produced wait in the queue: they become the editor's first text.
        CString strTyped;
        // Taking the messages out keeps the same characters from arriving a second time.
        // Characters outside the accepted set are dropped here.
        MSG msg;
        while (::PeekMessage(&msg, grid.GetSafeHwnd(), WM_CHAR, WM_CHAR, PM_REMOVE)) {
            const TCHAR ch = TCHAR(msg.wParam);
            // The zero test is needed because _tcschr finds the string's own terminator when asked
            // for character 0.
            if (::IsCharAlphaNumeric(ch) || (ch && _tcschr(kTypingCharacters, ch)))
                strTyped += ch;
        }
        // The focused cell has the last word on the text before an editor opens with it.
        CVzGridCell* pFocused = grid.GetCell(ptFocus.x, ptFocus.y);
        if (strTyped.IsEmpty() || !pFocused || !pFocused->AcceptTypedText(strTyped))
            return false;
        return grid.EditCellAt(ptFocus.x, ptFocus.y, 0, 0, strTyped);
    }
    // Space toggles a mark of any kind; Return does so only in a cell that has no editor.
    if (nKeyEvent == kVzKeyChar && (dwStyle & kVzCellStyleCheckKindMask) &&
        (nChar == VK_SPACE || (nChar == VK_RETURN && (dwStyle & kVzCellStyleNoEditor)))) {
        // The focused cell toggles where it is: the selection stays as it was.
        GridCellPlace place;
        if (!FocusedPlace(grid, place))
            return false;
        SetCheck(NextCheckState(), place);
        grid.OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
        return true;
    }
    return false;
}

// Opens the drop-down on Alt+Down. Key releases and cells without a drop-down button are passed
// back.
bool CVzGridCell::OnSysKey(CVzGridWnd& grid, bool bDown, UINT nChar, UINT, UINT)
{
    if (IsDisabled() || (GetStyle() & kVzCellStyleReadOnly) || !bDown || !(GetStyle() & kVzCellStyleDropDown))
        return false;
    if ((nChar != VK_UP && nChar != VK_DOWN) || IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL))
        return false;
    // Alt+Up is the closing key of an open list: on the cell it is taken and does nothing.
    if (nChar == VK_UP)
        return true;
    GridCellPlace place;
    if (!FocusedPlace(grid, place))
        return false;
    TrackDropDown(place);
    return true;
}

// ---- Check mark ----

DWORD CVzGridCell::SetCheck(int nState, const GridCellPlace& place)
{
    // The style before the call is returned in every case, also when nothing was changed.
    const DWORD dwOld = GetStyle();
    const DWORD dwKind = dwOld & kVzCellStyleCheckKindMask;
    if (!dwKind)
        return dwOld;
    const bool bRadio = dwKind == kVzCellStyleRadio;
    // An indeterminate mark has the full kind mask as its kind, so going back to 0 or 1 must
    // restore the plain check box kind. A radio mark keeps its own kind and refuses state 2.
    const DWORD dwBase = bRadio ? kVzCellStyleRadio : kVzCellStyleCheckBox;
    DWORD dwBits;
    if (nState == 0)
        dwBits = dwBase;
    else if (nState == 1)
        dwBits = dwBase | kVzCellStyleChecked;
    else if (nState == 2 && !bRadio)
        dwBits = kVzCellStyleCheckKindMask | kVzCellStyleChecked;
    else
        return dwOld;
    // The whole kind mask and the checked bit are named for removal beside the new bits, so
    // nothing of the old state remains. A clear check box set to 2 gets the full mask and the
    // checked bit; set to 1 after that, it is an ordinary checked box again.
    ModifyStyle(dwBits, kVzCellStyleCheckKindMask | kVzCellStyleChecked);
    // A state is a value, so the cell stops counting as empty, even if the state is the one it
    // had.
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    if (place.pGrid) {
        // Repainted only when the style really changed and the place has an area; the outer
        // rectangle is preferred if there is one.
        if (GetStyle() != dwOld && place.pGrid->GetSafeHwnd() && !place.rcCell.IsRectEmpty())
            place.pGrid->InvalidateRect(place.rcExtra.IsRectEmpty() ? place.rcCell : place.rcExtra, FALSE);
        // The hook hears of each accepted state, changed or not; a refused state has already
        // returned above.
        place.pGrid->SetCheckHook(this, place, nState);
    }
    return dwOld;
}

// ---- Buttons ----

bool CVzGridCell::QueryButtonInfo(int nKind, const GridCellPlace& place, GridCellButtonInfo& info)
{
    // A grid that answers decides everything, including whether the button exists.
    if (place.pGrid && place.pGrid->QueryButtonInfoHook(this, place, nKind, info))
        return info.bExists;
    // Starts afresh, as a hook that declined may have written into info.
    info = GridCellButtonInfo();
    const DWORD dwStyle = GetStyle(), dwStyleEx = GetStyleEx();
    const bool bReadOnly = (dwStyle & kVzCellStyleReadOnly) != 0;
    switch (nKind) {
    case kVzCellButtonEllipsis:
        info.bExists = (dwStyle & kVzCellStyleEllipsis) != 0;
        // A read-only cell keeps its button but shows it disabled.
        info.bEnabled = !bReadOnly && !(dwStyleEx & kVzCellStyleExEllipsisDisabled);
        info.bTracking = true;
        info.bPressed = (dwStyle & kVzCellStyleEllipsisPressed) != 0;
        break;
    case kVzCellButtonDropDown:
        info.bExists = (dwStyle & kVzCellStyleDropDown) != 0;
        info.bEnabled = !bReadOnly && !(dwStyleEx & kVzCellStyleExDropDownDisabled);
        info.bPressed = (dwStyle & kVzCellStyleDropDownPressed) != 0;
        break;
    case kVzCellButtonUp:
    case kVzCellButtonDown: {
        const bool bUp = nKind == kVzCellButtonUp;
        info.bExists = (dwStyle & kVzCellStyleUpDown) != 0;
        info.bTracking = true;
        info.nRepeatPeriod = kStepRepeatPeriod;
        info.bEnabled =
            !bReadOnly && !(dwStyleEx & (bUp ? kVzCellStyleExUpDisabled : kVzCellStyleExDownDisabled));
        // Whether a step is possible is asked last, and only for a button that exists and is not
        // disabled by style.
        if (info.bEnabled && info.bExists)
            info.bEnabled = bUp ? CanStepUp(place) : CanStepDown(place);
        info.bPressed = (dwStyle & (bUp ? kVzCellStyleUpPressed : kVzCellStyleDownPressed)) != 0;
        break;
    }
    default:
        break;
    }
    return info.bExists;
}

// Sets or clears the pressed look of one button and returns the style as it was. Up and down
// depend on the same button style but have separate pressed bits.
DWORD CVzGridCell::SetButtonPressed(int nKind, bool bPressed)
{
    const DWORD dwOld = GetStyle();
    DWORD dwNeeded, dwBit;
    switch (nKind) {
    case kVzCellButtonEllipsis:
        dwNeeded = kVzCellStyleEllipsis;
        dwBit = kVzCellStyleEllipsisPressed;
        break;
    case kVzCellButtonDropDown:
        dwNeeded = kVzCellStyleDropDown;
        dwBit = kVzCellStyleDropDownPressed;
        break;
    case kVzCellButtonUp:
        dwNeeded = kVzCellStyleUpDown;
        dwBit = kVzCellStyleUpPressed;
        break;
    case kVzCellButtonDown:
        dwNeeded = kVzCellStyleUpDown;
        dwBit = kVzCellStyleDownPressed;
        break;
    default:
        return dwOld;
    }
    // A cell without the button is left alone, so no pressed bit can stay on a button that is not
    // there.
    if (dwOld & dwNeeded)
        ModifyStyle(bPressed ? dwBit : 0, bPressed ? 0 : dwBit);
    return dwOld;
}

// Carries out a press: the hook may take it over entirely, else the cell gets the focus and the
// button does its work.
void CVzGridCell::OnButtonPressed(const GridCellPlace& place, int nKind, const CRect& rcButton)
{
    CVzGridWnd* pGrid = place.pGrid;
    if (IsDisabled() || !pGrid)
        return;
    if (pGrid->OnButtonPressedHook(this, place, nKind))
        return;
    FocusCellForAction(place);
    // Moving the focus may have run handlers that closed the grid, so the window is tested before
    // going on.
    if (!pGrid->GetSafeHwnd())
        return;
    switch (nKind) {
    case kVzCellButtonDropDown: {
        pGrid->InvalidateRect(rcButton, FALSE);
        pGrid->UpdateWindow();
        // The focus move may have shifted the cell, so its rectangles are computed again for
        // placing the list. If that fails, the place as given is used.
        GridCellPlace current = place;
        GridCellLayout layout;
        if (pGrid->CalcCellPartRects(place.nColumn, place.nRow, place.nColumnType, place.nRowType,
                                     &current.rcCell, &current.rcExtra, &layout)) {
            current.rcVisible = current.rcCell;
            TrackDropDown(current);
        } else {
            TrackDropDown(place);
        }
        // The window is tested again, as it may have gone while the list was tracked.
        if (pGrid->GetSafeHwnd()) {
            pGrid->InvalidateRect(rcButton, FALSE);
            pGrid->UpdateWindow();
        }
        break;
    }
    case kVzCellButtonUp:
    case kVzCellButtonDown: {
        const bool bUp = nKind == kVzCellButtonUp;
        GridCellButtonInfo info;
        QueryButtonInfo(nKind, place, info);
        // The tests run from left to right, so a step is made only after both permissions, and the
        // change is reported only after a step that succeeded.
        if (info.bEnabled && (bUp ? CanStepUp(place) : CanStepDown(place)) &&
            (bUp ? StepUp(place) : StepDown(place)) && pGrid->GetSafeHwnd()) {
            pGrid->OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
            if (pGrid->GetSafeHwnd())
                pGrid->InvalidateRect(rcButton, FALSE);
        }
        break;
    }
    // For an ellipsis the hook and the focus move were all there is to do.
    default:
        break;
    }
}

// One step while an up or down button is held. Unlike OnButtonPressed it does not move the focus.
void CVzGridCell::OnButtonStep(const GridCellPlace& place, int nKind, bool bPressed, int nStep,
                               const CRect& rcButton)
{
    CVzGridWnd* pGrid = place.pGrid;
    // The hook comes before the bPressed test, so the grid also hears of steps with the button not
    // pressed, which do nothing here.
    if (!pGrid || pGrid->OnButtonStepHook(this, place, nKind, bPressed, nStep) || !bPressed)
        return;
    if (nKind != kVzCellButtonUp && nKind != kVzCellButtonDown)
        return;
    const bool bUp = nKind == kVzCellButtonUp;
    GridCellButtonInfo info;
    QueryButtonInfo(nKind, place, info);
    if (!info.bEnabled || !(bUp ? CanStepUp(place) : CanStepDown(place)) ||
        !(bUp ? StepUp(place) : StepDown(place)))
        return;
    pGrid->OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
    if (pGrid->GetSafeHwnd())
        pGrid->InvalidateRect(rcButton, FALSE);
}

// The cell has no stepping of its own: the grid must both handle the question and answer yes.
// Without a grid, or with a hook that declines, the button shows disabled.
bool CVzGridCell::CanStepUp(const GridCellPlace& place)
{
    bool bAnswer = false;
    return place.pGrid && place.pGrid->CanStepUpHook(this, place, bAnswer) && bAnswer;
}

bool CVzGridCell::CanStepDown(const GridCellPlace& place)
{
    bool bAnswer = false;
    return place.pGrid && place.pGrid->CanStepDownHook(this, place, bAnswer) && bAnswer;
}

// True only if the hook made the step; the callers report a changed value on that answer.
bool CVzGridCell::StepUp(const GridCellPlace& place)
{
    return place.pGrid && place.pGrid->StepUpHook(this, place);
}

bool CVzGridCell::StepDown(const GridCellPlace& place)
{
    return place.pGrid && place.pGrid->StepDownHook(this, place);
}
