// The colour and undo-redo bar buttons: the colour icon of each kind, the colour pop-up dropped down
// and the choice reaching the command target, the delivered colour command, the colour button in the
// content-expand menu, a colour button on a ribbon page measured by the theme with a pop-up of the bar's;
// the undo-redo list's size, its pop-up with the first action selected and a run
// of several actions accepted by a real click.
#include "tests/toolkit/bars/bars/BarVariantsTestSupport.h"

#include <filesystem>
#include <functional>
#include <vector>

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/bars/bars/BarsTestSupport.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/commandbars/buttons/VzBarUndoRedoButton.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/color/VzPopupColorMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/pickers/VzPopupUndoRedoMenuWnd.h"

namespace {

constexpr UINT kColorCmd = 5002, kUndoCmd = 5003;
constexpr LPARAM kNotifyValue = 0x4711;
constexpr COLORREF kRed = RGB(200, 30, 40);

class ColorUndoTest : public BarVariantsTest
{
protected:
    void SetUp() override
    {
        BarVariantsTest::SetUp();
        for (UINT nCmd : {kColorCmd, kUndoCmd}) {
            CVzCmdItem* pItem = g_CmdManager->CmdAllocPtr(CVzCmdManager::kDefaultProfileName, nCmd);
            ASSERT_NE(pItem, nullptr);
            pItem->m_sMenuText = nCmd == kColorCmd ? _T("Line Colour") : _T("Undo");
        }
        m_pColor = new CVzBarColorButton(m_pBar, kColorCmd, 0, RGB(0, 0, 0), kRed, kNotifyValue);
        m_pUndo = new CVzBarUndoRedoButton(m_pBar, kUndoCmd);
        m_pUndo->SetNotifyValue(kNotifyValue);
        for (LPCTSTR lpszText : {_T("Typing \"abc\""), _T("Delete"), _T("Paste"), _T("Bold")})
            m_pUndo->m_arrActionTexts.Add(lpszText);
        ASSERT_TRUE(m_pBar->InsertButtonObject(0, m_pColor, false));
        ASSERT_TRUE(m_pBar->InsertButtonObject(1, m_pUndo, false));
        LayOut();
    }
    void TearDown() override
    {
        BarVariantsTest::TearDown();
        g_CmdManager->CmdRemove(CVzCmdManager::kDefaultProfileName, kColorCmd);
        g_CmdManager->CmdRemove(CVzCmdManager::kDefaultProfileName, kUndoCmd);
    }
    void Press(CVzBarButton* pButton)
    {
        const CPoint pt = pButton->GetRect().CenterPoint();
        m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    void ClickAt(POINT ptScreen)
    {
        WindowTest::SendMouse(ptScreen);
        WindowTest::SendMouse(ptScreen, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(ptScreen, MOUSEEVENTF_LEFTUP);
    }

    // Whatever fails, the button lets go of a node the test made before the node goes.
    struct CNodeForgottenAfter
    {
        CVzBarButton& button;
        ~CNodeForgottenAfter() { button.SetCmdNode(nullptr); }
    };

    CVzBarColorButton* m_pColor = nullptr;
    CVzBarUndoRedoButton* m_pUndo = nullptr;
};

// The alpha and colour of a pixel of the command's icon.
struct IconPixel
{
    COLORREF clr;
    BYTE alpha;
};

IconPixel PixelOf(const CVzCmdIcon& icon, int x, int y)
{
    IconPixel pixel = {};
    pixel.clr = icon.GetNormalImage().GetPixelColor(x, y, &pixel.alpha);
    return pixel;
}

TEST_F(ColorUndoTest, IconShowsTheColourInEachKind)
{
    struct Case
    {
        const char* pszName;
        int nKind;
        COLORREF clr;
        // A pixel in the colour and one that is transparent (-1 x: none).
        POINT ptColored, ptClear;
    };
    const Case cases[] = {
        {"box", CVzBarColorButton::kIconBox, kRed, {8, 8}, {-1, -1}},
        {"frame", CVzBarColorButton::kIconFrame, kRed, {1, 8}, {8, 8}},
        {"letter over a bar", CVzBarColorButton::kIconLetter, kRed, {8, 14}, {-1, -1}},
        {"fill glyph over a bar", CVzBarColorButton::kIconFillGlyph, kRed, {7, 13}, {0, 0}},
        {"line glyph over a bar", CVzBarColorButton::kIconLineGlyph, kRed, {7, 13}, {0, 0}},
        {"no colour", CVzBarColorButton::kIconBox, COLORREF(-1), {-1, -1}, {8, 8}},
    };
    for (const Case& c : cases) {
        m_pColor->SetIconKind(c.nKind);
        m_pColor->SetColor(c.clr, true);
        const CVzCmdIcon* pIcon = g_CmdManager->CmdGetIconPtr(CVzCmdManager::kDefaultProfileName, kColorCmd);
        ASSERT_NE(pIcon, nullptr) << c.pszName;
        ASSERT_FALSE(pIcon->IsEmpty()) << c.pszName;
        EXPECT_EQ(CSize(pIcon->GetSize()), CSize(16, 16)) << c.pszName;
        if (c.ptColored.x >= 0) {
            const IconPixel pixel = PixelOf(*pIcon, c.ptColored.x, c.ptColored.y);
            EXPECT_EQ(pixel.clr, c.clr) << c.pszName;
            EXPECT_EQ(pixel.alpha, 255) << c.pszName;
        }
        if (c.ptClear.x >= 0) {
            EXPECT_EQ(PixelOf(*pIcon, c.ptClear.x, c.ptClear.y).alpha, 0) << c.pszName;
        }
    }
    // The glyphs differ above the bar: each kind has its own picture.
    m_pColor->SetColor(kRed, true);
    m_pColor->SetIconKind(CVzBarColorButton::kIconFillGlyph);
    const CVzCmdIcon fill = *g_CmdManager->CmdGetIconPtr(CVzCmdManager::kDefaultProfileName, kColorCmd);
    m_pColor->SetIconKind(CVzBarColorButton::kIconLineGlyph);
    const CVzCmdIcon* pLine = g_CmdManager->CmdGetIconPtr(CVzCmdManager::kDefaultProfileName, kColorCmd);
    int nDifferent = 0, nOpaque = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            nDifferent += PixelOf(fill, x, y).alpha != PixelOf(*pLine, x, y).alpha ? 1 : 0;
            nOpaque += PixelOf(*pLine, x, y).alpha == 255 ? 1 : 0;
        }
    EXPECT_GT(nDifferent, 10);
    EXPECT_GT(nOpaque, 20);
}

// A site that paints the colour button's icon itself, whatever it answers.
class CIconPaintingSite : public CVzCustomizeSite
{
public:
    static constexpr COLORREF kSiteColour = RGB(10, 200, 90);
    bool RenderColorButtonIcon(CVzBarButton*, CVzCustomizeCmdTreeNode*, COLORREF, CVzCmdIcon& icon) override
    {
        icon.GetNormalImage().CreateFilled(kSiteColour, CSize(16, 16));
        icon.OnIconChanged();
        return false;
    }
};

TEST_F(ColorUndoTest, AnIconTheSiteFillsIsTheOneShown)
{
    CIconPaintingSite site;
    CVzCustomizeCmdTreeNode node(kColorCmd, kColorCmd);
    const WindowTest::CScopedValue<CVzCustomizeSite*> siteForTest(m_pBar->m_pTestSite, &site);
    m_pColor->SetCmdNode(&node);
    const CNodeForgottenAfter nodeForgotten{*m_pColor};
    m_pColor->SetColor(RGB(0, 0, 255), true);
    const CVzCmdIcon* pIcon = g_CmdManager->CmdGetIconPtr(CVzCmdManager::kDefaultProfileName, kColorCmd);
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(PixelOf(*pIcon, 8, 8).clr, CIconPaintingSite::kSiteColour);
}

// The customize site draws a colour in the button's icon style; a node's menu item, which has no
// button, gets the colour box; no colour gives an empty 16 x 16 image.
TEST_F(ColorUndoTest, TheCustomizeSiteDrawsTheColourInTheButtonsStyle)
{
    CVzCustomizeSite site;
    CVzCustomizeCmdTreeNode node(kColorCmd, kColorCmd);
    CVzCmdIcon icon;
    ASSERT_TRUE(site.RenderColorButtonIcon(nullptr, &node, kRed, icon));
    EXPECT_EQ(PixelOf(icon, 8, 8).clr, kRed) << "the box";
    m_pColor->SetIconKind(CVzBarColorButton::kIconFrame);
    ASSERT_TRUE(site.RenderColorButtonIcon(m_pColor, &node, kRed, icon));
    EXPECT_EQ(PixelOf(icon, 1, 8).clr, kRed) << "the frame";
    EXPECT_EQ(PixelOf(icon, 8, 8).alpha, 0) << "the frame";
    ASSERT_TRUE(site.RenderColorButtonIcon(m_pColor, &node, COLORREF(-1), icon));
    EXPECT_EQ(CSize(icon.GetSize()), CSize(16, 16));
    EXPECT_EQ(PixelOf(icon, 8, 8).alpha, 0);
}

// The colour pop-up of a button with a node carries the node, so the customize site's hooks serve it.
TEST_F(ColorUndoTest, TheColourPopUpCarriesTheButtonsNode)
{
    ShowHost();
    CVzCustomizeCmdTreeNode node(kColorCmd, kColorCmd);
    m_pColor->SetCmdNode(&node);
    const CNodeForgottenAfter nodeForgotten{*m_pColor};
    Press(m_pColor);
    auto* pMenu = dynamic_cast<CVzPopupColorMenuWnd*>(CVzControlBar::stat_GetShownBarMenu());
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->GetCmdNode(), &node);
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
}

// A site that names the colour pop-up's default entry and gives the lists their margins.
class CTextAndMarginSite : public CVzCustomizeSite
{
public:
    using CVzCustomizeSite::QueryColorDefaultText;
    bool QueryColorDefaultText(CVzBarButton*, CVzCustomizeCmdTreeNode*, CString& strText) override
    {
        strText = _T("Automatic");
        return true;
    }
    void QueryFieldSizeA(SIZE& size, CVzBarButton*, CVzCustomizeCmdTreeNode*) override { size = {5, 3}; }
};

// The bar's customize site is asked for the texts and the list's margins of buttons without a command
// node as well.
TEST_F(ColorUndoTest, TheBarsSiteAnswersForButtonsWithoutANode)
{
    ASSERT_EQ(m_pColor->GetCmdNode(), nullptr);
    ASSERT_EQ(m_pUndo->GetCmdNode(), nullptr);
    EXPECT_EQ(m_pUndo->GetListBoxItemMargins(), CSize(2, 1)) << "without a site";
    CTextAndMarginSite site;
    const WindowTest::CScopedValue<CVzCustomizeSite*> siteForTest(m_pBar->m_pTestSite, &site);
    EXPECT_EQ(m_pColor->GetDefaultColorText(), CString(_T("Automatic")));
    EXPECT_EQ(m_pUndo->GetListBoxItemMargins(), CSize(5, 3));
}

TEST_F(ColorUndoTest, ColourPopUpDropsDownAndItsChoiceReachesTheTarget)
{
    ShowHost();
    Press(m_pColor);
    auto* pMenu = dynamic_cast<CVzPopupColorMenuWnd*>(CVzControlBar::stat_GetShownBarMenu());
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->m_clrSelected, kRed);
    EXPECT_EQ(pMenu->m_clrDefault, RGB(0, 0, 0));
    EXPECT_EQ(pMenu->m_lCookie, kNotifyValue);
    EXPECT_EQ(pMenu->m_nOptions,
              CVzPopupColorMenuWnd::kShowDefaultButton | CVzPopupColorMenuWnd::kShowCustomButton);
    EXPECT_EQ(pMenu->GetCmdTarget(), m_host.m_hWnd);
    EXPECT_EQ(m_pBar->GetPressedButton(), 0);
    // While it is open the button is the tracked one, and the bar hears of its closing.
    EXPECT_EQ(CVzToolControlBar::g_pTrackingMenuButton, m_pColor);
    EXPECT_EQ(pMenu->GetNotificationWnd(), m_pBar->m_hWnd);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(WritePictureWithPopups(m_pBar->m_hWnd, {pMenu->m_hWnd},
                                       zem8test::BinaryPath("tests/toolkit/bars/colorbutton-dropped.png")));
    CRect rcCell = pMenu->CalcCellRect(3);
    pMenu->ClientToScreen(rcCell);
    const COLORREF clrCell = pMenu->GetColorAt(3);
    ClickAt(rcCell.CenterPoint());
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    const auto chosen = m_host.Received(CVzPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(COLORREF(chosen[0].wParam), clrCell);
    EXPECT_EQ(chosen[0].lParam, kNotifyValue);
    EXPECT_EQ(m_pBar->GetPressedButton(), -1);
}

TEST_F(ColorUndoTest, ColourCommandCarriesTheSelectedColour)
{
    // Never chosen: the creator's colour goes out.
    m_pColor->DeliverCommand();
    auto sent = m_host.Received(CVzPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(COLORREF(sent[0].wParam), kRed);
    EXPECT_EQ(sent[0].lParam, kNotifyValue);
    // A disabled colour button opens nothing.
    m_pColor->ModifyStyle(CVzBarButton::kStyleDisabled);
    EXPECT_EQ(m_pColor->OnTrackPopup(m_pColor->GetRect().CenterPoint(), false, false), -1);
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    EXPECT_FALSE(m_pColor->CanDropDownWhenDisabled());
    EXPECT_TRUE(m_pColor->IsAbleToTrackMenu());
}

// A colour button that stands on a ribbon page, measured by the theme as a fixed size.
class CRibbonPageColorButton : public CVzBarColorButton
{
public:
    using CVzBarColorButton::CVzBarColorButton;
    bool IsOnRibbonPage() const override { return true; }
    CSize MeasureWithPaintManager(CDC&, int nVisualSize) override
    {
        m_visualSizes.push_back(nVisualSize);
        return CSize(77, 33);
    }
    std::vector<int> m_visualSizes;
};

TEST_F(ColorUndoTest, OnARibbonPageTheColourButtonIsMeasuredByTheThemeAndItsPopUpBelongsToTheBar)
{
    using MENU = CVzPopupMenuWnd;
    auto* pRibbon = new CRibbonPageColorButton(m_pBar, kColorCmd, 0, RGB(0, 0, 0), kRed, kNotifyValue);
    ASSERT_TRUE(m_pBar->InsertButtonObject(2, pRibbon, false));
    CClientDC dc(m_pBar);
    EXPECT_EQ(pRibbon->CalculateLayout(dc, CSize(23, 22), true), CSize(77, 33));
    EXPECT_EQ(pRibbon->m_visualSizes, std::vector<int>{-1});
    EXPECT_NE(m_pColor->CalculateLayout(dc, CSize(23, 22), true), CSize(77, 33));
    LayOut();
    ShowHost();
    const struct
    {
        const char* name;
        CVzBarButton* pButton;
        DWORD dwWanted, dwRefused;
    } rows[] = {
        {"on a bar", m_pColor, MENU::TPMX_OWNERDRAW | MENU::TPMX_COMBINE_ASK, MENU::TPMX_BAR_OWNED},
        {"on a ribbon page", pRibbon, MENU::TPMX_OWNERDRAW | MENU::TPMX_BAR_OWNED | MENU::TPMX_SHOW_ALL,
         MENU::TPMX_COMBINE_ASK},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.pButton->OnTrackPopup(row.pButton->GetRect().CenterPoint(), false, false), -1) << row.name;
        CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
        ASSERT_NE(pMenu, nullptr) << row.name;
        EXPECT_EQ(pMenu->GetTrackFlags() & row.dwWanted, row.dwWanted) << row.name;
        EXPECT_EQ(pMenu->GetTrackFlags() & row.dwRefused, 0u) << row.name;
        CVzToolControlBar::stat_ReleasePressedButtons();
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
    }
}

// After an open menu was expanded to all its items, the colour and undo-redo pop-ups are told to show all
// theirs, as every drop-down is; a pop-up that cannot be made leaves no menu tracking and no pressed button.
TEST_F(ColorUndoTest, DropDownsFollowTheExpandedMenuAndAFailedOneLeavesNoTrackingBehind)
{
    ShowHost();
    for (CVzBarButton* pButton : {static_cast<CVzBarButton*>(m_pColor), static_cast<CVzBarButton*>(m_pUndo)}) {
        const char* pszName = pButton == m_pColor ? "colour" : "undo-redo";
        for (bool bExpanded : {false, true}) {
            const WindowTest::CScopedValue<bool> expanded(CVzToolControlBar::g_bMenuExpanded, bExpanded);
            pButton->OnTrackPopup(pButton->GetRect().CenterPoint(), false, false);
            CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
            ASSERT_NE(pMenu, nullptr) << pszName;
            EXPECT_EQ((pMenu->GetTrackFlags() & CVzPopupMenuWnd::TPMX_SHOW_ALL) != 0, bExpanded)
                << pszName << (bExpanded ? ", expanded" : "");
            EXPECT_TRUE(CVzToolControlBar::g_bMenuTracking) << pszName;
            CVzToolControlBar::stat_ReleasePressedButtons();
            CVzPopupMenuWnd::stat_CloseOpenMenus();
            WindowTest::PumpUntilIdle();
        }
        // Moving on from another button's open menu, the tracking flag is still set.
        const WindowTest::CScopedValue<bool> tracking(CVzToolControlBar::g_bMenuTracking, true);
        const WindowTest::CScopedValue<bool> plainMenus(m_host.m_bPlainMenus, true);
        pButton->OnTrackPopup(pButton->GetRect().CenterPoint(), false, false);
        EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr) << pszName;
        EXPECT_FALSE(CVzToolControlBar::g_bMenuTracking) << pszName;
        EXPECT_EQ(m_pBar->GetPressedButton(), -1) << pszName;
    }
}

// A bar in a frame whose colour button has no command node still lists the colour pop-up as a
// sub-menu of the content-expand menu.
TEST_F(ColorUndoTest, ContentExpandMenuHoldsTheColourPopUp)
{
    for (bool bInFrame : {false, true}) {
        CFrameWnd frame;
        m_pBar->m_pDockSite = bInFrame ? &frame : nullptr;
        auto* pPopup = new CVzPopupMenuWnd;
        ASSERT_TRUE(pPopup->CreateRootMenu(m_host.m_hWnd));
        ASSERT_TRUE(m_pColor->PutToPopupMenu(pPopup)) << bInFrame;
        ASSERT_TRUE(m_pUndo->PutToPopupMenu(pPopup)) << bInFrame;
        ASSERT_EQ(pPopup->ItemGetCount(), 2) << bInFrame;
        auto* pSubMenu = dynamic_cast<CVzPopupColorMenuWnd*>(pPopup->ItemGetSubMenu(0));
        ASSERT_NE(pSubMenu, nullptr) << bInFrame;
        EXPECT_EQ(pPopup->ItemGetText(0), CString(_T("Line Colour"))) << bInFrame;
        EXPECT_EQ(pSubMenu->m_clrSelected, kRed) << bInFrame;
        EXPECT_EQ(pSubMenu->m_lCookie, kNotifyValue) << bInFrame;
        EXPECT_EQ(pPopup->ItemGetCmdID(1), kUndoCmd) << bInFrame;
        delete pPopup;
        m_pBar->m_pDockSite = nullptr;
    }
}

// With an Office 2010 look, a tool bar narrowed until its colour buttons are in the chevron's menu: resting
// on the second colour button there (not the menu's first item) opens its colours beside it.
TEST_F(ColorUndoTest, ADropDownButtonInTheChevronsMenuOpensItsPopUpBesideItWithTheOffice2010Look)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2010_R2_Blue));
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    auto* pFill = new CVzBarColorButton(m_pBar, kColorCmd, 0, RGB(0, 0, 0), kRed, kNotifyValue);
    ASSERT_TRUE(m_pBar->InsertButtonObject(1, pFill, false));
    ShowHost();
    m_pBar->MoveWindow(0, 0, kBarHeight, kBarHeight);
    m_pBar->RecalcButtonLayout();
    CVzBarContentExpandButton* pChevron = m_pBar->GetContentExpandButton();
    ASSERT_NE(pChevron, nullptr);
    ASSERT_GE(pChevron->m_arrHidden.GetSize(), 2);
    ASSERT_EQ(pChevron->m_arrHidden[1], pFill);
    ClickAt(ToScreen(pChevron->GetRect().CenterPoint()));
    WindowTest::PumpUntilIdle();
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr) << "the chevron's menu opens";
    ASSERT_TRUE(pMenu->GetTrackFlags() & CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT);
    constexpr int kFill = 1;
    ASSERT_NE(dynamic_cast<CVzPopupColorMenuWnd*>(pMenu->ItemGetSubMenu(kFill)), nullptr);
    ASSERT_TRUE(pMenu->ItemGetInfo(kFill).m_nFlagsA & CVzPopupMenuWnd::MENUITEMDATA::kA_CombinedSubMenu);

    RECT rcItem;
    ASSERT_TRUE(pMenu->GetItemRect(kFill, rcItem, true));
    pMenu->ClientToScreen(&rcItem);
    WindowTest::SendMouse(CRect(rcItem).CenterPoint());
    WindowTest::PumpUntilIdle();
    pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerSubMenuOpen);
    WindowTest::PumpUntilIdle();
    CVzPopupMenuWnd* pColors = pMenu->ItemGetSubMenu(kFill);
    ASSERT_NE(pColors->GetSafeHwnd(), nullptr) << "the colours open";
    EXPECT_TRUE(pColors->GetPlacementFlags() & CVzPopupBaseWnd::kPlacementCombined)
        << "joined to their button";
    // The screen, where the joined windows' shapes show.
    WindowTest::PumpUntilIdle();
    CRect rcShot, rcMenu, rcColors;
    m_pBar->GetWindowRect(rcShot);
    pMenu->GetWindowRect(rcMenu);
    pColors->GetWindowRect(rcColors);
    rcShot.UnionRect(rcShot, rcMenu);
    rcShot.UnionRect(rcShot, rcColors);
    rcShot.InflateRect(0, 0, 8, 8);
    WindowTest::WaitForQuietDisplay();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcShot, capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/bars/chevron-colours-joined.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
}

TEST_F(ColorUndoTest, UndoListSizeFollowsItsTexts)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pPM, nullptr);
    const int nFrame = ::GetSystemMetrics(SM_CXFRAME);
    // Each entry as DrawText measures it, with the margins of 2 x 1 on both sides.
    CClientDC dc(nullptr);
    CFont* pOld = dc.SelectObject(&pPM->fontNormal);
    int nWidest = 0, nHeight = 2;
    for (INT_PTR i = 0; i < m_pUndo->m_arrActionTexts.GetSize(); ++i) {
        CRect rc(0, 0, 0, 0);
        dc.DrawText(m_pUndo->m_arrActionTexts[i], rc, DT_CALCRECT | DT_SINGLELINE);
        nWidest = std::max<int>(nWidest, rc.Width() + 4);
        nHeight += rc.Height() + 2;
    }
    dc.SelectObject(pOld);
    EXPECT_EQ(m_pUndo->GetListBoxSize(), CSize(nWidest + 2 * nFrame, nHeight));
    // Too many entries: the maximum height, and room for the scroll bar.
    for (int i = 0; i < 40; ++i)
        m_pUndo->m_arrActionTexts.Add(_T("Move"));
    const CSize sizeHigh = m_pUndo->GetListBoxSize();
    EXPECT_EQ(sizeHigh.cy, CVzBarUndoRedoButton::kDefaultMaxListHeight);
    EXPECT_EQ(sizeHigh.cx, nWidest + 3 * nFrame + pPM->GetDropDownButtonExtent(m_pUndo));
    // A width of its own wins; without texts the fallbacks.
    m_pUndo->m_nListWidth = 300;
    EXPECT_EQ(m_pUndo->GetListBoxSize().cx, 300);
    m_pUndo->m_arrActionTexts.RemoveAll();
    m_pUndo->m_nListWidth = -1;
    m_pUndo->m_nMaxListHeight = 0;
    EXPECT_EQ(m_pUndo->GetListBoxSize(), CSize(CVzBarUndoRedoButton::kFallbackListWidth,
                                               CVzBarUndoRedoButton::kFallbackListHeight));
}

TEST_F(ColorUndoTest, UndoListAcceptsARunOfActions)
{
    ShowHost();
    // The pointer keeps away from where the list opens: hovering an entry extends the selection.
    WindowTest::SendMouse(ToScreen(CPoint(kBarWidth - 5, kBarHeight + 200)));
    Press(m_pUndo);
    auto* pMenu = dynamic_cast<CVzPopupUndoRedoMenuWnd*>(CVzControlBar::stat_GetShownBarMenu());
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->GetNotificationWnd(), m_pBar->m_hWnd);
    WindowTest::PumpUntilIdle();
    CVzPopupInplaceListBox* pList = pMenu->GetListBox();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetCount(), 4);
    // The newest action is selected when the list opens.
    EXPECT_EQ(pList->GetSelCount(), 1);
    EXPECT_NE(pList->GetSel(0), 0);
    EXPECT_EQ(pMenu->GetCaptionText(), CString(_T("Undo 1 Actions")));
    EXPECT_TRUE(WritePictureWithPopups(m_pBar->m_hWnd, {pMenu->m_hWnd},
                                       zem8test::BinaryPath("tests/toolkit/bars/undobutton-dropped.png")));
    CRect rcItem;
    pList->GetItemRect(2, rcItem);
    pList->ClientToScreen(rcItem);
    // Input during the list's opening step is swallowed.
    ASSERT_TRUE(WindowTest::WaitUntil([] { return CVzPopupMenuWnd::GetSite().GetAnimatingMenu() == nullptr; }))
        << "the list's opening animation did not end";
    ClickAt(rcItem.CenterPoint());
    WindowTest::PumpUntilIdle();
    const auto accepted = m_host.Received(CVzPopupInplaceListBox::g_nMsgPopupListBoxSelEndOK);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].nSelCount, 3);
    EXPECT_EQ(accepted[0].lParam, kNotifyValue);
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
}

// The bits of an item the button draws into a memory DC, as 32-bit pixels.
std::vector<DWORD> ItemPixels(const CRect& rcItem, const std::function<void(CDC&, const CRect&)>& draw)
{
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, rcItem.Width(), rcItem.Height());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    draw(dc, CRect(CPoint(0, 0), rcItem.Size()));
    dc.SelectObject(pOld);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), rcItem.Width(), -rcItem.Height(), 1, 32, BI_RGB};
    std::vector<DWORD> pixels(size_t(rcItem.Width() * rcItem.Height()));
    ::GetDIBits(dc.m_hDC, HBITMAP(bitmap.m_hObject), 0, UINT(rcItem.Height()), pixels.data(), &info,
                DIB_RGB_COLORS);
    return pixels;
}

TEST_F(ColorUndoTest, AnAmpersandInAnActionShowsAsTyped)
{
    m_pUndo->m_arrActionTexts.RemoveAll();
    const CString strAction = _T("Cut & Paste");
    m_pUndo->m_arrActionTexts.Add(strAction);
    ShowHost();
    WindowTest::SendMouse(ToScreen(CPoint(kBarWidth - 5, kBarHeight + 200)));
    Press(m_pUndo);
    auto* pMenu = dynamic_cast<CVzPopupUndoRedoMenuWnd*>(CVzControlBar::stat_GetShownBarMenu());
    ASSERT_NE(pMenu, nullptr);
    CVzPopupInplaceListBox* pList = pMenu->GetListBox();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetCount(), 1);
    CRect rcItem;
    pList->GetItemRect(0, rcItem);
    ASSERT_FALSE(rcItem.IsRectEmpty());
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    const std::vector<DWORD> drawn = ItemPixels(rcItem, [&](CDC& dc, const CRect& rc) {
        DRAWITEMSTRUCT draw = {ODT_LISTBOX, 0, 0, ODA_DRAWENTIRE, 0, pList->m_hWnd, dc.m_hDC, rc, 0};
        EXPECT_TRUE(m_pUndo->OnListBoxDrawItem(*pList, &draw));
    });
    // The same text laid out with no mnemonic: the "&" is a character, nothing is underlined.
    const std::vector<DWORD> typed = ItemPixels(rcItem, [&](CDC& dc, const CRect& rc) {
        dc.FillSolidRect(rc, pPM->ColorByIndex(COLOR_WINDOW));
        CRect rcText = rc;
        rcText.DeflateRect(m_pUndo->GetListBoxItemMargins());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(pPM->ColorByIndex(COLOR_BTNTEXT));
        CFont* pOldFont = dc.SelectObject(&pPM->fontNormal);
        dc.DrawText(strAction, rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        dc.SelectObject(pOldFont);
    });
    EXPECT_TRUE(drawn == typed) << "the action's text is not shown as typed";
    CVzControlBar::stat_CloseBarMenu();
}

} // namespace
