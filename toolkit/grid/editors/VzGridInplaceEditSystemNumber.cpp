#include "toolkit/grid/editors/VzGridInplaceEditSystemNumber.h"

#include "toolkit/grid/cells/numbers/VzGridCellSystemNumber.h"

#include <algorithm>

#include <richedit.h>

namespace {

// Loaded for the process on first use; the library stays while windows of its classes may live.
bool LoadRichEditLibrary()
{
    static const HMODULE s_hRichEdit = ::LoadLibraryW(L"riched20.dll");
    return s_hRichEdit != nullptr;
}

} // namespace

void VzHandCellNumberToEdit(CVzEditSystemNumberCurrencyBase& edit, const CVzGridCell* pCell)
{
    const auto* pNumber = dynamic_cast<const CVzGridCellSystemNumberCurrencyBase*>(pCell);
    if (!pNumber)
        return;
    const double dValue = pNumber->GetValue();
    // A value with more digits than the cell's counts gets the counts it needs: cut to the cell's,
    // an edit of any one digit would store another value.
    int nValueWhole = 0, nValueFraction = 0;
    edit.CountTextDigits(edit.FormatValue(dValue, true), nValueWhole, nValueFraction);
    // The whole digits first: setting them also sets the edit's negative flag, which the cell's own
    // flag then decides.
    edit.SetMaxWholeDigits(std::max(pNumber->GetWholeDigits(), nValueWhole));
    edit.SetMaxFractionDigits(std::max(pNumber->GetFractionDigits(), nValueFraction));
    edit.AllowNegative(pNumber->IsNegativeAllowed());
    if (pNumber->GetStyleEx() & kVzCellStyleExRichNumberEditor) {
        edit.SetWholePartColor(pNumber->GetWholePartColor());
        edit.SetFractionPartColor(pNumber->GetFractionPartColor());
        edit.SetGroupSeparatorColor(pNumber->GetGroupSeparatorColor());
        edit.SetDecimalSeparatorColor(pNumber->GetDecimalSeparatorColor());
        edit.SetSignColor(pNumber->GetSignColor());
        edit.SetBracketsColor(pNumber->GetBracketsColor());
    }
    double dMinimum = 0.0, dMaximum = 0.0;
    pNumber->GetRange(&dMinimum, &dMaximum);
    edit.SetRange(dMinimum, dMaximum);
    edit.SetValue(dValue);
}

LPCTSTR VzNumberEditorWindowClass(const CVzGridCell* pCell)
{
    if (pCell && (pCell->GetStyleEx() & kVzCellStyleExRichNumberEditor) && LoadRichEditLibrary())
        return RICHEDIT_CLASS;
    return _T("EDIT");
}

CVzGridInplaceEditSystemNumber::CVzGridInplaceEditSystemNumber(HWND hWndParent, const GridCellPlace& place,
                                                               CVzGridCell* pCell, const CRect& rcEditor,
                                                               int nPrevColumn, int nPrevRow)
    : CVzGridInplaceEditOf<CVzEditSystemNumber>(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
    m_strWindowClass = VzNumberEditorWindowClass(pCell);
}

void CVzGridInplaceEditSystemNumber::FillEditor()
{
    // The accepted and initial texts stay the cell's shown text; the window shows the edit's format.
    m_pCell->GetShownText(m_strAccepted);
    m_strInitial = m_strAccepted;
    VzHandCellNumberToEdit(*this, m_pCell);
    GetWindowText(m_strFilled);
}

void CVzGridInplaceEditSystemNumber::CompleteEdit(bool bApply, UINT nKey)
{
    CVzGridInplaceEditOf<CVzEditSystemNumber>::CompleteEdit(bApply && m_strAccepted != m_strFilled, nKey);
}
