/*
 * Joins two bases into one cell for a geographic position: the extended grid cell brings the
 * styles, the empty mark and the fallback ordering, while the control properties bring the
 * coordinates, their text form and the parser. SetText and both coordinate setters keep the mark
 * in step with the coordinates, whereas Empty touches the mark alone. Copying and ordering work on
 * coordinates between cells of this class. For other kinds, copying goes through text and ordering
 * is left to the base.
 */
#include "toolkit/grid/cells/geo/VzGridCellLL.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/editors/VzGridInplaceLL.h"

IMPLEMENT_SERIAL(CVzGridCellLL, CVzGridCellEx, VERSIONABLE_SCHEMA | 1)

namespace {

int CompareNormalized(double a, double b, bool bLatitude)
{
    // The lower limit counts as the upper one, so that -90 and +90 degrees (or -180 and +180) are equal.
    const double x = bLatitude ? VzLL::NormalizeLatitudeSeconds(a, true) : VzLL::NormalizeLongitudeSeconds(a, true);
    const double y = bLatitude ? VzLL::NormalizeLatitudeSeconds(b, true) : VzLL::NormalizeLongitudeSeconds(b, true);
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace

CVzGridCellLL::CVzGridCellLL(CVzGridDataProvider* pDataProvider) : CVzGridCellEx(pDataProvider)
{
    ModifyStyle(kVzCellStyleDropDown, 0);
}

void CVzGridCellLL::Serialize(CArchive& ar)
{
    // The cell layer comes before the settings for both storing and loading; swapping the two
    // calls would make existing archives unreadable.
    CVzGridCellEx::Serialize(ar);
    CVzLLBaseControlProperties::Serialize(ar);
}

void CVzGridCellLL::Empty()
{
    // The first argument holds the bits to add and the second the bits to remove, so the setters
    // below clear the mark with the arguments reversed.
    ModifyStyleEx(kVzCellStyleExEmpty, 0);
}

void CVzGridCellLL::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    if (&other == this)
        return;
    if (const auto* pOther = dynamic_cast<const CVzGridCellLL*>(&other)) {
        CVzLLBaseControlProperties::Assign(*pOther);
        return;
    }
    // Any other kind goes through its display text, so a text that does not parse leaves this cell
    // marked empty.
    CString strText;
    other.GetText(strText);
    SetText(strText, false);
}

int CVzGridCellLL::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (const auto* pOther = dynamic_cast<const CVzGridCellLL*>(&other)) {
        const int nMode = GetTextMode();
        const int nLongitude = CompareNormalized(GetLongitude(), pOther->GetLongitude(), false);
        const int nLatitude = CompareNormalized(GetLatitude(), pOther->GetLatitude(), true);
        int nAnswer = 0;
        // The mode picks the leading component and the other only breaks ties: in
        // kLongitudeLatitude, equal longitudes with latitudes of 10 and 20 degrees give nLongitude
        // 0, so nLatitude answers -1. An unknown mode leaves 0 and falls through to the base.
        switch (nMode) {
        case VzLL::kLongitudeLatitude:
            nAnswer = nLongitude ? nLongitude : nLatitude;
            break;
        case VzLL::kLatitudeLongitude:
            nAnswer = nLatitude ? nLatitude : nLongitude;
            break;
        case VzLL::kLongitudeOnly:
            nAnswer = nLongitude;
            break;
        case VzLL::kLatitudeOnly:
            nAnswer = nLatitude;
            break;
        default:
            break;
        }
        if (nAnswer)
            return nAnswer;
    }
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellLL::SetText(LPCTSTR pszText, bool)
{
    if (SetFromText(pszText, false))
        ModifyStyleEx(0, kVzCellStyleExEmpty);
    else
        Empty();
}

void CVzGridCellLL::GetVariant(VARIANT& value) const
{
    ::VariantClear(&value);
    CString strText;
    GetText(strText);
    // The string first: a failed allocation raises and must leave the cleared variant empty.
    value.bstrVal = strText.AllocSysString();
    value.vt = VT_BSTR;
}

bool CVzGridCellLL::SetLongitude(double dValue, bool bUpdate)
{
    // The qualified name is needed: an unqualified call would come back to this override and
    // recurse without end.
    const bool bTaken = CVzLLBaseControlProperties::SetLongitude(dValue, bUpdate);
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return bTaken;
}

bool CVzGridCellLL::SetLatitude(double dValue, bool bUpdate)
{
    const bool bTaken = CVzLLBaseControlProperties::SetLatitude(dValue, bUpdate);
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return bTaken;
}

HWND CVzGridCellLL::CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                                        int nPrevColumn, int nPrevRow)
{
    return VzCreateOwnCellEditor<CVzGridInplaceLL>(this, place, hWndParent, rcEditor, nPrevColumn,
                                                   nPrevRow, true);
}
