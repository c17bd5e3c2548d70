// A frame with a customize site under Xvfb: installation and the site found from the frame's windows,
// a frame inside another window keeping its site through a close of that window the application refuses,
// the tool bar's command tree built from its resource, a command tree built from a menu resource,
// keyboard assignments handed to the frame with the shortcut texts that tips show, the customize state
// written and read back (and truncated or foreign archives refused with the bars unchanged), the
// button context menu's commands, key tips from the command nodes with a picture, and bars the site
// refused holding no site once it is deleted.
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "tests/toolkit/bars/bars/BarsTestSupport.h"

#include <memory>
#include <vector>

#include "tests/TestPaths.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzPanelControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/controls/edits/VzEditHotKeyBase.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/imageedit/VzIconEditDlg.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"
#include "toolkit/menus/track/VzPopupMenuTearOff.h"

inline void PrintTo(const CString& text, std::ostream* pStream)
{
    *pStream << '"' << CStringA(text).GetString() << '"';
}

namespace {

// Answers the icon editor once it is shown: notes its caption, then cancels, or clears the image to red
// and confirms.
bool g_bIconEditChanges = false;
CString g_strIconEditTitle;

LRESULT CALLBACK AnswerIconEditor(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_ACTIVATE) {
        if (auto* pDialog = dynamic_cast<CVzIconEditDlg*>(CWnd::FromHandlePermanent(HWND(wParam)))) {
            pDialog->GetWindowText(g_strIconEditTitle);
            if (g_bIconEditChanges) {
                pDialog->m_wndEditor.SetBackgroundColor(RGB(255, 0, 0));
                pDialog->m_wndEditor.DeleteSelection(false, true, nullptr);
            }
            pDialog->PostMessage(WM_COMMAND, g_bIconEditChanges ? IDOK : IDCANCEL);
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

using NODE = CVzCustomizeCmdTreeNode;

// A control id no other test of this program gives a command or a text.
constexpr UINT kBarId = 0xE85A;
constexpr DWORD kSiteFlags = CVzCustomizeSite::kSiteToolbarsPage | CVzCustomizeSite::kSiteKeyboard |
                             CVzCustomizeSite::kSiteOptionsPage;
// The tool bar's commands without its two separators.
const std::vector<UINT> kBarCommands = {ID_BARS_NEW,  ID_BARS_OPEN,  ID_BARS_SAVE, ID_BARS_CONNECT,
                                        ID_BARS_DISCONNECT, ID_BARS_READ, ID_BARS_WRITE, ID_BARS_LOG,
                                        ID_BARS_HELP, ID_BARS_ABOUT};

// The system's name of a key in the thread's layout (under Xvfb, Wine's names).
CString KeyName(WORD nKey)
{
    return CVzEditHotKeyBase::stat_GetKeyName(::GetKeyboardLayout(0), nKey, nullptr, true);
}

// A site that records the codes its customize pop-ups are updated with.
class CRecordingSite : public CVzCustomizeSite
{
public:
    std::vector<int> m_popupUpdates;
    void UpdateCustomizePopups(int nCode) override
    {
        m_popupUpdates.push_back(nCode);
        CVzCustomizeSite::UpdateCustomizePopups(nCode);
    }
    // Requests to enter customize mode, noted instead of running the mode's loop.
    std::vector<bool> m_enterRequests;
    bool EnterCustomizeMode(bool bDelayed) override
    {
        m_enterRequests.push_back(bDelayed);
        return true;
    }
};

class CustomizeSiteTest : public BarsFrameTest
{
protected:
    void SetUp() override
    {
        BarsFrameTest::SetUp();
        m_pFrame->m_bAutoMenuEnable = FALSE;
        m_pBar = new CVzToolControlBar;
        ASSERT_TRUE(m_pBar->CreateBar(nullptr, m_pFrame, kBarId, kAppToolBarStyle));
        ASSERT_TRUE(m_pBar->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
        m_pSite = std::make_unique<CRecordingSite>();
        m_pTable = m_pSite->AddAccelTable(L"Default", true);
        ASSERT_NE(m_pTable, nullptr);
        ASSERT_TRUE(m_pSite->InstallCustomizeSite(m_pFrame, kSiteFlags));
        m_pFrame->RecalcLayout();
        m_pFrame->SetWindowPos(&CWnd::wndTopMost, 20, 20, 420, 200, SWP_SHOWWINDOW);
        ASSERT_TRUE(WindowTest::Activate(m_hWndFrame)) << "the frame did not become the foreground window";
    }
    void TearDown() override
    {
        // The frame goes first: its last message detaches the site.
        BarsFrameTest::TearDown();
        m_pSite.reset();
    }

    // The bar's command ids in order (separators 0, the content-expand button left out).
    std::vector<UINT> BarIds() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < m_pBar->GetButtonCount(); ++i)
            if (m_pBar->GetButton(i) != m_pBar->GetContentExpandButton())
                ids.push_back(m_pBar->GetButton(i)->GetCmdID());
        return ids;
    }
    NODE* CurrentTree() const
    {
        NODE* pCurrent = nullptr;
        m_pSite->GetBarInfo(m_pBar, &pCurrent, nullptr, nullptr, nullptr);
        return pCurrent;
    }
    // A command's node in the bar's current and initial trees, and its command item: what a button's
    // context menu commands work on.
    struct ButtonNodes
    {
        NODE* pNode;
        NODE* pInitialNode;
        CVzCmdItem* pItem;
    };
    ButtonNodes FindButtonNodes(UINT nCmdId) const
    {
        NODE* pCurrent = CurrentTree();
        NODE* pInitial = nullptr;
        m_pSite->GetBarInfo(m_pBar, nullptr, &pInitial, nullptr, nullptr);
        return {pCurrent->GetNodeAt(pCurrent->FindNodeById(nCmdId)),
                pInitial->GetNodeAt(pInitial->FindNodeById(nCmdId)),
                g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, nCmdId)};
    }
    std::vector<BYTE> WriteState()
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            EXPECT_TRUE(m_pSite->SerializeState(ar));
            ar.Close();
        }
        const UINT nLength = UINT(file.GetLength());
        BYTE* pData = file.Detach();
        std::vector<BYTE> bytes(pData, pData + nLength);
        free(pData);
        return bytes;
    }
    bool ReadState(std::vector<BYTE> bytes)
    {
        CMemFile file(bytes.data(), UINT(bytes.size()));
        CArchive ar(&file, CArchive::load);
        return m_pSite->SerializeState(ar);
    }

    CVzToolControlBar* m_pBar = nullptr;
    std::unique_ptr<CRecordingSite> m_pSite;
    CustomizeAccelTable* m_pTable = nullptr;
};

TEST_F(CustomizeSiteTest, InstallationRegistersTheBarWithItsTrees)
{
    EXPECT_TRUE(m_pSite->IsInstalled());
    EXPECT_FALSE(m_pSite->InstallCustomizeSite(m_pFrame, kSiteFlags)) << "a second installation";
    CVzCustomizeSite other;
    EXPECT_FALSE(other.InstallCustomizeSite(m_pFrame, 0)) << "no flags";
    EXPECT_FALSE(other.IsInstalled());
    EXPECT_EQ(CVzCustomizeSite::stat_FindForWindow(m_pBar->m_hWnd), m_pSite.get());
    EXPECT_EQ(CVzCustomizeSite::stat_FindForWindow(m_hWndFrame), m_pSite.get());
    EXPECT_EQ(CVzCustomizeSite::stat_FindForWindow(::GetDesktopWindow()), nullptr);
    EXPECT_EQ(m_pBar->GetBarCustomizeSite(), m_pSite.get());
    EXPECT_NE(g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, CVzCustomizeSite::kCmdButtonReset), nullptr)
        << "the site's commands are in the frame's profile";

    NODE *pCurrent = nullptr, *pInitial = nullptr;
    CString strName;
    ASSERT_TRUE(m_pSite->GetBarInfo(m_pBar, &pCurrent, &pInitial, &strName, nullptr));
    ASSERT_NE(pInitial, nullptr);
    ASSERT_NE(pCurrent, nullptr);
    EXPECT_NE(pCurrent, pInitial);
    EXPECT_EQ(strName, CString(L"Toolbar #0000E85A"))
        << "no command, string or window text names it: " << CStringA(strName).GetString();
    ASSERT_EQ(size_t(pInitial->GetNodeCount()), kBarCommands.size());
    for (size_t i = 0; i < kBarCommands.size(); ++i) {
        const NODE* pNode = pInitial->GetNodeAt(INT_PTR(i));
        EXPECT_EQ(pNode->GetCmdID(false), kBarCommands[i]) << i;
        const bool bGroup = kBarCommands[i] == ID_BARS_CONNECT || kBarCommands[i] == ID_BARS_LOG;
        EXPECT_EQ((pNode->GetStyle() & NODE::kStyleGroupStart) != 0, bGroup) << i;
        EXPECT_EQ(pCurrent->GetNodeAt(INT_PTR(i))->GetCmdID(false), kBarCommands[i]) << i;
    }
    // Every button follows its node in the current tree.
    int nNode = 0;
    for (int i = 0; i < m_pBar->GetButtonCount(); ++i) {
        CVzBarButton* pButton = m_pBar->GetButton(i);
        if (pButton->IsSeparator() || pButton == m_pBar->GetContentExpandButton())
            continue;
        EXPECT_EQ(pButton->GetCmdNode(false), pCurrent->GetNodeAt(nNode)) << i;
        EXPECT_EQ(pButton->GetCmdNode(true), pInitial->GetNodeAt(nNode)) << i;
        ++nNode;
    }
    EXPECT_EQ(nNode, int(kBarCommands.size()));
}

// A site offering itself to a bar registers the bar only when it is a tool bar that takes part in
// customization and is customizable.
TEST_F(CustomizeSiteTest, ASitesOfferRegistersOnlyACustomizableToolBar)
{
    const struct
    {
        const char* name;
        bool bToolBar;
        BYTE nTakesPart;
        BYTE nCustomize;
        bool bRegistered;
    } cases[] = {
        {"customizable tool bar", true, CVzControlBar::kInCustomization, CVzToolControlBar::kCustomizable, true},
        {"tool bar out of customization", true, 0, CVzToolControlBar::kCustomizable, false},
        {"tool bar not customizable", true, CVzControlBar::kInCustomization, 0, false},
        {"plain bar", false, 0, 0, false},
        {"plain bar marked as taking part", false, CVzControlBar::kInCustomization, 0, false},
    };
    for (const auto& c : cases) {
        CVzToolControlBar* pToolBar = c.bToolBar ? new CVzToolControlBar : nullptr;
        CVzControlBar* pBar = pToolBar ? pToolBar : new CVzControlBar;
        ASSERT_TRUE(pBar->CreateBar(_T("Offered"), m_pFrame, kBarId + 1, kAppToolBarStyle)) << c.name;
        pBar->m_nFlashAndUpdateFlags =
            BYTE((pBar->m_nFlashAndUpdateFlags & ~CVzControlBar::kInCustomization) | c.nTakesPart);
        if (pToolBar)
            pToolBar->m_nCustomizeFlags =
                BYTE((pToolBar->m_nCustomizeFlags & ~CVzToolControlBar::kCustomizable) | c.nCustomize);
        EXPECT_EQ(pBar->OnCustomizeSiteNotify(m_pSite.get()), c.bRegistered) << c.name;
        if (pToolBar) {
            EXPECT_EQ(m_pSite->IsBarRegistered(pToolBar), c.bRegistered) << c.name;
        }
        pBar->DestroyWindow();
    }
    EXPECT_TRUE(m_pSite->IsBarRegistered(m_pBar)) << "the installed bar stays registered";
}

// Windows that answer the site query: a window without a framework object counts only when it names an
// installed site of a live frame; a framework window's answer is taken as it is, a floating frame's too
// (only bars and the dock's floating frames are passed over).
CVzCustomizeSite* g_pAnsweredSite = nullptr;

LRESULT CALLBACK AnswerSiteQuery(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == CVzCustomizeSite::g_nMsgQueryCustomizeSite) {
        *reinterpret_cast<CVzCustomizeSite**>(wParam) = g_pAnsweredSite;
        return 1;
    }
    return ::DefWindowProc(hWnd, nMessage, wParam, lParam);
}

template <class TBase> class CAnsweringWnd : public TBase
{
protected:
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == CVzCustomizeSite::g_nMsgQueryCustomizeSite)
            return AnswerSiteQuery(this->m_hWnd, nMessage, wParam, lParam);
        return TBase::WindowProc(nMessage, wParam, lParam);
    }
};

TEST_F(CustomizeSiteTest, AWindowAnsweringTheQueryServesTheSiteItNames)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = AnswerSiteQuery;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = _T("ZemCustomizeSiteAnswer");
    ::RegisterClass(&wc);
    CVzCustomizeSite uninstalled;
    enum Kind { kPlain, kFramework, kFloatingFrame };
    const struct
    {
        const char* name;
        Kind kind;
        CVzCustomizeSite* answer;
        CVzCustomizeSite* found;
    } rows[] = {
        {"no framework object, installed site", kPlain, m_pSite.get(), m_pSite.get()},
        {"no framework object, site not installed", kPlain, &uninstalled, nullptr},
        {"framework window, site not installed", kFramework, &uninstalled, &uninstalled},
        {"floating frame", kFloatingFrame, m_pSite.get(), m_pSite.get()},
    };
    for (const auto& row : rows) {
        g_pAnsweredSite = row.answer;
        const CRect rect(0, 0, 40, 40);
        HWND hWnd = nullptr;
        CAnsweringWnd<CWnd> framework;
        if (row.kind == kPlain) {
            hWnd = ::CreateWindowEx(0, wc.lpszClassName, _T(""), WS_POPUP, 0, 0, 40, 40, nullptr, nullptr,
                                    wc.hInstance, nullptr);
        } else if (row.kind == kFramework) {
            framework.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, rect, nullptr, 0);
            hWnd = framework.m_hWnd;
        } else {
            // A frame deletes itself with its window.
            auto* pFloating = new CAnsweringWnd<CMiniFrameWnd>;
            pFloating->CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, rect, nullptr, 0);
            hWnd = pFloating->m_hWnd;
        }
        ASSERT_NE(hWnd, nullptr) << row.name;
        EXPECT_EQ(CVzCustomizeSite::stat_FindForWindow(hWnd), row.found) << row.name;
        ::DestroyWindow(hWnd);
    }
    g_pAnsweredSite = nullptr;
}

// While the frame goes, the windows it uncovered repaint at once, and nothing else waiting runs inside its
// destruction: a delayed start of customize mode posted to it does not start.
TEST_F(CustomizeSiteTest, AFrameGoingLetsOtherWindowsRepaintAndRunsNothingElse)
{
    class CPaintCounter : public CWnd
    {
    public:
        int m_nPaints = 0;

    protected:
        LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
        {
            if (nMsg == WM_PAINT)
                ++m_nPaints;
            return CWnd::WindowProc(nMsg, wParam, lParam);
        }
    } other;
    ASSERT_TRUE(other.CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, AfxRegisterWndClass(0), _T("Other"),
                               WS_POPUP | WS_VISIBLE, CRect(500, 20, 600, 120), nullptr, 0));
    WindowTest::PumpUntilIdle();
    other.m_nPaints = 0;
    other.Invalidate();
    ASSERT_TRUE(::PostMessage(m_hWndFrame, CVzCustomizeSite::g_nMsgDelayCustomization, 0, 0));
    // Not as the main window, whose end would post a quit.
    AfxGetApp()->m_pMainWnd = nullptr;
    ASSERT_TRUE(::DestroyWindow(m_hWndFrame));
    EXPECT_EQ(other.m_nPaints, 1) << "the other window repainted while the frame went";
    EXPECT_TRUE(m_pSite->m_enterRequests.empty()) << "customize mode was asked for inside the destruction";
}

// A frame inside another window keeps its site through a close of that window the application refuses
// (the frame's customize command still reaches the site); a close that goes on detaches the site before
// the window's own destruction runs.
TEST(CustomizeSiteInWindowTest, TheSiteStaysThroughARefusedCloseAndLeavesWithTheWindow)
{
    class CClosingParent : public CWnd
    {
    public:
        bool m_bRefuseClose = false;
        CVzCustomizeSite* m_pSiteAtDestroy = nullptr;

    protected:
        LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
        {
            if (nMsg == WM_CLOSE && m_bRefuseClose)
                return 0;
            if (nMsg == WM_DESTROY)
                m_pSiteAtDestroy = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
            return CWnd::WindowProc(nMsg, wParam, lParam);
        }
    };
    for (const bool bRefuse : {true, false}) {
        SCOPED_TRACE(bRefuse ? "close refused" : "close goes on");
        CClosingParent parent;
        parent.m_bRefuseClose = bRefuse;
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("Parent"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(20, 20, 420, 320), nullptr, 0));
        // A frame deletes itself with its window.
        auto* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(nullptr, _T("Inner"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent));
        const HWND hWndFrame = pFrame->m_hWnd;
        ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, hWndFrame));
        CRecordingSite site;
        ASSERT_TRUE(site.InstallCustomizeSite(pFrame, kSiteFlags));
        ASSERT_EQ(CVzCustomizeSite::stat_FindForWindow(parent.m_hWnd), &site);

        parent.SendMessage(WM_CLOSE);
        if (bRefuse) {
            ASSERT_TRUE(parent.m_hWnd && ::IsWindow(parent.m_hWnd));
            EXPECT_EQ(site.GetFrame(), pFrame);
            EXPECT_EQ(CVzCustomizeSite::stat_FindForWindow(parent.m_hWnd), &site);
            ::SendMessage(hWndFrame, WM_COMMAND, CVzCustomizeSite::kCmdCustomize, 0);
            EXPECT_EQ(site.m_enterRequests, std::vector<bool>{true}) << "the customize command missed the site";
            parent.DestroyWindow();
        }
        EXPECT_FALSE(::IsWindow(hWndFrame));
        EXPECT_EQ(parent.m_pSiteAtDestroy, nullptr) << "the site was still attached as the window went";
        EXPECT_FALSE(site.IsInstalled());
        g_CmdManager->ProfileWndRemove(hWndFrame);
    }
}

TEST_F(CustomizeSiteTest, CommandTreesAreBuiltFromMenus)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_BARS_TEST_MENU));
    NODE* pTree = m_pTable->GetTree(true);
    ASSERT_TRUE(pTree->LoadFromMenu(m_pFrame, m_pSite.get(), menu.GetSafeHmenu(), true));
    struct Row
    {
        LPCTSTR lpszText;
        UINT nCmdId; // 0: a fresh command of the profile
        DWORD dwStyle;
        INT_PTR nChildren;
    };
    const Row rows[] = {{L"&New", ID_BARS_NEW, 0, 0},
                        {L"&Open", ID_BARS_OPEN, 0, 0},
                        {L"&Save", ID_BARS_SAVE, NODE::kStyleGroupStart, 0},
                        {L"&Meter", 0, NODE::kStyleMenuPopup | NODE::kStyleDropDown, 2}};
    ASSERT_EQ(pTree->GetNodeCount(), INT_PTR(std::size(rows)));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const NODE* pNode = pTree->GetNodeAt(INT_PTR(i));
        EXPECT_EQ(pNode->GetOwnMenuText(), CString(rows[i].lpszText)) << i << ": the accelerator part is cut";
        if (rows[i].nCmdId) {
            EXPECT_EQ(pNode->GetCmdID(false), rows[i].nCmdId) << i;
        }
        EXPECT_EQ(pNode->GetStyle() & (NODE::kStyleGroupStart | NODE::kStyleMenuPopup | NODE::kStyleDropDown),
                  rows[i].dwStyle)
            << i;
        EXPECT_EQ(pNode->GetNodeCount(), rows[i].nChildren) << i;
    }
    const UINT nPopupId = pTree->GetNodeAt(3)->GetCmdID(false);
    const CVzCmdItem* pPopupItem = g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, nPopupId);
    ASSERT_NE(pPopupItem, nullptr) << "the pop-up got a command";
    EXPECT_EQ(pPopupItem->m_sMenuText, CString(L"&Meter"));
    EXPECT_EQ(m_pSite->FindMenuNodeById(nPopupId), pTree->GetNodeAt(3));
    EXPECT_EQ(pTree->GetNodeAt(3)->GetNodeAt(1)->GetCmdID(false), UINT(ID_BARS_DISCONNECT));

    // A command item with id 0 makes the load fail.
    CMenu bad;
    ASSERT_TRUE(bad.CreatePopupMenu());
    bad.AppendMenu(MF_STRING, ID_BARS_NEW, L"Fine");
    bad.AppendMenu(MF_STRING, 0, L"Broken");
    NODE tree;
    EXPECT_FALSE(tree.LoadFromMenu(m_pFrame, m_pSite.get(), bad.GetSafeHmenu(), false));
    EXPECT_EQ(tree.GetNodeCount(), 1) << "what was read stays";
    EXPECT_FALSE(tree.LoadFromMenu(nullptr, m_pSite.get(), menu.GetSafeHmenu(), true)) << "no profile";
}

// Categories from id lists never take separators, system, recent-file or MDI window commands, nor
// commands the profile lacks; "All commands" is sorted by text without "&".
TEST_F(CustomizeSiteTest, CommandCategoriesFilterAndSortTheirCommands)
{
    const UINT ids[] = {ID_BARS_NEW, 0, 0xF060 /* SC_CLOSE */, 0xE110 /* a recent file */, 0xFF00 /* an MDI child */,
                        ID_BARS_CONNECT, 4999 /* not in the profile */, ID_BARS_NEW};
    ASSERT_TRUE(m_pSite->CategoryAddCommands(L"Meter", ids, int(std::size(ids)), false));
    const NODE* pMeter = m_pSite->FindCategoryTree(L"Meter");
    ASSERT_NE(pMeter, nullptr);
    std::vector<UINT> listed;
    for (INT_PTR i = 0; i < pMeter->GetNodeCount(); ++i)
        listed.push_back(pMeter->GetNodeAt(i)->GetCmdID(false));
    EXPECT_EQ(listed, (std::vector<UINT>{ID_BARS_NEW, ID_BARS_CONNECT, ID_BARS_NEW}));
    EXPECT_EQ(m_pSite->GetCategoryCommandCount(L"Meter"), 2) << "the repeated New goes";
    EXPECT_FALSE(m_pSite->CategoryAddCommands(L"Bad", ids, -1, false));
    EXPECT_EQ(m_pSite->FindCategoryTree(L"Bad"), nullptr);

    // The site's own commands are not customizable: All commands leaves them out.
    for (UINT nId : {ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE})
        g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, nId)->m_sMenuText.Empty();
    g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, ID_BARS_NEW)->m_sMenuText = L"&Zulu";
    g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, ID_BARS_OPEN)->m_sMenuText = L"Al&pha";
    ASSERT_TRUE(m_pSite->BuildAllCommandsCategory());
    const NODE* pAll = m_pSite->FindCategoryTree(L"All commands");
    ASSERT_NE(pAll, nullptr);
    std::vector<CString> texts;
    for (INT_PTR i = 0; i < pAll->GetNodeCount(); ++i) {
        texts.push_back(pAll->GetNodeAt(i)->GetOwnMenuText());
        EXPECT_FALSE(pAll->GetNodeAt(i)->GetCmdID(false) >= 30188 && pAll->GetNodeAt(i)->GetCmdID(false) <= 30236)
            << "a site command is listed";
    }
    ASSERT_GE(texts.size(), 2u);
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(),
                               [](const CString& a, const CString& b) { return wcscmp(a, b) < 0; }));
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString(L"Alpha")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString(L"Zulu")), texts.end());
    EXPECT_EQ(m_pSite->GetCategoryCount(), 2);
    EXPECT_TRUE(m_pSite->RemoveCategory(L"Meter"));
    EXPECT_EQ(m_pSite->GetCategoryCount(), 1);
}

// A menu torn off asks the frame for the bar that stands for its node; the site answers with the bar
// whose cookie is the node's command.
TEST_F(CustomizeSiteTest, TearOffIsAnsweredWithTheBarOfTheMenu)
{
    using NOTIFICATION = CVzPopupMenuWnd::TEAROFFNOTIFICATON;
    m_pBar->SetCookie(ID_BARS_LOG);
    m_pBar->m_pDockSite = m_pFrame;
    struct Row
    {
        UINT nNodeId;
        HWND hWndExpected;
    };
    const Row rows[] = {{ID_BARS_LOG, m_pBar->m_hWnd}, {ID_BARS_HELP, nullptr}};
    for (const Row& row : rows) {
        NODE node(row.nNodeId, row.nNodeId);
        CVzPopupMenuWnd menu;
        menu.SetCmdNode(&node);
        CVzPopupMenuWnd::TEAROFFNOTIFICATON record(&menu, CPoint(0, 0));
        m_pFrame->SendMessage(CVzPopupMenuWnd::g_nMsgTearOff, WPARAM(&record));
        EXPECT_EQ(record.m_hWndTarget, row.hWndExpected) << row.nNodeId;
        // A menu of no bar is marked as not found.
        EXPECT_EQ((record.m_nState & NOTIFICATION::kStateEnded) != 0, row.hWndExpected == nullptr) << row.nNodeId;
    }
    m_pBar->m_pDockSite = nullptr;
}

TEST_F(CustomizeSiteTest, KeyAssignmentsReachTheFrameAndTheShortcutTexts)
{
    CVzToolControlBar::g_bShortcutKeysInTips = true;
    CVzToolControlBar::g_bScreenTips = true;
    struct Assignment
    {
        UINT nCmdId;
        CVzCustomizeCmdKeyInfo key;
    };
    const Assignment assignments[] = {
        {ID_BARS_NEW, CVzCustomizeCmdKeyInfo('N', true, true, false, false)},
        {ID_BARS_CONNECT, CVzCustomizeCmdKeyInfo(VK_F5, true, false, false, false)},
        {ID_BARS_CONNECT, CVzCustomizeCmdKeyInfo('K', true, false, false, true)},
        {4999, CVzCustomizeCmdKeyInfo('Q', true, true, false, false)}, // a command without an item
    };
    for (const Assignment& a : assignments)
        m_pTable->AssignKey(a.nCmdId, a.key);
    m_pSite->SyncAccelTables(false);

    ASSERT_NE(m_pFrame->m_hAccelTable, nullptr);
    std::vector<ACCEL> entries(8);
    entries.resize(size_t(::CopyAcceleratorTable(m_pFrame->m_hAccelTable, entries.data(), 8)));
    EXPECT_EQ(entries.size(), 4u) << "every key, the one of a missing command kept";
    struct Text
    {
        UINT nCmdId;
        CString strAccel;
    };
    const CString strCtrlN = KeyName(VK_CONTROL) + L"+" + KeyName('N');
    ASSERT_EQ(strCtrlN.Right(2), CString(L"+N"));
    const Text texts[] = {{ID_BARS_NEW, strCtrlN}, {ID_BARS_CONNECT, KeyName(VK_F5)}, {ID_BARS_OPEN, L""}};
    for (const Text& t : texts) {
        const CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, t.nCmdId);
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->m_sAccelText, t.strAccel) << t.nCmdId;
    }
    // The tip of the New button shows the key.
    const int nNew = m_pBar->CommandToIndex(ID_BARS_NEW);
    TOOLINFO info = {sizeof(TOOLINFO)};
    ASSERT_EQ(m_pBar->GetButton(nNew)->OnToolHitTest(m_pBar->GetButtonRect(nNew).CenterPoint(), &info), INT_PTR(ID_BARS_NEW));
    EXPECT_EQ(CString(info.lpszText), L"New (" + strCtrlN + L")");
    free(info.lpszText);

    // The key moves to Open: the texts follow at the next synchronisation.
    m_pTable->AssignKey(ID_BARS_OPEN, CVzCustomizeCmdKeyInfo('N', true, true, false, false));
    m_pSite->SyncAccelTables(false);
    EXPECT_EQ(g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, ID_BARS_NEW)->m_sAccelText, CString());
    EXPECT_EQ(g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, ID_BARS_OPEN)->m_sAccelText, strCtrlN);

    // A table with no keys leaves the frame without accelerators.
    m_pTable->ResetKeys();
    m_pSite->SyncAccelTables(false);
    EXPECT_EQ(m_pFrame->m_hAccelTable, nullptr);
}

TEST_F(CustomizeSiteTest, StateRoundTripsAndBadArchivesChangeNothing)
{
    // Customize: Save leaves the bar, Log begins no group, Ctrl+O opens.
    NODE* pCurrent = CurrentTree();
    ASSERT_NE(pCurrent, nullptr);
    pCurrent->GetNodeAt(pCurrent->FindNodeById(ID_BARS_SAVE))->RemoveFromParent(false);
    pCurrent->GetNodeAt(pCurrent->FindNodeById(ID_BARS_LOG))->ModifyStyle(0, NODE::kStyleGroupStart);
    ASSERT_TRUE(m_pBar->SetButtonsFromNode(pCurrent));
    m_pTable->AssignKey(ID_BARS_OPEN, CVzCustomizeCmdKeyInfo('O', true, true, false, false));
    const std::vector<UINT> customized = BarIds();
    const std::vector<UINT> expected = {ID_BARS_NEW,  ID_BARS_OPEN,  0,           ID_BARS_CONNECT, ID_BARS_DISCONNECT,
                                        ID_BARS_READ, ID_BARS_WRITE, ID_BARS_LOG, ID_BARS_HELP,    ID_BARS_ABOUT};
    ASSERT_EQ(customized, expected);
    const std::vector<BYTE> state = WriteState();
    ASSERT_GT(state.size(), 40u);

    // Back to the initial state, then the archive restores the customization.
    ASSERT_TRUE(m_pSite->ResetBar(m_pBar, true));
    m_pTable->ResetKeys();
    const std::vector<UINT> initial = BarIds();
    EXPECT_EQ(initial.size(), kBarCommands.size() + 2);
    ASSERT_TRUE(ReadState(state));
    EXPECT_EQ(BarIds(), customized);
    EXPECT_EQ(m_pTable->GetCommandForKey(CVzCustomizeCmdKeyInfo('O', true, true, false, false)),
              UINT(ID_BARS_OPEN));
    EXPECT_EQ(g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, ID_BARS_OPEN)->m_sAccelText,
              KeyName(VK_CONTROL) + L"+" + KeyName('O'));
    EXPECT_EQ(WriteState(), state) << "read and written again, byte for byte";

    // Truncated archives, and one from a site with another number of tables, leave everything as is.
    ASSERT_TRUE(m_pSite->ResetBar(m_pBar, true));
    m_pTable->ResetKeys();
    for (size_t n : {size_t(0), size_t(10), size_t(30), state.size() / 2, state.size() - 1}) {
        EXPECT_FALSE(ReadState(std::vector<BYTE>(state.begin(), state.begin() + n))) << n;
        EXPECT_EQ(BarIds(), initial) << n;
        EXPECT_EQ(m_pTable->GetKeyMap().GetCount(), 0) << n;
    }
    ASSERT_NE(m_pSite->AddAccelTable(L"Second", false), nullptr);
    EXPECT_FALSE(ReadState(state)) << "two tables cannot read an archive of one";
    EXPECT_EQ(BarIds(), initial);
    std::vector<BYTE> foreign(state.size(), 0xA5);
    EXPECT_FALSE(ReadState(foreign));
    EXPECT_EQ(BarIds(), initial);
}

TEST_F(CustomizeSiteTest, ButtonContextMenuCommandsChangeTheNode)
{
    const auto [pNode, pInitialNode, pItem] = FindButtonNodes(ID_BARS_READ);
    struct Step
    {
        const char* pszName;
        UINT nCmdId;
        bool bChanged;
        DWORD dwMode;
        bool bGroup;
        bool bDelete;
    };
    const Step steps[] = {
        {"image and text", CVzCustomizeSite::kCmdStyleImageAndText, true, 3, false, false},
        {"the same style again", CVzCustomizeSite::kCmdStyleImageAndText, false, 3, false, false},
        {"text only always", CVzCustomizeSite::kCmdStyleTextAlways, true, 2, false, false},
        {"begin a group", CVzCustomizeSite::kCmdBeginGroup, true, 2, true, false},
        {"and end it", CVzCustomizeSite::kCmdBeginGroup, true, 2, false, false},
        {"reset to the initial node", CVzCustomizeSite::kCmdButtonReset, true, 0, false, false},
        {"delete", CVzCustomizeSite::kCmdButtonDelete, true, 0, false, true},
    };
    for (const Step& step : steps) {
        bool bDelete = false;
        EXPECT_EQ(m_pSite->ApplyButtonCommand(step.nCmdId, pInitialNode, pNode, pItem, bDelete, m_pBar), step.bChanged)
            << step.pszName;
        EXPECT_EQ(pNode->GetDisplayMode(), step.dwMode) << step.pszName;
        EXPECT_EQ((pNode->GetStyle() & NODE::kStyleGroupStart) != 0, step.bGroup) << step.pszName;
        EXPECT_EQ(bDelete, step.bDelete) << step.pszName;
    }
    // "Edit Button Image" opens the icon editor as "Button Editor": Cancel leaves the node's icon as it
    // was, a change confirmed with OK becomes its icon.
    struct EditCase
    {
        bool bChange, bChanged;
    };
    for (const EditCase& edit : {EditCase{false, false}, EditCase{true, true}}) {
        g_bIconEditChanges = edit.bChange;
        g_strIconEditTitle.Empty();
        const HHOOK hHook = ::SetWindowsHookExW(WH_CBT, AnswerIconEditor, nullptr, ::GetCurrentThreadId());
        bool bDelete = false;
        EXPECT_EQ(m_pSite->ApplyButtonCommand(CVzCustomizeSite::kCmdEditImage, pInitialNode, pNode, pItem, bDelete,
                                              m_pBar),
                  edit.bChanged);
        ::UnhookWindowsHookEx(hHook);
        EXPECT_EQ(g_strIconEditTitle, CString(L"Button Editor"));
        EXPECT_EQ(pNode->GetIcon().IsEmpty(), !edit.bChanged);
    }
}

// Reset brings back the initial node and closes the customize pop-ups first, which it may change,
// unless the bar is one of them; without an initial node the command's own look comes back, and without
// a command either nothing changes.
TEST_F(CustomizeSiteTest, ResetClosesTheCustomizePopupsOnlyForTheInitialNode)
{
    const auto [pNode, pInitialNode, pItem] = FindButtonNodes(ID_BARS_READ);
    CVzPopupMenuWnd windowless;
    const struct
    {
        const char* pszCase;
        bool bInitial, bItem;
        CObject* pBar;
        bool bChanged, bPopupsClosed;
    } rows[] = {{"initial node, tool bar", true, true, m_pBar, true, true},
                {"initial node, pop-up menu without a window", true, true, &windowless, true, true},
                {"command item only", false, true, m_pBar, true, false},
                {"neither", false, false, m_pBar, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszCase);
        pNode->ModifyStyle(3);
        m_pSite->m_popupUpdates.clear();
        bool bDelete = false;
        EXPECT_EQ(m_pSite->ApplyButtonCommand(CVzCustomizeSite::kCmdButtonReset, row.bInitial ? pInitialNode : nullptr,
                                              pNode, row.bItem ? pItem : nullptr, bDelete, row.pBar),
                  row.bChanged);
        EXPECT_EQ(m_pSite->m_popupUpdates, row.bPopupsClosed ? std::vector<int>{-2} : std::vector<int>{});
        EXPECT_EQ(pNode->GetDisplayMode(), row.bChanged ? 0u : 3u);
        pNode->ModifyStyle(0, NODE::kStyleDisplayModeMask);
    }
}

TEST_F(CustomizeSiteTest, KeyTipsComeFromTheCommandNodes)
{
    NODE* pCurrent = CurrentTree();
    const struct
    {
        UINT nCmdId;
        LPCTSTR lpszKeyTip;
    } keyTips[] = {{ID_BARS_NEW, L"N"}, {ID_BARS_OPEN, L"O"}, {ID_BARS_CONNECT, L"C"}, {ID_BARS_HELP, L"H"}};
    for (const auto& k : keyTips) {
        auto* pTip = new CVzCustomizeCmdKeyTip;
        pTip->SetFromText(k.lpszKeyTip);
        pCurrent->GetNodeAt(pCurrent->FindNodeById(k.nCmdId))->SetKeyTip(true, pTip, false);
    }
    m_pBar->m_nBarFlags |= CVzToolControlBar::kBarKeyTipsAllowed;
    ASSERT_EQ(::GetActiveWindow(), m_hWndFrame);
    m_pBar->ShowKeyTips();
    std::vector<HWND> tips;
    for (const auto& k : keyTips) {
        CVzPopupKeyTipWnd* pWnd = m_pBar->GetButton(m_pBar->CommandToIndex(k.nCmdId))->GetKeyTipWnd();
        ASSERT_NE(pWnd, nullptr) << k.nCmdId;
        ASSERT_TRUE(pWnd->IsWindowVisible()) << k.nCmdId;
        EXPECT_EQ(pWnd->GetText(), CString(k.lpszKeyTip));
        tips.push_back(pWnd->m_hWnd);
    }
    EXPECT_EQ(m_pBar->GetButton(m_pBar->CommandToIndex(ID_BARS_SAVE))->GetKeyTipWnd(), nullptr);
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/bars/customize_key_tips.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WritePictureWithPopups(m_pBar->m_hWnd, tips, path));

    bool bExecuted = false;
    m_pFrame->m_commands.clear();
    EXPECT_EQ(m_pBar->KeyTipTranslateChar(L'C', m_pBar->GetKeyTip(), true, bExecuted),
              m_pBar->CommandToIndex(ID_BARS_CONNECT));
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{ID_BARS_CONNECT});
    m_pBar->HideKeyTips();
}

// A bar that shows the site it holds.
template <class BAR> class CSiteHoldingBar : public BAR
{
public:
    CVzCustomizeSite* HeldSite() const { return this->m_pCustomizeSite; }
    void ForgetSite() { this->m_pCustomizeSite = nullptr; }
};

using CustomizeSiteLifetimeTest = BarsFrameTest;

// A site refuses a panel bar and a tool bar kept out of customization; the panel never holds the site,
// and neither holds it once it is deleted, so neither reaches it when it is destroyed afterwards.
TEST_F(CustomizeSiteLifetimeTest, BarsTheSiteRefusedHoldNoSiteOnceItIsGone)
{
    auto* pPanel = new CSiteHoldingBar<CVzPanelControlBar>;
    auto* pKeptOut = new CSiteHoldingBar<CVzToolControlBar>;
    pKeptOut->m_nCustomizeFlags &= ~CVzToolControlBar::kCustomizable;
    ASSERT_TRUE(pPanel->CreateBar(_T("Panel"), m_pFrame, kBarId, kAppToolBarStyle));
    ASSERT_TRUE(pKeptOut->CreateBar(_T("Kept out"), m_pFrame, kBarId + 1, kAppToolBarStyle));
    auto pSite = std::make_unique<CVzCustomizeSite>();
    ASSERT_TRUE(pSite->InstallCustomizeSite(m_pFrame, kSiteFlags));
    EXPECT_FALSE(pSite->IsBarRegistered(pPanel));
    EXPECT_FALSE(pSite->IsBarRegistered(pKeptOut));
    EXPECT_EQ(pKeptOut->GetBarCustomizeSite(), pSite.get()) << "a tool bar keeps the site it is offered";
    EXPECT_EQ(pPanel->GetBarCustomizeSite(), nullptr) << "a panel answers no site";
    EXPECT_EQ(pPanel->HeldSite(), nullptr) << "a panel keeps none it is offered";
    pSite.reset();
    EXPECT_EQ(pPanel->HeldSite(), nullptr) << "the panel bar";
    EXPECT_EQ(pKeptOut->HeldSite(), nullptr) << "the tool bar kept out of customization";
    // After a failure above, the bars still must not call the deleted site as they go.
    pPanel->ForgetSite();
    pKeptOut->ForgetSite();
    pPanel->DestroyWindow();
    pKeptOut->DestroyWindow();
}

} // namespace
