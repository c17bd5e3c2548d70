// Windows hosted on tool bars and panels: a control on a tool bar floating from its frame shows the bar's
// row bands behind itself and nothing between them, and in Studio 2010 a dialog or form view carried by a
// panel bar shows the panel while one elsewhere shows the plain host.
#include "framework/include/afxext.h"

#include "tests/toolkit/paint/FloatingToolBar.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/ToolbarChildPaintContext.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/bars/commandbars/VzPanelControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::Surface;

// A tool bar floating from its frame with two buttons wrapped into two rows, and on the bar a child
// 50 x 40 at its top left spanning both rows and the gaps around them.
class FramedBar
{
public:
    FramedBar()
    {
        if (!m_floating.Created())
            return;
        CVzToolControlBar& bar = m_floating.Bar();
        bar.InsertButton(-1, kFirstCommand, false);
        bar.InsertButton(-1, kFirstCommand + 1, false);
        // Rows 2 to 14 and 20 to 32 of the bar, the first closed by its wrapped button.
        CVzBarButton* pFirst = bar.GetButton(0);
        CVzBarButton* pSecond = bar.GetButton(1);
        if (!pFirst || !pSecond)
            return;
        pFirst->SetRect(RECT{0, 2, 23, 14});
        pFirst->SetWrap(bar.GetWrapKind(), true);
        pSecond->SetRect(RECT{0, 20, 23, 32});
        m_bButtons = true;
    }
    bool Created() const { return m_bButtons; }
    HWND Child() const { return m_floating.Child(); }
    CVzToolControlBar& Bar() { return m_floating.Bar(); }

private:
    static constexpr UINT kFirstCommand = 0x8100;
    PaintTest::FloatingToolBar<> m_floating;
    bool m_bButtons = false;
};

using PlainOffice = theme_test::SchemeTheme<CVzPaintManagerOffice2003>;

// Bars ask the holder's theme for their rows: the test's theme is installed there for its run.
class GlobalTheme
{
public:
    explicit GlobalTheme(CVzPaintManager* pTheme) : m_pTheme(pTheme)
    {
        m_bInstalled = g_PaintManagerHolder.SetGlobalTheme(pTheme);
    }
    GlobalTheme(const GlobalTheme&) = delete;
    GlobalTheme& operator=(const GlobalTheme&) = delete;
    ~GlobalTheme() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    bool Installed() const { return m_bInstalled; }
    CVzPaintManager& Theme() const { return *m_pTheme; }

private:
    CVzPaintManager* m_pTheme;
    bool m_bInstalled = false;
};

TEST(ToolBarChildrenTest, ChildOnAToolBarShowsTheRowBandsOnly)
{
    GlobalTheme global(new PlainOffice(0, false));
    ASSERT_TRUE(global.Installed());
    CVzPaintManager& office = global.Theme();
    if (office.IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "the Office look paints no bar gradients here";
    FramedBar windows;
    ASSERT_TRUE(windows.Created());

    ToolbarChildPaintContext context;
    ASSERT_TRUE(context.Attach(windows.Child()));
    EXPECT_EQ(context.GetBar(), &windows.Bar());
    ASSERT_EQ(context.GetBandCount(), 2);
    CRect rcClient;
    windows.Bar().GetClientRect(rcClient);
    // Each band spans the client width over its row, from the buttons' top to their bottom.
    EXPECT_EQ(context.GetBand(0), CRect(rcClient.left, 2, rcClient.right, 14));
    EXPECT_EQ(context.GetBand(1), CRect(rcClient.left, 20, rcClient.right, 32));
    context.RectsToClient();
    EXPECT_EQ(context.GetBand(1), CRect(rcClient.left, 20, rcClient.right, 32));

    Surface child(50, 40);
    EXPECT_TRUE(office.PaintWindowBackground(true, child.Dc(), CWnd::FromHandle(windows.Child())));
    for (int y : {2, 13, 20, 31})
        EXPECT_NE(child.Pixel(25, y), PaintTest::kBackground) << "row " << y;
    // Between and around the rows the caller's background stays.
    for (int y : {0, 14, 16, 19, 32, 34, 39})
        EXPECT_EQ(child.Pixel(25, y), PaintTest::kBackground) << "row " << y;
}

// The Office looks give a tool bar's rows their gradient only while the bar floats from a frame that
// docks it: not docked, not without a dock bar, not a panel, not in the fixed mode unless marked to paint
// as a docked bar.
TEST(ToolBarChildrenTest, OnlyAFloatingToolBarsRowsTakeTheGradient)
{
    GlobalTheme global(new PlainOffice(0, false));
    ASSERT_TRUE(global.Installed());
    CVzPaintManager& office = global.Theme();
    if (office.IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "the Office look paints no bar gradients here";
    constexpr BYTE kFixed = CVzControlBar::kOptFixedMode;
    const struct
    {
        const char* name;
        BYTE nFlags, nOptions;
        bool bDocked, bGradient;
    } rows[] = {
        {"floating", 0, 0, false, true},
        {"docked", 0, 0, true, false},
        {"floating panel", CVzToolControlBar::kBarPanelMode, 0, false, false},
        {"floating in the fixed mode", 0, kFixed, false, false},
        {"floating in the fixed mode, painted as docked", CVzToolControlBar::kBarThemedBackground, kFixed, false,
         true},
    };
    for (const auto& row : rows) {
        PaintTest::FloatingToolBar<> windows(row.nFlags, row.nOptions);
        ASSERT_TRUE(windows.Created()) << row.name;
        if (row.bDocked) {
            ASSERT_TRUE(windows.Dock()) << row.name;
        }
        EXPECT_EQ(office.IsToolBarGradientBackground(&windows.Bar()), row.bGradient) << row.name;
    }

    // A bar that paints as docked but has no dock bar (the property grid's): no row gradient.
    const HWND hPopup =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 60, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hPopup);
    CVzToolControlBar bar;
    bar.m_bKeepObjectOnDestroy = true;
    bar.m_nBarFlags = CVzToolControlBar::kBarThemedBackground;
    ASSERT_TRUE(bar.CreateBar(L"Bar", CWnd::FromHandle(hPopup), 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    EXPECT_FALSE(office.IsToolBarGradientBackground(&bar)) << "no dock bar";
    bar.DestroyWindow();
    ::DestroyWindow(hPopup);
}

TEST(ToolBarChildrenTest, NoRowBandsWithoutAFrameOrARowBackground)
{
    // The XP look gives tool bars no row background.
    GlobalTheme xp(new CVzPaintManagerXP);
    ASSERT_TRUE(xp.Installed());
    FramedBar windows;
    ASSERT_TRUE(windows.Created());
    ToolbarChildPaintContext context;
    EXPECT_FALSE(context.Attach(windows.Child()));
    EXPECT_EQ(context.GetBandCount(), 0);

    // A bar whose windows lead to no frame.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new PlainOffice(0, false)));
    const HWND hPopup =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 60, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hPopup);
    CVzToolControlBar bar;
    bar.m_bKeepObjectOnDestroy = true;
    ASSERT_TRUE(bar.CreateBar(L"Bar", CWnd::FromHandle(hPopup), 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    const HWND hChild =
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 10, 0, 20, 20, bar.m_hWnd, nullptr, nullptr, nullptr);
    EXPECT_FALSE(context.Attach(hChild));
    EXPECT_FALSE(context.Attach(nullptr));
    bar.DestroyWindow();
    ::DestroyWindow(hPopup);
}

TEST(ToolBarChildrenTest, OfficePanelBarShowsItsHostWithoutTheRoundedGradient)
{
    PlainOffice office(0, false);
    theme_test::Install(office);
    if (office.IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits ||
        office.ColorByIndex(3017) == office.ColorByIndex(3001))
        GTEST_SKIP() << "the Office look needs distinct bar and client colours";
    const HWND hPopup =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 60, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hPopup);
    // Both bars count as docked; only the tool bar paints its own rounded gradient over its host's.
    CVzToolControlBar toolBar;
    auto* pPanel = static_cast<CVzPanelControlBar*>(RUNTIME_CLASS(CVzPanelControlBar)->CreateObject());
    ASSERT_NE(pPanel, nullptr);
    COLORREF corner[2] = {};
    CVzToolControlBar* bars[2] = {&toolBar, pPanel};
    for (int i = 0; i < 2; ++i) {
        CVzToolControlBar& bar = *bars[i];
        bar.m_bKeepObjectOnDestroy = true;
        bar.m_nBarFlags |= CVzToolControlBar::kBarThemedBackground;
        ASSERT_TRUE(bar.CreateBar(L"Bar", CWnd::FromHandle(hPopup), 0xE900 + i, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        bar.MoveWindow(0, 0, 300, 40);
        Surface surface(300, 40);
        EXPECT_TRUE(office.PaintControlBarClientArea(surface.Dc(), RECT{0, 0, 300, 40}, &bar)) << i;
        corner[i] = surface.Pixel(150, 37);
        bar.DestroyWindow();
    }
    delete pPanel;
    ::DestroyWindow(hPopup);
    EXPECT_NE(corner[0], corner[1]);
    // The panel shows the top-level host's client-area gradient, whose far end is 3000.
    Surface host(300, 40);
    office.PaintClientAreaBackground(true, host.Dc(), RECT{0, 0, 300, 40}, RECT{0, 0, 300, 40});
    EXPECT_EQ(corner[1], host.Pixel(150, 37));
}

// A dialog and a form view whose windows are subclassed plain windows: the themes find hosts by class.
class TestDialog : public CDialog
{
};

class TestFormView : public CFormView
{
public:
    TestFormView() : CFormView(UINT(0)) {}
    void PostNcDestroy() override {}
};

TEST(ToolBarChildrenTest, Studio2010DialogsAndFormViewsOnAPanelShowThePanel)
{
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    if (studio->IsHighContrast())
        GTEST_SKIP() << "high contrast paints the classic way";
    const HWND hPopup =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hPopup);
    auto* pPanel = static_cast<CVzPanelControlBar*>(RUNTIME_CLASS(CVzPanelControlBar)->CreateObject());
    ASSERT_NE(pPanel, nullptr);
    pPanel->m_bKeepObjectOnDestroy = true;
    ASSERT_TRUE(
        pPanel->CreateBar(L"Panel", CWnd::FromHandle(hPopup), 0xE901, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    pPanel->MoveWindow(0, 0, 300, 60);

    const struct
    {
        const char* name;
        bool bFormView;
        bool bOnPanel;
    } rows[] = {{"dialog on the panel", false, true},
                {"form view on the panel", true, true},
                {"dialog elsewhere", false, false}};
    for (const auto& row : rows) {
        const HWND hParent = row.bOnPanel ? pPanel->m_hWnd : hPopup;
        const HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 5, 5, 40, 40, hParent,
                                            nullptr, nullptr, nullptr);
        ASSERT_TRUE(hWnd) << row.name;
        TestDialog dialog;
        TestFormView view;
        CWnd& wnd = row.bFormView ? static_cast<CWnd&>(view) : static_cast<CWnd&>(dialog);
        ASSERT_TRUE(wnd.SubclassWindow(hWnd)) << row.name;
        Surface surface(40, 40);
        EXPECT_TRUE(studio->PaintWindowBackground(true, surface.Dc(), &wnd)) << row.name;
        // A panel's middle is its pattern's edge colour; the plain host is the lightened frame gradient.
        if (row.bOnPanel)
            EXPECT_EQ(surface.Pixel(20, 20), studio->m_clrToolBarPatternEdge) << row.name;
        else
            EXPECT_NE(surface.Pixel(20, 20), studio->m_clrToolBarPatternEdge) << row.name;
        EXPECT_NE(surface.Pixel(20, 20), PaintTest::kBackground) << row.name;
        wnd.UnsubclassWindow();
        ::DestroyWindow(hWnd);
    }
    pPanel->DestroyWindow();
    delete pPanel;
    ::DestroyWindow(hPopup);
}

} // namespace
