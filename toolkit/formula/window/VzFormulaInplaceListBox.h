// CVzFormulaInplaceListBox: the formula editor's pop-up list of function and range names. It lists the
// names sorted, keeps only those that begin with the identifier being typed, and sizes itself to at
// most five visible rows under that identifier, each with the icon of a function or of a named range;
// beside the focused function it shows that function's description. The editor owns it and hands it
// the keys that move its focused row; Tab in the editor takes the focused name.
#pragma once

#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

#include <vector>

class CVzFormulaFunction;
class CVzFormulaInplaceEdit;

class CVzFormulaInplaceListBox : public CVzGridWnd
{
public:
    static constexpr int kMinVisibleRows = 1, kMaxVisibleRows = 5;
    static constexpr int kInitialWidth = 100, kInitialHeight = 300;
    static constexpr COLORREF kBorderColor = RGB(0, 0, 0);
    // The icons of the rows: bitmap resources on a magenta key, and their indexes.
    static constexpr UINT kFunctionIconId = 30760, kRangeIconId = 30761;
    static constexpr int kFunctionIcon = 0, kRangeIcon = 1;
    static constexpr COLORREF kIconKey = RGB(255, 0, 255);
    // Posted to itself when it shows or its focused row changes.
    static constexpr UINT kMsgUpdateDescriptionTip = WM_USER + 33;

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
    // Beside a focused function row, its description; otherwise the tip is hidden.
    virtual void UpdateDescriptionTip();
    const CVzPopupMenuTipWnd& GetDescriptionTip() const { return m_descriptionTip; }

protected:
    void OnBaseGridFocusChanged(CPoint ptOld, CPoint ptNew) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Entry
    {
        CString strName;
        // The function of a function row; null for a named range.
        CVzFormulaFunction* pFunction;
    };
    void FocusRow(int nRow);
    // The two row icons from the program's resources; false when one is missing.
    bool LoadIcons();

    CVzFormulaInplaceEdit* m_pOwner = nullptr;
    std::vector<Entry> m_entries;
    std::vector<int> m_shown;
    CVzPopupMenuTipWnd m_descriptionTip;
};
