// CVzTreeCtrl: the toolkit's tree control over the system tree view. The native control keeps the items
// (texts, relations, expanded states, caret, drop highlight, insert mark, scrolling); this class keeps a
// record per item (check box or radio button, a value part with its editor kind, colours, font style,
// icons, drop-down entries), its own multi-selection, an item layout of eight parts with its hit test,
// and paints, takes mouse and keyboard input and edits labels and values in place itself. The
// application's block, output and filter trees derive from it.
#pragma once

#include "framework/include/afxcmn.h"

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/core/hooks/VzHookSpy.h"

class CVzPaintManager;

class CVzTreeCtrl : public CTreeCtrl, public CVzHookSpy
{
    DECLARE_DYNCREATE(CVzTreeCtrl)
public:
    struct COMBOBOXITEMDATA_t;
    struct TREEITEMINFO_t;
    class CInplaceEdit;
    class CInplaceComboBox;

    static constexpr COLORREF kNoColor = COLORREF(-1);

    // Tree style bits (m_dwTreeStyle).
    static constexpr DWORD kStyleMultiSelect = 0x80000000, kStyleSelectDisabled = 0x40000000,
                           kStyleCaretOnDisabled = 0x20000000, kStyleRangeThroughCollapsed = 0x10000000,
                           kStyleCtrlToggle = 0x08000000, kStyleHoverOnDisabled = 0x04000000,
                           kStyleInheritDisabled = 0x02000000;
    // Tree extended style bits (m_dwTreeStyleEx).
    static constexpr DWORD kExStyleHotButtons = 0x80000000, kExStyleHotCheckBoxes = 0x40000000,
                           kExStyleHotRadioButtons = 0x20000000, kExStyleHandOnDisabled = 0x04000000,
                           kExStyleHoverTracking =
                               kExStyleHotButtons | kExStyleHotCheckBoxes | kExStyleHotRadioButtons;

    // Hit codes of HitTestItemParts.
    static constexpr UINT kHitNowhere = TVHT_NOWHERE, kHitIcon = TVHT_ONITEMICON,
                          kHitLabel = TVHT_ONITEMLABEL, kHitIndent = TVHT_ONITEMINDENT,
                          kHitButton = TVHT_ONITEMBUTTON, kHitRight = TVHT_ONITEMRIGHT, kHitCheck = 0x80,
                          kHitValue = 0x100;

    // The parts of an item's layout.
    enum ItemPart
    {
        partRow = 0,
        partIndent = 1,
        partButton = 2,
        partCheck = 3,
        partIcon = 4,
        partLabel = 5,
        partValue = 6,
        partRight = 7,
        partCount = 8
    };
    enum CheckKind
    {
        checkNone = 0,
        checkRadio = 1,
        checkBox = 2,
        checkThreeState = 3
    };
    enum EditorKind
    {
        editorNone = 0,
        editorEdit = 1,
        editorDropDown = 2,
        editorDropDownList = 3,
        editorThemedProgress = 4,
        editorBlockProgress = 5,
        editorSolidProgress = 6,
        editorMovingBlockProgress = 7
    };
    // Layout gaps, indexes into m_arrGaps.
    enum Gap
    {
        gapBeforeCheck = 0,
        gapAfterCheck,
        gapBeforeIcon,
        gapAfterIcon,
        gapBeforeLabel,
        gapBeforeValue,
        gapExtraBeforeValue,
        gapAfterValue,
        gapCount
    };
    // The eight fonts, by bold (1), italic (2) and underline (4).
    static constexpr int kFontCount = 8;
    static constexpr int kFontBold = 1, kFontItalic = 2, kFontUnderline = 4;

    // Timers.
    static constexpr UINT_PTR kTimerHoverWatch = 13, kTimerDelayedFocus = 666, kTimerDelayedEdit = 667;
    static constexpr UINT kHoverWatchPeriod = 100, kDelayedFocusPeriod = 500;
    // Mouse buttons and events of DispatchMouseButton.
    static constexpr int kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4;
    static constexpr int kEventPress = 0, kEventRelease = 1, kEventDoubleClick = 2;
    // Content-expand options of the label tip.
    static constexpr DWORD kLabelTipFlags = 0x0001E04F;
    static constexpr UINT kHandCursorResource = 30264;
    static constexpr int kDefaultLabelInset = 3;
    // The label editor reaches this far past the label box.
    static constexpr int kLabelEditorExtraWidth = 6;

    // Sent to the parent: wParam the control, lParam 1 the caret moved, 3 it moved by FocusItem with
    // the by-user argument, 0 it rested on the item for the delay.
    static const UINT g_nMsgTreeItemDelayedFocus;

    CVzTreeCtrl();
    ~CVzTreeCtrl() override;

    // ---- Records (virtual, in slot order) ----
    // Null or TVI_ROOT: the first root item's subtree, or every record when the tree is empty.
    virtual void DeleteItemInfoSubtree(HTREEITEM hItem);
    virtual void DeleteAllItemInfos();
    virtual void DeleteItemInfo(HTREEITEM hItem);
    virtual void OnDeleteItemInfo(TREEITEMINFO_t& info);
    virtual void OnItemContextMenu(HTREEITEM hItem, int x, int y, UINT nHit);

    // ---- Painting ----
    virtual void PaintTree(CDC& dc);
    virtual void PaintItem(HTREEITEM hItem, CDC& dc, const RECT& rcRow, bool bFocused, bool bDisabled,
                           bool bSelected, bool bCaret, bool bDropHighlight);
    virtual void PaintItemLines(HTREEITEM hItem, CDC& dc, int nIndent, const RECT& rcIndent, COLORREF clr);
    virtual void PaintExpandButton(HTREEITEM hItem, CDC& dc, const RECT& rcButton, COLORREF clrGlyph,
                                   COLORREF clrFill, COLORREF clrFrame);
    virtual void PaintItemBackground(HTREEITEM hItem, CDC& dc, const RECT& rect, bool bFocused,
                                     bool bDisabled, bool bSelected, bool bCaret, bool bDropHighlight,
                                     COLORREF clr);
    virtual void PaintItemLabel(HTREEITEM hItem, CDC& dc, const RECT& rcLabel, COLORREF clrText);
    virtual void PaintInsertMark(HTREEITEM hItem, CDC& dc, bool bAfter, COLORREF clr, const RECT& rcRow,
                                 const RECT& rcLabel);
    virtual CFont* GetItemFont(HTREEITEM hItem);
    virtual void PaintItemCheckBox(HTREEITEM hItem, CDC& dc, const RECT& rect);
    virtual void PaintItemRadioButton(HTREEITEM hItem, CDC& dc, const RECT& rect);
    virtual void PaintItemIcon(HTREEITEM hItem, CDC& dc, CVzCmdIcon& icon, const RECT& rect, BYTE nAlpha);
    virtual void PaintItemValue(HTREEITEM hItem, CDC& dc, const RECT& rcValue, COLORREF clrText);

    // ---- Input ----
    virtual bool OnItemClick(HTREEITEM hItem, UINT nHit, int nButton, int nEvent, UINT nFlags, int x, int y);
    virtual bool OnItemBeginDrag(HTREEITEM hItem, UINT nHit, int nButton, int nEvent, UINT nFlags, int x,
                                 int y);
    virtual void OnTrackHover(UINT nFlags, int x, int y);
    // Expands or collapses with TVN_ITEMEXPANDINGW (a non-zero answer vetoes) and TVN_ITEMEXPANDEDW.
    virtual bool ExpandWithNotify(HTREEITEM hItem, UINT nCode);
    virtual bool IsItemEffectivelyEnabled(HTREEITEM hItem);
    virtual void OnItemDelayedFocus(HTREEITEM hItem, bool bStart, bool bByUser);

    // ---- Layout ----
    virtual int GetCheckBoxWidth();
    // Any of the rectangle pointers may be null; false when the native control gives no label rectangle.
    virtual bool ComputeItemRects(HTREEITEM hItem, RECT* pRow, RECT* pIndent, RECT* pButton, RECT* pCheck,
                                  RECT* pIcon, RECT* pLabel, RECT* pValue, RECT* pRight);
    virtual int GetItemLabelWidth(HTREEITEM hItem);
    virtual HTREEITEM HitTestItemParts(int x, int y, UINT& nHit);
    virtual void ResetRadioGroup(HTREEITEM hItem, const CString& strGroup);

    // ---- Icons ----
    virtual void OnQueryIconList();
    virtual int GetIconCount();
    // A copy at 0..count; raises CUserException elsewhere.
    virtual void InsertIcon(const CVzCmdIcon& icon, int nIndex);
    virtual void RemoveIcons(int nIndex, int nCount);
    // Raises CUserException outside the list.
    virtual CVzCmdIcon& GetIcon(int nIndex);

    // ---- In-place editors ----
    virtual HWND CreateInplaceEditor(HTREEITEM hItem, const RECT& rcValue);
    virtual void CancelInplaceEditor();
    virtual void ApplyEditedText(const CString& strText, bool bLabelMode);

    // ---- Helpers ----
    virtual bool HasFocusWithin();
    virtual bool ItemHasNoChildren(HTREEITEM hItem);
    virtual BOOL DeleteChildItems(HTREEITEM hItem);
    virtual void OnHoverItemChanged(HTREEITEM hNewItem, UINT nNewHit, HTREEITEM hOldItem, UINT nOldHit);
    virtual void SetItemCursor(HTREEITEM hItem, UINT nHit);

    // ---- Records (non-virtual) ----
    // Raises CUserException for a null item or one the native control does not hold.
    TREEITEMINFO_t& ItemInfoRef(HTREEITEM hItem);
    // Made with defaults for an existing item without one; null for an item that does not exist;
    // CUserException for a null item.
    TREEITEMINFO_t* ItemInfoFindOrCreate(HTREEITEM hItem);
    bool ItemExists(HTREEITEM hItem) const;
    HTREEITEM GetCaretItem() const;

    // ---- Selection ----
    void FocusItem(HTREEITEM hItem, bool bSelect, bool bExclusive, bool bAutoExpand);
    void MarkItemSelected(HTREEITEM hItem, bool bSelect, bool bToggle = false);
    void SelectItemRange(HTREEITEM hFrom, HTREEITEM hTo, bool bSelect, bool bVisibleOnly, bool bTakeDisabled,
                         bool bToggle);
    // Selected children of the start item (the root level for null), in display order or reversed.
    void CollectSelectedItems(std::list<HTREEITEM>& items, HTREEITEM hStart = nullptr, bool bRecurse = true,
                              bool bDescendIntoSelected = false, bool bAtTail = true);
    void AppendSelectedItems(std::list<HTREEITEM>& items, HTREEITEM hStart, bool bRecurse,
                             bool bDescendIntoSelected, bool bAtTail);
    bool IsItemSelected(HTREEITEM hItem);
    bool IsItemEnabled(HTREEITEM hItem);
    bool IsItemExpanded(HTREEITEM hItem) const;
    HTREEITEM GetEditedItem() const { return m_hEditedItem; }
    HWND GetEditorWindow() const { return m_hWndEditor; }
    bool GetItemPartRect(HTREEITEM hItem, RECT& rect, int nPart);
    CVzCmdIcon* GetItemIcon(HTREEITEM hItem);
    void CheckRadioItem(HTREEITEM hItem);
    void SetSelectionAnchor(HTREEITEM hItem) { m_hSelectionAnchor = hItem; }
    HTREEITEM GetSelectionAnchor() const { return m_hSelectionAnchor; }
    HTREEITEM GetInsertMarkItem() const { return m_hInsertMarkItem; }
    HTREEITEM FindItemByText(HTREEITEM hStart, LPCTSTR lpszText, UINT nFirstRelation = TVGN_CHILD,
                             UINT nNextRelation = TVGN_NEXT);
    void CollectCaretAncestors(std::list<HTREEITEM>& items);
    HTREEITEM LastExistingItemInList(const std::list<HTREEITEM>& items);
    void AddIcon(const CVzCmdIcon& icon);
    void RemoveAllIcons();
    void RebuildFonts();
    // By kFontBold, kFontItalic and kFontUnderline.
    CFont& GetTreeFont(int nIndex) { return m_fonts[nIndex]; }

    // ---- Item walks ----
    HTREEITEM GetNextTreeItem(HTREEITEM hItem, bool bVisibleOnly);
    HTREEITEM GetPrevTreeItem(HTREEITEM hItem, bool bVisibleOnly);
    HTREEITEM GetNextEnabledItem(HTREEITEM hItem, bool bVisibleOnly, bool bTakeDisabled);
    HTREEITEM GetPrevEnabledItem(HTREEITEM hItem, bool bVisibleOnly, bool bTakeDisabled);
    HTREEITEM StepItems(HTREEITEM hItem, int nCount, int* pStepsDone, bool bVisibleOnly, bool bTakeDisabled);
    bool IsItemAbove(HTREEITEM hA, HTREEITEM hB, bool bVisibleOnly);
    bool IsAncestorItem(HTREEITEM hAncestor, HTREEITEM hItem, int nDepth = -1);
    int CountFullyVisibleItems(bool* pPartlyVisible = nullptr);

    // The common handler of the nine button messages.
    // True when the control handled the message; false leaves it to the native control.
    bool DispatchMouseButton(int nButton, int nEvent, UINT nFlags, int x, int y);

    // State a test or a derived class reads.
    HTREEITEM GetHoverItem() const { return m_hHoverItem; }
    UINT GetHoverHit() const { return m_nHoverHit; }
    int GetLastMouseEvent(int nButtonIndex) const { return m_nLastMouseEvents[nButtonIndex]; }
    CVzContentExpandWnd& GetContentExpandWnd() { return m_wndContentExpand; }
    int GetRecordCount() const { return int(m_itemInfos.size()); }

    // ---- Options (set by callers and derived classes) ----
    UINT m_nCheckToggleMask = kHitCheck;
    // 0 solid tree lines, 1 dotted.
    int m_nLineStyle = 1;
    // 0 square, 1 circle, 2 bitmaps.
    int m_nExpandButtonShape = 0;
    COLORREF m_clrButtonGlyph = kNoColor;
    COLORREF m_clrButtonBackground = kNoColor;
    COLORREF m_clrLines = kNoColor;
    COLORREF m_clrBackground = kNoColor;
    COLORREF m_clrProgressFrame = kNoColor;
    COLORREF m_clrProgressBackground = kNoColor;
    COLORREF m_clrProgressBar = kNoColor;
    DWORD m_dwTreeStyle = 0;
    DWORD m_dwTreeStyleEx = 0;
    bool m_bReadOnlyLabelEditor = false;
    int m_arrGaps[gapCount] = {1, 1, 1, 1, 1, 1, 1, 1};
    int m_nLabelLeftInset = kDefaultLabelInset;
    int m_nLabelRightInset = kDefaultLabelInset;
    // Expanded, collapsed, expanded hot, collapsed hot (button shape 2).
    CVzBitmap m_bmpExpand[4];
    UINT m_nDelayedFocusPeriod = kDelayedFocusPeriod;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;

    CVzPaintManager* Theme() const;
    COLORREF BackgroundColor() const;
    // The client rectangle less the control bars docked inside it.
    RECT ClientRectLessBars();

private:
    // ---- Window procedure pieces ----
    void OnPaint();
    void OnSetOrKillFocus(bool bLosing);
    LRESULT OnKeyDown(UINT nKey, LPARAM lFlags);
    void OnTimer(UINT_PTR nId);
    LRESULT OnContextMenu(HWND hWnd, LPARAM lParam);
    void OnCancelMode();
    LRESULT OnPaintItemContent(WPARAM wParam);
    HWND OnEditLabel(HTREEITEM hItem);
    void OnItemDeleting(HTREEITEM hItem);
    void RepositionBarsInside();

    // ---- Input pieces ----
    bool OnLeftPressOrRelease(HTREEITEM hItem, UINT nHit, int nEvent, UINT nFlags, int x, int y);
    void OnLeftDoubleClick(HTREEITEM hItem, UINT nHit);
    void OpenValueEditor(HTREEITEM hItem);
    void ToggleCheckByMouse(HTREEITEM hItem);
    bool CanTakeCaret(HTREEITEM hItem);
    bool CanBeSelected(HTREEITEM hItem);
    void RepaintWithContentExpand();
    void MoveCaretByKey(UINT nKey, HTREEITEM hTarget, bool bShift, bool bCtrl);
    HTREEITEM KeyTarget(UINT nKey, HTREEITEM hCaret);
    void SendDialogCommand(UINT nCommand);
    bool WaitForDragStart(int nButton, int x, int y);
    LRESULT NotifyParent(NMHDR& header);
    // NMTREEVIEW for clicks and drags: the item as the native control reports it, with its label.
    LRESULT NotifyItemEvent(UINT nCode, HTREEITEM hItem, UINT nMask, int x, int y, UINT nAction);
    void InvalidateItemRow(HTREEITEM hItem);
    void SetHover(HTREEITEM hItem, UINT nHit);
    void ShowLabelTipIfClipped(HTREEITEM hItem, int x, int y);
    void OnHoverWatchTimer();
    void CollectAllSelected(std::vector<HTREEITEM>& items, HTREEITEM hExcept);

    // ---- Painting pieces ----
    void PaintProgressValue(TREEITEMINFO_t& info, CDC& dc, const RECT& rcValue);
    void PaintOwnProgress(TREEITEMINFO_t& info, CDC& dc, const RECT& rcValue, int nKind);
    int CheckBoxThemeState(HTREEITEM hItem, TREEITEMINFO_t& info, DWORD dwHotBit);
    HTREEITEM LastVisibleItem();
    HCURSOR HandCursor();

    CFont m_fonts[kFontCount];
    std::unordered_map<HTREEITEM, std::unique_ptr<TREEITEMINFO_t>> m_itemInfos;
    BYTE m_nLastMouseEvents[3] = {};
    CVzContentExpandWnd m_wndContentExpand;
    HTREEITEM m_hSelectionAnchor = nullptr;
    HTREEITEM m_hInsertMarkItem = nullptr;
    // Bit 0: the mark goes after the item; bit 1: a WM_CANCELMODE is being handled.
    BYTE m_nInsertMarkFlags = 0;
    std::vector<std::unique_ptr<CVzCmdIcon>> m_icons;
    HTREEITEM m_hEditedItem = nullptr;
    HWND m_hWndEditor = nullptr;
    HCURSOR m_hCursorHand = nullptr;
    bool m_bOwnsCursorHand = false;
    HTREEITEM m_hHoverItem = nullptr;
    UINT m_nHoverHit = 0;
    HTREEITEM m_hDelayedFocusItem = nullptr;
    // The last right press asked for the context menu already.
    bool m_bContextMenuOnPress = false;

    // The item of the last left press and of the last left press that made a selection; one mouse
    // sequence at a time in the whole process.
    static HTREEITEM g_hPressedItem;
    static HTREEITEM g_hSelectionPressItem;

    static constexpr BYTE kInsertMarkAfter = 0x01, kCancelModeGuard = 0x02;
    // The action bits of a TVE_ code.
    static constexpr UINT kExpandActionMask = 0x0003;
};
