// CVzGridInplaceSlider: the in-place editor of the slider cells: a trackbar with the cell's steps and
// range. The keys move the thumb, each move checked with the cell; Enter (or leaving the editor) stores
// the position, Escape and cancel-mode end without storing; Tab moves to the next control of the
// grid's dialog, and the arrows may leave for the neighbouring cell. It ends exactly once and destroys
// itself.
#pragma once

#include "toolkit/grid/editors/VzGIE.h"
#include "toolkit/controls/ranges/VzSliderWnd.h"

class CVzGridInplaceSlider : public CVzGIE<CVzSliderWnd>
{
public:
    CVzGridInplaceSlider(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                         const CRect& rcEditor, int nPrevColumn, int nPrevRow);

    // Creates and shows the trackbar at the cell's position; on failure the object has deleted itself.
    bool CreateEditor();
    // Ends once: a position the cell accepts at the end is applied, a refused one is dropped.
    void EndEdit(bool bApply, UINT nKey) override;
    // Checks the trackbar's position with the cell; an accepted one becomes the last accepted position.
    bool ValidateValue(bool bEnding);
    COLORREF GetEditorBackgroundColor() const override { return GetBackgroundColor(); }
    int GetAcceptedPosition() const { return m_nAccepted; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A key the trackbar moves by: a position the cell refuses is put back.
    LRESULT MoveGuarded(UINT message, WPARAM wParam, LPARAM lParam);

    int m_nAccepted = 0;
    int m_nInitial = 0;
};
