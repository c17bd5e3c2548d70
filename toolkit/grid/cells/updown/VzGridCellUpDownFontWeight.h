// CVzGridCellUpDownFontWeight: a font weight from 1 to 900, stepped with the up-down buttons or chosen
// from the nine named weights of its drop-down list.
#pragma once

#include "toolkit/grid/cells/updown/VzGridCellUpDown.h"

class CVzGridCellUpDownFontWeight : public CVzGridCellUpDown
{
    DECLARE_SERIAL(CVzGridCellUpDownFontWeight)
public:
    static constexpr int kMinWeight = 1, kMaxWeight = 900, kDefaultWeight = FW_NORMAL;

    explicit CVzGridCellUpDownFontWeight(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    bool CanStepUp(const GridCellPlace& place) override { return CanStepWithin(place, true, kMaxWeight); }
    bool CanStepDown(const GridCellPlace& place) override { return CanStepWithin(place, false, kMinWeight); }
    HRESULT ParseText(LPCTSTR pszText) const override { return ParseTextWithin(pszText, kMinWeight, kMaxWeight); }
    // The nine named weights, the cell's selected.
    bool OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    // The chosen entry's weight becomes the value.
    bool OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;

    // "100 - Thin" ... "900 - Heavy" with their weights.
    virtual void GetListValues(CStringArray& texts, CArray<int, int>& values) const;
};
