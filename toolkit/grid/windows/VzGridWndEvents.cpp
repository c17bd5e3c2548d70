// CVzGridWnd sections: hit tests through the cells, cursor and hover, mouse clicks, keys and typed
// characters, cell button tracking, value changes and the hooks with an answer of their own.
#include "toolkit/grid/windows/VzGridWnd.h"

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include "framework/include/AfxWindowsX.h"

namespace {

// The key state as of the message being handled, so that queued input is read as it was typed.
bool IsKeyDown(int nVirtKey)
{
    // GetKeyState sets the high bit of its SHORT while the key is down, so a pressed key reads as
    // a negative number. The low toggle bit leaves the sign alone.
    return ::GetKeyState(nVirtKey) < 0;
}

// Parts a press starts editing on, and parts that keep it from starting.
constexpr DWORD kEditableParts = GridHitInfo::kPartText | GridHitInfo::kPartOther;
// This mask wins over the one above. A hit that carries both kPartText and kPartIcon passes the
// first test in OnBaseGridMouseClick, fails the second and opens no editor.
constexpr DWORD kNonEditableParts = GridHitInfo::kPartCheck | GridHitInfo::kPartIcon |
                                    GridHitInfo::kPartButton | GridHitInfo::kPartSortArrow |
                                    GridHitInfo::kPartFocusArrow;
// Query code of the editor's text colour.
constexpr int kQueryEditorTextColor = 112;

} // namespace

// ---- Hit tests, cursor and hover ----

bool CVzGridWnd::HitTest(GridHitInfo& hit, bool bPreferPrevious, bool bClearAtIndex0, bool bDetectHalf)
{
    // The base call has to come first: it fills in the place and the edge flags that the steps
    // below correct and that the cell lookup depends on. Its result is also what the caller gets,
    // whatever the cell adds to the hit.
    const bool bResult = CVzGridBaseWnd::HitTest(hit, bPreferPrevious, bClearAtIndex0, bDetectHalf);
    // True for a header of an inner column: the row is an outer one and the column is not. A
    // corner cell, outer on both axes, meets neither this test nor the next, so its edge flags
    // stay as the base set them.
    const bool bOuterRow = hit.GetRowType() != 0 && hit.GetColumnType() == 0;
    const bool bOuterColumn = hit.GetColumnType() != 0 && hit.GetRowType() == 0;
    // A fitted last line has no divider to drag at the far edge.
    if (IsFitting(true) && bOuterRow && hit.m_nCellColumn == GetColumnCount() - 1)
        hit.m_dwWhereFlags &= ~DWORD(GridHitInfo::kEdgeRight);
    if (IsFitting(false) && bOuterColumn && hit.m_nCellRow == GetRowCount() - 1)
        hit.m_dwWhereFlags &= ~DWORD(GridHitInfo::kEdgeBottom);
    // The cell comes last and writes into the same hit, so that part flags such as text, icon or
    // button, and the rectangle of the part, are known to the callers that test them.
    if (CVzGridCell* pCell = GetCellAtHit(hit))
        pCell->HitTest(*this, hit);
    return bResult;
}

// The cell under the pointer is asked first, and a true answer means it has set the cursor. The
// base choice would otherwise replace it at once.
bool CVzGridWnd::OnBaseGridSetCursor(const GridHitInfo& hit)
{
    if (CVzGridCell* pCell = GetCellAtHit(hit)) {
        if (pCell->OnSetCursor(*this, hit))
            return true;
    }
    return CVzGridBaseWnd::OnBaseGridSetCursor(hit);
}

void CVzGridWnd::OnBaseGridHoverChanged(const GridHitInfo& hitNew, const GridHitInfo& hitOld, bool bHideTips)
{
    CVzGridBaseWnd::OnBaseGridHoverChanged(hitNew, hitOld, bHideTips);
    // Without either hover style the cells hear nothing of pointer moves from here; the base has
    // done its own part by then.
    if (!(m_dwScrollItemExStyle & (kExHoverInner | kExHoverOuter)))
        return;
    // The last two arguments of OnMouseEvent mean entering and leaving. A move within one cell
    // sends neither; a move from cell A to cell B sends leaving to A first and then entering to B,
    // so A can drop its hover state before B takes one on.
    if (hitNew.IsSameCell(hitOld, false, false, false)) {
        if (CVzGridCell* pCell = GetCellAtHit(hitNew))
            pCell->OnMouseEvent(*this, hitNew, false, false);
        return;
    }
    if (CVzGridCell* pCell = GetCellAtHit(hitOld))
        pCell->OnMouseEvent(*this, hitOld, false, true);
    if (CVzGridCell* pCell = GetCellAtHit(hitNew))
        pCell->OnMouseEvent(*this, hitNew, true, false);
}

// ---- Mouse ----

bool CVzGridWnd::PressMayEdit(const GridHitInfo& hit, int nEvent, UINT nFlags) const
{
    // The mouse flags carry Ctrl and Shift but no bit for Alt, so Alt is read from the key state.
    // With one of the three held, the double click starts no edit.
    if (nEvent == 2)
        return !(nFlags & (MK_CONTROL | MK_SHIFT)) && !IsKeyDown(VK_MENU);
    if (!(m_dwGridStyle & kEditOnPressFocusedOnly))
        return true;
    // How much must match the focus follows the selection kind. With the focus at column 2, row 5
    // and rows being selected, a press at column 4, row 5 may edit and one at column 2, row 6 may
    // not; with cells being selected, both are refused.
    const CPoint ptFocus = GetFocusCell();
    const bool bInner = hit.GetColumnType() == 0 && hit.GetRowType() == 0;
    switch (GetSelectionKind()) {
    case kSelectCells:
        return bInner && hit.m_nCellColumn == ptFocus.x && hit.m_nCellRow == ptFocus.y;
    case kSelectRows:
        return bInner && hit.m_nCellRow == ptFocus.y;
    case kSelectColumns:
        return bInner && hit.m_nCellColumn == ptFocus.x;
    default:
        return true;
    }
}

// Offers the click in a fixed order: base grid, divider fitting, the cell itself, and last the
// start of an edit. The first taker ends it with true, so an earlier stage hides the click from
// the later ones.
bool CVzGridWnd::OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point)
{
    if (CVzGridBaseWnd::OnBaseGridMouseClick(nButton, nEvent, nFlags, point))
        return true;
    GridHitInfo hit(point);
    HitTest(hit, false, false, false);
    // A point outside the cells gives negative numbers, and a hit can also come without a usable
    // rectangle. Both stop here, because the steps below index cells and lines with these values.
    if (hit.m_nCellColumn < 0 || hit.m_nCellRow < 0 || !hit.IsItemRectValid(true))
        return false;
    // A double click on a divider is tried before the cell sees it. Otherwise a header that reacts
    // to clicks could take the gesture that is meant to fit the line.
    if (nButton == 1 && nEvent == 2 && FitByDivider(hit))
        return true;
    CVzGridCell* pCell = GetCellAtHit(hit);
    if (pCell && pCell->OnClick(*this, hit, nButton, nEvent, nFlags))
        return true;
    const bool bMayEdit = nButton == 1 && ((nEvent == 2 && (m_dwGridStyle & kEditOnDoubleClick)) ||
                                           (nEvent == 3 && (m_dwGridStyle & kEditOnPress)));
    if (!bMayEdit)
        return false;
    // OnClick has run since the first test and may have changed the grid. The place and its
    // rectangles are therefore looked up again from the point, so that the editor opens over what
    // stands there now.
    GridHitInfo hitEdit(point);
    HitTest(hitEdit, false, false, false);
    if (hitEdit.m_nCellColumn < 0 || hitEdit.m_nCellRow < 0 || !hitEdit.IsItemRectValid(true) ||
        !(hitEdit.m_dwWhereFlags & kEditableParts) || (hitEdit.m_dwWhereFlags & kNonEditableParts))
        return false;
    if (!PressMayEdit(hitEdit, nEvent, nFlags))
        return false;
    return OnBaseGridBeginEdit(hitEdit.m_nShownColumnPos, hitEdit.m_nShownRowPos, hitEdit.m_nCellColumn,
                               hitEdit.m_nCellRow, hitEdit.GetColumnType(), hitEdit.GetRowType(),
                               hitEdit.m_rcCellOuter, hitEdit.m_rcCellInner, CRect(), true, nullptr, m_hWnd);
}

bool CVzGridWnd::IsOnDivider(bool bColumns, const GridHitInfo& hit) const
{
    // The divider between two headers of inner lines whose extent the grid keeps per line: a column
    // header stands in an outer row, a row header in an outer column.
    const bool bUniform = (m_dwScrollItemStyle & (bColumns ? kStyleUniformColumns : kStyleUniformRows)) != 0;
    // For columns a hit with column type 0 and row type -1 passes: a header above an inner column.
    // An inner cell (0, 0) and a corner cell (-1, -1) both fail. For rows the two types swap
    // roles.
    const int nLineType = bColumns ? hit.GetColumnType() : hit.GetRowType();
    const int nAcrossType = bColumns ? hit.GetRowType() : hit.GetColumnType();
    return !bUniform && nLineType == 0 && nAcrossType != 0;
}

// Fits the line whose divider was double-clicked to its content and returns true if the click was
// used up. It works on a copy of the hit, as the line number and edge flags may be moved to a
// neighbour; the caller goes on with its own hit unchanged.
bool CVzGridWnd::FitByDivider(const GridHitInfo& hitIn)
{
    const DWORD dwEdges =
        GridHitInfo::kEdgeTop | GridHitInfo::kEdgeBottom | GridHitInfo::kEdgeLeft | GridHitInfo::kEdgeRight;
    if (!(hitIn.m_dwWhereFlags & dwEdges))
        return false;
    GridHitInfo hit = hitIn;
    // Both axes are tried, but IsOnDivider lets at most one through: a column needs column type 0
    // and a non-zero row type, a row needs the reverse.
    for (const bool bColumns : {true, false}) {
        const DWORD dwNear = bColumns ? GridHitInfo::kEdgeLeft : GridHitInfo::kEdgeTop;
        const DWORD dwFar = bColumns ? GridHitInfo::kEdgeRight : GridHitInfo::kEdgeBottom;
        const bool bUniform =
            (m_dwScrollItemStyle & (bColumns ? kStyleUniformColumns : kStyleUniformRows)) != 0;
        // A reference into the copy, so the step back below also changes the hit that IsOnDivider
        // and the fit calls read.
        int& nIndex = bColumns ? hit.m_nCellColumn : hit.m_nCellRow;
        // The near edge of a line is the far edge of the line before it.
        if (!bUniform && (hit.m_dwWhereFlags & dwNear) && nIndex > 0) {
            // A hit on the left edge of column 3 becomes a hit on the right edge of column 2, the
            // line that the divider sizes. At column 0 there is no line before it: the near flag
            // stays, and without a far flag the axis is passed over.
            --nIndex;
            hit.m_dwWhereFlags = (hit.m_dwWhereFlags & ~dwNear) | dwFar;
        }
        if (!(hit.m_dwWhereFlags & dwFar))
            continue;
        const bool bAcrossOuter = (bColumns ? hit.GetRowType() : hit.GetColumnType()) != 0;
        // The style bit that permits fitting depends on whether the click came from an outer or an
        // inner line across the axis, so the two can be switched separately.
        const DWORD dwAllowed = bColumns ? (bAcrossOuter ? kFitColumnFromOuter : kFitColumnFromInner)
                                         : (bAcrossOuter ? kFitRowFromOuter : kFitRowFromInner);
        if (!(m_dwGridStyle2 & dwAllowed) || !IsOnDivider(bColumns, hit))
            continue;
        const bool bOuter =
            (m_dwGridStyle2 & (bColumns ? kFitColumnMeasuresOuter : kFitRowMeasuresOuter)) != 0;
        const bool bInner =
            (m_dwGridStyle2 & (bColumns ? kFitColumnMeasuresInner : kFitRowMeasuresInner)) != 0;
        const bool bInView = (m_dwGridStyle2 & (bColumns ? kFitColumnInView : kFitRowInView)) != 0;
        // The measuring bits say which cells count towards the new extent. With neither set
        // nothing is resized, yet the click still counts as handled and does not go on to the cell
        // or to an edit.
        if (bOuter || bInner) {
            if (bColumns)
                FitColumnToContent(nIndex, hit.GetColumnType(), bOuter, bInner, bInView, true);
            else
                FitRowToContent(nIndex, hit.GetRowType(), bOuter, bInner, bInView, true);
        }
        return true;
    }
    return false;
}

// ---- Keys ----

bool CVzGridWnd::OnBaseGridSysKey(bool bDown, UINT nChar, UINT nRepeat, UINT nFlags)
{
    if (CVzGridBaseWnd::OnBaseGridSysKey(bDown, nChar, nRepeat, nFlags))
        return true;
    const CPoint ptFocus = GetFocusCell();
    // Without a focus cell the coordinates are negative and no cell is looked up; the key is then
    // reported as not handled.
    CVzGridCell* pCell = ptFocus.x >= 0 && ptFocus.y >= 0 ? GetCell(ptFocus.x, ptFocus.y) : nullptr;
    return pCell && pCell->OnSysKey(*this, bDown, nChar, nRepeat, nFlags);
}

bool CVzGridWnd::OnBaseGridKey(bool bDown, UINT nChar, UINT nRepeat, UINT nFlags)
{
    if (CVzGridBaseWnd::OnBaseGridKey(bDown, nChar, nRepeat, nFlags))
        return true;
    // A plain Enter is turned into a press of the Down key, sent through the window so that it
    // takes the same way as a real one. With Ctrl, Alt or Shift held, Enter goes on to the cell.
    if (nChar == VK_RETURN && (m_dwGridStyle & kEnterMovesDown) && !IsKeyDown(VK_CONTROL) &&
        !IsKeyDown(VK_MENU) && !IsKeyDown(VK_SHIFT)) {
        if (bDown)
            SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        // The release of Enter is taken as well as the press. Otherwise the cell would be told of
        // a key going up whose press it had not seen.
        return true;
    }
    const CPoint ptFocus = GetFocusCell();
    if (ptFocus.x < 0 || ptFocus.y < 0)
        return false;
    CVzGridCell* pCell = GetCell(ptFocus.x, ptFocus.y);
    return pCell && pCell->OnKey(*this, bDown ? kVzKeyDown : kVzKeyUp, nChar, nRepeat, nFlags);
}

void CVzGridWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const CPoint ptFocus = GetFocusCell();
    CVzGridCell* pCell = ptFocus.x >= 0 && ptFocus.y >= 0 ? GetCell(ptFocus.x, ptFocus.y) : nullptr;
    // Typed characters go to the focus cell before the base class, the opposite order to the two
    // key handlers above. A cell that answers true keeps the character from the base.
    if (pCell && pCell->OnKey(*this, kVzKeyChar, nChar, nRepCnt, nFlags))
        return;
    CVzGridBaseWnd::OnChar(nChar, nRepCnt, nFlags);
}

// Enter and F2 can start an edit, each under its own style bit; other keys are refused. Once a key
// qualifies it counts as taken, whatever EditCellAt makes of it.
bool CVzGridWnd::OnBaseGridKeyStartEdit(UINT, UINT nChar)
{
    if (nChar == VK_RETURN && !(m_dwGridStyle & kEditOnEnter))
        return false;
    if (nChar == VK_F2 && !(m_dwGridStyle & kEditOnF2))
        return false;
    if (nChar != VK_RETURN && nChar != VK_F2)
        return false;
    EditCellAt(-1, -1, 0, 0, nullptr);
    return true;
}

// ---- Cell buttons ----

bool CVzGridWnd::TrackCellButton(CVzGridCell* pCell, const GridHitInfo& hit)
{
    // One button can be tracked at a time across all grids, as the pressed cell is held in a
    // global. The empty rectangle is refused because the loop decides inside or outside by it.
    if (!pCell || g_pPressedButtonCell || hit.m_rcCellPart.IsRectEmpty() || !m_hWnd)
        return false;
    const int nKind = hit.m_nCellPartCode;
    GridCellPlace place;
    place.pGrid = this;
    place.nShownColumn = hit.m_nShownColumnPos;
    place.nShownRow = hit.m_nShownRowPos;
    place.nColumn = hit.m_nCellColumn;
    place.nRow = hit.m_nCellRow;
    place.nColumnType = hit.GetColumnType();
    place.nRowType = hit.GetRowType();
    place.rcExtra = hit.m_rcCellOuter;
    place.rcCell = hit.m_rcCellInner;
    place.rcVisible = hit.m_rcCellInner;
    place.dwArea = hit.m_dwWhereFlags;
    place.dwPaintFlags = CellPaintFlags(place.nColumn, place.nRow, place.nColumnType, place.nRowType);
    GridCellButtonInfo info;
    // The cell has the last word before any state changes: an unknown or disabled button leaves no
    // capture, timer or pressed state behind.
    if (!pCell->QueryButtonInfo(nKind, place, info) || !info.bEnabled)
        return false;
    // Set before the loop starts, since the loop compares it with its own cell on each message.
    // Code that clears or replaces it during the press makes the loop stop.
    g_pPressedButtonCell = pCell;
    pCell->SetButtonPressed(nKind, true);
    InvalidateRect(hit.m_rcCellPart, FALSE);
    // A period of zero means no timer, and the cell then gets no OnButtonStep calls while the
    // button is held.
    if (info.nRepeatPeriod)
        SetTimer(kTimerButtonRepeat, info.nRepeatPeriod, nullptr);
    SetCapture();
    bool bClicked = false;
    RunButtonLoop(pCell, hit, place, bClicked);
    // Cleared before OnButtonPressed runs, so that its handler may start tracking another button;
    // the test at the top would refuse it otherwise.
    g_pPressedButtonCell = nullptr;
    if (!::IsWindow(place.pGrid->GetSafeHwnd()))
        return true;
    KillTimer(kTimerButtonRepeat);
    // The capture may have passed to another window during the loop, and releasing it then would
    // take it from that window.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (bClicked) {
        // An ordinary button is shown released before its handler runs. A tracking one stays
        // pressed for as long as OnButtonPressed takes and is released further down.
        if (!info.bTracking)
            pCell->SetButtonPressed(nKind, false);
        pCell->OnButtonPressed(place, nKind, hit.m_rcCellPart);
        // The grid may be gone, or another cell may stand there now: touch nothing more.
        if (!::IsWindow(place.pGrid->GetSafeHwnd()) ||
            GetCell(place.nColumn, place.nRow, place.nColumnType, place.nRowType) != pCell)
            return true;
    }
    pCell->SetButtonPressed(nKind, false);
    InvalidateRect(hit.m_rcCellPart, FALSE);
    return true;
}

// Handles the messages of a held button until it is released or something interrupts it. bClicked
// turns true solely on a release inside the button; each other way out leaves it as the caller set
// it, false.
void CVzGridWnd::RunButtonLoop(CVzGridCell* pCell, const GridHitInfo& hit, GridCellPlace& place,
                               bool& bClicked)
{
    const HWND hWnd = m_hWnd;
    const int nKind = hit.m_nCellPartCode;
    bool bPressed = true;
    int nStep = 0;
    for (;;) {
        MSG msg;
        // Messages are looked at without being removed. Those the loop uses are removed one by one
        // below, while one that ends the press stays queued and is handled normally after the loop
        // has returned.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        // Checked before each message, as the code called for the previous one may have destroyed
        // the window or given up the press.
        if (!::IsWindow(hWnd) || g_pPressedButtonCell != pCell)
            return;
        const UINT m = msg.message;
        if (m == WM_MOUSEMOVE && msg.hwnd == hWnd) {
            ::PeekMessage(&msg, nullptr, m, m, PM_REMOVE);
            // With the mouse captured the pointer can be left of or above the window. The macros
            // keep the sign: a low word of 0xFFFB reads as -5, where LOWORD would give 65531.
            const CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            const bool bInside = hit.m_rcCellPart.PtInRect(pt) != FALSE;
            // The cell is told and the button repainted when the pointer crosses its border, not
            // on each move.
            if (bInside != bPressed) {
                bPressed = bInside;
                pCell->SetButtonPressed(nKind, bPressed);
                InvalidateRect(hit.m_rcCellPart, FALSE);
            }
            continue;
        }
        if (m == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kTimerButtonRepeat) {
            ::PeekMessage(&msg, nullptr, m, m, PM_REMOVE);
            // The step number starts at 0 and also counts while the pointer is outside. bPressed
            // goes along, so the cell can tell the two cases apart.
            pCell->OnButtonStep(place, nKind, bPressed, nStep++, hit.m_rcCellPart);
            continue;
        }
        if (m == WM_LBUTTONUP && msg.hwnd == hWnd) {
            ::PeekMessage(&msg, nullptr, m, m, PM_REMOVE);
            const CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            // The release point decides, not the last move seen. If the pointer came back inside
            // without a move being handled, the cell is first set to pressed, so that
            // OnButtonPressed starts from the same state as in a normal click.
            if (hit.m_rcCellPart.PtInRect(pt)) {
                bClicked = true;
                if (!bPressed)
                    pCell->SetButtonPressed(nKind, true);
            }
            return;
        }
        // Wheel turns are dropped. Dispatched, they could scroll the grid and carry the button
        // away from the rectangle the loop tests against.
        if (m == WM_MOUSEWHEEL || m == WM_MOUSEHWHEEL) {
            ::PeekMessage(&msg, nullptr, m, m, PM_REMOVE);
            continue;
        }
        // Other input and changes of activation or settings end the press without a click. In
        // WM_COMMAND a high word of 0 comes with a menu choice and 1 with an accelerator; higher
        // notification codes from controls are let through.
        const bool bEnds = (m == WM_KILLFOCUS && msg.hwnd == hWnd) || m == WM_SYSCOLORCHANGE ||
                           m == WM_SETTINGCHANGE || m == WM_ACTIVATEAPP || m == WM_CANCELMODE ||
                           m == WM_CONTEXTMENU || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) ||
                           (m >= WM_KEYFIRST && m <= WM_KEYLAST) || m == WM_SYSCOMMAND ||
                           (m >= WM_LBUTTONDOWN && m <= WM_MOUSELAST && m != WM_MOUSEWHEEL) ||
                           (m == WM_COMMAND && HIWORD(msg.wParam) <= 1) ||
                           (m == WM_CAPTURECHANGED && HWND(msg.lParam) != hWnd);
        if (bEnds)
            return;
        // What remains, such as painting and the timers of other windows, is dispatched as usual.
        // A false return comes with WM_QUIT and ends the loop.
        if (!AfxPumpMessage())
            return;
    }
}

// ---- Value changes ----

void CVzGridWnd::OnCellValueChanged(CVzGridCell*, int nColumn, int nRow, int nColumnType, int nRowType,
                                    bool bAfterEdit)
{
    // A value its filter now rejects hides its line, which is then not scrolled to.
    const bool bRefiltered =
        nColumnType == 0 && nRowType == 0 && nColumn >= 0 && nRow >= 0 && RefilterChangedCell(nColumn, nRow);
    if (CVzGridDataProvider* pProvider = GetDataProvider()) {
        pProvider->ResortBySortOrder(true, this);
        pProvider->ResortBySortOrder(false, this);
    }
    if (!m_hWnd)
        return;
    Invalidate(FALSE);
    const DWORD dwKind = GetSelectionKind();
    // After an edit closed with Enter, the focus step replaces the scrolling to the changed cell.
    // It applies when cells or rows are selected; with other selection kinds the normal path below
    // runs.
    if (bAfterEdit && m_nEditorExitKey == VK_RETURN && (m_dwGridStyle & kEnterMovesDown) &&
        !(m_dwScrollItemExStyle & kExProviderFixed) && (dwKind == kSelectCells || dwKind == kSelectRows)) {
        // The key is used up here, so that a later change cannot move the focus again for the same
        // Enter.
        m_nEditorExitKey = 0;
        const CPoint ptFocus = GetFocusCell();
        // With 10 rows the focus goes from row 8 to row 9 and stays put on row 9.
        if (ptFocus.y >= 0 && ptFocus.y + 1 < GetRowCount())
            SetFocusCell(nullptr, CPoint(ptFocus.x, ptFocus.y + 1), true, true, true, true);
        return;
    }
    if (bRefiltered)
        return;
    // Each axis is judged alone: a changed header above an inner column scrolls its column into
    // view and leaves the rows where they are.
    if (nColumnType == 0 && nColumn >= 0)
        EnsureColumnVisible(nColumn, true);
    if (nRowType == 0 && nRow >= 0)
        EnsureRowVisible(nRow, true);
}

// ---- Hooks with an answer of their own ----

COLORREF CVzGridWnd::QueryThemeHook(const CVzGridCell* pCell, const GridCellPlace& place, int nQuery,
                                    bool bEnabled)
{
    // COLORREF(-1) means that the theme has no say. It cannot be mistaken for a colour made by
    // RGB, whose top byte is 0.
    if (!(m_dwScrollItemExStyle & kExThemeFirst))
        return COLORREF(-1);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    if (!pTheme)
        return COLORREF(-1);
    // The editor query passes 0 in place of the cell's paint flags, so the flags the cell is
    // painted with have no influence on the colour of the editor's text.
    return pTheme->GetGridCellTextColor(
        const_cast<CVzGridCell*>(pCell), place.nColumn, place.nRow, place.nColumnType, place.nRowType,
        place.dwArea, nQuery == kQueryEditorTextColor ? 0 : place.dwPaintFlags, bEnabled, this);
}

void CVzGridWnd::QueryEditorOptionsHook(CVzGridCell* pCell, const GridCellPlace& place, HWND, bool& bReadOnly,
                                        bool&, COLORREF&, COLORREF& clrText)
{
    const COLORREF themed = QueryThemeHook(pCell, place, kQueryEditorTextColor, true);
    // clrText is an in-out value: without a theme colour it keeps what the caller put there.
    // bReadOnly, by contrast, is overwritten on each call, and a missing cell counts as editable.
    if (themed != COLORREF(-1))
        clrText = themed;
    bReadOnly = pCell && (pCell->GetStyle() & kVzCellStyleReadOnly) != 0;
}

// The common end of the editors in this section. A cancelled edit reports nothing. An applied one
// goes to OnCellValueChanged with the after-edit flag, which is what allows Enter to move the
// focus down.
void CVzGridWnd::OnEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND, LPCTSTR,
                                    bool bApply)
{
    if (bApply)
        OnCellValueChanged(pCell, place.nColumn, place.nRow, place.nColumnType, place.nRowType, true);
}

// The typed hooks here and below drop their value and pass a null text. That works because
// OnEditCompleteHook reads neither; it needs the place and the apply flag.
void CVzGridWnd::OnDateTimeEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                            const COleDateTime&, bool bApply)
{
    OnEditCompleteHook(pCell, place, hWndEditor, nullptr, bApply);
}

void CVzGridWnd::OnDurationEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                            const COleDateTimeSpan&, bool bApply)
{
    OnEditCompleteHook(pCell, place, hWndEditor, nullptr, bApply);
}

void CVzGridWnd::OnHotKeyEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor, DWORD,
                                          bool bApply)
{
    OnEditCompleteHook(pCell, place, hWndEditor, nullptr, bApply);
}

void CVzGridWnd::OnSliderEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor, int,
                                          bool bApply)
{
    OnEditCompleteHook(pCell, place, hWndEditor, nullptr, bApply);
}

void CVzGridWnd::OnIPAddressEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                             DWORD, bool bApply)
{
    OnEditCompleteHook(pCell, place, hWndEditor, nullptr, bApply);
}
