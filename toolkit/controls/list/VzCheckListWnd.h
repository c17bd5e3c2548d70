// CVzCheckListWnd: an owner-drawn list box whose items carry a check box (two or three states) and an
// enabled flag. It draws the boxes through the theme (or visual styles, or classic frame controls), lets
// Space, clicks on a box and double clicks change them, and notifies its parent; the caller's item data
// keeps working because it is stored inside the list's own per-item record.
#pragma once

#include "framework/include/afxwin.h"

#include <set>

#include "toolkit/paint/VzPmHolderBridge.h"

class CVzCheckListWnd : public CListBox, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzCheckListWnd)
public:
    // WM_COMMAND code sent to the parent after every change of a check by the user.
    static constexpr WORD kNotifyCheckChange = 40;
    // Option bit: the theme draws and measures the boxes.
    static constexpr BYTE kThemeCheckBoxes = 0x01;

    CVzCheckListWnd();
    ~CVzCheckListWnd() override;

    // 0 unchecked, 1 checked, 2 indeterminate; 0 for an item without a record.
    int GetCheck(int nItem) const;
    // State 2 is refused unless the check style is a three-state one.
    void SetCheck(int nItem, int nCheck);
    bool IsItemEnabled(int nItem) const;
    // A disabled item's check cannot be changed by the user and is drawn disabled.
    void Enable(int nItem, bool bEnabled);
    // Every selected enabled item.
    void SetCheckForSelection(int nCheck);
    // The item under the client point, -1 for none; bOnCheck when the point is on its box.
    int HitTestCheck(CPoint point, bool& bOnCheck);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    virtual HFONT GetItemFont(int nItem);
    virtual void GetTextMargins(RECT& rcMargins, int nItem);
    virtual void GetCheckMargins(RECT& rcMargins, int nItem);
    virtual void GetCheckSize(SIZE& size, CDC& dc, int nItem);
    virtual void PaintCheckBox(CDC& dc, const RECT& rect, int nItem);

    HWND GetBridgeWindow() const override { return m_hWnd; }

    BYTE m_nOptions = kThemeCheckBoxes;
    // A BS_ button type: BS_CHECKBOX and BS_AUTOCHECKBOX, BS_3STATE and BS_AUTO3STATE, or the radio look.
    DWORD m_dwCheckStyle = BS_AUTOCHECKBOX;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

private:
    struct ITEMDATA
    {
        int m_nCheck = 0;
        int m_bEnabled = 1;
        DWORD_PTR m_dwUserData = 0;
    };

    // The item's record when its data is one this list made; other values are the caller's raw data
    // (set before the list was attached, or by code that went round it).
    ITEMDATA* RecordOf(DWORD_PTR dwData) const;
    DWORD_PTR RawItemData(int nItem) const;
    // The item's record, made (keeping any raw data as user data) when it has none; null on failure.
    ITEMDATA* EnsureRecord(int nItem);
    void FreeRecord(ITEMDATA* pRecord);
    DWORD_PTR UserDataOf(DWORD_PTR dwData) const;
    bool IsThreeState() const;
    int NextState(int nCheck) const;
    int FindUserData(int nStart, DWORD_PTR dwData) const;
    // A click (or double click) on an item: the next state for it and, in a multiple-selection list
    // whose item is selected, for the whole selection (true: the click is done).
    bool ToggleByMouse(int nItem);
    bool OnSpace();
    void NotifyCheckChange();

    std::set<ITEMDATA*> m_records;
};
