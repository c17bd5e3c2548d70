#include "toolkit/grid/cells/model/VzGridCellEx.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzCursorArchive.h"

IMPLEMENT_SERIAL(CVzGridCellEx, CVzGridCell, VERSIONABLE_SCHEMA | 1)

CVzGridCellEx::CVzGridCellEx(CVzGridDataProvider* pDataProvider) : CVzGridCellExBase(pDataProvider) {}

CVzGridCellEx::~CVzGridCellEx()
{
    SetCursor(nullptr);
}

void CVzGridCellEx::SetCursor(HCURSOR hCursor)
{
    if (m_hCursor && m_hCursor != hCursor)
        DestroyCursor(m_hCursor);
    m_hCursor = hCursor;
}

void CVzGridCellEx::Serialize(CArchive& ar)
{
    CVzGridCellExBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nTextLimit;
        VzStoreCursor(ar, m_hCursor);
        return;
    }
    ar >> m_nTextLimit;
    // The old cursor goes before the new one is read, so a failed read leaves none.
    SetCursor(nullptr);
    SetCursor(VzLoadCursor(ar));
}

void CVzGridCellEx::Assign(const CVzGridCell& other)
{
    CVzGridCellExBase::Assign(other);
    if (&other == this)
        return;
    SetCursor(nullptr);
    if (!other.IsKindOf(RUNTIME_CLASS(CVzGridCellEx))) {
        m_nTextLimit = kNoTextLimit;
        return;
    }
    const CVzGridCellEx& source = static_cast<const CVzGridCellEx&>(other);
    m_nTextLimit = source.m_nTextLimit;
    SetCursor(VzDuplicateCursor(source.m_hCursor));
}
