// The property grid control's bars: the tip bar's splitter drag and its limits, the combo bar's store
// list, the tool bar's view buttons, and messages offered to a parent bar and child bars first.
#include "tests/toolkit/grid/property/windows/PropertyGridFixture.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/grid/property/bars/VzPropertyGridComboBoxBar.h"
#include "toolkit/grid/property/bars/VzPropertyGridTipBar.h"
#include "toolkit/grid/property/bars/VzPropertyGridToolBar.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"

namespace {

class PropertyGridBars : public PropertyGridFixture
{
protected:
    CVzPropertyGridTipBar& TipBar()
    {
        return *static_cast<CVzPropertyGridTipBar*>(
            m_ctrl.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridTipBar)));
    }
    int TipBarHeight()
    {
        CRect rc;
        TipBar().GetWindowRect(&rc);
        return rc.Height();
    }
    // Presses on the splitter, moves to the bar's client y and releases there.
    void Drag(int yClient)
    {
        CVzPropertyGridTipBar& bar = TipBar();
        const CPoint ptStart = bar.GetSplitterRect().CenterPoint();
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptStart.x, ptStart.y));
        ASSERT_TRUE(bar.IsDragging());
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptStart.x, static_cast<short>(yClient)));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptStart.x, static_cast<short>(yClient)));
        WindowTest::PumpUntilIdle();
        EXPECT_FALSE(bar.IsDragging());
    }
};

TEST_F(PropertyGridBars, TipBarSplitterShowsTheToolkitsResizeCursorAndTheToolBarInheritsItsBackground)
{
    CVzPropertyGridTipBar& bar = TipBar();
    ASSERT_NE(nullptr, bar.GetResizeCursor());
    EXPECT_NE(::LoadCursor(nullptr, IDC_SIZENS), bar.GetResizeCursor()) << "the toolkit's cursor 30260";
    const CPoint ptSplitter = bar.GetSplitterRect().CenterPoint();
    ASSERT_TRUE(bar.SetCursorIfOverSplitter(ptSplitter.x, ptSplitter.y));
    EXPECT_EQ(bar.GetResizeCursor(), ::GetCursor());
    auto* pToolBar =
        static_cast<CVzToolControlBar*>(m_ctrl.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridToolBar)));
    ASSERT_NE(nullptr, pToolBar);
    EXPECT_NE(0, pToolBar->m_nBarFlags & CVzToolControlBar::kBarInheritBackground);
}

TEST_F(PropertyGridBars, TipBarDragStopsAtItsLimitsAndTheGridsKeptHeight)
{
    ASSERT_TRUE(TipBar().IsResizable());
    CRect rcGrid;
    Categorized().GetWindowRect(&rcGrid);
    CRect rcBar;
    TipBar().GetWindowRect(&rcBar);
    // Far up: the grid keeps its 20 pixels (the window is lower than the 400-pixel maximum).
    Drag(-2000);
    const int nLargest = std::min<int>(CVzPropertyGridTipBar::kDefaultMaxHeight,
                                       rcBar.bottom - CVzPropertyGridTipBar::kKeptGridHeight - rcGrid.top);
    EXPECT_EQ(nLargest, TipBarHeight());
    Categorized().GetWindowRect(&rcGrid);
    EXPECT_EQ(CVzPropertyGridTipBar::kKeptGridHeight, rcGrid.Height());
    // Far down: the minimum height.
    Drag(2000);
    EXPECT_EQ(CVzPropertyGridTipBar::kDefaultMinHeight, TipBarHeight());
    // A press and release without a move keeps the height.
    Drag(TipBar().GetSplitterRect().CenterPoint().y);
    EXPECT_EQ(CVzPropertyGridTipBar::kDefaultMinHeight, TipBarHeight());
}

// The strip takes the press whatever the limits: a bar of one fixed height, or one without a splitter
// height (its strip is one pixel), is dragged and keeps its height.
TEST_F(PropertyGridBars, TipBarStripTakesThePressWhateverTheLimits)
{
    const int nHeight = TipBarHeight();
    TipBar().SetMinHeight(nHeight);
    TipBar().SetMaxHeight(nHeight);
    ASSERT_FALSE(TipBar().IsResizable());
    Drag(-2000);
    EXPECT_EQ(nHeight, TipBarHeight());
    TipBar().SetMinHeight(CVzPropertyGridTipBar::kDefaultMinHeight);
    TipBar().SetMaxHeight(CVzPropertyGridTipBar::kDefaultMaxHeight);
    TipBar().SetSplitterHeight(0);
    ASSERT_EQ(1, TipBar().GetSplitterRect().Height());
    Drag(2000);
    EXPECT_EQ(CVzPropertyGridTipBar::kDefaultMinHeight, TipBarHeight());
}

TEST_F(PropertyGridBars, TipBarMaximumHoldsInATallControl)
{
    m_ctrl.MoveWindow(0, 0, kDialogWidth, 900);
    WindowTest::PumpUntilIdle();
    Drag(-2000);
    EXPECT_EQ(CVzPropertyGridTipBar::kDefaultMaxHeight, TipBarHeight());
}

// A control too low for the bar squeezes it only while it stays low: given room again, the bar has its
// height back, the one it was made with and then the one a drag chose.
TEST_F(PropertyGridBars, TipBarGetsItsHeightBackWhenTheControlHasRoomAgain)
{
    CRect rcCtrl;
    m_ctrl.GetWindowRect(&rcCtrl);
    m_ctrl.GetParent()->ScreenToClient(&rcCtrl);
    constexpr int kLow = 60;
    for (const int nChosen : {CVzPropertyGridTipBar::kCreateHeight, 100}) {
        if (nChosen != CVzPropertyGridTipBar::kCreateHeight) {
            // The bar's height becomes its height less the client y the drag ends at.
            Drag(TipBarHeight() - nChosen);
            ASSERT_EQ(nChosen, TipBarHeight());
        }
        m_ctrl.MoveWindow(rcCtrl.left, rcCtrl.top, rcCtrl.Width(), kLow);
        WindowTest::PumpUntilIdle();
        EXPECT_LT(TipBarHeight(), nChosen) << "squeezed in the low control";
        m_ctrl.MoveWindow(&rcCtrl);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(nChosen, TipBarHeight()) << "with room again";
    }
}

TEST_F(PropertyGridBars, LosingTheActivationEndsTheDragAndKeepsTheHeightPending)
{
    CVzPropertyGridTipBar& bar = TipBar();
    const int nHeight = TipBarHeight();
    const CPoint ptStart = bar.GetSplitterRect().CenterPoint();
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptStart.x, ptStart.y));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptStart.x, ptStart.y - 30));
    bar.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_EQ(nHeight, TipBarHeight());
    // Moving up grows the bar by as much as the pointer went above its top edge.
    const int nPending = nHeight - (ptStart.y - 30);
    EXPECT_EQ(nPending, bar.GetPendingHeight());
    m_ctrl.RecalcLayout();
    EXPECT_EQ(nPending, TipBarHeight());
    EXPECT_EQ(CVzPropertyGridTipBar::kNoPendingHeight, bar.GetPendingHeight());
}

TEST_F(PropertyGridBars, TipBarShowsTheFocusedItemAndNothingWithoutOne)
{
    Focus(Categorized(), m_demo.pLogFile);
    EXPECT_EQ(CString(_T("Log file")), TipBar().GetTipName());
    WritePicture("tip_bar");
    CVzPropertyStore empty(_T("Empty"));
    m_ctrl.SetPropertyStore(&empty);
    EXPECT_EQ(CString(), TipBar().GetTipName());
    m_ctrl.SetPropertyStore(nullptr);
}

// A theme whose labels are written in a colour no other part of the bar uses.
class CLabelColourTheme : public CVzPaintManagerXP
{
public:
    static constexpr COLORREF kLabelColour = RGB(1, 200, 3);
    COLORREF GetCustomTextColor(CDC&, int, bool, bool, bool, CWnd*, LPARAM) override { return kLabelColour; }
};

TEST_F(PropertyGridBars, TipBarTextTakesTheThemesLabelColour)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CLabelColourTheme));
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    Focus(Categorized(), m_demo.pLogFile);
    CVzPropertyGridTipBar& bar = TipBar();
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    CClientDC dcScreen(&bar);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, rcClient.Width(), rcClient.Height());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    bar.SendMessage(WM_PRINTCLIENT, WPARAM(dc.GetSafeHdc()), PRF_CLIENT);
    int nLabelPixels = 0;
    for (int y = 0; y < rcClient.Height(); ++y)
        for (int x = 0; x < rcClient.Width(); ++x)
            nLabelPixels += dc.GetPixel(x, y) == CLabelColourTheme::kLabelColour;
    dc.SelectObject(pOld);
    EXPECT_GT(nLabelPixels, 20) << "the tip's text is not in the theme's label colour";
}

TEST_F(PropertyGridBars, ComboBarListsStoresWithoutChangingWhatIsShown)
{
    auto& combo = *static_cast<CVzPropertyGridComboBoxBar*>(
        m_ctrl.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridComboBoxBar)));
    CVzPropertyStore other(_T("Other meter"));
    EXPECT_EQ(0, combo.InsertStore(&other, 0));
    EXPECT_EQ(2, combo.GetStoreCount());
    EXPECT_EQ(1, combo.GetCurSel());
    EXPECT_EQ(m_demo.pStore.get(), m_ctrl.GetPropertyStore());
    // Choosing the other entry shows its store.
    combo.SetCurSel(0);
    m_ctrl.SendMessage(WM_COMMAND, MAKEWPARAM(CVzPropertyGridCtrl::kComboBarId, CBN_SELENDOK),
                       reinterpret_cast<LPARAM>(combo.m_hWnd));
    EXPECT_EQ(&other, m_ctrl.GetPropertyStore());
    // Removing the shown store leaves it shown.
    EXPECT_TRUE(combo.RemoveStore(0));
    EXPECT_FALSE(combo.RemoveStore(5));
    EXPECT_EQ(&other, m_ctrl.GetPropertyStore());
    m_ctrl.SetPropertyStore(m_demo.pStore.get());
}

TEST_F(PropertyGridBars, ToolBarButtonsSwitchTheViewsAsRadioButtons)
{
    ShowView(CVzPropertyGridCtrl::kSortedId);
    EXPECT_TRUE(Sorted().IsWindowVisible());
    EXPECT_EQ(Sorted().m_hWnd, ::GetFocus());
    ShowView(CVzPropertyGridCtrl::kCategorizedId);
    EXPECT_TRUE(Categorized().IsWindowVisible());
    EXPECT_FALSE(Sorted().IsWindowVisible());
}

} // namespace

namespace {

// A bar that takes F5 and records the messages offered to it.
class KeyTakingBar : public CVzControlBar
{
public:
    KeyTakingBar() { m_bKeepObjectOnDestroy = true; }
    ~KeyTakingBar() override
    {
        if (m_hWnd)
            DestroyWindow();
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        m_offered.push_back(pMsg->message);
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5;
    }
    std::vector<UINT> m_offered;
};

// The slider of an auto-hidden bar, taking F5 as the bar does.
// A slider deletes itself with its window: made on the heap.
class KeyTakingSlider : public CVzDynAutoHideSlider
{
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        m_offered.push_back(pMsg->message);
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5;
    }
    std::vector<UINT> m_offered;
};

TEST_F(PropertyGridBars, ParentAndChildBarsSeeTheControlsMessagesFirst)
{
    MSG key = {Categorized().m_hWnd, WM_KEYDOWN, VK_F5, 0};
    MSG other = {Categorized().m_hWnd, WM_KEYDOWN, VK_F6, 0};
    MSG mouse = {Categorized().m_hWnd, WM_MOUSEMOVE, 0, 0};
    CWnd& ctrl = m_ctrl;

    KeyTakingBar child;
    ASSERT_TRUE(child.CreateBar(nullptr, &m_ctrl, 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    EXPECT_TRUE(ctrl.PreTranslateMessage(&key));
    EXPECT_FALSE(ctrl.PreTranslateMessage(&other));
    EXPECT_FALSE(ctrl.PreTranslateMessage(&mouse));
    EXPECT_EQ(child.m_offered, (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_MOUSEMOVE}));
    m_ctrl.ShowWindow(SW_HIDE);
    EXPECT_FALSE(ctrl.PreTranslateMessage(&key)) << "a hidden control asks no child bar";
    EXPECT_EQ(child.m_offered.size(), 3u);
    m_ctrl.ShowWindow(SW_SHOW);
    child.DestroyWindow();

    // Docked in a bar: only keys go to the bar first.
    KeyTakingBar parent;
    ASSERT_TRUE(
        parent.CreateBar(nullptr, CWnd::FromHandle(m_hDialog), 0xE901, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    m_ctrl.SetParent(&parent);
    EXPECT_TRUE(ctrl.PreTranslateMessage(&key));
    EXPECT_FALSE(ctrl.PreTranslateMessage(&mouse));
    EXPECT_EQ(parent.m_offered, (std::vector<UINT>{WM_KEYDOWN}));

    // In an auto-hide slider: the same hand-off.
    KeyTakingSlider* pSlider = new KeyTakingSlider;
    ASSERT_TRUE(pSlider->CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE,
                                  RECT{0, 0, 200, 200}, CWnd::FromHandle(m_hDialog), 0xE902));
    m_ctrl.SetParent(pSlider);
    EXPECT_TRUE(ctrl.PreTranslateMessage(&key));
    EXPECT_FALSE(ctrl.PreTranslateMessage(&other));
    EXPECT_FALSE(ctrl.PreTranslateMessage(&mouse));
    EXPECT_EQ(pSlider->m_offered, (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN}));
    m_ctrl.SetParent(CWnd::FromHandle(m_hDialog));
    pSlider->DestroyWindow();
}

} // namespace
