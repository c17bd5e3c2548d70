// CVzGridWnd sections: the edit operations copy, cut, clear and paste; the private clipboard format
// (every cell with its kind, style and value) beside the plain text form; reading both back.
// Data on the clipboard comes from other processes: every count is checked against the block before
// it is trusted, and only cell classes are made from it.
#include "toolkit/grid/windows/VzGridWnd.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxSharedFile.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/windows/VzGridCellBlock.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// The text form: every row from the first to the last collected one, the columns from the first to
// the last collected one, separated by tabs; each row ends with CR LF.
CString TextOfCells(const VzCollectedCells& collected)
{
    if (collected.cells.empty())
        return CString();
    int nLeft = INT_MAX, nRight = INT_MIN;
    for (const auto& [pos, pCell] : collected.cells) {
        nLeft = std::min(nLeft, pos.second);
        nRight = std::max(nRight, pos.second);
    }
    const int nTop = collected.cells.begin()->first.first, nBottom = collected.cells.rbegin()->first.first;
    CString strText;
    for (int r = nTop; r <= nBottom; ++r) {
        for (int c = nLeft; c <= nRight; ++c) {
            if (c > nLeft)
                strText += _T('\t');
            const auto it = collected.cells.find(std::make_pair(r, c));
            if (it != collected.cells.end()) {
                CString strCell;
                it->second->GetClipboardText(strCell);
                strText += strCell;
            }
        }
        strText += _T("\r\n");
    }
    return strText;
}

// A shareable global block holding the text with its terminating zero; null on failure.
HGLOBAL TextBlock(const CString& strText)
{
    const SIZE_T nBytes = (SIZE_T(strText.GetLength()) + 1) * sizeof(WCHAR);
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nBytes);
    if (!hText)
        return nullptr;
    void* pText = ::GlobalLock(hText);
    if (!pText) {
        ::GlobalFree(hText);
        return nullptr;
    }
    memcpy(pText, LPCWSTR(strText), nBytes);
    ::GlobalUnlock(hText);
    return hText;
}

} // namespace

// ---- Format ----

UINT CVzGridWnd::GridClipboardFormat()
{
    if (!m_nClipboardFormat && !m_strClipboardFormatName.IsEmpty())
        m_nClipboardFormat = ::RegisterClipboardFormat(m_strClipboardFormatName);
    return m_nClipboardFormat;
}

// ---- Edit operations ----

bool CVzGridWnd::DoEditOperation(DWORD dwCode, CCmdUI* pCmdUI, bool bRedraw)
{
    switch (dwCode) {
    case kEditCopy:
    case kEditCut:
    case kEditClear:
    case kEditDragCopy:
        return CopyOrClearCells(dwCode, pCmdUI);
    case kEditPaste:
    case kEditDragPaste:
        return PasteCells(dwCode, pCmdUI, bRedraw);
    default:
        return CVzGridBaseWnd::DoEditOperation(dwCode, pCmdUI, bRedraw);
    }
}

void CVzGridWnd::FreeDragData()
{
    if (m_hDragData)
        ::GlobalFree(m_hDragData);
    m_hDragData = nullptr;
}

bool CVzGridWnd::CopyOrClearCells(DWORD dwCode, CCmdUI* pCmdUI)
{
    const bool bToClipboard = dwCode == kEditCopy || dwCode == kEditCut;
    const bool bEnabled = !IsSelectionEmpty() && (!bToClipboard || GridClipboardFormat() != 0);
    if (pCmdUI) {
        pCmdUI->Enable(bEnabled);
        return true;
    }
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!bEnabled || !pProvider)
        return false;
    CancelAnyMode();
    FreeDragData();
    GridRangeSet selection;
    GetSelectionRangeSet(selection);
    VzCollectedCells collected;
    if (!CollectCells(selection, collected))
        return false;
    // A cell may refuse to be copied; cut and clear ask as they empty the cells.
    if (dwCode == kEditCopy || dwCode == kEditDragCopy) {
        for (const auto& [pos, pCell] : collected.cells)
            if (!pCell->OnClipboardCommand(dwCode, *this, pos.second, pos.first))
                return false;
    }

    if (dwCode != kEditClear) {
        // The data is placed first: a cut empties the cells only once it is there.
        HGLOBAL hPrivate = nullptr;
        try {
            CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, kVzCellBlockGrowBy);
            {
                CArchive ar(&file, CArchive::store, kVzCellBlockArchiveBuffer);
                VzWriteClipboardBlock(ar, selection, collected);
                ar.Close();
            }
            hPrivate = file.Detach();
        } catch (CException* e) {
            e->Delete();
            return false;
        }
        if (dwCode == kEditDragCopy)
            m_hDragData = hPrivate;
        else if (!PlaceOnClipboard(hPrivate, TextOfCells(collected)))
            return false;
    }
    if (dwCode == kEditCut || dwCode == kEditClear) {
        if (!ClearCells(selection, collected, dwCode))
            return false;
    }
    // Each cell taken is offered the operation once it is done.
    GridClipboardHookInfo info;
    info.dwOperation = dwCode;
    info.pRanges = &selection;
    for (const auto& [pos, pCell] : collected.cells) {
        info.nRow = pos.first;
        info.nColumn = pos.second;
        pCell->QueryClipboardHook(*this, info);
        ++info.nCounter;
    }
    return true;
}

bool CVzGridWnd::PlaceOnClipboard(HGLOBAL hPrivate, const CString& strText)
{
    HGLOBAL hText = TextBlock(strText);
    const bool bOpened = hText && ::OpenClipboard(m_hWnd);
    const bool bPlaced =
        bOpened && ::EmptyClipboard() && ::SetClipboardData(GridClipboardFormat(), hPrivate) != nullptr;
    if (bPlaced)
        hPrivate = nullptr;
    const bool bTextPlaced = bPlaced && ::SetClipboardData(CF_UNICODETEXT, hText) != nullptr;
    if (bTextPlaced)
        hText = nullptr;
    if (bOpened)
        ::CloseClipboard();
    // Blocks the clipboard did not take are still ours.
    if (hPrivate)
        ::GlobalFree(hPrivate);
    if (hText)
        ::GlobalFree(hText);
    return bTextPlaced;
}

bool CVzGridWnd::CollectCells(const GridRangeSet& ranges, VzCollectedCells& collected)
{
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return false;
    collected.nColumnOffset = GetOuterColumnCountLeft() + GetOuterColumnCountRight();
    collected.nRowOffset = GetOuterRowCountTop() + GetOuterRowCountBottom();
    GridRangeSet providerRanges(ranges);
    providerRanges.Offset(collected.nColumnOffset, collected.nRowOffset);
    return pProvider->WalkCells(providerRanges, &collected, 0, nullptr, nullptr, nullptr, nullptr, false, false);
}

bool CVzGridWnd::ClearCells(const GridRangeSet& ranges, const VzCollectedCells& collected, DWORD dwCode)
{
    for (const auto& [pos, pCell] : collected.cells)
        if (!pCell->OnClipboardCommand(dwCode, *this, pos.second, pos.first))
            return false;
    // Joined blocks inside the ranges fall apart into single cells.
    for (int i = 0; i < ranges.GetRangeCount(); ++i) {
        CRect rc = ranges.GetRangeAt(i);
        NormalizeRangeRect(rc);
        for (int r = rc.top; r <= rc.bottom; ++r)
            for (int c = rc.left; c <= rc.right; ++c)
                SplitJoinAt(c, r);
    }
    RedrawAfterChange(true);
    return true;
}

bool CVzGridWnd::PasteCells(DWORD dwCode, CCmdUI* pCmdUI, bool bRedraw)
{
    const int nColumns = GetColumnCount(), nRows = GetRowCount();
    const CPoint ptFocus = GetFocusCell();
    GridRangeSet selection;
    GetSelectionRangeSet(selection);
    const bool bFromSelection = selection.HasOneRange() && !selection.IsSingleCell();
    CPoint ptOrigin = ptFocus;
    if (bFromSelection) {
        CRect rc = selection.GetRangeAt(0);
        NormalizeRangeRect(rc);
        ptOrigin = rc.TopLeft();
    }
    // A drag pastes the block the grid keeps; the clipboard's private form is preferred to its text.
    const bool bFromDrag = dwCode == kEditDragPaste;
    const UINT nPrivate = GridClipboardFormat();
    const bool bPrivate = bFromDrag ? m_hDragData != nullptr : nPrivate && ::IsClipboardFormatAvailable(nPrivate);
    const bool bText = !bFromDrag && (::IsClipboardFormatAvailable(CF_UNICODETEXT) ||
                                      ::IsClipboardFormatAvailable(CF_TEXT));
    const bool bEnabled =
        nColumns >= 0 && nRows >= 0 && ptOrigin.x >= 0 && ptOrigin.y >= 0 && (bPrivate || bText);
    if (pCmdUI) {
        pCmdUI->Enable(bEnabled);
        return true;
    }
    if (!bEnabled)
        return false;
    GridRangeSet pasted;
    bool bDone;
    if (bFromDrag) {
        bDone = PastePrivate(m_hDragData, ptOrigin, dwCode, pasted);
    } else {
        if (!::OpenClipboard(m_hWnd))
            return false;
        if (bPrivate)
            bDone = PastePrivate(::GetClipboardData(nPrivate), ptOrigin, dwCode, pasted);
        else
            bDone = PasteText(ptOrigin, pasted);
        ::CloseClipboard();
    }
    if (!bDone)
        return false;
    if (!pasted.IsEmpty()) {
        SetSelectionRangeSet(pasted, false);
        if (!bFromSelection) {
            const CRect rcBounds = pasted.GetBoundingRect();
            CPoint ptNew =
                (m_dwScrollItemStyle & kStyleFocusToRangeEnd) ? rcBounds.BottomRight() : rcBounds.TopLeft();
            ptNew.x = std::min(ptNew.x, LONG(nColumns - 1));
            ptNew.y = std::min(ptNew.y, LONG(nRows - 1));
            SetFocusCell(nullptr, ptNew, false, false, false, false);
        }
    }
    if (bRedraw)
        RedrawAfterChange(true);
    return true;
}

bool CVzGridWnd::PasteText(CPoint ptOrigin, GridRangeSet& pasted)
{
    CString strText;
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        if (LPCWSTR pText = static_cast<LPCWSTR>(::GlobalLock(hData))) {
            // The block may lack its terminating zero: read no further than it reaches.
            const SIZE_T nChars = ::GlobalSize(hData) / sizeof(WCHAR);
            strText = CString(pText, int(wcsnlen(pText, nChars)));
            ::GlobalUnlock(hData);
        }
    } else if (HANDLE hAnsi = ::GetClipboardData(CF_TEXT)) {
        if (LPCSTR pText = static_cast<LPCSTR>(::GlobalLock(hAnsi))) {
            strText = CString(CStringA(pText, int(strnlen(pText, ::GlobalSize(hAnsi)))));
            ::GlobalUnlock(hAnsi);
        }
    } else {
        return false;
    }
    const int nColumns = GetColumnCount(), nRows = GetRowCount();
    int nColumn = ptOrigin.x, nRow = ptOrigin.y;
    int nStart = 0;
    std::vector<CPoint> placed;
    const int nLength = strText.GetLength();
    while (nStart <= nLength && nRow < nRows) {
        int nEnd = nStart;
        while (nEnd < nLength && strText[nEnd] != _T('\t') && strText[nEnd] != _T('\n'))
            ++nEnd;
        CString strField = strText.Mid(nStart, nEnd - nStart);
        strField.Remove(_T('\r'));
        strField.Trim(_T(" \r\n\t"));
        const bool bLastEmpty = nEnd >= nLength && strField.IsEmpty() && nStart >= nLength;
        if (!bLastEmpty && nColumn < nColumns) {
            CVzGridCell* pCell = GetCell(nColumn, nRow);
            if (!pCell)
                pCell = GetCell(nColumn, nRow, 0, 0, RUNTIME_CLASS(CVzGridCellString));
            if (pCell) {
                pCell->Empty();
                pCell->SetText(strField, true);
                pasted.AddCell(nColumn, nRow);
                placed.emplace_back(nColumn, nRow);
            }
        }
        if (nEnd >= nLength)
            break;
        if (strText[nEnd] == _T('\t')) {
            ++nColumn;
        } else {
            ++nRow;
            nColumn = ptOrigin.x;
        }
        nStart = nEnd + 1;
    }
    // Each placed cell is offered the paste once the whole text is in.
    GridClipboardHookInfo info;
    info.dwOperation = kVzClipboardPaste;
    info.pRanges = &pasted;
    for (const CPoint& pt : placed) {
        if (CVzGridCell* pCell = GetCell(pt.x, pt.y)) {
            info.nColumn = pt.x;
            info.nRow = pt.y;
            pCell->QueryClipboardHook(*this, info);
            ++info.nCounter;
        }
    }
    return true;
}

bool CVzGridWnd::PastePrivate(HANDLE hData, CPoint ptOrigin, DWORD dwCode, GridRangeSet& pasted)
{
    if (!hData)
        return false;
    CancelAnyMode();
    const SIZE_T nBlock = ::GlobalSize(hData);
    BYTE* pBytes = static_cast<BYTE*>(::GlobalLock(hData));
    if (!pBytes)
        return false;
    // The block stays the clipboard's: it is read through a copy.
    std::vector<BYTE> copy(pBytes, pBytes + nBlock);
    ::GlobalUnlock(hData);
    std::vector<VzLoadedCell> loaded;
    GridRangeSet ranges;
    CRect rcBounds;
    if (!VzReadClipboardBlock(copy, rcBounds, ranges, loaded))
        return false;
    CSize offset;
    if (!VzBlockOffset(ptOrigin, rcBounds.TopLeft(), offset)) {
        VzFreeLoadedCells(loaded);
        return false;
    }
    // Another program's block may name ranges far past the grid; the pasted area becomes the
    // selection, which deleting, copying and sorting walk cell by cell: only what lies in the grid.
    pasted = VzMovedRangesInGrid(ranges, offset, GetColumnCount(), GetRowCount());
    PlaceLoadedCells(loaded, offset, dwCode, pasted);
    return true;
}

void CVzGridWnd::PlaceLoadedCells(std::vector<VzLoadedCell>& loaded, CSize offset, DWORD dwOperation,
                                  const GridRangeSet& placed)
{
    // Cells land as single cells; the blocks they anchored are joined again afterwards.
    std::vector<std::pair<CPoint, CSize>> joins;
    GridClipboardHookInfo info;
    info.dwOperation = dwOperation;
    info.pRanges = &placed;
    info.offset = offset;
    const int nColumns = GetColumnCount(), nRows = GetRowCount();
    for (const VzLoadedCell& cell : loaded) {
        // A cell of the block that lands outside the grid is left out (and freed with the rest).
        const LONGLONG nTargetColumn = LONGLONG(cell.nColumn) + offset.cx;
        const LONGLONG nTargetRow = LONGLONG(cell.nRow) + offset.cy;
        if (nTargetColumn < 0 || nTargetColumn >= nColumns || nTargetRow < 0 || nTargetRow >= nRows)
            continue;
        const int nColumn = int(nTargetColumn), nRow = int(nTargetRow);
        SplitJoinAt(nColumn, nRow);
        int nSpanColumns = 1, nSpanRows = 1;
        cell.pCell->GetJoin(nSpanColumns, nSpanRows);
        cell.pCell->ResetJoin();
        if (!RangeAssignCells(nColumn, nRow, cell.pCell, 1, 1, 0, 0, false))
            continue;
        if (nSpanColumns > 1 || nSpanRows > 1)
            joins.emplace_back(CPoint(nColumn, nRow), CSize(nSpanColumns, nSpanRows));
        if (CVzGridCell* pPlaced = GetCell(nColumn, nRow)) {
            info.nColumn = nColumn;
            info.nRow = nRow;
            pPlaced->QueryClipboardHook(*this, info);
            ++info.nCounter;
        }
    }
    VzFreeLoadedCells(loaded);
    // Dropped joins are checked in full and kept within the frozen bands: a drop may land a block
    // across a frozen edge, where it could not be scrolled whole.
    const bool bDropped = dwOperation == kVzClipboardDragPaste;
    for (const auto& [ptAnchor, span] : joins)
        JoinCells(span.cx, span.cy, ptAnchor.x, ptAnchor.y, 0, 0, true, bDropped, bDropped);
}
