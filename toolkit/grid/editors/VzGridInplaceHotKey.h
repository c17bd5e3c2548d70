// CVzGridInplaceHotKey: the in-place editor of the hot-key cells: the hot-key edit captures the key
// combination pressed (the arrows included), each new key checked with the cell; Enter (or leaving the
// editor) stores it into the cell, Escape and cancel-mode end without storing, Tab moves to the next
// control of the grid's dialog. Its edit is styled and coloured as the cell's text editor would be
// (lines, alignment, read-only, password). It ends exactly once and destroys itself.
#pragma once

#include "toolkit/controls/edits/VzEditHotKeyBase.h"
#include "toolkit/grid/editors/VzGIE.h"

class CVzGridInplaceHotKey : public CVzGIE<CVzEditHotKeyBase>
{
public:
    CVzGridInplaceHotKey(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                         const CRect& rcEditor, int nPrevColumn, int nPrevRow);

    // Creates and shows the window with the cell's key; on failure the object has deleted itself.
    bool CreateEditor();
    // Ends once: a key the cell accepts at the end is applied, a refused one is dropped.
    void EndEdit(bool bApply, UINT nKey) override;
    // Checks the captured key with the cell; an accepted one becomes the last accepted key.
    bool ValidateValue(bool bEnding);
    COLORREF GetEditorBackgroundColor() const override { return GetBackgroundColor(); }
    // Enter, Escape and Tab end or leave the editor, except Ctrl+Enter in a cell that takes line breaks;
    // every other key is captured.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The captured key as the cell keeps it: the key code and the accelerator flags; 0 without a key.
    DWORD GetKeyValue() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A key the cell refuses while editing is not taken.
    bool OnAccelChanging(const ACCEL& accelOld, const ACCEL& accelNew) override;

    DWORD m_dwAccepted = 0;
    DWORD m_dwInitial = 0;
};
