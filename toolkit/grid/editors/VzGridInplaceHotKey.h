// CVzGridInplaceHotKey: the in-place editor of the hot-key cells: the hot-key edit captures the key
// combination pressed; Enter (or leaving the editor) stores it into the cell, Escape and cancel-mode
// end without storing. It ends exactly once and destroys itself.
#pragma once

#include "VzEditHotKeyBase.h"
#include "VzGIE.h"

class CVzGridInplaceHotKey : public CVzGIE<CVzEditHotKeyBase>
{
public:
    CVzGridInplaceHotKey(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                         const CRect& rcEditor, int nPrevColumn, int nPrevRow);

    // Creates and shows the window with the cell's key; on failure the object has deleted itself.
    bool CreateEditor();
    // Ends once: the captured key and the apply flag go to the cell.
    void EndEdit(bool bApply, UINT nKey) override;
    COLORREF GetEditorBackgroundColor() const override { return GetBackgroundColor(); }
    // Enter, Escape and Tab end or leave the editor; every other key is captured.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The captured key as the cell keeps it: the key code and the accelerator flags.
    DWORD GetKeyValue() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
