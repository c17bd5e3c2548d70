// CVzGridCell: the common interface of every grid value. The data providers own cells and copy,
// compare, clone and archive them through this class; value cells override the text and value
// operations. The grid window asks a cell to paint and measure itself, to hit-test and handle input
// and to create and follow its in-place editor; each of these asks the grid's hook first.
#pragma once

#include "framework/include/afx.h"

#include "toolkit/grid/cells/model/GridCellPlace.h"

#include <objbase.h>
#include <oleauto.h>

#include <new>

class CVzGridDataProvider;
class CVzCmdIcon;
class CVzPopupInplaceListBox;
class CVzPopupListBoxMenuWnd;
class CVzPopupMenuTipWnd;
class CVzContentExpandWnd;
class CToolTipCtrl;
class COleDateTime;
class COleDateTimeSpan;
class GridHitInfo;
class GridRangeSet;
class CVzGridWnd;
struct GridCellEventInfo;

// Style word bits of a cell.
enum : DWORD {
    kVzCellStyleAlignHorzMask = 0x00000003,
    kVzCellStyleAlignRight = 0x00000002,
    kVzCellStyleAlignCenter = 0x00000003,
    kVzCellStyleEndEllipsis = 0x00000008,
    kVzCellStyleAlignVertMask = 0x00000030,
    kVzCellStyleAlignTop = 0x00000010,
    kVzCellStyleAlignBottom = 0x00000020,
    kVzCellStyleNumbering = 0x00000080,
    kVzCellStyleIconHorzMask = 0x00000300,
    kVzCellStyleIconRight = 0x00000200,
    kVzCellStyleIconCenter = 0x00000300,
    kVzCellStyleFocusArrow = 0x00000800,
    kVzCellStyleIconVertMask = 0x00003000,
    kVzCellStyleIconTop = 0x00001000,
    kVzCellStyleIconBottom = 0x00002000,
    kVzCellStyleFocusArrowOnFocus = 0x00008000,
    kVzCellStyleCheckKindMask = 0x00030000,
    kVzCellStyleCheckBox = 0x00010000,
    kVzCellStyleRadio = 0x00020000,
    kVzCellStyleChecked = 0x00080000,
    kVzCellStyleSortArrow = 0x00100000,
    kVzCellStyleSortDescending = 0x00200000,
    kVzCellStyleUpDown = 0x00400000,
    kVzCellStyleUpPressed = 0x00800000,
    kVzCellStyleDownPressed = 0x01000000,
    kVzCellStyleDropDown = 0x02000000,
    kVzCellStyleDropDownPressed = 0x04000000,
    kVzCellStyleEllipsis = 0x08000000,
    kVzCellStyleEllipsisPressed = 0x10000000,
    kVzCellStyleReadOnly = 0x20000000,
    kVzCellStyleDefault = 0x40000000,
    kVzCellStyleNoEditor = 0x80000000,
};
// Extended style word bits the value layer itself reads.
enum : DWORD {
    kVzCellStyleExNoSortClick = 0x00000001,
    kVzCellStyleExNoHeaderDrag = 0x00000002,
    kVzCellStyleExNoEditorFrame = 0x00000004,
    kVzCellStyleExValueHidden = 0x00000008,
    kVzCellStyleExWordBreak = 0x00000010,
    kVzCellStyleExNoOuterSortArrow = 0x00000020,
    kVzCellStyleExNoTypingEdit = 0x00000040,
    kVzCellStyleExEmpty = 0x00000080,
    kVzCellStyleExTextFitsContent = 0x00000200,
    kVzCellStyleExVerticalSlider = 0x00000100,
    kVzCellStyleExEditorAutoWidth = 0x00000800,
    kVzCellStyleExNoPrint = 0x00001000,
    kVzCellStyleExEditorKeepsSelection = 0x00004000,
    kVzCellStyleExNoValidation = 0x00008000,
    kVzCellStyleExEllipsisDisabled = 0x00010000,
    kVzCellStyleExDropDownDisabled = 0x00020000,
    kVzCellStyleExUpDisabled = 0x00040000,
    kVzCellStyleExDownDisabled = 0x00080000,
    kVzCellStyleExDisabled = 0x00100000,
    kVzCellStyleExApplyEqualChoice = 0x00200000,
    kVzCellStyleExMultiLine = 0x00400000,
    // The number editors are rich edits, which can show the parts of the number in colours.
    kVzCellStyleExRichNumberEditor = 0x00800000,
};
// Key events a cell is given.
enum : int {
    kVzKeyUp = 0,
    kVzKeyDown = 1,
    kVzKeyChar = 2,
};
// Button kinds of a cell.
enum : int {
    kVzCellButtonEllipsis = 0,
    kVzCellButtonDropDown = 1,
    kVzCellButtonUp = 2,
    kVzCellButtonDown = 3,
};
// Clipboard commands of the grid's edit operations.
enum : DWORD {
    kVzClipboardCopy = 0x1,
    kVzClipboardCut = 0x2,
    kVzClipboardPaste = 0x4,
    kVzClipboardClear = 0x200,
    kVzClipboardDragCopy = 0x8000,
    kVzClipboardDragPaste = 0x10000,
};
// What a copy, cut, clear, paste or drop did, handed to each cell it took or placed
// (CVzGridCell::QueryClipboardHook).
struct GridClipboardHookInfo
{
    // The clipboard command (kVzClipboardCopy ... kVzClipboardDragPaste).
    DWORD dwOperation = 0;
    // The cell's place.
    int nColumn = -1, nRow = -1;
    // The ranges taken, or placed where they landed.
    const GridRangeSet* pRanges = nullptr;
    // How far a paste or a drop moved them.
    CSize offset;
    // The cells offered before this one.
    int nCounter = 0;
};

// A colour swatch a list entry shows before its text.
struct GridListSwatch
{
    COLORREF colour;
    CSize size;
};

class CVzGridCell : public CObject
{
    DECLARE_SERIAL(CVzGridCell)
public:
    static constexpr DWORD kDefaultStyle = kVzCellStyleDefault;
    static constexpr DWORD kDefaultStyleEx = kVzCellStyleExEmpty;
    static constexpr int kNoIndex = -1;
    static constexpr int kColorTableSize = 10;
    static constexpr TCHAR kPasswordChar = _T('*');
    // Auto-repeat period of the up and down buttons, in milliseconds.
    static constexpr UINT kStepRepeatPeriod = 300;

    explicit CVzGridCell(CVzGridDataProvider* pDataProvider = nullptr);
    // A cell that dies while its drop-down list is open no longer names itself as the list's cell.
    ~CVzGridCell() override;

    // Five base members, the owner not among them.
    void Serialize(CArchive& ar) override;

    // ---- Base members ----
    virtual DWORD GetUserData() const { return m_dwUserData; }
    virtual DWORD SetUserData(DWORD dwUserData);
    virtual DWORD GetStyle() const { return m_dwStyle; }
    // Returns the old style; with a non-zero mask the style becomes add | (style & ~remove).
    virtual DWORD ModifyStyle(DWORD dwAdd, DWORD dwRemove);
    virtual DWORD GetStyleEx() const { return m_dwStyleEx; }
    virtual DWORD ModifyStyleEx(DWORD dwAdd, DWORD dwRemove);
    virtual bool IsCellObject() const { return true; }
    virtual CVzGridDataProvider* GetDataProvider() const { return m_pDataProvider; }
    virtual CVzGridDataProvider* SetDataProvider(CVzGridDataProvider* pDataProvider);
    virtual bool IsValueHidden() const { return (m_dwStyleEx & kVzCellStyleExValueHidden) != 0; }
    virtual bool IsDisabled() const { return (m_dwStyleEx & kVzCellStyleExDisabled) != 0; }
    virtual bool IsEmpty() const { return (m_dwStyleEx & kVzCellStyleExEmpty) != 0; }
    // Marks the cell empty; value cells also drop their value.
    virtual void Empty();
    // Empty, then every base member to its default, the owner included.
    virtual void Reset();

    // ---- Copy and order ----
    // Copies another cell's content; the base copies the five base members.
    virtual void Assign(const CVzGridCell& other);
    // Compare with leading and trailing arguments left to overriding classes.
    virtual int CompareEx(int nLeading, const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask,
                          int nTrailing) const;
    // -1, 0 or 1: by the texts both cells keep, else by their values, then by the masked styles.
    virtual int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const;
    // Masked style, then masked extended style, as unsigned numbers; 0 when the style mask is 0.
    virtual int CompareStyles(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const;

    // ---- Text and value ----
    virtual void GetText(CString& strText) const;
    virtual void SetText(LPCTSTR pszText, bool bFlag);
    virtual void SetTextForward(LPCTSTR pszText, bool bFlag) { SetText(pszText, bFlag); }
    // The value as a VARIANT; the base gives its text as VT_BSTR, or VT_EMPTY for no text.
    virtual void GetVariant(VARIANT& value) const;
    // Text the cell keeps itself, so comparing needs no copy; null when it keeps none.
    virtual LPCTSTR GetTextBuffer() const { return nullptr; }
    // A new cell of this class with this content, from the allocator (the heap when null); null when
    // no memory is given. An exception raised by Assign gives the block back and passes on.
    virtual CVzGridCell* Clone(IMalloc* pMalloc) const;

    // ---- Layer members the base cell keeps none of ----
    virtual bool Data64(bool bSet, ULONGLONG& value);
    virtual bool IsStyleEx0100() const { return (m_dwStyleEx & kVzCellStyleExVerticalSlider) != 0; }
    virtual bool IsEditorAutoWidth() const { return (m_dwStyleEx & kVzCellStyleExEditorAutoWidth) != 0; }
    // Selector below 0 the minimum, 0 the current, above 0 the maximum extent.
    virtual bool Extent(bool bSet, int nSelector, int& nValue);
    virtual bool ExtraSpace(bool bSet, bool bBefore, int& nValue);
    virtual int GetIconIndex() const { return m_nIconIndex; }
    virtual int SetIconIndex(int nIndex);
    virtual int GetFontIndex() const { return m_nFontIndex; }
    virtual int SetFontIndex(int nIndex);

    // ---- Text as shown and typed ----
    // Empty for a disabled, hidden or empty cell, else the text.
    virtual void GetShownText(CString& strText) const;
    virtual TCHAR GetPasswordChar() const { return kPasswordChar; }
    // A non-empty text that the cell's value kind accepts (any, with no validation).
    virtual bool IsTextValid(LPCTSTR pszText) const;
    // Whether text typed on the focused cell may start an edit; a cell may rewrite it into the
    // editor's first text.
    virtual bool AcceptTypedText(CString& strText) const { return IsTextValid(strText); }
    // S_OK when the text suits the cell's value kind, else an error code.
    virtual HRESULT ParseText(LPCTSTR pszText) const;

    virtual bool IsStyleEx1000() const { return (m_dwStyleEx & kVzCellStyleExNoPrint) != 0; }
    virtual void ModifyStyleEx1000(bool bSet);

    // ---- Colour tables, join span and font attributes (kept by the template layers) ----
    // One entry of the ten-entry tables; CLR_INVALID where the cell keeps no table or the index is
    // outside it.
    virtual COLORREF SetTextColor(int nIndex, COLORREF color);
    virtual COLORREF GetTextColor(int nIndex) const;
    virtual COLORREF SetBkColor(int nIndex, COLORREF color);
    virtual COLORREF GetBkColor(int nIndex) const;
    // The tables as a whole, through the four entry operations above.
    virtual void ResetColorTables(bool bText, bool bBackground);
    virtual void AssignColorTables(const CVzGridCell& other, bool bText, bool bBackground);
    virtual int CompareColorTables(const CVzGridCell& other, bool bText, bool bBackground) const;
    virtual void SerializeColorTables(CArchive& ar);
    // The join span; 1 x 1 where the cell keeps none. Setting answers the span it replaced.
    virtual CSize SetJoin(int, int) { return CSize(1, 1); }
    virtual void GetJoin(int& nColumns, int& nRows) const;
    // The span the grid paints the cell at the position with; the kept span.
    virtual void GetJoinForPaint(const CVzGridWnd& grid, int nColumn, int nRow, int nColumnType, int nRowType,
                                 int& nColumns, int& nRows) const
    {
        GetJoin(nColumns, nRows);
    }
    virtual void ResetJoin() { SetJoin(1, 1); }
    virtual void AssignJoin(const CVzGridCell& other);
    virtual int CompareJoin(const CVzGridCell& other) const;
    virtual void SerializeJoin(CArchive& ar);
    // Font attributes: getters answer false for an unset attribute (always, where the cell keeps none).
    virtual void SetFontHeight(LONG) {}
    virtual bool GetFontHeight(LONG&) const { return false; }
    virtual void ResetFontHeight() {}
    virtual void SetFontWidth(LONG) {}
    virtual bool GetFontWidth(LONG&) const { return false; }
    virtual void ResetFontWidth() {}
    virtual void SetFontWeight(LONG) {}
    virtual bool GetFontWeight(LONG&) const { return false; }
    virtual void ResetFontWeight() {}
    virtual void SetFontItalic(bool) {}
    virtual bool GetFontItalic(bool&) const { return false; }
    virtual void ResetFontItalic() {}
    virtual void SetFontUnderline(bool) {}
    virtual bool GetFontUnderline(bool&) const { return false; }
    virtual void ResetFontUnderline() {}
    virtual void SetFontStrikeOut(bool) {}
    virtual bool GetFontStrikeOut(bool&) const { return false; }
    virtual void ResetFontStrikeOut() {}
    virtual int SetFontCharSet(int) { return -1; }
    virtual bool GetFontCharSet(BYTE&) const { return false; }
    virtual int ResetFontCharSet() { return -1; }
    virtual int SetFontQuality(int) { return -1; }
    virtual bool GetFontQuality(BYTE&) const { return false; }
    virtual int ResetFontQuality() { return -1; }
    virtual void SetFontFaceName(LPCTSTR) {}
    virtual bool GetFontFaceName(CString&) const { return false; }
    virtual void ResetFontFaceName() {}

    // ---- Clipboard ----
    // Whether the command applies to the cell at (nColumn, nRow) of the grid; cut, clear and the pastes
    // empty it first.
    virtual bool OnClipboardCommand(DWORD dwCommand, CVzGridWnd& grid, int nColumn, int nRow);
    // Offered to each cell a copy, cut or clear took and each one a paste or a drop placed; a cell that
    // refers to others (a formula) follows the move here. 0: nothing to do.
    virtual LRESULT QueryClipboardHook(CVzGridWnd& grid, const GridClipboardHookInfo& info) { return 0; }
    // The text the clipboard's text form shows of the cell: its text.
    virtual void GetClipboardText(CString& strText) const { GetText(strText); }

    // ---- Paint, layout and measure ----
    // Paints the background when the cell or the theme has its own; false leaves it to the grid.
    virtual bool PaintBackground(CDC& dc, const GridCellPlace& place);
    // The whole cell over its background; answers PaintContent's answer.
    virtual bool Paint(CDC& dc, const GridCellPlace& place);
    virtual void PaintText(CDC& dc, const GridCellPlace& place, const CRect& rcText);
    virtual bool PaintContent(CDC& dc, const GridCellPlace& place, const CRect& rcContent);
    virtual void PaintSortArrow(CDC& dc, const GridCellPlace& place, const CRect& rcArrow);
    virtual void PaintButton(CDC& dc, const GridCellPlace& place, const CRect& rcButton, int nKind, bool bPressed,
                             bool bHover, bool bFocus, bool bEnabled);
    virtual void PaintIcon(CDC& dc, const GridCellPlace& place, const CRect& rcIcon);
    virtual void PaintCheck(CDC& dc, const GridCellPlace& place, const CRect& rcCheck, bool bPressed, bool bHover,
                            bool bEnabled);
    virtual CSize MeasureCheck(CDC& dc, const GridCellPlace& place, bool bHover, bool bEnabled);
    virtual CSize MeasureTextExtent(CDC& dc, const GridCellPlace& place);
    virtual void CalcLayout(CDC& dc, const GridCellPlace& place, const GridCellPartSizes& sizes,
                            GridCellLayout& layout);
    virtual CSize GetSortArrowSize(const GridCellPlace& place) const;
    virtual CSize GetFocusArrowSize(const GridCellPlace& place) const;
    virtual int GetButtonWidth(const GridCellPlace& place, int nKind) const;
    virtual CString GetNumberingText(const GridCellPlace& place) const;
    virtual COLORREF GetBkColorForState(const GridCellPlace& place) const;
    virtual COLORREF GetTextColorForState(const GridCellPlace& place) const;
    virtual UINT GetDrawTextFlags(const GridCellPlace& place, bool bHorz, bool bVert, bool bSingleLine) const;
    virtual UINT GetEditorDrawTextFlags(const GridCellPlace& place, bool bHorz, bool bVert, bool bSingleLine) const
    {
        return GetDrawTextFlags(place, bHorz, bVert, bSingleLine);
    }
    virtual void AdjustMeasureTextFlags(UINT& nFlags) const;
    virtual CRect GetTextMargins(const GridCellPlace& place) const { return CRect(2, 0, 2, 0); }
    virtual CRect GetContentMargins(const GridCellPlace& place) const;
    // Room around an icon: 1 on every side, one more on the left when the cell has an icon.
    virtual CRect GetIconMargins(const GridCellPlace& place) const
    {
        return CRect(GetIconSize().cx > 0 ? 2 : 1, 1, 1, 1);
    }
    virtual CVzCmdIcon* GetIcon() const;
    virtual CSize GetIconSize() const;
    virtual HFONT GetFont() const;
    // The font to paint with and whether the caller must delete it; null for the grid's font.
    virtual HFONT QueryFont(const GridCellPlace& place, bool& bDelete) const;
    // The size the cell needs; pPlace null measures without a position, pGrid null without a grid.
    virtual CSize MeasureCellImpl(CVzGridWnd* pGrid, CDC& dc, const GridCellPlace* pPlace, DWORD dwFlags);
    virtual CSize MeasureCellFull(CDC& dc, const GridCellPlace& place)
    {
        return MeasureCellImpl(place.pGrid, dc, &place, 0);
    }
    // Without a position: in the window's client DC (the screen's without a window), or in the given DC.
    CSize MeasureCell(CVzGridWnd* pGrid) { return MeasureCellWithDc(pGrid, 0); }
    CSize MeasureCellWithDc(CVzGridWnd* pGrid, DWORD dwFlags);
    virtual CSize MeasureCellSize(CVzGridWnd* pGrid, CDC& dc) { return MeasureCellInWnd(pGrid, dc, 0); }
    virtual CSize MeasureCellInWnd(CVzGridWnd* pGrid, CDC& dc, DWORD dwFlags)
    {
        return MeasureCellImpl(pGrid, dc, nullptr, dwFlags);
    }
    // The larger width and height of the theme's clear and checked box, measured in the DC (a window DC
    // when none is given); 13 x 13 without a theme.
    virtual CSize MeasureCheckInDC(CVzGridWnd* pGrid, CDC* pDC) const;
    virtual int MeasureCellDim(CDC& dc, const GridCellPlace& place, bool bWidth)
    {
        const CSize size = MeasureCellFull(dc, place);
        return bWidth ? size.cx : size.cy;
    }
    // Sizes and layout exactly as Paint computes them.
    void ComputeLayout(CDC& dc, const GridCellPlace& place, GridCellLayout& layout);

    // ---- Hit test, mouse, keyboard and buttons ----
    // Writes the part flags, code and rectangle of a hit that names this cell.
    virtual void HitTest(CVzGridWnd& grid, GridHitInfo& hit);
    virtual bool OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent, UINT nKeyFlags);
    // A press on a header cell that sorts by its line, as the grid's style allows.
    virtual bool OnHeaderClick(CVzGridWnd& grid, const GridHitInfo& hit, UINT nKeyFlags);
    virtual int OnMouseEvent(CVzGridWnd& grid, const GridHitInfo& hit, bool bEnter, bool bLeave) { return 0; }
    virtual bool OnSetCursor(CVzGridWnd& grid, const GridHitInfo& hit) { return false; }
    // nKeyEvent: kVzKeyUp, kVzKeyDown or kVzKeyChar (a typed character).
    virtual bool OnKey(CVzGridWnd& grid, int nKeyEvent, UINT nChar, UINT nRepeat, UINT nFlags);
    virtual bool OnSysKey(CVzGridWnd& grid, bool bDown, UINT nChar, UINT nRepeat, UINT nFlags);
    // 0 clear, 1 checked, 2 indeterminate; returns the old style.
    virtual DWORD SetCheck(int nState, const GridCellPlace& place);
    // The state a click or Space on the check mark sets: the negation of the checked bit.
    virtual int NextCheckState() const { return (GetStyle() & kVzCellStyleChecked) ? 0 : 1; }
    virtual bool QueryButtonInfo(int nKind, const GridCellPlace& place, GridCellButtonInfo& info);
    virtual DWORD SetButtonPressed(int nKind, bool bPressed);
    virtual void OnButtonPressed(const GridCellPlace& place, int nKind, const CRect& rcButton);
    virtual void OnButtonStep(const GridCellPlace& place, int nKind, bool bPressed, int nStep,
                              const CRect& rcButton);
    virtual bool CanStepUp(const GridCellPlace& place);
    virtual bool CanStepDown(const GridCellPlace& place);
    virtual bool StepUp(const GridCellPlace& place);
    virtual bool StepDown(const GridCellPlace& place);
    // Opens the cell's drop-down list under the cell and tracks it until it closes. True when the
    // choice was taken (OnDropDownClosed) or the grid went away meanwhile.
    virtual bool TrackDropDown(const GridCellPlace& place);
    // The cell whose drop-down list is open; null while none is.
    static CVzGridCell* stat_GetDropDownCell() { return g_pDropDownCell; }
    // Moves the focus and the selection to an inner cell before a button or check acts on it.
    static void stat_FocusCellForAction(const GridCellPlace& place);
    // Routes the list's callbacks of a pop-up list-box menu to the record's cell.
    static void stat_BindListHooks(CVzPopupListBoxMenuWnd& menu, GridCellEventInfo& info);
    // The plain functions the cells' pop-ups (drop-down lists, the date picker, the filter menu's text
    // fields) call back with; each hands the pop-up's event to its owning cell and answers the cell's
    // answer. Defined in VzGridCellPopupForwarders.h.
    struct PopupListEventForwarders;
    static const PopupListEventForwarders stat_PopupListEventForwarders;

    // ---- Header press and drag: the grid's header tracking tells the pressed header cell; an answer of
    // true takes the step over from the grid. nButton 1 left, 2 right, 4 middle. ----
    virtual bool OnHeaderPressBegin(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, UINT nKeyFlags)
    {
        return false;
    }
    virtual void OnHeaderPressChanged(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, UINT nKeyFlags,
                                      bool bInside)
    {
    }
    virtual bool OnHeaderPressEnd(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, UINT nKeyFlags,
                                  bool bReleasedInside, bool bDragStarted)
    {
        return false;
    }
    virtual bool OnHeaderDragBegin(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, UINT nKeyFlags)
    {
        return false;
    }
    // bDragged: asked of the dragged cell (true), then of the cell it was dropped on.
    virtual bool OnHeaderDragDrop(CVzGridWnd& grid, bool bDragged, const GridHitInfo& hitDragged,
                                  const GridHitInfo& hitDrop)
    {
        return false;
    }
    virtual bool OnHeaderDragRemove(CVzGridWnd& grid, const GridHitInfo& hit) { return false; }

    // ---- Hover tip and content expansion (VzGridCellExpand.cpp) ----
    // The text a tip shows for the hit: nothing over a button; else the grid's hook first.
    virtual void GetHoverTipText(CVzGridWnd& grid, const GridHitInfo& hit, CString& strText);
    // Shows the hover text in the tip window; false (the tip hidden) when there is none.
    virtual bool OnShowHoverTip(CVzGridWnd& grid, const GridHitInfo& hit, CVzPopupMenuTipWnd* pTip);
    // Registers the hover text for the hit's rectangle in the grid's own tool tip control, which shows
    // it; false (no tool left) when there is none.
    virtual bool OnQueryToolTip(CVzGridWnd& grid, const GridHitInfo& hit, CToolTipCtrl& toolTip);
    // Shows the clipped cell in full over the grid, with room for a drop shadow of nShadowSize pixels
    // at its right and bottom; false when all of it is shown already.
    virtual bool OnQueryExpandContent(CVzGridWnd& grid, const GridHitInfo& hit, CVzContentExpandWnd& wnd,
                                      int nShadowSize);
    // Paints the cell into the content-expand window's item rectangle, with its drop shadow.
    virtual bool PaintExpandContent(CDC& dc, CVzGridWnd& grid, const GridHitInfo& hit, const CRect& rcItem,
                                    int nShadowSize);

    // ---- Drop-down list (the record is the one the drop-down was opened with) ----
    virtual bool OnDropDownClosed(GridCellEventInfo& info) { return true; }
    virtual CSize GetListItemMargins(GridCellEventInfo& info, int nIndex);
    virtual CSize GetListDefaultSize(GridCellEventInfo& info, CVzPopupInplaceListBox& list);
    virtual CSize GetListWindowSize(GridCellEventInfo& info, CVzPopupInplaceListBox& list);
    // The list's final size, fitted to its entries as the record's options say.
    virtual CSize AdjustListSize(CVzPopupInplaceListBox& list, GridCellEventInfo& info);
    virtual bool OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info);
    virtual bool OnListNotify(CVzPopupInplaceListBox& list, GridCellEventInfo& info);
    // The chosen entry's text becomes the cell's text when the cell accepts it.
    virtual bool OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info);
    // Keys, mouse events and entry actions of the list; the base leaves them to the grid's hooks.
    virtual bool OnListKey(CVzPopupInplaceListBox& list, GridCellEventInfo& info);
    virtual bool OnListMouse(CVzPopupInplaceListBox& list, GridCellEventInfo& info);
    virtual bool OnListItemEvent(CVzPopupInplaceListBox& list, GridCellEventInfo& info);
    virtual void PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info, LPDRAWITEMSTRUCT pDraw);
    virtual void MeasureListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info, LPMEASUREITEMSTRUCT pMeasure);

    // ---- In-place editing ----
    virtual void AdjustEditorRect(const GridCellPlace& place, HWND hWndParent, CRect& rcEditor);
    virtual HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                                     int nPrevColumn, int nPrevRow);
    virtual HWND CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                                   int nPrevColumn, int nPrevRow);
    virtual bool OnEditorWindowProc(const GridCellPlace& place, LRESULT& lResult, UINT message, WPARAM wParam,
                                    LPARAM lParam, HWND hWndEditor);
    virtual bool OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor);
    virtual bool OnEditorIdle(const GridCellPlace& place, LONG nCount) { return false; }
    virtual bool OnEditNotify(const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszInitial, LPCTSTR pszPrevious,
                              CString& strNew, bool bEnding);
    virtual void OnEditComplete(const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszText, bool bApply);
    // The value editors check a new value (the starting, the last accepted and the new one) the same
    // way: true accepts it; the base asks the grid's hook of the kind.
    virtual bool OnHotKeyEditNotify(const GridCellPlace& place, HWND hWndEditor, DWORD dwInitial,
                                    DWORD dwPrevious, DWORD& dwNew, bool bEnding);
    virtual bool OnSliderEditNotify(const GridCellPlace& place, HWND hWndEditor, int nInitial, int nPrevious,
                                    int& nNew, bool bEnding);
    virtual bool OnIPAddressEditNotify(const GridCellPlace& place, HWND hWndEditor, DWORD dwInitial,
                                       DWORD dwPrevious, DWORD& dwNew, bool bEnding);
    virtual bool OnDateTimeEditNotify(const GridCellPlace& place, HWND hWndEditor,
                                      const COleDateTime& initial, const COleDateTime& previous,
                                      COleDateTime& newValue, bool bEnding);
    virtual bool OnDurationEditNotify(const GridCellPlace& place, HWND hWndEditor,
                                      const COleDateTimeSpan& initial, const COleDateTimeSpan& previous,
                                      COleDateTimeSpan& newValue, bool bEnding);
    // The part-based editors ended. Applying stores the value as text: the date in the user's default
    // format, the span as whole seconds; the date-time and duration cells store the value itself.
    // Then the grid hears of it as of any edit.
    virtual void OnDateTimeEditComplete(const GridCellPlace& place, HWND hWndEditor,
                                        const COleDateTime& value, bool bApply);
    virtual void OnDurationEditComplete(const GridCellPlace& place, HWND hWndEditor,
                                        const COleDateTimeSpan& span, bool bApply);
    // The key (code in the low word, accelerator flags in the third byte) as the hot-key edit names it.
    virtual void OnHotKeyEditComplete(const GridCellPlace& place, HWND hWndEditor, DWORD dwKey, bool bApply);
    // The position as decimal text.
    virtual void OnSliderEditComplete(const GridCellPlace& place, HWND hWndEditor, int nPosition, bool bApply);
    // The address as dotted text, highest byte first.
    virtual void OnIPAddressEditComplete(const GridCellPlace& place, HWND hWndEditor, DWORD dwAddress,
                                         bool bApply);
    virtual void QueryEditorOptions(const GridCellPlace& place, HWND hWndEditor, bool& bReadOnly, bool& bPassword,
                                    COLORREF& clrBack, COLORREF& clrText);

    // ---- Non-virtual access ----
    bool GetExtent(int& nValue, int nSelector) { return Extent(false, nSelector, nValue); }
    bool SetExtent(int nValue, int nSelector) { return Extent(true, nSelector, nValue); }
    bool GetExtraSpace(int& nValue, bool bBefore) { return ExtraSpace(false, bBefore, nValue); }
    bool SetExtraSpace(int nValue, bool bBefore) { return ExtraSpace(true, bBefore, nValue); }
    bool GetData64(ULONGLONG& value) { return Data64(false, value); }
    bool SetData64(ULONGLONG value) { return Data64(true, value); }
    void InitBaseMembers();
    void CopyBaseMembers(const CVzGridCell& other);

    // ---- Creation, store and load ----
    // A cell of a registered cell class made in the allocator; null (or a memory exception when
    // bThrow is set) when the class is no cell class or the memory is not given.
    static CVzGridCell* stat_InstantiateCell(CRuntimeClass* pClass, IMalloc* pMalloc, bool bThrow);
    // A block of the allocator; null (or a memory exception when bThrow is set) without an allocator,
    // for a zero size or when the allocator has no memory.
    static void* stat_NewFromAllocator(size_t nSize, IMalloc* pMalloc, bool bThrow);
    // Gives a block back to the allocator that made it (1); 0, or a memory exception when bThrow is
    // set, for a block the allocator did not make.
    static int stat_DeleteToAllocator(void* pBlock, IMalloc* pMalloc, bool bThrow);
    // Runs the destructor and gives the block back to the allocator it came from (the heap when null).
    static void stat_DestroyAndFree(CVzGridCell* pCell, IMalloc* pMalloc);
    // Writes the cell's class record, then the cell; false on failure unless bThrow passes it on.
    static bool stat_StoreCell(const CVzGridCell* pCell, CArchive& ar, bool bThrow);
    // Reads a cell class record and the cell into the allocator; null on failure unless bThrow.
    static CVzGridCell* stat_LoadCell(CArchive& ar, IMalloc* pMalloc, bool bThrow);

protected:
    // The list entry's face: background, an optional swatch, the text in the state's colours; and its
    // size. The overridable operations ask the grid's hooks first, then these.
    // The entry starts nIndent pixels in, with the icon (when not empty) before its text; its text is in
    // the given font, else the grid's. The look flags narrow the entry's background and focus rectangle
    // to its text part (after the indent and the icon), and leave disabled entries without a focus
    // rectangle; without them both cover the whole entry.
    static constexpr DWORD kListLookTextPartBack = 0x1, kListLookTextPartFocus = 0x2,
                           kListLookFocusEnabledOnly = 0x4;
    void PaintListEntry(CVzPopupInplaceListBox& list, GridCellEventInfo& info, LPDRAWITEMSTRUCT pDraw,
                        const GridListSwatch* pSwatch, int nIndent = 0, HFONT hTextFont = nullptr,
                        CVzCmdIcon* pIcon = nullptr, DWORD dwLook = 0);
    void MeasureListEntry(CVzPopupInplaceListBox& list, GridCellEventInfo& info, LPMEASUREITEMSTRUCT pMeasure,
                          const GridListSwatch* pSwatch);
    // Places the icon-and-check block nInset pixels into rc by the style's block bits, filling the icon
    // and check parts; the rectangle left for the text shrinks past the block.
    void PlaceIconCheckBlock(const GridCellPlace& place, const GridCellPartSizes& sizes, int nInset,
                             CRect& rc, GridCellLayout& layout) const;
    // Paint the icon and the check mark in their parts, clipped to the cell where they would reach out.
    void PaintIconPart(CDC& dc, const GridCellPlace& place, const CRect& rcIcon);
    void PaintCheckPart(CDC& dc, const GridCellPlace& place, const CRect& rcCheck);
    // Names the cell whose drop-down is open (null: none) for kinds that open their own pop-ups.
    static void stat_SetDropDownCell(CVzGridCell* pCell) { g_pDropDownCell = pCell; }
    // The Clone of a class T: constructs a T in a block of the allocator (or on the heap) and assigns this
    // content; null when either fails.
    template <class T> static T* stat_CloneAs(const T& source, IMalloc* pMalloc);

private:
    static CVzGridCell* g_pDropDownCell;
    CVzGridDataProvider* m_pDataProvider = nullptr;
    DWORD m_dwStyle = kDefaultStyle;
    DWORD m_dwStyleEx = kDefaultStyleEx;
    int m_nIconIndex = kNoIndex;
    int m_nFontIndex = kNoIndex;
    DWORD m_dwUserData = 0;
};

// Reads or writes a value through the archive's own direction.
template <class T> void VzSerializeValue(CArchive& ar, T& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

template <class T> T* CVzGridCell::stat_CloneAs(const T& source, IMalloc* pMalloc)
{
    // A clone that cannot be made or filled answers null; every caller takes null as the failure.
    T* pCell = nullptr;
    void* pBlock = nullptr;
    try {
        if (pMalloc) {
            pBlock = pMalloc->Alloc(sizeof(T));
            if (!pBlock)
                return nullptr;
            pCell = new (pBlock) T;
            // Only clones in the provider's allocator belong to the provider; heap clones are free-standing.
            pCell->SetDataProvider(source.GetDataProvider());
        } else {
            pCell = new T;
        }
        pCell->Assign(source);
        return pCell;
    } catch (CException* pException) {
        pException->Delete();
    } catch (const std::bad_alloc&) {
    }
    if (pCell)
        stat_DestroyAndFree(pCell, pMalloc);
    else if (pBlock)
        pMalloc->Free(pBlock);
    return nullptr;
}
