// CVzGridCellHotKey: a key combination: the virtual-key code (or character) in the low word and the
// accelerator flags (FVIRTKEY, FSHIFT, FCONTROL, FALT) in the third byte, shown by the hot-key edit's
// naming.
#pragma once

#include "toolkit/grid/cells/model/VzGridCellEx.h"

class CVzGridCellHotKey : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellHotKey)
public:
    explicit CVzGridCellHotKey(CVzGridDataProvider* pDataProvider = nullptr);

    // The extended cell, then the key value.
    void Serialize(CArchive& ar) override;
    // Key 0, marked empty.
    void Empty() override;
    // The key of another hot-key cell, else 0.
    void Assign(const CVzGridCell& other) override;
    // Modifier flags first, then the key codes; equal keys and other kinds go to the layers.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // Empty for a disabled, hidden or empty cell.
    void GetText(CString& strText) const override;
    // VT_UI4 holding the key value.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // No editor for a disabled, read-only or editor-less cell; the grid's hook first; else the hot-key
    // editor.
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                             int nPrevColumn, int nPrevRow) override;
    // The editor ended: applying stores the key; then the grid hears of it as of any edit.
    void OnHotKeyEditComplete(const GridCellPlace& place, HWND hWndEditor, DWORD dwValue, bool bApply) override;

    DWORD GetValue() const { return m_dwValue; }
    // Stores the value and clears the empty mark.
    void SetValue(DWORD dwValue);
    // The value of a key code with its accelerator flags.
    static DWORD stat_MakeValue(WORD nKey, BYTE nFlags) { return DWORD(nKey) | (DWORD(nFlags) << 16); }

protected:
    DWORD m_dwValue = 0;
};
