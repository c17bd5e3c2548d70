// CVzDynamicBarSite: the frame-side manager of a frame's dynamic bars. Bars find it through a registered
// message that the frame hosting it answers; it knows the frame's document mode, its MDI client, its
// tab page container for documents and which bars are shown as documents. The frame creates its bars and
// hands them to the site (AddBar); a bar leaves the site when its window goes.
#pragma once

#include "framework/include/afxext.h"
#include "framework/include/afxtempl.h"

class CVzDynamicControlBar;
class CVzTabPageContainerWnd;
class CVzTabWnd;

class CVzDynamicBarSite
{
public:
    // Document modes.
    static constexpr int kModeNone = 0, kModeMdi = 1, kModeMdiTabbed = 2, kModeTabPages = 3, kModeOnFirstUse = 4;
    // "CVzDynamicBarSite::g_nMsgFindDynamicBarSite": wParam points to a site pointer the host sets.
    static const UINT g_nMsgFindDynamicBarSite;

    explicit CVzDynamicBarSite(CFrameWnd* pFrame, int nDocumentMode = kModeNone);
    virtual ~CVzDynamicBarSite() = default;
    CVzDynamicBarSite(const CVzDynamicBarSite&) = delete;
    CVzDynamicBarSite& operator=(const CVzDynamicBarSite&) = delete;

    // ---- Lookup ----
    static CVzDynamicBarSite* stat_FindBarSite(HWND hWnd);
    static CVzDynamicBarSite* stat_FindBarSiteForWnd(const CWnd* pWnd);
    // The answer of a host window's procedure to the find message: stores the site; true when it did.
    bool AnswerFindMessage(UINT nMsg, WPARAM wParam);

    // ---- Virtual operations the bars call ----
    // The MDI document window object made for the bar (the caller creates its window), or null.
    virtual CMDIChildWnd* OnCreateMdiChild(CVzDynamicControlBar* pBar);
    virtual void OnBarIdReleased(UINT) {}
    // The effective mode (0 to 3).
    virtual int GetDocumentMode();
    // A press or release of a button of the document strip (close -7, help -6); false when not taken.
    virtual bool OnDocumentStripButton(int nCode, bool bDown, int nButton, UINT nFlags);
    // Whether the document strip's own drag of the bar's tab is refused; a bar that tears its document
    // tabs out is dragged out as a floating bar instead.
    virtual bool IsDocumentTabDragVetoed(CVzDynamicControlBar* pBar, CVzTabWnd* pTabWnd, int nIndex);

    // ---- The bars ----
    void AddBar(CVzDynamicControlBar* pBar);
    bool HasBar(const CVzDynamicControlBar* pBar) const;
    // The next bar of the list after pos (start with the head); bSkipKeepId leaves out bars that keep
    // their control id.
    CVzDynamicControlBar* NextBar(POSITION& pos, bool bSkipKeepId = false) const;
    CVzDynamicControlBar* FindBarByChildWnd(HWND hWndChild) const;
    POSITION GetFirstBarPosition() const { return m_listBars.GetHeadPosition(); }
    // Takes the bar out of the site, its document window with it. With bDestroy (its WM_DESTROY) that is
    // all; otherwise a docked or floating bar also leaves auto-hide, its tab group, its dock bar and the
    // frame, its control id is released unless it keeps it, and its window (or its floating frame) is
    // destroyed; the circles are optimized unless bSkipOptimization. A bar never docked has its id
    // released the same way and its window destroyed.
    void RemoveBar(CVzDynamicControlBar* pBar, bool bDestroy, bool bSkipOptimization);

    // ---- Documents ----
    bool IsDocument(const CVzDynamicControlBar* pBar) const;
    void AddDocument(CVzDynamicControlBar* pBar);
    void RemoveDocument(CVzDynamicControlBar* pBar);
    CVzTabPageContainerWnd* GetTabPageContainer();
    void SetTabPageContainer(CVzTabPageContainerWnd* pContainer) { m_pTabPageContainer = pContainer; }
    HWND GetMdiClientWindow();
    CVzTabWnd* GetDocumentTabWindow();
    // The active MDI child of the MDI client (0 without one); its maximized flag and framework object.
    HWND GetActiveMdiChild(bool* pbMaximized = nullptr, CMDIChildWnd** ppChild = nullptr);

    CFrameWnd* GetFrame() const { return m_pFrame; }

protected:
    void Forget(CVzDynamicControlBar& bar);
    void ReleaseDockedBar(CVzDynamicControlBar& bar, bool bSkipOptimization);

    CFrameWnd* m_pFrame;
    CMap<void*, void*, void*, void*> m_mapBars;
    CList<CVzDynamicControlBar*, CVzDynamicControlBar*> m_listBars;
    CList<CVzDynamicControlBar*, CVzDynamicControlBar*> m_listDocuments;
    int m_nDocumentMode;
    CVzTabPageContainerWnd* m_pTabPageContainer = nullptr;
    CVzTabWnd* m_pDocumentTabWnd = nullptr;
    HWND m_hWndMdiClient = nullptr;
};
