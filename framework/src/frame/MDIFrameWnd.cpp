// CMDIFrameWnd and CMDIChildWnd, in sections: the frame (client, activation, arrangement, routing,
// the WM_MDI* pass-through); the child (creation through the client, destruction, activation).
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

// Runs a frame whose child windows live in a system MDICLIENT window, which both classes steer
// with WM_MDI* messages. The client alone keeps track of the active child, so command routing, key
// handling and menu updates ask MDIGetActive each time instead of storing a pointer. The client
// must exist before a child is created. Children are created and destroyed through it, so its own
// records and the Window menu stay right, and a creation context travels inside the MDI record
// from Create to OnCreate.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace {
// Without MDIS_ALLCHILDSTYLES the client would impose its own choice of style bits on a child
// instead of taking those that Create passes.
const DWORD kMDIClientStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL | MDIS_ALLCHILDSTYLES;
} // namespace

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_WM_SIZE()
ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

// ---- the frame ----

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(NULL) {}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // Looked up before the client exists, because the client takes the popup's handle at creation
    // and lists the open children there.
    CMenu* pWindowMenu = CMenu::FromHandle(GetWindowMenuPopup(::GetMenu(m_hWnd)));
    return CreateClient(lpcs, pWindowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs = {};
    ccs.hWindowMenu = pWindowMenu->GetSafeHmenu();
    // Children get command ids counting up from this one, so the ids that follow it must stay free
    // of other commands.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // The client draws the sunken edge; the frame's own would double it.
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    // Created without a size; the frame's layout places it later. For a child window the menu
    // argument carries the window id.
    m_hWndMDIClient =
        ::CreateWindowEx(WS_EX_CLIENTEDGE, _T("MDICLIENT"), NULL, kMDIClientStyle, 0, 0, 0, 0, m_hWnd,
                         reinterpret_cast<HMENU>(UINT_PTR(AFX_IDW_PANE_FIRST)), AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != NULL;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == NULL)
        return NULL;
    // From the right: the Window menu is usually last but one.
    for (int i = ::GetMenuItemCount(hMenuBar) - 1; i >= 0; i--) {
        HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        if (hPopup == NULL)
            continue;
        for (int j = ::GetMenuItemCount(hPopup) - 1; j >= 0; j--) {
            const UINT nID = ::GetMenuItemID(hPopup, j);
            // One command of this range is enough to pick the popup. Separators report 0 and
            // nested popups UINT(-1), so neither matches.
            if (nID >= ID_WINDOW_NEW && nID <= ID_WINDOW_TILE_VERT)
                return hPopup;
        }
    }
    return NULL;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    if (m_hWndMDIClient == NULL)
        return NULL;
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    // Null when no child is active, and also when the active window has no permanent CMDIChildWnd
    // object.
    return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWnd));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, WPARAM(nType), 0);
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

// Hands the client both menus together, since it must move its list of children to the new Window
// popup. The result is the frame menu that was replaced.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    return CMenu::FromHandle(reinterpret_cast<HMENU>(
        ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(pFrameMenu->GetSafeHmenu()),
                      reinterpret_cast<LPARAM>(pWindowMenu->GetSafeHmenu()))));
}

void CMDIFrameWnd::OnSize(UINT nType, int, int)
{
    // Not the default handling: it would stretch the client over the bars.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        return TRUE;
    case ID_WINDOW_CASCADE:
        MDICascade();
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        return TRUE;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        return TRUE;
    default:
        // ON_COMMAND_EX takes FALSE as not handled, and the command is routed further.
        return FALSE;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != NULL);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    // Never null: with no active child the frame stands for itself.
    return pActiveChild != NULL ? static_cast<CFrameWnd*>(pActiveChild) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (its view and document) before the frame.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != NULL && pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+F4, Ctrl+F6 and the child's system menu keys.
    if (m_hWndMDIClient != NULL && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        MDIGetActive() != NULL && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // DefFrameProc needs the client's handle for its share of the work, such as activating the
    // child picked in the Window menu.
    return ::DefFrameProc(m_hWnd, m_hWndMDIClient, nMsg, wParam, lParam);
}

LRESULT CMDIFrameWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The MDI messages belong to the client: sent to the frame they pass straight through.
    if (nMsg >= WM_MDICREATE && nMsg <= WM_MDIREFRESHMENU && m_hWndMDIClient != NULL)
        return ::SendMessage(m_hWndMDIClient, nMsg, wParam, lParam);
    return CFrameWnd::WindowProc(nMsg, wParam, lParam);
}

// ---- the child ----

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The MDI client draws the child's frame; no sunken client of its own.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.style |= WS_CHILD;
    return TRUE;
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (pParentWnd == NULL)
        pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (pParentWnd == NULL || pParentWnd->m_hWndMDIClient == NULL)
        return FALSE;
    // Filled first so that PreCreateWindow can adjust it; the client wants an MDICREATESTRUCT, so
    // the adjusted fields are copied over below. Sizes come from the edges: left 10 and right 210
    // give cx 200.
    CREATESTRUCT cs = {};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hInstance = AfxGetInstanceHandle();
    if (!PreCreateWindow(cs))
        return FALSE;
    m_strTitle = lpszWindowName != NULL ? lpszWindowName : _T("");

    MDICREATESTRUCT mcs = {};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // The window is made hidden and not maximized; what the caller asked for is read from dwStyle
    // again once creation has succeeded.
    mcs.style = DWORD(cs.style) & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = reinterpret_cast<LPARAM>(pContext);
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    // The unhook stands first so that it runs even when creation failed; a hook left behind could
    // catch the next window made. FALSE from it means that no window was attached to this object.
    if (!AfxUnhookWindowCreate() || hWnd == NULL)
        return FALSE;
    // Stays set for a child created without WS_VISIBLE, until ActivateFrame finds it visible.
    m_bPseudoInactive = TRUE;
    if (dwStyle & WS_VISIBLE) {
        ::ShowWindow(hWnd, (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        MDIActivate();
        m_bPseudoInactive = FALSE;
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    CString strTitle;
    if (strFullString.LoadString(nIDResource)) {
        // The title is the first line of the string: "Sheet\nData" gives "Sheet". A string without
        // a newline is used whole, and a missing one leaves the title empty.
        const int nEnd = strFullString.Find(_T('\n'));
        strTitle = nEnd < 0 ? strFullString : strFullString.Left(nEnd);
    }
    if (!AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG))
        return FALSE;
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    // A parent that is null or no CMDIFrameWnd arrives as null, and Create then falls back on the
    // main window.
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd),
                pContext))
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_MENU);
    // A WS_CHILD window cannot carry a menu bar, so the menu is only loaded and kept here.
    m_hMenuShared = ::LoadMenu(hInst, MAKEINTRESOURCE(nIDResource));
    m_hMenuDefault = m_hMenuShared; // destroyed with the frame object
    LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    if (pContext == NULL)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The creation parameter is the MDI record; the context travels in its lParam.
    const MDICREATESTRUCT* lpmcs = static_cast<const MDICREATESTRUCT*>(lpcs->lpCreateParams);
    return OnCreateHelper(lpcs, lpmcs != NULL ? reinterpret_cast<CCreateContext*>(lpmcs->lParam) : NULL);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // The parent is the MDI client; its parent the frame.
    HWND hWndClient = ::GetParent(m_hWnd);
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(hWndClient)));
}

void CMDIChildWnd::MDIDestroy()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    // The client destroys the child so that it can activate another and drop its menu entry. The
    // frame object may be gone on return, so no member is touched after this.
    MDIDestroy();
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // With -1 a visible child keeps its show state and is only activated, while a hidden one is
    // shown normally.
    if (nCmdShow == -1 && !IsWindowVisible())
        nCmdShow = SW_SHOWNORMAL;
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    MDIActivate();
    // Tested again because nCmdShow may have hidden the window, as SW_HIDE does; the flag then
    // stays as it was.
    if (IsWindowVisible())
        m_bPseudoInactive = FALSE;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Maximizing and the child's system menu keys depend on DefMDIChildProc; the plain default
    // procedure would break them.
    return ::DefMDIChildProc(m_hWnd, nMsg, wParam, lParam);
}
