// CFrameWnd, in sections: construction and loading; creation and the client; layout; routing and
// pre-translation; menu updates and status prompts; title and activation.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

// Runs a frame window that loads its menu, accelerators, title and icon by one resource id and
// hosts a view in the area its bars leave free. LoadFrame leads through Create to OnCreate, which
// builds the client before the first layout. Menu tracking sets m_nIDTracking, and
// OnSetMessageString brings it and m_nIDLastMessage together, so a difference between them means
// that the prompt is out of date. Layout and title work can wait in m_nIdleFlags for
// OnIdleUpdateCmdUI. The frame deletes itself in PostNcDestroy, so it must be created with new.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_INITMENUPOPUP()
ON_WM_MENUSELECT()
ON_WM_ENTERIDLE()
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_RECALCPARENT, OnRecalcParent)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

namespace {
// The idle prompt when the application has no string of its own.
const TCHAR kIdlePromptDefault[] = _T("Ready");

// The n-th '\n'-separated part of a resource string.
CString StringPart(const CString& strFull, int nPart)
{
    // nStart ends up one past the n-th line break. Part 0 of "Open a file\nOpen" is the prompt
    // "Open a file" and part 1 is the tip "Open"; a part that does not exist is empty.
    int nStart = 0;
    for (int i = 0; i < nPart; i++) {
        nStart = strFull.Find(_T('\n'), nStart);
        if (nStart < 0)
            return CString();
        nStart++;
    }
    const int nEnd = strFull.Find(_T('\n'), nStart);
    return nEnd < 0 ? strFull.Mid(nStart) : strFull.Mid(nStart, nEnd - nStart);
}
} // namespace

// ---- construction and loading ----

CFrameWnd::CFrameWnd()
    : m_bAutoMenuEnable(TRUE), m_hMenuDefault(NULL), m_hAccelTable(NULL), m_nIDHelp(0), m_nIDTracking(0),
      m_nIDLastMessage(0), m_pViewActive(NULL), m_rectBorder(0, 0, 0, 0), m_bInRecalcLayout(FALSE),
      m_nIdleFlags(0), m_bHelpMode(FALSE), m_nWindow(-1), m_pFloatingFrameClass(NULL)
{
}

CFrameWnd::~CFrameWnd()
{
    // Windows destroys a menu together with the window it is attached to, so the frame destroys
    // its default menu only when another menu, or none, is on the window.
    if (m_hMenuDefault != NULL && ::IsMenu(m_hMenuDefault) &&
        (m_hWnd == NULL || ::GetMenu(m_hWnd) != m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
    if (m_hAccelTable != NULL)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    if (strFullString.LoadString(nIDResource))
        m_strTitle = StringPart(strFullString, 0);
    if (!AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG))
        return FALSE;
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    // Create assigns m_strTitle from the name it is given, so it gets a separate copy rather than
    // a pointer into the string being assigned.
    CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource),
                0L, pContext))
        return FALSE;
    // Kept so that the frame can tell its own menu from one set on the window later; the
    // destructor and OnDestroy both compare against it.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    // With a context the initial update is not sent here, so whoever passed the context has to
    // send it once the frame is ready.
    if (pContext == NULL)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

// Returns a window class that carries the resource's icon, or NULL when there is no such icon or
// the usual class already has it. With NULL, the class is chosen by PreCreateWindow during
// creation.
LPCTSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_GROUP_ICON);
    HICON hIcon = ::LoadIcon(hInst, MAKEINTRESOURCE(nIDResource));
    if (hIcon == NULL)
        return NULL;
    // A class of its own with this icon and otherwise the frame's usual attributes.
    CREATESTRUCT cs = {};
    cs.style = LONG(dwDefaultStyle);
    // Run on a scratch structure to learn which class would be used. The call is virtual, so a
    // derived frame's choice of class counts too.
    PreCreateWindow(cs);
    WNDCLASS wndcls = {};
    if (cs.lpszClass != NULL && ::GetClassInfo(AfxGetInstanceHandle(), cs.lpszClass, &wndcls) &&
        wndcls.hIcon != hIcon)
        return AfxRegisterWndClass(wndcls.style, wndcls.hCursor, wndcls.hbrBackground, hIcon);
    return NULL;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    // The table loads once; a second call returns FALSE and keeps the first table.
    if (m_hAccelTable != NULL)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR);
    m_hAccelTable = ::LoadAccelerators(hInst, lpszResourceName);
    return m_hAccelTable != NULL;
}

// ---- creation and the client ----

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL) {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        hMenu = ::LoadMenu(hInst, lpszMenuName);
    }
    m_strTitle = lpszWindowName != NULL ? lpszWindowName : _T("");
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), hMenu,
                  pContext)) {
        // Only locals are used after a failure, since the frame may already have deleted itself in
        // PostNcDestroy.
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL) {
        if (!AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG))
            return FALSE;
        cs.lpszClass = _afxWndFrameOrView;
    }
    // FWS_PREFIXTITLE puts the document name before the application title in
    // UpdateFrameTitleForDocument.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The client comes before RecalcLayout so that the first layout already has a view to place.
    // Returning -1 makes Windows destroy the window and fail the creation.
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // Posted rather than sent, so the idle prompt is set after creation has finished and the
    // status bar can exist.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a context or view class is valid and simply has no view. The view gets
    // AFX_IDW_PANE_FIRST, the id RecalcLayout gives the space left over by the bars.
    if (pContext != NULL && pContext->m_pNewViewClass != NULL)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != NULL;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // The class check is what makes the cast to CWnd below valid.
    if (pContext == NULL || pContext->m_pNewViewClass == NULL ||
        !pContext->m_pNewViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return NULL;
    CWnd* pView = static_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (pView == NULL)
        return NULL;
    // A view that fails to be created deletes itself in PostNcDestroy.
    if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return NULL;
    // The view draws its own sunken edge, so the frame gives up the one PreCreateWindow added;
    // otherwise two edges would show.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::OnClose()
{
    // A modified document may keep its last frame open (the user cancels saving it).
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != NULL && !pDocument->CanCloseFrame(this))
        return;
    // Has to stay the last statement: destroying the window ends in PostNcDestroy, which deletes
    // this object.
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The menu goes with the window; the frame must not destroy it a second time.
    if (m_hMenuDefault != NULL && ::GetMenu(m_hWnd) == m_hMenuDefault)
        m_hMenuDefault = NULL;
    CWnd::OnDestroy();
}

// ---- layout ----

void CFrameWnd::RecalcLayout(BOOL)
{
    // A bar that asks for a layout while being laid out gets none: the running one covers it.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // This pass does the work the two flags ask for, so OnIdleUpdateCmdUI need not lay out again
    // for the same request.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

LRESULT CFrameWnd::OnRecalcParent(WPARAM, LPARAM)
{
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area; the layout runs again when it is restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame does not keep the focus itself while it has an active view, so keystrokes reach
    // the view.
    if (m_pViewActive != NULL)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

// ---- routing and pre-translation ----

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first target that returns TRUE ends the search, so a view's handler hides the frame's
    // and the application's for the same command.
    if (CView* pView = GetActiveView())
        if (pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWinApp* pApp = AfxGetApp())
        if (pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return FALSE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Accelerators come last and apply to keyboard messages only. A match sends WM_COMMAND to this
    // frame, even if the key was meant for a child window.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel != NULL && ::TranslateAccelerator(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

// ---- menu updates and status prompts ----

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = UINT(pMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pMenu->GetMenuItemID(int(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // separator
        if (state.m_nID == UINT(-1)) {
            // A popup is enabled or disabled through its first command.
            state.m_pSubMenu = pMenu->GetSubMenu(int(state.m_nIndex));
            if (state.m_pSubMenu == NULL || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == UINT(-1))
                continue;
            state.DoUpdate(this, TRUE);
        } else {
            state.m_pSubMenu = NULL;
            // Ids from 0xF000 up belong to system commands and are not disabled for lack of a
            // handler.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // Handlers may have added or removed items.
        const UINT nCount = UINT(pMenu->GetMenuItemCount());
        if (nCount < state.m_nIndexMax) {
            // If the handler at index 2 of 5 items removes its item, the count is 4 and the index
            // drops to 1; the loop's increment returns it to 2, where the next item now stands. At
            // index 0 the unsigned value wraps and the increment brings it back to 0. Items that
            // still carry the id just handled are skipped.
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID(int(state.m_nIndex)) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU)
{
    if (nFlags == 0xFFFF) {
        // The menu closed: back to the idle prompt now.
        m_nFlags &= ~WF_NOPOPMSG;
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
        return;
    }
    // An id of 0 has no text, so the prompt goes blank over separators and popups.
    if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
        m_nIDTracking = 0;
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
        m_nIDTracking = ((nItemID - 0xF000) >> 4) + 0xEF00; // system commands' prompts
    else
        m_nIDTracking = nItemID;
    // Only the id is noted here; the text follows in OnEnterIdle when the menu loop goes idle, so
    // moving quickly over items does not load a string for each.
    m_nFlags |= WF_NOPOPMSG;
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    CWnd::OnEnterIdle(nWhy, pWho);
    if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage)
        return;
    SetMessageText(m_nIDTracking);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString strFull;
    // The first line of a command's string is its prompt; the second is the tool tip.
    if (strFull.LoadString(nID))
        rMessage = StringPart(strFull, 0);
    else if (nID == AFX_IDS_IDLEMESSAGE)
        rMessage = kIdlePromptDefault;
    else
        rMessage.Empty();
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // Must be sent, not posted: the pointer is the caller's and need be valid only until this call
    // returns.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT nIDLast = m_nIDLastMessage;
    m_nFlags &= ~WF_NOPOPMSG;
    if (CWnd* pMessageBar = GetMessageBar()) {
        CString strMessage;
        LPCTSTR lpsz = reinterpret_cast<LPCTSTR>(lParam);
        // A text in lParam wins over the id in wParam. With neither, the null pointer clears the
        // bar.
        if (lpsz == NULL && wParam != 0) {
            GetMessageString(UINT(wParam), strMessage);
            lpsz = strMessage;
        }
        pMessageBar->SetWindowText(lpsz);
    }
    m_nIDLastMessage = UINT(wParam);
    // Setting both ids marks the prompt as current. A direct text arrives with id 0, so both
    // become 0 and the next idle update does not overwrite it.
    m_nIDTracking = UINT(wParam);
    return LRESULT(nIDLast);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout) {
        // The argument is read before the call, because RecalcLayout clears idleNotify.
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
        UpdateWindow();
    }
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
    m_nIdleFlags = 0;
    return 0;
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // The tip is the second line of the command's string; the id is the tool's control id.
    NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    UINT_PTR nID = pNMHDR->idFrom;
    // With TTF_IDISHWND, idFrom holds the tool's window handle, from which the control id is
    // taken.
    if (pInfo->uFlags & TTF_IDISHWND)
        nID = UINT_PTR(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
    // FALSE leaves the notification unhandled, so routing goes on to other handlers.
    if (nID == 0 || nID >= 0xF000)
        return FALSE;
    CString strFull;
    CString strTip;
    if (strFull.LoadString(UINT(nID)))
        strTip = StringPart(strFull, 1);
    // The copy is cut to fit szText, terminator included. A command without a second line gets an
    // empty tip.
    lstrcpyn(pInfo->szText, strTip, int(sizeof(pInfo->szText) / sizeof(pInfo->szText[0])));
    *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    return TRUE;
}

// ---- title and activation ----

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Without FWS_ADDTOTITLE the caption is left as it is.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    // The title pointer is used within the one call expression, so it stays valid even if GetTitle
    // returns a temporary string; do not keep it in a local pointer.
    UpdateFrameTitleForDocument(bAddToTitle && pDocument != NULL ? LPCTSTR(pDocument->GetTitle()) : NULL);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strTitle;
    CString strDocument(lpszDocName);
    // With the title App, document Report and window number 2, the caption is "Report:2 - App"
    // with FWS_PREFIXTITLE and "App - Report:2" without. A number of 0 or less adds no suffix.
    if (!strDocument.IsEmpty() && m_nWindow > 0)
        strDocument.AppendFormat(_T(":%d"), m_nWindow);
    if (strDocument.IsEmpty())
        strTitle = m_strTitle;
    else if (GetStyle() & FWS_PREFIXTITLE)
        strTitle.Format(_T("%s - %s"), LPCTSTR(strDocument), LPCTSTR(m_strTitle));
    else
        strTitle.Format(_T("%s - %s"), LPCTSTR(m_strTitle), LPCTSTR(strDocument));
    CString strOld;
    GetWindowText(strOld);
    // An unchanged caption is not set again, which spares a repaint of the title bar.
    if (strOld != strTitle)
        SetWindowText(strTitle);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means to show the frame only as far as needed: a hidden one is shown, a minimized one
    // restored. One already open keeps the -1 and is not raised either.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        BringWindowToTop();
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != NULL ? pView->GetDocument() : NULL;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // While the old view hears of its deactivation the frame has no active view; the new one is in
    // place before it is notified.
    m_pViewActive = NULL;
    if (pViewOld != NULL && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew != NULL && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}
