// CVzFormulaInplaceListBox: the formula editor's pop-up list of function and range names, a grid of one
// column with a hidden header row. It lists the names sorted, one row each, and its header's filter
// cell keeps only those that begin with the identifier being typed; it sizes itself to at most five
// visible rows under that identifier, each with the icon of a function or of a named range, framed by
// its own border;
// beside the focused function it shows that function's description. The editor owns it and hands it
// the keys that move its focused row; Tab in the editor takes the focused name.
#pragma once

#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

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

    static constexpr int kBorderWidth = 1;
    // The list's styles: rows selected, kept when unfocused, scrolled by rows; theme colours and
    // header look, content expansion; the one column fills the width.
    static constexpr DWORD kListWindowStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    static constexpr DWORD kListScrollItemStyle = 0x2002008, kListScrollItemExStyle = 0xA2F00000;

    // The names of the owner's grid as its style asks: functions, then range names, sorted.
    bool CreateFunctionList(CVzFormulaInplaceEdit& owner);
    // Shows only the names that begin with the prefix (as written, case-sensitively: the editor passes
    // it upper-cased) through the header's filter and focuses the first; false when none is left.
    bool ApplyFilter(const CString& strPrefix);
    // The focused row's name, or empty.
    CString GetFocusedName() const;
    bool IsFocusedFunction() const;
    // Page up and down, up and down move the focused row.
    void MoveFocus(UINT nKey);
    // Sized to the visible rows and shown without activation at the point, above the editor's top when
    // it does not fit below, inside the monitor's work area.
    void ShowUnder(CPoint ptTopLeft, int nEditorTop);
    // The rows the filter left.
    int GetShownCount() const { return GetRowCount(); }
    CString GetShownName(int nIndex) const;
    // Beside a focused function row, its description; otherwise the tip is hidden.
    virtual void UpdateDescriptionTip();
    const CVzPopupMenuTipWnd& GetDescriptionTip() const { return m_descriptionTip; }
    CRect GetBorders() const { return m_rcBorders; }
    COLORREF GetBorderColor() const { return m_clrBorder; }

protected:
    void OnBaseGridFocusChanged(CPoint ptOld, CPoint ptNew) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FocusRow(int nRow);
    // The two row icons from the program's resources; false when one is missing.
    bool LoadIcons();
    // The function a row names; null for a named range.
    CVzFormulaFunction* GetRowFunction(int nRow) const;
    void PaintBorders();

    CVzFormulaInplaceEdit* m_pOwner = nullptr;
    CRect m_rcBorders{kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth};
    COLORREF m_clrBorder = kBorderColor;
    int m_nMinVisibleRows = kMinVisibleRows;
    int m_nMaxVisibleRows = kMaxVisibleRows;
    CVzPopupMenuTipWnd m_descriptionTip;
};
