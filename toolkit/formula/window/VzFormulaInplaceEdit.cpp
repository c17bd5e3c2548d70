// CVzFormulaInplaceEdit
//   ---- Construction ----
//   ---- Access ----
//   ---- Highlighting ----
//   ---- Function list ----
//   ---- Parameter tip ----
//   ---- Messages ----
// Pointing at references: VzFormulaInplaceEditPointing.cpp.
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"

#include "toolkit/formula/FormulaParameterTip.h"
#include "toolkit/formula/VzFormulaFunctionSet.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaParser.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/data/VzFormulaGridCell.h"
#include "toolkit/formula/window/VzFormulaGridWnd.h"
#include "toolkit/formula/window/VzFormulaInplaceListBox.h"
#include "toolkit/formula/window/VzFormulaInplaceTipWnd.h"

#include <algorithm>

namespace
{
// The class is registered by the library below, so a window of it can be made only after
// LoadRichEdit.
constexpr LPCTSTR kRichEditClass = _T("RICHEDIT");
constexpr LPCTSTR kRichEditLibrary = _T("riched32.dll");
constexpr LPCTSTR kBlanks = _T(" \t\r\n");
// PARAFORMAT has room for 32 tab stops (MAX_TAB_STOPS); a larger count would write past its array.
constexpr int kTabStopCount = 32, kTwipsPerInch = 1440;

// The rich edit's library, loaded once for the process: every formula editor and tip uses its class.
void LoadRichEdit()
{
    // A failed load is not reported here. It shows when the rich edit window cannot be made and
    // CreateEditorWindow falls back to the plain class.
    static const bool s_bLoaded = ::LoadLibrary(kRichEditLibrary) != nullptr;
    (void)s_bLoaded;
}

} // namespace

// ---- Construction ----

CVzFormulaInplaceEdit::CVzFormulaInplaceEdit(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                                             const CRect& rcEditor, int nPrevColumn, int nPrevRow)
    : CVzGridInplaceEdit(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
}

// Defined here, where the item, list and tip classes are complete, as the owning pointers need
// that to delete their objects.
CVzFormulaInplaceEdit::~CVzFormulaInplaceEdit() = default;

bool CVzFormulaInplaceEdit::CreateEditor()
{
    CVzFormulaGridWnd* pGrid = dynamic_cast<CVzFormulaGridWnd*>(m_pGrid);
    // Settled before the base creates the window, because CreateEditorWindow chooses the class by
    // this flag. The cast is used instead of GetFormulaGrid so that another kind of grid gets a
    // plain editor and no exception.
    m_bRichEdit = pGrid && (pGrid->GetFormulaGridStyle() & CVzFormulaGridWnd::kFgsRichEdit);
    if (m_bRichEdit)
        LoadRichEdit();
    // A failed creation has deleted this object.
    if (!CVzGridInplaceEdit::CreateEditor())
        return false;
    // Tested again because CreateEditorWindow clears the flag when it has to fall back.
    if (!m_bRichEdit)
        return true;
    LOGFONT lf{};
    m_font.GetLogFont(&lf);
    m_format.cbSize = sizeof(m_format);
    m_format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE | CFM_COLOR |
                      CFM_FACE | CFM_CHARSET;
    // The protection is part of the stored format, so each range that FormatTextRange colours from
    // a copy of it stays protected and goes on being reported.
    m_format.dwEffects = CFE_PROTECTED | (lf.lfWeight >= FW_BOLD ? CFE_BOLD : 0) | (lf.lfItalic ? CFE_ITALIC : 0) |
                         (lf.lfUnderline ? CFE_UNDERLINE : 0) | (lf.lfStrikeOut ? CFE_STRIKEOUT : 0);
    m_format.crTextColor = ::GetSysColor(COLOR_WINDOWTEXT);
    m_format.bCharSet = DEFAULT_CHARSET;
    CClientDC dc(nullptr);
    // Turns pixels into twips, whatever the sign of the font height: 16 pixels at 96 DPI give 16 *
    // 1440 / 96 = 240 twips, which is 12 points.
    m_format.yHeight = MulDiv(std::abs(lf.lfHeight), kTwipsPerInch, dc.GetDeviceCaps(LOGPIXELSY));
    lstrcpynW(m_format.szFaceName, lf.lfFaceName, LF_FACESIZE);
    // Tab stops every fifth of an inch.
    PARAFORMAT tabs{};
    tabs.cbSize = sizeof(tabs);
    tabs.dwMask = PFM_TABSTOPS;
    tabs.cTabCount = kTabStopCount;
    // The stops lie at 288, 576 and so on up to 9216 twips. Multiplying before dividing keeps the
    // integer result exact.
    for (int i = 0; i < kTabStopCount; ++i)
        tabs.rgxTabs[i] = kTwipsPerInch * (i + 1) / 5;
    SendMessage(EM_SETPARAFORMAT, 0, LPARAM(&tabs));
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, LPARAM(&m_format));
    // Protected text makes the rich edit report every change it is about to make (EN_PROTECTED).
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&m_format));
    SendMessage(EM_SETSEL, 0, 0);
    // A rich edit sends none of these notifications until its mask is set, so the formatting above
    // does not reach OnChildNotify.
    SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED);
    // ECOOP_AND keeps the three options where they are already on and clears the others; it
    // switches none on.
    SendMessage(EM_SETOPTIONS, ECOOP_AND, ECO_AUTOWORDSELECTION | ECO_AUTOHSCROLL | ECO_NOHIDESEL);
    GetDataManager().ResetHighlightState();
    RebuildHighlighting();
    return true;
}

HWND CVzFormulaInplaceEdit::CreateEditorWindow(DWORD dwExStyle, LPCTSTR pszClass, LPCTSTR pszName, DWORD dwStyle,
                                               int x, int y, int cx, int cy, HWND hWndParent)
{
    // A rich edit that cannot be made leaves the plain editor of the given class, without the formula
    // features.
    if (m_bRichEdit) {
        if (HWND hWnd = CVzGridInplaceEdit::CreateEditorWindow(dwExStyle, kRichEditClass, pszName, dwStyle, x, y,
                                                               cx, cy, hWndParent)) {
            // The name follows the class really created, which may differ from the one the caller
            // asked for.
            m_strClassName = kRichEditClass;
            return hWnd;
        }
        // From here on the editor behaves as a plain one: CreateEditor stops after the base's
        // part, and the list, tip and highlighting methods return at once.
        m_bRichEdit = false;
    }
    m_strClassName = pszClass;
    return CVzGridInplaceEdit::CreateEditorWindow(dwExStyle, pszClass, pszName, dwStyle, x, y, cx, cy, hWndParent);
}

// ---- Access ----

CVzFormulaGridCell* CVzFormulaInplaceEdit::GetFormulaCell()
{
    // Throws for a cell of another class, so the result needs no null test. QueryReferenceHook,
    // which has to accept such cells, does its own downcast.
    auto* pCell = DYNAMIC_DOWNCAST(CVzFormulaGridCell, m_pCell);
    if (!pCell)
        AfxThrowNotSupportedException();
    return pCell;
}

CVzFormulaGridWnd* CVzFormulaInplaceEdit::GetFormulaGrid()
{
    auto* pGrid = dynamic_cast<CVzFormulaGridWnd*>(m_pGrid);
    if (!pGrid)
        AfxThrowNotSupportedException();
    return pGrid;
}

CVzFormulaDataManager& CVzFormulaInplaceEdit::GetDataManager()
{
    // Callers get a reference and test nothing: a grid of another class throws in GetFormulaGrid,
    // a missing manager throws here.
    CVzFormulaDataManager* pManager = GetFormulaGrid()->GetDataManager();
    if (!pManager)
        AfxThrowMemoryException();
    return *pManager;
}

CString CVzFormulaInplaceEdit::GetText() const
{
    CString strText;
    if (m_hWnd)
        GetWindowText(strText);
    return strText;
}

// Returns the start in x and the end in y, equal when nothing is selected; the other methods take
// y as the caret. The positions come through pointers because the message's return value has only
// 16 bits for each.
CPoint CVzFormulaInplaceEdit::GetSelection() const
{
    DWORD dwStart = 0, dwEnd = 0;
    ::SendMessage(m_hWnd, EM_GETSEL, WPARAM(&dwStart), LPARAM(&dwEnd));
    return CPoint(int(dwStart), int(dwEnd));
}

bool CVzFormulaInplaceEdit::AcceptsReferenceClick() const
{
    const auto* pGrid = dynamic_cast<const CVzFormulaGridWnd*>(m_pGrid);
    const DWORD dwNeeded = CVzFormulaGridWnd::kFgsHighlightReferences | CVzFormulaGridWnd::kFgsReferenceHandles;
    // Both styles must be on, hence the comparison with the whole mask: one of them alone leaves a
    // bit missing and refuses the click.
    if (!m_bRichEdit || !pGrid || (pGrid->GetFormulaGridStyle() & dwNeeded) != dwNeeded)
        return false;
    CString strText = GetText();
    strText.TrimLeft(kBlanks);
    // Leading blanks do not matter: "  =A1" takes reference clicks, while "A1" and an empty text
    // do not.
    return !strText.IsEmpty() && strText[0] == _T('=');
}

void CVzFormulaInplaceEdit::InvalidateGrid()
{
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        m_pGrid->Invalidate();
}

// ---- Highlighting ----

void CVzFormulaInplaceEdit::ReplaceTextRange(int nStart, int nEnd, LPCTSTR pszText)
{
    const CString strText = GetText();
    // The end is exclusive. In "=A1+B2" the range 1 to 3 is "A1": replacing it with "C5" gives
    // "=C5+B2", and with "A1" does nothing, which spares a needless change notification. A range
    // outside the text is ignored.
    if (nStart < 0 || nStart > nEnd || nEnd > strText.GetLength() || strText.Mid(nStart, nEnd - nStart) == pszText)
        return;
    const BYTE nOld = m_nState2;
    // The replacement raises EN_CHANGE, which still rebuilds the highlighting; this bit just keeps
    // UpdateFunctionList from opening the list for text the user did not type.
    m_nState2 |= kStateInserting;
    SendMessage(EM_SETSEL, nStart, nEnd);
    SendMessage(EM_REPLACESEL, TRUE, LPARAM(pszText));
    // Puts the old state back instead of clearing the bit, so an insertion already under way stays
    // marked.
    m_nState2 = nOld;
}

void CVzFormulaInplaceEdit::FormatTextRange(int nStart, int nEnd, bool bBold, bool bItalic, COLORREF clr)
{
    if (!m_bRichEdit || nStart >= nEnd)
        return;
    CHARFORMATW format = m_format;
    // With CFE_AUTOCOLOR set, the rich edit would use the system text colour and ignore
    // crTextColor.
    format.dwEffects &= ~(CFE_BOLD | CFE_ITALIC | CFE_AUTOCOLOR);
    format.dwEffects |= (bBold ? CFE_BOLD : 0) | (bItalic ? CFE_ITALIC : 0);
    format.crTextColor = clr;
    // A format applies to the selection, so this call moves it; RebuildHighlighting saves and
    // restores the user's selection around its calls.
    SendMessage(EM_SETSEL, nStart, nEnd);
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
}

bool CVzFormulaInplaceEdit::QueryReferenceHook(CVzFormulaItem& item)
{
    auto* pCell = DYNAMIC_DOWNCAST(CVzFormulaGridCell, m_pCell);
    // A cell or grid of another class answers false here, where GetFormulaCell and GetFormulaGrid
    // would throw.
    return pCell && dynamic_cast<CVzFormulaGridWnd*>(m_pGrid) && pCell->QueryReferenceHook(item, *this);
}

// Returns a tree the caller owns, or null when no attempt parses. Text is added or cut at the end
// alone, so the start positions of the items still fit the text in the editor.
std::unique_ptr<CVzFormulaItem> CVzFormulaInplaceEdit::ParseForHighlighting(const CString& strText)
{
    CVzFormulaParser& parser = GetDataManager().GetParser();
    const auto Parse = [&](const CString& strCandidate) -> std::unique_ptr<CVzFormulaItem> {
        parser.SetSource(strCandidate, strCandidate.GetLength());
        if (!parser.Run())
            return nullptr;
        // Takes the tree out of the manager's parser and clears its pointer, so that the tree has
        // one owner when the parser runs again.
        std::unique_ptr<CVzFormulaItem> pRoot(parser.m_pRoot);
        parser.m_pRoot = nullptr;
        return pRoot;
    };
    if (auto pTree = Parse(strText))
        return pTree;
    // A formula being typed: complete it, or fall back to the longest beginning that parses.
    CString strCandidate = strText + _T(")");
    // The added parenthesis may push the text past the parser's limit, so the candidate is cut
    // back to it first.
    strCandidate.Truncate(std::min(strCandidate.GetLength(), CVzFormulaParser::kMaxSourceLength));
    // For "=SUM(A1" the first candidate, "=SUM(A1)", is already complete. For "=A1+" the
    // candidates are "=A1+)", "=A1+", "=A1" and "=A", until one parses. A single character is not
    // tried, and a long text that fails costs one parse for each character dropped.
    for (; strCandidate.GetLength() > 1; strCandidate.Truncate(strCandidate.GetLength() - 1))
        if (auto pTree = Parse(strCandidate))
            return pTree;
    // Cutting has found nothing, so two more endings are tried on the whole text, the second one
    // closing an open string.
    if (auto pTree = Parse(strText + _T(")()")))
        return pTree;
    return Parse(strText + _T(")\""));
}

void CVzFormulaInplaceEdit::RebuildHighlighting()
{
    if (!m_bRichEdit)
        return;
    CVzFormulaDataManager& manager = GetDataManager();
    GridRangeSet before, after;
    // The old references must be collected while the old tree still exists; they are needed at the
    // end to decide on the repaint.
    if (m_pTree)
        m_pTree->CollectReferenceRects(&manager, before);
    manager.ResetHighlightState();
    m_pTree.reset();
    const CString strText = GetText();
    m_pTree = ParseForHighlighting(strText);

    // Formatting can raise EN_CHANGE too. OnChildNotify ignores it while this bit is set;
    // otherwise each rebuild would start the next one.
    m_nState2 |= kStateRebuilding;
    // FormatTextRange moves the selection, so it is kept here, hidden during the work and put back
    // afterwards.
    const CPoint selection = GetSelection();
    SendMessage(EM_HIDESELECTION, TRUE, 0);
    // Sets the whole text plain first, so that colours from the last tree do not stay on parts the
    // new tree leaves alone. Without a tree the text simply remains plain.
    FormatTextRange(0, strText.GetLength(), false, false, ::GetSysColor(COLOR_WINDOWTEXT));
    manager.m_nColorCounter = 0;
    if (m_pTree) {
        m_pTree->HighlightInEditor(*this);
        m_pTree->CollectReferenceRects(&manager, after);
    }
    SendMessage(EM_SETSEL, selection.x, selection.y);
    SendMessage(EM_HIDESELECTION, FALSE, 0);
    m_nState2 &= ~kStateRebuilding;

    // Either set is reason enough: when the last reference has just been deleted, the new set is
    // empty, but the grid still shows the old mark.
    if (before.GetRangeCount() > 0 || after.GetRangeCount() > 0)
        InvalidateGrid();
    // Comes after the bit is cleared, because UpdateParameterTip returns early during a rebuild.
    UpdateParameterTip(false);
}

void CVzFormulaInplaceEdit::OnTextChanged()
{
    // The order counts: UpdateFunctionList looks up the item at the caret in the tree built here.
    RebuildHighlighting();
    UpdateFunctionList();
}

// ---- Function list ----

CVzFormulaInplaceListBox* CVzFormulaInplaceEdit::GetFunctionList(bool bCreate)
{
    if (!m_pList && bCreate && m_bRichEdit) {
        auto pList = std::make_unique<CVzNSB<CVzFormulaInplaceListBox>>();
        if (!pList->CreateFunctionList(*this))
            return nullptr;
        // Stored only once its window exists, so a failed creation is tried again at the next
        // request.
        m_pList = std::move(pList);
    }
    return m_pList && m_pList->GetSafeHwnd() ? m_pList.get() : nullptr;
}

bool CVzFormulaInplaceEdit::IsFunctionListVisible() const
{
    return m_pList && m_pList->GetSafeHwnd() && m_pList->IsWindowVisible();
}

bool CVzFormulaInplaceEdit::IsFunctionListMessage(const MSG& msg) const
{
    if (!IsFunctionListVisible() || !msg.hwnd)
        return false;
    // Child windows of the list count as the list. PreTranslateMessage uses this to keep such
    // messages from the editor.
    return msg.hwnd == m_pList->GetSafeHwnd() || ::IsChild(m_pList->GetSafeHwnd(), msg.hwnd);
}

void CVzFormulaInplaceEdit::UpdateFunctionList()
{
    const auto* pGrid = dynamic_cast<const CVzFormulaGridWnd*>(m_pGrid);
    const DWORD dwListed = CVzFormulaGridWnd::kFgsListFunctions | CVzFormulaGridWnd::kFgsListRangeNames;
    // One of the two list styles is enough. While pointing at references or inserting text, the
    // list is left as it is.
    if (!m_bRichEdit || !pGrid || !(pGrid->GetFormulaGridStyle() & dwListed) ||
        (m_nState2 & (kStatePointMode | kStateInserting)))
        return;
    // The list needs a bare caret; with text selected no item is looked up and an open list is
    // hidden.
    const CPoint selection = GetSelection();
    CVzFormulaItem* pItem = m_pTree && selection.x == selection.y ? m_pTree->FindByPosition(-1, selection.y)
                                                                    : nullptr;
    const bool bIdentifier =
        pItem && (pItem->m_nKind == CVzFormulaItem::kName || pItem->m_nKind == CVzFormulaItem::kFunctionCall);
    // The list is created only when there is a name to complete; otherwise an existing one is
    // fetched just to be hidden.
    CVzFormulaInplaceListBox* pList = bIdentifier ? GetFunctionList(true) : GetFunctionList(false);
    if (!pList)
        return;
    if (!bIdentifier) {
        pList->ShowWindow(SW_HIDE);
        return;
    }
    CString strTyped = pItem->m_strText;
    strTyped.MakeUpper();
    // Nothing to offer, or nothing left to complete, hides the list. After "=su" the filter is
    // "SU" and the list can show; once "=sum" stands there with SUM focused, it closes, as case is
    // ignored.
    if (!pList->ApplyFilter(strTyped) || pList->GetFocusedName().CompareNoCase(pItem->m_strText) == 0) {
        pList->ShowWindow(SW_HIDE);
        return;
    }
    // The rich edit answers the position through a point it is given, the index in lParam.
    POINTL ptl{0, 0};
    SendMessage(EM_POSFROMCHAR, WPARAM(&ptl), LPARAM(pItem->m_nStart));
    CPoint ptChar(int(ptl.x), int(ptl.y));
    ClientToScreen(&ptChar);
    CRect rcEditor;
    GetWindowRect(rcEditor);
    // The list is aligned with the first character of the name, but placed below the whole editor
    // instead of the text line.
    pList->ShowUnder(CPoint(ptChar.x, rcEditor.bottom), rcEditor.top);
}

void CVzFormulaInplaceEdit::AcceptFunctionListRow()
{
    CVzFormulaInplaceListBox* pList = GetFunctionList(false);
    const CPoint selection = GetSelection();
    CVzFormulaItem* pItem = m_pTree ? m_pTree->FindByPosition(-1, selection.y) : nullptr;
    if (!pList || !pItem)
        return;
    CString strName = pList->GetFocusedName();
    const bool bFunction = pList->IsFocusedFunction();
    const CString strText = GetText();
    int nNext = selection.y;
    // Looks past blanks for a parenthesis already typed, so a function does not get a second one.
    // With SUM focused and the caret after "su", "=su" becomes "=SUM(", while "=su (A1)" becomes
    // "=SUM (A1)".
    while (nNext < strText.GetLength() && _tcschr(kBlanks, strText[nNext]))
        ++nNext;
    if (bFunction && (nNext >= strText.GetLength() || strText[nNext] != _T('(')))
        strName += _T("(");
    // Copied before the replacement, because its EN_CHANGE rebuilds the tree and deletes the item
    // pItem points to.
    const int nStart = pItem->m_nStart, nEnd = pItem->m_nEnd;
    pList->ShowWindow(SW_HIDE);
    // Keeps the list, just hidden, from opening again for the name being inserted.
    m_nState2 |= kStateInserting;
    SendMessage(EM_SETSEL, nStart, nEnd);
    SendMessage(EM_REPLACESEL, TRUE, LPARAM(LPCTSTR(strName)));
    m_nState2 &= ~kStateInserting;
}

// Returns true when the key is used up and must not reach the rich edit.
bool CVzFormulaInplaceEdit::HandleListKey(UINT nKey)
{
    if (!IsFunctionListVisible())
        return false;
    switch (nKey) {
    case VK_TAB:
        AcceptFunctionListRow();
        MSG removed;
        // The Tab's character message may already be queued and would put a tab into the text
        // after the accepted name, so waiting key messages of the editor are removed.
        while (::PeekMessage(&removed, m_hWnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        }
        return true;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        m_pList->MoveFocus(nKey);
        return true;
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
        // These keys close the list but still return false, so the caret moves as usual. The tip
        // update is posted because the caret has not moved yet.
        m_pList->ShowWindow(SW_HIDE);
        UpdateParameterTip(true);
        return false;
    default:
        return false;
    }
}

// ---- Parameter tip ----

CVzFormulaInplaceTipWnd* CVzFormulaInplaceEdit::GetParameterTip()
{
    // Its window is made when it first shows.
    if (!m_pTip && m_bRichEdit)
        m_pTip = std::make_unique<CVzFormulaInplaceTipWnd>(*this);
    return m_pTip.get();
}

// With bPost the update waits in the message queue until the key or click at hand has been handled
// and the caret is at its new place; without it the tip is updated at once.
void CVzFormulaInplaceEdit::UpdateParameterTip(bool bPost)
{
    const auto* pGrid = dynamic_cast<const CVzFormulaGridWnd*>(m_pGrid);
    if (!m_bRichEdit || !pGrid || !(pGrid->GetFormulaGridStyle() & CVzFormulaGridWnd::kFgsParameterTip))
        return;
    if (bPost) {
        PostMessage(kMsgUpdateTip);
        return;
    }
    if ((m_nState2 & kStateRebuilding) || !m_hWnd)
        return;
    const auto Hide = [&] {
        if (m_pTip)
            m_pTip->Hide();
    };
    // Without a tree there is no call to describe, and while pointing at references the tip stays
    // hidden.
    if (!m_pTree || IsPointMode()) {
        Hide();
        return;
    }
    int nArgument = 0;
    CVzFormulaItem* pCall = m_pTree->FindFunctionAt(GetSelection().y, nArgument);
    CVzFormulaFunction* pFunction = nullptr;
    if (pCall) {
        CVzFormulaFunctionSet& functions = GetDataManager().GetFunctionSet();
        CString strUpper = pCall->m_strText, strLower = pCall->m_strText;
        strUpper.MakeUpper();
        strLower.MakeLower();
        // The name is tried as typed, then in upper and in lower case, and the first match wins:
        // "Sum" is looked up as "Sum", "SUM" and "sum".
        pFunction = functions.Lookup(pCall->m_strText);
        pFunction = pFunction ? pFunction : functions.Lookup(strUpper);
        pFunction = pFunction ? pFunction : functions.Lookup(strLower);
    }
    CVzFormulaInplaceTipWnd* pTip = pFunction ? GetParameterTip() : nullptr;
    if (!pTip) {
        Hide();
        return;
    }
    // A tip exists only when a function was found, and that needs a call, so both pointers are
    // valid here.
    const FormulaParameterTip tip = BuildFormulaParameterTip(*pFunction, nArgument, pCall->GetChildCount());
    CRect rcEditor;
    GetWindowRect(rcEditor);
    pTip->ShowTip(tip, rcEditor);
}

// ---- Messages ----

BOOL CVzFormulaInplaceEdit::PreTranslateMessage(MSG* pMsg)
{
    // FALSE lets the message go on to normal dispatch without the base editor's key handling, so
    // the list gets its own input.
    if (IsFunctionListMessage(*pMsg))
        return FALSE;
    return CVzGridInplaceEdit::PreTranslateMessage(pMsg);
}

LRESULT CVzFormulaInplaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kMsgUpdateTip:
        UpdateParameterTip(false);
        return 0;
    case WM_TIMER:
        if (wParam == kAnimationTimer) {
            AdvancePointAnimation(true);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (!m_bRichEdit)
            break;
        // The order decides who gets a key: an open list first, then point mode, then the editor's
        // Tab. Tab therefore accepts a list row before it can end the edit.
        if (HandleListKey(UINT(wParam)))
            return 0;
        if (IsPointMode() && HandlePointModeKey(UINT(wParam)))
            return 0;
        if (wParam == VK_TAB) {
            // Tab applies like Enter and moves the grid's focus to the neighbouring column.
            CVzGridWnd* pGrid = m_pGrid;
            // The grid's window and the direction are taken before EndEdit, which may delete this
            // editor; no member is used after it.
            const HWND hWndGrid = pGrid ? pGrid->GetSafeHwnd() : nullptr;
            const UINT nMove = ::GetKeyState(VK_SHIFT) < 0 ? VK_LEFT : VK_RIGHT;
            EndEdit(true, VK_TAB);
            if (hWndGrid && ::IsWindow(hWndGrid))
                ::SendMessage(hWndGrid, WM_KEYDOWN, nMove, 0);
            return 0;
        }
        // The range covers Page Up, Page Down, End, Home and the four arrows, all of which can
        // move the caret into another argument.
        if (wParam >= VK_PRIOR && wParam <= VK_DOWN)
            UpdateParameterTip(true);
        break;
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // Typing or clicking in the editor ends point mode before the base handles the message.
        if (IsPointMode())
            StopPointMode();
        if (m_bRichEdit)
            UpdateParameterTip(true);
        break;
    case WM_DESTROY:
        if (m_pList && m_pList->GetSafeHwnd())
            m_pList->DestroyWindow();
        if (m_pTip && m_pTip->GetSafeHwnd())
            m_pTip->DestroyWindow();
        if (IsPointMode())
            StopPointMode();
        // Clears the highlighting from the manager and repaints the grid, which would otherwise go
        // on showing the references of the closed editor.
        if (m_pGrid && m_pGrid->GetSafeHwnd()) {
            GetDataManager().ResetHighlightState();
            InvalidateGrid();
        }
        break;
    case WM_SETTEXT:
        // The list belongs to a name in the old text. The highlighting is rebuilt further down,
        // once the base has set the new text that GetText reads.
        if (m_pList && m_pList->GetSafeHwnd())
            m_pList->ShowWindow(SW_HIDE);
        break;
    default:
        break;
    }
    // Kept in a local variable because m_hWnd cannot be read once the editor is deleted.
    const HWND hWnd = m_hWnd;
    const LRESULT lResult = CVzGridInplaceEdit::WindowProc(message, wParam, lParam);
    // The editor may have ended (and be deleted) while handling the message.
    if (message == WM_SETTEXT && ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
        RebuildHighlighting();
    return lResult;
}

BOOL CVzFormulaInplaceEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (m_bRichEdit && message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        // Changes made by the highlighting itself are dropped here; typed, pasted and inserted
        // text goes on to OnTextChanged.
        if (!(m_nState2 & kStateRebuilding))
            OnTextChanged();
        return TRUE;
    }
    if (m_bRichEdit && message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == EN_PROTECTED) {
        const auto* pProtected = reinterpret_cast<const ENPROTECTED*>(lParam);
        // Formatting protected text is reported as well and must not overwrite the range of the
        // last change of text. The range is in positions from before the change, start in x and
        // end in y.
        if (pProtected->msg != EM_SETCHARFORMAT)
            m_protectedChange = CPoint(int(pProtected->chrg.cpMin), int(pProtected->chrg.cpMax));
        // Every change is allowed: the protection only makes the rich edit report it.
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    return CVzGridInplaceEdit::OnChildNotify(message, wParam, lParam, pResult);
}
