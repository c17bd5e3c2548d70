// CVzRibbonPageCustomizeSite: the customize site every ribbon page carries, installed on the page's
// window with the page as a bar of its own. Its state is the page's: the site's archive followed by
// the ribbon's part. On a pop-up page the hooks its buttons call (fields, lists, date pickers, colour
// and undo-redo buttons, button making) go on to the owning ribbon's site, so that an application
// answers them once for a button wherever it shows.
#pragma once

#include "toolkit/bars/customize/VzCustomizeSite.h"

class CVzRibbonPage;

class CVzRibbonPageCustomizeSite : public CVzCustomizeSite
{
public:
    explicit CVzRibbonPageCustomizeSite(CVzRibbonPage& page) : m_page(page) {}

    // The page's version, which runs the site's own first.
    bool SerializeState(CArchive& ar, bool bRethrow = false) override;
    bool SerializeSiteState(CArchive& ar, bool bRethrow) { return CVzCustomizeSite::SerializeState(ar, bRethrow); }

    // The owning ribbon's site while the page is a pop-up page of a live ribbon; null otherwise.
    CVzCustomizeSite* GetOwnerSite() const;
    // The window the site serves: the owning ribbon's site's on a pop-up page of a live ribbon, else the
    // page while it has a window.
    CWnd* GetFrame() const override;

    // ---- The page's own ----
    // Redraws the page's shown buttons of the command (a colour button renews its icon first) and
    // updates the page at once when asked and any was redrawn; the number redrawn.
    int RedrawCommandButtons(UINT nCmdId, bool bUpdate) override;
    // The page's buttons take their commands' states now, shown at once; false without a window.
    bool RefreshCommandStates();

    // ---- Forwarded to the owning ribbon's site ----
    CVzBarButton* CreateBarButton(CVzToolControlBar* pBar, CVzCustomizeCmdTreeNode* pInitialNode,
                                  CVzCustomizeCmdTreeNode* pNode) override;
    bool IsCommandCustomizable(const CVzCmdItem& item) const override;
    // The customize dialog's lists leave out the commands of the tree's tabs, groups and the nodes no
    // command list shows (launchers, nested groups): as commands of their own they would run nothing.
    bool FilterCategoryCommand(const CVzCmdItem& item) const override;
    bool IsCommandDraggable(const CVzCmdItem& item) const override;
    void QueryFieldSizeA(SIZE& size, CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode) override;
    bool OnPopupListBoxInitContent(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CListBox& list) override;
    bool CalcFieldDropDownSize(SIZE& size, CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                               CListBox& list) override;
    void QueryFieldSizeB(SIZE& size, CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode) override;
    bool OnPopupListBoxItemDraw(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CListBox& list,
                                DRAWITEMSTRUCT& draw) override;
    bool OnPopupListBoxItemMeasure(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CListBox& list,
                                   MEASUREITEMSTRUCT& measure) override;
    // The selection and the text change also end the page's hot state, as a closed menu does.
    bool OnPopupListBoxSelChange(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CListBox& list) override;
    bool OnPopupListBoxSelEndOK(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CListBox& list) override;
    bool OnPopupListBoxSelEndCancel(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CListBox& list) override;
    bool OnPopupListBoxClose(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CListBox& list) override;
    bool QueryPopupListBoxStyle(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, DWORD& dwStyle) override;
    bool QueryDatePickerLayout(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, SIZE& sizeMonths,
                               DWORD& dwPickerStyle) override;
    bool FieldVerifyText(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, LPCTSTR lpszOld,
                         LPCTSTR lpszNew) override;
    void QueryFieldText(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CString& strText) override;
    void SetCommandText(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CString& strFieldText,
                        LPCTSTR lpszNew) override;
    bool OnFieldEditMessage(LRESULT& lResult, UINT nMessage, WPARAM wParam, LPARAM lParam, CWnd* pEdit,
                            CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode) override;
    CVzPopupMenuWnd* CreateFieldPopupMenu(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                          HWND hWndCmdTarget, LPARAM lValue) override;
    bool OnPopupDatePickerInitContent(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CWnd& picker) override;
    bool OnDatePickerSelectionNotification(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode,
                                           const CVzDatePickerWnd::SELECTION_NOTIFICATION& data) override;
    bool QueryUndoRedoCaption(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CString& strText,
                              CVzPopupMenuWnd& popup) override;
    bool RenderColorButtonIcon(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, COLORREF clr,
                               CVzCmdIcon& icon) override;
    bool GetColorButtonColors(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, COLORREF& clr,
                              bool bSelected) override;
    bool OnColorButtonSetColor(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, COLORREF& clr,
                               bool bSelected) override;
    bool CallButtonHookIfFlag(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, bool bFlag, COLORREF clr,
                              LPARAM lNotifyValue) override;
    bool SpareHook(LPARAM lValue) override;
    bool QueryColorDefaultText(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CString& strText) override;
    bool QueryColorCustomText(CVzBarButton* pButton, CVzCustomizeCmdTreeNode* pNode, CString& strText) override;
    using CVzCustomizeSite::GetColorButtonColors;
    using CVzCustomizeSite::QueryColorCustomText;
    using CVzCustomizeSite::QueryColorDefaultText;
    using CVzCustomizeSite::QueryUndoRedoCaption;

private:
    // The page's hot state ends after a selection or a text change, as after a closed menu.
    void NotifyPageMenuClosed() const;

    CVzRibbonPage& m_page;
};
