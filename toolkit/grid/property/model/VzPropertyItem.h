// CVzPropertyItem: one node of a property tree, the data behind a property grid row. Categories and
// stores hold items, values hold the cells the grid shows and edits; this base gives the walk, search,
// text, flag and archive rules every kind shares. The property grid windows and control call these
// operations; applications derive their own values and override apply and the modified test.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/afxcoll.h"

class CVzGridCell;
class CVzPropertyItem;
class CVzPropertyStore;
class CVzPropertyGridWnd;
class CVzTreeGridCellNode;

// The visitor of CVzPropertyItem::EnumItems: answers whether the walk goes on.
class CVzPropertyItemVisitor
{
public:
    virtual bool VisitItem(CVzPropertyItem* pItem, LPARAM lParam) = 0;

protected:
    ~CVzPropertyItemVisitor() = default;
};

class CVzPropertyItem : public CObject
{
    DECLARE_SERIAL(CVzPropertyItem)
public:
    // Flag bit 0: the item's row is expanded; flag bit 1: the item is checked.
    static constexpr DWORD kFlagExpanded = 0x1;
    static constexpr DWORD kFlagChecked = 0x2;
    static constexpr int kDefaultRowHeight = -1;
    // Extended cell style bit that marks a cell the user or a reset has written.
    static constexpr DWORD kCellEdited = 0x4;

    explicit CVzPropertyItem(LPCTSTR pszName = nullptr);
    ~CVzPropertyItem() override = default;
    CVzPropertyItem(const CVzPropertyItem&) = delete;
    CVzPropertyItem& operator=(const CVzPropertyItem&) = delete;

    // Name, description, data, row height, flags, the cells that exist, then the children.
    void Serialize(CArchive& ar) override;

    // ---- Tree content ----
    virtual bool HasContent();
    virtual void Delete() { delete this; }
    // Detaches a removed child and deletes it.
    virtual void DisposeChild(CVzPropertyItem* pChild);
    virtual bool AreChildDefaultsMixed();
    virtual bool AreChildValuesMixed();
    virtual void CombineWith(CVzPropertyItem* pSource) {}
    virtual void PruneCombined(int nMemberCount) {}
    // Pre-order walk; the count of items the visitor accepted.
    virtual int EnumItems(CVzPropertyItemVisitor& visitor, LPARAM lParam, bool bIncludeSelf,
                          bool bWalkChildren, bool* pbStopped);

    // ---- Row and caller data ----
    virtual int GetRowHeightFor(CVzPropertyGridWnd* pGridWnd) { return GetRowHeight(); }
    virtual int GetRowHeight() { return m_nRowHeight; }
    virtual void SetRowHeight(int nHeight) { m_nRowHeight = nHeight; }
    virtual DWORD GetData() const { return m_dwData; }
    virtual void SetData(DWORD dwData) { m_dwData = dwData; }

    // ---- Expanded and checked flags ----
    virtual bool GetFlagBit0() const { return (m_dwFlags & kFlagExpanded) != 0; }
    virtual void SetFlagBit0(bool bSet);
    // False when unchecked; with parents also when any ancestor is unchecked.
    virtual bool GetFlagBit1WithParents(bool bWithParents) const;
    virtual void SetFlagBit1Deep(bool bDeep, bool bSet);
    virtual bool GetFlagBit1() const { return (m_dwFlags & kFlagChecked) != 0; }
    virtual void SetFlagBit1(bool bSet);

    // ---- Name ----
    virtual CString GetName() const { return m_strName; }
    virtual void SetName(LPCTSTR pszName) { m_strName = pszName ? pszName : _T(""); }

    // ---- Cells (values only; the base has none) ----
    virtual void ResetDefaultFromValue() {}
    virtual void ResetValueFromDefault() {}
    virtual CVzGridCell* GetDefaultCell() { return nullptr; }
    virtual bool SetDefaultCell(CVzGridCell* pCell, bool bClone) { return false; }
    virtual CVzGridCell* GetValueCell() { return nullptr; }
    virtual bool SetValueCell(CVzGridCell* pCell, bool bClone) { return false; }
    // Assigns an edited cell into the value cell and marks it edited; no compare, no notice.
    virtual void ApplyFromCell(CVzGridCell* pCell);

    // ---- Description ----
    virtual CString GetDescription() const { return m_strDescription; }
    virtual void SetDescription(LPCTSTR pszText) { m_strDescription = pszText ? pszText : _T(""); }

    // ---- Place in the tree ----
    // The root when it is a store, else null.
    virtual CVzPropertyStore* GetStore();
    virtual CVzPropertyItem* GetParent() const { return m_pParent; }
    // Stores the pointer only; the containers' insert sets it.
    virtual void SetParent(CVzPropertyItem* pParent) { m_pParent = pParent; }
    virtual int GetChildCount() { return 0; }
    virtual int GetChildIndex(const CVzPropertyItem* pChild);
    virtual int GetIndexInParent();
    virtual CVzPropertyItem* GetNextSibling();
    virtual CVzPropertyItem* GetPrevSibling();
    virtual CVzPropertyItem* GetChildAt(int nIndex) { return nullptr; }
    // Exact, case-sensitive name search after the position (the previous hit, or -1 for the start),
    // among children of the class when one is given; the position takes the hit's index.
    virtual CVzPropertyItem* FindChildByName(LPCTSTR pszName, int& nPosition, CRuntimeClass* pClass);
    virtual bool InsertItem(CVzPropertyItem* pItem, int nIndex) { return false; }
    // A negative count removes to the end.
    virtual bool RemoveItems(int nFirst, int nCount) { return false; }
    // Lets the item finish its row in a property grid window: expanded state, row height, checks.
    virtual bool UpdateGridRow(CVzPropertyGridWnd* pGridWnd, CVzTreeGridCellNode* pNode,
                               CVzGridCell* pNameCell, CVzGridCell* pValueCell);
    // Pre-order pointer list of the tree; members inside mixed values are left out.
    virtual void CollectItems(CPtrList& list, bool bAddSelf, bool bAtTail);

    // ---- Texts, modified state and reset ----
    // Containers join their children's texts with the locale's list separator.
    virtual CString GetDefaultText();
    virtual CString GetValueText();
    virtual bool IsModified() { return false; }
    virtual bool ResetToDefault() { return false; }

    // Hides or shows a cell's text (extended style bit 0x8), as rows of disagreeing mixed values do.
    static void stat_SetCellTextHidden(CVzGridCell* pCell, bool bHidden);

protected:
    // The append rule of every container: a negative index or one past the count appends.
    static INT_PTR InsertionIndex(INT_PTR nCount, int nIndex);
    // The remove rule of every container over its own array; each removed entry is disposed.
    bool RemoveFromArray(CPtrArray& arrItems, int nFirst, int nCount);
    // True when the item is this one or one of its ancestors: inserting it here would make a cycle.
    bool IsSelfOrAncestor(const CVzPropertyItem* pItem) const;
    // The joined texts of the children that have content.
    CString JoinChildTexts(bool bValues);

private:
    CVzPropertyItem* m_pParent = nullptr;
    CString m_strName;
    CString m_strDescription;
    DWORD m_dwFlags = kFlagExpanded | kFlagChecked;
    int m_nRowHeight = kDefaultRowHeight;
    DWORD m_dwData = 0;
};
