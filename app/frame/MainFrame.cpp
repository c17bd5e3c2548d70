// CMainFrame. Sections: construction, creation, client area and panes, timer and splash,
// meter-state dispatch, update results, closing. The status bar is in MainFrameStatus.cpp, the
// commands in MainFrameCommands.cpp.
#include "app/frame/MainFrame.h"

#include "app/link/AppLink.h"
#include "app/res/AppResource.h"
#include "meter/MeterFunctions.h"
#include "app/shell/ProgramFolder.h"
#include "sensorlink/ShowMessageBox.h"
#include "app/shell/TimerIds.h"
#include "app/shell/UserSettings.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "app/theme/VzPaintManagerQj.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "app/shell/Zem8App.h"

#include <shellapi.h>

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

bool CMainFrame::s_bUnknownMeterAsked = false;

namespace {

// Well above MAX_PATH (260), so that a program in a deeply nested folder still gets its whole
// path.
constexpr DWORD kProgramPathChars = 4096;
// The graph row's first height is two thirds of the space, multiplied before dividing: 500 gives
// 1000 / 3 = 333, where dividing first would give 0.
constexpr int kGraphRowShareNumerator = 2;
constexpr int kGraphRowShareDenominator = 3;
const wchar_t* const kProfileName = L"Zem8";

} // namespace

// ON_COMMAND_EX hands the command id to OnNextPane, so one handler can serve both directions. The
// range entries cover every id between their two ends, so ids placed inside such a range get its
// handler as well.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(CMainFrame::kMeterStateMessage, OnMeterStateMessage)
    ON_MESSAGE(CMainFrame::kCloseSplashMessage, OnCloseSplashMessage)
    ON_WM_SYSCOMMAND()
    // The bars' own show/hide commands (the bars menu lists the frame's bars by control id).
    ON_COMMAND_EX_RANGE(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, OnBarCommand)
    ON_UPDATE_COMMAND_UI_RANGE(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, OnUpdateBarCommand)
    ON_COMMAND(ID_CONNECT_ANY, OnConnect)
    ON_COMMAND(ID_DISCONNECT, OnDisconnect)
    ON_COMMAND(ID_TOGGLE_CONNECTION, OnToggleConnection)
    ON_COMMAND(ID_STATUS_BUTTON, OnStatusButton)
    ON_COMMAND(ID_CONNECTION_SETTINGS, OnConnectionSettings)
    ON_COMMAND(ID_SPECIAL_CONNECT, OnSpecialConnect)
    ON_COMMAND(ID_NON_STANDARD_REQUESTS, OnToggleNonStandardRequests)
    ON_COMMAND(ID_CHECK_FOR_UPDATES, OnCheckForUpdates)
    ON_COMMAND(ID_FOCUS_METER_INFO, OnFocusMeterInfo)
    ON_COMMAND_EX(ID_NEXT_PANE, OnNextPane)
    ON_COMMAND_EX(ID_PREV_PANE, OnNextPane)
    ON_COMMAND(ID_CLOSE_FRAME, OnCloseCommand)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_EXPORT_CONFIG, OnExportConfig)
    ON_COMMAND(ID_IMPORT_CONFIG, OnImportConfig)
    ON_COMMAND(ID_PAGE_CO2, OnPageCo2)
    ON_COMMAND(ID_PAGE_ABC, OnPageAbc)
    ON_COMMAND(ID_PAGE_FRAC, OnPageFrac)
    ON_COMMAND(ID_PAGE_TEMP, OnPageTemp)
    ON_COMMAND(ID_PAGE_OUTPUTS, OnPageOutputs)
    ON_COMMAND(ID_PAGE_LOGGER, OnPageLogger)
    ON_COMMAND(ID_PAGE_MISC, OnPageMisc)
    ON_COMMAND(ID_GRAPH_ALL_DATA, OnGraphAllData)
    ON_COMMAND(ID_GRAPH_LAST_HOUR, OnGraphLastHour)
    ON_COMMAND(ID_GRAPH_LAST_MINUTE, OnGraphLastMinute)
    ON_UPDATE_COMMAND_UI(ID_CONNECT_ANY, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_DISCONNECT, OnUpdateDisconnect)
    ON_UPDATE_COMMAND_UI(ID_TOGGLE_CONNECTION, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_CONNECTION_SETTINGS, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_SPECIAL_CONNECT, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_NON_STANDARD_REQUESTS, OnUpdateNonStandardRequests)
    ON_UPDATE_COMMAND_UI(ID_FOCUS_METER_INFO, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_CLOSE_FRAME, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_HELP, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_EXPORT_CONFIG, OnUpdateConnectedOnly)
    ON_UPDATE_COMMAND_UI(ID_IMPORT_CONFIG, OnUpdateConnectedOnly)
    ON_UPDATE_COMMAND_UI(ID_PAGE_CO2, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_PAGE_ABC, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_PAGE_FRAC, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_PAGE_TEMP, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_PAGE_OUTPUTS, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_PAGE_LOGGER, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_PAGE_MISC, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(ID_GRAPH_ALL_DATA, ID_GRAPH_LAST_MINUTE, OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

// ---- Construction ----

CMainFrame::CMainFrame()
{
    // The theme is in place before any window of the frame is created, so the bars and panes find
    // it from their first layout and painting on.
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerQj);
    CVzPopupMenuWnd::g_OptHideRarelyUsed = false;
    CVzPopupMenuWnd::g_OptHighlightRarelyUsed = false;
    // The bar is a member of the frame, not a window object that deletes itself.
    m_wndMenuBar.m_bKeepObjectOnDestroy = true;
    m_wndToolBar.m_bKeepObjectOnDestroy = true;
    m_wndMeterInfo.m_pMainFrame = this;
    // LR_SHARED leaves both icons to the system, so the frame must not destroy them. Size 0 with
    // LR_DEFAULTSIZE means the system's large icon size.
    m_hIcon = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                              IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    m_hIconSmall = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                                   IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                   ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

// The link's thread, started in OnCreateClient with the frame's window handle, is stopped here, so
// this also happens when creation failed halfway.
CMainFrame::~CMainFrame()
{
    m_pSplash.reset();
    GetAppLink().StopThread();
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Keeps the frame's own painting out of the bars and panes, which would flicker otherwise.
    cs.style |= WS_CLIPCHILDREN;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    // No background brush: the children cover the client area. A null name means the class could
    // not be registered, and the window is then not created.
    cs.lpszClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    return cs.lpszClass != nullptr;
}

LPCTSTR CMainFrame::GetIconWndClass(DWORD, UINT)
{
    // The window's class is the one PreCreateWindow names, and its icons are set as it is made: a class
    // of its own with the icon would go unused.
    return nullptr;
}

bool CMainFrame::GetMinMaxInfo(MINMAXINFO& info)
{
    // The base fills the structure first; the frame's minimum goes in afterwards so that it
    // stands. OnGetMinMaxInfo does the same for the window message, and the two must agree.
    CVzNCW<CFrameWnd>::GetMinMaxInfo(info);
    info.ptMinTrackSize = {m_sizeMinTrack.cx, m_sizeMinTrack.cy};
    return true;
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMinTrackSize = {m_sizeMinTrack.cx, m_sizeMinTrack.cy};
}

// ---- Creation ----

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Holds RecalcLayout back until the bars and panes are there. A failed creation leaves it set,
    // which no longer matters as the window goes away.
    m_bCreatingFrame = true;
    // The base calls OnCreateClient from here, so after this line the splitters and panes exist
    // and the link's thread has been started.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The commands of the menu resource are imported into the profile just opened, so both calls
    // need the same name. DestroyWindow takes the window out of the profile again.
    if (!g_CmdManager->OpenCommandProfile(kProfileName, m_hWnd) ||
        !g_CmdManager->ProfileImportMenuByName(kProfileName, IDR_MAINFRAME))
        return -1;
    // Owned by the frame, the splash stays above it when the frame shows and activates.
    m_pSplash = std::make_unique<CSplashWnd>(this, IDB_SPLASH);
    m_pSplash->SetText(L"Initializing drivers...");
    m_pSplash->SetText(L"Creating bars ...");

    // The small icon from its own image, and first: a big one alone has the system scale a small copy.
    SetIcon(m_hIconSmall, FALSE);
    SetIcon(m_hIcon, TRUE);
    m_hAppAccelerators = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_APP_ACCELERATORS));
    if (m_hAppAccelerators == nullptr)
        return -1;
    // The menu bar takes menu 130, loaded with the frame, from the window.
    if (!m_wndMenuBar.CreateBar(nullptr, this, kMenuBarId, kMenuBarStyle))
        return -1;
    if (!m_wndToolBar.CreateBar(nullptr, this, IDR_MAINFRAME, kMenuBarStyle) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME, kToolBarTransparent))
        return -1;
    // The toolbar is created and loaded but starts hidden; OnBarCommand can show it by its control
    // id.
    ShowControlBar(&m_wndToolBar, FALSE, FALSE);
    if (!CreateStatusBar())
        return -1;

    m_pSplash->SetText(L"Read user interface settings.");
    const CUserSettings& settings = UserSettings();
    CAppLink& link = GetAppLink();
    // A zero radioCable passes -1 in place of a port. With radioCable at 1 and comPort at 3, the
    // link gets 3.
    link.SetComPort(settings.radioCable != 0 ? static_cast<int32_t>(settings.comPort) : -1);
    link.SetBaudRate(static_cast<int32_t>(settings.baudRate));
    link.SetParity(static_cast<uint8_t>(settings.parity));
    link.SetOwnMeasPeriod(static_cast<int32_t>(settings.ownMeasPeriod));

    CreateStatusPanes();
    UpdateStatusPanes();

    m_pSplash->SetText(L"Setting of bar state...");
    // Must be cleared before the layout below, or RecalcLayout would return without doing
    // anything.
    m_bCreatingFrame = false;
    // The rows as the frame's sizing will want them, so that its first showing moves no pane.
    SizeGraphRow();
    RecalcLayout(TRUE);

    m_nTimerId = NextAppTimerId();
    if (SetTimer(m_nTimerId, kTimerPeriodMs, nullptr) == 0) {
        // A zero id means no timer: OnTimer then matches nothing and DestroyWindow has none to
        // kill.
        m_nTimerId = 0;
        return -1;
    }

    m_pSplash->SetText(L"Initialization complete.");
    // From here on a nonzero countdown stands for a splash that is still up; OnTimer,
    // OnWindowPosChanged and CloseSplash all go by it. It is set only once creation can no longer
    // fail, and counts timer ticks, so the splash lasts about kSplashTicks times kTimerPeriodMs.
    m_nSplashCountdown = kSplashTicks;
    m_bSplashClosable = true;
    OnFocusMeterInfo();
    return 0;
}

void CMainFrame::RecalcLayout(BOOL bNotify)
{
    // Each layout sizes every pane with its grids and pages: made once, the panes would be sized
    // again for each bar added.
    if (m_bCreatingFrame)
        return;
    CVzNCW<CFrameWnd>::RecalcLayout(bNotify);
}

// ---- The bars' show/hide commands ----

BOOL CMainFrame::OnBarCommand(UINT nID)
{
    return CVzControlBar::stat_ToggleBarByCtrlId(this, nID, true);
}

void CMainFrame::OnUpdateBarCommand(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (!pBar) {
        // No bar has this id in the frame, so the update goes on to other handlers instead of
        // greying the command.
        pCmdUI->ContinueRouting();
        return;
    }
    if (CVzControlBar* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, pBar)) {
        pVzBar->OnUpdateShowBarCmdUI(pCmdUI, true);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
}

// ---- Client area and panes ----

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // One character more than the call is told about, and zeroed, so the text ends properly even
    // when the path fills the whole length.
    std::vector<wchar_t> path(kProgramPathChars + 1, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), kProgramPathChars);
    m_strProgramPath = CString(path.data(), static_cast<int>(std::min(length, kProgramPathChars)));
    // Takes the later of the two kinds of separator; a missing one counts as -1. For
    // C:\Apps\Zem8.exe the separator is at 7, and the first seven characters, C:\Apps, remain.
    const int separator = std::max(m_strProgramPath.ReverseFind(L'\\'), m_strProgramPath.ReverseFind(L'/'));
    if (separator >= 0)
        m_strProgramPath = m_strProgramPath.Left(separator);
    ProgramFolder = m_strProgramPath;
    // A true result only brings up the message; the frame is still created and the user can go on
    // to check for updates.
    if (GetAppLink().StartThread(m_hWnd))
        ShowMessageBox(m_hWnd,
                       L"The installed database requires a newer version of Zem8\nthan the version currently "
                       L"installed.\nPlease check for updates.",
                       L"Error", MB_ICONERROR);
    // Until this is set, the meter-state handlers skip their use of the pointer by testing it for
    // null.
    m_pMeterFunctions = &GetMeterFunctions();
    m_dwConnectOptions = UserSettings().allowSpecial;

    int pagesWidth = 0;
    int pagesHeight = 0;
    // The function view can tell its size before its window exists; CreatePaneWindows creates it
    // only later.
    m_wndFuncView.GetPreferredSize(pagesWidth, pagesHeight);
    // The right column holds both the graph and the pages, so the wider of the two sets its width,
    // which is also its minimum.
    const int rightWidth = std::max(pagesWidth, static_cast<int>(kGraphMinSize.cx));
    // With the id AFX_IDW_PANE_FIRST the frame's layout gives this splitter the area the bars
    // leave over.
    if (!m_wndSplitterOuter.CreateStatic(
            this, 1, 2, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, AFX_IDW_PANE_FIRST))
        return FALSE;
    m_wndSplitterOuter.m_bKeepMinimums = true;
    m_wndSplitterOuter.m_bColumns = true;
    m_wndSplitterOuter.SetColumnInfo(0, kMeterInfoWidth, kMeterInfoWidth);
    m_wndSplitterOuter.SetColumnInfo(1, rightWidth, rightWidth);
    // The inner splitter is itself the right-hand pane of the outer one, so it needs the id the
    // outer splitter expects at row 0, column 1.
    if (!m_wndSplitterInner.CreateStatic(
            &m_wndSplitterOuter, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
            m_wndSplitterOuter.IdFromRowCol(0, 1)))
        return FALSE;
    m_wndSplitterInner.m_bKeepMinimums = true;
    // A first split made from the minimum window height, as the final size is not known yet.
    // SizeGraphRow later replaces the graph's height and keeps its minimum. Negative sizes are no
    // valid row heights, hence the test.
    const int graphHeight = m_sizeMinTrack.cy - kFrameChromeHeight;
    if (graphHeight >= 0 && pagesHeight >= 0) {
        m_wndSplitterInner.SetRowInfo(0, graphHeight * kGraphRowShareNumerator / kGraphRowShareDenominator,
                                      kGraphMinSize.cy);
        m_wndSplitterInner.SetRowInfo(1, pagesHeight, pagesHeight);
    }
    if (!CreatePaneWindows())
        return FALSE;
    // Set only when all panes exist. Size messages that arrive earlier, during creation, stop at
    // this flag in RelayoutPanes.
    m_bClientCreated = true;
    return CFrameWnd::OnCreateClient(lpcs, pContext);
}

bool CMainFrame::CreatePaneWindows()
{
    CUserSettings& settings = UserSettings();
    // An empty setting gets a default beneath the program's folder, before the panes are created.
    if (settings.logFolder.IsEmpty())
        settings.logFolder = m_strProgramPath + L"\\LogData";
    const DWORD paneStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!m_wndMeterInfo.Create(IDD_METER_INFO, &m_wndSplitterOuter))
        return false;
    // A dialog gets no pane id from its template, and a splitter finds its panes by id alone. The
    // function view is given its id directly in Create, the graph gets its own below.
    m_wndMeterInfo.SetDlgCtrlID(static_cast<int>(m_wndSplitterOuter.IdFromRowCol(0, 0)));
    if (!m_wndFuncView.Create(&m_wndSplitterInner, CRect(0, 0, 0, 0), m_wndSplitterInner.IdFromRowCol(1, 0),
                              paneStyle))
        return false;
    // Set before Create, so that the graph has the pointer already while its dialog initialises.
    m_wndGraph.m_pMeterInfo = &m_wndMeterInfo;
    if (!m_wndGraph.Create(IDD_GRAPH, &m_wndSplitterInner))
        return false;
    m_wndGraph.SetDlgCtrlID(static_cast<int>(m_wndSplitterInner.IdFromRowCol(0, 0)));
    return true;
}

// Runs after each resize and after meter state 1. It asks the pages for their height again, so a
// changed set of pages gets its room.
void CMainFrame::RelayoutPanes()
{
    if (!m_bClientCreated)
        return;
    SizeGraphRow();
    m_wndSplitterInner.RecalcLayout();
}

void CMainFrame::SizeGraphRow()
{
    int pagesWidth = 0;
    int pagesHeight = 0;
    m_wndFuncView.GetPreferredSize(pagesWidth, pagesHeight);
    CRect window;
    GetWindowRect(&window);
    int current = 0;
    int minimum = 0;
    m_wndSplitterInner.GetRowInfo(0, current, minimum);
    // The pages keep their preferred height and the graph takes the rest. With a window of 900,
    // pages of 300 and a chrome of, say, 100, the graph gets 500.
    const int available = window.Height() - pagesHeight - kFrameChromeHeight;
    // In a window too low for the pages the row keeps its former height, since a negative one must
    // not reach the splitter.
    if (available >= 0 && minimum >= 0)
        m_wndSplitterInner.SetRowInfo(0, available, minimum);
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    RelayoutPanes();
}

void CMainFrame::NotifyGraph(int nCode)
{
    // The graph is the last pane to be created, so a call may come before its window exists.
    if (::IsWindow(m_wndGraph.GetSafeHwnd()))
        m_wndGraph.OnGraphSettingsChanged(nCode);
}

// ---- Keyboard menu ----

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The menu bar answers a lone Alt itself. The system's keyboard menu comes only from an Alt whose
    // letter an accelerator took (a page key), or from F10: on this frame, whose menu is the bar, it
    // would take every key until Escape, with only the caption's icon lit to tell.
    if ((nID & 0xFFF0) == SC_KEYMENU && lParam == 0)
        return;
    CFrameWnd::OnSysCommand(nID, lParam);
}

// ---- Timer and splash ----

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    // The splash is counted down first. From 2, one tick leaves 1 and raises the splash, the next
    // reaches 0 and destroys it; after that both branches are skipped.
    if (nIDEvent == m_nTimerId && m_nTimerId != 0) {
        if (m_nSplashCountdown != 0 && --m_nSplashCountdown == 0)
            m_pSplash->DestroyWindow();
        else if (m_nSplashCountdown != 0)
            m_pSplash->RaiseAboveOwner();
        GetAppLink().CheckFatalError();
        UpdateStatusPanes();
        // Each update check is reported once. The flag is set before the message box opens,
        // because the box runs its own message loop: ticks keep arriving, and each would open
        // another box.
        if (!m_bUpdateResultReported) {
            const int state = GetAppLink().GetDbUpdateState();
            if (state == 2) {
                m_bUpdateResultReported = true;
                ShowUpdateResult();
            } else if (state == 3) {
                m_bUpdateResultReported = true;
                ShowMessageBox(m_hWnd, L"Could not retreive program versions from server", L"Error...",
                               MB_ICONWARNING);
            }
        }
    }
    CFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CFrameWnd::OnWindowPosChanged(lpwndpos);
    // The frame's showing and activation lay it over the splash, under Wine partly only after the frame
    // has painted and without telling the frame: while the splash counts down, a change of the frame's
    // place in the z-order and each tick put it back on top.
    if (m_nSplashCountdown != 0 && (lpwndpos->flags & SWP_NOZORDER) == 0)
        m_pSplash->RaiseAboveOwner();
}

void CMainFrame::CloseSplash()
{
    if (m_nSplashCountdown == 0)
        return;
    // Cleared before the window is destroyed, so that a change of the z-order caused by that does
    // not raise a splash that is going away. It also makes a second call harmless: DestroyWindow
    // and OnDestroy both come here.
    m_nSplashCountdown = 0;
    m_pSplash->DestroyWindow();
}

LRESULT CMainFrame::OnCloseSplashMessage(WPARAM, LPARAM)
{
    CloseSplash();
    return 1;
}

void CMainFrame::RequestSplashClose()
{
    if (m_nSplashCountdown == 0 || !m_bSplashClosable)
        return;
    // Several clicks may come before the posted message is handled; the flag lets only the first
    // one post. Posting lets the click itself be dispatched before the splash closes.
    m_bSplashClosable = false;
    PostMessage(kCloseSplashMessage);
}

bool CMainFrame::MayTranslateKey(const MSG& msg) const
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return true;
    // Keys count for the frame only while it is enabled, which it is not behind a modal dialog,
    // and only from windows whose root is the frame. Otherwise typing in a separate window would
    // trigger the frame's shortcuts.
    return IsWindowEnabled() && msg.hwnd != nullptr && ::GetAncestor(msg.hwnd, GA_ROOT) == m_hWnd;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_MBUTTONDOWN)
        RequestSplashClose();
    // FALSE means untranslated, not swallowed: the key is still dispatched to its window.
    if (!MayTranslateKey(*pMsg))
        return FALSE;
    // The menu bar is asked before the accelerators, so that while a menu is worked by keyboard it
    // can take a key that is also a shortcut.
    if (m_wndMenuBar.GetSafeHwnd() != nullptr && m_wndMenuBar.TranslateMenuMessage(pMsg))
        return TRUE;
    if (m_hAppAccelerators != nullptr && ::TranslateAcceleratorW(m_hWnd, m_hAppAccelerators, pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

// ---- Meter-state dispatch ----

LRESULT CMainFrame::OnMeterStateMessage(WPARAM wParam, LPARAM lParam)
{
    // The second parameter serves as a marker; a message without the expected value is ignored.
    if (lParam != kMeterStateCheck)
        return 0;
    const int code = static_cast<int>(wParam);
    // The meter functions take the new state before the status bar and the panes do, so what those
    // show can build on it. The window tests below cover messages that come while a pane does not
    // exist.
    if (m_pMeterFunctions != nullptr)
        m_pMeterFunctions->OnMeterState(code);
    UpdateStatusPanes();
    if (::IsWindow(m_wndFuncView.GetSafeHwnd()))
        m_wndFuncView.OnMeterState(wParam, lParam);
    if (::IsWindow(m_wndMeterInfo.GetSafeHwnd()))
        m_wndMeterInfo.OnMeterState(wParam, lParam);
    if (::IsWindow(m_wndGraph.GetSafeHwnd()))
        m_wndGraph.OnMeterState(wParam, lParam);
    // Comes after all panes have had the message and before the boxes below, so an open question
    // does not hold the acknowledgement back.
    GetAppLink().AckValuesMessage();

    if (code == 4 && !s_bUnknownMeterAsked) {
        // Set before the question, whose message loop can deliver code 4 again. As the flag is
        // static, the question comes once per run of the program, whatever the answer.
        s_bUnknownMeterAsked = true;
        if (ShowMessageBox(m_hWnd,
                           L"Meter not found in database.\nDo you want to check for updates?\n\nTo manually "
                           L"check for database updates,\nselect menu entry Help/Check for updates...",
                           L"Check for updates?", MB_YESNO | MB_ICONINFORMATION) == IDYES) {
            GetAppLink().StartDbUpdateCheck();
            // Lets OnTimer report the outcome of the check just started, even if an earlier one
            // was reported already.
            m_bUpdateResultReported = false;
        }
    }
    if (code == 1)
        RelayoutPanes();
    if (code == 2)
        ReportUnwrittenFields();
    return 0;
}

// A page shows a typed value as soon as Set is pressed: when the meter never got it, the user must hear
// so, or the value seems written. The pages show the meter's values again with the event.
void CMainFrame::ReportUnwrittenFields()
{
    if (m_pMeterFunctions == nullptr)
        return;
    const std::vector<CString> fields = m_pMeterFunctions->TakeUnwrittenFields();
    if (fields.empty())
        return;
    CString text;
    // One field makes a sentence. For two fields A and B the heading is followed by an empty line
    // and then A and B on lines of their own.
    if (fields.size() == 1) {
        text = fields.front() + L" was not written to the meter.";
    } else {
        text = L"These values were not written to the meter:\n";
        for (const CString& field : fields)
            text += L"\n" + field;
    }
    ShowMessageBox(m_hWnd, text, L"Error", MB_OK | MB_ICONWARNING);
}

// ---- Update results ----

void CMainFrame::ShowUpdateResult()
{
    CString installed;
    CString downloaded;
    CString program;
    CString server;
    // Both pairs of versions are fetched before anything is decided, as the first message needs to
    // know that neither is newer.
    const bool newerDatabase = GetAppLink().GetDbVersions(installed, downloaded);
    const bool newerProgram = GetAppLink().GetProgramVersions(program, server);
    if (!newerDatabase && !newerProgram) {
        ShowMessageBox(m_hWnd, L"No new versions exist.", L"Update test", MB_ICONINFORMATION);
        return;
    }
    // The program comes before the database. Yes opens the download page and ends the program
    // without offering the database; No goes on to the database question.
    if (newerProgram) {
        const CString text = L"There's a new program version available.\nCurrent version is: " + program +
                             L"\nNew version is: " + server + L"\n\nGo to " + kDownloadPage +
                             L" to fetch updates?";
        if (ShowMessageBox(m_hWnd, text, L"Program update available", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            ::ShellExecuteW(m_hWnd, L"open", kDownloadPage, nullptr, nullptr, SW_SHOWNORMAL);
            ::PostQuitMessage(0);
            return;
        }
    }
    if (!newerDatabase)
        return;
    const CString text = L"There's a new meter definition database downloaded.\nCurrent version is: " +
                         installed + L"\nNew version is: " + downloaded +
                         L"\n\nInstall new database and restart application?";
    if (ShowMessageBox(m_hWnd, text, L"New database downloaded", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // On failure the program keeps running, and no restart is armed.
    if (!GetAppLink().InstallDownloadedDb()) {
        ShowMessageBox(m_hWnd, L"Error installing new database.", L"Error...", MB_ICONWARNING);
        return;
    }
    if (CZem8App* app = dynamic_cast<CZem8App*>(AfxGetApp()))
        app->ArmRestart();
    ::PostQuitMessage(0);
}

// ---- Closing ----

void CMainFrame::OnClose()
{
    const CMeasHistory& history = GetMeterFunctions().m_MeasHistory;
    // Asks only when a log file is open and logging is active. Anything but OK leaves the window
    // open.
    if (history.m_logFile != nullptr && history.m_loggingActive != 0 &&
        ShowMessageBox(m_hWnd, L"Ok to close the aplication?\nFile logging is active.", L"Close Zem8?",
                       MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    CFrameWnd::OnClose();
}

void CMainFrame::OnCloseCommand()
{
    // Takes the same way as the caption's close button, so the logging question is asked here too.
    OnClose();
}

BOOL CMainFrame::DestroyWindow()
{
    CloseSplash();
    // This, the timer and the settings are dealt with while the window handle is still valid; the
    // base call at the end destroys it.
    g_CmdManager->ProfileWndRemove(m_hWnd);
    if (m_nTimerId != 0)
        KillTimer(m_nTimerId);
    m_nTimerId = 0;
    SaveSettings();
    return CFrameWnd::DestroyWindow();
}

void CMainFrame::OnDestroy()
{
    // Covers a window destroyed without passing through DestroyWindow above; after that method the
    // splash is already closed and nothing happens.
    CloseSplash();
    CFrameWnd::OnDestroy();
}
