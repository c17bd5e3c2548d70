// CVzCustomizeSite, in sections: registered messages and the frame-to-site map; construction and
// installation; the frame hook; customize mode; detaching.
#include "toolkit/bars/customize/VzCustomizeSite.h"

#include "framework/include/afxext.h"
#include "framework/include/frame/AfxMDIFrameWnd.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/bars/customize/VzCustomizeForm.h"
#include "toolkit/bars/customize/VzCustomizePageCommands.h"
#include "toolkit/bars/customize/VzCustomizePageKeyboard.h"
#include "toolkit/bars/customize/VzCustomizePageParms.h"
#include "toolkit/bars/customize/VzCustomizePageToolbars.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/core/resources/VzResourceManager.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/track/VzPopupMenuTearOff.h"
#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>
#include <vector>

// ---- Registered messages and the frame-to-site map ----

const UINT CVzCustomizeSite::g_nMsgQueryCustomizeSite =
    ::RegisterWindowMessage(_T("CVzCustomizeSite::g_nMsgQueryCustomizeSite"));
const UINT CVzCustomizeSite::g_nMsgDelayCustomization =
    ::RegisterWindowMessage(_T("CVzCustomizeSite::g_nMsgDelayCustomization"));
const UINT CVzCustomizeSite::g_nMsgSyncAccelTable =
    ::RegisterWindowMessage(_T("CVzCustomizeSite::g_nMsgSyncAccelTable"));
const UINT CVzCustomizeSite::g_nMsgAssignAccelTable =
    ::RegisterWindowMessage(_T("CVzCustomizeSite::g_nMsgAssignAccelTable"));
const UINT CVzCustomizeSite::g_nMsgSyncContent = ::RegisterWindowMessage(_T("CVzCustomizeSite::g_nMsgSyncContent"));

namespace {

// Top-level parents of child frames, mapped to the site of the child frame.
CMap<HWND, HWND, CVzCustomizeSite*, CVzCustomizeSite*>& FrameToSiteMap()
{
    static CMap<HWND, HWND, CVzCustomizeSite*, CVzCustomizeSite*> s_map(10);
    return s_map;
}

// The toolkit commands of the site that are always basic.
constexpr UINT kBasicSiteCommands[] = {30236, 30189, 30213, 30222, 30223, 30224, 30225, 30226, 30227,
                                       30228, 30229, 30230, 30231, 30232, 30233, 30401, 0};
// Command state bit of the "New Menu" command: a pop-up made by the user.
constexpr DWORD kItemStatePopup = 0x100;
// The MDI client's control id.
constexpr UINT kMdiClientId = 0xE900;

// Frame commands that customize mode keeps from running (they would close or print the frame): exit,
// context help, print, print preview and print setup.
bool IsModeBlockedCommand(UINT nCmdId)
{
    return nCmdId == 0xE141 || nCmdId == 0xE145 || nCmdId == 0xE107 || nCmdId == 0xE109 || nCmdId == 0xE106;
}

CVzMenuNodeSite* MenuNodeSiteForWindow(HWND hWnd)
{
    return CVzCustomizeSite::stat_FindForWindow(hWnd);
}

// The menus ask the customize site serving a window for their node pop-ups.
const bool g_bMenuNodeSiteHooked = [] {
    CVzMenuNodeSite::pfnFromWindow = &MenuNodeSiteForWindow;
    return true;
}();

// The site's registered bars and its menu bar.
std::vector<CVzControlBar*> RegisteredBars(
    const CMap<CVzToolControlBar*, CVzToolControlBar*, CVzCustomizeSite::BAR_INFO*, CVzCustomizeSite::BAR_INFO*>& bars,
    CVzMenuControlBar* pMenuBar)
{
    std::vector<CVzControlBar*> registered;
    for (POSITION pos = bars.GetStartPosition(); pos;) {
        CVzToolControlBar* pBar = nullptr;
        CVzCustomizeSite::BAR_INFO* pInfo = nullptr;
        bars.GetNextAssoc(pos, pBar, pInfo);
        registered.push_back(pBar);
    }
    if (pMenuBar)
        registered.push_back(pMenuBar);
    return registered;
}

// Customize mode begins (bBegin) or ends for the bars: a frame's bars through its bar list, with its
// MDI client (the documents take no input meanwhile), re-framed, laid out and redrawn; without a frame
// the registered bars. The windows the beginning disabled are noted in disabled, and only those the end
// enables again: a window the application had disabled stays so.
void TellBarsOfCustomizeMode(CWnd* pFrameWnd, HWND hWndMdiClient, const std::vector<CVzControlBar*>& registered,
                             bool bBegin, std::vector<HWND>& disabled)
{
    auto tell = [bBegin, &disabled](CVzControlBar& bar) {
        CWnd* pContent = bar.GetContentWindow();
        const HWND hWndContent = pContent ? pContent->m_hWnd : nullptr;
        if (bBegin) {
            const bool bWasEnabled = hWndContent && ::IsWindowEnabled(hWndContent);
            bar.DisableChildWindow();
            if (bWasEnabled && !::IsWindowEnabled(hWndContent))
                disabled.push_back(hWndContent);
            return;
        }
        auto it = std::find(disabled.begin(), disabled.end(), hWndContent);
        if (!hWndContent || it != disabled.end()) {
            bar.EnableChildWindow();
            if (it != disabled.end())
                disabled.erase(it);
        }
    };
    // Windows a bar no longer shows (moved elsewhere) are enabled once the bars are told.
    auto enableRest = [bBegin, &disabled] {
        if (bBegin)
            return;
        for (HWND hWnd : disabled) {
            if (::IsWindow(hWnd))
                ::EnableWindow(hWnd, TRUE);
        }
        disabled.clear();
    };
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pFrameWnd);
    if (!pFrame || !pFrame->m_hWnd) {
        for (CVzControlBar* pBar : registered)
            tell(*pBar);
        enableRest();
        return;
    }
    if (bBegin && hWndMdiClient && ::IsWindow(hWndMdiClient) && ::IsWindowEnabled(hWndMdiClient)) {
        ::EnableWindow(hWndMdiClient, FALSE);
        disabled.push_back(hWndMdiClient);
    }
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (auto* pVzBar = pBar && !pBar->IsDockBar() ? DYNAMIC_DOWNCAST(CVzControlBar, pBar) : nullptr)
            tell(*pVzBar);
    }
    enableRest();
    CVzControlBar::stat_RefreshFrameBars(pFrame);
    pFrame->RecalcLayout();
    pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    CVzControlBar::stat_RecalcFloatingFrames(pFrame);
}

// Tool bars asked to stand ready while customizing show when it begins; those asked to go afterwards
// hide when it ends (a docked bar with the frame's delayed layout, a floating one at once).
void ShowBarsOfCustomizeMode(CWnd* pFrameWnd, bool bBegin)
{
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pFrameWnd);
    if (!pFrame || !pFrame->m_hWnd)
        return;
    const BYTE nFlag = bBegin ? CVzToolControlBar::kCustomizeShowInMode : CVzToolControlBar::kCustomizeHideAfterMode;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CObject*>(pFrame->m_listControlBars.GetNext(pos));
        auto* pBar = DYNAMIC_DOWNCAST(CVzToolControlBar, pObject);
        if (!pBar || !pBar->m_hWnd || !(pBar->m_nCustomizeFlags & nFlag) || (pBar->IsWindowVisible() != FALSE) == bBegin)
            continue;
        pFrame->ShowControlBar(pBar, bBegin, pBar->IsFloating() ? FALSE : TRUE);
    }
}

// While a window closes or goes, the windows it uncovered repaint at once. Only paint passes, and it
// reaches visible windows only, which a window being destroyed and its children no longer are: any other
// pending message could reach the window going (a posted close, the delayed start of customize mode) and
// run inside its destruction.
void PassPendingPaint()
{
    CVzPaintManager::stat_PassPaintMessagesAll();
}

} // namespace

CVzCustomizeSite* CVzCustomizeSite::stat_FindForWindow(HWND hWnd)
{
    for (; hWnd && ::IsWindow(hWnd); hWnd = ::GetParent(hWnd)) {
        CVzCustomizeSite* pSite = nullptr;
        if (FrameToSiteMap().Lookup(hWnd, pSite))
            return pSite;
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        // Bars and the dock's floating frames never answer for a site: their frame's site serves them.
        if (pWnd && (pWnd->IsKindOf(RUNTIME_CLASS(CControlBar)) || pWnd->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd))))
            continue;
        ::SendMessage(hWnd, g_nMsgQueryCustomizeSite, WPARAM(&pSite), 0);
        // A window of another module may answer with anything: only a site of a live frame of ours counts.
        if (pSite && (pWnd || (pSite->GetFrame() && CWnd::FromHandlePermanent(pSite->m_hWndFrame))))
            return pSite;
    }
    return nullptr;
}

// ---- Construction and installation ----

CVzCustomizeSite::CVzCustomizeSite() : CVzHookSink(true) {}

CVzCustomizeSite::~CVzCustomizeSite()
{
    RemoveHooks();
    Detach();
}

CWnd* CVzCustomizeSite::GetFrame() const
{
    return IsInstalled() && m_hWndFrame && ::IsWindow(m_hWndFrame) ? m_pFrame : nullptr;
}

CVzCmdProfile* CVzCustomizeSite::GetFrameProfile() const
{
    if (!m_hWndFrame || !::IsWindow(m_hWndFrame))
        return nullptr;
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWndFrame);
    return lpszProfile ? g_CmdManager->ProfileGetPtr(lpszProfile) : nullptr;
}

CVzCmdItem* CVzCustomizeSite::GetCmdItem(UINT nCmdId) const
{
    CVzCmdProfile* pProfile = GetFrameProfile();
    return pProfile && int(nCmdId) > 0 ? pProfile->CmdGetPtr(nCmdId) : nullptr;
}

bool CVzCustomizeSite::InstallCustomizeSite(CWnd* pFrame, DWORD dwSiteFlags)
{
    if ((m_nState & kStateInstalled) || !dwSiteFlags || !pFrame || !pFrame->m_hWnd || !::IsWindow(pFrame->m_hWnd))
        return false;
    m_pFrame = pFrame;
    m_hWndFrame = pFrame->m_hWnd;
    if (!GetCommandDragFormat()) {
        m_pFrame = nullptr;
        m_hWndFrame = nullptr;
        return false;
    }
    RemoveAllCategories();
    CVzCmdProfile* pProfile = GetFrameProfile();
    {
        CVzLocalResourceHelper resources;
        if (!pProfile || !pProfile->UpdateFromMenu(kMenuBarsCommands) || !pProfile->UpdateFromMenu(kMenuButtonContext)) {
            m_pFrame = nullptr;
            m_hWndFrame = nullptr;
            return false;
        }
    }
    if (CVzCmdItem* pNewMenu = pProfile->CmdGetPtr(kCmdNewMenu))
        pNewMenu->m_dwStateFlags |= kItemStatePopup;
    pProfile->SetBasicCommands(kBasicSiteCommands, true);
    m_dwSiteFlags = dwSiteFlags;
    if (pFrame->GetStyle() & WS_CHILD) {
        HWND hWnd = m_hWndFrame;
        while (hWnd && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
            hWnd = ::GetParent(hWnd);
        m_hWndTopParent = hWnd;
        if (hWnd)
            FrameToSiteMap().SetAt(hWnd, this);
    }

    CArray<CVzToolControlBar*, CVzToolControlBar*> arrBars;
    CollectFrameToolBars(arrBars);
    m_nState |= kStateInstalled;
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        RegisterBar(arrBars[i]);
    OnBarsRegistered();
    if (m_pMenuBar && m_pMenuBar->m_hWnd)
        m_pMenuBar->RebuildMenuBar(true);

    bool bHooked = true;
    if (m_nOptions & kOptHookFrame)
        bHooked = SetupHookWndSink(m_hWndFrame);
    if (bHooked && m_hWndTopParent && (m_nOptions & kOptBindTopParent)) {
        LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWndFrame);
        g_CmdManager->ProfileWndAdd(lpszProfile, m_hWndTopParent);
        bHooked = SetupHookWndSink(m_hWndTopParent);
    }
    if (bHooked && pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        m_hWndMdiClient = ::GetDlgItem(m_hWndFrame, kMdiClientId);
        bHooked = m_hWndMdiClient && SetupHookWndSink(m_hWndMdiClient);
    }
    if (!bHooked) {
        RemoveHooks();
        Detach();
        return false;
    }
    if (m_dwSiteFlags & kSiteKeyboard)
        SyncAccelTables(false);
    return true;
}

void CVzCustomizeSite::CollectFrameToolBars(CArray<CVzToolControlBar*, CVzToolControlBar*>& arrBars) const
{
    if (m_pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(m_pFrame);
        for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
            auto* pBar = static_cast<CObject*>(pFrame->m_listControlBars.GetNext(pos));
            if (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVzToolControlBar)))
                arrBars.Add(static_cast<CVzToolControlBar*>(pBar));
        }
        return;
    }
    for (HWND hWnd = ::GetWindow(m_hWndFrame, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CVzToolControlBar)))
            arrBars.Add(static_cast<CVzToolControlBar*>(pWnd));
    }
}

// ---- The frame hook ----

bool CVzCustomizeSite::OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                                    LPARAM& lParam)
{
    if (nMessage == g_nMsgQueryCustomizeSite) {
        if (wParam)
            *reinterpret_cast<CVzCustomizeSite**>(wParam) = this;
        lResult = 1;
        return true;
    }
    if (hWndHooked == m_hWndTopParent && hWndHooked != m_hWndFrame) {
        if (nMessage == WM_CLOSE)
            CancelCustomizeMode();
        // The site leaves only once the parent goes: the application may refuse the close and keep the frame.
        if (nMessage == WM_DESTROY) {
            CancelCustomizeMode();
            RemoveHooks();
            PassPendingPaint();
            Detach();
        }
        return false;
    }
    switch (nMessage) {
    case WM_DESTROY:
        CancelCustomizeMode();
        PassPendingPaint();
        return false;
    case WM_NCDESTROY:
        RemoveHooks();
        Detach();
        return false;
    default:
        break;
    }
    if (nMessage == g_nMsgDelayCustomization) {
        EnterCustomizeMode(false);
        lResult = 1;
        return true;
    }
    if (nMessage == g_nMsgSyncAccelTable) {
        SyncAccelTables(false);
        return true;
    }
    if (nMessage == CVzPopupMenuWnd::g_nMsgTearOff) {
        AnswerTearOff(LPARAM(wParam));
        lResult = 0;
        return true;
    }
    if (hWndHooked == m_hWndMdiClient) {
        if (nMessage == WM_MDICREATE || nMessage == WM_MDIDESTROY || nMessage == WM_MDIACTIVATE ||
            nMessage == WM_MDINEXT) {
            if (m_dwSiteFlags & kSiteKeyboard)
                SyncAccelTables(true);
        }
        return false;
    }
    return OnFrameMessage(lResult, nMessage, wParam, lParam);
}

// The frame's commands of the site, and what customize mode keeps from the frame.
bool CVzCustomizeSite::OnFrameMessage(LRESULT& lResult, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_COMMAND && HIWORD(wParam) <= 1) {
        const UINT nCmdId = LOWORD(wParam);
        if (nCmdId == kCmdCustomize) {
            if (!IsCustomizeMode())
                EnterCustomizeMode(true);
            lResult = 0;
            return true;
        }
        if (IsModeBlockedCommand(nCmdId)) {
            CloseCustomizePopup();
            return IsCustomizeMode();
        }
        if (nCmdId == kCmdResetToolbar) {
            if (m_pActiveBar && ConfirmResetBar(m_pActiveBar))
                ResetBar(m_pActiveBar, true);
            return true;
        }
        if (CVzToolControlBar* pBar = GetBarForToggleCommand(nCmdId)) {
            if (m_pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
                static_cast<CFrameWnd*>(m_pFrame)->ShowControlBar(pBar, !pBar->IsWindowVisible(), FALSE);
            return true;
        }
        return false;
    }
    const bool bCloseBox = (nMessage >= WM_NCMOUSEMOVE && nMessage <= WM_NCLBUTTONDBLCLK) &&
                           (wParam == HTCLOSE || wParam == HTSYSMENU);
    // A click on the frame's caption or border closes an open customize pop-up instead of acting.
    const bool bClickBesidePopup =
        nMessage >= WM_NCLBUTTONDOWN && nMessage <= WM_NCLBUTTONDBLCLK && m_popupOpen.IsOpen();
    if (nMessage == WM_CLOSE || (nMessage == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) || bCloseBox ||
        bClickBesidePopup) {
        CloseCustomizePopup();
        return IsCustomizeMode();
    }
    if (nMessage == WM_SIZE || nMessage == WM_ACTIVATEAPP || nMessage == WM_SIZEPARENT) {
        if (!m_pDraggedNode)
            UpdateCustomizePopups(-2);
    }
    (void)lParam;
    return false;
}

void CVzCustomizeSite::AnswerTearOff(LPARAM lRecord)
{
    auto* pRecord = reinterpret_cast<CVzPopupMenuWnd::TEAROFFNOTIFICATON*>(lRecord);
    if (!pRecord || pRecord->m_hWndTarget || pRecord->m_nStage != CVzPopupMenuWnd::TEAROFFNOTIFICATON::kStageStart)
        return;
    CVzCustomizeCmdTreeNode* pNode = pRecord->m_pMenu ? pRecord->m_pMenu->GetCmdNode() : nullptr;
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pFrame);
    CVzControlBar* pBar =
        pNode && pFrame ? CVzControlBar::stat_FindBarByCookie(pFrame, LPARAM(pNode->GetCmdID(false))) : nullptr;
    if (pBar && pBar->m_pDockSite == pFrame)
        pRecord->m_hWndTarget = pBar->m_hWnd;
    else
        pRecord->m_nState |= CVzPopupMenuWnd::TEAROFFNOTIFICATON::kStateEnded;
}

// ---- Customize mode ----

bool CVzCustomizeSite::EnterCustomizeMode(bool bDelayed)
{
    if (!IsInstalled() || IsCustomizeMode())
        return false;
    if (bDelayed)
        return ::PostMessage(m_hWndFrame, g_nMsgDelayCustomization, 0, 0) != FALSE;
    m_nState |= kStateCustomizeMode;
    OnBeginCustomize();
    m_hWndForm = CreateCustomizeForm();
    while ((m_nState & kStateCustomizeMode) && m_hWndForm && ::IsWindow(m_hWndForm)) {
        ::WaitMessage();
        MSG msg;
        bool bQuit = false;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(int(msg.wParam));
                bQuit = true;
                break;
            }
            if (!::IsDialogMessage(m_hWndForm, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        if (bQuit)
            break;
    }
    if (m_hWndForm && ::IsWindow(m_hWndForm))
        ::DestroyWindow(m_hWndForm);
    m_hWndForm = nullptr;
    if (m_hWndFrame && ::IsWindow(m_hWndFrame))
        UpdateCustomizePopups(-3);
    m_nState &= ~kStateCustomizeMode;
    OnEndCustomize();
    return true;
}

void CVzCustomizeSite::CancelCustomizeMode()
{
    if (!(m_nState & kStateCustomizeMode))
        return;
    m_nState &= ~kStateCustomizeMode;
    if (m_hWndFrame && ::IsWindow(m_hWndFrame))
        ::PostMessage(m_hWndFrame, WM_NULL, 0, 0);
}

HWND CVzCustomizeSite::GetCustomizeFormWnd() const
{
    return m_hWndForm && ::IsWindow(m_hWndForm) ? m_hWndForm : nullptr;
}

bool CVzCustomizeSite::SyncCustomizeForm()
{
    HWND hWndForm = GetCustomizeFormWnd();
    if (!IsCustomizeMode() || !hWndForm)
        return false;
    ::SendMessage(hWndForm, g_nMsgSyncContent, 0, 0);
    return true;
}

void CVzCustomizeSite::NotifyCustomizeForm(LPARAM lValue)
{
    const HWND hWndForm = GetCustomizeFormWnd();
    if (auto* pForm = hWndForm ? DYNAMIC_DOWNCAST(CVzCustomizeForm, CWnd::FromHandlePermanent(hWndForm)) : nullptr)
        pForm->OnBarChanged(lValue);
}

HWND CVzCustomizeSite::CreateCustomizeForm()
{
    if (!m_pFrame || !m_pFrame->m_hWnd)
        return nullptr;
    auto* pForm = new CVzCustomizeForm;
    pForm->m_bAutoDelete = false;
    if (m_dwSiteFlags & kSiteToolbarsPage)
        pForm->AddPageTracked(new CVzCustomizePageToolbars);
    if (m_dwSiteFlags & kSiteCommandsPage)
        pForm->AddPageTracked(new CVzCustomizePageCommands);
    if (m_dwSiteFlags & kSiteKeyboard)
        pForm->AddPageTracked(new CVzCustomizePageKeyboard);
    if (m_dwSiteFlags & kSiteOptionsPage)
        pForm->AddPageTracked(new CVzCustomizePageParms);
    const DWORD dwExStyle = g_ResourceManager->IsRightToLeftLanguage() > 0 ? WS_EX_LAYOUTRTL : 0;
    bool bCreated = false;
    try {
        bCreated = pForm->GetPageCount() > 0 && pForm->Create(m_pFrame, DWORD(-1), dwExStyle);
    } catch (CException* e) {
        e->Delete();
    }
    if (!bCreated) {
        if (pForm->m_hWnd)
            pForm->DestroyWindow();
        delete pForm;
        return nullptr;
    }
    pForm->m_bAutoDelete = true;
    return pForm->m_hWnd;
}

void CVzCustomizeSite::OnBeginCustomize()
{
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); ++i) {
        if (m_arrCategories[i]->m_nKind == CATEGORY::kAllCommands) {
            CString strName;
            if (!g_ResourceManager->LoadString(strName, kStrAllCommands) || strName.IsEmpty())
                strName = _T("All commands");
            m_arrCategories[i]->m_pTree->SetName(strName);
        } else if (m_arrCategories[i]->m_nKind == CATEGORY::kNewMenu) {
            BuildNewMenuCategory();
        }
    }
    m_arrCustomizeBars.RemoveAll();
    CArray<CVzToolControlBar*, CVzToolControlBar*> arrBars;
    if (m_pFrame && m_pFrame->m_hWnd)
        CollectFrameToolBars(arrBars);
    // Floating bars lie outside the frame's redraw.
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        if (IsBarRegistered(arrBars[i]) && arrBars[i]->m_hWnd)
            arrBars[i]->Invalidate();
    std::vector<CVzControlBar*> taking;
    if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pFrame); pFrame && pFrame->m_hWnd) {
        for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
            auto* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
            if (auto* pVzBar = pBar && !pBar->IsDockBar() ? DYNAMIC_DOWNCAST(CVzControlBar, pBar) : nullptr)
                taking.push_back(pVzBar);
        }
    } else {
        taking = RegisteredBars(m_mapBars, m_pMenuBar);
    }
    for (CVzControlBar* pBar : taking)
        if (pBar->m_hWnd && (pBar->m_nFlashAndUpdateFlags & CVzControlBar::kInCustomization))
            m_arrCustomizeBars.Add(pBar);
    // The windows bars host take no input while their buttons are being customized, nor the documents.
    TellBarsOfCustomizeMode(m_pFrame, m_hWndMdiClient, RegisteredBars(m_mapBars, m_pMenuBar), true,
                            m_arrDisabledInCustomize);
    CustomizeAccelTable* pTable = nullptr;
    if (m_pMenuBar)
        pTable = m_pMenuBar->GetAccelTable();
    if (!pTable)
        pTable = GetFirstAccelTableIfActive();
    if (pTable)
        SetForcedAccelTable(pTable);
    ShowBarsOfCustomizeMode(m_pFrame, true);
    RecalcFrameLayout();
}

const CArray<CVzControlBar*, CVzControlBar*>& CVzCustomizeSite::GetCustomizeBars()
{
    // A bar leaves its frame's bar list as it goes; registered bars also tell the site.
    if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pFrame)) {
        for (INT_PTR i = m_arrCustomizeBars.GetSize() - 1; i >= 0; --i) {
            bool bListed = false;
            // Only the listed bars are looked at: the entry may point at a bar no longer there.
            for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos && !bListed;) {
                auto* pListed = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
                bListed = DYNAMIC_DOWNCAST(CVzControlBar, pListed) == m_arrCustomizeBars[i];
            }
            if (!bListed)
                m_arrCustomizeBars.RemoveAt(i);
        }
    }
    return m_arrCustomizeBars;
}

void CVzCustomizeSite::OnEndCustomize()
{
    m_arrCustomizeBars.RemoveAll();
    UpdateCustomizePopups(-2);
    m_pForcedAccelTable = nullptr;
    SetDropHighlight(0, nullptr);
    ShowBarsOfCustomizeMode(m_pFrame, false);
    TellBarsOfCustomizeMode(m_pFrame, m_hWndMdiClient, RegisteredBars(m_mapBars, m_pMenuBar), false,
                            m_arrDisabledInCustomize);
    RecalcFrameLayout();
    RecalcAllBars();
    if (m_dwSiteFlags & kSiteKeyboard)
        SyncAccelTables(true);
}

// ---- Detaching ----

void CVzCustomizeSite::RemoveHooks()
{
    RemoveAllWndHooks();
}

void CVzCustomizeSite::Detach()
{
    if (m_hWndTopParent) {
        g_CmdManager->ProfileWndRemove(m_hWndTopParent);
        FrameToSiteMap().RemoveKey(m_hWndTopParent);
    }
    DestroyPopup(m_popupOpen);
    DestroyPopup(m_popupSaved);
    UnregisterAllDropTargets();
    for (POSITION pos = m_mapBars.GetStartPosition(); pos;) {
        CVzToolControlBar* pBar = nullptr;
        BAR_INFO* pInfo = nullptr;
        m_mapBars.GetNextAssoc(pos, pBar, pInfo);
        // The trees go with the site: a bar that stays keeps its buttons without their nodes.
        for (int i = 0; i < pBar->GetButtonCount(); ++i) {
            pBar->GetButton(i)->SetCmdNode(nullptr);
            pBar->GetButton(i)->SetInitialCmdNode(nullptr);
        }
        if (pBar->GetBarCustomizeSite() == this)
            pBar->SetBarCustomizeSite(nullptr);
        delete pInfo;
    }
    m_mapBars.RemoveAll();
    if (m_pMenuBar && m_pMenuBar->GetBarCustomizeSite() == this) {
        m_pMenuBar->SetAccelTable(nullptr);
        m_pMenuBar->SetBarCustomizeSite(nullptr);
    }
    // A bar the site refused (a panel, a bar kept out of customization) kept it too, unregistered.
    CVzToolControlBar::stat_ForgetCustomizeSite(this);
    m_pMenuBar = nullptr;
    m_arrUserBars.RemoveAll();
    m_arrCustomizeBars.RemoveAll();
    m_mapToggleCmds.RemoveAll();
    RemoveAllCategories();
    m_pActiveBar = nullptr;
    m_pForcedAccelTable = nullptr;
    RemoveAccelTables(0, -1);
    delete m_pBarsTree;
    delete m_pBarsTreeCurrent;
    m_pBarsTree = m_pBarsTreeCurrent = nullptr;
    m_hWndTopParent = m_hWndMdiClient = m_hWndFrame = m_hWndForm = nullptr;
    m_pFrame = nullptr;
    m_nState = 0;
}
