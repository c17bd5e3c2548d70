// CVzCheckListWnd, in sections: records and item data; checks; measuring and painting; mouse and
// keyboard; the window procedure.
#include "toolkit/controls/list/VzCheckListWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <vsstyle.h>
#include "framework/include/AfxWindowsX.h"

#include <algorithm>
#include <vector>

// Draws a list box with a check box or radio button before each text, and keeps check state,
// enabled state and the caller's item data in heap records. The native item data holds the
// record's address, while m_records owns the records and tells them from plain caller values.
// WindowProc and OnChildNotify translate between the two, so callers and the parent see only their
// own data. Measuring, painting and hit-testing share the same size and margin methods and must
// stay in step. Mouse and Space change the state first and notify the parent afterwards.
IMPLEMENT_DYNCREATE(CVzCheckListWnd, CListBox)

namespace {

// Box size for classic drawing, and the fallback whenever no themed size can be had.
constexpr SIZE kClassicCheckSize = {13, 13};
// Content height of an item without text. MeasureItem still adds the text margins, so such an item
// is at least 15 + 1 + 1 = 17 high.
constexpr UINT kInitialItemHeight = 15;
// Styles whose selection a click or Space on a selected item's box changes as a whole.
constexpr DWORD kMultipleSelectionStyles = LBS_MULTIPLESEL | LBS_EXTENDEDSEL;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;

bool IsRadioStyle(DWORD dwCheckStyle)
{
    return dwCheckStyle == BS_RADIOBUTTON || dwCheckStyle == BS_AUTORADIOBUTTON;
}

bool IsCheckBoxStyle(DWORD dwCheckStyle)
{
    return dwCheckStyle == BS_CHECKBOX || dwCheckStyle == BS_AUTOCHECKBOX || dwCheckStyle == BS_3STATE ||
           dwCheckStyle == BS_AUTO3STATE;
}

// Measuring and drawing both take their format from here. If only one of them expanded tabs, the
// measured size would not fit the drawn text.
UINT TextFormatFor(const CString& strText)
{
    return kTextFormat | (strText.Find(_T('\t')) >= 0 ? DT_EXPANDTABS : 0);
}

} // namespace

// ---- Records and item data ----

CVzCheckListWnd::CVzCheckListWnd()
{
    // Paired with UnregisterBridge in the destructor.
    RegisterBridge(true);
}

CVzCheckListWnd::~CVzCheckListWnd()
{
    // Usually finds nothing, because WM_NCDESTROY has already emptied the set; it frees the
    // records of a list that never got that message.
    for (ITEMDATA* pRecord : m_records)
        delete pRecord;
    m_records.clear();
    UnregisterBridge();
}

BOOL CVzCheckListWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Variable owner drawing makes the list ask for each item's size and painting. A control
    // attached to an existing window does not pass through here and may lack LBS_HASSTRINGS, so
    // the other methods test that style.
    cs.style |= LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
    return CListBox::PreCreateWindow(cs);
}

CVzCheckListWnd::ITEMDATA* CVzCheckListWnd::RecordOf(DWORD_PTR dwData) const
{
    auto* pRecord = reinterpret_cast<ITEMDATA*>(dwData);
    // The value may be any number the caller stored, so it is only looked up as an address and is
    // not dereferenced unless the set knows it.
    return m_records.count(pRecord) ? pRecord : nullptr;
}

DWORD_PTR CVzCheckListWnd::RawItemData(int nItem) const
{
    // Goes past this class's WindowProc, which would answer LB_GETITEMDATA with the user data
    // instead of the record. A bad index gives LB_ERR, which RecordOf does not find in the set.
    return DWORD_PTR(const_cast<CVzCheckListWnd*>(this)->DefWindowProc(LB_GETITEMDATA, WPARAM(nItem), 0));
}

DWORD_PTR CVzCheckListWnd::UserDataOf(DWORD_PTR dwData) const
{
    const ITEMDATA* pRecord = RecordOf(dwData);
    return pRecord ? pRecord->m_dwUserData : dwData;
}

// Gives the item's record, making one on first need, so an item of a string list costs nothing
// until it is checked, disabled or given data. Null means a bad index or a failed store.
CVzCheckListWnd::ITEMDATA* CVzCheckListWnd::EnsureRecord(int nItem)
{
    if (nItem < 0 || nItem >= GetCount())
        return nullptr;
    const DWORD_PTR dwRaw = RawItemData(nItem);
    if (ITEMDATA* pRecord = RecordOf(dwRaw))
        return pRecord;
    auto* pRecord = new ITEMDATA;
    // A value the list did not make is the caller's own data: it stays the user data.
    pRecord->m_dwUserData = dwRaw;
    m_records.insert(pRecord);
    // Sent past WindowProc on purpose: its LB_SETITEMDATA case calls this method, and the two
    // would call each other without end.
    if (DefWindowProc(LB_SETITEMDATA, WPARAM(nItem), LPARAM(pRecord)) == LB_ERR) {
        FreeRecord(pRecord);
        return nullptr;
    }
    return pRecord;
}

void CVzCheckListWnd::FreeRecord(ITEMDATA* pRecord)
{
    // The set decides whether anything is deleted. A null or already freed pointer is not in it,
    // so a second call for the same record does nothing; the deletion cases in WindowProc rely on
    // this.
    if (m_records.erase(pRecord))
        delete pRecord;
}

int CVzCheckListWnd::FindUserData(int nStart, DWORD_PTR dwData) const
{
    const int nCount = GetCount();
    // The item at nStart is itself examined, and a start of -1 begins at item 0. The search ends
    // at the last item.
    for (int nItem = std::max(nStart, 0); nItem < nCount; ++nItem)
        if (UserDataOf(RawItemData(nItem)) == dwData)
            return nItem;
    return LB_ERR;
}

BOOL CVzCheckListWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The deletion notice and the comparison see the caller's data, never the record.
    if (message == WM_DELETEITEM) {
        // Works on a copy of the notice. The record must be looked up before itemData is replaced,
        // and it is freed only after the parent has handled the notice.
        DELETEITEMSTRUCT notice = *reinterpret_cast<LPDELETEITEMSTRUCT>(lParam);
        ITEMDATA* pRecord = RecordOf(notice.itemData);
        notice.itemData = UserDataOf(notice.itemData);
        const BOOL bResult = CListBox::OnChildNotify(message, wParam, LPARAM(&notice), pResult);
        FreeRecord(pRecord);
        return bResult;
    }
    if (message == WM_COMPAREITEM) {
        // Sorting compares items by what the caller stored. Without this exchange the parent would
        // be handed record addresses.
        COMPAREITEMSTRUCT compare = *reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam);
        compare.itemData1 = UserDataOf(compare.itemData1);
        compare.itemData2 = UserDataOf(compare.itemData2);
        return CListBox::OnChildNotify(message, wParam, LPARAM(&compare), pResult);
    }
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- Checks ----

int CVzCheckListWnd::GetCheck(int nItem) const
{
    const ITEMDATA* pRecord = RecordOf(RawItemData(nItem));
    // An item without a record counts as unchecked; reading does not create one.
    return pRecord ? pRecord->m_nCheck : 0;
}

bool CVzCheckListWnd::IsThreeState() const
{
    return m_dwCheckStyle == BS_3STATE || m_dwCheckStyle == BS_AUTO3STATE;
}

int CVzCheckListWnd::NextState(int nCheck) const
{
    // With BS_AUTO3STATE the states run 0, 1, 2, 0; with every other style they run 0, 1, 0.
    const int nStates = m_dwCheckStyle == BS_AUTO3STATE ? 3 : 2;
    return (nCheck + 1) % nStates;
}

void CVzCheckListWnd::SetCheck(int nItem, int nCheck)
{
    // The indeterminate state is ignored unless the style has three states, so the item keeps its
    // earlier check.
    if (nCheck == 2 && !IsThreeState())
        return;
    if (ITEMDATA* pRecord = EnsureRecord(nItem)) {
        pRecord->m_nCheck = nCheck;
        Invalidate();
    }
}

bool CVzCheckListWnd::IsItemEnabled(int nItem) const
{
    const ITEMDATA* pRecord = RecordOf(RawItemData(nItem));
    // Items start out enabled; only a record can say otherwise.
    return !pRecord || pRecord->m_bEnabled;
}

void CVzCheckListWnd::Enable(int nItem, bool bEnabled)
{
    if (ITEMDATA* pRecord = EnsureRecord(nItem)) {
        pRecord->m_bEnabled = bEnabled ? 1 : 0;
        Invalidate();
    }
}

void CVzCheckListWnd::SetCheckForSelection(int nCheck)
{
    const int nCount = GetCount();
    // GetSel answers LB_ERR, a negative value, on failure, hence the test for above zero. Disabled
    // items keep their check even when selected.
    for (int nItem = 0; nItem < nCount; ++nItem)
        if (GetSel(nItem) > 0 && IsItemEnabled(nItem))
            SetCheck(nItem, nCheck);
}

void CVzCheckListWnd::NotifyCheckChange()
{
    // Sent in the form of a list box notification, with control id and code in wParam and the
    // window in lParam. SendMessage returns only after the parent has handled it, so the new state
    // must already be stored when this is called.
    if (HWND hWndParent = ::GetParent(m_hWnd))
        ::SendMessage(hWndParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), kNotifyCheckChange),
                      LPARAM(m_hWnd));
}

// ---- Measuring and painting ----

HFONT CVzCheckListWnd::GetItemFont(int nItem)
{
    if (nItem < 0 || nItem >= GetCount())
        return nullptr;
    // The font set on the control wins over the theme's normal font. Null remains for a bad index
    // or when there is neither.
    if (HFONT hFont = HFONT(SendMessage(WM_GETFONT)))
        return hFont;
    CVzPaintManager* pTheme = GetBridgePaintManager();
    return pTheme ? HFONT(pTheme->fontNormal.GetSafeHandle()) : nullptr;
}

void CVzCheckListWnd::GetTextMargins(RECT& rcMargins, int nItem)
{
    // Left, top, right and bottom. An index outside the list gets no margins.
    rcMargins = (nItem >= 0 && nItem < GetCount()) ? RECT{2, 1, 2, 1} : RECT{};
}

void CVzCheckListWnd::GetCheckMargins(RECT& rcMargins, int nItem)
{
    rcMargins = (nItem >= 0 && nItem < GetCount()) ? RECT{1, 0, 2, 0} : RECT{};
}

void CVzCheckListWnd::GetCheckSize(SIZE& size, CDC& dc, int nItem)
{
    // Set first, so every early return and failed theme call below leaves a usable size.
    size = kClassicCheckSize;
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if ((m_nOptions & kThemeCheckBoxes) && pTheme) {
        CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data;
        data.m_pSource = this;
        data.m_rcClient = RECT{0, 0, kClassicCheckSize.cx, kClassicCheckSize.cy};
        pTheme->GetCheckButtonBoxSize(size, dc, data);
        return;
    }
    const bool bRadio = IsRadioStyle(m_dwCheckStyle);
    // Without visual styles, or with a style that is neither check box nor radio button, the
    // classic size stands.
    if (!CVzPaintManager::AreControlsStyled() || (!bRadio && !IsCheckBoxStyle(m_dwCheckStyle)))
        return;
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!uxTheme.OpenThemeForWindow(m_hWnd, L"BUTTON"))
        return;
    const bool bEnabled = IsItemEnabled(nItem);
    SIZE themed = {};
    // The check box constants also serve the radio part, because the unchecked normal and disabled
    // states have the same numbers, 1 and 4, in both. A size that is not positive is ignored.
    if (SUCCEEDED(uxTheme.GetThemePartSize(dc.m_hDC, bRadio ? BP_RADIOBUTTON : BP_CHECKBOX,
                                           bEnabled ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED, nullptr,
                                           TS_TRUE, &themed)) &&
        themed.cx > 0 && themed.cy > 0)
        size = themed;
    uxTheme.CloseCurrentTheme(false);
}

void CVzCheckListWnd::PaintCheckBox(CDC& dc, const RECT& rect, int nItem)
{
    const int nCheck = GetCheck(nItem);
    const bool bEnabled = IsItemEnabled(nItem);
    CVzPaintManager* pTheme = GetBridgePaintManager();
    // Three painters in order of preference: the toolkit theme when the option is set, then the
    // system's visual styles, then the classic frame control. The first two choices match those in
    // GetCheckSize, so the box is drawn at the size that was measured.
    if ((m_nOptions & kThemeCheckBoxes) && pTheme) {
        // Box states: 0 unchecked, 1 checked, 2 indeterminate; 9 more when disabled.
        const int nState = (nCheck == 1 ? 1 : nCheck == 2 ? 2 : 0) + (bEnabled ? 0 : 9);
        CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data(this, nState, false, false, rect, L"", false, false,
                                                        bEnabled, false, 8,
                                                        HFONT(pTheme->fontNormal.GetSafeHandle()), false);
        pTheme->PaintCheckButton(dc, data);
        return;
    }
    const bool bRadio = IsRadioStyle(m_dwCheckStyle);
    if (CVzPaintManager::AreControlsStyled()) {
        int nPart = 0, nState = 0;
        if (IsCheckBoxStyle(m_dwCheckStyle)) {
            nPart = BP_CHECKBOX;
            if (nCheck == 1)
                nState = bEnabled ? CBS_CHECKEDNORMAL : CBS_CHECKEDDISABLED;
            else if (nCheck == 2)
                nState = bEnabled ? CBS_MIXEDNORMAL : CBS_MIXEDDISABLED;
            else
                nState = bEnabled ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED;
        } else if (bRadio) {
            nPart = BP_RADIOBUTTON;
            nState = nCheck ? (bEnabled ? RBS_CHECKEDNORMAL : RBS_CHECKEDDISABLED)
                            : (bEnabled ? RBS_UNCHECKEDNORMAL : RBS_UNCHECKEDDISABLED);
        } else {
            // Under visual styles a check style that is neither kind paints no box.
            return;
        }
        g_PaintManagerHolder.m_uxTheme.DrawClassPart(m_hWnd, L"BUTTON", dc.m_hDC, nPart, nState, rect);
        return;
    }
    UINT nFrameState = DFCS_BUTTONCHECK;
    if (bRadio)
        nFrameState = DFCS_BUTTONRADIO;
    else if (IsThreeState() && nCheck == 2)
        nFrameState = DFCS_BUTTON3STATE;
    // The indeterminate state is drawn as a checked three-state button, so it needs this flag as
    // well.
    if (nCheck != 0)
        nFrameState |= DFCS_CHECKED;
    if (!bEnabled)
        nFrameState |= DFCS_INACTIVE;
    // DrawFrameControl takes a pointer to a changeable rectangle, so it gets a copy.
    RECT rcFrame = rect;
    dc.DrawFrameControl(&rcFrame, DFC_BUTTON, nFrameState);
}

void CVzCheckListWnd::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    const int nItem = int(lpMeasureItemStruct->itemID);
    CClientDC dc(this);
    SIZE size = {0, LONG(kInitialItemHeight)};
    // Only a list that stores strings can be asked for text; other lists keep the initial height.
    if (GetStyle() & LBS_HASSTRINGS) {
        CString strText;
        if (nItem >= 0 && nItem < GetCount())
            GetText(nItem, strText);
        if (!strText.IsEmpty()) {
            RECT rcText = {};
            CVzPaintManager::stat_CalcTextRect(rcText, dc, GetItemFont(nItem), strText,
                                               TextFormatFor(strText) | DT_CALCRECT);
            size = {rcText.right - rcText.left, rcText.bottom - rcText.top};
        }
    }
    RECT rcCheckMargins = {}, rcTextMargins = {};
    GetCheckMargins(rcCheckMargins, nItem);
    GetTextMargins(rcTextMargins, nItem);
    SIZE check = {};
    GetCheckSize(check, dc, nItem);
    size.cx +=
        rcCheckMargins.left + rcCheckMargins.right + check.cx + rcTextMargins.left + rcTextMargins.right;
    // The taller of text and box counts, then the text margins are added. A text 60 wide and 16
    // high with a 13 x 13 box gives a height of 16 + 1 + 1 = 18 and a width of 60 + 1 + 2 + 13 + 2
    // + 2 = 80.
    size.cy = std::max(size.cy, check.cy + rcCheckMargins.top + rcCheckMargins.bottom) + rcTextMargins.top +
              rcTextMargins.bottom;
    lpMeasureItemStruct->itemWidth = UINT(size.cx);
    lpMeasureItemStruct->itemHeight = UINT(size.cy);
}

void CVzCheckListWnd::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const int nItem = int(lpDrawItemStruct->itemID);
    // An empty list asks for its focus to be drawn with item -1, which ends here.
    if (nItem < 0 || nItem >= GetCount())
        return;
    CDC& dc = *CDC::FromHandle(lpDrawItemStruct->hDC);
    CVzPaintManager* pTheme = GetBridgePaintManager();
    // Colours come from the theme when there is one and from the system otherwise.
    auto color = [pTheme, this](int nIndex) {
        return pTheme ? pTheme->ColorByIndex(nIndex, this) : ::GetSysColor(nIndex);
    };
    const RECT& rcItem = lpDrawItemStruct->rcItem;
    if (lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        RECT rcFill = rcItem;
        // The last item also clears the space below it down to the bottom of the client area.
        if (nItem == GetCount() - 1) {
            RECT rcClient = {};
            GetClientRect(&rcClient);
            rcFill.bottom = std::max(rcFill.bottom, rcClient.bottom);
        }
        dc.FillSolidRect(&rcFill, color(COLOR_WINDOW));
    }
    SIZE check = {};
    GetCheckSize(check, dc, nItem);
    RECT rcCheckMargins = {}, rcTextMargins = {};
    GetCheckMargins(rcCheckMargins, nItem);
    GetTextMargins(rcTextMargins, nItem);
    // Centres the box in the item's height: 20 high with a 13 high box leaves (20 - 13) / 2 = 3
    // above it.
    const int yCheck = rcItem.top + (rcItem.bottom - rcItem.top - check.cy) / 2;
    // The rectangle includes the right margin. Its right edge is where the text area starts and
    // where HitTestCheck stops counting a point as on the box.
    const RECT rcCheck = {rcItem.left + rcCheckMargins.left, yCheck,
                          rcItem.left + rcCheckMargins.left + check.cx + rcCheckMargins.right,
                          yCheck + check.cy};
    PaintCheckBox(dc, rcCheck, nItem);
    if (!(GetStyle() & LBS_HASSTRINGS))
        return;
    CString strText;
    GetText(nItem, strText);
    if (strText.IsEmpty())
        return;
    // With LBS_NOSEL an item is drawn unselected whatever state the system reports.
    const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) && !(GetStyle() & LBS_NOSEL);
    RECT rcArea = {rcCheck.right, rcItem.top, rcItem.right, rcItem.bottom};
    if (bSelected)
        dc.FillSolidRect(&rcArea, color(COLOR_HIGHLIGHT));
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle(GetItemFont(nItem)));
    const COLORREF clrOldText = dc.SetTextColor(color(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    const COLORREF clrOldBk = dc.SetBkColor(color(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int nOldMode = dc.SetBkMode(OPAQUE);
    RECT rcText = {rcArea.left + rcTextMargins.left, rcArea.top + rcTextMargins.top,
                   rcArea.right - rcTextMargins.right, rcArea.bottom - rcTextMargins.bottom};
    dc.DrawText(strText, &rcText, TextFormatFor(strText));
    if (bSelected) {
        // The focus rectangle's dots come from the text and background colours.
        dc.SetTextColor(RGB(255, 255, 255));
        dc.SetBkColor(RGB(0, 0, 0));
        dc.DrawFocusRect(&rcArea);
    }
    // The device context belongs to the caller, so mode, colours and font all go back to what they
    // were.
    dc.SetBkMode(nOldMode);
    dc.SetBkColor(clrOldBk);
    dc.SetTextColor(clrOldText);
    dc.SelectObject(pOldFont);
}

// ---- Mouse and keyboard ----

int CVzCheckListWnd::HitTestCheck(CPoint point, bool& bOnCheck)
{
    bOnCheck = false;
    const int nCount = GetCount();
    // Starts at the first visible item, since nothing above it can lie under the point.
    for (int nItem = std::max(GetTopIndex(), 0); nItem < nCount; ++nItem) {
        RECT rcItem = {};
        if (GetItemRect(nItem, &rcItem) == LB_ERR || !::PtInRect(&rcItem, point))
            continue;
        CClientDC dc(this);
        SIZE check = {};
        GetCheckSize(check, dc, nItem);
        RECT rcMargins = {};
        GetCheckMargins(rcMargins, nItem);
        // The whole strip left of the text counts as the box, at any height of the item. With a 13
        // wide box and an item starting at 0 it covers x from 0 to 15, as 0 + 1 + 13 + 2 = 16.
        bOnCheck = point.x < rcItem.left + rcMargins.left + check.cx + rcMargins.right;
        return nItem;
    }
    return -1;
}

bool CVzCheckListWnd::ToggleByMouse(int nItem)
{
    const int nCheck = NextState(GetCheck(nItem));
    SetCheck(nItem, nCheck);
    Invalidate();
    // When the item belongs to a multiple selection, all enabled selected items take its new state
    // rather than each toggling its own. True tells the caller to withhold the native press, which
    // could change that selection.
    if ((GetStyle() & kMultipleSelectionStyles) && GetSel(nItem) > 0) {
        SetCheckForSelection(nCheck);
        return true;
    }
    return false;
}

bool CVzCheckListWnd::OnSpace()
{
    const int nCaret = GetCaretIndex();
    if (nCaret < 0 || nCaret >= GetCount())
        return false;
    const bool bEnabled = IsItemEnabled(nCaret);
    // Here Space also drives the selection. An enabled selected item changes its check and is
    // deselected, an enabled unselected one is only selected, and a disabled one ends up
    // deselected without a check change.
    if (GetStyle() & LBS_MULTIPLESEL) {
        const bool bSelected = GetSel(nCaret) > 0;
        if (bEnabled && bSelected) {
            SetCheck(nCaret, NextState(GetCheck(nCaret)));
            NotifyCheckChange();
        }
        SetSel(nCaret, bEnabled ? !bSelected : FALSE);
        return true;
    }
    // False leaves the key to the list box's own handling.
    if (!bEnabled)
        return false;
    const int nCheck = NextState(GetCheck(nCaret));
    SetCheck(nCaret, nCheck);
    Invalidate();
    // The caret item has its new state already; the other selected and enabled items now receive
    // the same one.
    if (GetStyle() & LBS_EXTENDEDSEL)
        SetCheckForSelection(nCheck);
    NotifyCheckChange();
    return true;
}

// ---- Window procedure ----

LRESULT CVzCheckListWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window handle is tested first because a style can be read only from an existing window.
    const bool bHasStrings = m_hWnd && (GetStyle() & LBS_HASSTRINGS);
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        if (bHasStrings)
            break;
        // Without strings lParam is the caller's data, not text. The record joins the set before
        // the insertion, because a sorted list compares items during it and OnChildNotify must
        // then recognize the new record.
        auto* pRecord = new ITEMDATA;
        pRecord->m_dwUserData = DWORD_PTR(lParam);
        m_records.insert(pRecord);
        const LRESULT lResult = CListBox::WindowProc(message, wParam, LPARAM(pRecord));
        // LB_ERR and LB_ERRSPACE are both negative; the item was not added, so its record has no
        // owner in the list.
        if (lResult < 0)
            FreeRecord(pRecord);
        return lResult;
    }
    case LB_GETITEMDATA: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        return LRESULT(UserDataOf(DWORD_PTR(lResult)));
    }
    case LB_SETITEMDATA: {
        ITEMDATA* pRecord = EnsureRecord(int(wParam));
        if (!pRecord)
            return LB_ERR;
        // Only the user data in the record changes, so the item keeps its check and enabled state.
        pRecord->m_dwUserData = DWORD_PTR(lParam);
        return 0;
    }
    case LB_FINDSTRINGEXACT:
        // A sorted list goes to the native search instead of the comparison by value below.
        if (GetStyle() & LBS_SORT)
            break;
        [[fallthrough]];
    case LB_FINDSTRING:
    case LB_SELECTSTRING: {
        if (bHasStrings)
            break;
        const int nFound = FindUserData(int(wParam), DWORD_PTR(lParam));
        // This search replaces the native message, so the selection it would have made is made
        // here.
        if (message == LB_SELECTSTRING && nFound >= 0)
            SetCurSel(nFound);
        return nFound;
    }
    case LB_DELETESTRING: {
        // Records whose deletion notice the parent did not hand back are freed here.
        ITEMDATA* pRecord = RecordOf(RawItemData(int(wParam)));
        // The record had to be fetched first: after the deletion the index names another item or
        // none.
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (lResult != LB_ERR)
            FreeRecord(pRecord);
        return lResult;
    }
    case LB_RESETCONTENT: {
        // Collected before the reset, since no item can be asked for its record afterwards. Items
        // without one add a null, which FreeRecord ignores.
        std::vector<ITEMDATA*> records;
        for (int nItem = 0; nItem < GetCount(); ++nItem)
            records.push_back(RecordOf(RawItemData(nItem)));
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        for (ITEMDATA* pRecord : records)
            FreeRecord(pRecord);
        return lResult;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A press on a box may return without reaching the native handling, so the focus is taken
        // here.
        if (message == WM_LBUTTONDOWN)
            SetFocus();
        bool bOnCheck = false;
        const int nItem = HitTestCheck(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), bOnCheck);
        // A press changes the check only on the box; a double click anywhere on an enabled item.
        if (nItem < 0 || !IsItemEnabled(nItem) || (!bOnCheck && message == WM_LBUTTONDOWN))
            break;
        // Outside a multiple selection the native handling still selects the item. A double click
        // is passed on as a plain press as well.
        if (!ToggleByMouse(nItem))
            CListBox::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
        NotifyCheckChange();
        return 0;
    }
    case WM_KEYDOWN:
        // A Space that OnSpace has used must not reach the list box, which would act on it again.
        if (wParam == VK_SPACE && OnSpace())
            return 0;
        break;
    case WM_NCDESTROY: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        // Frees what is left once the base class has handled the destruction. Emptying the set
        // keeps the destructor from deleting the same records again.
        for (ITEMDATA* pRecord : m_records)
            delete pRecord;
        m_records.clear();
        return lResult;
    }
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
