// CVzPropertyValueMixed, in sections: construction, members, cells, texts and reset.
#include "toolkit/grid/property/compound/VzPropertyValueMixed.h"

#include "framework/include/AfxArchiveException.h"
#include "toolkit/grid/cells/model/VzGridCell.h"

IMPLEMENT_DYNCREATE(CVzPropertyValueMixed, CVzPropertyValue)

// ---- Construction ----

CVzPropertyValueMixed::CVzPropertyValueMixed(LPCTSTR pszName) : CVzPropertyValue(pszName) {}

CVzPropertyValueMixed::~CVzPropertyValueMixed()
{
    // Only the pointers are dropped; the members are not deleted here.
    m_arrMembers.RemoveAll();
}

void CVzPropertyValueMixed::Serialize(CArchive&)
{
    // Throws for storing and loading alike, so a mixed value can never be part of an archive.
    AfxThrowArchiveException(CArchiveException::genericException);
}

// ---- Members ----

bool CVzPropertyValueMixed::HasContent()
{
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i) {
        if (m_arrMembers[i]->HasContent())
            return true;
    }
    return false;
}

void CVzPropertyValueMixed::CombineWith(CVzPropertyItem* pSource)
{
    InsertItem(pSource, -1);
}

void CVzPropertyValueMixed::PruneCombined(int nMemberCount)
{
    // All or nothing: with two members where three are required, both are removed and the mixed
    // value is left empty.
    if (GetChildCount() < nMemberCount)
        RemoveItems(0, -1);
}

CVzPropertyItem* CVzPropertyValueMixed::GetChildAt(int nIndex)
{
    return nIndex < 0 || nIndex >= m_arrMembers.GetSize() ? nullptr : m_arrMembers[nIndex];
}

bool CVzPropertyValueMixed::InsertItem(CVzPropertyItem* pItem, int nIndex)
{
    return InsertMember(pItem, nIndex, true);
}

bool CVzPropertyValueMixed::InsertMember(CVzPropertyItem* pItem, int nIndex, bool bTakeExpanded)
{
    // Unlike a compound's part, a member keeps its parent and may already have one, so it stays in
    // its own tree. Only null and this object itself are refused; duplicates are not checked.
    if (!pItem || pItem == this)
        return false;
    const bool bFirst = m_arrMembers.IsEmpty();
    m_arrMembers.InsertAt(InsertionIndex(m_arrMembers.GetSize(), nIndex), pItem);
    // The first member lends its flag bit to the mixed value. Later members do not change it, and
    // their own bit is left as it was.
    if (bFirst && bTakeExpanded)
        SetFlagBit0(pItem->GetFlagBit0());
    return true;
}

bool CVzPropertyValueMixed::RemoveItems(int nFirst, int nCount)
{
    return RemoveFromArray(m_arrMembers, nFirst, nCount);
}

int CVzPropertyValueMixed::GetRowHeight()
{
    // The first member speaks for the group; SetRowHeight writes to all members, so after it they
    // agree.
    return m_arrMembers.IsEmpty() ? CVzPropertyValue::GetRowHeight() : m_arrMembers[0]->GetRowHeight();
}

void CVzPropertyValueMixed::SetRowHeight(int nHeight)
{
    CVzPropertyValue::SetRowHeight(nHeight);
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i)
        m_arrMembers[i]->SetRowHeight(nHeight);
}

void CVzPropertyValueMixed::SetFlagBit0(bool bSet)
{
    // Sets the bit here and in each member, so the members carry it on after the mixed value is
    // gone.
    CVzPropertyValue::SetFlagBit0(bSet);
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i)
        m_arrMembers[i]->SetFlagBit0(bSet);
}

// ---- Cells ----

void CVzPropertyValueMixed::ResetDefaultFromValue()
{
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i)
        m_arrMembers[i]->ResetDefaultFromValue();
}

void CVzPropertyValueMixed::ResetValueFromDefault()
{
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i)
        m_arrMembers[i]->ResetValueFromDefault();
}

CVzGridCell* CVzPropertyValueMixed::GetDefaultCell()
{
    return m_arrMembers.IsEmpty() ? nullptr : m_arrMembers[0]->GetDefaultCell();
}

CVzGridCell* CVzPropertyValueMixed::GetValueCell()
{
    if (m_arrMembers.IsEmpty())
        return nullptr;
    // A read-only cell takes precedence over the first member's, so one read-only member makes the
    // whole group appear read-only. If the first member is editable and the second is not, the
    // second's cell is answered.
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i) {
        CVzGridCell* pCell = m_arrMembers[i]->GetValueCell();
        if (pCell && (pCell->GetStyle() & kVzCellStyleReadOnly))
            return pCell;
    }
    return m_arrMembers[0]->GetValueCell();
}

bool CVzPropertyValueMixed::SetMemberCells(CVzGridCell* pCell, bool bClone, bool bValues)
{
    // Without members there is nothing to set, and that counts as success even when no clone was
    // asked for.
    if (m_arrMembers.IsEmpty())
        return true;
    // One cell cannot belong to several members.
    if (!bClone)
        return false;
    // A refusal does not stop the loop: the remaining members still get their clones, and false
    // only says that at least one refused.
    bool bAll = true;
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i) {
        CVzPropertyItem* pMember = m_arrMembers[i];
        if (!(bValues ? pMember->SetValueCell(pCell, true) : pMember->SetDefaultCell(pCell, true)))
            bAll = false;
    }
    return bAll;
}

bool CVzPropertyValueMixed::SetDefaultCell(CVzGridCell* pCell, bool bClone)
{
    return SetMemberCells(pCell, bClone, false);
}

bool CVzPropertyValueMixed::SetValueCell(CVzGridCell* pCell, bool bClone)
{
    return SetMemberCells(pCell, bClone, true);
}

void CVzPropertyValueMixed::ApplyFromCell(CVzGridCell* pCell)
{
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i)
        m_arrMembers[i]->ApplyFromCell(pCell);
}

// ---- Modified state and reset ----

bool CVzPropertyValueMixed::IsAnyMemberModified()
{
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i) {
        if (m_arrMembers[i]->IsModified())
            return true;
    }
    return false;
}

bool CVzPropertyValueMixed::IsModified()
{
    return IsAnyMemberModified();
}

bool CVzPropertyValueMixed::ResetToDefault()
{
    // Checked before the loop, since the resets wipe out the evidence. Once one member is
    // modified, all are reset, including those already at their default.
    if (!IsAnyMemberModified())
        return false;
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i)
        m_arrMembers[i]->ResetToDefault();
    return true;
}
