// The ribbon gallery on a ribbon page, driven by real input: in place in its group (hidden with the
// group collapsed) as its button's control, its three-part scroll bar stepping the view to a row,
// stopping at the ends and fading its parts, the drop-down over the in-place gallery (with a gripper
// when its button asks) and by its key tip and from a group's pop-up, hover tracking, keys between the
// gallery and the items and an item chosen, the wheel, a gallery beside the items, an empty gallery;
// pictures in place and dropped down in the Office 2007 and 2010 themes.
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/HeldTimers.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/ribbon/RibbonPageHost.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/gallery/VzRibbonButtonGallery.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Node = CVzRibbonNode;
using Item = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;
using Bar = CVzRibbonGalleryInplaceScrollBar;

constexpr UINT kGalleryId = 300;
constexpr int kInplaceWidth = 230;

// A page with a tab row that fills its galleries with pictures and records their events.
class CGalleryPage : public ribbon_test::CTabRowPage
{
public:
    int m_nItems = 30;
    CVzRibbonGalleryPopupMenuWnd* m_pLastPopup = nullptr;
    std::vector<Item*> m_clicked, m_hovered;

    void OnGalleryInit(CVzRibbonGalleryWnd& wnd, CVzRibbonNode*, CVzRibbonGalleryPopupMenuWnd* pPopup) override
    {
        if (pPopup)
            m_pLastPopup = pPopup;
        if (m_nItems == 0)
            return;
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        Item* pGroup = wnd.InsertItem(nullptr, L"Quick Styles", nullptr, -1, false);
        pGroup->ModifyFlags(0, Item::kList);
        for (int i = 0; i < m_nItems; ++i) {
            CVzCmdIcon icon;
            icon.CreateRoundBulletIcon(pTheme, RGB(30 + 7 * i, 160 - 4 * i, 90 + 5 * i), RGB(255, 255, 255), 32, 32);
            wnd.InsertItem(pGroup, L"Style", &icon, -1, false);
        }
        wnd.InvalidateLayout(true, false);
    }
    void OnGalleryItemClick(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                            CVzRibbonButtonGallery* pButton, GalleryItem* pItem) override
    {
        m_clicked.push_back(pItem);
        CVzRibbonPage::OnGalleryItemClick(wnd, pPopup, pButton, pItem);
    }
    void OnGalleryItemHoverChange(CVzRibbonGalleryWnd&, CVzRibbonGalleryPopupMenuWnd*, GalleryItem*,
                                  GalleryItem* pNew) override
    {
        m_hovered.push_back(pNew);
    }
};

// A gallery button whose drop-down the application makes resizable through its pop-up flags.
class CResizableGalleryButton : public CVzRibbonButtonGallery
{
    DECLARE_DYNCREATE(CResizableGalleryButton)
public:
    DWORD GetTrackPopupFlags() const override
    {
        return CVzRibbonButtonGallery::GetTrackPopupFlags() | CVzPopupMenuWnd::TPMX_RESIZABLE;
    }
};

class CResizableGalleryNode : public CVzRibbonNodeGallery
{
public:
    using CVzRibbonNodeGallery::CVzRibbonNodeGallery;
    CRuntimeClass* GetButtonRuntimeClass() override { return RUNTIME_CLASS(CResizableGalleryButton); }
};

// Home: Clipboard (Paste, Cut), Styles (the gallery: in place 230 wide down to level 4, then a large
// button), Editing (Find).
struct GalleryTree
{
    Node root;
    CVzRibbonNodeGallery* pGallery = nullptr;

    explicit GalleryTree(bool bResizable = false)
    {
        auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
        auto* pHome = new CVzRibbonNodeTabPage(10, pTabs, L"Home");
        auto* pClipboard = new CVzRibbonNodeGroup(100, pHome, 0, L"Clipboard");
        new Node(101, 101, pClipboard, 0, L"Paste");
        new Node(102, 102, pClipboard, 0, L"Cut");
        auto* pStyles = new CVzRibbonNodeGroup(200, pHome, 0, L"Styles");
        pGallery = bResizable ? new CResizableGalleryNode(kGalleryId, pStyles, 0, L"Styles")
                              : new CVzRibbonNodeGallery(kGalleryId, pStyles, 0, L"Styles");
        new Node(301, 301, pGallery, 0, L"Save Selection as a New Style");
        new Node(302, 302, pGallery, Node::kStyleGroupStart, L"Clear Formatting");
        CDWordArray rules;
        rules.Add(Node::MakeRule(10, kInplaceWidth));
        rules.Add(Node::MakeRule(4, 2));
        pGallery->SetRuleList(rules);
        pGallery->m_sizeControl = CSize(260, 150);
        pGallery->m_sizeMin = CSize(120, 80);
        auto* pEditing = new CVzRibbonNodeGroup(130, pHome, 0, L"Editing");
        new Node(131, 131, pEditing, 0, L"Find");
        pTabs->SetSelectedTabPage(0);
    }
    void SetIcons(CVzPaintManager* pTheme)
    {
        for (Node* pNode : {static_cast<Node*>(pGallery), static_cast<Node*>(pGallery->GetParent())}) {
            pNode->GetLargeIcon().Empty();
            pNode->GetSmallIcon().Empty();
            pNode->GetLargeIcon().CreateRoundBulletIcon(pTheme, RGB(200, 120, 40), RGB(255, 255, 255), 32, 32);
            pNode->GetSmallIcon().CreateRoundBulletIcon(pTheme, RGB(200, 120, 40), RGB(255, 255, 255), 16, 16);
        }
    }
};

// The menu site drops presses that follow the last one within its throttle, as it does held keys:
// while this lives, every key it reads comes a second after the one before.
class CSteppingKeyClock
{
public:
    CSteppingKeyClock() { CVzPopupMenuSite::g_pfnClock = Now; }
    ~CSteppingKeyClock() { CVzPopupMenuSite::g_pfnClock = m_pfnOld; }

private:
    static DWORD WINAPI Now() { return s_dwNow += 1000; }
    static inline DWORD s_dwNow = 0;
    CVzPopupMenuSite::ClockProc m_pfnOld = CVzPopupMenuSite::g_pfnClock;
};

class RibbonGallery : public testing::Test
{
protected:
    static constexpr int kParentWidth = 900, kParentHeight = 420;

    explicit RibbonGallery(bool bResizable = false) : m_tree(bResizable) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_host.Open(m_page, CRect(CPoint(20, 20), CSize(kParentWidth, kParentHeight))));
    }
    void TearDown() override { m_host.Close(m_page); }
    void Build(CVzPaintManager* pTheme, int nWidth = 760)
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
        m_tree.SetIcons(pTheme);
        ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
        LayOut(nWidth);
    }
    void LayOut(int nWidth)
    {
        const int nHeight = m_page.CalcLayoutSize(0, nWidth).cy;
        m_page.SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        m_page.RecalcButtonLayout();
        WindowTest::PumpUntilIdle();
    }
    CVzRibbonButtonGallery* Gallery()
    {
        for (int i = 0; i < m_page.GetButtonCount(); ++i)
            if (auto* p = DYNAMIC_DOWNCAST(CVzRibbonButtonGallery, m_page.GetButton(i)))
                return p;
        return nullptr;
    }
    CPoint ScreenPoint(CWnd& wnd, CPoint ptClient)
    {
        wnd.ClientToScreen(&ptClient);
        return ptClient;
    }
    void Click(CWnd& wnd, CPoint ptClient)
    {
        const CPoint pt = ScreenPoint(wnd, ptClient);
        WindowTest::SendMouse(pt);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
    }
    // Steps the bar's line timer until it stops itself (bounded).
    static void RunLineTimer(Bar& bar, int nPart)
    {
        for (int i = 0; i < 400; ++i) {
            const int nBefore = bar.GetScrollPos();
            bar.SendMessage(WM_TIMER, Bar::kFirstTimerId + nPart);
            if (bar.GetScrollPos() == nBefore)
                break;
        }
        WindowTest::PumpUntilIdle();
    }
    // Drops the gallery down by the pop-up part of its in-place bar; the menu, or null.
    CVzRibbonGalleryPopupMenuWnd* DropDown()
    {
        CVzRibbonButtonGallery* pGallery = Gallery();
        Bar* pBar = pGallery ? pGallery->GetInplaceGalleryWnd().GetInplaceScrollBar() : nullptr;
        if (!pBar)
            return nullptr;
        m_page.m_pLastPopup = nullptr;
        Click(*pBar, pBar->GetPartRect(Bar::kPartPopup).CenterPoint());
        WindowTest::PumpUntilIdle();
        WaitForOpeningStep();
        return m_page.m_pLastPopup;
    }
    // Until the drop-down's opening animation takes its first step, it swallows every input.
    static void WaitForOpeningStep()
    {
        EXPECT_TRUE(WindowTest::WaitUntil([] { return CVzPopupMenuWnd::GetSite().GetAnimatingMenu() == nullptr; }))
            << "the drop-down's opening animation did not end";
    }
    void WriteScreenPicture(const std::string& name, CRect rcShot)
    {
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcShot, capture));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/ribbon/" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }
    CRect PageScreenRect()
    {
        CRect rc;
        m_page.GetWindowRect(&rc);
        return rc;
    }

    ribbon_test::CRibbonPageHost m_host;
    GalleryTree m_tree;
    CGalleryPage m_page;
};

class RibbonGalleryResizable : public RibbonGallery
{
protected:
    RibbonGalleryResizable() : RibbonGallery(true) {}
};

} // namespace

IMPLEMENT_DYNCREATE(CResizableGalleryButton, CVzRibbonButtonGallery)

TEST_F(RibbonGallery, StandsInPlaceInItsGroupAndGoesWhenTheGroupCollapses)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    CVzRibbonButtonGallery* pGallery = Gallery();
    ASSERT_TRUE(pGallery);
    CVzRibbonGalleryWnd& wnd = pGallery->GetInplaceGalleryWnd();
    ASSERT_TRUE(wnd.GetSafeHwnd());
    EXPECT_TRUE(wnd.IsWindowVisible());
    EXPECT_TRUE(pGallery->IsInplaceGalleryVisible());
    CRect rcWnd;
    wnd.GetWindowRect(&rcWnd);
    m_page.ScreenToClient(&rcWnd);
    EXPECT_EQ(rcWnd, pGallery->GetRect());
    EXPECT_EQ(rcWnd.Width(), kInplaceWidth);
    EXPECT_EQ(rcWnd.Height(), CVzRibbonButtonGallery::kInplaceHeight + CVzRibbonButtonGallery::kInplaceExtraHeight);
    // Its bar at its right edge, the three parts stacked over its height.
    Bar* pBar = wnd.GetInplaceScrollBar();
    ASSERT_TRUE(pBar);
    CRect rcBar, rcClient;
    pBar->GetWindowRect(&rcBar);
    wnd.ScreenToClient(&rcBar);
    wnd.GetClientRect(&rcClient);
    EXPECT_EQ(rcBar.right, rcClient.right);
    EXPECT_EQ(rcBar.Height(), rcClient.Height());
    EXPECT_EQ(pBar->GetPartRect(Bar::kPartPopup).bottom, rcBar.Height());
    EXPECT_TRUE(pBar->GetPartRect(3).IsRectEmpty());

    // Narrow: the gallery's group collapses and the window goes.
    LayOut(170);
    EXPECT_FALSE(pGallery->IsInplaceGalleryVisible());
    EXPECT_FALSE(wnd.IsWindowVisible());
    LayOut(760);
    EXPECT_TRUE(wnd.IsWindowVisible());
}

// The in-place window works for the bar's owner and belongs to its button as a control that the button
// may destroy but never deletes; the bar still sees an ordinary button.
TEST_F(RibbonGallery, TheInPlaceWindowIsTheButtonsKeptControlOwnedByTheBarsOwner)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    CVzRibbonButtonGallery* pGallery = Gallery();
    ASSERT_TRUE(pGallery);
    CVzRibbonGalleryWnd& wnd = pGallery->GetInplaceGalleryWnd();
    ASSERT_TRUE(wnd.GetSafeHwnd());
    EXPECT_EQ(wnd.GetOwner()->GetSafeHwnd(), m_host.GetParentHwnd());
    EXPECT_EQ(pGallery->CtrlGet(), nullptr);
    EXPECT_TRUE(pGallery->CanStartCommandDrag()) << "the bar treats the gallery as a hosted control";
    // Replacing the control ends the window; the object, a member of the button, lives on.
    pGallery->CtrlSet(nullptr, false);
    EXPECT_FALSE(wnd.GetSafeHwnd());
    EXPECT_TRUE(wnd.IsInplace());
    EXPECT_EQ(wnd.GetOwnerButton(), pGallery);
    EXPECT_EQ(pGallery->CtrlDetach(), nullptr) << "the button kept the replaced window";
    // The next layout makes it again, and it is the button's control again.
    m_page.RecalcButtonLayout();
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(wnd.GetSafeHwnd());
    EXPECT_TRUE(wnd.IsWindowVisible());
    EXPECT_EQ(pGallery->CtrlDetach(), &wnd);
}

TEST_F(RibbonGallery, LinePartsStepTheViewToARowAndStopAtTheEnds)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    CVzRibbonGalleryWnd& wnd = Gallery()->GetInplaceGalleryWnd();
    Bar* pBar = wnd.GetInplaceScrollBar();
    ASSERT_TRUE(pBar);
    // The test sends the line timer's ticks itself.
    const WindowTest::CHeldTimers held(pBar->GetSafeHwnd());
    ASSERT_TRUE(held.IsHeld());
    pBar->UpdatePartStates(true, true);
    EXPECT_EQ(pBar->GetScrollPos(), 0);
    EXPECT_EQ(pBar->GetPartState(Bar::kPartUp), Bar::kStateDisabled);
    EXPECT_EQ(pBar->GetPartState(Bar::kPartDown), Bar::kStateNormal);
    EXPECT_EQ(pBar->GetPartState(Bar::kPartPopup), Bar::kStateNormal);

    // A short press on line down: the view goes on after the release until a row's top.
    const CPoint ptDown = ScreenPoint(*pBar, pBar->GetPartRect(Bar::kPartDown).CenterPoint());
    WindowTest::SendMouse(ptDown);
    WindowTest::SendMouse(ptDown, MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(pBar->GetPartState(Bar::kPartDown), Bar::kStatePressed);
    pBar->SendMessage(WM_TIMER, Bar::kFirstTimerId + Bar::kPartDown);
    WindowTest::SendMouse(ptDown, MOUSEEVENTF_LEFTUP);
    RunLineTimer(*pBar, Bar::kPartDown);
    const int nRow = pBar->GetScrollPos();
    EXPECT_GT(nRow, Bar::kStepsPerTick);
    EXPECT_TRUE(pBar->IsRowBoundary(0));
    EXPECT_EQ(pBar->GetPartState(Bar::kPartUp), Bar::kStateNormal);

    // Pressed again on a row boundary: at least to the next one. (Away from the first press, which
    // would make this one a double click, which the bar swallows.)
    const CPoint ptDown2 = ptDown + CSize(0, 6);
    WindowTest::SendMouse(ptDown2);
    WindowTest::SendMouse(ptDown2, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(ptDown2, MOUSEEVENTF_LEFTUP);
    RunLineTimer(*pBar, Bar::kPartDown);
    EXPECT_GT(pBar->GetScrollPos(), nRow);
    EXPECT_TRUE(pBar->IsRowBoundary(0));

    // Held down to the end: one limit for the stepping and for the disabled part.
    const CPoint ptDown3 = ptDown - CSize(0, 6);
    WindowTest::SendMouse(ptDown3);
    WindowTest::SendMouse(ptDown3, MOUSEEVENTF_LEFTDOWN);
    for (int i = 0; i < 200; ++i)
        pBar->SendMessage(WM_TIMER, Bar::kFirstTimerId + Bar::kPartDown);
    WindowTest::SendMouse(ptDown3, MOUSEEVENTF_LEFTUP);
    RunLineTimer(*pBar, Bar::kPartDown);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    ASSERT_TRUE(pBar->GetScrollInfo(&info));
    EXPECT_EQ(pBar->GetScrollPos(), info.nMax - int(info.nPage) + 1);
    EXPECT_EQ(pBar->GetScrollPos(), pBar->GetUpperLimit());
    EXPECT_EQ(pBar->GetPartState(Bar::kPartDown), Bar::kStateDisabled);
    EXPECT_EQ(pBar->GetPartState(Bar::kPartPopup), Bar::kStateNormal);

    // And back up to the top, where line up is disabled.
    const CPoint ptUp = ScreenPoint(*pBar, pBar->GetPartRect(Bar::kPartUp).CenterPoint());
    WindowTest::SendMouse(ptUp, MOUSEEVENTF_LEFTDOWN);
    for (int i = 0; i < 200; ++i)
        pBar->SendMessage(WM_TIMER, Bar::kFirstTimerId + Bar::kPartUp);
    WindowTest::SendMouse(ptUp, MOUSEEVENTF_LEFTUP);
    RunLineTimer(*pBar, Bar::kPartUp);
    EXPECT_EQ(pBar->GetScrollPos(), 0);
    EXPECT_EQ(pBar->GetPartState(Bar::kPartUp), Bar::kStateDisabled);

    // The disabled part takes a press as any part does; its timer finds nothing to move.
    const CPoint ptUp2 = ptUp + CSize(0, 6);
    WindowTest::SendMouse(ptUp2);
    WindowTest::SendMouse(ptUp2, MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(pBar->GetPartState(Bar::kPartUp), Bar::kStatePressed);
    EXPECT_EQ(::GetCapture(), pBar->GetSafeHwnd());
    pBar->SendMessage(WM_TIMER, Bar::kFirstTimerId + Bar::kPartUp);
    WindowTest::SendMouse(ptUp2, MOUSEEVENTF_LEFTUP);
    RunLineTimer(*pBar, Bar::kPartUp);
    EXPECT_EQ(pBar->GetScrollPos(), 0);
    EXPECT_EQ(pBar->GetPartState(Bar::kPartUp), Bar::kStateDisabled);

    // Line down looks disabled from two positions short of the stepping's end (which a press reaches).
    ASSERT_TRUE(pBar->GetScrollInfo(&info));
    const int nDisabledFrom = info.nMax - int(info.nPage) - info.nMin - 1;
    for (const auto& [nPos, nState] :
         {std::pair{nDisabledFrom - 1, Bar::kStateNormal}, std::pair{nDisabledFrom, Bar::kStateDisabled}}) {
        pBar->SetScrollPosition(nPos, false, false, false);
        pBar->UpdatePartStates(true, true);
        EXPECT_EQ(pBar->GetPartState(Bar::kPartDown), nState) << nPos;
    }
}

// The pointer moving onto a line part fades the bar to the part's hot look.
TEST_F(RibbonGallery, APartUnderThePointerFadesToItsHotLook)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    Bar* pBar = Gallery()->GetInplaceGalleryWnd().GetInplaceScrollBar();
    ASSERT_TRUE(pBar);
    const WindowTest::CHeldTimers held(pBar->GetSafeHwnd());
    ASSERT_TRUE(held.IsHeld());
    WindowTest::SendMouse(ScreenPoint(*pBar, pBar->GetPartRect(Bar::kPartDown).CenterPoint()));
    ASSERT_TRUE(WindowTest::WaitUntil([&] { return pBar->GetPartState(Bar::kPartDown) == Bar::kStateHot; }))
        << "the part under the pointer did not become hot";
    UINT nTimerId = 0;
    EXPECT_TRUE(pBar->LookupAnimationTimer(pBar, nTimerId)) << "no fade started";
    EXPECT_EQ(pBar->GetAnimationType(), CVzScrollBar::kAnimToHover);
    // Away from the bar it lets the mouse go.
    WindowTest::SendMouse(ScreenPoint(m_page, CPoint(kParentWidth - 20, 5)));
    EXPECT_TRUE(WindowTest::WaitUntil([&] { return ::GetCapture() != pBar->GetSafeHwnd(); }))
        << "the bar kept the mouse";
}

TEST_F(RibbonGallery, HoverIsTrackedAndReportedToThePage)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    CVzRibbonGalleryWnd& wnd = Gallery()->GetInplaceGalleryWnd();
    Item* pFirst = wnd.GetRootItem()->GetFirstChild()->GetFirstChild();
    ASSERT_TRUE(pFirst);
    CRect rcItem;
    ASSERT_TRUE(wnd.GetItemRect(rcItem, pFirst));
    WindowTest::SendMouse(ScreenPoint(wnd, rcItem.CenterPoint()));
    EXPECT_TRUE(pFirst->GetFlags() & Item::kHovered);
    ASSERT_FALSE(m_page.m_hovered.empty());
    EXPECT_EQ(m_page.m_hovered.back(), pFirst);
    WriteScreenPicture("gallery_inplace_hover_office2007", PageScreenRect());
    // Away from the gallery the hover ends.
    WindowTest::SendMouse(ScreenPoint(m_page, CPoint(5, 5)));
    wnd.SendMessage(WM_TIMER, 101);
    EXPECT_FALSE(pFirst->GetFlags() & Item::kHovered);
}

TEST_F(RibbonGallery, HoverIsTrackedWhileAnotherWindowIsActive)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    CVzRibbonGalleryWnd& wnd = Gallery()->GetInplaceGalleryWnd();
    Item* pFirst = wnd.GetRootItem()->GetFirstChild()->GetFirstChild();
    ASSERT_TRUE(pFirst);
    CRect rcItem;
    ASSERT_TRUE(wnd.GetItemRect(rcItem, pFirst));
    // Another top-level window below the page's holds the activation.
    const HWND hWndOther = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 20, kParentHeight + 60, 80,
                                             40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hWndOther);
    const bool bActivated = WindowTest::Activate(hWndOther);
    WindowTest::SendMouse(ScreenPoint(m_page, CPoint(5, 5)));
    WindowTest::SendMouse(ScreenPoint(wnd, rcItem.CenterPoint()));
    // The display hands the move on in its own time.
    const bool bHovered = WindowTest::WaitUntil([&] { return (pFirst->GetFlags() & Item::kHovered) != 0; });
    WindowTest::SendMouse(ScreenPoint(m_page, CPoint(5, 5)));
    wnd.SendMessage(WM_TIMER, 101);
    ::DestroyWindow(hWndOther);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(bActivated) << "the other window did not take the activation";
    EXPECT_TRUE(bHovered) << "the gallery followed the pointer only in the active window";
}

// A theme that paints gallery items itself, in one colour, and fades every change of look.
class CItemPaintingFadeTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    static constexpr COLORREF kItemColour = RGB(0x10, 0x80, 0x20);
    bool PaintRibbonGalleryItem(CDC& dc, CVzRibbonGalleryWnd&, const RECT& rect,
                                const PAINTRIBBONGALLERYITEMDATA&, LPARAM) override
    {
        dc.FillSolidRect(&rect, kItemColour);
        return true;
    }
    CVzAnimationParameters* GetAnimationParameters(int, CObject*, CVzAnimationClient*, LPARAM) override
    {
        return CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kFiveSteps);
    }
};

TEST_F(RibbonGallery, AnItemInItsFadeShowsTheFadeWhereTheThemePaintsItems)
{
    Build(new CItemPaintingFadeTheme);
    CVzRibbonGalleryWnd& wnd = Gallery()->GetInplaceGalleryWnd();
    Item* pFirst = wnd.GetRootItem()->GetFirstChild()->GetFirstChild();
    ASSERT_TRUE(pFirst);
    CRect rcItem;
    ASSERT_TRUE(wnd.GetItemRect(rcItem, pFirst));
    const COLORREF kBefore = RGB(0xE0, 0x20, 0x20), kAfter = RGB(0x20, 0x20, 0xE0);
    // The item in the first step of a fade from one look to the other.
    ASSERT_TRUE(pFirst->GetStateImage(false).CreateFilled(kBefore, rcItem.Size()));
    ASSERT_TRUE(pFirst->GetStateImage(true).CreateFilled(kAfter, rcItem.Size()));
    pFirst->SetAnimationRect(&rcItem);
    pFirst->SetAnimationStep(0);
    ASSERT_TRUE(pFirst->AnimationHasMoreSteps(pFirst->GetAnimationType()));
    wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    WindowTest::WaitForQuietDisplay();
    WindowTest::CCapture capture;
    const bool bCaptured = WindowTest::CaptureScreen(wnd.m_hWnd, capture) != FALSE;
    pFirst->EmptyStateImages();
    wnd.Invalidate();
    ASSERT_TRUE(bCaptured);
    const CPoint ptCentre = rcItem.CenterPoint();
    ASSERT_TRUE(ptCentre.x < capture.nWidth && ptCentre.y < capture.nHeight);
    const DWORD dwCentre = capture.pixels[size_t(ptCentre.y) * size_t(capture.nWidth) + size_t(ptCentre.x)];
    const BYTE nRed = BYTE(dwCentre >> 16), nGreen = BYTE(dwCentre >> 8), nBlue = BYTE(dwCentre);
    EXPECT_NE(RGB(nRed, nGreen, nBlue), CItemPaintingFadeTheme::kItemColour) << "the theme painted over the fade";
    EXPECT_GT(nRed, nBlue) << "the first step shows mostly the look before";
}

TEST_F(RibbonGallery, PicturesInPlaceInTheSkinnedThemes)
{
    for (const auto& [pszName, pTheme] :
         {std::pair{"office2007", static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue)},
          std::pair{"office2010", static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2010_R2_Blue)},
          std::pair{"base", new CVzPaintManager}}) {
        Build(pTheme);
        WriteScreenPicture(std::string("gallery_inplace_") + pszName, PageScreenRect());
        ASSERT_TRUE(m_page.SetButtonsFromNode(nullptr));
    }
}

TEST_F(RibbonGallery, DropsDownOverTheInPlaceGalleryAndAClickChoosesAnItem)
{
    for (const auto& [pszName, pTheme] :
         {std::pair{"office2007", static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue)},
          std::pair{"office2010", static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2010_R2_Blue)}}) {
        Build(pTheme);
        CVzRibbonButtonGallery* pGallery = Gallery();
        CVzRibbonGalleryPopupMenuWnd* pPopup = DropDown();
        ASSERT_TRUE(pPopup) << pszName;
        EXPECT_TRUE(pGallery->IsDropDownShown());
        EXPECT_TRUE(pGallery->IsPressed());
        CVzRibbonGalleryWnd& popupGallery = pPopup->GetGalleryWnd();
        ASSERT_TRUE(popupGallery.GetSafeHwnd());
        EXPECT_FALSE(popupGallery.IsInplace());
        // Bar-owned, not animated, owner-drawn, every item shown; no gripper unless the button asks.
        using M = CVzPopupMenuWnd;
        constexpr DWORD kFlags = M::TPMX_BAR_OWNED | M::TPMX_NO_ANIMATION | M::TPMX_OWNERDRAW | M::TPMX_SHOW_ALL;
        EXPECT_EQ(pPopup->GetTrackFlags() & kFlags, kFlags) << pszName;
        EXPECT_FALSE(pPopup->GetTrackFlags() & M::TPMX_RESIZABLE) << pszName;
        CRect rcMenu;
        pPopup->GetWindowRect(&rcMenu);
        bool bGripper = false;
        for (int d = 1; d < 30; ++d)
            bGripper |= pPopup->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rcMenu.right - d, rcMenu.bottom - d)) ==
                        HTBOTTOMRIGHT;
        EXPECT_FALSE(bGripper) << pszName << ": a gripper in the corner";
        // Over the in-place gallery, at least as wide. The menu's placement still moves it by a few
        // pixels (up to its border and shadow) from the in-place gallery's corner.
        CRect rcInplace, rcDropped;
        pGallery->GetInplaceGalleryWnd().GetWindowRect(&rcInplace);
        popupGallery.GetWindowRect(&rcDropped);
        EXPECT_NEAR(rcDropped.left, rcInplace.left, 4) << pszName;
        EXPECT_NEAR(rcDropped.top, rcInplace.top, 4) << pszName;
        EXPECT_GE(rcDropped.Width(), rcInplace.Width()) << pszName;
        // The node's children are the menu items below the gallery, a separator between them.
        EXPECT_EQ(pPopup->ItemGetCount(), 3);
        CRect rcPopup;
        pPopup->GetWindowRect(&rcPopup);
        CRect rcShot = PageScreenRect();
        rcShot.UnionRect(rcShot, rcPopup);
        WriteScreenPicture(std::string("gallery_dropped_down_") + pszName, rcShot);

        // A click on the third picture chooses it and closes the menu.
        Item* pThird = popupGallery.GetRootItem()->GetFirstChild()->GetFirstChild()->GetNextSibling()->GetNextSibling();
        CRect rcItem;
        ASSERT_TRUE(popupGallery.GetItemRect(rcItem, pThird));
        m_page.m_clicked.clear();
        Click(popupGallery, rcItem.CenterPoint());
        ASSERT_EQ(m_page.m_clicked.size(), 1u) << pszName;
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
        EXPECT_FALSE(pGallery->IsDropDownShown());
        ASSERT_TRUE(m_page.SetButtonsFromNode(nullptr));
    }
}

namespace {

// The shadow's strips along the pop-up's right and bottom edges darken the page below them: a strip
// left over from the smaller pop-up, never computed, shows black.
void ExpectShadowOverThePage(const CRect& rcPopup, const char* pszWhen)
{
    const int s = g_PaintManagerHolder.GetPaintManager()->GetMenuShadowSize();
    ASSERT_GT(s, 1);
    WindowTest::WaitForQuietDisplay();
    const CPoint points[] = {{rcPopup.right - s / 2 - 1, rcPopup.bottom - 2 * s},
                             {rcPopup.right - 3 * s, rcPopup.bottom - s / 2 - 1}};
    for (const CPoint& pt : points) {
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(CRect(pt, CSize(1, 1)), capture));
        const COLORREF clr = capture.Pixel(0, 0);
        EXPECT_GT(GetRValue(clr) + GetGValue(clr) + GetBValue(clr), 3 * 128)
            << pszWhen << " at " << pt.x << "," << pt.y << ": " << std::hex << clr;
    }
}

} // namespace

TEST_F(RibbonGallery, ItsKeyTipSitsAtThePopUpPartAndDropsTheGalleryDownOverItself)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    CVzRibbonButtonGallery* pGallery = Gallery();
    ASSERT_TRUE(pGallery);
    Bar* pBar = pGallery->GetInplaceGalleryWnd().GetInplaceScrollBar();
    ASSERT_TRUE(pBar);
    CPoint ptPart = pBar->GetPartRect(Bar::kPartPopup).BottomRight();
    pBar->ClientToScreen(&ptPart);
    EXPECT_EQ(pGallery->GetKeyTipPosition(), ptPart);

    m_page.m_pLastPopup = nullptr;
    EXPECT_TRUE(pGallery->OnKeyTipInvoke());
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(m_page.m_pLastPopup) << "the key tip dropped nothing down";
    EXPECT_FALSE(m_page.IsKeyTipMode());
    CRect rcInplace, rcDropped;
    pGallery->GetInplaceGalleryWnd().GetWindowRect(&rcInplace);
    m_page.m_pLastPopup->GetGalleryWnd().GetWindowRect(&rcDropped);
    EXPECT_NEAR(rcDropped.left, rcInplace.left, 4);
    EXPECT_NEAR(rcDropped.top, rcInplace.top, 4);
}

TEST_F(RibbonGallery, AKeyTipLetterChoosesAMenuItemWhileTheKeyboardIsInTheGallery)
{
    const CSteppingKeyClock clock;
    auto* pTip = new CVzCustomizeCmdKeyTip;
    pTip->SetFromText(L"C");
    m_tree.pGallery->GetNodeAt(1)->SetKeyTip(true, pTip, false);
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    ASSERT_TRUE(WindowTest::Activate(m_host.GetParentHwnd()))
        << "the host did not become the foreground window";
    ::SetFocus(m_host.GetParentHwnd());
    WindowTest::PumpUntilIdle();
    CVzRibbonButtonGallery* pGallery = Gallery();
    ASSERT_TRUE(pGallery);
    m_page.m_pLastPopup = nullptr;
    ASSERT_TRUE(pGallery->OnKeyTipInvoke());
    WindowTest::PumpUntilIdle();
    CVzRibbonGalleryPopupMenuWnd* pPopup = m_page.m_pLastPopup;
    ASSERT_TRUE(pPopup) << "the key tip dropped nothing down";
    ASSERT_TRUE(pPopup->IsKeyboardInGallery());
    ASSERT_TRUE(pPopup->IsKeyTipModeInChain()) << "a drop-down by key tip shows its items' key tips";
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    CRect rcShot = PageScreenRect();
    rcShot.UnionRect(rcShot, rcPopup);
    WriteScreenPicture("gallery_key_tips_office2007", rcShot);
    // The host handles no commands: the item is enabled by force, as a handler would.
    const int nClear = pPopup->ItemGetCount() - 1;
    pPopup->ItemGetInfo(nClear).m_nFlagsB |= CVzPopupMenuWnd::MENUITEMDATA::kB_ForceEnabled;
    // A letter that is no key tip stays with the gallery; the item's letter chooses the item.
    WindowTest::SendChord({'X'});
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    WindowTest::SendChord({'C'});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the key tip's item was not chosen";
    if (CVzPopupMenuWnd::stat_IsTopMenuOpen())
        WindowTest::SendChord({VK_ESCAPE});
}

TEST_F(RibbonGallery, AGalleryNodeInAMenuBuiltFromNodesOpensItsGalleryAsASubMenu)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    Node root;
    new Node(101, 101, &root, 0, L"Paste");
    auto* pGalleryNode = new CVzRibbonNodeGallery(kGalleryId, &root, 0, L"Styles");
    pGalleryNode->m_sizeMax = CSize(600, 500);
    new Node(302, 302, pGalleryNode, 0, L"Clear Formatting");
    auto* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_page.m_hWnd));
    ASSERT_TRUE(pMenu->BuildFromCmdTreeNode(m_page.m_hWnd, &root));
    ASSERT_EQ(pMenu->ItemGetCount(), 2);
    const CVzPopupMenuWnd::MENUITEMDATA& item = pMenu->ItemGetInfo(1);
    EXPECT_TRUE(item.IsSubMenu());
    auto* pPopup = DYNAMIC_DOWNCAST(CVzRibbonGalleryPopupMenuWnd, item.m_pSubMenu);
    ASSERT_TRUE(pPopup) << "the gallery node's item opens a plain sub-menu";
    EXPECT_EQ(pPopup->GetOwnerPage(), &m_page);
    EXPECT_EQ(pPopup->GetParentMenu(), pMenu);
    EXPECT_EQ(pPopup->ItemGetCount(), 1) << "the node's children are the items under the gallery";
    // The node's sizes, widened by the gallery's bar and the menu's borders.
    EXPECT_EQ(pPopup->m_sizeControl.cy, pGalleryNode->m_sizeControl.cy);
    EXPECT_GE(pPopup->m_sizeControl.cx, pGalleryNode->m_sizeControl.cx + ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(pPopup->m_sizeMinControl.cy, pGalleryNode->m_sizeMin.cy);
    // The node's limits are the menu's resize limits, with room for the item under the gallery.
    const SIZE sizeWindow = pPopup->CalcPopupSize();
    const int cyAround = sizeWindow.cy - pPopup->GetShadowSize() - pPopup->m_sizeControl.cy;
    EXPECT_GT(cyAround, pPopup->ItemGetInfo(0).GetMeasuredHeight()) << "the item is not under the gallery";
    EXPECT_EQ(pPopup->GetMinResizeSize().cy, cyAround + pGalleryNode->m_sizeMin.cy);
    EXPECT_EQ(pPopup->GetMaxResizeSize().cy, cyAround + pGalleryNode->m_sizeMax.cy);
    delete pMenu;

    // Without a ribbon page to work for, the node's item is a sub-menu of its children as before.
    auto* pPlain = new CVzPopupMenuWnd;
    ASSERT_TRUE(pPlain->CreateRootMenu(m_host.GetParentHwnd()));
    ASSERT_TRUE(pPlain->BuildFromCmdTreeNode(m_host.GetParentHwnd(), &root));
    ASSERT_EQ(pPlain->ItemGetCount(), 2);
    EXPECT_FALSE(DYNAMIC_DOWNCAST(CVzRibbonGalleryPopupMenuWnd, pPlain->ItemGetInfo(1).m_pSubMenu));
    delete pPlain;
}

// A file-style menu's sub-menus take the gallery's minimum size only where the gallery stands beside
// the items, as the panel they open over.
TEST_F(RibbonGallery, AFileMenusSubMenuTakesTheGallerysMinimumOnlyBesideTheItems)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    constexpr SIZE kMin = {700, 600};
    for (bool bBeside : {false, true}) {
        SCOPED_TRACE(bBeside ? "beside" : "above");
        auto* pRoot = new CVzRibbonGalleryPopupMenuWnd;
        ASSERT_TRUE(pRoot->CreateRootMenu(m_page.m_hWnd));
        pRoot->SetTrackFlags(CVzPopupMenuWnd::TPMX_FILE_MENU);
        pRoot->SetGalleryBeside(bBeside);
        pRoot->m_sizeMinControl = kMin;
        RECT rcPanel;
        SIZE sizeMin;
        pRoot->GetFileMenuPanel(rcPanel, sizeMin);
        EXPECT_EQ(sizeMin.cx, bBeside ? kMin.cx : 0);
        EXPECT_EQ(sizeMin.cy, bBeside ? kMin.cy : 0);
        CVzPopupMenuWnd sub;
        sub.SetParentMenu(pRoot);
        const SIZE size = sub.CalcPopupSize();
        const int s = sub.GetShadowSize();
        EXPECT_EQ(size.cx >= kMin.cx - s && size.cy >= kMin.cy - s, bBeside);
        sub.SetParentMenu(nullptr);
        delete pRoot;
    }
}

// A gallery pop-up counts as a resizable menu with any track flags, those of the file menu too.
TEST(RibbonGalleryPopup, CountsAsAResizableMenuWhateverItsFlags)
{
    const CVzRibbonGalleryPopupMenuWnd popup;
    EXPECT_TRUE(popup.IsResizableOrFileMenu());
}

// A button whose pop-up flags make its drop-down resizable: the gripper resizes it within the node's
// limits, and the gallery's bar stays at the gallery's right edge.
TEST_F(RibbonGalleryResizable, TheGripperResizesThePopUpWithinItsLimits)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    CVzRibbonGalleryPopupMenuWnd* pPopup = DropDown();
    ASSERT_TRUE(pPopup);
    CVzRibbonGalleryWnd& gallery = pPopup->GetGalleryWnd();
    CRect rcStart, rcGalleryStart;
    pPopup->GetWindowRect(&rcStart);
    gallery.GetWindowRect(&rcGalleryStart);
    ExpectShadowOverThePage(rcStart, "before");
    CRect rcShotStart = PageScreenRect();
    rcShotStart.UnionRect(rcShotStart, rcStart + CSize(80, 60));
    WriteScreenPicture("gallery_dropped_down_office2007", rcShotStart);
    const auto Drag = [&](CPoint ptFrom, CSize offset) {
        WindowTest::SendMouse(ptFrom);
        WindowTest::QueueMouse(ptFrom, MOUSEEVENTF_LEFTDOWN);
        // The resize runs its own loop until the button goes up.
        WindowTest::QueueMouse(ptFrom + CSize(offset.cx / 2, offset.cy / 2));
        WindowTest::QueueMouse(ptFrom + offset);
        WindowTest::QueueMouse(ptFrom + offset, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
        WindowTest::PumpUntilIdle();
    };
    // The gripper in the bottom-right corner, inside the menu's shadow.
    const auto Gripper = [&](const CRect& rc) {
        for (int d = 1; d < 30; ++d) {
            const CPoint pt(rc.right - d, rc.bottom - d);
            if (pPopup->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTBOTTOMRIGHT)
                return pt;
        }
        return CPoint(rc.right - 6, rc.bottom - 6);
    };
    Drag(Gripper(rcStart), CSize(60, 40));
    CRect rcGrown, rcGalleryGrown;
    pPopup->GetWindowRect(&rcGrown);
    gallery.GetWindowRect(&rcGalleryGrown);
    EXPECT_GT(rcGrown.Width(), rcStart.Width());
    EXPECT_GT(rcGrown.Height(), rcStart.Height());
    EXPECT_GT(rcGalleryGrown.Height(), rcGalleryStart.Height());
    // The gallery's bar stays at its right edge, over its height.
    CScrollBar* pBar = gallery.GetScrollBarCtrl(SB_VERT);
    ASSERT_TRUE(pBar && pBar->GetSafeHwnd());
    if (pBar->IsWindowVisible()) {
        CRect rcBar;
        pBar->GetWindowRect(&rcBar);
        EXPECT_EQ(rcBar.right, rcGalleryGrown.right);
        EXPECT_EQ(rcBar.Height(), rcGalleryGrown.Height());
    }
    ExpectShadowOverThePage(rcGrown, "grown");
    CRect rcShot = PageScreenRect();
    rcShot.UnionRect(rcShot, rcGrown);
    WriteScreenPicture("gallery_dropped_down_resized_office2007", rcShot);

    // Far below the minimum: held at the minimum, still drawn.
    Drag(Gripper(rcGrown), CSize(-600, -400));
    // A release far outside the shrunken menu ends the drag, not the menu.
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    CRect rcSmall;
    pPopup->GetWindowRect(&rcSmall);
    EXPECT_LT(rcSmall.Height(), rcGrown.Height());
    CRect rcGallerySmall;
    gallery.GetWindowRect(&rcGallerySmall);
    EXPECT_GE(rcGallerySmall.Height(), m_tree.pGallery->m_sizeMin.cy);
    ExpectShadowOverThePage(rcSmall, "shrunk");
    rcShot = PageScreenRect();
    rcShot.UnionRect(rcShot, rcSmall);
    WriteScreenPicture("gallery_dropped_down_minimum_office2007", rcShot);
}

TEST_F(RibbonGallery, KeysMoveThroughTheDroppedGalleryAndEnterChooses)
{
    const CSteppingKeyClock clock;
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    // The keys go to the window that has the focus.
    ASSERT_TRUE(WindowTest::Activate(m_host.GetParentHwnd()))
        << "the host did not become the foreground window";
    ::SetFocus(m_host.GetParentHwnd());
    WindowTest::PumpUntilIdle();
    CVzRibbonGalleryPopupMenuWnd* pPopup = DropDown();
    ASSERT_TRUE(pPopup);
    CVzRibbonGalleryWnd& gallery = pPopup->GetGalleryWnd();
    EXPECT_TRUE(pPopup->IsKeyboardInGallery());
    WindowTest::SendChord({VK_RIGHT});
    WindowTest::SendChord({VK_RIGHT});
    Item* pGroup = gallery.GetActiveGroup();
    ASSERT_TRUE(pGroup);
    Item* pSelected = pGroup->GetSelectedChild();
    ASSERT_TRUE(pSelected);
    m_page.m_clicked.clear();
    WindowTest::SendChord({VK_RETURN});
    ASSERT_EQ(m_page.m_clicked.size(), 1u);
    EXPECT_EQ(m_page.m_clicked[0], pSelected);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(RibbonGallery, AnEmptyGalleryDrawsAndDropsDown)
{
    m_page.m_nItems = 0;
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    CVzRibbonGalleryWnd& wnd = Gallery()->GetInplaceGalleryWnd();
    ASSERT_TRUE(wnd.IsWindowVisible());
    Bar* pBar = wnd.GetInplaceScrollBar();
    ASSERT_TRUE(pBar);
    pBar->UpdatePartStates(true, true);
    EXPECT_EQ(pBar->GetPartState(Bar::kPartDown), Bar::kStateDisabled);
    EXPECT_EQ(pBar->GetPartState(Bar::kPartPopup), Bar::kStateNormal);
    CVzRibbonGalleryPopupMenuWnd* pPopup = DropDown();
    ASSERT_TRUE(pPopup);
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    CRect rcShot = PageScreenRect();
    rcShot.UnionRect(rcShot, rcPopup);
    WriteScreenPicture("gallery_empty_dropped_down_office2007", rcShot);
    WindowTest::SendChord({VK_ESCAPE});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

// Shown as a split button, the gallery shows its arrow part opened while its drop-down is up.
TEST_F(RibbonGallery, ASplitGallerysArrowPartShowsOpenedWhileItsDropDownIsUp)
{
    m_tree.pGallery->ModifyStyle(CVzCustomizeCmdTreeNode::kStyleSplit);
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    for (int nWidth = 700; nWidth > 200 && Gallery()->GetVisualSize() > 2; nWidth -= 20)
        LayOut(nWidth);
    CVzRibbonButtonGallery* pGallery = Gallery();
    ASSERT_EQ(pGallery->GetVisualSize(), 2);
    m_page.m_pLastPopup = nullptr;
    pGallery->OnTrackPopup(CPoint(CVzRibbonButtonGallery::kOverGalleryPoint, CVzRibbonButtonGallery::kOverGalleryPoint),
                           true, true);
    WindowTest::PumpUntilIdle();
    WaitForOpeningStep();
    ASSERT_TRUE(m_page.m_pLastPopup);
    EXPECT_TRUE(pGallery->IsArrowPartActive());
    WindowTest::SendChord({VK_ESCAPE});
}

// The drop-down opens where it is asked to: over the in-place gallery with its frame a border up and
// left of the gallery's corner, so that its content covers the gallery; as a large button at the
// click point, kept clear of the button below it.
TEST_F(RibbonGallery, TheDropDownOpensOverTheGallerysCornerOrAtTheClickPoint)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    CVzRibbonButtonGallery* pGallery = Gallery();
    ASSERT_GT(pGallery->GetVisualSize(), 2);
    constexpr int kOver = CVzRibbonButtonGallery::kOverGalleryPoint;
    m_page.m_pLastPopup = nullptr;
    pGallery->OnTrackPopup(CPoint(kOver, kOver), true, true);
    WindowTest::PumpUntilIdle();
    WaitForOpeningStep();
    ASSERT_TRUE(m_page.m_pLastPopup);
    RECT rcBorders = {};
    m_page.m_pLastPopup->CVzPopupControlMenuWnd::ApplyBorderMetrics(rcBorders);
    EXPECT_EQ(CPoint(m_page.m_pLastPopup->GetTrackPoint()),
              ScreenPoint(m_page, pGallery->GetRect().TopLeft()) - CSize(rcBorders.left, rcBorders.top));
    WindowTest::SendChord({VK_ESCAPE});
    ASSERT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());

    for (int nWidth = 700; nWidth > 200 && pGallery->GetVisualSize() > 2; nWidth -= 20)
        LayOut(nWidth);
    pGallery = Gallery();
    ASSERT_EQ(pGallery->GetVisualSize(), 2);
    const CRect rcButton = pGallery->GetRect();
    const CPoint ptClick(rcButton.left + rcButton.Width() * 3 / 4, rcButton.CenterPoint().y);
    m_page.m_pLastPopup = nullptr;
    pGallery->OnTrackPopup(ptClick, false, true);
    WindowTest::PumpUntilIdle();
    WaitForOpeningStep();
    ASSERT_TRUE(m_page.m_pLastPopup);
    EXPECT_EQ(CPoint(m_page.m_pLastPopup->GetTrackPoint()), ScreenPoint(m_page, ptClick));
    CRect rcPopup;
    m_page.m_pLastPopup->GetWindowRect(&rcPopup);
    EXPECT_GE(rcPopup.top, ScreenPoint(m_page, rcButton.BottomRight()).y - 1) << "over the button";
    WindowTest::SendChord({VK_ESCAPE});
}

// The dropped gallery works for the page's owner and keeps out of the wheel; told to take it, it moves
// by the wheel's lines. Its menu watches the input while it is open.
TEST_F(RibbonGallery, TheDroppedGalleryWorksForThePagesOwnerAndTakesTheWheelOnlyWhenAllowed)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    CVzRibbonGalleryPopupMenuWnd* pPopup = DropDown();
    ASSERT_TRUE(pPopup);
    EXPECT_EQ(pPopup->GetSpyKinds(), CVzRibbonGalleryPopupMenuWnd::kHookKinds);
    CVzRibbonGalleryWnd& gallery = pPopup->GetGalleryWnd();
    EXPECT_EQ(gallery.GetOwner()->GetSafeHwnd(), m_host.GetParentHwnd());
    EXPECT_TRUE(gallery.IsNoWheel());
    CRect rcGallery;
    gallery.GetWindowRect(&rcGallery);
    MOUSEHOOKSTRUCTEX wheel = {};
    wheel.pt = rcGallery.CenterPoint();
    wheel.hwnd = gallery.m_hWnd;
    wheel.mouseData = DWORD(WORD(-WHEEL_DELTA)) << 16;
    const auto Turn = [&] {
        bool bPassOn = true;
        EXPECT_TRUE(pPopup->HandleMouseWheel(WM_MOUSEWHEEL, reinterpret_cast<MOUSEHOOKSTRUCT*>(&wheel), bPassOn));
        EXPECT_FALSE(bPassOn) << "the wheel went on past the menu";
    };
    Turn();
    EXPECT_EQ(gallery.GetScrollBarPos(SB_VERT, false), 0);
    gallery.SetNoWheel(false);
    UINT nLines = 3;
    ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    Turn();
    EXPECT_EQ(gallery.GetScrollBarPos(SB_VERT, false), int(nLines > 2 ? nLines - 1 : nLines));
    WindowTest::SendChord({VK_ESCAPE});
}

// Beside the items the gallery reaches down at least to the last item, however low its node asks.
TEST_F(RibbonGallery, AGalleryBesideTheItemsReachesDownToTheLastItem)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    Node root;
    for (UINT i = 0; i < 8; ++i)
        new Node(401 + i, 401 + i, &root, 0, L"Recent Document");
    auto* pPopup = new CVzRibbonGalleryPopupMenuWnd;
    pPopup->SetOwner(m_page.m_hWnd, nullptr);
    pPopup->SetGalleryBeside(true);
    pPopup->m_sizeControl = CSize(200, 20);
    ASSERT_TRUE(pPopup->CreateRootMenu(m_page.m_hWnd));
    ASSERT_TRUE(pPopup->BuildFromCmdTreeNode(m_page.m_hWnd, &root));
    const CPoint ptTrack = ScreenPoint(m_page, CPoint(40, 40));
    ASSERT_TRUE(pPopup->TrackPopupMenuEx(CVzRibbonButtonGallery::kDropDownTrackFlags, ptTrack.x, ptTrack.y));
    WindowTest::PumpUntilIdle();
    WaitForOpeningStep();
    CRect rcGallery;
    pPopup->GetGalleryWnd().GetWindowRect(&rcGallery);
    pPopup->ScreenToClient(&rcGallery);
    RECT rcLast;
    pPopup->GetItemRect(pPopup->ItemGetCount() - 1, rcLast, false);
    EXPECT_GE(rcGallery.bottom, rcLast.bottom);
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    CRect rcShot = PageScreenRect();
    rcShot.UnionRect(rcShot, rcPopup);
    WriteScreenPicture("gallery_beside_items_office2007", rcShot);
    WindowTest::SendChord({VK_ESCAPE});
}

// Up from the gallery's top row goes to the item above the menu's current one (the mouse made the last
// one current), not to the last item.
TEST_F(RibbonGallery, UpFromTheGalleryGoesToTheItemAboveTheCurrentOne)
{
    const CSteppingKeyClock clock;
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    ASSERT_TRUE(WindowTest::Activate(m_host.GetParentHwnd()))
        << "the host did not become the foreground window";
    ::SetFocus(m_host.GetParentHwnd());
    WindowTest::PumpUntilIdle();
    CVzRibbonGalleryPopupMenuWnd* pPopup = DropDown();
    ASSERT_TRUE(pPopup);
    // The host handles no commands: the items are enabled by force, as handlers would.
    const int nLast = pPopup->ItemGetCount() - 1;
    for (int i : {0, nLast})
        pPopup->ItemGetInfo(i).m_nFlagsB |= CVzPopupMenuWnd::MENUITEMDATA::kB_ForceEnabled;
    WindowTest::SendChord({VK_RIGHT});
    ASSERT_TRUE(pPopup->IsKeyboardInGallery());
    RECT rcItem;
    pPopup->GetItemRect(nLast, rcItem, false);
    WindowTest::SendMouse(ScreenPoint(*pPopup, CRect(rcItem).CenterPoint()));
    ASSERT_TRUE(WindowTest::WaitUntil([&] { return pPopup->GetTrackedItem() == nLast; }))
        << "the pointer did not make the last item current";
    ASSERT_TRUE(pPopup->IsKeyboardInGallery());
    WindowTest::SendChord({VK_UP});
    EXPECT_FALSE(pPopup->IsKeyboardInGallery());
    EXPECT_EQ(pPopup->GetTrackedItem(), 0);
    WindowTest::SendChord({VK_ESCAPE});
}

// A gallery on a collapsed group's pop-up shows its drop-down open while it is.
TEST_F(RibbonGallery, AGalleryOnACollapsedGroupsPopUpShowsItsDropDownOpen)
{
    Build(new CVzPaintManagerOffice2007_R2_LunaBlue);
    LayOut(170);
    CVzRibbonButtonGroup* pStyles = nullptr;
    for (int i = 0; i < m_page.GetGroupCount(); ++i)
        if (m_page.GetGroup(i)->GetCmdID() == 200)
            pStyles = m_page.GetGroup(i);
    ASSERT_TRUE(pStyles && pStyles->IsCollapsed());
    pStyles->OnTrackPopup(CPoint(0, 0), false, true);
    WindowTest::PumpUntilIdle();
    WaitForOpeningStep();
    CVzRibbonPopupMenuWnd* pGroupPopup = nullptr;
    for (CVzPopupMenuWnd* pMenu : VzPopupMenuLiveList::All())
        if (auto* p = DYNAMIC_DOWNCAST(CVzRibbonPopupMenuWnd, pMenu); p && p->GetSafeHwnd())
            pGroupPopup = p;
    ASSERT_TRUE(pGroupPopup) << "the group did not drop down";
    CVzRibbonPage& inner = pGroupPopup->GetPage();
    CVzRibbonButtonGallery* pGallery = nullptr;
    for (int i = 0; i < inner.GetButtonCount(); ++i)
        if (auto* p = DYNAMIC_DOWNCAST(CVzRibbonButtonGallery, inner.GetButton(i)))
            pGallery = p;
    ASSERT_TRUE(pGallery);
    m_page.m_pLastPopup = nullptr;
    constexpr int kOver = CVzRibbonButtonGallery::kOverGalleryPoint;
    pGallery->OnTrackPopup(CPoint(kOver, kOver), true, true);
    WindowTest::PumpUntilIdle();
    WaitForOpeningStep();
    ASSERT_TRUE(m_page.m_pLastPopup) << "the gallery did not drop down";
    EXPECT_TRUE(pGallery->IsDropDownShown());
    EXPECT_TRUE(pGallery->IsPressed());
}
