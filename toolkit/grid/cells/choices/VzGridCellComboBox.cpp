// CVzGridCellComboBox sections: items, selection, text, copy and archive.
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxOleException.h"
#include "toolkit/grid/data/VzArchiveIStream.h"
#include "toolkit/grid/cells/text/VzCheckState.h"

// VERSIONABLE_SCHEMA lets the archive hand over objects stored under another schema number instead
// of refusing them. Serialize does not look at that number, so a change to the stored fields needs
// a new number and a branch on it.
IMPLEMENT_SERIAL(CVzGridCellComboBox, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

namespace {

// Archived flag of an item that may be chosen.
constexpr BYTE kItemEnabled = 0x1;

// Storing and loading both run through this one list of calls, so the order of the lines is the
// archive format. Moving or inserting a field makes existing archives read wrongly.
void SerializeItem(CArchive& ar, CVzGridCellComboBox::ITEM_INFO& item)
{
    VzSerializeValue(ar, item.strText);
    VzSerializeValue(ar, item.dwValue);
    VzSerializeValue(ar, item.nListIcon);
    VzSerializeValue(ar, item.nCellIcon);
    VzSerializeValue(ar, item.nHighlightedListIcon);
    VzSerializeValue(ar, item.nIndent);
    VzSerializeValue(ar, item.nCheck);
    // When storing, the flag makes a round trip and leaves the item as it was. When loading, the
    // byte made from the new item's default is overwritten by the archived one, and a value other
    // than exactly 1 gives a disabled item.
    BYTE flags = item.bEnabled ? kItemEnabled : 0;
    VzSerializeValue(ar, flags);
    item.bEnabled = flags == kItemEnabled;
    VzSerializeValue(ar, item.textColor);
    VzSerializeValue(ar, item.bkColor);
}

// The image list in the common controls' own stream form, straight in the archive.
void StoreImageList(CArchive& ar, const CImageList& images)
{
    auto* pStream = new CVzArchiveIStream(&ar, false);
    const BOOL bWritten = ::ImageList_Write(images.GetSafeHandle(), pStream);
    // Released before the result is looked at, so that the exception does not leave the stream
    // behind.
    pStream->Release();
    if (!bWritten)
        AfxThrowArchiveException(CArchiveException::genericException);
}

void LoadImageList(CArchive& ar, CImageList& images)
{
    auto* pStream = new CVzArchiveIStream(&ar, false);
    const HIMAGELIST hImages = ::ImageList_Read(pStream);
    pStream->Release();
    if (!hImages)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // The CImageList takes over the handle here and destroys the list with itself.
    images.Attach(hImages);
}

} // namespace

CVzGridCellComboBox::CVzGridCellComboBox(CVzGridDataProvider* pDataProvider) : CVzGridCellString(pDataProvider)
{
    ModifyStyle(kVzStyleDropDownButton, 0);
}

// ---- Items ----

LPCTSTR CVzGridCellComboBox::GetItemText(int nIndex) const
{
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    return pItem ? LPCTSTR(pItem->strText) : nullptr;
}

DWORD CVzGridCellComboBox::GetItemLParam(int nIndex) const
{
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    return pItem ? pItem->dwValue : 0;
}

COLORREF CVzGridCellComboBox::GetItemTextColor(int nIndex) const
{
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    return pItem ? pItem->textColor : COLORREF(-1);
}

COLORREF CVzGridCellComboBox::GetItemBkColor(int nIndex) const
{
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    return pItem ? pItem->bkColor : COLORREF(-1);
}

int CVzGridCellComboBox::GetItemCheck(int nIndex) const
{
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    return pItem ? pItem->nCheck : 0;
}

// Level 2 with the default step of 10 gives 20 pixels; a derived class can change the step by
// overriding GetIndentStep.
int CVzGridCellComboBox::GetItemIndent(int nIndex) const
{
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    return pItem ? pItem->nIndent * GetIndentStep() : 0;
}

int CVzGridCellComboBox::AddItem(LPCTSTR pszText, DWORD dwValue, int nPosition)
{
    auto pItem = std::make_unique<ITEM_INFO>();
    pItem->strText = pszText ? pszText : _T("");
    pItem->dwValue = dwValue;
    if (nPosition < 0 || nPosition > GetCount())
        nPosition = GetCount();
    m_items.InsertAt(nPosition, std::move(pItem));
    // The selection is kept as an index, so an insertion at or before it has to move it along.
    // With item 2 selected, inserting at 1 or 2 makes it 3, still the same item. With nothing
    // selected, -1 is below any position and stays.
    if (m_nSelected >= nPosition)
        ++m_nSelected;
    return nPosition;
}

bool CVzGridCellComboBox::SetItemCheck(int nIndex, int nCheck)
{
    ITEM_INFO* pItem = GetItemInfo(nIndex);
    if (!pItem)
        return false;
    pItem->nCheck = nCheck;
    // A check state counts as content: the cell stops being marked empty even when the state set
    // is 0.
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return true;
}

void CVzGridCellComboBox::SetAllItemsCheck(int nCheck)
{
    for (int nIndex = 0; nIndex < GetCount(); ++nIndex)
        SetItemCheck(nIndex, nCheck);
}

int CVzGridCellComboBox::FindItemText(LPCTSTR pszText, int nStart, bool bExact) const
{
    if (!pszText)
        AfxThrowOleException(E_FAIL);
    if (nStart != -1 && !IsValidItemIndex(nStart))
        return -1;
    const int nCount = GetCount();
    for (int nStep = 1; nStep <= nCount; ++nStep) {
        // The start itself is tried last: with 3 items and start 1 the order is 2, 0, 1, and start
        // -1 gives 0, 1, 2. Without items the loop does not run, so there is no division by zero.
        const int nIndex = (nStart + nStep) % nCount;
        const CString& strItem = m_items.GetAt(nIndex)->strText;
        if (bExact ? strItem == pszText : VzSameTextNoCase(strItem, pszText))
            return nIndex;
    }
    return -1;
}

void CVzGridCellComboBox::ResetContent()
{
    m_items.RemoveAll();
    // Also clears the cell's text and takes off the empty mark. Callers that need the mark have to
    // set it again afterwards.
    SetCurSel(-1, true);
}

// ---- Selection ----

bool CVzGridCellComboBox::SetCurSel(int nIndex, bool bSetText)
{
    // Checked before anything changes, so a refused index leaves selection, text and styles as
    // they were.
    if (nIndex != -1 && !IsValidItemIndex(nIndex))
        return false;
    m_nSelected = nIndex;
    // The base version is called by name. This class's own SetText would look the text up again in
    // a restricted cell and, among items with equal texts, move the selection to the first of
    // them.
    if (bSetText)
        CVzGridCellString::SetText(nIndex < 0 ? _T("") : m_items.GetAt(nIndex)->strText.GetString(), false);
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return true;
}

// Returns the previous setting. The present text and selection are not checked against the new one
// until the next SetText.
bool CVzGridCellComboBox::SetRestrictToItems(bool bRestrict)
{
    const bool bOld = m_bRestricted;
    m_bRestricted = bRestrict;
    return bOld;
}

// With 3 items, forward from 2 gives 0 and back from 0 gives 2. Disabled items are not skipped.
void CVzGridCellComboBox::StepSelection(bool bForward)
{
    const int nCount = GetCount();
    int nNext;
    if (bForward)
        nNext = m_nSelected < 0 || m_nSelected >= nCount - 1 ? 0 : m_nSelected + 1;
    else
        nNext = m_nSelected <= 0 ? nCount - 1 : m_nSelected - 1;
    // An empty list has no item to step to, so -1 is passed, which clears the text too.
    SetCurSel(nCount ? nNext : -1, true);
}

// ---- Text ----

void CVzGridCellComboBox::SetText(LPCTSTR pszText, bool bFlag)
{
    CVzGridCellString::SetText(pszText, bFlag);
    if (!m_bRestricted)
        return;
    // Null is looked up as an empty text because FindItemText raises on null. Starting at -1 makes
    // the first of several equal texts win.
    const int nFound = FindItemText(pszText ? pszText : _T(""), -1, false);
    if (nFound < 0) {
        if (pszText && *pszText)
            SetCurSel(-1, true);
    } else if (nFound != m_nSelected) {
        SetCurSel(nFound, true);
    }
}

HRESULT CVzGridCellComboBox::ParseText(LPCTSTR pszText) const
{
    const HRESULT hr = CVzGridCellString::ParseText(pszText);
    if (FAILED(hr))
        return hr;
    // This is a test alone: neither the text nor the selection changes, and a failure of the base
    // check has already been passed on.
    return m_bRestricted && FindItemText(pszText, -1, false) < 0 ? DISP_E_PARAMNOTFOUND : S_OK;
}

// ---- Copy and archive ----

void CVzGridCellComboBox::Empty()
{
    // ResetContent takes off the empty mark through SetCurSel, so the base's Empty has to come
    // second.
    ResetContent();
    CVzGridCellString::Empty();
}

void CVzGridCellComboBox::Assign(const CVzGridCell& other)
{
    CVzGridCellString::Assign(other);
    // Without the self test, RemoveAll below would delete the very items that are to be copied.
    // From a cell of another kind just the base part is taken, and the items here stay.
    if (&other == this || !other.IsKindOf(RUNTIME_CLASS(CVzGridCellComboBox)))
        return;
    const CVzGridCellComboBox& source = static_cast<const CVzGridCellComboBox&>(other);
    // Read after the base part is assigned and before SetCurSel below clears the mark.
    const DWORD dwStyleEx = GetStyleEx();
    // ResetContent is not used here, since it would also wipe the text the base part has just
    // assigned.
    m_items.RemoveAll();
    m_nSelected = -1;
    // Each item is copied into a new object, so later changes to one cell's items do not reach the
    // other's.
    for (int nIndex = 0; nIndex < source.GetCount(); ++nIndex)
        m_items.Add(std::make_unique<ITEM_INFO>(*source.m_items.GetAt(nIndex)));
    m_bRestricted = source.m_bRestricted;
    SetImageList(source.GetImageList());
    if (source.m_nSelected >= 0)
        SetCurSel(source.m_nSelected, true);
    // The copy is as empty as its source was.
    ModifyStyleEx(dwStyleEx & kVzCellStyleExEmpty, kVzCellStyleExEmpty);
}

void CVzGridCellComboBox::Serialize(CArchive& ar)
{
    CVzGridCellString::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (DWORD)GetCount();
        for (int nIndex = 0; nIndex < GetCount(); ++nIndex)
            SerializeItem(ar, *m_items.GetAt(nIndex));
        ar << (LONG)m_nSelected << (BYTE)(m_bRestricted ? 1 : 0) << (BYTE)(m_pImageList ? 1 : 0);
        if (m_pImageList)
            StoreImageList(ar, *m_pImageList);
        return;
    }
    // The base part is loaded by now, so this holds the archived empty mark. ResetContent and
    // SetCurSel below both clear it, and the last line puts it back.
    const DWORD dwStyleEx = GetStyleEx();
    ResetContent();
    DWORD dwCount = 0;
    ar >> dwCount;
    for (DWORD dwIndex = 0; dwIndex < dwCount; ++dwIndex) {
        auto pItem = std::make_unique<ITEM_INFO>();
        SerializeItem(ar, *pItem);
        m_items.Add(std::move(pItem));
    }
    LONG nSelected = -1;
    BYTE restricted = 0;
    BYTE hasImageList = 0;
    ar >> nSelected >> restricted >> hasImageList;
    m_bRestricted = restricted == 1;
    // The byte decides whether image data comes next in the archive, so a value other than 0 or 1
    // ends the load.
    if (hasImageList > 1)
        AfxThrowArchiveException(CArchiveException::badSchema);
    if (hasImageList) {
        CImageList images;
        LoadImageList(ar, images);
        // SetImageList keeps a duplicate; the loaded list goes away with the local object at the
        // end of the block.
        SetImageList(&images);
    } else {
        SetImageList(nullptr);
    }
    // A selection beyond the items leaves none, and an empty text.
    if (!SetCurSel(IsValidItemIndex(nSelected) ? nSelected : -1, true))
        SetCurSel(-1, true);
    ModifyStyleEx(dwStyleEx & kVzCellStyleExEmpty, kVzCellStyleExEmpty);
}
