// CVzBarUndoRedoButton: a bar button whose drop-down is the undo-redo pop-up, a list of the actions the
// application filled in (newest first) under which the user selects a run of several steps. The pop-up's
// list calls the button back for its content, drawing and measuring; the accepted run goes to the
// command target with the list's registered messages and the button's notification value.
#pragma once

#include "toolkit/bars/commandbars/VzBarButton.h"

class CVzPopupInplaceListBox;
class CVzPopupUndoRedoMenuWnd;

class CVzBarUndoRedoButton : public CVzBarButton
{
    DECLARE_DYNCREATE(CVzBarUndoRedoButton)
public:
    // Child, visible, vertical scroll bar, no integral height, strings, variable owner-drawn entries,
    // multiple selection.
    static constexpr DWORD kDefaultListStyle = 0x50200168;
    static constexpr int kDefaultMaxListHeight = 250;
    // The list's size when nothing gives one.
    static constexpr int kFallbackListWidth = 150, kFallbackListHeight = 100;
    // The margins round an entry's text, and the size of an entry without one.
    static constexpr int kItemMarginX = 2, kItemMarginY = 1, kEmptyItemSize = 10;

    explicit CVzBarUndoRedoButton(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0, DWORD dwStyle = 0);

    virtual LPARAM GetNotifyValue() const;
    virtual void SetNotifyValue(LPARAM lValue);
    // The pop-up made for the bar's window and filled from the button; null when none can be.
    virtual CVzPopupUndoRedoMenuWnd* CreateUndoRedoMenu();
    // The list's callbacks; each answers whether it handled the event.
    virtual bool OnListBoxInit(CVzPopupInplaceListBox& list);
    // The list's events go to the customize site; false without one.
    virtual bool OnListBoxSelChange(CVzPopupInplaceListBox& list);
    virtual bool OnListBoxSelEndOK(CVzPopupInplaceListBox& list);
    virtual bool OnListBoxSelEndCancel(CVzPopupInplaceListBox& list);
    virtual bool OnListBoxClose(CVzPopupInplaceListBox& list);
    virtual bool OnListBoxDrawItem(CVzPopupInplaceListBox& list, LPDRAWITEMSTRUCT pDraw);
    virtual bool OnListBoxMeasureItem(CVzPopupInplaceListBox& list, LPMEASUREITEMSTRUCT pMeasure);
    // The list's size from its texts, within the width and maximum height members.
    virtual CSize GetListBoxSize() const;
    // The customize site's margins when it gives some, else 2 x 1.
    virtual CSize GetListBoxItemMargins() const;
    // The pop-up asks for its caption; false keeps its own ("Undo %d Actions"), the site may replace it.
    virtual bool OnQueryCaptionText(CVzPopupUndoRedoMenuWnd& popup, CString& strText);

    // ---- Bar-button overrides ----
    bool IsAbleToTrackMenu() const override { return !IsCustomizeMode(); }
    bool CanDropDownWhenDisabled() const override { return false; }
    int OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation) override;
    // Help is the command's, the history list too.
    int OnHelpHitTest(CPoint) override { return int(GetCmdID()); }
    bool PutToPopupMenu(CVzPopupMenuWnd* pPopup) override;

    // The entries, in order; the application fills them before the drop-down opens.
    CStringArray m_arrActionTexts;
    DWORD m_dwListStyle = kDefaultListStyle;
    // -1: computed from the texts.
    int m_nListWidth = -1;
    int m_nMaxListHeight = kDefaultMaxListHeight;

protected:
    LPARAM m_lNotifyValue = 0;
};
