// CVzFormulaGridCell
//   ---- Construction and archive ----
//   ---- Variant cell overrides ----
//   ---- Formula text and errors ----
//   ---- Computation ----
#include "toolkit/formula/data/VzFormulaGridCell.h"

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaAlphabet.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaParser.h"
#include "toolkit/formula/VzFormulaValue.h"
#include "toolkit/formula/window/VzFormulaGridWnd.h"
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"
#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/windows/VzGridWnd.h"

// Stores a formula text beside the variant value the grid shows, and turns the text into that
// value. New text goes in through AccessFormulaText, which drops the parsed tree; ComputeEx and
// ShiftReferences parse again when they find no tree. ComputeEx borrows the manager's shared
// parser, evaluates the tree and hands the result to its caller, which has to store it, while a
// failure writes its message into the cell at once. ApplyEditedText shows the full order for typed
// input: register, set the text, compute, store the value, then recompute the dependents.
IMPLEMENT_SERIAL(CVzFormulaGridCell, CVzGridCellVariant, VERSIONABLE_SCHEMA | 1)

namespace
{
constexpr DWORD kFormulaCellStyleEx = 0x8880;
constexpr LPCTSTR kBlanks = _T(" \r\n\t");
// Bit in the archived flag: a formula string follows only when it is set.
constexpr DWORD kFormulaStored = 1;

// Works on a trimmed copy, so "  =A1" counts as a formula and its blanks stay in the caller's
// text. Null and blank texts do not count.
bool StartsFormula(LPCTSTR pszText)
{
    CString strTrimmed(pszText ? pszText : _T(""));
    strTrimmed.Trim(kBlanks);
    return !strTrimmed.IsEmpty() && strTrimmed[0] == _T('=');
}

// What a formula the parser refused shows: its own text when the user can see the mistake in it, an
// error when the text is beyond what the parser takes.
CString RefusedFormulaText(CVzFormulaParser::Refusal refusal, const CString& strFormula)
{
    switch (refusal) {
    case CVzFormulaParser::kRefusedTooDeep:
        return _T("Error: formula nested too deeply");
    case CVzFormulaParser::kRefusedTooLong:
        return _T("Error: formula too long");
    // Ordinary syntax mistakes end here. ComputeEx handles kRefusedNoMemory before it calls this
    // function.
    default:
        return strFormula;
    }
}
} // namespace

// ---- Construction and archive ----

CVzFormulaGridCell::CVzFormulaGridCell(CVzGridDataProvider* pDataProvider) : CVzGridCellVariant(pDataProvider)
{
    AssignString(_T(""));
    ModifyStyleEx(kFormulaCellStyleEx, 0);
}

// The cell owns the whole tree. m_pErrorItem is not deleted, since it can be m_pRoot itself.
CVzFormulaGridCell::~CVzFormulaGridCell() { delete m_pRoot; }

void CVzFormulaGridCell::Serialize(CArchive& ar)
{
    CVzGridCellVariant::Serialize(ar);
    SerializeFormula(ar);
}

// The tree is not archived, only the text, which is parsed again when first needed. Reading must
// mirror writing: a DWORD, then the string only if the flag announces it.
void CVzFormulaGridCell::SerializeFormula(CArchive& ar)
{
    if (ar.IsStoring()) {
        const CString strFormula = GetFormulaText();
        if (strFormula.IsEmpty()) {
            ar << (DWORD)0;
        } else {
            ar << kFormulaStored;
            ar << strFormula;
        }
        return;
    }
    DWORD dwFlag = 0;
    ar >> dwFlag;
    CString strText;
    if (dwFlag & kFormulaStored)
        ar >> strText;
    // Also runs when no string was stored, so that loading into a used cell removes its former
    // formula and tree.
    AccessFormulaText(strText, false);
}

// ---- Variant cell overrides ----

void CVzFormulaGridCell::Assign(const CVzGridCell& other)
{
    // Only the text is taken over, never the tree: each cell deletes its own m_pRoot, so a shared
    // one would be freed twice.
    CVzGridCellVariant::Assign(other);
    ResetFormula();
    SetFormulaText(other.IsKindOf(RUNTIME_CLASS(CVzFormulaGridCell))
                       ? static_cast<const CVzFormulaGridCell&>(other).GetFormulaText()
                       : CString());
}

void CVzFormulaGridCell::SetTextForward(LPCTSTR pszText, bool bFlag)
{
    // If the old formula stayed, the editor would still open with it and the next ComputeEx would
    // evaluate it in place of the new text.
    SetFormulaText(nullptr);
    CVzGridCellVariant::SetTextForward(pszText, bFlag);
}

// Accepting a formula here says nothing about its syntax: "=1+" also gives S_OK, and the mistake
// only shows when ComputeEx parses it.
HRESULT CVzFormulaGridCell::ParseText(LPCTSTR pszText) const
{
    return StartsFormula(pszText) ? S_OK : CVzGridCellVariant::ParseText(pszText);
}

void CVzFormulaGridCell::GetShownText(CString& strText) const
{
    strText = GetFormulaText();
    if (strText.IsEmpty())
        CVzGridCellVariant::GetShownText(strText);
}

bool CVzFormulaGridCell::OnClipboardCommand(DWORD dwCommand, CVzGridWnd& grid, int nColumn, int nRow)
{
    switch (dwCommand) {
    case kVzClipboardCut:
    case kVzClipboardPaste:
    case kVzClipboardClear:
    case kVzClipboardDragPaste:
        SetFormulaText(nullptr);
        // The value keeps a type: an emptied value would leave the cell, and every formula reading
        // it, without an in-place editor.
        ResetValue();
        // The cell has no formula now, so its registration goes too. After a paste,
        // QueryClipboardHook sets the registration anew from the formula text the cell then has.
        if (auto* pManager = dynamic_cast<CVzFormulaDataManager*>(GetDataProvider()))
            pManager->UnregisterCell(nColumn, nRow);
        return true;
    default:
        return CVzGridCellVariant::OnClipboardCommand(dwCommand, grid, nColumn, nRow);
    }
}

HWND CVzFormulaGridCell::CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                                             int nPrevColumn, int nPrevRow)
{
    // The variant editor refuses an empty value; a formula cell starts with an empty text instead.
    if (GetValue().vt == VT_EMPTY)
        AssignString(_T(""));
    return CVzGridCellVariant::CreateInplaceEditor(place, hWndParent, rcEditor, nPrevColumn, nPrevRow);
}

HWND CVzFormulaGridCell::CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                                           int nPrevColumn, int nPrevRow)
{
    // A null grid fails the cast as well and gets the variant editor.
    if (!dynamic_cast<CVzFormulaGridWnd*>(place.pGrid))
        return CVzGridCellVariant::CreateInplaceEdit(place, hWndParent, rcEditor, nPrevColumn, nPrevRow);
    return VzNewCellEditor<CVzFormulaInplaceEdit>(this, place, hWndParent, rcEditor, nPrevColumn, nPrevRow);
}

UINT CVzFormulaGridCell::GetEditorDrawTextFlags(const GridCellPlace& place, bool bHorz, bool bVert,
                                                bool bSingleLine) const
{
    // DT_LEFT is 0, so clearing the two other alignments is what makes the text left-aligned.
    return CVzGridCellVariant::GetEditorDrawTextFlags(place, bHorz, bVert, bSingleLine) & ~(DT_CENTER | DT_RIGHT);
}

bool CVzFormulaGridCell::OnSetCursor(CVzGridWnd& grid, const GridHitInfo& hit)
{
    auto* pGrid = dynamic_cast<CVzFormulaGridWnd*>(&grid);
    if (pGrid && hit.IsInnerCell() && pGrid->GetCellCursor()) {
        ::SetCursor(pGrid->GetCellCursor());
        return true;
    }
    return CVzGridCellVariant::OnSetCursor(grid, hit);
}

LRESULT CVzFormulaGridCell::QueryClipboardHook(CVzGridWnd& grid, const GridClipboardHookInfo& info)
{
    const LRESULT lResult = CVzGridCellVariant::QueryClipboardHook(grid, info);
    auto* pGrid = dynamic_cast<CVzFormulaGridWnd*>(&grid);
    CVzFormulaDataManager* pManager = pGrid ? pGrid->GetDataManager() : nullptr;
    if (pManager && (info.dwOperation == kVzClipboardPaste || info.dwOperation == kVzClipboardDragPaste)) {
        // Null is passed for a pasted plain value, so the position is not recorded as holding a
        // formula.
        pManager->SetCellRegistration(info.nColumn, info.nRow, GetFormulaText().IsEmpty() ? nullptr : this);
        pGrid->ShiftFormula(info.nColumn, info.nRow, CPoint(info.offset.cx, info.offset.cy), nullptr, false, false);
    }
    return lResult;
}

void CVzFormulaGridCell::OnEditComplete(const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszText, bool bApply)
{
    auto* pManager = dynamic_cast<CVzFormulaDataManager*>(GetDataProvider());
    // The test does work of its own: ApplyEditedText stores a formula, or prepares the cell for
    // plain text and returns false, after which the base class stores that text. A cancelled edit
    // stops at bApply and changes nothing.
    if (bApply && pManager && place.nColumnType == 0 && place.nRowType == 0 &&
        ApplyEditedText(*pManager, place.nColumn, place.nRow, pszText)) {
        if (place.pGrid)
            place.pGrid->OnEditCompleteHook(this, place, hWndEditor, pszText, bApply);
        return;
    }
    CVzGridCellVariant::OnEditComplete(place, hWndEditor, pszText, bApply);
}

bool CVzFormulaGridCell::ApplyEditedText(CVzFormulaDataManager& manager, int nColumn, int nRow, LPCTSTR pszText)
{
    // The second argument removes styles. With the empty mark left on, IsEmptyFormulaCell would go
    // on reporting a filled cell as empty.
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    CString strText(pszText ? pszText : _T(""));
    if (!StartsFormula(strText)) {
        SetFormulaText(nullptr);
        manager.UnregisterCell(nColumn, nRow);
        // When the variant base cannot take the text, the value falls back to an empty string
        // before the base class completes the edit.
        if (strText.IsEmpty() || FAILED(CVzGridCellVariant::ParseText(strText)))
            ShowText(_T(""));
        return false;
    }
    // Registered before anything is parsed, so a formula that turns out to be wrong stays
    // registered too.
    manager.RegisterCell(nColumn, nRow, this);
    // One missing closing parenthesis is completed for the user.
    CVzFormulaParser& parser = manager.GetParser();
    // A trial run that only settles the text; ComputeEx parses it again for the tree. "=SUM(A1" is
    // stored as "=SUM(A1)", but if the amended text is refused as well, the user's own text is
    // kept.
    parser.SetSource(strText, strText.GetLength());
    if (!parser.Run()) {
        const CString strAmended = strText + _T(")");
        parser.SetSource(strAmended, strAmended.GetLength());
        if (parser.Run())
            strText = strAmended;
    }
    SetFormulaText(strText);
    CVzFormulaCellMap visited;
    CVzFormulaValue value;
    // On failure ComputeEx has already put its message in the cell, and assigning value would
    // overwrite it.
    if (ComputeEx(visited, nColumn, nRow, value, &manager, 0))
        AssignVariant(value.GetVariant());
    // A fresh map, because cells in visited answer with their stored value. The new value must be
    // assigned by now, as the dependents read it, and they are recomputed even if this formula
    // failed.
    CVzFormulaCellMap recalc;
    manager.RecalcDependents(recalc, nColumn, nRow, false);
    return true;
}

// ---- Formula text and errors ----

bool CVzFormulaGridCell::QueryReferenceHook(CVzFormulaItem& item, CVzFormulaInplaceEdit& editor)
{
    CVzFormulaGridWnd* pGrid = editor.GetFormulaGrid();
    return pGrid && pGrid->QueryReferenceHook(item, editor);
}

bool CVzFormulaGridCell::AccessFormulaText(CString& strText, bool bGet)
{
    if (bGet) {
        strText = m_strFormula;
        return !m_strFormula.IsEmpty();
    }
    // Tree and error belong to the old text. ComputeEx parses only when m_pRoot is null, so a tree
    // left here would go on being evaluated.
    ResetFormula();
    m_strFormula = strText;
    return true;
}

CString CVzFormulaGridCell::GetFormulaText() const
{
    // Read through the access operation, so that a cell keeping its formula elsewhere answers it.
    CString strText;
    // One non-const method both reads and writes the text, hence the cast; with bGet true this
    // class's version changes nothing in the cell.
    const_cast<CVzFormulaGridCell*>(this)->AccessFormulaText(strText, true);
    return strText;
}

void CVzFormulaGridCell::SetFormulaText(LPCTSTR pszText)
{
    CString strText(pszText ? pszText : _T(""));
    AccessFormulaText(strText, false);
}

// Replaces the value only. Formula text and error code stay, so a cell can show an error while its
// editor still opens with the formula.
void CVzFormulaGridCell::ShowText(LPCTSTR pszText)
{
    ClearValue();
    AssignString(pszText);
}

void CVzFormulaGridCell::SetError(int nCode)
{
    // An unchanged code keeps the text already shown. After SetErrorInCell has written "error in
    // B2", a SetError(kFormulaDependency) therefore does not replace it with the general message.
    if (nCode == m_nErrorCode)
        return;
    m_nErrorCode = nCode;
    if (nCode == kFormulaOk) {
        ShowText(_T(""));
        return;
    }
    CString strText;
    strText.Format(_T("Error: %d - %s"), nCode, (LPCTSTR)GetFormulaErrorText(nCode));
    ShowText(strText);
}

// Column and row name the cell that failed, not this one. The code is set directly because
// SetError would return early on an equal code and leave an older cell's name on show.
void CVzFormulaGridCell::SetErrorInCell(CVzFormulaDataManager* pManager, int nColumn, int nRow)
{
    m_pErrorItem = nullptr;
    m_nErrorCode = kFormulaDependency;
    CString strText;
    strText.Format(_T("Error: error in %s"), (LPCTSTR)pManager->GetAlphabet().CellRefToText(nColumn, nRow));
    ShowText(strText);
}

// Shares its code with SetErrorInCell, so GetErrorCode cannot tell a circular reference from
// another failed dependency; only the text differs.
void CVzFormulaGridCell::SetCrossReferenceError(CVzFormulaDataManager* pManager, int nColumn, int nRow,
                                                int nOtherColumn, int nOtherRow)
{
    m_pErrorItem = nullptr;
    m_nErrorCode = kFormulaDependency;
    CVzFormulaAlphabet& alphabet = pManager->GetAlphabet();
    CString strText;
    strText.Format(_T("Error: cross reference between %s and %s"),
                   (LPCTSTR)alphabet.CellRefToText(nColumn, nRow),
                   (LPCTSTR)alphabet.CellRefToText(nOtherColumn, nOtherRow));
    ShowText(strText);
}

// False means either no formula or a refused one, and leaves no tree in both cases. ComputeEx
// looks at the text to tell them apart.
bool CVzFormulaGridCell::ParseFormula(CVzFormulaDataManager* pManager)
{
    ResetFormula();
    const CString strFormula = GetFormulaText();
    if (strFormula.IsEmpty())
        return false;
    CVzFormulaParser& parser = pManager->GetParser();
    parser.SetSource(strFormula, strFormula.GetLength());
    if (!parser.Run())
        return false;
    // Ownership moves from the shared parser to this cell. Without clearing the parser's pointer,
    // both would refer to a tree that this cell deletes.
    m_pRoot = parser.m_pRoot;
    parser.m_pRoot = nullptr;
    return true;
}

// A joined cell is never empty, whatever it holds. Otherwise the empty mark decides first, and a
// cell with a formula counts as filled even if its result is an empty text.
bool CVzFormulaGridCell::IsEmptyFormulaCell() const
{
    int nColumns = 1, nRows = 1;
    GetJoin(nColumns, nRows);
    if (nColumns != 1 || nRows != 1)
        return false;
    if (GetStyleEx() & kVzCellStyleExEmpty)
        return true;
    if (!GetFormulaText().IsEmpty())
        return false;
    CString strText;
    GetText(strText);
    return strText.IsEmpty();
}

// The error item may point into the tree, so both pointers are cleared together. Formula text and
// shown value are left alone.
void CVzFormulaGridCell::ResetFormula()
{
    delete m_pRoot;
    m_pRoot = nullptr;
    m_pErrorItem = nullptr;
    m_nErrorCode = kFormulaOk;
}

bool CVzFormulaGridCell::ShiftReferences(CVzFormulaDataManager* pManager, int nColumnDelta, int nRowDelta,
                                         const GridRangeSet* pLimit)
{
    if (nColumnDelta == 0 && nRowDelta == 0)
        return true;
    CString strText = GetFormulaText();
    if (strText.IsEmpty())
        return false;
    // The tree is needed to find the references, so a formula that does not parse keeps its text
    // and gives false.
    if (!m_pRoot && !ParseFormula(pManager))
        return false;
    // The tree rewrites strText, and storing that text then deletes the tree. Item pointers taken
    // from this cell earlier are invalid afterwards, and the value is not recomputed here.
    m_pRoot->ShiftReferences(pManager, strText, nColumnDelta, nRowDelta, pLimit);
    AccessFormulaText(strText, false);
    return true;
}

// ---- Computation ----

bool CVzFormulaGridCell::ComputeEx(CVzFormulaCellMap& visited, int nColumn, int nRow, CVzFormulaValue& value,
                                   CVzFormulaDataManager* pManager, DWORD dwFlags)
{
    value.Reset();
    // Entered before evaluation, so that a loop such as A1 to B1 and back to A1 meets a visited
    // cell, which answers its stored value, and ends.
    visited.SetAt(CVzFormulaDataManager::MakePosition(nColumn, nRow), this);
    if (!m_pRoot && !ParseFormula(pManager)) {
        const CString strFormula = GetFormulaText();
        if (strFormula.IsEmpty()) {
            value.SetVariant(GetValue());
            return true;
        }
        // Read at once after the failed parse: the parser is shared, and its answer concerns its
        // latest run.
        const CVzFormulaParser::Refusal refusal = pManager->GetParser().GetRefusal();
        if (refusal == CVzFormulaParser::kRefusedNoMemory) {
            SetError(kFormulaNoMemory);
            return false;
        }
        // Shown as typed, but a failure: cells reading it must not compute over the formula's text.
        m_nErrorCode = kFormulaSyntax;
        // Not done through SetError, which would show a numbered message: a mistyped "=1+" stays
        // visible as typed.
        ShowText(RefusedFormulaText(refusal, strFormula));
        return false;
    }
    m_pErrorItem = nullptr;
    // The same map goes down into the evaluation, so cells reached through references share one
    // record of what was visited.
    const int nCode = m_pRoot->Evaluate(&visited, value, pManager, &m_pErrorItem);
    if (nCode != kFormulaOk) {
        SetError(nCode);
        return false;
    }
    if (value.m_nKind != CVzFormulaValue::kRange)
        return true;
    // A result that is still a range must be one cell to have a value: B3 is read below, while
    // A1:B2 fails with the whole formula as the faulty item.
    if (!value.m_ranges.IsSingleCell()) {
        m_pErrorItem = m_pRoot;
        SetError(kFormulaRangeResult);
        return false;
    }
    // The position is copied out first because the call below overwrites value, which holds the
    // range.
    const CRect rect = value.m_ranges.GetBoundingRect();
    if (!pManager->ComputeReferencedCell(visited, rect.left, rect.top, value, dwFlags)) {
        SetError(kFormulaDependency);
        return false;
    }
    return true;
}

// Starts with no visited cells. A successful result is only handed back, not stored, though a
// failure still changes what the cell shows.
bool CVzFormulaGridCell::Compute(int nColumn, int nRow, CVzFormulaValue& value, CVzFormulaDataManager* pManager,
                                 DWORD dwFlags)
{
    CVzFormulaCellMap visited;
    return ComputeEx(visited, nColumn, nRow, value, pManager, dwFlags);
}

void CVzFormulaGridCell::GetReferencedRanges(CVzFormulaDataManager* pManager, GridRangeSet& ranges)
{
    // Old contents are always removed. Nothing is parsed here, so after a change of text the set
    // stays empty until ParseFormula or ComputeEx has built a new tree.
    ranges.RemoveAll();
    if (m_pRoot)
        m_pRoot->CollectDependencies(nullptr, pManager, ranges);
}
