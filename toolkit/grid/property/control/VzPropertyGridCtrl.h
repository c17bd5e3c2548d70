// CVzPropertyGridCtrl: the window an application puts into a dialog or view to show one property
// store. It creates and lays out its bars (store combo, view tool bar, tip bar) and its two grid
// windows (categorized and sorted), switches between the views, and carries what the grid windows
// call back: the applied-value notice, reset, check state, context menu and row refreshes. It points
// to the store and never deletes it.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

class CVzPropertyGridWnd;
class CVzPropertyItem;
class CVzPropertyStore;
class CVzPopupMenuWnd;

class CVzPropertyGridCtrl : public CWnd
{
    DECLARE_DYNCREATE(CVzPropertyGridCtrl)
public:
    // ---- state and option bits (m_nStateBits) ----
    static constexpr BYTE kStateInCreate = 0x01, kStatePreTranslateGuard = 0x02, kStateCmdUiGuard = 0x04,
                          kOptIdleCmdUi = 0x08, kOptComboBar = 0x10, kOptToolBar = 0x20, kOptTipBar = 0x40,
                          kOptCategorized = 0x80;
    static constexpr BYTE kDefaultStateBits = 0xF8;
    // ---- option bits 2 (m_nOptionBits2) ----
    static constexpr BYTE kOpt2Sorted = 0x01, kOpt2ResetInMenu = 0x02, kState2ChildrenCreated = 0x04;
    static constexpr BYTE kDefaultOptionBits2 = kOpt2Sorted | kOpt2ResetInMenu;
    // ---- child ids and commands ----
    static constexpr UINT kToolBarId = 0x1001, kTipBarId = 0x1002, kComboBarId = 0x1003;
    static constexpr UINT kCategorizedId = 30388, kSortedId = 30389, kResetCommandId = 30390;
    static constexpr LPCTSTR kWindowClassName = _T("VaraZER-PropertyGridCtrl");
    static const UINT g_nMsgInitPropertyGridCtrl;

    CVzPropertyGridCtrl();
    ~CVzPropertyGridCtrl() override;

    virtual bool Create(CWnd* pParent, UINT nId, const RECT& rect,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP, DWORD dwExStyle = 0);
    virtual void RedrawTipBar();
    // The visible grid window, else the first hidden one; null when there is none.
    virtual CVzPropertyGridWnd* GetActiveGridWnd();
    virtual bool RefreshItemCells(CVzPropertyItem* pItem, bool bUseValueCell, bool bUpdateNow);
    virtual void RebuildFromStore();
    // Shows the store (null: none) and answers the previous one; the caller keeps both.
    virtual CVzPropertyStore* SetPropertyStore(CVzPropertyStore* pStore);
    virtual CVzPropertyStore* GetPropertyStore() const { return m_pStore; }
    virtual void OnComboStoreSelected(CVzPropertyStore* pStore) {}
    // A grid window applied an edit to the item.
    virtual void OnItemValueApplied(CVzPropertyGridWnd* pGridWnd, CVzPropertyItem* pItem) {}
    virtual bool CreateBars();
    virtual bool CreateGridWindows();
    // The grid windows in Z order, a visible one first.
    virtual void GetGridWindows(CTypedPtrArray<CPtrArray, CVzPropertyGridWnd*>& arrWindows);
    virtual bool OnChildCommand(CWnd* pChild, UINT nId, int nCode, CCmdUI* pCmdUI);
    virtual void RefreshMixedCompoundRows(CVzPropertyItem* pItem);
    virtual void RefreshCompoundRows(CVzPropertyItem* pItem);
    virtual void ShowItemContextMenu(CWnd* pWnd, int xScreen, int yScreen, const CPoint* pptClient,
                                     CVzPropertyItem* pItem, CVzPropertyGridWnd* pGridWnd);
    virtual bool OnPrepareItemContextMenu(CVzPopupMenuWnd* pMenu, CWnd* pWnd, int xScreen, int yScreen,
                                          const CPoint* pptClient, CVzPropertyItem* pItem,
                                          CVzPropertyGridWnd* pGridWnd)
    {
        return true;
    }
    // Checks or unchecks the item; with relatives also its subtree and, as their children say, its
    // ancestors.
    virtual void SetItemFlagBit1(CVzPropertyItem* pItem, bool bChecked, bool bWithRelatives);
    virtual void ResetItem(CVzPropertyGridWnd* pGridWnd, CVzPropertyItem* pItem);
    virtual void RecalcLayout();
    virtual void EnsureChildWindows();

    // The first child of the class after the given one (null: from the first child).
    CWnd* FindChildByClass(CRuntimeClass* pClass, CWnd* pAfter = nullptr);
    const CString& GetCommandProfileName() const { return m_strProfileName; }

    // Options, set between construction and window creation.
    BYTE m_nStateBits = kDefaultStateBits;
    BYTE m_nOptionBits2 = kDefaultOptionBits2;

    static bool stat_RegisterWindowClass();

protected:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnInitPropertyGridCtrl(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Creates one child; a child whose window cannot be created is deleted here.
    template <class Child, class Make> bool CreateChild(Make make);
    // Sets the text of a compound's row cell in a window from its composed text.
    void RefreshEnclosingRows(CVzPropertyGridWnd* pGridWnd, CVzPropertyItem* pItem, bool bMixed);

    CString m_strProfileName;
    CVzPropertyStore* m_pStore = nullptr;
};
