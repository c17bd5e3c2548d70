// CVzGridInplaceEditIPAddress: the in-place editor of the IP-address cells over the system's
// IP-address control. Its four field edits report their keys and focus changes to the editor: moving
// between fields keeps editing, Enter or leaving the control stores the address the cell accepts,
// Escape and cancel-mode end without storing, Tab moves to the next control of the grid's dialog and
// the arrows may leave for the neighbouring cell. It ends exactly once and destroys itself.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"
#include "toolkit/grid/editors/VzGIE.h"

class CVzGridInplaceEditIPAddress : public CVzGIE<CIPAddressCtrl>
{
public:
    CVzGridInplaceEditIPAddress(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                                const CRect& rcEditor, int nPrevColumn, int nPrevRow);
    ~CVzGridInplaceEditIPAddress() override;

    // Creates and shows the control with the cell's address; on failure the object has deleted itself.
    bool CreateEditor();
    // Ends once: an address the cell accepts at the end is applied, a refused one is dropped.
    void EndEdit(bool bApply, UINT nKey) override;
    // The system control paints its own background.
    COLORREF GetEditorBackgroundColor() const override { return COLORREF(-1); }
    // The editor whose fields are subclassed; null while none runs.
    static CVzGridInplaceEditIPAddress* stat_GetCurrent() { return g_pCurrent; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Wide and high enough for any address in the editor's font, and inside the grid's client area.
    void FitAddressIntoGrid();
    // Whether the window is the control or one of its fields.
    bool IsOwnWindow(HWND hWnd) const;
    // The fields get their own procedures back. A focused field's focus the system hands to the grid.
    void ReleaseFields();
    static LRESULT CALLBACK stat_FieldWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    static CVzGridInplaceEditIPAddress* g_pCurrent;

    DWORD m_dwAccepted = 0;
    DWORD m_dwInitial = 0;
};
