// CVzGIED<T>: the layer of the part-based in-place editors (date-time, duration, latitude/longitude)
// over their editor window T. Inside a grid the window shows only its parts: no spin or drop-down
// buttons, no frame or part margins of its own (the editor's margin and frame stand for them) and no
// pop-up, in the editor's font. It holds what the part-based editors share: the creation steps, the
// keys (Tab moves the dialog focus, Enter and Escape end the edit, Left and Right leave for the
// neighbouring cell from the first or last part, Up and Down where the grid allows) and the ending.
#pragma once

#include "toolkit/grid/editors/VzGIE.h"

template <class T> class CVzGIED : public CVzGIE<T>
{
public:
    using Part = typename T::ITEM_INFO;

    CVzGIED(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell, const CRect& rcEditor,
            int nPrevColumn, int nPrevRow)
        : CVzGIE<T>(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
    {
    }

    HFONT GetFont() const override
    {
        if (const HFONT hFont = static_cast<HFONT>(this->m_font.GetSafeHandle()))
            return hFont;
        return T::GetFont();
    }
    bool HasSpinButtons() const override { return false; }
    bool HasDropDownButton() const override { return false; }
    CSize GetBorderSize() const override { return CSize(0, 0); }
    CRect GetItemMargins(const Part*) const override { return CRect(0, 0, 0, 0); }
    bool OnDropDown() override { return false; }
    COLORREF GetEditorBackgroundColor() const override { return this->GetBkColor(); }

    // Ends once: the value the cell accepts at the end is applied, a refused one is dropped.
    void EndEdit(bool bApply, UINT nKey) override
    {
        if (!this->BeginEnding())
            return;
        if (bApply) {
            const HWND hWnd = this->m_hWnd;
            // Digits still being typed into a part count (a two-digit year becomes its full year).
            if (this->GetTypingItem())
                this->OnItemInputComplete();
            bApply = ::IsWindow(hWnd) && ValidateValue(true);
            if (!::IsWindow(hWnd))
                return;
        }
        this->FinishEdit(nKey, [&](HWND hWnd) { ReportEnd(hWnd, bApply); });
    }

    // Checks the control's value with the cell; an accepted one becomes the last accepted value.
    virtual bool ValidateValue(bool bEnding) = 0;

protected:
    // Hands the last accepted value to the cell's completion of the kind.
    virtual void ReportEnd(HWND hWndEditor, bool bApply) = 0;

    // The steps every part-based editor creates with: the cell's colours, its alignment and whether it
    // may be changed, and the window over the editor rectangle in the editor's font. False when the
    // window could not be made; the caller then deletes the editor.
    bool CreateEditorWindow()
    {
        bool bReadOnly = false, bPassword = false;
        COLORREF clrBack = COLORREF(-1), clrText = COLORREF(-1);
        this->m_pCell->QueryEditorOptions(this->m_place, nullptr, bReadOnly, bPassword, clrBack, clrText);
        this->SetTextColor(this->stat_PickCellColor(this->m_pCell->GetTextColor(0),
                                                    this->m_pCell->GetTextColor(1), clrText));
        this->SetBkColor(
            this->stat_PickCellColor(this->m_pCell->GetBkColor(0), this->m_pCell->GetBkColor(1), clrBack));
        this->m_bCreating = true;
        if (!this->Create(this->m_pGrid, this->m_rcEditor, CVzGIE<T>::kEditorControlId,
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP))
            return false;
        this->SendMessage(WM_SETFONT, WPARAM(this->m_font.GetSafeHandle()), FALSE);
        const UINT nDrawFlags = this->m_pCell->GetEditorDrawTextFlags(this->m_place, true, true, true);
        this->SetAlignment((nDrawFlags & DT_RIGHT)    ? T::kAlignRight
                           : (nDrawFlags & DT_CENTER) ? T::kAlignCenter
                                                      : T::kAlignLeft);
        this->SetReadOnly(bReadOnly || (this->m_pCell->GetStyle() & kVzCellStyleReadOnly) != 0);
        return true;
    }

    // Shown, focused and ready for input.
    void FinishCreation()
    {
        this->RecalcAndRedraw(true, true);
        this->ShowOnTop();
        this->SetFocus();
        this->m_bCreating = false;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT lResult = 0;
        // The cell sees every message, even while the edit ends.
        if (this->OfferMessageToCell(message, wParam, lParam, lResult, true))
            return lResult;
        switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            if (HandlePartKey(UINT(wParam), lParam))
                return 0;
            break;
        default:
            if (this->AnswerEditorMessage(message, wParam, lParam, lResult))
                return lResult;
            break;
        }
        return CVzGIE<T>::WindowProc(message, wParam, lParam);
    }

    // Left and Right leave only with no part selected or from the first (last) visible part; the keys
    // that end or leave the editor otherwise as every editor without text edges. True when the key was
    // used; the editor may be gone then.
    bool HandlePartKey(UINT nKey, LPARAM lParam)
    {
        if (nKey != VK_LEFT && nKey != VK_RIGHT)
            return this->HandleLeavingKey(nKey, lParam);
        const Part* pSelected = this->GetSelectedItem();
        const bool bAtEdge = !pSelected || (nKey == VK_LEFT ? this->IsFirstVisibleItem(pSelected)
                                                            : this->IsLastVisibleItem(pSelected));
        return this->LeaveByArrow(nKey, lParam, bAtEdge);
    }
};
