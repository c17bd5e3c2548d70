// CVzPropertyValueMixed: the same-named property of several stores shown as one row of a combined
// store. It owns no cells: it shows its first read-only member's cell (else the first member's),
// hides the text while the members disagree, and applies an edit to every member. Mixed values point
// at the source values, so they must go before the source stores, and they cannot be archived.
#pragma once

#include "toolkit/grid/property/model/VzPropertyValue.h"

#include "framework/include/afxtempl.h"

class CVzPropertyValueMixed : public CVzPropertyValue
{
    DECLARE_DYNCREATE(CVzPropertyValueMixed)
public:
    explicit CVzPropertyValueMixed(LPCTSTR pszName = nullptr);
    // Forgets the members; they stay in their stores.
    ~CVzPropertyValueMixed() override;

    // Raises an archive exception: a combined store cannot be stored.
    void Serialize(CArchive& ar) override;
    bool HasContent() override;
    void DisposeChild(CVzPropertyItem* pChild) override {}
    void CombineWith(CVzPropertyItem* pSource) override;
    void PruneCombined(int nMemberCount) override;
    int GetRowHeight() override;
    void SetRowHeight(int nHeight) override;
    void SetFlagBit0(bool bSet) override;
    void ResetDefaultFromValue() override;
    void ResetValueFromDefault() override;
    CVzGridCell* GetDefaultCell() override;
    bool SetDefaultCell(CVzGridCell* pCell, bool bClone) override;
    CVzGridCell* GetValueCell() override;
    bool SetValueCell(CVzGridCell* pCell, bool bClone) override;
    void ApplyFromCell(CVzGridCell* pCell) override;
    int GetChildCount() override { return static_cast<int>(m_arrMembers.GetSize()); }
    CVzPropertyItem* GetChildAt(int nIndex) override;
    // Adds a member without taking it from its store; the first member lends its expanded flag.
    bool InsertItem(CVzPropertyItem* pItem, int nIndex) override;
    bool RemoveItems(int nFirst, int nCount) override;
    CString GetDefaultText() override { return JoinChildTexts(false); }
    CString GetValueText() override { return JoinChildTexts(true); }
    bool IsModified() override;
    // The first member's row update; the text is hidden while the members disagree.
    bool UpdateGridRow(CVzPropertyGridWnd* pGridWnd, CVzTreeGridCellNode* pNode, CVzGridCell* pNameCell,
                       CVzGridCell* pValueCell) override;
    bool ResetToDefault() override;

protected:
    bool InsertMember(CVzPropertyItem* pItem, int nIndex, bool bTakeExpanded);
    // Every member's cell replaced with a clone of the cell.
    bool SetMemberCells(CVzGridCell* pCell, bool bClone, bool bValues);
    bool IsAnyMemberModified();

    CTypedPtrArray<CPtrArray, CVzPropertyItem*> m_arrMembers;
};
