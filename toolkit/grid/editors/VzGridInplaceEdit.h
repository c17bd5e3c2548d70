// CVzGridInplaceEdit: the plain text editor of a grid cell. Every change of its text is checked with
// the cell and undone when the cell refuses it; Enter and the loss of focus end the edit applying,
// Escape and cancel-mode without; the arrows may leave it for the neighbouring cell when the grid
// allows. It ends exactly once, hands the text to the cell and destroys itself.
// CVzGridInplaceEditOf<TEdit> is that editor over any toolkit edit: the masked, number and currency
// editors share its window procedure and differ only in how they start.
#pragma once

#include "toolkit/controls/edits/VzEditBase.h"
#include "toolkit/grid/editors/VzGIE.h"

template <class TEdit> class CVzGridInplaceEditOf : public CVzGIE<TEdit>
{
public:
    using Base = CVzGIE<TEdit>;
    // Option bits.
    static constexpr BYTE kOptChanging = 0x1, kOptKeepSelection = 0x2, kOptCaretOnly = 0x4;
    // Blanks added to the text when an auto-width editor measures what it needs.
    static constexpr const TCHAR* kAutoWidthPad = _T("      ");

    CVzGridInplaceEditOf(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell, const CRect& rcEditor,
                         int nPrevColumn, int nPrevRow);

    // Creates and shows the window; on failure the object has deleted itself and false is answered.
    virtual bool CreateEditor();
    // Ends the edit once: validates when applying, then completes.
    virtual void EndEdit(bool bApply, UINT nKey);
    virtual bool ValidateEditorText(bool bEnding);
    virtual void CompleteEdit(bool bApply, UINT nKey);
    virtual bool QueryCellValidation(LPCTSTR pszInitial, LPCTSTR pszPrevious, CString& strNew, bool bEnding);
    void GetEditorTexts(CString& strAccepted, CString& strInitial) const
    {
        strAccepted = m_strAccepted;
        strInitial = m_strInitial;
    }
    COLORREF GetEditorBackgroundColor() const override { return this->GetBackgroundColor(); }

protected:
    using Base::m_bCreating;
    using Base::m_font;
    using Base::m_hWnd;
    using Base::m_nPrevColumn;
    using Base::m_nPrevRow;
    using Base::m_pCell;
    using Base::m_pGrid;
    using Base::m_place;
    using Base::m_rcEditor;
    using Base::m_rcInitial;
    using Base::m_rcMargins;
    using Base::IsHostedInGrid;

    // Puts the cell's text into the new window and takes it as the accepted and initial text; the
    // number editors hand over the cell's number instead.
    virtual void FillEditor();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual HWND CreateEditorWindow(DWORD dwExStyle, LPCTSTR pszClass, LPCTSTR pszName, DWORD dwStyle, int x,
                                    int y, int cx, int cy, HWND hWndParent);
    // Runs a message that may change the text and restores the old text when the cell refuses the result.
    LRESULT ChangeTextGuarded(UINT message, WPARAM wParam, LPARAM lParam, bool bWiden = true);
    // Leaves for the neighbouring cell on an arrow key when the grid allows; true when it left.
    bool LeaveByArrow(UINT nKey, LPARAM lParam);
    void WidenToText();
    bool IsMultiLine() const { return (this->GetStyle() & ES_MULTILINE) != 0; }

    BYTE m_nOptions = 0;
    CString m_strAccepted;
    CString m_strInitial;
    CString m_strWindowClass = _T("EDIT");
};

class CVzGridInplaceEdit : public CVzGridInplaceEditOf<CVzEditBase>
{
public:
    using CVzGridInplaceEditOf<CVzEditBase>::CVzGridInplaceEditOf;
};
