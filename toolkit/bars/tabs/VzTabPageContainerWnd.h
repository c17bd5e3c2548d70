// CVzTabPageContainerWnd: a child window holding page windows and a tab strip, one tab per page, showing
// exactly the selected tab's page in the area the strip leaves free. Pages are switched by clicking
// tabs, by Ctrl+PgUp and Ctrl+PgDn (Ctrl+Tab when enabled) and by Alt plus a tab's mnemonic character.
// The application shows its function pages in a container derived from it.
#pragma once

#include <functional>

#include "toolkit/core/hooks/VzHookSpy.h"
#include "toolkit/bars/tabs/VzTabWnd.h"

class CVzDynamicBarSite;

class CVzTabPageContainerWnd : public CWnd, public CVzHookSpy, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzTabPageContainerWnd)

public:
    static constexpr BYTE kOptionPageKeys = 0x02, kOptionCtrlTab = 0x04, kOptionMnemonics = 0x08,
                          kOptionCreated = 0x10;
    static constexpr BYTE kKeyboardOptionMask = kOptionPageKeys | kOptionCtrlTab | kOptionMnemonics;
    // Process-wide keyboard defaults every new container copies: page keys and mnemonics on, Ctrl+Tab off.
    static constexpr BYTE kDefaultKeyboardOptions = kOptionPageKeys | kOptionMnemonics;
    static constexpr UINT kStripId = 256, kFirstPageId = 257;
    static constexpr UINT kMsgPostSubclassInit = 0x4C8;
    static constexpr int kBackgroundColorIndex = 1000;
    static const TCHAR kWindowClassName[];

    CVzTabPageContainerWnd();
    ~CVzTabPageContainerWnd() override;

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnHookSpyKeyMsg(MSG& msg) override;
    HWND GetBridgeWindow() const override { return m_hWnd; }

    // ---- Virtual operations, in the order derived classes rely on ----
    virtual BOOL Create(CWnd* pParentWnd, const RECT& rect = CRect(0, 0, 0, 0), UINT nDlgCtrlID = UINT(-1),
                        DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                        CCreateContext* pContext = nullptr);
    virtual void OnPaintBackground(CDC& dc);
    virtual bool EnsureTabWindow();
    virtual void RenumberPages();
    virtual void RecalcLayout();
    virtual void SyncPageRects();
    virtual CVzTabWnd* OnCreateTabWnd();
    virtual HFONT QueryWindowFont() const;
    virtual void OnTabWndButtonClick(int nCode, bool bDown, int nButton, UINT nFlags);
    virtual void OnTabWndItemCloseClick(int nIndex);
    virtual void OnTabWndItemMoved(int nIndexFrom, int nIndexTo) { RenumberPages(); }
    virtual bool OnTabWndSelectionChange(int nOldIndex, int nNewIndex, bool bBefore);
    virtual void OnTabWndSyncVisibility();
    // Makes the hidden window of the deferred page at nIndex (any parent: the container adopts it);
    // null when it cannot.
    virtual HWND OnCreatePage(int nIndex);
    // The dynamic bar site whose documents the container shows as its frame's view, else null.
    CVzDynamicBarSite* GetDocumentSite();

    // ---- Pages ----
    CVzTabWnd* GetSafeTabWindow();
    CVzTabWnd* GetTabWindow() { return GetSafeTabWindow(); }
    bool InsertPage(HWND hWndPage, const CVzCmdIcon& icon, LPCTSTR lpszText, int nPos = -1, bool bSelect = false);
    bool InsertPageWithHIcon(HWND hWndPage, LPCTSTR lpszText, HICON hIcon, bool bCopyIcon, int nPos = -1,
                             bool bSelect = false);
    bool InsertPageByCWndShort(CWnd* pWndPage, const CVzCmdIcon& icon, LPCTSTR lpszText, int nPos = -1,
                               bool bSelect = false);
    // A tab whose page window is made by OnCreatePage when the tab is first selected, so that pages never
    // looked at cost no windows; refused as the first tab, which is selected at once.
    bool InsertDeferredPage(const CVzCmdIcon& icon, LPCTSTR lpszText, int nPos = -1);
    // The window of a deferred page, made now; that of any other page as it is.
    HWND EnsurePageHwnd(int nIndex);
    // A page whose tab has its own two colours (-1 for either: both from the strip's sequence); refused
    // unless the strip has the notebook look.
    bool InsertPageOneNote(HWND hWndPage, const CVzCmdIcon& icon, LPCTSTR lpszText, int nPos, bool bSelect,
                           COLORREF clrFill1, COLORREF clrFill2);
    bool InsertPageByCWnd(CWnd* pWndPage, const CVzCmdIcon& icon, LPCTSTR lpszText, int nPos, bool bSelect,
                          COLORREF clrFill1, COLORREF clrFill2);
    int RemovePages(int nFirst, int nCount = 1, bool bDestroy = true);
    int GetPageCount();
    LPARAM GetPageItemData(int nIndex);
    HWND GetPageHwnd(int nIndex);
    CWnd* GetPageWnd(int nIndex);
    int FindPageByHwnd(HWND hWndPage, int nStartIndex = -1, bool bIncludeVisible = true,
                       bool bIncludeHidden = false);
    int GetSelectedPageIndex();
    int SelectPage(int nIndex);
    void SetPageText(int nIndex, LPCTSTR lpszText, bool bRedraw = true);
    bool IsPageVisible(int nIndex);
    bool ShowPage(int nIndex, bool bShow);
    bool SelectNextPage(bool bForward);
    int GetOrientation();
    int SetOrientation(int nOrientation);
    DWORD SetTabStyleFlag(DWORD dwFlags, bool bSet);
    DWORD SetTabStyle0x4000(bool bSet) { return SetTabStyleFlag(CVzTabWnd::kStyleAutoHideScroll, bSet); }
    DWORD SetTabStyle0x200(bool bSet) { return SetTabStyleFlag(CVzTabWnd::kStyleEnableClose, bSet); }
    bool TabStyleBit4();
    BYTE GetContainerOptions() const { return m_nContainerOptions; }
    void SetKeyboardOptions(BYTE nOptions)
    {
        m_nContainerOptions = BYTE((m_nContainerOptions & ~kKeyboardOptionMask) | (nOptions & kKeyboardOptionMask));
    }

    HFONT m_hFont = nullptr;
    CVzTabWnd* m_pWndStrip = nullptr;
    BYTE m_nContainerOptions = kDefaultKeyboardOptions;

protected:
    // The steps of every insertion around the tab itself, which fnInsertTab makes at the given position.
    bool InsertPageWithTab(HWND hWndPage, int nPos, bool bSelect, const std::function<void(int)>& fnInsertTab);
    bool RegisterWindowClass();
    // The key rules shared by PreTranslateMessage and the keyboard hook; true when the key was used.
    bool HandlePageKey(UINT nVirtualKey);
    bool IsFocusInside() const;
    void PaintNonClient(CDC& dc);
};
