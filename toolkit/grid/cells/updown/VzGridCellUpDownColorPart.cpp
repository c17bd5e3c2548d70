/*
 * Edits one colour component as a number and shows it as a swatch, both in the cell and beside the
 * drop-down levels. GetListValues makes the levels, FillList stores them as item data, and
 * PaintListItem reads them back to colour the entries through GetComponentColor. Component and
 * swatch size are the cell's own state, carried by Serialize and Assign after the base class has
 * done its share. In the list handlers the grid's hook comes first and can take over.
 */
#include "toolkit/grid/cells/updown/VzGridCellUpDownColorPart.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzCellArchiveSchema.h"
#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVzGridCellUpDownColorPart, CVzGridCellUpDown,
                 VERSIONABLE_SCHEMA | CVzGridCellUpDownColorPart::kArchiveSchema)

namespace {

// Has to divide 256 for the list to end at 255: a step of 50 would stop at 250.
constexpr int kLevelStep = 32;
// The theme's button face, behind a swatch that shows no value.
constexpr int kThemeFace = 15;

} // namespace

CVzGridCellUpDownColorPart::CVzGridCellUpDownColorPart(CVzGridDataProvider* pDataProvider)
    : CVzGridCellUpDown(pDataProvider)
{
    ModifyStyle(kVzCellStyleDropDown | kVzCellStyleAlignRight, 0);
    SetIntValue(kMinLevel);
}

void CVzGridCellUpDownColorPart::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        VzLoadedCellSchema(ar, kArchiveSchema);
    CVzGridCellUpDown::Serialize(ar);
    // Width and height go out as one raw block, so their order and their 32-bit type are part of
    // the archive layout.
    DWORD swatch[2] = {DWORD(m_nSwatchWidth), DWORD(m_nSwatchHeight)};
    BYTE nComponent = BYTE(m_nComponent);
    if (ar.IsStoring()) {
        ar.Write(swatch, sizeof(swatch));
        ar << nComponent;
        return;
    }
    // The members are set only after both reads have succeeded, so a truncated archive leaves the
    // component and swatch as they were.
    if (ar.Read(swatch, sizeof(swatch)) != sizeof(swatch))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    ar >> nComponent;
    m_nSwatchWidth = int(swatch[0]);
    m_nSwatchHeight = int(swatch[1]);
    m_nComponent = nComponent;
}

void CVzGridCellUpDownColorPart::Assign(const CVzGridCell& other)
{
    CVzGridCellUpDown::Assign(other);
    if (&other == this)
        return;
    const auto* pOther = dynamic_cast<const CVzGridCellUpDownColorPart*>(&other);
    m_nComponent = pOther ? pOther->m_nComponent : kComponentNone;
    m_nSwatchWidth = pOther ? pOther->m_nSwatchWidth : kDefaultSwatchExtent;
    m_nSwatchHeight = pOther ? pOther->m_nSwatchHeight : kDefaultSwatchExtent;
}

COLORREF CVzGridCellUpDownColorPart::GetComponentColor(int nLevel) const
{
    const BYTE nByte = BYTE(nLevel);
    switch (m_nComponent) {
    case kComponentRed:
        return RGB(nByte, 0, 0);
    case kComponentGreen:
        return RGB(0, nByte, 0);
    case kComponentBlue:
        return RGB(0, 0, nByte);
    default:
        return COLORREF(-1);
    }
}

CSize CVzGridCellUpDownColorPart::GetIconSize() const
{
    return HasComponent() ? CSize(m_nSwatchWidth, m_nSwatchHeight) : CSize(0, 0);
}

void CVzGridCellUpDownColorPart::PaintIcon(CDC& dc, const GridCellPlace& place, const CRect& rcIcon)
{
    int nLevel = 0;
    // This test comes before the one for a component, so a cell with no value to show gets the
    // crossed face even without a component.
    if (IsDisabled() || IsValueHidden() || IsEmpty() || !GetIntValue(nLevel)) {
        dc.FillSolidRect(rcIcon, g_PaintManagerHolder.GetPaintManager()->ColorByIndex(kThemeFace));
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* pOldPen = dc.SelectObject(&pen);
        dc.MoveTo(rcIcon.left, rcIcon.top);
        // LineTo leaves out its end point, so both diagonals aim one pixel past the corner: in an
        // 8 x 8 box at 0,0 the second runs from 0,7 towards 8,-1 and last paints 7,0.
        dc.LineTo(rcIcon.right, rcIcon.bottom);
        dc.MoveTo(rcIcon.left, rcIcon.bottom - 1);
        dc.LineTo(rcIcon.right, rcIcon.top - 1);
        // The old pen goes back before the local one is destroyed, because GDI does not delete a
        // pen that is still selected.
        dc.SelectObject(pOldPen);
    } else if (HasComponent()) {
        dc.FillSolidRect(rcIcon, GetComponentColor(nLevel));
    } else {
        // With no component there is no colour to show, so the frame below is skipped as well.
        return;
    }
    dc.Draw3dRect(rcIcon, RGB(0, 0, 0), RGB(0, 0, 0));
}

void CVzGridCellUpDownColorPart::GetListValues(CArray<int, int>& values) const
{
    values.RemoveAll();
    // Steps of 32 up to 256, the last level being the largest a byte holds.
    for (int nLevel = kMinLevel; nLevel <= kMaxLevel + 1; nLevel += kLevelStep)
        values.Add(std::min(nLevel, kMaxLevel));
}

bool CVzGridCellUpDownColorPart::OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListInitHook(this, info, list))
        return true;
    CArray<int, int> values;
    GetListValues(values);
    FillList(list, nullptr, values);
    // A value between the levels, such as 100, selects no entry, and the start selection is then
    // -1.
    info.nSelectionAtStart = list.GetCurSel();
    return true;
}

void CVzGridCellUpDownColorPart::PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                               LPDRAWITEMSTRUCT pDraw)
{
    if (info.pGrid && info.pGrid->PaintListItemHook(this, info, list, pDraw))
        return;
    // Windows sends an itemID of -1 for an empty list box; as an int it is negative and takes the
    // path without a swatch.
    const int nIndex = int(pDraw->itemID);
    if (!HasComponent() || nIndex < 0 || nIndex >= list.GetCount()) {
        PaintListEntry(list, info, pDraw, nullptr);
        return;
    }
    const GridListSwatch swatch{GetComponentColor(int(list.GetItemData(nIndex))), GetSwatchSize()};
    PaintListEntry(list, info, pDraw, &swatch);
}

void CVzGridCellUpDownColorPart::MeasureListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                                 LPMEASUREITEMSTRUCT pMeasure)
{
    if (info.pGrid && info.pGrid->MeasureListItemHook(this, info, list, pMeasure))
        return;
    const GridListSwatch swatch{COLORREF(-1), GetSwatchSize()};
    MeasureListEntry(list, info, pMeasure, &swatch);
}
