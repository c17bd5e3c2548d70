// CVzGridCellCheckListComboBox: a combo box whose items carry check marks; its text lists the checked
// items, joined by the locale's list separator and a blank.
#pragma once

#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

class CVzGridCellCheckListComboBox : public CVzGridCellComboBox
{
    DECLARE_SERIAL(CVzGridCellCheckListComboBox)
public:
    explicit CVzGridCellCheckListComboBox(CVzGridDataProvider* pDataProvider = nullptr);

    // Unchecks every item, then empties as a combo box does.
    void Empty() override;
    // "X; Z" for the checked items X and Z; empty for a disabled, hidden or empty cell.
    void GetText(CString& strText) const override;
    // Checks exactly the items the pieces between separators name (case-insensitive, blanks trimmed);
    // the text itself is not kept.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // Against another check list: item texts and checks in order, then the masked styles. The plain
    // text the string layer keeps is no part of the value (a copy holds the checked items' text there).
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;

    // The locale's list separator, ";" when it has none.
    virtual CString GetSeparator() const;

    // ---- the list: entries with check boxes that toggle while it stays open ----
    // No stepping through the items: the base cell's.
    // The cell's own icon, never a checked item's: the cell stands for several items at once.
    void PaintIcon(CDC& dc, const GridCellPlace& place, const CRect& rcIcon) override
    {
        CVzGridCell::PaintIcon(dc, place, rcIcon);
    }
    CSize GetIconSize() const override { return CVzGridCell::GetIconSize(); }
    bool CanStepUp(const GridCellPlace& place) override { return CVzGridCell::CanStepUp(place); }
    bool CanStepDown(const GridCellPlace& place) override { return CVzGridCell::CanStepDown(place); }
    bool StepUp(const GridCellPlace& place) override { return CVzGridCell::StepUp(place); }
    bool StepDown(const GridCellPlace& place) override { return CVzGridCell::StepDown(place); }
    // The entries without a current one.
    bool OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    // An entry action toggles its item's check.
    bool OnListItemEvent(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    // The end of the list, its keys and mouse tell the grid; no single selection is applied.
    bool OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    bool OnListKey(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    bool OnListMouse(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    void MeasureListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info, LPMEASUREITEMSTRUCT pMeasure) override;
    void PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info, LPDRAWITEMSTRUCT pDraw) override;
};
