// CVzBarTextFieldButton: a tool-bar button that shows a one-line text field, either plain or as a combo
// field whose arrow opens a drop-down list (a CVzPopupListBoxMenuWnd). A click into the text opens an
// in-place editor over it: Enter applies the typed text, Escape or losing the focus cancels it. The bar
// lays the button out, routes the mouse to it and has it paint itself like any other button; the theme
// draws it as a tool-bar text field. The owner reads the text with GetFieldText or through the list's
// registered messages; the button sends no command of its own when its text changes.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxcoll.h"

#include "toolkit/bars/commandbars/VzBarButton.h"

class CVzPopupInplaceListBox;
class CVzPopupListBoxMenuWnd;
class CVzPopupMenuWnd;

class CVzBarTextFieldButton : public CVzBarButton
{
    DECLARE_DYNCREATE(CVzBarTextFieldButton)
public:
    class CInPlaceEditWnd;

    // Options: combo mode, the list is open, the field text is selected in the list when it opens.
    static constexpr BYTE kOptComboMode = 0x01, kOptListOpen = 0x02, kOptSelectTextInList = 0x04;
    // Edit options: the text is read-only (no editor; a combo opens its list on any click), the editor
    // starts again after the list closes.
    static constexpr BYTE kEditReadOnly = 0x01, kEditAfterList = 0x02;
    // Child, visible, vertical scroll bar, no integral height, strings, variable owner-drawn entries.
    static constexpr DWORD kDefaultListStyle = 0x50200160;
    static constexpr int kDefaultFieldWidth = 100;
    // Drop-down widths: the field's width plus its arrow, or as wide as the widest entry.
    static constexpr int kDropDownWidthOfField = -2, kDropDownWidthOfEntries = -1;
    static constexpr int kDefaultDropDownHeight = 250;
    static constexpr int kTextMargin = 2;
    static constexpr SIZE kListItemMargins = {2, 1};
    // The smallest list side and entry measure.
    static constexpr int kMinListExtent = 10;
    // Posted to the editor to end it without applying.
    static constexpr UINT kMsgCancelEdit = 0xA66;
    // What the field measures its height with: every letter, digit and the usual punctuation.
    static const TCHAR kMeasureText[];

    // The field whose editor is open, and that editor; null when none.
    static CVzBarTextFieldButton* g_pEditingField;
    static CInPlaceEditWnd* g_pEditWnd;

    CVzBarTextFieldButton() : CVzBarTextFieldButton(false, kDefaultFieldWidth) {}
    CVzBarTextFieldButton(bool bComboField, int nFieldWidth, CVzToolControlBar* pBar = nullptr,
                          UINT nCmdId = 0, DWORD dwStyle = 0);
    ~CVzBarTextFieldButton() override;

    // ---- Field ----
    // The command item's field width when the button has one, else the member.
    virtual int GetFieldWidth() const;
    // Cancels an edit and stores the width (also in the command item); answers the old width.
    virtual int SetFieldWidth(int nWidth);
    virtual CString GetFieldText() const;
    // With bVerify, OnVerifyText must accept the text, else false and no change.
    virtual bool SetFieldText(LPCTSTR lpszText, bool bVerify = true);
    // The arrow part of a combo field inside the rectangle; empty for a plain field.
    virtual CRect GetDropDownButtonRect(const RECT& rcButton) const;
    // The text area inside the rectangle; empty in the plain-button state.
    virtual CRect GetTextRect(const RECT& rcButton) const;
    virtual CRect GetTextMargins() const;

    // ---- Editing ----
    // The editor over the text area; null when its window cannot be created.
    virtual CInPlaceEditWnd* CreateInplaceEdit();
    // Opens the editor and runs its local message loop until the edit ends.
    virtual void BeginEdit();
    virtual void ApplyEdit();
    virtual void CancelEdit();
    // Whether the new text may replace the old one (pEdit is null outside the editor).
    virtual bool OnVerifyText(CInPlaceEditWnd* pEdit, LPCTSTR lpszOld, LPCTSTR lpszNew);
    bool SetFieldTextNoVerify(LPCTSTR lpszText) { return SetFieldText(lpszText, false); }
    // A message of the editor the button takes itself (true, with its result); none by default.
    virtual bool OnEditKey(LRESULT& lResult, UINT nMsg, WPARAM wParam, LPARAM lParam, CInPlaceEditWnd& edit);

    // ---- Drop-down list ----
    virtual CVzPopupMenuWnd* CreateDropDownMenu();
    virtual CSize CalcDropDownSize();
    virtual bool OnInitListContent(CVzPopupInplaceListBox& list);
    virtual bool OnQueryListSize(SIZE& size, CVzPopupInplaceListBox& list);
    virtual bool OnListSelChange(CVzPopupInplaceListBox& list);
    virtual bool OnListSelEndOK(CVzPopupInplaceListBox& list);
    virtual bool OnListSelEndCancel(CVzPopupInplaceListBox& list);
    virtual bool OnListClosed(CVzPopupInplaceListBox& list);
    virtual bool OnListDrawItem(CVzPopupInplaceListBox& list, LPDRAWITEMSTRUCT pDraw);
    virtual bool OnListMeasureItem(CVzPopupInplaceListBox& list, LPMEASUREITEMSTRUCT pMeasure);
    virtual CSize GetListItemMargins() const;

    // ---- State ----
    bool IsComboField() const { return (m_nFieldOptions & kOptComboMode) != 0; }
    bool IsListOpen() const { return (m_nFieldOptions & kOptListOpen) != 0; }
    bool IsReadOnly() const { return (m_nEditOptions & kEditReadOnly) != 0; }
    void SetReadOnly(bool bOn) { SetEditOption(kEditReadOnly, bOn); }
    void SetEditAfterList(bool bOn) { SetEditOption(kEditAfterList, bOn); }
    const CString& GetEditBuffer() const { return m_sEditBuffer; }
    // Shown and clicked as a plain button: placed vertically without keeping its field there.
    bool IsPlainButtonState() const;
    // The editor is open on this field.
    bool IsEditing() const { return g_pEditingField == this && g_pEditWnd; }

    // ---- Button overrides ----
    // A field shown as a field takes part in the bar's menu tracking: a docked-horizontal bar, or one
    // that keeps the field in vertical layouts.
    bool IsAbleToTrackMenu() const override;
    // The bar draws the arrow area only for a combo field.
    bool IsDropDownArrowShown() const override { return IsComboField(); }
    bool CanDropDownWhenDisabled() const override { return false; }
    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    // Nothing for a hidden button; else the horizontal layout's size, one pixel lower.
    CSize MeasureWithPaintManager(CDC& dc, int nVisualSize = -1) override;
    CRect GetDropDownRect() const override;
    void Paint(CDC& dc) override;
    // Opens the drop-down list at a client point of the bar; bSelectText selects the field text in it.
    int OnTrackPopup(CPoint point, bool bSelectText, bool bNoAnimation) override;
    void OnHover(CPoint point, bool bEntering) override;
    void OnClick(CPoint point, bool bDown) override;
    bool OnRClick(CPoint point, bool bDown) override;
    bool OnSetCursor(CPoint point) override;
    // In customize mode the edge zones of a resizable field (node flag 0x4000), each half the theme's
    // resizing-grip width (at least 2) wide.
    int HitTestResizeEdge(CPoint point) const override;
    // In customize mode a double click is the in-place edit command; elsewhere the base's.
    bool OnDblClick(CPoint point) override;
    // Customize mode's in-place edit command: the bar's press ends and the editor opens; false when the
    // field has no editor to open (read-only, shown as a plain button, or not in customize mode).
    bool OnCustomizeInplaceEdit();
    // No tip while the owner asked, when the field became hot, to keep it away.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
    // A combo brings its list as a sub-menu, a plain field its command; either item carries the
    // button's command node.
    bool PutToPopupMenu(CVzPopupMenuWnd* pPopup) override;
    // The editor covers the text area; it is never placed when its parent is not the bar.
    void SyncCtrl() override;
    bool AnimationHasMoreSteps(int nType) const override;

    // ---- Context menu ----
    // The cut, copy and paste menu for a point in the bar's client area.
    void ShowContextMenu(CPoint ptClient);

    LPARAM m_lNotifyParam = 0;
    DWORD m_dwListStyle = kDefaultListStyle;
    CStringArray m_arrListStrings;
    int m_nDropDownWidth = kDropDownWidthOfField;
    int m_nDropDownHeight = kDefaultDropDownHeight;

protected:
    void SetEditOption(BYTE nOption, bool bOn)
    {
        m_nEditOptions = bOn ? BYTE(m_nEditOptions | nOption) : BYTE(m_nEditOptions & ~nOption);
    }
    // The button still stands in a live bar (a command may have removed it meanwhile). Only the
    // pointers are compared, so a deleted button is safe to ask about.
    static bool stat_IsInBar(const CVzBarButton* pButton, CVzToolControlBar* pBar, HWND hWndBar);
    // Closes the editor window without touching the field text.
    void DetachEditor();
    // Moves the focus out of the bar once the editor is gone.
    void FocusAfterEdit(bool bAlways);
    // Places the list's hooks on the menu, all with the button as cookie.
    void BindListHooks(CVzPopupListBoxMenuWnd& menu);
    CString ListItemText(CVzPopupInplaceListBox& list, int nIndex) const;
    // The size of one line of the text in the bar's font.
    CSize MeasureLine(LPCTSTR lpszText) const;
    // Tells the bar's frame that the field became hot or stopped being hot; true when the frame asks
    // to keep the field's tip away. The receiver may remove the button meanwhile.
    bool NotifyItemCovering(bool bEntering);
    // The customize site of the button's live bar, which decides first about text, edits and lists.
    CVzCustomizeSite* GetFieldSite() const;
    // The menu bar shows the button it tracks from the keyboard as hot.
    bool IsMenuBarSelection() const;

    mutable CString m_sFieldText;
    CString m_sEditBuffer;
    int m_nFieldWidth;
    BYTE m_nFieldOptions;
    BYTE m_nEditOptions = 0;
    bool m_bTipSuppressed = false;
};
