// CVzGridCell sections: the cell's answers to its drop-down list: sizes, the list fitted to its
// entries, the entries' painting and measuring, and the choice that becomes the cell's text. Each
// asks the grid's hook first.
#include "toolkit/grid/cells/model/VzGridCell.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

#include <algorithm>

namespace {

// The margins count on both sides, so an entry's measured text grows by 4 in width and 2 in
// height.
constexpr int kMarginX = 2, kMarginY = 1;
constexpr int kDefaultListWidth = 150, kDefaultListHeight = 100;
// Lower bound of a fitted list in both directions, so a list without entries still gets an extent.
constexpr int kMinListExtent = 10;
// The size of an entry whose text is empty or whose index is out of range.
constexpr int kMinItemExtent = 12;
// Between an entry's icon and its text.
constexpr int kListIconGap = 3;

// Both markers are the all-ones value, which RGB() cannot produce, so black (0) counts as a set
// colour.
bool IsSet(COLORREF color)
{
    return color != COLORREF(-1) && color != CLR_INVALID;
}

// The grid's own colours win; the system's stand in for a cell without a grid.
COLORREF GridColor(const GridCellEventInfo& info, int nIndex)
{
    return info.pGrid ? info.pGrid->GetItemColor(nIndex) : ::GetSysColor(nIndex);
}

// Takes the nearest monitor even for a rectangle that lies off all of them, and the primary
// monitor's work area if the query fails.
CRect WorkAreaNear(const CRect& rcScreen)
{
    // GetMonitorInfo fails unless the structure's size is filled in first.
    MONITORINFO monitor = {sizeof(monitor)};
    if (::GetMonitorInfo(::MonitorFromRect(rcScreen, MONITOR_DEFAULTTONEAREST), &monitor))
        return CRect(monitor.rcWork);
    CRect rcWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
    return rcWork;
}

// The cell rectangle is in the grid's client coordinates; without a grid window it comes back
// unconverted.
CRect CellOnScreen(const GridCellEventInfo& info)
{
    CRect rc = info.rcCell;
    if (info.pGrid && info.pGrid->GetSafeHwnd())
        info.pGrid->ClientToScreen(rc);
    return rc;
}

// Without LBS_HASSTRINGS an owner-drawn list box answers a text request with the item data, so
// callers test this before GetText.
bool HasStrings(const CVzPopupInplaceListBox& list)
{
    return (list.GetStyle() & LBS_HASSTRINGS) != 0;
}

} // namespace

// One negative component discards the hook's whole answer: (5, -1) gives (2, 1), not (5, 1). Zero
// margins are accepted.
CSize CVzGridCell::GetListItemMargins(GridCellEventInfo& info, int nIndex)
{
    CSize size(-1, -1);
    if (info.pGrid)
        size = info.pGrid->GetListItemMarginsHook(this, info, nIndex);
    return size.cx < 0 || size.cy < 0 ? CSize(kMarginX, kMarginY) : size;
}

// A size with a negative part falls back to 150 by 100 as a whole; zero counts as an answer.
CSize CVzGridCell::GetListDefaultSize(GridCellEventInfo& info, CVzPopupInplaceListBox& list)
{
    CSize size(-1, -1);
    if (info.pGrid)
        size = info.pGrid->GetListDefaultSizeHook(this, info, list);
    return size.cx < 0 || size.cy < 0 ? CSize(kDefaultListWidth, kDefaultListHeight) : size;
}

// Gives the upper limit that AdjustListSize fits the list into, in screen pixels.
CSize CVzGridCell::GetListWindowSize(GridCellEventInfo& info, CVzPopupInplaceListBox& list)
{
    if (info.pGrid) {
        const CSize hooked = info.pGrid->GetListWindowSizeHook(this, info, list);
        // Zero is accepted here, and AdjustListSize reads a zero as no extra limit in that
        // direction.
        if (hooked.cx >= 0 && hooked.cy >= 0)
            return hooked;
    }
    // The list opens below the cell, or above it where there is more room.
    const CRect rcCell = CellOnScreen(info);
    const CRect rcWork = WorkAreaNear(rcCell);
    // With a work area from 0 to 1040 and a cell from 700 to 720, there are 320 below and 700
    // above, so the height is 700.
    return CSize(rcWork.Width(), std::max(rcWork.bottom - rcCell.bottom, rcCell.top - rcWork.top));
}

// Starts from the list's present window size and replaces only the directions that nOptions asks
// to fit. The hook's size is used only if both parts are positive, and then none of the limits
// below apply to it.
CSize CVzGridCell::AdjustListSize(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid) {
        const CSize hooked = info.pGrid->AdjustListSizeHook(this, info, list);
        if (hooked.cx > 0 && hooked.cy > 0)
            return hooked;
    }
    CRect rcList;
    list.GetWindowRect(rcList);
    // At least and at most the cell's width together mean exactly that width, so the entries'
    // widths no longer matter and fitting the width is switched off.
    const bool bExact = (info.nOptions & GridCellEventInfo::kAtLeastCellWidth) &&
                        (info.nOptions & GridCellEventInfo::kAtMostCellWidth);
    const bool bFitWidth = (info.nOptions & GridCellEventInfo::kFitWidth) && !bExact;
    const bool bFitHeight = (info.nOptions & GridCellEventInfo::kFitHeight) != 0;
    CSize result(bExact ? info.rcCell.Width() : rcList.Width(), rcList.Height());
    // Nothing depends on the entries here, so they are not measured; an exact cell width is still
    // in the result.
    if (!bFitWidth && !bFitHeight)
        return result;
    CSize available = WorkAreaNear(CellOnScreen(info)).Size();
    // A list hosted by a pop-up menu shares the work area with the menu's frame and shadow.
    if (auto* pMenu = DYNAMIC_DOWNCAST(CVzPopupMenuWnd, list.GetParent())) {
        RECT rcBorders = {};
        pMenu->ApplyBorderMetrics(rcBorders);
        const int nShadow = pMenu->GetShadowSize();
        available.cx -= rcBorders.left + rcBorders.right + nShadow;
        available.cy -= rcBorders.top + rcBorders.bottom + nShadow;
    }
    const CSize limit = GetListWindowSize(info, list);
    if (limit.cx > 0)
        available.cx = std::min(available.cx, limit.cx);
    if (limit.cy > 0)
        available.cy = std::min(available.cy, limit.cy);
    // Every entry measured through the list's parent, as the list itself would.
    int nWidest = 0, nHeight = 0;
    bool bScrolls = false;
    CWnd* pParent = list.GetParent();
    // The loop runs on after the height is used up, because a later entry may be the widest.
    for (int i = 0; i < list.GetCount(); ++i) {
        MEASUREITEMSTRUCT measure = {};
        measure.CtlType = ODT_LISTBOX;
        measure.CtlID = UINT(list.GetDlgCtrlID());
        measure.itemID = UINT(i);
        measure.itemData = list.GetItemData(i);
        // Asking the parent lets whoever owns the list's drawing give the size; only a list
        // without a parent is measured by the cell directly.
        if (pParent)
            pParent->SendMessage(WM_MEASUREITEM, WPARAM(measure.CtlID), LPARAM(&measure));
        else
            MeasureListItem(list, info, &measure);
        nWidest = std::max(nWidest, int(measure.itemWidth));
        // Only whole entries add to the height. With 110 available and entries 20 high, five make
        // 100 and the sixth sets bScrolls, after which no smaller entry is added either.
        if (bFitHeight && !bScrolls) {
            if (nHeight + int(measure.itemHeight) <= available.cy)
                nHeight += int(measure.itemHeight);
            else
                bScrolls = true;
        }
    }
    if (bFitWidth) {
        // The scroll bar takes its width from the entries, so it is added: a widest entry of 80
        // and a bar of 17 give 97. In a cell 120 wide, kAtLeastCellWidth then raises this to 120.
        // The available width is applied last and wins over both cell limits.
        int nWidth = std::max(nWidest, kMinListExtent) + (bScrolls ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
        if (info.nOptions & GridCellEventInfo::kAtLeastCellWidth)
            nWidth = std::max(nWidth, info.rcCell.Width());
        if (info.nOptions & GridCellEventInfo::kAtMostCellWidth)
            nWidth = std::min(nWidth, info.rcCell.Width());
        result.cx = std::min<LONG>(nWidth, available.cx);
    }
    if (bFitHeight)
        result.cy = std::min<LONG>(std::max(nHeight, kMinListExtent), available.cy);
    return result;
}

// A hook that returns true replaces the default, and nSelectionAtStart is then not set here.
bool CVzGridCell::OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListInitHook(this, info, list))
        return true;
    info.nSelectionAtStart = list.GetCurSel();
    return true;
}

// Only notes the selection, which is LB_ERR (-1) if there is none; the cell's text changes in
// OnListSelEnd.
bool CVzGridCell::OnListNotify(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    info.nNotedSelection = list.GetCurSel();
    return false;
}

// The cell has no key handling of its own: without a grid, or if the hook declines, the answer is
// false. OnListMouse and OnListItemEvent follow the same rule.
bool CVzGridCell::OnListKey(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    return info.pGrid && info.pGrid->OnListKeyHook(this, info, list);
}

bool CVzGridCell::OnListMouse(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    return info.pGrid && info.pGrid->OnListMouseHook(this, info, list);
}

bool CVzGridCell::OnListItemEvent(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    return info.pGrid && info.pGrid->OnListItemEventHook(this, info, list);
}

// Turns the selected entry into the cell's text. A hook that returns true takes over completely,
// so neither kChosen nor nChosen is set here. The result is false on every path and does not tell
// whether the text changed.
bool CVzGridCell::OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListSelEndHook(this, info, list))
        return false;
    // Recorded before the text is looked at, so a choice counts as made even if it leaves the
    // cell's text as it was.
    info.nOptions |= GridCellEventInfo::kChosen;
    info.nChosen = list.GetCurSel();
    if (!HasStrings(list) || info.nChosen < 0 || info.nChosen >= list.GetCount())
        return false;
    CString strChosen, strCurrent;
    list.GetText(info.nChosen, strChosen);
    GetText(strCurrent);
    // Choosing the text the cell already shows neither sets it nor notifies the grid, unless the
    // style asks for that.
    if (!(GetStyleEx() & kVzCellStyleExApplyEqualChoice) && strChosen == strCurrent)
        return false;
    // An empty entry cannot clear the cell, and a text that ParseText refuses never reaches
    // SetText.
    if (strChosen.IsEmpty() || FAILED(ParseText(strChosen)))
        return false;
    SetText(strChosen, false);
    // Comes after SetText, so the grid finds the new text in the cell when it is told.
    if (info.pGrid)
        info.pGrid->OnCellValueChanged(this, info.nColumn, info.nRow, info.nColumnType, info.nRowType, false);
    return false;
}

// The default paints the entry's text alone, without swatch, indent or icon.
void CVzGridCell::PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info, LPDRAWITEMSTRUCT pDraw)
{
    if (info.pGrid && info.pGrid->PaintListItemHook(this, info, list, pDraw))
        return;
    PaintListEntry(list, info, pDraw, nullptr);
}

// Paints from left to right: indent, swatch and icon each move rcText.left, and the text gets what
// remains. Background comes first and the focus rectangle last, since each layer covers the one
// before.
void CVzGridCell::PaintListEntry(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                 LPDRAWITEMSTRUCT pDraw, const GridListSwatch* pSwatch, int nIndent,
                                 HFONT hTextFont, CVzCmdIcon* pIcon, DWORD dwLook)
{
    // An empty list sends item -1 as an unsigned number; the cast makes it negative, so the range
    // check rejects it. Requests that concern only the focus are skipped as well.
    const int nIndex = int(pDraw->itemID);
    if (!HasStrings(list) || nIndex < 0 || nIndex >= list.GetCount() ||
        !(pDraw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;
    CDC* pTarget = CDC::FromHandle(pDraw->hDC);
    CRect rcItem(pDraw->rcItem);
    // The last entry also paints the area below it down to the list's edge. Text and icon are
    // placed by pDraw->rcItem, so they stay centred in the entry itself.
    if (nIndex == list.GetCount() - 1) {
        CRect rcClient;
        list.GetClientRect(rcClient);
        rcItem.bottom = std::max(rcItem.bottom, rcClient.bottom);
    }
    CVzMemoryDC dc(pTarget, &rcItem);
    const bool bEnabled = list.IsItemEnabled(nIndex);
    const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    const COLORREF clrItemBack = list.GetItemBkColor(nIndex), clrItemText = list.GetItemTextColor(nIndex);
    // The window colour goes under everything, because with kListLookTextPartBack the entry's own
    // background covers only the text part.
    dc.FillSolidRect(rcItem, GridColor(info, COLOR_WINDOW));
    // Selection overrides the entry's own background; a selected but disabled entry gets the
    // window colour instead of the highlight.
    const COLORREF clrBack = IsSet(clrItemBack) && !bSelected
                                 ? clrItemBack
                                 : GridColor(info, bSelected && bEnabled ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    if (!(dwLook & kListLookTextPartBack))
        dc.FillSolidRect(rcItem, clrBack);
    CRect rcText(pDraw->rcItem);
    // A negative indent counts as zero, and a large one stops at the right edge, so the rectangle
    // never turns inside out.
    rcText.left = std::min(rcText.right, rcText.left + std::max(0, nIndent));
    if (pSwatch) {
        // The swatch spans the item's height; the text starts right of it.
        const CRect rcSwatch(rcText.left, rcText.top, rcText.left + pSwatch->size.cx + 2, rcText.bottom);
        dc.FillSolidRect(rcSwatch, pSwatch->colour);
        dc.Draw3dRect(rcSwatch, RGB(0, 0, 0), RGB(0, 0, 0));
        // For a swatch 16 wide the framed box takes 18 and the text part starts at 19, one pixel
        // clear of the frame.
        rcText.left += pSwatch->size.cx + 3;
    }
    if (pIcon && !pIcon->IsEmpty()) {
        const CSize size(pIcon->GetSize());
        const CRect rcIcon(CPoint(rcText.left + 1, rcText.top + (rcText.Height() - size.cy) / 2), size);
        // Any transparent parts of the icon show the window colour, even on a highlighted entry.
        dc.FillSolidRect(rcIcon, GridColor(info, COLOR_WINDOW));
        pIcon->Paint(g_PaintManagerHolder.GetPaintManager(), dc.GetSafeHdc(), rcIcon.left, rcIcon.top,
                     size.cx, size.cy, bEnabled ? CVzCmdIcon::stateNormal : CVzCmdIcon::stateDisabled);
        rcText.left = rcIcon.right + kListIconGap;
    }
    // Copied before the margins shrink rcText, so background and focus rectangle span the whole
    // text part.
    const CRect rcTextPart = rcText;
    if (dwLook & kListLookTextPartBack)
        dc.FillSolidRect(rcTextPart, clrBack);
    CString strText;
    list.GetText(nIndex, strText);
    if (!strText.IsEmpty()) {
        const HGDIOBJ hFont = hTextFont                 ? HGDIOBJ(hTextFont)
                              : info.pGrid ? HGDIOBJ(info.pGrid->GetItemFont())
                                           : ::GetStockObject(DEFAULT_GUI_FONT);
        const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), hFont);
        COLORREF clrText;
        // Selection decides the text colour first. An entry's own colour comes next and also
        // applies to a disabled entry, which is grey only without one.
        if (bSelected)
            clrText = GridColor(info, bEnabled ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT);
        else if (IsSet(clrItemText))
            clrText = clrItemText;
        else
            clrText = GridColor(info, bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        dc.SetTextColor(clrText);
        dc.SetBkMode(TRANSPARENT);
        const CSize margins = GetListItemMargins(info, nIndex);
        rcText.DeflateRect(margins);
        UINT nFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (strText.Find(_T('\t')) >= 0)
            nFlags |= DT_EXPANDTABS;
        dc.DrawText(strText, rcText, nFlags);
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    }
    // DrawFocusRect uses the DC's text and background colours, so those left from the text are
    // replaced by white and black first.
    if (bSelected && (bEnabled || !(dwLook & kListLookFocusEnabledOnly))) {
        dc.SetTextColor(RGB(255, 255, 255));
        dc.SetBkColor(RGB(0, 0, 0));
        dc.DrawFocusRect((dwLook & kListLookTextPartFocus) ? rcTextPart : CRect(pDraw->rcItem));
    }
}

// Also serves AdjustListSize for a list without a parent. A hook that returns true must have
// filled in pMeasure itself.
void CVzGridCell::MeasureListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                  LPMEASUREITEMSTRUCT pMeasure)
{
    if (info.pGrid && info.pGrid->MeasureListItemHook(this, info, list, pMeasure))
        return;
    MeasureListEntry(list, info, pMeasure, nullptr);
}

// Leaves pMeasure untouched for a list without strings. Otherwise the minimum is set first and
// stays for a bad index or an empty text.
void CVzGridCell::MeasureListEntry(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                   LPMEASUREITEMSTRUCT pMeasure, const GridListSwatch* pSwatch)
{
    if (!HasStrings(list))
        return;
    pMeasure->itemWidth = kMinItemExtent;
    pMeasure->itemHeight = kMinItemExtent;
    const int nIndex = int(pMeasure->itemID);
    if (nIndex < 0 || nIndex >= list.GetCount())
        return;
    CString strText;
    list.GetText(nIndex, strText);
    if (strText.IsEmpty())
        return;
    // A null window gives a DC for the whole screen, which is enough for measuring.
    CWindowDC dc(nullptr);
    const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), info.pGrid ? info.pGrid->GetItemFont()
                                                                        : ::GetStockObject(DEFAULT_GUI_FONT));
    CRect rcText(0, 0, 0, 0);
    // DT_CALCRECT only computes the rectangle and draws nothing. Tabs must be expanded here as in
    // PaintListEntry, or the width would not match the painted text.
    UINT nFlags = DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX;
    if (strText.Find(_T('\t')) >= 0)
        nFlags |= DT_EXPANDTABS;
    dc.DrawText(strText, rcText, nFlags);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    CSize size = rcText.Size();
    // The swatch stands beside the text, so widths add up while the taller of the two sets the
    // height.
    if (pSwatch)
        size = CSize(pSwatch->size.cx + size.cx, std::max(size.cy, pSwatch->size.cy));
    const CSize margins = GetListItemMargins(info, nIndex);
    // A text of 50 by 13 with the default margins gives 54 by 15.
    pMeasure->itemWidth = UINT(size.cx + 2 * margins.cx);
    pMeasure->itemHeight = UINT(size.cy + 2 * margins.cy);
}
