// The ribbon's document-window buttons in a themed MDI frame: the right buttons' MDI node makes them
// hidden, the page shows them at the tab row's right end while the active child is maximised and hides
// them when it is restored or closed, a docking drag leaves them alone, real clicks minimise, restore
// and close the child; Office 2010 frames them through the ribbon's button operation, the other themes
// paint them as push buttons. Pictures hovered and pressed in the Office 2007 and 2010 themes.
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/docking/VzDraggingStates.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/ops/ribbon/VzRibbonHandOff.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Node = CVzRibbonNode;
using Info = CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO;

// Home and Insert, a file menu, one quick access command, and the right buttons: Help, then the
// document-window buttons.
struct MdiTree
{
    // The bar is handed this node's address, so the whole struct has to stay where it is for as
    // long as the bar shows the tree. That is why the tests hold it through a unique_ptr.
    Node root;

    // Each node is handed its parent as it is created, so the order of the lines is the order of
    // the children. No pointer to a node is kept here beyond the constructor.
    MdiTree()
    {
        new Node(501, 501, new CVzRibbonNodeFile(&root), 0, L"New");
        new Node(900, 900, new CVzRibbonNodeQuickAccessButtonsCollection(&root), 0, L"Save");
        auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
        auto* pHome = new CVzRibbonNodeTabPage(10, pTabs, L"Home");
        auto* pClipboard = new CVzRibbonNodeGroup(100, pHome, 0, L"Clipboard");
        new Node(101, 101, pClipboard, 0, L"Paste");
        new Node(102, 102, pClipboard, 0, L"Cut");
        new Node(201, 201,
                 new CVzRibbonNodeGroup(200, new CVzRibbonNodeTabPage(20, pTabs, L"Insert"), 0, L"Tables"), 0,
                 L"Table");
        // Index 0 is Home, the page created first; both pages exist by now, so the selection has
        // something to point at.
        pTabs->SetSelectedTabPage(0);
        // Help has to come before the MDI node: the tests read Help as right button 0 and expect
        // the document-window buttons to be the last of two.
        auto* pRight = new CVzRibbonNodeRightButtonsCollection(&root);
        new Node(950, 950, pRight, 0, L"Help");
        new CVzRibbonNodeMdiRightButtons(pRight);
    }
};

// An MDI frame with the ribbon as a member. It is created with new and never deleted by the
// fixture, because an MFC frame window deletes its object once the window is destroyed.
class CMdiRibbonFrame : public CVzNCW<CMDIFrameWnd>
{
public:
    // A member: the frame's object owns it, so the bar keeps its object when its window goes.
    CMdiRibbonFrame() { m_bar.m_bKeepObjectOnDestroy = true; }
    CVzRibbonBar m_bar;

    // The bar sees every message first, and TRUE ends the processing of one it has taken. The
    // handle check covers messages that arrive before CreateBar or after the bar's window has
    // gone.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (m_bar.GetSafeHwnd() && m_bar.TranslateMenuMessage(pMsg))
            return TRUE;
        return CVzNCW<CMDIFrameWnd>::PreTranslateMessage(pMsg);
    }
};

// Records which painter the document-window buttons reach, and with what rectangle.
class CRecordingOffice2010 : public CVzPaintManagerOffice2010_R2_Blue
{
public:
    // The rectangle is stored before the base class paints, so the list holds exactly what the
    // caller passed, even if the record changes later. PaintPushButtonMdiRight puts the original
    // rectangle back before it returns, so the grown one can be seen only here.
    void PaintRibbonButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override
    {
        m_ribbonRects.push_back(data.m_rcButton);
        CVzPaintManagerOffice2010_R2_Blue::PaintRibbonButton(dc, data);
    }
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override
    {
        // The ribbon's frame paints its face as a push button without a source.
        if (data.m_pSource)
            ++m_nPushButtons;
        CVzPaintManagerOffice2010_R2_Blue::PaintPushButton(dc, data);
    }
    // Both records add up over the life of the theme object, so a test clears them before each
    // paint it wants to judge.
    std::vector<CRect> m_ribbonRects;
    int m_nPushButtons = 0;
};

// Opening the frame is left to each test instead of SetUp, so that a test can install another
// theme first or open and close several frames in turn. Close can run again when nothing is open,
// which lets TearDown call it unconditionally.
class RibbonMdiButtons : public testing::Test
{
protected:
    // Screen coordinates, 720 by 380 pixels. The click test derives its resting place for the
    // mouse from it: 300 right of the left edge and 20 above the bottom is (340, 400), well below
    // the ribbon.
    static constexpr RECT kFrameRect = {40, 40, 760, 420};
    // Open creates the command profile under this name and Close destroys it by the same name, so
    // the two must agree.
    static constexpr LPCTSTR kProfile = L"RibbonMdiButtonsTest";

    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    }
    void TearDown() override
    {
        // The windows go first, while a theme is still installed for them to paint with; only then
        // is the theme taken away.
        Close();
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }

    // The frame with the bar built from a new tree, shown, active and laid out.
    void Open()
    {
        m_tree = std::make_unique<MdiTree>();
        m_pFrame = new CMdiRibbonFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Ribbon MDI frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                     kFrameRect));
        // The profile needs the frame's window handle, so it comes after Create, and it is in
        // place before the bar and its commands are made.
        ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kProfile, m_pFrame->m_hWnd));
        ASSERT_TRUE(Bar().CreateBar(nullptr, m_pFrame, AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        Bar().SetButtonsFromNode(&m_tree->root);
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        // The tests send real mouse and keyboard input, which Windows delivers by screen position
        // and to the foreground window. Without activation the keys would reach another program.
        ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd))
            << "the MDI frame did not become the foreground window";
        Settle();
    }
    // The order matters: open menus and pressed buttons are released while their windows still
    // exist, then the frame is destroyed and the remaining messages are pumped. The tree goes
    // last, because the bar works on its nodes until its window is gone. The null and IsWindow
    // checks cover a second call and a frame whose creation failed.
    void Close()
    {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        CVzToolControlBar::stat_ReleasePressedButtons();
        WindowTest::PumpUntilIdle();
        if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        WindowTest::PumpUntilIdle();
        g_CmdManager->ProfileDestroy(kProfile, true);
        m_pFrame = nullptr;
        m_tree.reset();
    }
    // Handling one round of messages can post further ones, such as a layout that follows an
    // activation, so a single pump may stop too early for the checks that come next.
    static void Settle()
    {
        for (int i = 0; i < 4; ++i)
            WindowTest::PumpUntilIdle();
    }
    CVzRibbonBar& Bar() { return m_pFrame->m_bar; }
    CVzBarMdiRightButton* Mdi() { return Bar().GetMdiRightButton(); }
    // Both signs have to agree: the button must be visible and must not carry the hidden style.
    // Without an MDI button, as when the bar has no tree, the answer is false.
    bool MdiShown()
    {
        return Mdi() && Mdi()->IsVisible() && !(Mdi()->GetStyle() & CVzBarButton::kStyleHidden);
    }
    // Returns the handle instead of the object, because MFC deletes the child object together with
    // its window. A handle can still be tested with IsWindow after the child has been closed.
    HWND NewChild()
    {
        auto* pChild = new CMDIChildWnd;
        EXPECT_TRUE(pChild->Create(nullptr, L"Document", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CRect(10, 10, 260, 180), m_pFrame));
        Settle();
        return pChild->m_hWnd;
    }
    HWND MdiClient() const { return m_pFrame->m_hWndMDIClient; }
    // The screen point at the centre of the caption button of the command.
    CPoint PartCentre(UINT nCmd)
    {
        // The bar fills in the sizes, PlaceRects lays the parts out inside the button's current
        // rectangle, and the result is turned from the bar's client coordinates into screen ones.
        // The buttons must therefore be shown and laid out before the call.
        Info info;
        EXPECT_TRUE(Bar().GetMdiRightButtonsInfo(info, Mdi(), true));
        info.PlaceRects(Mdi()->GetRect(), true);
        // Any command other than minimise and restore yields the close button.
        const CRect rc = nCmd == SC_MINIMIZE  ? info.m_rcMinimize
                         : nCmd == SC_RESTORE ? info.m_rcRestore
                                              : info.m_rcClose;
        CPoint pt = rc.CenterPoint();
        Bar().ClientToScreen(&pt);
        return pt;
    }
    // Copies the pixels from the screen, so anything covering the frame would be in the picture.
    // Pixel (0, 0) is the top left corner of the frame's window, not of its client area.
    void Capture(WindowTest::CCapture& capture)
    {
        WindowTest::PumpUntilIdle();
        CRect rc;
        m_pFrame->GetWindowRect(&rc);
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rc, capture));
    }
    void WritePicture(const WindowTest::CCapture& capture, const std::string& name)
    {
        // The name "office2007_maximised" gives the file mdi_office2007_maximised.png. The folder
        // is created when needed, and a picture that can't be written fails the test without
        // stopping it.
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/ribbon/mdi_" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }

    // Must outlive the bar's use of the nodes; Close resets it only after the frame has been
    // destroyed.
    std::unique_ptr<MdiTree> m_tree;
    CMdiRibbonFrame* m_pFrame = nullptr;
};

// ---- Showing and hiding ----

TEST_F(RibbonMdiButtons, ShownAtTheTabRowsEndOnlyWhileTheActiveChildIsMaximised)
{
    Open();
    ASSERT_TRUE(Bar().IsMdiFrame());
    ASSERT_NE(Mdi(), nullptr) << "the MDI node's button is the last right button";
    EXPECT_EQ(Bar().GetRightButtonCount(), 2);
    EXPECT_FALSE(Mdi()->IsSeparator()) << "command 0 makes no separator of it";
    EXPECT_FALSE(MdiShown()) << "created hidden";

    HWND hWndChild = nullptr;
    struct Step
    {
        const char* name;
        std::function<void()> act;
        bool bShown;
    };
    // The steps build on each other and can't be reordered: the first stores the child's handle,
    // and the later lambdas read it by reference when they run, not when the table is built.
    const Step steps[] = {
        {"a restored child", [&] { hWndChild = NewChild(); }, false},
        {"maximised", [&] { ::SendMessage(MdiClient(), WM_MDIMAXIMIZE, WPARAM(hWndChild), 0); }, true},
        {"restored", [&] { ::SendMessage(MdiClient(), WM_MDIRESTORE, WPARAM(hWndChild), 0); }, false},
        {"maximised again", [&] { ::SendMessage(MdiClient(), WM_MDIMAXIMIZE, WPARAM(hWndChild), 0); }, true},
        {"closed", [&] { ::SendMessage(MdiClient(), WM_MDIDESTROY, WPARAM(hWndChild), 0); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        Settle();
        // A fatal check, since the lines below use the button's target and rectangle, which mean
        // something only while it is shown.
        ASSERT_EQ(MdiShown(), step.bShown) << step.name;
        if (!step.bShown)
            continue;
        ASSERT_NE(Mdi()->GetCmdTargetWnd(), nullptr) << step.name;
        EXPECT_EQ(Mdi()->GetCmdTargetWnd()->m_hWnd, hWndChild) << step.name;
        // Minimize, restore and close, right-aligned in the tab row, the Help button just left of them.
        Info info;
        ASSERT_TRUE(Bar().GetMdiRightButtonsInfo(info, Mdi(), true)) << step.name;
        EXPECT_EQ(info.m_nFlags & (Info::kMinimizeBox | Info::kClose), Info::kMinimizeBox | Info::kClose)
            << step.name;
        CRect rcClient;
        Bar().GetClientRect(&rcClient);
        const CRect rc = Mdi()->GetRect();
        EXPECT_EQ(rc.right, rcClient.right) << step.name;
        EXPECT_EQ(rc.Width(), info.m_cxTotal) << step.name;
        EXPECT_EQ(Bar().GetRightButton(0)->GetRect().right, rc.left) << step.name;
        const CRect rcTab = Bar().GetTabButton(0)->GetRect();
        // Overlapping the tab's height is enough; equal edges aren't required. With a tab from 30
        // to 54, buttons from 32 to 52 pass, while buttons from 54 to 74 fail because 54 is not
        // less than 54.
        EXPECT_LT(rc.top, rcTab.bottom) << step.name << ": in the tab row";
        EXPECT_GT(rc.bottom, rcTab.top) << step.name << ": in the tab row";
    }
}

// Switching between maximised children fast binds the buttons to the one active at the end; resizing
// and maximising the frame keep them at the tab row's end.
TEST_F(RibbonMdiButtons, FollowTheActiveChildAndTheFramesWidth)
{
    Open();
    const HWND hWndFirst = NewChild();
    ::SendMessage(MdiClient(), WM_MDIMAXIMIZE, WPARAM(hWndFirst), 0);
    // The second child isn't maximised by the test: in an MDI client Windows carries the maximised
    // state over to the child that becomes active.
    const HWND hWndSecond = NewChild();
    // No Settle between the activations, so work left pending by an earlier one may run when
    // another child is already active. The last one in the list decides what the buttons must be
    // bound to.
    for (HWND hWnd : {hWndFirst, hWndSecond, hWndFirst, hWndSecond, hWndFirst})
        ::SendMessage(MdiClient(), WM_MDIACTIVATE, WPARAM(hWnd), 0);
    Settle();
    ASSERT_TRUE(MdiShown());
    ASSERT_NE(Mdi()->GetCmdTargetWnd(), nullptr);
    EXPECT_EQ(Mdi()->GetCmdTargetWnd()->m_hWnd, hWndFirst);
    struct Size
    {
        const char* name;
        std::function<void()> act;
    };
    // Each size starts from the one before: the width drops from 720 to 460, and the last step
    // returns from maximised to those 460 by 300 pixels.
    const Size sizes[] = {
        {"narrower", [&] { m_pFrame->SetWindowPos(nullptr, 0, 0, 460, 300, SWP_NOMOVE | SWP_NOZORDER); }},
        {"maximised", [&] { m_pFrame->ShowWindow(SW_MAXIMIZE); }},
        {"restored", [&] { m_pFrame->ShowWindow(SW_RESTORE); }},
    };
    for (const Size& size : sizes) {
        size.act();
        Settle();
        ASSERT_TRUE(MdiShown()) << size.name;
        CRect rcClient;
        Bar().GetClientRect(&rcClient);
        EXPECT_EQ(Mdi()->GetRect().right, rcClient.right) << size.name;
        // Tab button 1 is Insert, the last tab, so even in the narrow frame the buttons may not
        // touch or cover a tab.
        EXPECT_GT(Mdi()->GetRect().left, Bar().GetTabButton(1)->GetRect().right) << size.name;
    }
}

TEST_F(RibbonMdiButtons, ATreeBuiltOverAMaximisedChildShowsThemAtOnce)
{
    Open();
    const HWND hWndChild = NewChild();
    ::SendMessage(MdiClient(), WM_MDIMAXIMIZE, WPARAM(hWndChild), 0);
    Settle();
    ASSERT_TRUE(MdiShown());
    // The bar lets go of the old tree before it gets the new one, while m_tree still keeps the old
    // nodes alive. There is no Settle before the checks, so the buttons have to be shown and laid
    // out by SetButtonsFromNode itself.
    Bar().SetButtonsFromNode(nullptr);
    auto tree = std::make_unique<MdiTree>();
    Bar().SetButtonsFromNode(&tree->root);
    EXPECT_TRUE(MdiShown());
    EXPECT_FALSE(Mdi()->GetRect().IsRectEmpty());
    // The bar is emptied before the trees change hands, as the move deletes the old tree.
    Bar().SetButtonsFromNode(nullptr);
    m_tree = std::move(tree);
}

TEST_F(RibbonMdiButtons, ADockingDragLeavesThemAsTheyAre)
{
    Open();
    const HWND hWndChild = NewChild();
    ::SendMessage(MdiClient(), WM_MDIMAXIMIZE, WPARAM(hWndChild), 0);
    Settle();
    ASSERT_TRUE(MdiShown());
    // This is a reference to state that lives outside the test, so the fake drag set up here has
    // to be undone below, or later code would believe a bar is still being dragged.
    CVzControlBar::InternalDraggingState_t& dragging = VzDragging::Previous();
    ASSERT_TRUE(dragging.IsEmpty());
    dragging.SetEmpty(false);
    dragging.m_pDraggedBar = &Bar();
    ::ShowWindow(hWndChild, SW_RESTORE);
    // The child is already restored, so a sync would normally hide the buttons. During the drag
    // the call returns false and leaves them; the same call after the drag returns true and hides
    // them.
    EXPECT_FALSE(Bar().SyncMdiDocButtons(false));
    EXPECT_TRUE(MdiShown()) << "nothing changes while a bar is dragged";
    dragging.SetEmpty(true);
    dragging.m_pDraggedBar = nullptr;
    EXPECT_TRUE(Bar().SyncMdiDocButtons(false));
    EXPECT_FALSE(MdiShown());
}

// Alt over a maximised child: the key tips show, none on the document-window buttons.
TEST_F(RibbonMdiButtons, KeyTipsLeaveThemOut)
{
    Open();
    const HWND hWndChild = NewChild();
    ::SendMessage(MdiClient(), WM_MDIMAXIMIZE, WPARAM(hWndChild), 0);
    Settle();
    ASSERT_TRUE(MdiShown());
    // A button may have no key tip object, one without a window, or one whose window is hidden;
    // all three count as not shown.
    auto shown = [](const CVzBarButton* pButton) {
        const CVzPopupKeyTipWnd* pTip = pButton->GetKeyTipWnd();
        return pTip && pTip->GetSafeHwnd() && pTip->IsWindowVisible();
    };
    // Alt pressed and released on its own switches the key tips on; Escape below has to end that
    // mode without touching the maximised child.
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    ASSERT_TRUE(Bar().IsKeyTipMode());
    EXPECT_TRUE(shown(Bar().GetQuickAccessButton(0, true))) << "the quick access buttons have fixed key tips";
    EXPECT_FALSE(shown(Mdi()));
    EXPECT_FALSE(Mdi()->IsNavigable());
    WindowTest::SendChord({VK_ESCAPE});
    EXPECT_FALSE(Bar().IsKeyTipMode());
    EXPECT_TRUE(::IsZoomed(hWndChild));
}

// ---- Real clicks ----

TEST_F(RibbonMdiButtons, RealClicksMinimiseRestoreAndCloseTheChild)
{
    Open();
    struct Case
    {
        UINT nCmd;
        std::function<bool(HWND)> childAfter;
    };
    // Each condition also rules out neighbouring outcomes: after restore the child must be neither
    // minimised nor maximised, and after close its handle must no longer be a window.
    const Case cases[] = {
        {SC_MINIMIZE, [](HWND h) { return ::IsWindow(h) && ::IsIconic(h); }},
        {SC_RESTORE, [](HWND h) { return ::IsWindow(h) && !::IsIconic(h) && !::IsZoomed(h); }},
        {SC_CLOSE, [](HWND h) { return !::IsWindow(h); }},
    };
    for (const Case& c : cases) {
        const HWND hWndChild = NewChild();
        ::SendMessage(MdiClient(), WM_MDIMAXIMIZE, WPARAM(hWndChild), 0);
        Settle();
        ASSERT_TRUE(MdiShown()) << c.nCmd;
        // Taken before the click, because the buttons are hidden afterwards and their rectangles
        // could no longer be relied on.
        const CPoint pt = PartCentre(c.nCmd);
        WindowTest::SendMouse(pt);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
        Settle();
        EXPECT_TRUE(c.childAfter(hWndChild)) << c.nCmd;
        EXPECT_FALSE(MdiShown()) << c.nCmd << ": no maximised child, no buttons";
        // Minimise and restore leave the child alive; it is removed so that the next case works
        // with a single child.
        if (::IsWindow(hWndChild))
            ::SendMessage(MdiClient(), WM_MDIDESTROY, WPARAM(hWndChild), 0);
        // Moves the pointer off the buttons, so the next case doesn't begin with one of them
        // already hovered.
        WindowTest::SendMouse(CPoint(kFrameRect.left + 300, kFrameRect.bottom - 20));
        Settle();
    }
}

// ---- Painting ----

TEST_F(RibbonMdiButtons, Office2010FramesThemThroughTheRibbonAndOtherThemesAsPushButtons)
{
    // Installed before Open, so that the frame is built with it. The holder takes the object over;
    // the raw pointer is kept only to read the records and is valid until another theme is set.
    auto* pTheme = new CRecordingOffice2010;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    Open();
    const HWND hWndChild = NewChild();
    ::SendMessage(MdiClient(), WM_MDIMAXIMIZE, WPARAM(hWndChild), 0);
    Settle();
    ASSERT_TRUE(MdiShown());
    CClientDC screen(&Bar());
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 400, 100));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // Growing by 3 at the left and top and by 1 at the right and bottom turns these 20 by 20
    // pixels into 24 by 24, which still fits well inside the 400 by 100 bitmap.
    const CRect rcPart(100, 20, 120, 40);
    struct Case
    {
        const char* name;
        UINT nCmd;
        bool bRibbonFrame;
    };
    const Case cases[] = {
        {"minimize", SC_MINIMIZE, true},
        {"restore", SC_RESTORE, true},
        {"maximize", SC_MAXIMIZE, true},
        {"close", SC_CLOSE, true},
        {"context help has no image", SC_CONTEXTHELP, false},
    };
    for (const Case& c : cases) {
        pTheme->m_ribbonRects.clear();
        pTheme->m_nPushButtons = 0;
        // The record is passed by reference and the painter changes it while it works, so the
        // checks after the call read this same object. The case's command tells the painter which
        // of the buttons to draw.
        CVzPaintManager::PAINTPUSHBUTTONDATA data(Mdi(), true, rcPart, L"", nullptr, true, true, false, false,
                                                  true, true, false, false, 0, nullptr, false, c.nCmd, false);
        pTheme->PaintPushButtonMdiRight(dc, data);
        if (c.bRibbonFrame) {
            ASSERT_EQ(pTheme->m_ribbonRects.size(), 1u) << c.name;
            EXPECT_EQ(pTheme->m_ribbonRects[0], CRect(97, 17, 121, 41))
                << c.name << ": grown 3 left and top, 1 right and bottom";
            EXPECT_EQ(pTheme->m_nPushButtons, 0) << c.name;
        } else {
            EXPECT_TRUE(pTheme->m_ribbonRects.empty()) << c.name;
            EXPECT_EQ(pTheme->m_nPushButtons, 1) << c.name;
        }
        EXPECT_EQ(CRect(data.m_rcButton), rcPart) << c.name << ": the record's rectangle is restored";
        EXPECT_EQ(data.m_pIcon, nullptr) << c.name;
    }
    // The push-button painters keep the document-window buttons of a ribbon for themselves; a ribbon's
    // own buttons go to the ribbon.
    CVzPaintManager::PAINTPUSHBUTTONDATA mdi(Mdi(), true, rcPart, L"", nullptr, true, false, false, false,
                                             true, true, false, false, 0, nullptr, false, SC_CLOSE, false);
    // False means that nothing was handed over and the calling painter has to draw the button
    // itself; true means that the ribbon has taken it.
    EXPECT_FALSE(VzRibbonHandOff::PaintAsRibbonButton(*pTheme, dc, mdi));
    CVzPaintManager::PAINTPUSHBUTTONDATA tab(Bar().GetTabButton(0), true, rcPart, L"Home", nullptr, true,
                                             false, false, false, true, true, false, false, 0, nullptr, false,
                                             0, false);
    EXPECT_TRUE(VzRibbonHandOff::PaintAsRibbonButton(*pTheme, dc, tab));
    // The bitmap is declared after the device context and so is destroyed first; GDI can't delete
    // a bitmap that is still selected.
    dc.SelectObject(pOld);
}

// Pictures of the ribbon over a maximised child, at rest, with the close button hovered and pressed;
// hovering and pressing change what the close button shows. The press is let go elsewhere: nothing
// happens to the child.
TEST_F(RibbonMdiButtons, PicturesHoveredAndPressedInOffice2007And2010)
{
    struct Theme
    {
        const char* name;
        std::function<CVzPaintManager*()> make;
    };
    // Functions instead of finished objects, since the holder takes over each theme it is given:
    // one is made only when its turn comes, with no frame open.
    const Theme themes[] = {
        {"office2007", [] { return new CVzPaintManagerOffice2007_R2_LunaBlue; }},
        {"office2010", [] { return new CVzPaintManagerOffice2010_R2_Blue; }},
    };
    for (const Theme& theme : themes) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make())) << theme.name;
        Open();
        const HWND hWndChild = NewChild();
        ::SendMessage(MdiClient(), WM_MDIMAXIMIZE, WPARAM(hWndChild), 0);
        Settle();
        ASSERT_TRUE(MdiShown()) << theme.name;
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        // The close button in the capture's coordinates.
        CRect rcClose = CRect(PartCentre(SC_CLOSE), CSize(1, 1));
        // Makes a 13 by 13 square around the centre. For a centre of (700, 60) and a frame at (40,
        // 40), the comparison covers x from 654 to 666 and y from 14 to 26.
        rcClose.InflateRect(6, 6);
        rcClose.OffsetRect(-rcFrame.left, -rcFrame.top);
        auto differs = [&](const WindowTest::CCapture& a, const WindowTest::CCapture& b) {
            for (int y = rcClose.top; y < rcClose.bottom; ++y)
                for (int x = rcClose.left; x < rcClose.right; ++x)
                    if (a.Pixel(x, y) != b.Pixel(x, y))
                        return true;
            return false;
        };
        WindowTest::SendMouse(CPoint(rcFrame.left + 300, rcFrame.bottom - 20));
        Settle();
        WindowTest::CCapture rest, hovered, pressed;
        Capture(rest);
        WritePicture(rest, std::string(theme.name) + "_maximised");
        const CPoint pt = PartCentre(SC_CLOSE);
        WindowTest::SendMouse(pt);
        Settle();
        Capture(hovered);
        WritePicture(hovered, std::string(theme.name) + "_close_hovered");
        EXPECT_TRUE(differs(rest, hovered)) << theme.name << ": hovering shows";
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
        Settle();
        Capture(pressed);
        WritePicture(pressed, std::string(theme.name) + "_close_pressed");
        EXPECT_TRUE(differs(hovered, pressed)) << theme.name << ": pressing shows";
        // The pointer leaves the button while it is still held down and the release comes over the
        // document area, so the press must not count as a click.
        const CPoint ptAway(rcFrame.left + 300, rcFrame.bottom - 20);
        WindowTest::SendMouse(ptAway);
        WindowTest::SendMouse(ptAway, MOUSEEVENTF_LEFTUP);
        Settle();
        EXPECT_TRUE(::IsWindow(hWndChild) && ::IsZoomed(hWndChild)) << theme.name;
        // The next theme needs a new frame; after the last round, the Close in TearDown finds no
        // frame left.
        Close();
    }
}

} // namespace
