// CVzGridCellVariant: a cell whose value is an OLE VARIANT of any automation type. The number cells
// derive from it and replace the text formatting; copying, comparing, parsing typed text and the step
// limits are kept here.
#pragma once

#include "toolkit/grid/cells/model/VzGridCellEx.h"

class CVzGridCellVariant : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellVariant)
public:
    explicit CVzGridCellVariant(CVzGridDataProvider* pDataProvider = nullptr);
    // A copy of the value; a failed copy leaves VT_ERROR with the failure.
    explicit CVzGridCellVariant(const VARIANT& value, CVzGridDataProvider* pDataProvider = nullptr);
    ~CVzGridCellVariant() override;

    void Serialize(CArchive& ar) override;
    // Zero of the same type for numbers, Booleans, dates and errors (through a reference, the value it
    // points to); VT_EMPTY for every other type.
    void Empty() override;
    void Reset() override;
    // Another variant cell's value, or another kind's text as VT_BSTR; an empty source stays empty.
    void Assign(const CVzGridCell& other) override;
    // Values of two variant cells in the user's locale first, then the layers and styles.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // GetVariantText of the cell's own value.
    void GetText(CString& strText) const override;
    // With the flag, or for an empty or text value, the text becomes the value; otherwise it is
    // converted to the value's own type ("+" and "-" alone as 0), the old value kept on failure.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // Left open by the style, numbers align right, dates and Booleans centre, other values left.
    UINT GetDrawTextFlags(const GridCellPlace& place, bool bHorz, bool bVert, bool bSingleLine) const override;
    // No editor while there is no value.
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor, int nPrevColumn,
                             int nPrevRow) override;
    bool IsTextValid(LPCTSTR pszText) const override { return IsTypedTextAcceptable(pszText); }
    // Whether text typed on the focused cell may start an edit: never an empty text; always without
    // validation; a lone "." for floating values and currency; else when ParseText accepts it.
    bool IsTypedTextAcceptable(LPCTSTR pszText) const;
    // S_OK for text values, for "+" and "-" alone and for texts that convert to the value's type.
    HRESULT ParseText(LPCTSTR pszText) const override;

    // The shown text of the value (the cell's own when null): empty for a disabled, hidden or empty cell
    // and for VT_EMPTY; a text (also by reference) as it is; else FormatValueText.
    virtual void GetVariantText(CString& strText, const VARIANT* pValue) const;
    // The value (the cell's own when null) as text; the text is left as it was when the value does
    // not convert.
    virtual void FormatValueText(CString& strText, const VARIANT* pValue) const;
    // Whether the value (the cell's own when null) may step up or down within its type.
    virtual bool CanIncrease(const VARIANT* pValue) const;
    virtual bool CanDecrease(const VARIANT* pValue) const;
    // One step of the value (the cell's own when null): integers by one, wrapping; floating values by
    // 1.0, dates by a day, decimals by one, Booleans toggled. False for other types.
    virtual bool Increase(VARIANT* pValue);
    virtual bool Decrease(VARIANT* pValue);

    // ---- Up-down steps (VzGridCellVariantSteps.cpp) ----
    // The grid's hooks first; else whether the cell's own value can step.
    bool CanStepUp(const GridCellPlace& place) override;
    bool CanStepDown(const GridCellPlace& place) override;
    // The grid's hooks first; else one step of the cell's own value.
    bool StepUp(const GridCellPlace& place) override;
    bool StepDown(const GridCellPlace& place) override;
    // With the up-down style, the wheel and the Up and Down keys step the value from the editor.
    bool OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor) override;
    // Takes the editor's valid changed text, steps, tells the grid and writes the new text back.
    void StepFromEditor(const GridCellPlace& place, HWND hWndEditor, bool bUp, bool bSelectAll);

    const VARIANT& GetValue() const { return m_value; }
    // Stores a copy of the value and leaves the empty state; false when the copy failed, which leaves
    // VT_ERROR with the failure when recording, else VT_EMPTY.
    bool AssignVariant(const VARIANT& value, bool bRecord = true);
    // A copy of the text as VT_BSTR (a null text as a null string); VT_ERROR when out of memory.
    bool AssignString(LPCTSTR pszText);
    // Typed stores: a type other than the current one (VT_BYREF taken off) replaces it after a recorded
    // release, and the value goes into the value field; the caller passes a type the value fits.
    void AssignLong(LONG nValue, VARTYPE vt = VT_I4);
    void AssignULong(ULONG nValue) { AssignLong(LONG(nValue), VT_UI4); }
    void AssignDouble(double dValue, VARTYPE vt = VT_R8);
    void AssignBool(bool bValue);
    // The VT_I4 value replaced (0 for a value of another type); the new value is stored as VT_I4.
    LONG ExchangeLong(LONG nValue);
    // The cell's value against another: -1 less, 1 greater, 0 for equal and incomparable values.
    int CompareVariant(const VARIANT& other, LCID lcid = LOCALE_USER_DEFAULT, ULONG dwFlags = 0) const;
    // Converts the source (the cell's own value when null) into the cell's value; false when it does
    // not convert, recorded as VT_ERROR with the failure when asked, else the cell keeps its value.
    // The cell's own blank text converted to a number type becomes VT_I4 0 first.
    bool ChangeType(VARTYPE vt, const VARIANT* pSource = nullptr, bool bRecord = true);
    // Releases the value; a failed release leaves VT_ERROR with the failure when recording, else VT_EMPTY.
    bool ClearValue(bool bRecord = true);
    // The value keeps its type and becomes zero; a text, and a cell without a value, become an
    // empty text.
    void ResetValue();

private:
    // VT_ERROR with the failure in place of the value.
    void RecordError(HRESULT hr);
    // The type a typed store writes into: a value of another type is released first.
    void PrepareTypedStore(VARTYPE vt);
    bool CanStep(const VARIANT* pValue, bool bUp) const;
    bool Step(VARIANT* pValue, bool bUp);

    VARIANT m_value;
};
