// CVzDynamicControlBar: a resizable bar holding one child window (a tool window or a view) that the user
// switches between five presentations through its caption menu: floating, docked, document (the child
// moves into the frame's document area as an MDI child or a tab page), auto-hidden, and hidden. The
// frame's dynamic bar site (CVzDynamicBarSite) keeps the bars and their documents.
#pragma once

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/core/commands/VzCmdIcon.h"

class CVzDynamicBarSite;
class CVzPopupMenuWnd;

class CVzDynamicControlBar : public CVzControlBar
{
    DECLARE_SERIAL(CVzDynamicControlBar)
public:
    // States.
    static constexpr int kStateFloating = 0, kStateDocked = 1, kStateDocument = 2, kStateAutoHidden = 3;
    // m_nDynamicFlags.
    static constexpr BYTE kKeepControlId = 0x01, kDocumentFirst = 0x02, kTearOutDocumentTab = 0x04;
    // The state menu and its commands.
    static constexpr UINT kStateMenuId = 30378, kCmdDockable = 30379, kCmdFloating = 30380,
                          kCmdTabbedDocument = 30381, kCmdMdiDocument = 30382, kCmdAutoHide = 30383,
                          kCmdHide = 30384;
    // A document tab torn out floats this far left of and above the cursor.
    static constexpr int kTearOutOffsetX = 15, kTearOutOffsetY = 45;
    // The process-wide default of kDocumentFirst.
    static bool g_bDocumentFirst;

    CVzDynamicControlBar();

    // ---- New virtual operations (in slot order) ----
    virtual bool StartDragFromDocumentTab(int nUnused1 = 0, int nUnused2 = 0);
    virtual int GetBarState(bool* pbVisible = nullptr) const;
    virtual bool SetBarState(int nState, bool bShow);
    virtual bool QueryBarOption() const { return false; }
    virtual bool FillStateMenu(CVzPopupMenuWnd* pPopup, HWND hWndMenuOwner);
    virtual CMDIChildWnd* CreateMdiChildObject();
    virtual void AttachAsDocument();
    virtual void DetachFromDocument();
    virtual HWND GetChildWindow();
    virtual void SerializeState(CArchive& ar);
    virtual bool InsertIntoMenu(CVzPopupMenuWnd* pPopup, int nPos);
    // The colours of the bar's own tab (-1 for the theme's); true, with bUse set when the bar has any.
    virtual bool QueryTabColors(bool& bUse, COLORREF& clrText, COLORREF& clrBk) const;

    CVzDynamicBarSite* GetBarSite();
    // The check mark and enabled state of a state-menu command; false for other commands.
    bool QueryStateCommand(UINT nCmdId, bool& bChecked, bool& bEnabled);
    bool IsHiddenInState() const { return (m_nHiddenFlags & kHiddenBit) != 0; }
    // Out of auto-hide with its group: docked, hidden in that state while the frame is to hide it; a
    // document stays one.
    void RecordStateOutOfAutoHide();
    // Colours the bar's tab in the tab strips it shows in from their next paint; -1 leaves a colour to
    // the theme.
    void SetTabColors(COLORREF clrText, COLORREF clrBk);

    // ---- Overrides ----
    // With the flag clear, a document bar that counts as visible takes its place among the documents again.
    void OnStateNotify(bool bFlag) override;
    bool IsTabShownOnInsert() const override { return IsTabShownOnUpdate(); }
    bool IsTabShownOnUpdate() const override { return m_nBarState != kStateDocument; }
    void GetWindowTextForCaption(int nMode, CString& strText) const override;
    void NcButtons_CreateDefault() override;
    bool CanDockBesideBar(CVzControlBar* pOther) const override;
    // Only a dockable bar forms or joins a tab group, and only with bars that are dockable too.
    bool CanDockTo(CVzControlBar* pOther) const override;
    // A floating-only bar passes over every dock place as a drag with Ctrl held does.
    void TrackDragPosition(CPoint ptScreen, bool bCtrl) override;
    // Shown as a document, the window that holds the child shows the flash too.
    void RedrawFlashingCaption() override;
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- Members, in order ----
    CVzDynamicBarSite* m_pBarSite = nullptr;
    BYTE m_nDynamicFlags;
    int m_nDocumentMenuId = 0;
    int m_bDocumentAccelerators = 0;
    CString m_strCaption;
    CVzCmdIcon m_icon;
    int m_nHiddenFlags = 0;
    int m_nBarState = kStateDocked;
    HWND m_hWndChild = nullptr;
    int m_nRequestedState = kStateDocked;
    bool m_bRequestedShow = false;
    COLORREF m_clrTabText = COLORREF(-1);
    COLORREF m_clrTabBk = COLORREF(-1);

protected:
    static constexpr int kHiddenBit = 0x01;

    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // Floating or docked: the hidden flag follows the framework visibility.
    void FollowVisibility();
    void SetHiddenInState(bool bHidden);
    // Shows or hides the bar through its frame when its visibility differs from bShow.
    void MatchVisibility(bool bShow);
    void CreateMdiDocument(CVzDynamicBarSite& site, const CString& strTitle);
    void InsertDocumentPage(CVzDynamicBarSite& site, const CString& strTitle);
};
