// CVzGridCellPassword: a text cell whose text is shown and edited masked: painted as one password
// character per character, edited in a password edit. Ordering reveals no more than the length:
// password cells order by length first, and equal to any other kind.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellString.h"

class CVzGridCellPassword : public CVzGridCellString
{
    DECLARE_SERIAL(CVzGridCellPassword)
public:
    explicit CVzGridCellPassword(CVzGridDataProvider* pDataProvider = nullptr);

    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // An outer numbering cell paints its number; every other place one password character per character.
    void PaintText(CDC& dc, const GridCellPlace& place, const CRect& rcText) override;
    // The grid's options, and always a password edit.
    void QueryEditorOptions(const GridCellPlace& place, HWND hWndEditor, bool& bReadOnly, bool& bPassword,
                            COLORREF& clrBack, COLORREF& clrText) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The text form on the clipboard shows one password character per character; the private form
    // still carries the password to other grids.
    void GetClipboardText(CString& strText) const override;
    // A hover never shows the password: no tip text and no expansion.
    void GetHoverTipText(CVzGridWnd& grid, const GridHitInfo& hit, CString& strText) override { strText.Empty(); }
    bool OnQueryExpandContent(CVzGridWnd& grid, const GridHitInfo& hit, CVzContentExpandWnd& wnd,
                              int nShadowSize) override
    {
        return false;
    }
};
