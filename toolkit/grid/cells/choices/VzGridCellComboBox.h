// CVzGridCellComboBox: a text cell with a list of items to choose from; the selected item's text is
// the cell's text, and the cell may be restricted to the item texts. Item icons are indexes into the
// cell's own image list: the list icon before the item's text in the drop-down (another one while the
// item is highlighted there) and the cell icon the cell shows while the item is selected.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellString.h"

#include "framework/include/AfxImageList.h"

#include <memory>
#include <vector>

class CVzGridCellComboBox : public CVzGridCellString
{
    DECLARE_SERIAL(CVzGridCellComboBox)
public:
    struct ITEM_INFO
    {
        ITEM_INFO() = default;
        ITEM_INFO(const ITEM_INFO&) = default;
        ITEM_INFO& operator=(const ITEM_INFO&) = default;
        virtual ~ITEM_INFO() = default;

        CString strText;
        DWORD dwValue = 0;
        int nListIcon = -1;
        int nCellIcon = -1;
        int nHighlightedListIcon = -1;
        int nIndent = 0; // levels
        int nCheck = 0;
        bool bEnabled = true;
        COLORREF textColor = CLR_INVALID;
        COLORREF bkColor = CLR_INVALID;
    };

    // Pixels of one indent level in the drop-down list.
    static constexpr int kIndentStep = 10;
    // The item list's flags: sorted, and the direction of the last sort.
    static constexpr BYTE kItemsSorted = 0x1, kItemsAscending = 0x2;

    // The items in display order, owned; sorted in the owning cell's item order
    // (VzGridCellComboBoxItems.cpp).
    class CComboItemsArray
    {
    public:
        explicit CComboItemsArray(const CVzGridCellComboBox& owner) : m_owner(owner) {}
        CComboItemsArray(const CComboItemsArray&) = delete;
        CComboItemsArray& operator=(const CComboItemsArray&) = delete;
        virtual ~CComboItemsArray() = default;

        int GetSize() const { return int(m_items.size()); }
        ITEM_INFO* GetAt(int nIndex) const { return m_items[size_t(nIndex)].get(); }
        // Null is not stored.
        void InsertAt(int nIndex, std::unique_ptr<ITEM_INFO> pItem);
        void Add(std::unique_ptr<ITEM_INFO> pItem) { InsertAt(GetSize(), std::move(pItem)); }
        // Deletes every item.
        void RemoveAll() { m_items.clear(); }
        // The index of the item, -1 when it is not held.
        int Find(const ITEM_INFO* pItem) const;

        // The owner's order of the two items: -1, 0 or 1.
        virtual int CompareElements(int nFirst, int nSecond) const;
        // Exchanges the two items; each stays the same object.
        virtual void SwapElements(int nFirst, int nSecond);
        // Records the direction, orders the items and marks them sorted; a compare that raises
        // leaves them partly ordered and unmarked and passes the exception on.
        void Sort(bool bAscending);
        // kItemsSorted once a sort finished, kItemsAscending when the last sort was ascending.
        BYTE GetFlags() const { return m_nFlags; }

    private:
        std::vector<std::unique_ptr<ITEM_INFO>> m_items;
        BYTE m_nFlags = kItemsAscending;
        const CVzGridCellComboBox& m_owner;
    };

    explicit CVzGridCellComboBox(CVzGridDataProvider* pDataProvider = nullptr);
    ~CVzGridCellComboBox() override;

    // The text part, the items, the selection, the restriction and the image list (a byte telling
    // whether one follows).
    void Serialize(CArchive& ar) override;
    // A value of its own only when its text is not restricted to the items.
    bool IsCellObject() const override { return !IsRestrictedToItems(); }
    // No items, no text, marked empty.
    void Empty() override;
    // From another combo box its items, restriction and selection.
    void Assign(const CVzGridCell& other) override;
    // Restricted: the matching item (case-insensitive) is selected, no match clears the text.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // Restricted: DISP_E_PARAMNOTFOUND for a text no item has.
    HRESULT ParseText(LPCTSTR pszText) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // Inserts at the position (a negative one or past the end appends); the index used.
    int AddItem(LPCTSTR pszText, DWORD dwValue, int nPosition = -1);
    int AddItemAtEnd(LPCTSTR pszText, DWORD dwValue) { return AddItem(pszText, dwValue, -1); }
    int GetCount() const { return m_items.GetSize(); }
    bool IsValidItemIndex(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }
    ITEM_INFO* GetItemInfo(int nIndex) const { return IsValidItemIndex(nIndex) ? m_items.GetAt(nIndex) : nullptr; }
    // An item's text (null for a bad index) and its value (0 for a bad index).
    LPCTSTR GetItemText(int nIndex) const;
    DWORD GetItemLParam(int nIndex) const;
    // An item's own colours, and its check state (0 for a bad index); -1 colours for a bad index.
    COLORREF GetItemTextColor(int nIndex) const;
    COLORREF GetItemBkColor(int nIndex) const;
    int GetItemCheck(int nIndex) const;
    // An item's indent in the list in pixels: its indent level times one step.
    virtual int GetItemIndent(int nIndex) const;
    virtual int GetIndentStep() const { return kIndentStep; }
    bool SetItemCheck(int nIndex, int nCheck);
    void SetAllItemsCheck(int nCheck);
    // The first item after the start (wrapping; -1 starts at the first) whose text matches, or -1;
    // a null text raises the invalid-argument exception.
    int FindItemText(LPCTSTR pszText, int nStart, bool bExact) const;
    void ResetContent();
    int GetCurSel() const { return m_nSelected; }
    // -1 clears; false for an index that names no item. With bSetText the text follows.
    bool SetCurSel(int nIndex, bool bSetText);
    bool IsRestrictedToItems() const { return m_bRestricted; }
    bool SetRestrictToItems(bool bRestrict);
    // The next or previous item, wrapping; with nothing selected the first or the last.
    void StepSelection(bool bForward);

    // ---- keys, stepping and the drop-down list ----
    // Type-ahead on the focused cell when typing does not start editing.
    bool OnKey(CVzGridWnd& grid, int nKeyEvent, UINT nChar, UINT nRepeat, UINT nFlags) override;
    // Keys, wheel and double clicks of a restricted cell's editor step through the items.
    bool OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor) override;
    bool CanStepUp(const GridCellPlace& place) override;
    bool CanStepDown(const GridCellPlace& place) override;
    // Up selects the previous item, down the next, wrapping.
    bool StepUp(const GridCellPlace& place) override;
    bool StepDown(const GridCellPlace& place) override;
    // A combo box without items has its drop-down button disabled.
    bool QueryButtonInfo(int nKind, const GridCellPlace& place, GridCellButtonInfo& info) override;
    bool OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    bool OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info) override;
    void MeasureListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info, LPMEASUREITEMSTRUCT pMeasure) override;
    // An entry starts at its item's indent, its text in the item's font.
    void PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info, LPDRAWITEMSTRUCT pDraw) override;
    // The font of one item's text in the list (the caller deletes it); null: the grid's font.
    virtual HFONT CreateItemFont(CVzGridWnd* pGrid, int nIndex) const { return nullptr; }

    // ---- Item icons (VzGridCellComboBoxIcons.cpp) ----
    // Keeps a duplicate of the list (none for null or an empty list).
    void SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const { return m_pImageList.get(); }
    // The item's three icons from the image list; each stays empty for an index the list lacks.
    void GetItemIcons(int nIndex, CVzCmdIcon& listIcon, CVzCmdIcon& highlightedListIcon,
                      CVzCmdIcon& cellIcon) const;
    // The selected item's cell icon, else the cell's own.
    CSize GetIconSize() const override;
    void PaintIcon(CDC& dc, const GridCellPlace& place, const CRect& rcIcon) override;

    // ---- Value and look (VzGridCellComboBoxValue.cpp) ----
    // Text typed into an unrestricted editor selects the item it names (none when it names none).
    void OnEditComplete(const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszText, bool bApply) override;
    // Without a colour of the cell's own, the selected item's colours, unless the grid shows the
    // cell selected.
    COLORREF GetTextColorForState(const GridCellPlace& place) const override;
    COLORREF GetBkColorForState(const GridCellPlace& place) const override;
    // The index of the item, -1 when it is none of this cell's.
    int FindItemIndex(const ITEM_INFO* pItem) const;
    // Sets the enabled bit; the item, null for a bad index.
    ITEM_INFO* SetItemEnabled(int nIndex, bool bEnabled);
    // By text (ordinal), check state, enabled bit, colours, indent, icons, value: -1, 0 or 1.
    virtual int CompareItems(const ITEM_INFO& left, const ITEM_INFO& right) const;
    // Orders the items; the selection follows its item. A compare that raises leaves the order
    // unfinished and unmarked: false, with the last error ERROR_INVALID_PARAMETER.
    bool SortItems(bool bAscending);
    // kItemsSorted once a sort finished, kItemsAscending when the last sort was ascending.
    BYTE GetItemsFlags() const { return m_items.GetFlags(); }

protected:
    // The entry of one item: its indent, icon and font, its colours under the text part, and a focus
    // rectangle over the text part of a selected entry (enabled ones only, unless asked).
    void PaintComboEntry(CVzPopupInplaceListBox& list, GridCellEventInfo& info, LPDRAWITEMSTRUCT pDraw,
                         bool bFocusWhenDisabled);
    // The first item after the selected one, wrapping, whose text starts with the character; -1 none.
    int FindTypedItem(TCHAR ch, bool bSkipDisabled) const;
    // Puts the selected item's text into the editor, all of it selected.
    void ShowSelectionIn(HWND hWndEditor) const;

private:
    int m_nSelected = -1;
    bool m_bRestricted = false;
    std::unique_ptr<CImageList> m_pImageList;
    CComboItemsArray m_items{*this};
};
