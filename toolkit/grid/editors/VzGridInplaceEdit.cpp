// CVzGridInplaceEditOf sections: construction and creation, ending, validation of every change, keys,
// widening to the text.
#include "toolkit/grid/editors/VzGridInplaceEdit.h"

#include "toolkit/controls/edits/VzEditMasked.h"
#include "toolkit/controls/edits/VzEditSystemCurrency.h"
#include "toolkit/controls/edits/VzEditSystemNumber.h"

#include <algorithm>

namespace {

// The key state as of the message being handled, so that queued input is read as it was typed.
bool IsKeyDown(int nVirtKey)
{
    // The high bit of the returned SHORT marks a key that is down and makes it negative. The
    // toggle bit alone, as with Caps Lock on, gives 1 and does not count.
    return ::GetKeyState(nVirtKey) < 0;
}

// Messages that may change the text: each is checked with the cell.
bool ChangesText(UINT message)
{
    // Typed keys have their own cases in WindowProc. This list also catches changes that arrive
    // without a key, such as a paste from a menu or a text set by other code.
    switch (message) {
    case WM_CHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case WM_SETTEXT:
    case EM_REPLACESEL:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- Construction and creation ----

template <class TEdit>
CVzGridInplaceEditOf<TEdit>::CVzGridInplaceEditOf(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                                                  const CRect& rcEditor, int nPrevColumn, int nPrevRow)
    : Base(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
    // This only records the wish; CreateEditor lets kOptCaretOnly and an arrival from a
    // neighbouring column go before it.
    if (pCell && (pCell->GetStyleEx() & kVzCellStyleExEditorKeepsSelection))
        m_nOptions |= kOptKeepSelection;
}

template <class TEdit> HWND CVzGridInplaceEditOf<TEdit>::CreateEditorWindow(DWORD dwExStyle, LPCTSTR pszClass, LPCTSTR pszName, DWORD dwStyle,
                                            int x, int y, int cx, int cy, HWND hWndParent)
{
    // The window is made by the plain API and attached afterwards, so the messages sent during its
    // creation go to the window class's own procedure and not to this object.
    return ::CreateWindowExW(dwExStyle, pszClass, pszName, dwStyle, x, y, cx, cy, hWndParent, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

template <class TEdit> bool CVzGridInplaceEditOf<TEdit>::CreateEditor()
{
    if (!m_pGrid || !m_pGrid->GetSafeHwnd() || !m_pCell) {
        delete this;
        return false;
    }
    if (!this->MakeEditorFont()) {
        delete this;
        return false;
    }
    bool bReadOnly = false, bPassword = false;
    COLORREF clrBack = COLORREF(-1), clrText = COLORREF(-1);
    m_pCell->QueryEditorOptions(m_place, nullptr, bReadOnly, bPassword, clrBack, clrText);
    const bool bCellReadOnly = (m_pCell->GetStyle() & kVzCellStyleReadOnly) != 0;
    // The first colour that is set wins: entry 0, entry 1, the grid's system colour if the cell's
    // own style is read-only, then the colour from QueryEditorOptions. With entry 0 at -1 and
    // entry 1 red, the result is red.
    const auto Pick = [&](COLORREF entry0, COLORREF entry1, int nReadOnlyIndex, COLORREF fallback) {
        if (entry0 != COLORREF(-1) && entry0 != CLR_INVALID)
            return entry0;
        if (entry1 != COLORREF(-1) && entry1 != CLR_INVALID)
            return entry1;
        if (bCellReadOnly)
            return m_pGrid->GetItemColor(nReadOnlyIndex);
        return fallback;
    };
    clrText = Pick(m_pCell->GetTextColor(0), m_pCell->GetTextColor(1), COLOR_BTNSHADOW, clrText);
    clrBack = Pick(m_pCell->GetBkColor(0), m_pCell->GetBkColor(1), COLOR_WINDOW, clrBack);
    // A colour still at -1 here is not passed on, so the edit keeps its own.
    if (clrText != COLORREF(-1))
        this->SetTextColor(clrText);
    if (clrBack != COLORREF(-1))
        this->SetBackgroundColor(clrBack);

    // Read-only from either source counts for the window style, while the colours above look at
    // the cell's style alone.
    const DWORD dwStyle = this->EditStyleForCell(bCellReadOnly || bReadOnly, bPassword);

    // Set before the window exists, so that text messages during the set-up are not checked with
    // the cell.
    m_bCreating = true;
    const HWND hWnd =
        CreateEditorWindow(0, m_strWindowClass, _T(""), dwStyle, m_rcEditor.left, m_rcEditor.top,
                           m_rcEditor.Width(), m_rcEditor.Height(), m_pGrid->GetSafeHwnd());
    if (!hWnd) {
        delete this;
        return false;
    }
    // Until this succeeds the object does not own the window, so on failure the raw handle is
    // destroyed separately.
    if (!(this->SubclassWindow)(hWnd)) {
        ::DestroyWindow(hWnd);
        delete this;
        return false;
    }
    // The font goes first because an edit control may reset its margins when it gets a new font.
    // The 0 in EM_SETMARGINS clears the left and the right margin together.
    this->SetFont(&m_font, TRUE);
    this->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    if (bPassword)
        this->SendMessage(EM_SETPASSWORDCHAR, WPARAM(m_pCell->GetPasswordChar()));
    FillEditor();
    const int nColumn = m_place.nColumn;
    // The start of the selection depends on where the user came from. In column 4, coming from
    // column 3 of the same row puts the caret at 0, where Left can leave again; coming from column
    // 5 selects nothing. Any other arrival selects the whole text, so that typing replaces it,
    // unless kOptKeepSelection is set. kOptCaretOnly goes before all of these.
    if (m_nOptions & kOptCaretOnly) {
        this->SendMessage(EM_SETSEL, WPARAM(-1), -1);
    } else if (m_nPrevRow == m_place.nRow && m_nPrevColumn == nColumn - 1) {
        this->SendMessage(EM_SETSEL, 0, 0);
    } else if (m_nPrevRow == m_place.nRow && m_nPrevColumn == nColumn + 1) {
        this->SendMessage(EM_SETSEL, WPARAM(-1), -1);
    } else if (!(m_nOptions & kOptKeepSelection)) {
        this->SendMessage(EM_SETSEL, 0, -1);
    }
    this->SendMessage(EM_SCROLLCARET);
    this->ShowOnTop();
    this->SetFocus();
    m_bCreating = false;
    return true;
}

template <class TEdit> void CVzGridInplaceEditOf<TEdit>::FillEditor()
{
    m_pCell->GetShownText(m_strAccepted);
    m_strInitial = m_strAccepted;
    // The qualified call goes straight to the edit control's original procedure, past this class's
    // WindowProc and its check. An empty text needs no call, as the window was created without
    // one.
    if (!m_strAccepted.IsEmpty())
        CWnd::DefWindowProc(WM_SETTEXT, 0, LPARAM(LPCTSTR(m_strAccepted)));
}

// ---- Ending ----

template <class TEdit> void CVzGridInplaceEditOf<TEdit>::EndEdit(bool bApply, UINT nKey)
{
    // A second call, for example from the loss of focus while the first is still ending, stops
    // here.
    if (!this->BeginEnding())
        return;
    const HWND hWnd = m_hWnd;
    // A text the cell refuses at the end is not applied.
    if (bApply && !ValidateEditorText(true))
        bApply = false;
    // The check may have destroyed the editor, and with it this object.
    if (!::IsWindow(hWnd))
        return;
    CompleteEdit(bApply, nKey);
}

template <class TEdit> void CVzGridInplaceEditOf<TEdit>::CompleteEdit(bool bApply, UINT nKey)
{
    // The cell gets m_strAccepted, not the window's text, so a text refused at the end never
    // reaches it. It is passed with bApply false too.
    this->FinishEdit(nKey, [&](HWND hWnd) {
        if (m_pCell)
            m_pCell->OnEditComplete(m_place, hWnd, m_strAccepted, bApply);
    });
}

template <class TEdit> bool CVzGridInplaceEditOf<TEdit>::QueryCellValidation(LPCTSTR pszInitial, LPCTSTR pszPrevious, CString& strNew,
                                             bool bEnding)
{
    // An editor without a cell counts as refused.
    return m_pCell && m_pCell->OnEditNotify(m_place, m_hWnd, pszInitial, pszPrevious, strNew, bEnding);
}

template <class TEdit> bool CVzGridInplaceEditOf<TEdit>::ValidateEditorText(bool bEnding)
{
    const HWND hWnd = m_hWnd;
    CString strNew;
    this->GetWindowText(strNew);
    // m_strInitial stays fixed while m_strAccepted follows the edit. Starting from "12", typing 3
    // asks with "12", "12" and "123"; once that is accepted, typing 4 asks with "12", "123" and
    // "1234".
    if (!QueryCellValidation(m_strInitial, m_strAccepted, strNew, bEnding))
        return false;
    // The cell's or the grid's check may have ended the edit (taking the focus ends it), and with it
    // this object.
    if (::IsWindow(hWnd))
        m_strAccepted = strNew;
    // True can also mean that the editor is gone, which is why EndEdit and ChangeTextGuarded both
    // test the window after this call.
    return true;
}

// ---- Messages ----

template <class TEdit> LRESULT CVzGridInplaceEditOf<TEdit>::ChangeTextGuarded(UINT message, WPARAM wParam, LPARAM lParam, bool bWiden)
{
    // Handling one change can send further text messages to the same window. Only the outermost
    // one saves the old text and asks the cell; the nested ones pass straight through.
    if (m_nOptions & kOptChanging)
        return Base::WindowProc(message, wParam, lParam);
    m_nOptions |= kOptChanging;
    const HWND hWnd = m_hWnd;
    CString strBefore;
    this->GetWindowText(strBefore);
    // Taken before the change, because a refused one is undone from this text and selection.
    // EM_GETSEL fills the two DWORDs in full, while its return value holds only 16 bits for each
    // position.
    DWORD dwStart = 0, dwEnd = 0;
    this->SendMessage(EM_GETSEL, WPARAM(&dwStart), LPARAM(&dwEnd));
    const LRESULT lResult = Base::WindowProc(message, wParam, lParam);
    // Every key and change is checked, one that leaves the text as it was too.
    const bool bAccepted = ValidateEditorText(false);
    // A check that took the focus or ended the edit has deleted this editor: nothing is left to undo.
    if (!::IsWindow(hWnd))
        return lResult;
    if (!bAccepted) {
        // The refused change is undone without flicker.
        this->SetRedraw(FALSE);
        // With "12" and the caret at 2, a refused "x" has left "12x": all of it is selected,
        // replaced by "12", and the caret goes back to 2. The calls go to Base directly, so they
        // are neither checked nor offered to the cell. FALSE keeps the replacement out of the undo
        // buffer.
        Base::WindowProc(EM_SETSEL, 0, -1);
        Base::WindowProc(EM_REPLACESEL, FALSE, LPARAM(LPCTSTR(strBefore)));
        Base::WindowProc(EM_SETSEL, dwStart, dwEnd);
        Base::WindowProc(EM_SCROLLCARET, 0, 0);
        this->SetRedraw(TRUE);
        this->Invalidate();
    }
    m_nOptions &= ~kOptChanging;
    // WM_KEYDOWN passes false, so a key that changes the text at that stage, such as Delete, is
    // checked without resizing the window.
    if (bWiden)
        WidenToText();
    return lResult;
}

template <class TEdit> bool CVzGridInplaceEditOf<TEdit>::LeaveByArrow(UINT nKey, LPARAM lParam)
{
    // Left and Right leave only from the caret at that end of the text, with nothing selected.
    DWORD dwStart = 0, dwEnd = 0;
    this->SendMessage(EM_GETSEL, WPARAM(&dwStart), LPARAM(&dwEnd));
    // In "abc" Right is at the edge with the caret at 3 and Left with it at 0. In an empty text
    // both are. Up and Down fall under the second test, against the end of the text.
    const bool bAtEdge = dwStart == dwEnd && (nKey == VK_LEFT ? dwStart == 0
                                                               : dwEnd >= DWORD(this->GetWindowTextLength()));
    return Base::LeaveByArrow(nKey, lParam, bAtEdge);
}

template <class TEdit> LRESULT CVzGridInplaceEditOf<TEdit>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // The cell is asked first, then the handling shared by the editors. What either of them
    // answers never reaches the keys below, and the editor may be gone by then, so the result is
    // returned at once.
    if (this->OfferMessageToCell(message, wParam, lParam, lResult) ||
        this->AnswerEditorMessage(message, wParam, lParam, lResult))
        return lResult;
    switch (message) {
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
        return TRUE;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN:
            // This break leaves only the inner switch: Ctrl+Enter in a multi-line edit goes on to
            // ChangeTextGuarded.
            if (IsMultiLine() && IsKeyDown(VK_CONTROL))
                break;
            // In a read-only cell Enter ends the edit without applying anything.
            EndEdit(!(m_pCell && (m_pCell->GetStyle() & kVzCellStyleReadOnly)), VK_RETURN);
            return 0;
        case VK_ESCAPE:
            EndEdit(false, VK_ESCAPE);
            return 0;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            // A used arrow may have ended the edit, so nothing follows it. An unused one moves the
            // caret in the usual way.
            if (LeaveByArrow(UINT(wParam), lParam))
                return 0;
            break;
        default:
            break;
        }
        // Every other key may change the text too: it is checked like a typed character.
        return ChangeTextGuarded(message, wParam, lParam, false);
    case WM_CHAR:
        if (wParam == VK_TAB || wParam == VK_ESCAPE)
            return 0;
        // Plain Enter arrives as 0x0D and is dropped, since its WM_KEYDOWN has already ended the
        // edit. Ctrl+Enter arrives as 0x0A, passes this test and is turned into 0x0D below.
        if (wParam == VK_RETURN && !(IsMultiLine() && IsKeyDown(VK_CONTROL)))
            return 0;
        // A multi-line edit takes Ctrl+Enter as a line feed: it becomes a line break.
        if (wParam == 0x0A && IsMultiLine())
            wParam = VK_RETURN;
        return ChangeTextGuarded(message, wParam, lParam);
    default:
        if (ChangesText(message) && !m_bCreating)
            return ChangeTextGuarded(message, wParam, lParam);
        break;
    }
    return Base::WindowProc(message, wParam, lParam);
}

// ---- Widening ----

template <class TEdit> void CVzGridInplaceEditOf<TEdit>::WidenToText()
{
    if (!IsHostedInGrid() || !m_pCell || !m_pCell->IsEditorAutoWidth() || !m_pGrid || !m_hWnd)
        return;
    CString strText;
    this->GetWindowText(strText);
    // Measured along with the text, so that the window ends up wider than the text alone.
    strText += kAutoWidthPad;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&m_font);
    CRect rcText(0, 0, 0, 0);
    const bool bMulti = (m_pCell->GetStyleEx() & (kVzCellStyleExWordBreak | kVzCellStyleExMultiLine)) != 0;
    // DT_CALCRECT only measures. Without DT_WORDBREAK a line ends only at a line break in the
    // text, and DT_NOPREFIX counts an ampersand as an ordinary character.
    dc.DrawText(strText, rcText, DT_CALCRECT | (bMulti ? 0 : DT_SINGLELINE) | DT_NOPREFIX);
    dc.SelectObject(pOldFont);
    CRect rcClient;
    m_pGrid->GetClientRect(rcClient);
    CRect rcNew = m_rcEditor;
    const int nWidth = rcText.Width() + m_rcMargins.left + m_rcMargins.right;
    // The right edge follows the text up to the grid's client edge but never falls below its first
    // position. With left 100, first right 180 and client right 200, a needed width of 124 gives
    // 224, cut to 200; a width of 44 gives 144, raised to 180. Deleting text therefore narrows the
    // window again.
    rcNew.right = std::max(m_rcInitial.right, std::min<LONG>(rcClient.right, rcNew.left + nWidth));
    if (bMulti) {
        const int nHeight = rcText.Height() + 4 + m_rcMargins.top + m_rcMargins.bottom;
        rcNew.bottom = std::max(m_rcInitial.bottom, std::min<LONG>(rcClient.bottom, rcNew.top + nHeight));
    }
    // The window moves only when its size really changes, not at each key. m_rcEditor is set
    // first, so messages sent during the move find the new rectangle.
    if (rcNew != m_rcEditor) {
        m_rcEditor = rcNew;
        this->MoveWindow(m_rcEditor);
    }
}

// ---- The edits the editors stand on ----

template class CVzGridInplaceEditOf<CVzEditBase>;
// The member bodies stand in this source file, so each edit class the template is used with needs
// its own line here; without one, its users fail to link.
template class CVzGridInplaceEditOf<CVzEditMasked>;
template class CVzGridInplaceEditOf<CVzEditSystemNumber>;
template class CVzGridInplaceEditOf<CVzEditSystemCurrency>;
