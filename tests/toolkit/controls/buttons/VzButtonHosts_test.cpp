// A push button among the windows that host it: the toolkit menu's questions go on to its parent, a
// tool bar hands its menu tracking on to it (by message, and by the pointer moving onto it while a
// bar's menu is open) and gives it the tip of the bar button it covers, a press in an inactive document
// window activates that window first, and a button on a docked or floating bar drops its menu beside the
// dock side for the frame; a skinned button printed with its parent leaves the background behind its
// face to the parent's painting.
#include "tests/support/ScopedValue.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

#include "framework/include/afxext.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr UINT kIdButton = 300;
constexpr LRESULT kParentAnswer = 0x5A;

// A parent that answers every registered message and records it.
class CAnsweringParent : public CWnd
{
public:
    struct Call
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Call> m_calls;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= 0xC000 && message <= 0xFFFF) {
            m_calls.push_back({message, wParam, lParam});
            return kParentAnswer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A button's menu: a menu bar whose first pop-up holds the items.
void AttachMenu(CVzButton& button)
{
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    HMENU hItems = ::CreatePopupMenu();
    ASSERT_TRUE(::AppendMenuW(hItems, MF_STRING, 201, L"First"));
    ASSERT_TRUE(::AppendMenuW(bar.m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hItems), L"Items"));
    button.m_menu.Attach(bar.Detach());
    button.m_bMenuUnbound = true; // no command profile here
}

void CloseMenus()
{
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
}

TEST(ButtonHostsTest, MenuQuestionsGoOnToTheParent)
{
    CAnsweringParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"Parent", WS_POPUP, CRect(0, 0, 200, 60), nullptr, 0));
    CVzButton button;
    ASSERT_TRUE(button.Create(L"Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &parent,
                              kIdButton));
    const UINT passed[] = {CVzPopupMenuWnd::g_nMsgPrepareMenu,        CVzPopupMenuWnd::g_nMsgPrepareOneMenuLevel,
                           CVzPopupMenuWnd::g_nMsgPopupNext,          CVzPopupMenuWnd::g_nMsgPopupPrev,
                           CVzPopupMenuWnd::g_nMsgNotifyMenuExpanded, CVzPopupMenuWnd::g_nMsgNotifyMenuClosed,
                           CVzPopupMenuWnd::g_nMsgPopupDrawItem,      CVzPopupMenuWnd::g_nMsgPopupDrawLeftArea};
    for (const UINT message : passed) {
        parent.m_calls.clear();
        EXPECT_EQ(button.SendMessage(message, 7, 9), kParentAnswer) << message;
        ASSERT_EQ(parent.m_calls.size(), 1u) << message;
        EXPECT_EQ(parent.m_calls[0].message, message);
        EXPECT_EQ(parent.m_calls[0].wParam, 7u);
        EXPECT_EQ(parent.m_calls[0].lParam, 9);
    }
    // Other menu messages are the button's own business.
    parent.m_calls.clear();
    button.SendMessage(CVzPopupMenuWnd::g_nMsgPrepareDesktopBk, 7, 9);
    EXPECT_TRUE(parent.m_calls.empty());
    button.DestroyWindow();
    parent.DestroyWindow();
}

// A button whose tip text the test can read.
class CTipButton : public CVzButton
{
public:
    using CVzButton::m_sTipText;
    using CVzButton::OnToolHitTest;
};

// A tool bar 300 x 40 on a top-level host, with a button on it.
class ButtonOnBar : public testing::Test
{
protected:
    void SetUp() override
    {
        m_hHost = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 20, 20, 400, 100, nullptr, nullptr,
                                    nullptr, nullptr);
        ASSERT_TRUE(m_hHost);
        m_bar.m_bKeepObjectOnDestroy = true;
        ASSERT_TRUE(m_bar.CreateBar(L"Bar", CWnd::FromHandle(m_hHost), 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        m_bar.MoveWindow(0, 0, 300, 40);
        ASSERT_TRUE(m_button.Create(L"Drop", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 5, 90, 35), &m_bar,
                                    kIdButton));
        ASSERT_TRUE(WindowTest::Activate(m_hHost)) << "the host did not become the foreground window";
        AttachMenu(m_button);
    }
    void TearDown() override
    {
        CloseMenus();
        if (m_button.GetSafeHwnd())
            m_button.DestroyWindow();
        m_button.m_menu.DestroyMenu();
        if (m_bar.GetSafeHwnd())
            m_bar.DestroyWindow();
        // What a tip test gave the command profile.
        g_CmdManager->CmdRemove(CVzCmdManager::kDefaultProfileName, kIdButton);
        if (m_hHost) {
            g_CmdManager->ProfileWndRemove(m_hHost);
            ::DestroyWindow(m_hHost);
        }
        WindowTest::PumpUntilIdle();
    }

    HWND m_hHost = nullptr;
    CVzToolControlBar m_bar;
    CTipButton m_button;
};

TEST_F(ButtonOnBar, ContinuedTrackingOpensTheButtonsMenu)
{
    EXPECT_EQ(m_button.SendMessage(CVzToolControlBar::g_nMsgContinueTrackMenu, 0, 1), 1);
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the button's menu did not open";
}

TEST_F(ButtonOnBar, PointerMovingOntoTheButtonWhileABarMenuIsOpenOpensItsMenu)
{
    const LPARAM inside = MAKELPARAM(20, 12);
    // No bar menu open: the move is an ordinary hover.
    m_button.SendMessage(WM_MOUSEMOVE, 0, inside);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    {
        WindowTest::CScopedValue<bool> tracking(CVzToolControlBar::g_bMenuTracking, true);
        EXPECT_EQ(m_button.SendMessage(WM_MOUSEMOVE, 0, inside), 0);
        EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the button's menu did not open";
    }
}

TEST_F(ButtonOnBar, ItsTipIsTheBarButtonsItCovers)
{
    CVzCmdItem* pItem = g_CmdManager->CmdAllocPtr(CVzCmdManager::kDefaultProfileName, kIdButton);
    ASSERT_NE(pItem, nullptr);
    pItem->m_sTipTool = L"Connect to the meter";
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, m_hHost));
    ASSERT_TRUE(m_bar.InsertButton(-1, kIdButton, false));
    m_bar.RecalcButtonLayout();
    const CRect rcOnBar = m_bar.GetButtonRect(0);
    ASSERT_FALSE(rcOnBar.IsRectEmpty());
    m_button.MoveWindow(rcOnBar);

    EXPECT_EQ(m_button.OnToolHitTest(CPoint(2, 2), nullptr), -1) << "the button takes the text as its own tip";
    EXPECT_STREQ(static_cast<LPCWSTR>(m_button.m_sTipText), L"Connect to the meter");
    // A new text on the command reaches the button the next time the pointer is asked about.
    pItem->m_sTipTool = L"Disconnect";
    m_button.OnToolHitTest(CPoint(3, 3), nullptr);
    EXPECT_STREQ(static_cast<LPCWSTR>(m_button.m_sTipText), L"Disconnect");
}

TEST(ButtonHostsTest, PointerMovingOntoAButtonOffABarOpensNothing)
{
    CAnsweringParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"Parent", WS_POPUP | WS_VISIBLE, CRect(20, 20, 220, 80),
                                nullptr, 0));
    CVzButton button;
    ASSERT_TRUE(button.Create(L"Drop", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &parent,
                              kIdButton));
    AttachMenu(button);
    {
        WindowTest::CScopedValue<bool> tracking(CVzToolControlBar::g_bMenuTracking, true);
        button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 12));
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    }
    CloseMenus();
    button.SendMessage(WM_CANCELMODE);
    button.DestroyWindow();
    button.m_menu.DestroyMenu();
    parent.DestroyWindow();
    WindowTest::PumpUntilIdle();
}

// Two documents in an MDI frame; the button sits in the first, which the second covers.
TEST(ButtonHostsTest, PressInAnInactiveDocumentActivatesItFirst)
{
    auto* pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Documents", WS_OVERLAPPEDWINDOW, CRect(0, 0, 480, 320)));
    const HWND hFrame = pFrame->m_hWnd;
    pFrame->ShowWindow(SW_SHOW);
    auto* pFirst = new CMDIChildWnd;
    auto* pSecond = new CMDIChildWnd;
    ASSERT_TRUE(pFirst->Create(nullptr, L"First", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160),
                               pFrame));
    CVzButton button;
    ASSERT_TRUE(button.Create(L"Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), pFirst,
                              kIdButton));
    ASSERT_TRUE(pSecond->Create(nullptr, L"Second", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                CRect(30, 30, 230, 180), pFrame));
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(pFrame->MDIGetActive(), pSecond);

    // Disabled, the button leaves the documents as they are.
    button.EnableWindow(FALSE);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(pFrame->MDIGetActive(), pSecond);

    button.EnableWindow(TRUE);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(pFrame->MDIGetActive(), pFirst) << "the press did not activate the button's document";
    button.SendMessage(WM_CANCELMODE);
    button.DestroyWindow();
    ::DestroyWindow(hFrame);
    WindowTest::PumpUntilIdle();
}

// A plain control bar of a fixed size, docked into a frame's sides or floated in a mini frame.
class CHostBar : public CControlBar
{
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? CSize(120, 40) : CSize(100, 120); }
    BOOL CreateIn(CFrameWnd* pFrame)
    {
        m_dwStyle = CBRS_TOP;
        if (!CWnd::Create(nullptr, L"Host bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), pFrame, 0xE901))
            return FALSE;
        EnableDocking(CBRS_ALIGN_ANY);
        return TRUE;
    }
};

// The drop-down of a button on a bar opens beside the bar's dock side, and its commands go to the frame
// that holds the bars, whether the bar is docked or floats: the frame, not a dock bar, handles them.
TEST(ButtonHostsTest, ABarsButtonDropsItsMenuBesideTheDockSideForTheFrame)
{
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 480, 320)));
    const HWND hFrame = pFrame->m_hWnd;
    ASSERT_TRUE(pFrame->EnableDocking(CBRS_ALIGN_ANY));
    CHostBar bar;
    ASSERT_TRUE(bar.CreateIn(pFrame));
    CVzButton button;
    ASSERT_TRUE(
        button.Create(L"Drop", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(4, 4, 84, 30), &bar, kIdButton));
    AttachMenu(button);
    pFrame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(WindowTest::Activate(hFrame)) << "the frame did not become the foreground window";

    const struct
    {
        const char* name;
        std::function<void()> place;
        DWORD align;
    } rows[] = {
        {"docked left", [&] { pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT); },
         CVzPopupMenuWnd::kAlignRight},
        {"docked bottom", [&] { pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM); },
         CVzPopupMenuWnd::kAlignAbove},
        {"floating", [&] { pFrame->FloatControlBar(&bar, CPoint(200, 200)); }, CVzPopupMenuWnd::kAlignBelow},
    };
    for (const auto& row : rows) {
        row.place();
        pFrame->RecalcLayout();
        WindowTest::PumpUntilIdle();
        ASSERT_TRUE(button.TrackDropDownMenu(false)) << row.name;
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::GetSite().GetTopMenu();
        ASSERT_NE(pMenu, nullptr) << row.name;
        EXPECT_EQ(pMenu->GetCmdTarget(), hFrame) << row.name;
        EXPECT_EQ(pMenu->GetTrackFlags() & CVzPopupMenuWnd::TPMX_ALIGN_MASK, row.align) << row.name;
        CloseMenus();
    }
    button.DestroyWindow();
    button.m_menu.DestroyMenu();
    ::DestroyWindow(hFrame);
    WindowTest::PumpUntilIdle();
}

// A parent that paints every inherited-background request and notes which button the themes were told
// is being rendered into it at the time; printed, it prints its children into its own DC.
class CBackgroundParent : public CWnd
{
public:
    std::vector<CWnd*> m_renderedAtRequest;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CVzPaintManager::g_nMsgPaintInheritedBackground) {
            auto* pRequest = reinterpret_cast<CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA*>(wParam);
            m_renderedAtRequest.push_back(g_pButtonPaintedIntoParent);
            const RECT rect = pRequest->GetRenderingRect();
            pRequest->m_pDC->FillSolidRect(&rect, RGB(0, 128, 0));
            pRequest->m_bPainted = 1;
            return 0;
        }
        if (message == WM_PRINTCLIENT) {
            CVzPaintManager::stat_PrintChildWindows(m_hWnd, message, HDC(wParam), UINT(lParam), false);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(ButtonHostsTest, ASkinnedButtonPrintedWithItsParentLeavesItsBackgroundToTheParent)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pTheme, nullptr);
    if (pTheme->IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits) {
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
        GTEST_SKIP() << "the skinned look needs colours";
    }
    pTheme->m_nBackgroundFlags |= 1; // windows take their backgrounds from their parents
    CBackgroundParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"Parent", WS_POPUP, CRect(0, 0, 200, 60), nullptr, 0));
    CVzButton button;
    ASSERT_TRUE(button.Create(L"Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &parent,
                              kIdButton));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(200, 60, 1, 32, nullptr));
    CGdiObject* pOld = dc.SelectObject(&bitmap);

    // Painted on its own, the skinned face asks the parent for the background behind its corners.
    CVzPaintManager::PAINTPUSHBUTTONDATA data(&button, true, CRect(0, 0, 80, 24), L"", nullptr, false, false, false,
                                              false, true, true, false, false, 9, nullptr, false, 0, false);
    pTheme->PaintPushButton(dc, data);
    EXPECT_EQ(parent.m_renderedAtRequest, std::vector<CWnd*>{nullptr});

    // Printed with the parent, the button is the one being rendered into it; only the button's own
    // background step asks, not the skinned face again.
    parent.m_renderedAtRequest.clear();
    parent.SendMessage(WM_PRINTCLIENT, WPARAM(dc.m_hDC), PRF_CLIENT | PRF_CHILDREN);
    const size_t nOwnStep = pTheme->QueryBackgroundTransparency(&button, 0) ? 1 : 0;
    EXPECT_EQ(parent.m_renderedAtRequest, std::vector<CWnd*>(nOwnStep, &button));
    EXPECT_EQ(g_pButtonPaintedIntoParent, nullptr) << "cleared once the print ends";

    dc.SelectObject(pOld);
    button.DestroyWindow();
    parent.DestroyWindow();
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
}

} // namespace
