// CVzGridCell sections: the cell's side of in-place editing: which editor and how large, and the
// consultations of the running editor, each routed to the grid's hook of the same purpose.
#include "toolkit/grid/cells/model/VzGridCell.h"

#include "toolkit/grid/cells/dates/VzDateParts.h"
#include "toolkit/controls/edits/VzEditBase.h"
#include "toolkit/controls/edits/VzEditHotKeyBase.h"
#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/editors/VzGridInplaceEdit.h"
#include "toolkit/grid/windows/VzGridWnd.h"

#include "framework/include/AfxOleDateTime.h"

#include <algorithm>

namespace {

// Appended to the text before it is measured, so an auto-width editor is wider than the text by
// six spaces.
constexpr const TCHAR* kAutoWidthPad = _T("      ");
// The height a multi-line editor adds to its text.
constexpr int kMultiLinePad = 4;

} // namespace

// The cell makes no adjustment itself: only the grid can change rcEditor, which otherwise stays as
// passed. A disabled cell or one without an editor does not ask the grid.
void CVzGridCell::AdjustEditorRect(const GridCellPlace& place, HWND hWndParent, CRect& rcEditor)
{
    if (IsDisabled() || (GetStyle() & kVzCellStyleNoEditor) || !place.pGrid)
        return;
    place.pGrid->AdjustInplaceEditorRect(this, place, hWndParent, rcEditor);
}

// The grid's hook may supply a window of its own, which is returned as it is. Otherwise the cell
// enlarges the rectangle if it has auto width and passes it to CreateInplaceEdit. A null result
// means that there is no editor.
HWND CVzGridCell::CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                                      int nPrevColumn, int nPrevRow)
{
    if (IsDisabled() || (GetStyle() & kVzCellStyleNoEditor))
        return nullptr;
    CVzGridWnd* pGrid = place.pGrid;
    if (pGrid) {
        // The hook sees the rectangle as passed in, before any auto-width enlargement.
        if (HWND hWnd = pGrid->CreateInplaceEditorHook(this, place, hWndParent, rcEditor))
            return hWnd;
    }
    CRect rc = rcEditor;
    // Auto width clips to the grid's client area, which makes sense only if the editor's rectangle
    // is in the grid's coordinates; another parent leaves the rectangle unchanged.
    const bool bHosted = !hWndParent || (pGrid && hWndParent == pGrid->GetSafeHwnd());
    if (bHosted && pGrid && pGrid->GetSafeHwnd() && IsEditorAutoWidth()) {
        CString strText;
        GetShownText(strText);
        strText += kAutoWidthPad;
        CClientDC dc(pGrid);
        bool bDeleteFont = false;
        // QueryFont reports through bDeleteFont whether the font has to be deleted here; a null
        // font falls back to the grid's item font.
        HFONT hFont = QueryFont(place, bDeleteFont);
        const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), hFont ? hFont : pGrid->GetItemFont());
        // With word break or several lines the text is measured with its line breaks, and only
        // then may the height grow too.
        const bool bMulti = (GetStyleEx() & (kVzCellStyleExWordBreak | kVzCellStyleExMultiLine)) != 0;
        CRect rcText(0, 0, 0, 0);
        dc.DrawText(strText, rcText, DT_CALCRECT | DT_NOPREFIX | (bMulti ? 0 : DT_SINGLELINE));
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
        // Must come after the old font is selected back, because a GDI font must not be deleted
        // while it is selected into a DC.
        if (hFont && bDeleteFont)
            ::DeleteObject(hFont);
        CRect rcClient;
        pGrid->GetClientRect(rcClient);
        // An editor at least as wide as the text keeps its width. With left at 100, a text width
        // of 90 and the client area ending at 170, the right edge becomes 170 instead of 190.
        if (rc.Width() < rcText.Width())
            rc.right = std::min<LONG>(rc.left + rcText.Width(), rcClient.right);
        // The same for the height: a text 40 high needs 44 with the padding, again cut at the
        // bottom of the client area.
        if (bMulti && rc.Height() < rcText.Height() + kMultiLinePad)
            rc.bottom = std::min<LONG>(rc.top + rcText.Height() + kMultiLinePad, rcClient.bottom);
    }
    return CreateInplaceEdit(place, hWndParent, rc, nPrevColumn, nPrevRow);
}

// No exception leaves this method; each failure ends in a null handle, the same answer as for a
// cell that allows no editor.
HWND CVzGridCell::CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                                    int nPrevColumn, int nPrevRow)
{
    try {
        // The pointer is not deleted here on any path, and after a failed CreateEditor it must not
        // be used again.
        auto* pEditor = new CVzGridInplaceEdit(hWndParent, place, this, rcEditor, nPrevColumn, nPrevRow);
        // A failed creation has deleted the editor.
        if (!pEditor->CreateEditor())
            return nullptr;
        return pEditor->GetSafeHwnd();
    } catch (CException* e) {
        // An MFC exception caught by pointer has to be released through its own Delete().
        e->Delete();
    } catch (...) {
    }
    return nullptr;
}

// Without a grid the answer is false and lResult stays as the caller set it.
bool CVzGridCell::OnEditorWindowProc(const GridCellPlace& place, LRESULT& lResult, UINT message,
                                     WPARAM wParam, LPARAM lParam, HWND hWndEditor)
{
    return place.pGrid &&
           place.pGrid->OnEditorWindowProcHook(this, place, lResult, message, wParam, lParam, hWndEditor);
}

// The hook comes first, so the grid can claim any message, Alt included, before the cell's own
// rule applies.
bool CVzGridCell::OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor)
{
    if (place.pGrid && place.pGrid->OnEditorMessageHook(this, place, msg, hWndEditor))
        return true;
    // Alt alone would open the frame's menu over the editor; during an Alt+digits entry it passes.
    const bool bAltKey = (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP ||
                          msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP) &&
                         msg.wParam == VK_MENU;
    // Only the Alt key itself is held back. Alt+F4 arrives as WM_SYSKEYDOWN with VK_F4 and
    // therefore gets false.
    return bAltKey && msg.hwnd != CVzEditBase::g_hWndAltNumEntry;
}

// Without a grid the answer is true and strNew stays as passed. The hook receives strNew by
// reference, so it can replace the text as well as answer.
bool CVzGridCell::OnEditNotify(const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszInitial,
                               LPCTSTR pszPrevious, CString& strNew, bool bEnding)
{
    if (!place.pGrid)
        return true;
    return place.pGrid->OnEditNotifyHook(this, place, hWndEditor, pszInitial, pszPrevious, strNew, bEnding);
}

// Follows OnEditNotify: true without a grid, with the new value untouched. The slider, address,
// date and duration versions below do the same for their value types.
bool CVzGridCell::OnHotKeyEditNotify(const GridCellPlace& place, HWND hWndEditor, DWORD dwInitial,
                                     DWORD dwPrevious, DWORD& dwNew, bool bEnding)
{
    return !place.pGrid ||
           place.pGrid->OnHotKeyEditNotifyHook(this, place, hWndEditor, dwInitial, dwPrevious, dwNew, bEnding);
}

bool CVzGridCell::OnSliderEditNotify(const GridCellPlace& place, HWND hWndEditor, int nInitial, int nPrevious,
                                     int& nNew, bool bEnding)
{
    return !place.pGrid ||
           place.pGrid->OnSliderEditNotifyHook(this, place, hWndEditor, nInitial, nPrevious, nNew, bEnding);
}

bool CVzGridCell::OnIPAddressEditNotify(const GridCellPlace& place, HWND hWndEditor, DWORD dwInitial,
                                        DWORD dwPrevious, DWORD& dwNew, bool bEnding)
{
    return !place.pGrid ||
           place.pGrid->OnIPAddressEditNotifyHook(this, place, hWndEditor, dwInitial, dwPrevious, dwNew, bEnding);
}

bool CVzGridCell::OnDateTimeEditNotify(const GridCellPlace& place, HWND hWndEditor,
                                       const COleDateTime& initial, const COleDateTime& previous,
                                       COleDateTime& newValue, bool bEnding)
{
    return !place.pGrid || place.pGrid->OnDateTimeEditNotifyHook(this, place, hWndEditor, initial, previous,
                                                                 newValue, bEnding);
}

bool CVzGridCell::OnDurationEditNotify(const GridCellPlace& place, HWND hWndEditor,
                                       const COleDateTimeSpan& initial, const COleDateTimeSpan& previous,
                                       COleDateTimeSpan& newValue, bool bEnding)
{
    return !place.pGrid || place.pGrid->OnDurationEditNotifyHook(this, place, hWndEditor, initial, previous,
                                                                 newValue, bEnding);
}

// Shares its order with the other completion methods: the text is set first, so the hook finds it
// in the cell, and the hook is called even if bApply is false, when the text stays as it was.
void CVzGridCell::OnDateTimeEditComplete(const GridCellPlace& place, HWND hWndEditor,
                                         const COleDateTime& value, bool bApply)
{
    // The text follows the date and time format of the user's locale, so the same value can read
    // differently for another user.
    if (bApply)
        SetText(value.Format(0, LANG_USER_DEFAULT), false);
    if (place.pGrid)
        place.pGrid->OnDateTimeEditCompleteHook(this, place, hWndEditor, value, bApply);
}

void CVzGridCell::OnDurationEditComplete(const GridCellPlace& place, HWND hWndEditor,
                                         const COleDateTimeSpan& span, bool bApply)
{
    if (bApply) {
        CString strSeconds;
        // As a double the span is counted in days, which is what VzSpanSeconds receives; %lld
        // requires its result to be a 64-bit integer.
        strSeconds.Format(_T("%lld"), VzSpanSeconds(double(span)));
        SetText(strSeconds, false);
    }
    if (place.pGrid)
        place.pGrid->OnDurationEditCompleteHook(this, place, hWndEditor, span, bApply);
}

// The low word of dwKey is the key and the next byte holds the ACCEL flags. For 0x00090053 the key
// is 0x53 (S) and the flags are 9, FVIRTKEY with FCONTROL, so the text stands for Ctrl+S.
void CVzGridCell::OnHotKeyEditComplete(const GridCellPlace& place, HWND hWndEditor, DWORD dwKey, bool bApply)
{
    if (bApply) {
        ACCEL accel = {};
        accel.key = WORD(dwKey);
        accel.fVirt = BYTE(dwKey >> 16);
        SetText(CVzEditHotKeyBase::stat_FormatAccelText(accel), false);
    }
    if (place.pGrid)
        place.pGrid->OnHotKeyEditCompleteHook(this, place, hWndEditor, dwKey, bApply);
}

// The position becomes plain decimal text, with a minus sign if it is negative.
void CVzGridCell::OnSliderEditComplete(const GridCellPlace& place, HWND hWndEditor, int nPosition, bool bApply)
{
    if (bApply) {
        CString strPosition;
        strPosition.Format(_T("%d"), nPosition);
        SetText(strPosition, false);
    }
    if (place.pGrid)
        place.pGrid->OnSliderEditCompleteHook(this, place, hWndEditor, nPosition, bApply);
}

void CVzGridCell::OnIPAddressEditComplete(const GridCellPlace& place, HWND hWndEditor, DWORD dwAddress,
                                          bool bApply)
{
    if (bApply) {
        CString strAddress;
        // The highest byte comes first: 0x01020304 gives 1, 2, 3 and 4 in that order. Each BYTE
        // cast drops the bits above the wanted eight.
        strAddress.Format(_T("%d.%d.%d.%d"), int(BYTE(dwAddress >> 24)), int(BYTE(dwAddress >> 16)),
                          int(BYTE(dwAddress >> 8)), int(BYTE(dwAddress)));
        SetText(strAddress, false);
    }
    if (place.pGrid)
        place.pGrid->OnIPAddressEditCompleteHook(this, place, hWndEditor, dwAddress, bApply);
}

// The plain text editor's completion: pszText is stored as it is, and the hook receives it even if
// the edit is not applied.
void CVzGridCell::OnEditComplete(const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszText, bool bApply)
{
    if (bApply)
        SetText(pszText, false);
    if (place.pGrid)
        place.pGrid->OnEditCompleteHook(this, place, hWndEditor, pszText, bApply);
}

// The options are passed by reference and keep the caller's values if there is no grid to change
// them.
void CVzGridCell::QueryEditorOptions(const GridCellPlace& place, HWND hWndEditor, bool& bReadOnly,
                                     bool& bPassword, COLORREF& clrBack, COLORREF& clrText)
{
    if (place.pGrid)
        place.pGrid->QueryEditorOptionsHook(this, place, hWndEditor, bReadOnly, bPassword, clrBack, clrText);
}
