/*
 * Keeps a cell's text limit and cursor in an Extras block that is allocated only when a value
 * differs from the default. Loading, copying and destruction all go through SetTextLimit and
 * SetCursor, so the cell's cursor is released in one place. The limit takes effect when an editor
 * is created, the cursor when the grid asks for one.
 */
#include "toolkit/grid/cells/model/VzGridCellEx.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzCursorArchive.h"

IMPLEMENT_SERIAL(CVzGridCellEx, CVzGridCell, VERSIONABLE_SCHEMA | 1)

CVzGridCellEx::CVzGridCellEx(CVzGridDataProvider* pDataProvider) : CVzGridCellExBase(pDataProvider) {}

// Extras holds a bare handle, so the cursor has to be destroyed explicitly.
CVzGridCellEx::~CVzGridCellEx()
{
    SetCursor(nullptr);
}

CVzGridCellEx::Extras& CVzGridCellEx::ExtrasToSet()
{
    if (!m_pExtras)
        m_pExtras = std::make_unique<Extras>();
    return *m_pExtras;
}

void CVzGridCellEx::SetTextLimit(int nLimit)
{
    if (m_pExtras || nLimit != kNoTextLimit)
        ExtrasToSet().nTextLimit = nLimit;
}

void CVzGridCellEx::SetCursor(HCURSOR hCursor)
{
    const HCURSOR hOld = GetCursor();
    // Setting the handle the cell already holds must not destroy it.
    if (hOld && hOld != hCursor)
        DestroyCursor(hOld);
    if (m_pExtras || hCursor)
        ExtrasToSet().hCursor = hCursor;
}

bool CVzGridCellEx::OnSetCursor(CVzGridWnd& grid, const GridHitInfo& hit)
{
    const HCURSOR hCursor = GetCursor();
    if (IsDisabled() || !hCursor)
        return false;
    ::SetCursor(hCursor);
    return true;
}

HWND CVzGridCellEx::CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                                        int nPrevColumn, int nPrevRow)
{
    const HWND hWnd = CVzGridCellExBase::CreateInplaceEditor(place, hWndParent, rcEditor, nPrevColumn, nPrevRow);
    const int nLimit = GetTextLimit();
    // Applies to the window of the grid's hook too, as the base returns either kind.
    if (hWnd && ::IsWindow(hWnd) && nLimit >= 0)
        ::SendMessage(hWnd, EM_LIMITTEXT, WPARAM(nLimit), 0);
    return hWnd;
}

void CVzGridCellEx::Serialize(CArchive& ar)
{
    CVzGridCellExBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << GetTextLimit();
        VzStoreCursor(ar, GetCursor());
        return;
    }
    int nTextLimit = kNoTextLimit;
    ar >> nTextLimit;
    SetTextLimit(nTextLimit);
    // The old cursor goes before the new one is read, so a failed read leaves none.
    SetCursor(nullptr);
    // Limit and cursor must be read in the order they were stored.
    SetCursor(VzLoadCursor(ar));
}

void CVzGridCellEx::Assign(const CVzGridCell& other)
{
    CVzGridCellExBase::Assign(other);
    // Without this check, assigning a cell to itself would destroy its cursor before copying it.
    if (&other == this)
        return;
    SetCursor(nullptr);
    if (!other.IsKindOf(RUNTIME_CLASS(CVzGridCellEx))) {
        SetTextLimit(kNoTextLimit);
        return;
    }
    const CVzGridCellEx& source = static_cast<const CVzGridCellEx&>(other);
    SetTextLimit(source.GetTextLimit());
    // A shared handle would be destroyed by both cells, so each gets its own.
    SetCursor(VzDuplicateCursor(source.GetCursor()));
}
