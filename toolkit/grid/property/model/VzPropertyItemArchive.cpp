// CVzPropertyItem: the archive form of an item and, recursively, of its children.
#include "toolkit/grid/property/model/VzPropertyItem.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxArchiveException.h"
#include "toolkit/grid/cells/model/VzGridCell.h"

#include <memory>

namespace {

// Bits of the stored flags word.
constexpr DWORD kStoredDefaultCell = 0x1;
constexpr DWORD kStoredValueCell = 0x2;
// The stored bits are numbered apart from the flags in memory, where expanded is 0x1 and checked
// 0x2, so the two words cannot be copied into each other.
constexpr DWORD kStoredExpanded = 0x4;
constexpr DWORD kStoredChecked = 0x8;

} // namespace

// Both branches must handle the same fields in the same order, because a cell is present in the
// archive only when its bit is set. Loading replaces the item's current children.
void CVzPropertyItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CVzGridCell* pDefault = GetDefaultCell();
        CVzGridCell* pValue = GetValueCell();
        // A single-cell value keeps its one cell once, as the value cell.
        if (pDefault == pValue)
            pDefault = nullptr;
        // An expanded, unchecked item with two separate cells stores 1 + 2 + 4 = 7.
        DWORD dwStored = (pDefault ? kStoredDefaultCell : 0) | (pValue ? kStoredValueCell : 0) |
                         (GetFlagBit0() ? kStoredExpanded : 0) | (GetFlagBit1() ? kStoredChecked : 0);
        ar << m_strName << m_strDescription << m_dwData << static_cast<LONG>(m_nRowHeight) << dwStored;
        if (pDefault)
            CVzGridCell::stat_StoreCell(pDefault, ar, true);
        if (pValue)
            CVzGridCell::stat_StoreCell(pValue, ar, true);
        const int nCount = GetChildCount();
        ar << static_cast<DWORD>(nCount);
        for (int i = 0; i < nCount; ++i) {
            CVzPropertyItem* pChild = GetChildAt(i);
            // The class record goes before the child's data so that loading can create the right
            // type before calling its Serialize.
            ar.WriteClass(pChild->GetRuntimeClass());
            pChild->Serialize(ar);
        }
        return;
    }

    if (GetChildCount() > 0)
        RemoveItems(0, -1);
    LONG nRowHeight = kDefaultRowHeight;
    DWORD dwStored = 0;
    ar >> m_strName >> m_strDescription >> m_dwData >> nRowHeight >> dwStored;
    m_nRowHeight = nRowHeight;
    if (dwStored & kStoredDefaultCell)
        SetDefaultCell(CVzGridCell::stat_LoadCell(ar, nullptr, true), false);
    if (dwStored & kStoredValueCell)
        SetValueCell(CVzGridCell::stat_LoadCell(ar, nullptr, true), false);
    // The flags are set while the item has no children yet, so a category's setter finds nothing
    // to pass the state on to. The plain checked setter likewise leaves the children to their own
    // stored flags.
    SetFlagBit0((dwStored & kStoredExpanded) != 0);
    SetFlagBit1((dwStored & kStoredChecked) != 0);
    DWORD dwCount = 0;
    ar >> dwCount;
    // Every child takes at least a class record and its fixed fields.
    ar.CheckLoadCount(dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CVzPropertyItem));
        // The pointer owns the child until the insert succeeds, so an exception during its load
        // deletes it.
        std::unique_ptr<CObject> pObject(pClass ? pClass->CreateObject() : nullptr);
        if (!pObject)
            AfxThrowArchiveException(CArchiveException::badClass);
        auto* pChild = static_cast<CVzPropertyItem*>(pObject.get());
        pChild->Serialize(ar);
        // An item that takes no children refuses the insert, which ends the load with an
        // exception.
        if (!InsertItem(pChild, -1))
            AfxThrowArchiveException(CArchiveException::badIndex);
        pObject.release();
    }
}
