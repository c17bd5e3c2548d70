// CVzGridCellBool: a true/false value shown as one of two texts; the value is the style word's
// checked bit, so a check-box look needs nothing more. It is changed through a drop-down list of the
// two texts, by stepping, or with keys, the wheel and double clicks in its read-only editor.
#pragma once

#include "toolkit/grid/cells/text/VzCheckState.h"
#include "toolkit/grid/cells/model/VzGridCellEx.h"

class CVzGridCellBool : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellBool)
public:
    explicit CVzGridCellBool(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    bool IsCellObject() const override { return false; }
    // False, marked empty.
    void Empty() override;
    // The value travels with the style word; the texts only from another Boolean cell.
    void Assign(const CVzGridCell& other) override;
    // False before true, then the layers with the value bit left out of the style mask.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // Empty for a disabled, hidden or empty cell, else the text of the value.
    void GetText(CString& strText) const override;
    // The full texts, their first letters and "1"/"0" select the value (see ParseText).
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // VT_BOOL.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    HRESULT ParseText(LPCTSTR pszText) const override;

    // ---- Input (VzGridCellBoolInput.cpp) ----
    // The grid's hooks first; a cell with a value can always step, and a step negates it.
    bool CanStepUp(const GridCellPlace& place) override;
    bool CanStepDown(const GridCellPlace& place) override;
    bool StepUp(const GridCellPlace& place) override;
    bool StepDown(const GridCellPlace& place) override;
    // No editor for a check-box look without drop-down whose texts are both empty.
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor, int nPrevColumn,
                             int nPrevRow) override;
    // The editor shows the value's text and cannot be typed into.
    void QueryEditorOptions(const GridCellPlace& place, HWND hWndEditor, bool& bReadOnly, bool& bPassword,
                            COLORREF& clrBack, COLORREF& clrText) override;
    // Enter and Escape end the editor, Up and Down choose true and false, F4 opens the list, a double
    // click or the wheel negates the value.
    bool OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor) override;
    // The list holds the true text (data 1) and the false text (data 0), the value selected.
    bool OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    // The chosen entry's data becomes the value.
    bool OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;

    virtual bool GetValue() const { return (GetStyle() & kVzCheckChecked) != 0; }
    // Stores the value, leaves the empty state and answers the previous value.
    virtual bool SetValue(bool bValue);
    virtual CString GetValueText(bool bValue) const { return bValue ? m_strTrue : m_strFalse; }
    virtual void SetValueText(bool bValue, LPCTSTR pszText);

private:
    // The value a text names: 1 true, 0 false, -1 none.
    int ValueOfText(LPCTSTR pszText) const;

    CString m_strTrue = g_pszVzTrueText;
    CString m_strFalse = g_pszVzFalseText;
};
