// CVzPropertyValue, in sections: construction, cells, texts, modified state and reset.
#include "toolkit/grid/property/model/VzPropertyValue.h"

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"

IMPLEMENT_SERIAL(CVzPropertyValue, CVzPropertyItem, VERSIONABLE_SCHEMA | 1)

namespace {

// Compare arguments of the modified test: the value, the check kind and state, and the empty bit.
constexpr int kModifiedCompareCode = 11;
constexpr DWORD kModifiedCompareStyleMask = 0xB0000;
constexpr DWORD kModifiedCompareExStyleMask = 0x80;
constexpr TCHAR kTextTrimSet[] = _T(" \r\n\t");

} // namespace

// ---- Construction ----

CVzPropertyValue::CVzPropertyValue(LPCTSTR pszName, CVzGridCell* pValueCell, CVzGridCell* pDefaultCell,
                                   bool bCloneValueCell, bool bCloneDefaultCell)
    : CVzPropertyItem(pszName)
{
    // Virtual calls in a constructor stay in this class, so a derived override of the setters does
    // not run here. Without cloning, the two pointers must be different cells, because the
    // destructor frees both members.
    SetDefaultCell(pDefaultCell, bCloneDefaultCell);
    SetValueCell(pValueCell, bCloneValueCell);
    CVzPropertyItem::SetFlagBit0(false);
}

CVzPropertyValue::~CVzPropertyValue()
{
    CVzGridCell::stat_DestroyAndFree(m_pDefaultCell, nullptr);
    CVzGridCell::stat_DestroyAndFree(m_pValueCell, nullptr);
}

// ---- Cells ----

bool CVzPropertyValue::ReplaceCell(CVzGridCell*& pMember, CVzGridCell* pCell, bool bClone)
{
    // Setting the cell already held must return here, or the next step would free it.
    if (pCell == pMember)
        return true;
    CVzGridCell::stat_DestroyAndFree(pMember, nullptr);
    // Cleared before Clone, so a failed or throwing copy leaves null and not a freed pointer.
    pMember = nullptr;
    if (!pCell)
        return true;
    if (!bClone) {
        pMember = pCell;
        return true;
    }
    pMember = pCell->Clone(nullptr);
    return pMember != nullptr;
}

bool CVzPropertyValue::SetDefaultCell(CVzGridCell* pCell, bool bClone)
{
    return ReplaceCell(m_pDefaultCell, pCell, bClone);
}

bool CVzPropertyValue::SetValueCell(CVzGridCell* pCell, bool bClone)
{
    return ReplaceCell(m_pValueCell, pCell, bClone);
}

void CVzPropertyValue::ResetDefaultFromValue()
{
    // With no value cell to copy, the current default is kept.
    if (!m_pValueCell)
        return;
    CVzGridCell::stat_DestroyAndFree(m_pDefaultCell, nullptr);
    m_pDefaultCell = nullptr;
    // A clone, since both members are freed separately and must not share one cell.
    SetDefaultCell(m_pValueCell, true);
}

void CVzPropertyValue::ResetValueFromDefault()
{
    if (!m_pDefaultCell)
        return;
    CVzGridCell::stat_DestroyAndFree(m_pValueCell, nullptr);
    m_pValueCell = nullptr;
    SetValueCell(m_pDefaultCell, true);
}

// Instantiates the class and hands the new cell over uncloned. An MFC exception is swallowed, so
// the caller gets the current value cell, which may be the old one or null.
CVzGridCell* CVzPropertyValue::CreateValueCell(CRuntimeClass* pCellClass)
{
    try {
        if (CVzGridCell* pCell = CVzGridCell::stat_InstantiateCell(pCellClass, nullptr, false)) {
            if (!SetValueCell(pCell, false))
                CVzGridCell::stat_DestroyAndFree(pCell, nullptr);
        }
    } catch (CException* pException) {
        pException->Delete();
    }
    return GetValueCell();
}

// ---- Texts ----

CString CVzPropertyValue::TrimmedCellText(CVzGridCell* pCell, bool bIgnoreHidden)
{
    CString strText;
    if (!pCell)
        return strText;
    // The hidden bit is lifted only while the text is read and is put back afterwards, because the
    // cell itself is still meant to hide its value.
    const bool bHidden = bIgnoreHidden && pCell->IsValueHidden();
    if (bHidden)
        pCell->ModifyStyleEx(0, kVzCellStyleExValueHidden);
    pCell->GetText(strText);
    if (bHidden)
        pCell->ModifyStyleEx(kVzCellStyleExValueHidden, 0);
    // Inner blanks stay: "  a b \r\n" becomes "a b".
    return strText.Trim(kTextTrimSet);
}

CString CVzPropertyValue::GetDefaultText()
{
    // The hidden bit of a default cell stays in effect during the read, unlike that of the value
    // cell below.
    return TrimmedCellText(GetDefaultCell(), false);
}

CString CVzPropertyValue::GetValueText()
{
    return TrimmedCellText(GetValueCell(), true);
}

// ---- Modified state and reset ----

bool CVzPropertyValue::IsModified()
{
    CVzGridCell* pDefault = GetDefaultCell();
    CVzGridCell* pValue = GetValueCell();
    // A missing cell on either side, or one cell in both roles, counts as unmodified.
    if (!pDefault || !pValue || pDefault == pValue)
        return false;
    return pDefault->CompareEx(kModifiedCompareCode, *pValue, kModifiedCompareStyleMask,
                               kModifiedCompareExStyleMask, 0) != 0;
}

bool CVzPropertyValue::ResetToDefault()
{
    CVzGridCell* pDefault = GetDefaultCell();
    if (!pDefault)
        return false;
    ApplyFromCell(pDefault);
    // Climbs from the nearest compound outward and stops at the first parent of another kind,
    // rewriting each compound's cell from its text after the reset.
    for (CVzPropertyItem* pParent = GetParent();
         pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound));
         pParent = pParent->GetParent()) {
        if (CVzGridCell* pParentCell = pParent->GetValueCell())
            pParentCell->SetText(pParent->GetValueText(), false);
    }
    return true;
}
