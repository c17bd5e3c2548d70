// CVzGridInplaceSlider: the in-place editor of the slider cells: a trackbar with the cell's steps and
// range. The keys move the thumb; Enter (or leaving the editor) stores the position, Escape and
// cancel-mode end without storing. It ends exactly once and destroys itself.
#pragma once

#include "VzGIE.h"
#include "VzSliderWnd.h"

class CVzGridInplaceSlider : public CVzGIE<CVzSliderWnd>
{
public:
    CVzGridInplaceSlider(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                         const CRect& rcEditor, int nPrevColumn, int nPrevRow);

    // Creates and shows the trackbar at the cell's position; on failure the object has deleted itself.
    bool CreateEditor();
    // Ends once: the trackbar's position and the apply flag go to the cell.
    void EndEdit(bool bApply, UINT nKey) override;
    COLORREF GetEditorBackgroundColor() const override { return GetBackgroundColor(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
