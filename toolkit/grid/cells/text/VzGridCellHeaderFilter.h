// CVzGridCellHeaderFilter: a header cell that also filters the inner cells of its column (in an outer
// row) or of its row (in an outer column): eight text conditions and a set of accepted values. Its
// drop-down button opens a menu with sort commands, the conditions as text fields and a checked value
// list; the grid asks it whether each cell's text passes and hides the lines that do not.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/grid/cells/text/VzSortedStringArray.h"

class CVzPopupMenuWnd;

class CVzGridCellHeaderFilter : public CVzGridCellHeader
{
    DECLARE_SERIAL(CVzGridCellHeaderFilter)
public:
    // Filter flags.
    static constexpr BYTE kCollectValues = 0x01, kShowAll = 0x02, kOfferSort = 0x04,
                          kOfferTextConditions = 0x08, kOfferValueList = 0x10, kDefaultFilterFlags = 0x1F;
    static constexpr int kDefaultFieldWidth = 100;
    // The conditions in member order; their menu fields carry these command ids.
    enum Condition
    {
        kEqualTo,
        kNotEqualTo,
        kBeginsWith,
        kNotBeginsWith,
        kContains,
        kNotContains,
        kEndsWith,
        kNotEndsWith,
        kConditionCount
    };
    // Menu command ids (and the ids of their texts).
    static constexpr UINT kCmdSortAscending = 30600, kCmdSortDescending = 30601, kCmdClearFilter = 30602,
                          kTextTextFilters = 30603, kTextValueFilters = 30604, kTextShowAll = 30605,
                          kCmdFirstCondition = 30607, kTextCellValue = 30615;
    // Paint flag that leaves the filter button out.
    static constexpr DWORD kPaintNoFilterButton = 0x40000;

    explicit CVzGridCellHeaderFilter(CVzGridDataProvider* pDataProvider = nullptr);

    // The header layers, the join span, then the filter state.
    void Serialize(CArchive& ar) override;
    // The caption goes and the filter is reset; the offered values and the other flags stay.
    void Empty() override;
    // The filter from another filter cell; any other kind resets the filter to the defaults.
    void Assign(const CVzGridCell& other) override;
    // Conditions, then the selected and the offered values; equal filters leave it to the layers.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // ---- The drop-down button shows the filter state ----
    void PaintButton(CDC& dc, const GridCellPlace& place, const CRect& rcButton, int nKind, bool bPressed,
                     bool bHover, bool bFocus, bool bEnabled) override;
    void CalcLayout(CDC& dc, const GridCellPlace& place, const GridCellPartSizes& sizes,
                    GridCellLayout& layout) override;
    int GetButtonWidth(const GridCellPlace& place, int nKind) const override;

    // ---- The filter menu (VzGridCellHeaderFilterMenu.cpp) ----
    bool TrackDropDown(const GridCellPlace& place) override;
    CSize GetListDefaultSize(GridCellEventInfo& info, CVzPopupInplaceListBox& list) override;
    bool OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    bool OnListItemEvent(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    // The value list only toggles checks; its end never sets the caption.
    bool OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    void PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                       LPDRAWITEMSTRUCT pDraw) override;
    void MeasureListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                         LPMEASUREITEMSTRUCT pMeasure) override;

    // ---- Filtering ----
    // The cell's text through IsTextFilteredOut.
    virtual bool IsCellFilteredOut(const CVzGridCell& cell) const;
    // False for a null text or an inactive filter; else a failed condition or an unselected value.
    virtual bool IsTextFilteredOut(LPCTSTR pszText) const;
    virtual bool FailsTextConditions(LPCTSTR pszText) const;
    virtual bool FailsValueList(LPCTSTR pszText) const;
    virtual bool IsFilterActive() const;
    // Conditions emptied, no selected values, all values pass; offered values and flags stay.
    virtual void ResetFilter();
    virtual bool HasFilterMenu() const
    {
        return (m_nFilterFlags & (kOfferSort | kOfferTextConditions | kOfferValueList)) != 0;
    }
    virtual void SerializeFilterState(CArchive& ar);
    // Hook of the menu's text fields: every message of a field passes here first; true consumes it.
    virtual bool OnFilterEditHook(LRESULT* pResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit* pField)
    {
        return false;
    }
    // A field's text changes: stored and applied when it differs from the old one; always true.
    virtual bool OnConditionEditChanged(CEdit* pField, LPCTSTR pszOld, LPCTSTR pszNew);
    // Stores the text into the condition of the field's command id and re-applies the filter.
    virtual void SetConditionText(CEdit* pField, LPCTSTR pszText, bool bCancelled);
    virtual bool GetListItemCheck(int nItem, CVzPopupInplaceListBox& list, GridCellEventInfo& info) const;
    virtual void SetListItemCheck(int nItem, bool bChecked, CVzPopupInplaceListBox& list,
                                  GridCellEventInfo& info);
    virtual bool BuildFilterMenu(CVzPopupMenuWnd& menu, GridCellEventInfo& info);
    // The menu's tracking flags: no shadow at all where no layered shadow can be shown, rather than the
    // menu's painted one.
    static DWORD stat_GetFilterMenuTrackFlags(bool bLayeredShadow);

    // ---- State ----
    const CString& GetCondition(int nCondition) const { return m_conditions[nCondition]; }
    void SetCondition(int nCondition, LPCTSTR pszText)
    {
        m_conditions[nCondition] = pszText ? pszText : _T("");
    }
    BYTE GetFilterFlags() const { return m_nFilterFlags; }
    void ModifyFilterFlags(BYTE nAdd, BYTE nRemove)
    {
        m_nFilterFlags = BYTE((m_nFilterFlags & ~nRemove) | nAdd);
    }
    CVzSortedStringArray& GetSelectedValues() { return m_selected; }
    const CVzSortedStringArray& GetSelectedValues() const { return m_selected; }
    CVzSortedStringArray& GetOfferedValues() { return m_offered; }
    const CVzSortedStringArray& GetOfferedValues() const { return m_offered; }
    int GetFieldWidth() const { return m_nFieldWidth; }
    void SetFieldWidth(int nWidth) { m_nFieldWidth = nWidth; }
    // Takes the other cell's conditions, values, flags and field width; the caption stays.
    void TakeFilterState(const CVzGridCellHeaderFilter& other);
    // The caption the menu texts name: the cell's text, else "Cell value".
    CString GetFilterCaption() const;
    // A text of the menu from the string table; the literal when the table lacks it.
    static CString stat_LoadFilterText(UINT nStringId, LPCTSTR pszLiteral);

protected:
    // The values of the list: collected from the grid's line, else the offered ones; false when
    // collecting failed.
    bool ListValues(GridCellEventInfo& info, CVzSortedStringArray& values) const;
    // Re-applies the filter through the grid that shows the menu.
    void TellFilterChanged(GridCellEventInfo& info);
    // Answers the menu's choice after it closed.
    bool OnFilterCommand(UINT nCommand, GridCellEventInfo& info);

    CString m_conditions[kConditionCount];
    CVzSortedStringArray m_selected;
    CVzSortedStringArray m_offered;
    BYTE m_nFilterFlags = kDefaultFilterFlags;
    int m_nFieldWidth = kDefaultFieldWidth;
};
