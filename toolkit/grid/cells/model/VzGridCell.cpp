// CVzGridCell sections: construction and base members, copy and order, text and value, layer
// members kept by none, clipboard, creation, store and load.
#include "toolkit/grid/cells/model/VzGridCell.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzCellText.h"
#include "toolkit/grid/cells/model/VzVariantCompare.h"

#include <memory>

// Provides the behaviour every cell class starts from: base members, ordering, text access,
// clipboard replies, and storing and loading through an archive. The accessors for colours,
// extents, spaces, 64-bit data and join spans answer "not kept" or a neutral value here, and the
// helpers that copy, compare or archive colour tables and join spans are written on top of those
// accessors. Loading reads a class record, creates a temporary of that class, clones it into the
// caller's allocator and then serializes the clone. The allocator used to create a cell must also
// be the one used to destroy it.
IMPLEMENT_SERIAL(CVzGridCell, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// The archive's tag for a null object, written in place of a class record.
constexpr WORD kNullCellTag = 0;

// Style words are compared unsigned, so a word with the top bit set sorts last, not first.
int CompareUnsigned(DWORD dwLeft, DWORD dwRight)
{
    return dwLeft < dwRight ? -1 : (dwLeft > dwRight ? 1 : 0);
}

int CompareSigned(LONG nLeft, LONG nRight)
{
    return nLeft < nRight ? -1 : (nLeft > nRight ? 1 : 0);
}

} // namespace

// ---- Construction and base members ----

CVzGridCell::CVzGridCell(CVzGridDataProvider* pDataProvider) : m_pDataProvider(pDataProvider) {}

// Clears the global pointer only when it names this cell, so destroying a clone or temporary
// doesn't disturb another cell's drop-down.
CVzGridCell::~CVzGridCell()
{
    if (g_pDropDownCell == this)
        g_pDropDownCell = nullptr;
}

// Also drops the data provider, which CopyBaseMembers leaves alone.
void CVzGridCell::InitBaseMembers()
{
    m_pDataProvider = nullptr;
    m_dwStyle = kDefaultStyle;
    m_dwStyleEx = kDefaultStyleEx;
    m_nIconIndex = kNoIndex;
    m_nFontIndex = kNoIndex;
    m_dwUserData = 0;
}

// The data provider is not copied: the target keeps its own, and a caller who wants the same one
// must set it.
void CVzGridCell::CopyBaseMembers(const CVzGridCell& other)
{
    m_dwStyle = other.m_dwStyle;
    m_dwStyleEx = other.m_dwStyleEx;
    m_nIconIndex = other.m_nIconIndex;
    m_nFontIndex = other.m_nFontIndex;
    m_dwUserData = other.m_dwUserData;
}

// These five values lead the record of the layered cells too, because a layer calls its base
// first. Their order is the archive format. The provider pointer is not stored, so loading leaves
// it as it was.
void CVzGridCell::Serialize(CArchive& ar)
{
    VzSerializeValue(ar, m_dwStyle);
    VzSerializeValue(ar, m_dwStyleEx);
    VzSerializeValue(ar, m_nIconIndex);
    VzSerializeValue(ar, m_nFontIndex);
    VzSerializeValue(ar, m_dwUserData);
}

DWORD CVzGridCell::SetUserData(DWORD dwUserData)
{
    const DWORD dwOld = m_dwUserData;
    m_dwUserData = dwUserData;
    return dwOld;
}

DWORD CVzGridCell::ModifyStyle(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = m_dwStyle;
    // Removal comes before addition, so a bit named in both masks ends up set: style 5 with add 2
    // and remove 3 becomes 2 | 4 = 6. With both masks 0 the call just returns the current style.
    if (dwAdd || dwRemove)
        m_dwStyle = dwAdd | (m_dwStyle & ~dwRemove);
    return dwOld;
}

DWORD CVzGridCell::ModifyStyleEx(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = m_dwStyleEx;
    if (dwAdd || dwRemove)
        m_dwStyleEx = dwAdd | (m_dwStyleEx & ~dwRemove);
    return dwOld;
}

void CVzGridCell::ModifyStyleEx1000(bool bSet)
{
    const DWORD dwBit = kVzCellStyleExNoPrint;
    // Exactly one of the two masks carries the bit, so the other extended style bits stay as they
    // are.
    ModifyStyleEx(bSet ? dwBit : 0, bSet ? 0 : dwBit);
}

CVzGridDataProvider* CVzGridCell::SetDataProvider(CVzGridDataProvider* pDataProvider)
{
    CVzGridDataProvider* pOld = m_pDataProvider;
    m_pDataProvider = pDataProvider;
    return pOld;
}

int CVzGridCell::SetIconIndex(int nIndex)
{
    const int nOld = m_nIconIndex;
    m_nIconIndex = nIndex;
    return nOld;
}

int CVzGridCell::SetFontIndex(int nIndex)
{
    const int nOld = m_nFontIndex;
    m_nFontIndex = nIndex;
    return nOld;
}

// The base class has no value to erase, so being empty is only a style bit here, and the other
// members keep their values.
void CVzGridCell::Empty()
{
    m_dwStyleEx |= kVzCellStyleExEmpty;
}

void CVzGridCell::Reset()
{
    // InitBaseMembers runs second and overwrites the extended style, so the cell ends with
    // kDefaultStyleEx whatever Empty set. It also detaches the data provider.
    Empty();
    InitBaseMembers();
}

// ---- Copy and order ----

void CVzGridCell::Assign(const CVzGridCell& other)
{
    CopyBaseMembers(other);
}

// The two unnamed int arguments don't affect the base order.
int CVzGridCell::CompareEx(int, const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask, int) const
{
    return Compare(other, dwStyleMask, dwExStyleMask);
}

int CVzGridCell::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    int nOrder;
    // Two cells that both expose a text buffer are compared directly, without building variants.
    // If either returns null, both go through GetVariant, so like is compared with like.
    LPCTSTR pszThis = GetTextBuffer();
    LPCTSTR pszOther = other.GetTextBuffer();
    if (pszThis && pszOther) {
        nOrder = VzCompareCodeUnits(pszThis, pszOther);
    } else {
        VARIANT thisValue;
        VARIANT otherValue;
        // GetVariant starts by clearing its argument, so the variants must be initialised first;
        // clearing an uninitialised one could free a random pointer.
        VariantInit(&thisValue);
        VariantInit(&otherValue);
        GetVariant(thisValue);
        other.GetVariant(otherValue);
        nOrder = VzCompareVariants(thisValue, otherValue);
        // Releases any string the variants hold, before the result is used. Styles only break a
        // tie in the values.
        VariantClear(&thisValue);
        VariantClear(&otherValue);
    }
    return nOrder ? nOrder : CompareStyles(other, dwStyleMask, dwExStyleMask);
}

int CVzGridCell::CompareStyles(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    // A zero style mask ends the comparison at once, so the extended mask counts only together
    // with a non-zero style mask.
    if (!dwStyleMask)
        return 0;
    const int nOrder = CompareUnsigned(m_dwStyle & dwStyleMask, other.m_dwStyle & dwStyleMask);
    return nOrder ? nOrder : CompareUnsigned(m_dwStyleEx & dwExStyleMask, other.m_dwStyleEx & dwExStyleMask);
}

// ---- Text and value ----

void CVzGridCell::GetText(CString& strText) const
{
    strText.Empty();
}

void CVzGridCell::SetText(LPCTSTR, bool) {}

void CVzGridCell::GetVariant(VARIANT& value) const
{
    // The caller must pass an initialised variant, as its old content is released here. A cell
    // with empty text leaves it as VT_EMPTY, not as an empty string.
    VariantClear(&value);
    CString strText;
    GetText(strText);
    if (!strText.IsEmpty())
        VzSetVariantText(value, strText.GetString(), strText.GetLength());
}

void CVzGridCell::GetShownText(CString& strText) const
{
    // A disabled, hidden or empty cell shows nothing, although GetText may still return its text.
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        strText.Empty();
    else
        GetText(strText);
}

bool CVzGridCell::IsTextValid(LPCTSTR pszText) const
{
    // Null and empty text are refused even when the no-validation bit is set; that bit only skips
    // ParseText.
    if (!pszText || !*pszText)
        return false;
    return (m_dwStyleEx & kVzCellStyleExNoValidation) != 0 || SUCCEEDED(ParseText(pszText));
}

// Accepts any text that isn't null, so by this version alone any non-empty text is valid.
HRESULT CVzGridCell::ParseText(LPCTSTR pszText) const
{
    return pszText ? S_OK : E_INVALIDARG;
}

// Passes *this with the static type of this class. A derived class needs its own override, as the
// layers have, for the copy to be of its full type.
CVzGridCell* CVzGridCell::Clone(IMalloc* pMalloc) const
{
    return stat_CloneAs(*this, pMalloc);
}

// ---- Layer members kept by none ----

bool CVzGridCell::Data64(bool bSet, ULONGLONG& value)
{
    // A failed read still gives the caller a defined 0; a failed set leaves the argument
    // untouched.
    if (!bSet)
        value = 0;
    return false;
}

// The value is not written, so callers must test the result before using it. CVzGCE::Assign relies
// on this to keep its own extents when the source has none.
bool CVzGridCell::Extent(bool, int, int&)
{
    return false;
}

bool CVzGridCell::ExtraSpace(bool, bool, int&)
{
    return false;
}

COLORREF CVzGridCell::SetTextColor(int, COLORREF)
{
    return CLR_INVALID;
}

// CLR_INVALID is both the answer of a cell without colours and the value of a cleared table entry,
// so the table helpers need no separate test for a missing table.
COLORREF CVzGridCell::GetTextColor(int) const
{
    return CLR_INVALID;
}

COLORREF CVzGridCell::SetBkColor(int, COLORREF)
{
    return CLR_INVALID;
}

COLORREF CVzGridCell::GetBkColor(int) const
{
    return CLR_INVALID;
}

// A cell without a join span counts as covering just itself, so callers can use the result without
// a check.
void CVzGridCell::GetJoin(int& nColumns, int& nRows) const
{
    nColumns = 1;
    nRows = 1;
}

// ---- Colour tables and join span as a whole ----

void CVzGridCell::ResetColorTables(bool bText, bool bBackground)
{
    for (int nIndex = 0; nIndex < kColorTableSize; ++nIndex) {
        if (bText)
            SetTextColor(nIndex, CLR_INVALID);
        if (bBackground)
            SetBkColor(nIndex, CLR_INVALID);
    }
}

void CVzGridCell::AssignColorTables(const CVzGridCell& other, bool bText, bool bBackground)
{
    // A source without colours answers CLR_INVALID for each index, which clears the target's
    // entries instead of keeping them.
    for (int nIndex = 0; nIndex < kColorTableSize; ++nIndex) {
        if (bBackground)
            SetBkColor(nIndex, other.GetBkColor(nIndex));
        if (bText)
            SetTextColor(nIndex, other.GetTextColor(nIndex));
    }
}

int CVzGridCell::CompareColorTables(const CVzGridCell& other, bool bText, bool bBackground) const
{
    // Entries are compared index by index with the background first, so the text colour at index 0
    // outranks the background at index 1.
    for (int nIndex = 0; nIndex < kColorTableSize; ++nIndex) {
        if (bBackground) {
            // As a signed number CLR_INVALID is -1, so an entry without a colour sorts before one
            // with an ordinary RGB value.
            const int nOrder = CompareSigned((LONG)GetBkColor(nIndex), (LONG)other.GetBkColor(nIndex));
            if (nOrder)
                return nOrder;
        }
        if (bText) {
            const int nOrder = CompareSigned((LONG)GetTextColor(nIndex), (LONG)other.GetTextColor(nIndex));
            if (nOrder)
                return nOrder;
        }
    }
    return 0;
}

void CVzGridCell::SerializeColorTables(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The count goes first so that a reader with a table of another length can find the end.
        // Each pair is text, then background, and loading must read it in that order.
        ar << (DWORD)kColorTableSize;
        for (int nIndex = 0; nIndex < kColorTableSize; ++nIndex)
            ar << (DWORD)GetTextColor(nIndex) << (DWORD)GetBkColor(nIndex);
        return;
    }
    // Clears the table first because the archive may hold fewer entries: a stored count of 2 fills
    // indexes 0 and 1 and leaves the rest at CLR_INVALID.
    ResetColorTables(true, true);
    DWORD dwCount = 0;
    ar >> dwCount;
    // Entries past the table come from a longer table of another version and are skipped.
    for (DWORD dwIndex = 0; dwIndex < dwCount; ++dwIndex) {
        DWORD dwText = 0;
        DWORD dwBackground = 0;
        // Both colours are read even for an index that is then dropped, which keeps the archive in
        // step with what follows.
        ar >> dwText >> dwBackground;
        if (dwIndex < (DWORD)kColorTableSize) {
            SetTextColor((int)dwIndex, dwText);
            SetBkColor((int)dwIndex, dwBackground);
        }
    }
}

void CVzGridCell::AssignJoin(const CVzGridCell& other)
{
    int nColumns;
    int nRows;
    // A source that keeps no span answers 1 x 1, so assigning from it undoes a join in the target.
    other.GetJoin(nColumns, nRows);
    SetJoin(nColumns, nRows);
}

int CVzGridCell::CompareJoin(const CVzGridCell& other) const
{
    int nColumns;
    int nRows;
    int nOtherColumns;
    int nOtherRows;
    GetJoin(nColumns, nRows);
    other.GetJoin(nOtherColumns, nOtherRows);
    // Columns decide before rows: 2 x 1 sorts after 1 x 5.
    const int nOrder = CompareSigned(nColumns, nOtherColumns);
    return nOrder ? nOrder : CompareSigned(nRows, nOtherRows);
}

void CVzGridCell::SerializeJoin(CArchive& ar)
{
    int nColumns;
    int nRows;
    if (ar.IsStoring()) {
        GetJoin(nColumns, nRows);
        ar << nColumns << nRows;
    } else {
        // Reads into locals first, so a read that throws leaves the old span. SetJoin receives the
        // numbers as stored, without a range check here.
        ar >> nColumns >> nRows;
        SetJoin(nColumns, nRows);
    }
}

// ---- Clipboard ----

bool CVzGridCell::OnClipboardCommand(DWORD dwCommand, CVzGridWnd&, int, int)
{
    // Copying leaves the cell as it is. Pasting empties it just as cutting does, since the base
    // class has no content to take from the clipboard. False means the command was not handled.
    switch (dwCommand) {
    case kVzClipboardCopy:
    case kVzClipboardDragCopy:
        return true;
    case kVzClipboardCut:
    case kVzClipboardClear:
    case kVzClipboardPaste:
    case kVzClipboardDragPaste:
        Empty();
        return true;
    default:
        return false;
    }
}

// ---- Creation, store and load ----

CVzGridCell* CVzGridCell::stat_InstantiateCell(CRuntimeClass* pClass, IMalloc* pMalloc, bool bThrow)
{
    // Only cell classes: the class may come from an archive or from another process's data.
    CVzGridCell* pCell = nullptr;
    // The derivation test is what makes the static_cast below valid. A class without a creation
    // function can't be instantiated and yields null as well.
    if (pClass && pClass->IsDerivedFrom(RUNTIME_CLASS(CVzGridCell)) && pClass->m_pfnCreateObject) {
        // CreateObject can't use the caller's allocator, so its object serves only as a pattern
        // for Clone. The unique_ptr destroys it even if Clone throws.
        std::unique_ptr<CObject> pTemporary(pClass->CreateObject());
        if (pTemporary)
            pCell = static_cast<CVzGridCell*>(pTemporary.get())->Clone(pMalloc);
    }
    // An unsuitable class ends here too, so with bThrow it is reported as a memory exception.
    if (!pCell && bThrow)
        AfxThrowMemoryException();
    return pCell;
}

void* CVzGridCell::stat_NewFromAllocator(size_t nSize, IMalloc* pMalloc, bool bThrow)
{
    // A missing allocator or a size of 0 counts as a failed allocation. The block is raw memory;
    // constructing an object in it is the caller's task.
    void* pBlock = pMalloc && nSize ? pMalloc->Alloc(nSize) : nullptr;
    if (!pBlock && bThrow)
        AfxThrowMemoryException();
    return pBlock;
}

// Releases memory without running a destructor. DidAlloc may also answer -1 when it can't tell;
// only a definite 1 leads to Free, and other answers count as failure.
int CVzGridCell::stat_DeleteToAllocator(void* pBlock, IMalloc* pMalloc, bool bThrow)
{
    // Only the allocator's own blocks: freeing a foreign one would corrupt its pages.
    if (pBlock && pMalloc && pMalloc->DidAlloc(pBlock) == 1) {
        pMalloc->Free(pBlock);
        return 1;
    }
    if (bThrow)
        AfxThrowMemoryException();
    return 0;
}

void CVzGridCell::stat_DestroyAndFree(CVzGridCell* pCell, IMalloc* pMalloc)
{
    if (!pCell)
        return;
    // A null allocator means the cell came from new. Otherwise pMalloc must be the allocator that
    // supplied the block, as this isn't tested here.
    if (!pMalloc) {
        delete pCell;
        return;
    }
    // Free only returns memory, so the destructor has to run first. It is virtual through CObject,
    // so the most derived class is destroyed.
    pCell->~CVzGridCell();
    pMalloc->Free(pCell);
}

bool CVzGridCell::stat_StoreCell(const CVzGridCell* pCell, CArchive& ar, bool bThrow)
{
    try {
        if (!pCell) {
            ar << kNullCellTag;
            return true;
        }
        // Writes only the class record, not an object record, so the archive doesn't track the
        // cell: storing it twice writes its contents twice.
        ar.WriteClass(pCell->GetRuntimeClass());
        // Serialize is not const in the framework; storing only reads the cell.
        const_cast<CVzGridCell*>(pCell)->Serialize(ar);
        return true;
    } catch (CException* pException) {
        // A rethrown exception stays alive for the outer handler; a swallowed one must be deleted
        // here. After false, the archive may already hold part of the record.
        if (bThrow)
            throw;
        pException->Delete();
        return false;
    }
}

CVzGridCell* CVzGridCell::stat_LoadCell(CArchive& ar, IMalloc* pMalloc, bool bThrow)
{
    // Declared outside the try block so that the handler can destroy a cell whose loading failed
    // halfway.
    CVzGridCell* pCell = nullptr;
    try {
        DWORD dwObjectTag = 0;
        UINT nSchema = 0;
        // Passing dwObjectTag makes ReadClass return null for an object tag instead of throwing,
        // which is why the result is tested. The schema it reports is the one the class was stored
        // with.
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CVzGridCell), &nSchema, &dwObjectTag);
        // A null cell, or a reference to an object where a class must stand.
        if (!pClass)
            AfxThrowArchiveException(CArchiveException::badClass);
        pCell = stat_InstantiateCell(pClass, pMalloc, true);
        // The cell reads the layout its class was stored with; whoever reads on afterwards gets back
        // the schema it had, as around an object read by the archive itself.
        const UINT nOuterSchema = ar.GetObjectSchema();
        ar.SetObjectSchema(nSchema);
        pCell->Serialize(ar);
        ar.SetObjectSchema(nOuterSchema);
        return pCell;
    } catch (CException* pException) {
        // Uses the same allocator as the creation, and accepts null when the failure came before
        // there was a cell.
        stat_DestroyAndFree(pCell, pMalloc);
        if (bThrow)
            throw;
        // Without bThrow, null is the only sign of failure, and a stored null cell gives the same
        // result.
        pException->Delete();
        return nullptr;
    }
}
