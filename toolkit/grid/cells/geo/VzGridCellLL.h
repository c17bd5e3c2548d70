// CVzGridCellLL: a geographic position (latitude and longitude, or only one of them) with the text
// conventions of the toolkit's latitude/longitude controls. Its text is the position in those
// conventions; typed text is parsed back the same way. It is edited in the part-based position editor;
// its drop-down button opens the world map, whose positions the cell takes while the map is open.
#pragma once

#include "toolkit/grid/cells/model/VzGridCellEx.h"
#include "toolkit/pickers/VzLLBaseControlProperties.h"

class CVzGridCellLL : public CVzGridCellEx, public CVzLLBaseControlProperties
{
    DECLARE_SERIAL(CVzGridCellLL)
public:
    explicit CVzGridCellLL(CVzGridDataProvider* pDataProvider = nullptr);

    // The extended cell, then the settings.
    void Serialize(CArchive& ar) override;
    // Marked empty; the coordinates stay.
    void Empty() override;
    // Another coordinate cell's values and settings; another kind's text, parsed.
    void Assign(const CVzGridCell& other) override;
    // In the order of this cell's text mode, each component normalised (-90 and +90 degrees equal);
    // equal positions and other kinds go to the layers.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // The position text, shown even while the cell is marked empty.
    void GetText(CString& strText) const override { CVzLLBaseControlProperties::GetText(strText); }
    // A text that parses sets the position and clears the empty mark; any other text marks it empty.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // VT_BSTR of the text.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // Each setter clears the empty mark, whether or not the value was taken.
    bool SetLongitude(double dValue, bool bUpdate) override;
    bool SetLatitude(double dValue, bool bUpdate) override;
    // No editor for a disabled or editor-less cell; the grid's hook first; else the position editor,
    // read-only for a read-only cell.
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                             int nPrevColumn, int nPrevRow) override;
    // F4 in the editor ends it and opens the map.
    bool OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor) override;
    // Focuses the cell and opens the world map below its lower right corner, tracked until it closes;
    // then the grid hears of a changed position. Answers OnDropDownClosed, true when no map opened.
    bool TrackDropDown(const GridCellPlace& place) override;
    // A position the cell's open map takes becomes the cell's value at once.
    bool OnValueChanged(double dOldLongitude, double dNewLongitude, double dOldLatitude, double dNewLatitude,
                        CVzLLBaseControlProperties* pSource) override;

    // A cell has no window of its own and tells nobody.
    HWND GetControlWindow() const override { return nullptr; }
    HWND GetNotificationTarget() const override { return nullptr; }
};
