// The toolkit's combo box over the system "COMBOBOX" window: a record per item (enabled flag and
// coloured cells), keyboard navigation that skips disabled items, theme colours for the edit part,
// inline autocomplete and an autocomplete pop-up list. The themed frame is CVzComboBox's.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include <memory>
#include <vector>

#include "toolkit/controls/combo/VzComboEditCtrlHook.h"
#include "toolkit/core/animation/VzAnimationSingleton.h"
#include "toolkit/core/hooks/VzHookSpy.h"

class CVzComboBoxFilterPopupListBox;
class CVzComboBoxPopupListBox;
class CVzPopupMenuTipWnd;
template <class T> class CVzNCSB;

class CVzComboBoxBase : public CComboBox, public CVzHookSpy, public CVzAnimationSingleton
{
    DECLARE_DYNCREATE(CVzComboBoxBase)
public:
    // Option bits.
    static constexpr BYTE kOptInlineComplete = 0x01;
    static constexpr BYTE kOptCaseSensitive = 0x02;
    static constexpr BYTE kOptFilterPopup = 0x04;
    static constexpr BYTE kOptEditContextMenu = 0x08;
    static constexpr BYTE kOptNotifyProgrammatic = 0x10;
    static constexpr BYTE kOptInitialized = 0x20;
    static constexpr BYTE kOptCompleteNext = 0x40;
    // Posted to itself: a chosen item may be disabled; and inline completion (wParam: complete).
    static constexpr UINT kMsgCheckDisabledChoice = WM_USER + 123;
    static constexpr UINT kMsgInlineComplete = WM_USER + 124;
    static constexpr UINT_PTR kTooltipId = 1;
    static constexpr int kTipMaxWidth = 250;
    static constexpr int kDefaultTipStyle = 4;
    // The animation client's own default: 5 steps of 40 ms.
    static constexpr int kAnimationStepCount = 5, kAnimationStepTime = 40;

    struct LB_ITEM
    {
        static constexpr BYTE kEnabled = 0x01;
        struct CELL
        {
            DWORD m_nValue = 0;
            COLORREF m_clrText = COLORREF(-1);
            COLORREF m_clrBack = COLORREF(-1);
            CString m_strText;
        };
        BYTE m_nFlags = kEnabled;
        std::vector<std::unique_ptr<CELL>> m_arrCells;

        bool IsEnabled() const { return (m_nFlags & kEnabled) != 0; }
        // The first cell's text, empty without cells.
        CString FirstText() const;
    };

    CVzComboBoxBase();
    ~CVzComboBoxBase() override;

    virtual void PaintComboFrame(bool bPushed, bool bHover, CDC* pDC) {}
    using CDropDownList = CVzNCSB<CVzComboBoxPopupListBox>;
    virtual CDropDownList* CreateDropDownListWnd();
    // Wraps the combo's list window (once); null for a handle that is not a window, or another list.
    virtual CDropDownList* AttachDropDownList(HWND hWndList);
    virtual bool InitializeCombo();
    virtual CVzComboEditCtrlHook* HookEditChild();
    virtual CVzComboEditCtrlHook* GetEditCtrl();

    // The autocomplete pop-up list.
    virtual CVzComboBoxFilterPopupListBox* CreateFilterPopup();
    virtual void HideFilterPopup();
    virtual void FillFilterPopup(LPCTSTR lpszTyped);
    virtual void AcceptFilterSelection();
    virtual void SyncFilterSelection();
    virtual void SelectComboItemFromFilter(bool bKeepEditSelection);
    virtual CSize GetFilterPopupMinSize() const { return CSize(40, 20); }
    virtual CSize GetFilterPopupDefaultSize() const { return CSize(-1, -1); }
    void ShowFilterPopup(LPCTSTR lpszTyped);
    void OnEditUpdate();
    CVzComboBoxFilterPopupListBox* GetFilterPopup() const;
    // An item's text as the pop-up matches it: with the common address prefixes removed.
    static CString FilterKeyOf(const CString& strItem);

    // ---- tool tips ----
    // The menu site's shared tip window; null with tip style 0 (then the system tool tip shows the text).
    virtual CVzPopupMenuTipWnd* GetTipWnd();
    // Shows the toolkit tip window for the rectangle (screen coordinates) in the tip style's shape.
    virtual void ShowTipWnd(CVzPopupMenuTipWnd* pTipWnd, const RECT& rcWindow);
    virtual int GetTipMaxWidth(LPCTSTR lpszText) const { return kTipMaxWidth; }
    // Nothing for a null or empty text.
    void SetTooltipText(LPCTSTR lpszText, bool bActivate = true);
    void ActivateTooltip(bool bActivate);
    // Creates the system tool tip (inactive) when it has no window yet.
    void EnsureTooltipCtrl();
    CToolTipCtrl& GetTooltipCtrl() { return m_wndToolTip; }
    // On a tool bar, the bar's tip for the point of the window (this combo or its edit) becomes this
    // combo's tip text; true when the bar answered so.
    bool TakeToolBarTip(const CWnd& wndHit, CPoint point, TOOLINFO* pTI) const;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    virtual HFONT GetComboFont() const;
    // The font items are painted and measured in: GetComboFont, or the theme's default font when an
    // override answers none.
    HFONT GetItemFont();
    virtual COLORREF GetBkColor() const { return m_clrBack; }
    virtual COLORREF GetTextColor() const { return m_clrText; }

    // Item drawing.
    virtual CSize GetItemCellPadding(int nItem) const { return CSize(2, 0); }
    virtual CSize GetItemCellSpacing() const { return CSize(4, 0); }
    virtual int GetColumnWidth(int nCell) const;
    virtual void PaintItemCells(CDC& dc, const RECT& rcItem, CSize sizeInset, UINT nState,
                                const LB_ITEM* pItem);
    virtual void MeasureItemCells(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override {}

    // Every message of the list window first; true ends its processing with the result.
    virtual bool PreFilterDropDownListMessage(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return false;
    }
    virtual void PostFilterDropDownListMessage(LRESULT lResult, UINT message, WPARAM wParam, LPARAM lParam) {}
    CDropDownList* GetDropDownList() const { return m_pDropDownList; }
    HWND GetDropDownListWnd() const { return m_hWndDropDownList; }

    bool IsItemEnabled(int nIndex) const;
    LB_ITEM* GetItemRecord(int nIndex) const;
    int GetItemRecordCount() const { return int(m_arrItems.size()); }
    // The index of the combo item that has this record, or -1.
    int FindItemRecord(const LB_ITEM* pItem) const;

    HWND GetBridgeWindow() const override { return m_hWnd; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool OnHookSpyFallback(MSG& msg) override;

    BYTE m_nOptions = kOptInlineComplete | kOptEditContextMenu | kOptCompleteNext;
    COLORREF m_clrBack = COLORREF(-1);
    COLORREF m_clrText = COLORREF(-1);
    // Widths of cells by cell index (see GetColumnWidth).
    CMap<int, int, int, int> m_mapColumnWidths{10};
    // 0: the system tool tip only.
    int m_nTipStyle = kDefaultTipStyle;
    CString m_strTipText;
    bool m_bTipActive = false;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    bool IsOwnerDrawn() const { return (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    bool IsSimple() const { return (GetStyle() & 0x3) == CBS_SIMPLE; }
    // Owner-drawn items are this combo's to paint and measure only with strings or auto-scroll. A combo
    // that is not owner-drawn always keeps strings: its pop-up list paints them.
    bool DrawsItems() const
    {
        return !IsOwnerDrawn() || (GetStyle() & (CBS_HASSTRINGS | CBS_AUTOHSCROLL)) != 0;
    }
    bool HasFocusWithin() const;
    void NotifyParent(UINT nCode);
    // The theme colour of an index for this combo.
    COLORREF ThemeColor(int nIndex);

    CVzComboEditCtrlHook m_wndEditHook;
    HWND m_hWndDropDownList = NULL;
    // Not owned: the wrapper deletes itself with the list window.
    CDropDownList* m_pDropDownList = nullptr;

private:
    bool NavigateKey(UINT nVirtKey);
    void UpdateRecordsAfter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT lResult, int nOldSel);
    void CheckDisabledChoice();
    void CompleteInline(bool bComplete);
    HBRUSH ColorQuery(CDC* pDC);
    void ResetRecords() { m_arrItems.clear(); }
    // The toolkit tip for a mouse move with no button down (WM_MOUSEMOVE).
    void OnTipMouseMove(WPARAM wParam);
    // The wrapper forgets this combo when the combo goes first.
    void UnlinkDropDownList();

    CString m_strTextBeforeSelection;
    CToolTipCtrl m_wndToolTip;
    COLORREF m_clrBrush = COLORREF(-1);
    CBrush m_brush;
    std::vector<std::unique_ptr<LB_ITEM>> m_arrItems;
    std::unique_ptr<CVzNCSB<CVzComboBoxFilterPopupListBox>> m_pFilterPopup;
    int m_nFilterPopupWidth = -1;
    int m_nFilterPopupHeight = -1;
    bool m_bCompleting = false;
};
