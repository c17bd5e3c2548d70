// CVzFormulaInplaceListBox: the formula editor's pop-up list of function and range names. It lists the
// names sorted, keeps only those that begin with the identifier being typed, and sizes itself to at
// most five visible rows under that identifier. The editor owns it and hands it the keys that move
// its focused row; Tab in the editor takes the focused name.
#pragma once

#include "toolkit/grid/windows/VzGridWnd.h"

#include <vector>

class CVzFormulaInplaceEdit;

class CVzFormulaInplaceListBox : public CVzGridWnd
{
public:
    static constexpr int kMinVisibleRows = 1, kMaxVisibleRows = 5;
    static constexpr int kInitialWidth = 100, kInitialHeight = 300;
    static constexpr COLORREF kBorderColor = RGB(0, 0, 0);

    // The names of the owner's grid as its style asks: functions, then range names.
    bool CreateFunctionList(CVzFormulaInplaceEdit& owner);
    // Shows only the names that begin with the prefix (as written: the editor passes it upper-cased)
    // and focuses the first; false when none is left.
    bool ApplyFilter(const CString& strPrefix);
    // The focused row's name, or empty.
    CString GetFocusedName() const;
    bool IsFocusedFunction() const;
    // Page up and down, up and down move the focused row.
    void MoveFocus(UINT nKey);
    // Sized to the visible rows and shown without activation at the point, above the editor's top when
    // it does not fit below, inside the monitor's work area.
    void ShowUnder(CPoint ptTopLeft, int nEditorTop);
    int GetShownCount() const { return int(m_shown.size()); }
    CString GetShownName(int nIndex) const;

protected:
    void OnBaseGridFocusChanged(CPoint ptOld, CPoint ptNew) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Entry
    {
        CString strName;
        bool bFunction;
    };
    void FocusRow(int nRow);

    CVzFormulaInplaceEdit* m_pOwner = nullptr;
    std::vector<Entry> m_entries;
    std::vector<int> m_shown;
};
