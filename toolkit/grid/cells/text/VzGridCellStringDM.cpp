/*
 * Keeps a single text in a block borrowed from the data provider. StoreText and ReleaseText are
 * the pair that takes and returns the block, and SetText, Assign, Empty and loading go through
 * them. The block goes back to whichever provider the cell has at that moment, so the cell must
 * still have the one that allocated it.
 */
#include "toolkit/grid/cells/text/VzGridCellStringDM.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzCellText.h"
#include "toolkit/grid/data/VzGridDataProvider.h"

#include <cwchar>

IMPLEMENT_SERIAL(CVzGridCellStringDM, CVzGridCell, VERSIONABLE_SCHEMA | 1)

CVzGridCellStringDM::CVzGridCellStringDM(CVzGridDataProvider* pDataProvider) : CVzGridCell(pDataProvider) {}

CVzGridCellStringDM::~CVzGridCellStringDM()
{
    // A destructor must not raise: without an owner the text has nowhere to go back to.
    if (m_pszText && GetDataProvider())
        GetDataProvider()->TextBufferFree(m_pszText);
}

CVzGridDataProvider& CVzGridCellStringDM::RequireOwner() const
{
    if (!GetDataProvider())
        AfxThrowMemoryException();
    return *GetDataProvider();
}

void CVzGridCellStringDM::ReleaseText()
{
    // A cell without text needs no provider here, so emptying it cannot throw.
    if (!m_pszText)
        return;
    RequireOwner().TextBufferFree(m_pszText);
    m_pszText = nullptr;
}

void CVzGridCellStringDM::StoreText(LPCTSTR pszText)
{
    // Releasing first would free the very text that is about to be copied.
    if (pszText == m_pszText)
        return;
    // The member is null from here until the copy is complete, so a failed allocation leaves the
    // cell without text and not with a freed pointer.
    ReleaseText();
    if (!pszText)
        return;
    const int nLength = (int)wcslen(pszText);
    // The extra character is the terminating null: "abc" takes and copies four.
    LPWSTR pszCopy = RequireOwner().TextBufferAlloc(nLength + 1);
    if (!pszCopy)
        AfxThrowMemoryException();
    wmemcpy(pszCopy, pszText, (size_t)nLength + 1);
    m_pszText = pszCopy;
}

void CVzGridCellStringDM::SetText(LPCTSTR pszText, bool)
{
    StoreText(pszText);
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

void CVzGridCellStringDM::Serialize(CArchive& ar)
{
    CVzGridCell::Serialize(ar);
    CString strText;
    if (ar.IsStoring()) {
        GetText(strText);
        ar << strText;
        return;
    }
    ar >> strText;
    // Taken before SetText, which clears the empty mark.
    const DWORD dwStyleEx = GetStyleEx();
    SetText(strText, false);
    // The stored extended style, empty mark included, stays as it was read.
    ModifyStyleEx(dwStyleEx, 0xFFFFFFFF);
}

void CVzGridCellStringDM::Empty()
{
    ReleaseText();
    CVzGridCell::Empty();
}

void CVzGridCellStringDM::Assign(const CVzGridCell& other)
{
    if (&other == this)
        return;
    CVzGridCell::Assign(other);
    CString strText;
    LPCTSTR pszBuffer = other.GetTextBuffer();
    if (pszBuffer)
        strText = pszBuffer;
    else
        other.GetText(strText);
    // An empty text is kept as no block at all, which also lets a cell without a provider take it.
    if (strText.IsEmpty())
        ReleaseText();
    else
        StoreText(strText);
}

void CVzGridCellStringDM::GetText(CString& strText) const
{
    LPCTSTR pszText = GetTextBuffer();
    strText = pszText ? pszText : _T("");
}

LPCTSTR CVzGridCellStringDM::GetTextBuffer() const
{
    return IsDisabled() || IsValueHidden() || IsEmpty() ? nullptr : m_pszText;
}

void CVzGridCellStringDM::GetVariant(VARIANT& value) const
{
    VzSetVariantText(value, m_pszText, m_pszText ? (int)wcslen(m_pszText) : 0);
}
