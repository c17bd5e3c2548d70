// CVzGridWnd sections: starting in-place editing, handing the editor its first text, the editing loop
// with its shortcuts and endings, and the editor rectangle of a scrolled cell.
#include "toolkit/grid/windows/VzGridWnd.h"

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/cells/text/VzGridCellIPAddress.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <algorithm>

namespace {

// The key state as of the message being handled, so that queued input is read as it was typed.
bool IsKeyDown(int nVirtKey)
{
    // The high bit of the result marks a held key, so a down key gives a negative SHORT. The low
    // toggle bit leaves the sign alone.
    return ::GetKeyState(nVirtKey) < 0;
}

// Class names (lower case) of editors that take their first text as typed characters.
bool TakesTypedText(const CString& strClass)
{
    // The name is searched at any position, so wrapped or versioned class names match as well. The
    // caller must lower the case first.
    return strClass.Find(_T("edit")) >= 0 || strClass.Find(_T("riched")) >= 0;
}

constexpr LPCTSTR kIPAddressClass = _T("sysipaddress32");
constexpr LPCTSTR kDurationClass = _T("varazer-durationwnd");

// Selects the editor's whole text and types the text into it.
void TypeIntoEditor(HWND hWndEditor, LPCTSTR pszText)
{
    ::SendMessage(hWndEditor, EM_SETSEL, 0, -1);
    // Handling a character may destroy the editor, so the handle is tested again before the next
    // one is sent.
    for (LPCTSTR p = pszText; *p && ::IsWindow(hWndEditor); ++p)
        ::SendMessage(hWndEditor, WM_CHAR, WPARAM(*p), 0);
}

constexpr int kClassNameLength = 512;

} // namespace

// ---- Starting ----

bool CVzGridWnd::OnBaseGridBeginEdit(int nShownColumn, int nShownRow, int nColumn, int nRow, int nColumnType,
                                     int nRowType, const CRect& rcExtra, const CRect& rcCell,
                                     const CRect& rcEditor, bool bRestart, LPCTSTR pszInitialText,
                                     HWND hWndParent)
{
    m_nEditorExitKey = 0;
    // An open menu would keep the mouse and the keys from the editor.
    if (CVzPopupMenuWnd::stat_IsTopMenuOpen())
        CVzPopupMenuWnd::stat_CloseOpenMenus();
    CWnd::CancelToolTips(FALSE);
    // Each outer side the cell lies on must allow editing; the inner area has its own bit.
    const DWORD dwColumnBit = nColumnType < 0 ? kEditLeftColumns : nColumnType > 0 ? kEditRightColumns : 0;
    const DWORD dwRowBit = nRowType < 0 ? kEditTopRows : nRowType > 0 ? kEditBottomRows : 0;
    // All bits found must be set in the grid style: a cell with nColumnType -1 and nRowType -1
    // needs both kEditLeftColumns and kEditTopRows, while an inner cell needs kEditInner alone.
    const DWORD dwNeeded = (dwColumnBit | dwRowBit) ? (dwColumnBit | dwRowBit) : kEditInner;
    if ((m_dwGridStyle & dwNeeded) != dwNeeded)
        return false;
    // When a loop is already running, this call just swaps the editor. The running loop fetches
    // the active editor again on its next turn and carries on with the new one.
    bool bRunLoop = m_nEditLoopDepth == 0;
    if (HWND hWndOld = GetActiveEditorWindow()) {
        if (!bRestart)
            return false;
        // Cleared before the window goes, so that handlers run by DestroyWindow do not find the
        // dying handle here.
        m_hWndEditor = nullptr;
        ::DestroyWindow(hWndOld);
    }
    GridCellPlace place;
    place.pGrid = this;
    place.nShownColumn = nShownColumn;
    place.nShownRow = nShownRow;
    place.nColumn = nColumn;
    place.nRow = nRow;
    place.nColumnType = nColumnType;
    place.nRowType = nRowType;
    place.rcExtra = rcExtra;
    place.rcCell = rcCell;
    place.rcVisible = rcCell;
    place.dwArea = GridHitInfo::stat_AreaFlagsFromTypes(nColumnType, nRowType);
    place.dwPaintFlags = CellPaintFlags(nColumn, nRow, nColumnType, nRowType);
    CRect rcEdit = rcEditor;
    // An empty rectangle from the caller means the text part of the cell's layout is used. A cell
    // without a text part cannot be edited.
    if (rcEdit.IsRectEmpty()) {
        GridCellLayout layout;
        if (!CalcCellPartRects(nColumn, nRow, nColumnType, nRowType, nullptr, nullptr, &layout) ||
            layout.rcText.IsRectEmpty()) {
            g_pEditedCell = nullptr;
            return false;
        }
        rcEdit = layout.rcText;
    }
    CVzGridCell* pCell = GetCell(nColumn, nRow, nColumnType, nRowType);
    if (!pCell)
        return false;
    // Set before the cell is asked for its editor; the loop, the shortcuts and the IP address text
    // all work through this pointer.
    g_pEditedCell = pCell;
    pCell->AdjustEditorRect(place, hWndParent, rcEdit);
    m_hWndEditor =
        pCell->CreateInplaceEditor(place, hWndParent, rcEdit, m_nPrevEditedColumn, m_nPrevEditedRow);
    // Without an editor window, a cell with an enabled drop-down button and no check kind gets
    // that button pressed instead. This counts as success, though no edited position is recorded
    // and no loop runs.
    if (!m_hWndEditor) {
        g_pEditedCell = nullptr;
        const DWORD dwStyle = pCell->GetStyle();
        if ((dwStyle & kVzCellStyleCheckKindMask) || !(dwStyle & kVzCellStyleDropDown))
            return false;
        GridCellButtonInfo info;
        if (!pCell->QueryButtonInfo(kVzCellButtonDropDown, place, info) || !info.bEnabled)
            return false;
        pCell->OnButtonPressed(place, kVzCellButtonDropDown, CRect());
        return true;
    }
    // The previous position was handed to CreateInplaceEditor above and is replaced only now. It
    // outlives the edit, while the edited position goes back to -1 after the loop.
    m_nEditedColumn = m_nPrevEditedColumn = nColumn;
    m_nEditedRow = m_nPrevEditedRow = nRow;
    // A restart from inside the loop ends here. Handing over the first text, running the loop and
    // tidying up belong to the call that started the loop.
    if (!bRunLoop)
        return true;
    if (pszInitialText && *pszInitialText)
        HandInitialText(m_hWndEditor, pszInitialText);
    // Blocks until editing ends, so the true returned below means the edit is over. Messages
    // handled meanwhile may destroy the grid window, hence the check before its state is touched.
    RunEditorLoop();
    g_pEditedCell = nullptr;
    if (::IsWindow(GetSafeHwnd())) {
        m_nEditedColumn = m_nEditedRow = -1;
        // Capture is released before the editor is hidden. Focus comes back to the grid only if
        // the editor had it or no window of this thread has it; a focus the user moved elsewhere
        // stays there.
        if (HWND hWndEditor = GetActiveEditorWindow()) {
            if (::GetCapture() == hWndEditor)
                ::ReleaseCapture();
            ::ShowWindow(hWndEditor, SW_HIDE);
            if (::GetFocus() == hWndEditor || !::GetFocus())
                SetFocus();
        } else if (!::GetFocus()) {
            SetFocus();
        }
        m_hWndEditor = nullptr;
    }
    return true;
}

// Chooses by window class how the text that started the edit reaches the editor: by address
// message, by key message, as whole window text or as typed characters.
void CVzGridWnd::HandInitialText(HWND hWndEditor, LPCTSTR pszText)
{
    TCHAR szClass[kClassNameLength] = {};
    ::GetClassName(hWndEditor, szClass, kClassNameLength);
    CString strClass(szClass);
    strClass.MakeLower();
    if (strClass.Find(kIPAddressClass) >= 0) {
        HandIPAddressText(hWndEditor, pszText);
        return;
    }
    if (strClass.Find(kDurationClass) >= 0) {
        // The duration window reads keys, not characters: the key that typed the first one, while down.
        const SHORT nKey = ::VkKeyScan(pszText[0]);
        // VkKeyScan gives the key in the low byte and the shift state in the high byte, or -1 if
        // the layout has no key for the character. For '7' the low byte is 0x37, sent with a
        // repeat count of 1.
        if (::IsCharAlphaNumeric(pszText[0]) && nKey != -1 && ::GetKeyState(LOBYTE(nKey)) < 0)
            ::SendMessage(hWndEditor, WM_KEYDOWN, WPARAM(LOBYTE(nKey)), 1);
        return;
    }
    if (!TakesTypedText(strClass)) {
        ::SetWindowText(hWndEditor, pszText);
        return;
    }
    TypeIntoEditor(hWndEditor, pszText);
}

// An IP-address cell's digit becomes the first field, the other fields keep the cell's value and the
// caret stands after the digit; any other cell types into the control's focused field.
void CVzGridWnd::HandIPAddressText(HWND hWndEditor, LPCTSTR pszText)
{
    // The cast also gives null when no cell is being edited, which leads to the typing branch
    // below.
    const auto* pAddress = dynamic_cast<const CVzGridCellIPAddress*>(g_pEditedCell);
    if (pAddress && pszText[0] >= _T('0') && pszText[0] <= _T('9')) {
        const DWORD dwFirst = DWORD(pszText[0] - _T('0'));
        ::SendMessage(hWndEditor, IPM_SETADDRESS, 0, LPARAM((dwFirst << 24) | (pAddress->GetValue() & 0xFFFFFF)));
        ::SendMessage(hWndEditor, IPM_SETFOCUS, 0, 0);
        // The focused field is a child window of the control. With the caret at position 1, a
        // following 5 makes 75 instead of replacing the 7.
        const HWND hField = ::GetFocus();
        if (hField && ::IsChild(hWndEditor, hField))
            ::SendMessage(hField, EM_SETSEL, 1, 1);
        return;
    }
    const HWND hFocus = ::GetFocus();
    TypeIntoEditor(hFocus && ::IsChild(hWndEditor, hFocus) ? hFocus : hWndEditor, pszText);
}

// ---- The editing loop ----

bool CVzGridWnd::IsEditorEndingMessage(const MSG& msg, HWND hWndEditor) const
{
    const UINT m = msg.message;
    const bool bOutside = msg.hwnd != hWndEditor && !::IsChild(hWndEditor, msg.hwnd);
    if (m == WM_KILLFOCUS)
        return msg.hwnd == hWndEditor;
    // These end editing whichever window they are meant for.
    if (m == WM_SYSCOLORCHANGE || m == WM_SETTINGCHANGE || m == WM_ACTIVATEAPP || m == WM_CANCELMODE ||
        m == WM_SYSCOMMAND)
        return true;
    // A press elsewhere ends editing; the release of the press that started it does not.
    const bool bMouseButton = m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDOWN ||
                              m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDOWN || m == WM_MBUTTONDBLCLK ||
                              m == WM_XBUTTONDOWN || m == WM_XBUTTONDBLCLK ||
                              (m >= WM_NCLBUTTONDOWN && m <= WM_NCMBUTTONDBLCLK) || m == WM_CONTEXTMENU;
    if (bMouseButton)
        return bOutside;
    // A high word of 0 is a menu command and 1 an accelerator, both with a zero lParam.
    // Notifications from controls carry a window handle there and do not end editing.
    if (m == WM_COMMAND)
        return HIWORD(msg.wParam) <= 1 && msg.lParam == 0;
    // lParam names the window that gains the capture; the editor taking it for itself, as in a
    // text selection by mouse, is no ending.
    if (m == WM_CAPTURECHANGED)
        return HWND(msg.lParam) != hWndEditor;
    return false;
}

// Turns the usual editing keys into edit control messages. True means the message has been taken
// off the queue; false leaves it there for the pump.
bool CVzGridWnd::HandleEditorShortcut(const MSG& msg, HWND hWndEditor)
{
    const UINT m = msg.message;
    if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_SYSKEYDOWN && m != WM_SYSKEYUP && m != WM_CHAR)
        return false;
    // Keys sent to a child of the editor, such as a field of an address control, are left to the
    // pump.
    if (msg.hwnd != hWndEditor)
        return false;
    const bool bCtrl = IsKeyDown(VK_CONTROL), bShift = IsKeyDown(VK_SHIFT), bAlt = IsKeyDown(VK_MENU);
    const bool bReadOnly = g_pEditedCell && (g_pEditedCell->GetStyle() & kVzCellStyleReadOnly);
    const UINT nKey = UINT(msg.wParam);
    enum Action
    {
        kNone,
        kUndo,
        kCopy,
        kPaste,
        kCut,
        kSelectAll,
        kDelete
    } action = kNone;
    if (m == WM_CHAR) {
        // The control characters of the shortcuts below (Ctrl+A, C, V, X, Z) go with their keys.
        if (!bCtrl || (nKey != 0x01 && nKey != 0x03 && nKey != 0x16 && nKey != 0x18 && nKey != 0x1A))
            return false;
        MSG removed;
        ::PeekMessage(&removed, msg.hwnd, m, m, PM_REMOVE);
        return true;
    }
    // The first match wins: Ctrl+Shift+Insert copies rather than pastes. AltGr arrives as
    // Ctrl+Alt, so the tests for no Alt keep characters typed with it out of the Ctrl shortcuts.
    if (bAlt && nKey == VK_BACK)
        action = kUndo;
    else if (bCtrl && !bAlt && (nKey == 'C' || nKey == VK_INSERT))
        action = kCopy;
    else if ((bCtrl && !bAlt && nKey == 'V') || (bShift && nKey == VK_INSERT))
        action = kPaste;
    else if ((bCtrl && !bAlt && nKey == 'X') || (bShift && nKey == VK_DELETE))
        action = bReadOnly ? kCopy : kCut;
    else if (bCtrl && !bAlt && nKey == 'A')
        action = kSelectAll;
    else if (bCtrl && !bAlt && nKey == 'Z')
        action = kUndo;
    else if (!bCtrl && !bAlt && !bShift && nKey == VK_DELETE)
        action = kDelete;
    if (action == kNone)
        return false;
    // The cell sees the message before the action runs; its answer does not stop the action.
    if (g_pEditedCell) {
        GridCellPlace place;
        MakeCellPlace(m_nEditedColumn, m_nEditedRow, 0, 0, place);
        LRESULT lIgnored = 0;
        g_pEditedCell->OnEditorWindowProc(place, lIgnored, m, msg.wParam, msg.lParam, hWndEditor);
    }
    // The loop has merely peeked at the message. Left in the queue, it would be found again on the
    // next turn and the shortcut would repeat.
    MSG removed;
    ::PeekMessage(&removed, msg.hwnd, m, m, PM_REMOVE);
    // The release of a shortcut key matches the same action, so it is removed without acting;
    // otherwise one keystroke would run the action twice.
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN)
        return true;
    // Control+X reaches the editor as a key first, as a cell's editor may expect of a cut.
    if (bCtrl && !bAlt && nKey == 'X')
        ::DispatchMessage(&removed);
    switch (action) {
    case kUndo:
        ::SendMessage(hWndEditor, WM_UNDO, 0, 0);
        break;
    case kCopy:
        ::SendMessage(hWndEditor, WM_COPY, 0, 0);
        break;
    case kPaste:
        ::SendMessage(hWndEditor, WM_PASTE, 0, 0);
        break;
    case kCut:
        ::SendMessage(hWndEditor, WM_CUT, 0, 0);
        break;
    case kSelectAll:
        ::SendMessage(hWndEditor, EM_SETSEL, 0, -1);
        break;
    case kDelete: {
        // The key still counts as handled, so a read-only editor does not receive it.
        if (bReadOnly)
            break;
        DWORD dwStart = 0, dwEnd = 0;
        ::SendMessage(hWndEditor, EM_GETSEL, WPARAM(&dwStart), LPARAM(&dwEnd));
        // With no selection, the character after the caret is selected first. In "ab\r\ncd" with
        // the caret at 2, the end moves to 4 and the whole break goes; at the end of the text
        // there is nothing to delete.
        if (dwStart == dwEnd) {
            const int nLength = ::GetWindowTextLength(hWndEditor);
            if (int(dwEnd) >= nLength)
                break;
            CString strText;
            ::GetWindowText(hWndEditor, strText.GetBuffer(nLength + 1), nLength + 1);
            strText.ReleaseBuffer();
            // A line break goes as one: both of its characters.
            dwEnd += (strText[int(dwStart)] == _T('\r') && int(dwStart) + 1 < nLength &&
                      strText[int(dwStart) + 1] == _T('\n'))
                         ? 2
                         : 1;
            ::SendMessage(hWndEditor, EM_SETSEL, dwStart, dwEnd);
        }
        ::SendMessage(hWndEditor, EM_REPLACESEL, TRUE, LPARAM(_T("")));
        break;
    }
    default:
        break;
    }
    return true;
}

// A message loop nested in OnBaseGridBeginEdit. It runs until the editor is gone or hidden, no
// cell is being edited, an ending message arrives or the pump stops.
void CVzGridWnd::RunEditorLoop()
{
    // Kept in a local because the grid window may be destroyed while messages are handled; the
    // depth is lowered only if the window still exists.
    const HWND hWndGrid = m_hWnd;
    ++m_nEditLoopDepth;
    LONG nIdle = 0;
    for (;;) {
        const HWND hWndEditor = ::IsWindow(hWndGrid) ? GetActiveEditorWindow() : nullptr;
        if (!hWndEditor || !::IsWindowVisible(hWndEditor) || !g_pEditedCell)
            break;
        MSG msg;
        // The message stays in the queue while the hook, the ending test and the shortcuts look at
        // it; the pump then fetches it itself.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            GridCellPlace place;
            MakeCellPlace(m_nEditedColumn, m_nEditedRow, 0, 0, place);
            // True asks for another call with the next count (0, 1, 2 and so on) while the queue
            // is empty. False resets the count and lets the thread sleep until a message comes.
            if (g_pEditedCell->OnEditorIdle(place, nIdle)) {
                ++nIdle;
                continue;
            }
            nIdle = 0;
            ::WaitMessage();
            continue;
        }
        // The hook can clear this to keep a message it handled from being removed here.
        bool bRemove = true;
        if (OnInplaceEditorLoopMessage(g_pEditedCell, hWndEditor, msg, bRemove)) {
            if (bRemove)
                ::PeekMessage(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
            continue;
        }
        // The ending message is left in the queue, so a press outside the editor still reaches the
        // window it was aimed at.
        if (IsEditorEndingMessage(msg, hWndEditor))
            break;
        // Runs before the pump, whose translation step could turn Ctrl+C or Delete into a command
        // of the application.
        if (HandleEditorShortcut(msg, hWndEditor))
            continue;
        if (!AfxPumpMessage())
            break;
    }
    if (::IsWindow(hWndGrid))
        --m_nEditLoopDepth;
}

// ---- Editor rectangle ----

void CVzGridWnd::AdjustInplaceEditorRect(CVzGridCell*, const GridCellPlace& place, HWND hWndParent,
                                         CRect& rcEditor)
{
    // Applies to inner cells whose editor is a child of the grid, or has no parent given; other
    // rectangles stay as they are.
    if (!m_hWnd || (hWndParent && hWndParent != m_hWnd) || place.IsOuter())
        return;
    // The rectangle holds four counts, not coordinates. With 10 columns and a right count of 2,
    // columns 8 and 9 are frozen and keep their editor rectangle.
    const CRect rcFrozen = GetFrozenCountsInUse();
    if (place.nColumn < rcFrozen.left || place.nRow < rcFrozen.top ||
        place.nColumn >= GetColumnCount() - rcFrozen.right || place.nRow >= GetRowCount() - rcFrozen.bottom)
        return;
    CRect rcScrolled = GetAreaRect(kAreaInner);
    if (rcScrolled.IsRectEmpty())
        GetClientLayoutRect(rcScrolled);
    // Cuts the editor to the scrolled area so that it does not cover frozen cells: with the area
    // from 40 to 400, an editor from -30 to 520 becomes 40 to 400.
    rcEditor.left = std::max(rcEditor.left, rcScrolled.left);
    rcEditor.top = std::max(rcEditor.top, rcScrolled.top);
    rcEditor.right = std::min(rcEditor.right, rcScrolled.right);
    rcEditor.bottom = std::min(rcEditor.bottom, rcScrolled.bottom);
}
