// CVzGridCellCheckBox: a text cell with a check box (two or three states) whose state lives in the
// style word; in state-text mode its text is the text of its state.
#pragma once

#include "toolkit/grid/cells/text/VzCheckState.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"

class CVzGridCellCheckBox : public CVzGridCellString
{
    DECLARE_SERIAL(CVzGridCellCheckBox)
public:
    static constexpr BYTE kThreeState = 0x1;
    static constexpr BYTE kStateText = 0x2;

    explicit CVzGridCellCheckBox(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    // Unchecked, no text, marked empty.
    void Empty() override;
    void Assign(const CVzGridCell& other) override;
    // In state-text mode by the layers and masked styles, else as any text cell.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    void GetText(CString& strText) const override;
    // In state-text mode a state text (case-insensitive) sets the state; other texts change nothing.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // VT_UI4 with the state.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // In state-text mode only the state texts; E_FAIL for others.
    HRESULT ParseText(LPCTSTR pszText) const override;
    // The grid's answer; an editor of a state text shows it read-only.
    void QueryEditorOptions(const GridCellPlace& place, HWND hWndEditor, bool& bReadOnly, bool& bPassword,
                            COLORREF& clrBack, COLORREF& clrText) override
    {
        CVzGridCellString::QueryEditorOptions(place, hWndEditor, bReadOnly, bPassword, clrBack, clrText);
        if (IsStateText())
            bReadOnly = true;
    }

    virtual CString GetStateText(int nState) const;
    virtual void SetStateText(int nState, LPCTSTR pszText);

    // A three-state box cycles unchecked, checked, indeterminate; a two-state one negates.
    int NextCheckState() const override { return IsThreeState() ? (GetCheck() + 1) % 3 : GetCheck() ? 0 : 1; }
    // 0, 1 or 2 (both kind bits set).
    int GetCheck() const;
    // Sets the state (2 only for a three-state box) and answers the previous one.
    int SetCheck(int nState);
    bool IsThreeState() const { return (m_flags & kThreeState) != 0; }
    bool IsStateText() const { return (m_flags & kStateText) != 0; }
    void SetThreeState(bool bSet) { SetFlag(kThreeState, bSet); }
    void SetStateTextMode(bool bSet) { SetFlag(kStateText, bSet); }

private:
    void SetFlag(BYTE flag, bool bSet) { m_flags = (BYTE)(bSet ? m_flags | flag : m_flags & ~flag); }
    // The text a state stands for; the checked text where the box has no third state.
    CString& StateTextSlot(int nState);

    BYTE m_flags = 0;
    CString m_strChecked = g_pszVzTrueText;
    CString m_strUnchecked = g_pszVzFalseText;
    CString m_strIndeterminate = g_pszVzIndeterminateText;
};
