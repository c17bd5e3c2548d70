// The record the tree control keeps for each of its items: check box or radio button, value part with
// its editor kind and text, progress range, colours, font style bits, icon indexes and the drop-down
// entries of combo-box value editors. The control owns one per item; derived trees keep their own data
// in the user-data field.
#pragma once

#include "toolkit/controls/tree/VzTreeCtrl.h"

struct CVzTreeCtrl::COMBOBOXITEMDATA_t
{
    CString m_strText;
    DWORD m_dwData = 0;

    // A null text becomes empty.
    explicit COMBOBOXITEMDATA_t(LPCTSTR lpszText = nullptr, DWORD dwData = 0)
        : m_strText(lpszText ? lpszText : _T("")), m_dwData(dwData)
    {
    }
};

struct CVzTreeCtrl::TREEITEMINFO_t
{
    // Flag bits.
    static constexpr BYTE kSelected = 0x01, kDisabled = 0x02, kBold = 0x04, kItalic = 0x08, kUnderline = 0x10;
    static constexpr int kDefaultProgressMaximum = 100;
    static constexpr int kDefaultDropDownHeight = 200;

    TREEITEMINFO_t() = default;
    TREEITEMINFO_t(const TREEITEMINFO_t&) = delete;
    TREEITEMINFO_t& operator=(const TREEITEMINFO_t&) = delete;

    bool IsSelected() const { return (m_nFlags & kSelected) != 0; }
    bool IsDisabled() const { return (m_nFlags & kDisabled) != 0; }
    void SetFlag(BYTE nFlag, bool bOn) { m_nFlags = BYTE(bOn ? m_nFlags | nFlag : m_nFlags & ~nFlag); }

    // Appends a copy; answers its index.
    int AddComboItem(const COMBOBOXITEMDATA_t& item);
    // A negative index or one past the end appends. Without bCopy the record takes the entry itself and
    // owns it from then on. Answers the index, -1 for a null entry (which is then not kept).
    int InsertComboItem(int nIndex, COMBOBOXITEMDATA_t* pItem, bool bCopy);
    int GetComboItemCount() const { return int(m_comboItems.size()); }
    // Null outside the entries.
    COMBOBOXITEMDATA_t* GetComboItem(int nIndex) const;
    // Raises CUserException outside the entries.
    COMBOBOXITEMDATA_t& GetComboItemRef(int nIndex) const;
    // Deletes up to nCount entries from nStart (a negative count: to the last one); nothing for a start
    // outside the entries. Answers how many went.
    int RemoveComboItems(int nStart, int nCount = -1);

    COLORREF m_clrText = kNoColor;
    COLORREF m_clrBackground = kNoColor;
    COLORREF m_clrSelectedText = kNoColor;
    COLORREF m_clrSelectedBackground = kNoColor;
    COLORREF m_clrDisabledText = kNoColor;
    COLORREF m_clrDisabledBackground = kNoColor;
    COLORREF m_clrHoverText = kNoColor;
    BYTE m_nFlags = 0;
    int m_nCheckKind = checkNone;
    int m_nEditorKind = editorNone;
    int m_nCheckState = 0;
    CString m_strRadioGroup;
    int m_nIcon = -1;
    int m_nIconExpanded = -1;
    int m_nProgressMinimum = 0;
    int m_nProgressMaximum = kDefaultProgressMaximum;
    int m_nProgressValue = 0;
    DWORD_PTR m_dwUserData = 0;
    int m_nValueWidth = 0;
    int m_nDropDownHeight = kDefaultDropDownHeight;
    CString m_strValue;
    DWORD m_dwEditorStyle = 0;
    DWORD m_dwLabelEditorStyle = 0;
    std::vector<std::unique_ptr<COMBOBOXITEMDATA_t>> m_comboItems;
};
