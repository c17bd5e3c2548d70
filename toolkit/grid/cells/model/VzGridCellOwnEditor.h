// The shared path of cells that open an in-place editor of their own kind (hot key, IP address, slider,
// locale numbers); the cells' CreateInplaceEditor and CreateInplaceEdit call these.
#pragma once

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/windows/VzGridWnd.h"

// A new editor of the given kind, created over the cell; null when it could not be made (a failed
// creation has deleted the editor).
template <class TEditor>
HWND VzNewCellEditor(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                     int nPrevColumn, int nPrevRow)
{
    try {
        auto* pEditor = new TEditor(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow);
        if (!pEditor->CreateEditor())
            return nullptr;
        return pEditor->GetSafeHwnd();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
        // Out of memory or any other failure of the editor's making: no editor.
    }
    return nullptr;
}

// No editor for a disabled or editor-less cell, nor for a read-only one unless the editor can show a
// value without changing it (bReadOnlyEditor); the grid's hook first; else a new editor of the given kind.
template <class TEditor>
HWND VzCreateOwnCellEditor(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndParent,
                           const CRect& rcEditor, int nPrevColumn, int nPrevRow, bool bReadOnlyEditor = false)
{
    const DWORD dwRefused =
        DWORD(kVzCellStyleNoEditor) | (bReadOnlyEditor ? DWORD(0) : DWORD(kVzCellStyleReadOnly));
    if (pCell->IsDisabled() || (pCell->GetStyle() & dwRefused))
        return nullptr;
    if (place.pGrid)
        if (HWND hWnd = place.pGrid->CreateInplaceEditorHook(pCell, place, hWndParent, rcEditor))
            return hWnd;
    return VzNewCellEditor<TEditor>(pCell, place, hWndParent, rcEditor, nPrevColumn, nPrevRow);
}
