// A docked tool bar in customize mode takes its dock row (column) to itself and shows every button,
// in rows or in columns; wrapped rows are set apart by the theme's row gap with their separator's line
// between them; the bar's minimum size; the field being resized is framed.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "tests/support/PngWriter.h"
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"

namespace {

// Every button of the bar but separators and the content-expand button.
std::vector<CRect> CommandButtonRects(const CVzToolControlBar& bar)
{
    // A button that does not show is kept as an empty rectangle rather than skipped, so callers
    // can tell that it is hidden.
    std::vector<CRect> rects;
    for (int i = 0; i < bar.GetButtonCount(); ++i) {
        const CVzBarButton* pButton = bar.GetButton(i);
        // The content-expand button stands in the bar's own button list, so it has to be left out
        // by comparing pointers.
        if (pButton != bar.GetContentExpandButton() && !pButton->IsSeparator())
            rects.push_back(pButton->IsVisible() ? pButton->GetRect() : CRect(0, 0, 0, 0));
    }
    return rects;
}

// A bar without a content-expand button counts as hiding nothing.
bool NothingHidden(const CVzToolControlBar& bar)
{
    const CVzBarContentExpandButton* pChevron = bar.GetContentExpandButton();
    return !pChevron || pChevron->m_arrHidden.GetSize() == 0;
}

// The bar's client area painted into a bitmap; the pixels row by row.
std::vector<COLORREF> PaintBar(CVzToolControlBar& bar, CSize& size)
{
    CRect rcClient;
    bar.GetClientRect(rcClient);
    size = rcClient.Size();
    CClientDC dcScreen(&bar);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would lose the colours.
    bitmap.CreateCompatibleBitmap(&dcScreen, size.cx, size.cy);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    bar.DoPaint(&dc);
    std::vector<COLORREF> pixels;
    // The pixel at x, y ends up at index y * size.cx + x, which the tests rely on to look into a
    // rectangle.
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    // The bitmap must be out of the DC before both are destroyed, as GDI does not delete a
    // selected bitmap.
    dc.SelectObject(pOld);
    return pixels;
}

class ToolBarFullRowTest : public CustomizeModeTest
{
protected:
    // Returns void because the ASSERT macros leave the function with a plain return.
    static void WritePicture(HWND hWnd, const char* pszName)
    {
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(hWnd, capture, TRUE));
        EXPECT_TRUE(WindowTest::WritePng(capture, PicturePath(pszName).wstring()));
    }
    // Runs even after a failed ASSERT has ended a test early, so a theme set by one test does not
    // reach the next.
    void TearDown() override
    {
        CustomizeModeTest::TearDown();
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }
    void Relayout()
    {
        // A layout can depend on the sizes the previous pass left, so it is repeated, with the
        // message queue emptied each time, to let it settle.
        for (int i = 0; i < 3; ++i) {
            m_pFrame->RecalcLayout();
            WindowTest::PumpUntilIdle();
        }
    }
};

TEST_F(ToolBarFullRowTest, InCustomizeModeEachDockedBarTakesItsRowAndShowsEveryButton)
{
    m_pFrame->SetWindowPos(nullptr, 0, 0, 200, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Relayout();
    EXPECT_FALSE(m_pFirst->IsFullRowLayout());
    // Establishes the starting point: if the narrow frame hid nothing, showing the buttons in
    // customize mode would prove nothing.
    EXPECT_FALSE(NothingHidden(*m_pFirst)) << "outside customize mode a narrow frame hides buttons";
    Open();
    Relayout();
    for (CVzToolControlBar* pBar : {m_pFirst, m_pSecond}) {
        EXPECT_TRUE(pBar->IsFullRowLayout());
        EXPECT_TRUE(NothingHidden(*pBar));
        CRect rcClient;
        pBar->GetClientRect(rcClient);
        for (const CRect& rc : CommandButtonRects(*pBar)) {
            EXPECT_FALSE(rc.IsRectEmpty()) << "every button shows";
            EXPECT_LE(rc.right, rcClient.right);
        }
    }
    CRect rcFirst, rcSecond;
    m_pFirst->GetWindowRect(rcFirst);
    m_pSecond->GetWindowRect(rcSecond);
    // IntersectRect returns nonzero when two rectangles overlap, so this expects the bars to lie
    // clear of each other.
    EXPECT_FALSE(CRect().IntersectRect(rcFirst, rcSecond));
    // Buttons of one row share their top, so the number of different tops tells how many rows
    // there are.
    std::set<int> tops;
    for (const CRect& rc : CommandButtonRects(*m_pFirst))
        tops.insert(rc.top);
    EXPECT_GT(tops.size(), 1u) << "the first bar wraps its buttons into rows";
    m_pSite->CloseCustomizeMode();
    EXPECT_FALSE(m_pFirst->IsFullRowLayout());
    // Being in customize mode is not enough: the bar must also be docked to take a full row.
    m_pFrame->FloatControlBar(m_pSecond, CPoint(300, 300));
    Open();
    EXPECT_FALSE(m_pSecond->IsFullRowLayout()) << "a floating bar keeps its own rows";
}

TEST_F(ToolBarFullRowTest, TheThemeSetsAFullRowBarsButtonsAndContentExpandButtonOff)
{
    struct Case
    {
        const char* pszTheme;
        // A factory rather than an object, so that a theme is created just when its case hands it
        // to the holder.
        std::function<CVzPaintManager*()> make;
        int nButtonTop, nChevronShift;
    };
    const Case cases[] = {
        {"Office 2000", [] { return new CVzPaintManager; }, 1, -1},
        {"Office XP", [] { return new CVzPaintManagerXP; }, 1, -1},
        {"native", [] { return new CVzPaintManagerNativeXP; }, 2, 0},
    };
    // Customize mode stays open through the cases, so each theme change has to lay out a bar that
    // already takes the full row.
    Open();
    for (const Case& c : cases) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(c.make()));
        Relayout();
        CPoint ptOffset(0, 0);
        // The theme's own button offset is added to the table's value, so nButtonTop holds just
        // what the full-row layout contributes.
        g_PaintManagerHolder.GetPaintManager()->GetToolBarButtonOffset(ptOffset, true);
        EXPECT_EQ(CommandButtonRects(*m_pSecond).front().top, c.nButtonTop + ptOffset.y) << c.pszTheme;
        CRect rcClient;
        m_pSecond->GetClientRect(rcClient);
        // A shift of -1 puts the button one pixel above the client area's top; the native theme
        // leaves it level.
        EXPECT_EQ(m_pSecond->GetContentExpandButton()->GetRect().top, rcClient.top + c.nChevronShift)
            << c.pszTheme;
    }
}

TEST_F(ToolBarFullRowTest, AVerticalBarInCustomizeModeStandsItsButtonsInColumnsFromTheRight)
{
    // Docked at the left the bar stands its buttons in one column; in customize mode it wraps them
    // into columns of its height instead of hiding the ones that do not fit.
    ASSERT_TRUE(m_pFirst->DockControlBarInCircle(kLeft, 1, nullptr, false));
    // A height of 200 is too little for one column of the first bar's buttons, which the check
    // after the layout confirms.
    m_pFrame->SetWindowPos(nullptr, 0, 0, 640, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Relayout();
    ASSERT_FALSE(NothingHidden(*m_pFirst));
    Open();
    Relayout();
    ASSERT_TRUE(m_pFirst->IsFullRowLayout());
    EXPECT_TRUE(NothingHidden(*m_pFirst));
    const std::vector<CRect> rects = CommandButtonRects(*m_pFirst);
    CRect rcClient;
    m_pFirst->GetClientRect(rcClient);
    // The set sorts the left edges in ascending order, so its last element is the rightmost column
    // and neighbours in it are neighbouring columns.
    std::set<int> lefts;
    for (const CRect& rc : rects) {
        EXPECT_FALSE(rc.IsRectEmpty()) << "every button shows";
        EXPECT_LE(rc.bottom, rcClient.bottom);
        lefts.insert(rc.left);
    }
    // With a single column the spacing loop below would compare nothing and pass.
    ASSERT_GT(lefts.size(), 1u) << "the buttons stand in more than one column";
    EXPECT_EQ(rects.front().left, *lefts.rbegin()) << "the first column is the rightmost";
    // Equal buttons: each column's left edge lies a button width and the row gap left of the next's.
    const int nGap = g_PaintManagerHolder.GetPaintManager()->GetToolBarExtraSpace(m_pFirst);
    for (auto it = lefts.begin(); std::next(it) != lefts.end(); ++it)
        EXPECT_EQ(*std::next(it) - *it, rects.front().Width() + nGap);
    WritePicture(m_pFirst->m_hWnd, "vertical-columns.png");
}

TEST_F(ToolBarFullRowTest, FloatingRowsAreSetApartByTheRowGapWithTheirSeparatorsLineBetween)
{
    // The gap and the separator's line come from the theme, so the test fixes which one is in use.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
    m_pFrame->FloatControlBar(m_pFirst, CPoint(300, 300));
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(m_pFirst->IsFloating());
    // Rows: New Open | Save, separator | Connect Disconnect | ...
    // Sized as its floating frame sizes it: inside the frame's layout, which a resize elsewhere would ask for.
    CFrameWnd* pMiniFrame = m_pFirst->GetParentFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    pMiniFrame->m_bInRecalcLayout = TRUE;
    m_pFirst->SetWindowPos(nullptr, 0, 0, 80, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // MFC's CFrameWnd::RecalcLayout returns at once while this flag is set, so leaving it set
    // would keep the frame from laying out again.
    pMiniFrame->m_bInRecalcLayout = FALSE;
    // Wrapping decides where rows end; the button rectangles are read after the layout that
    // follows it.
    m_pFirst->WrapToWidth(50, CVzToolControlBar::kNoLimit);
    m_pFirst->RecalcButtonLayout();
    const int nGap = g_PaintManagerHolder.GetPaintManager()->GetToolBarExtraSpace(m_pFirst);
    // The band checks below look at nGap pixel rows, so with a gap of 0 they would see no pixels
    // at all.
    ASSERT_GT(nGap, 0);
    const CRect rcOpen = m_pFirst->GetButtonRect(1), rcSave = m_pFirst->GetButtonRect(2);
    const CRect rcConnect = m_pFirst->GetButtonRect(4);
    ASSERT_TRUE(m_pFirst->GetButton(3)->IsSeparator());
    // Floating made the bar narrow for a moment; the separator behind the buttons it hid then is back.
    EXPECT_FALSE(m_pFirst->GetButtonStyle(3) & CVzBarButton::kStyleHidden);
    // The break sits on the separator, not on Save, which makes this the row that has a line below
    // it.
    ASSERT_TRUE(m_pFirst->GetButton(3)->IsWrap(m_pFirst->GetWrapKind()));
    EXPECT_EQ(rcSave.top, rcOpen.bottom + nGap);
    // The same gap as after a row that ends at a button: the separator's line is drawn inside the
    // gap and adds no height.
    EXPECT_EQ(rcConnect.top, rcSave.bottom + nGap);
    CSize size;
    const std::vector<COLORREF> pixels = PaintBar(*m_pFirst, size);
    // A band of bare background has a single colour, so a second colour means that a line was
    // drawn. The size.cy limit keeps the index inside the pixel vector when the band reaches past
    // the bottom.
    const auto bandHasLine = [&](int nTop) {
        std::set<COLORREF> colors;
        for (int y = nTop; y < nTop + nGap && y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                colors.insert(pixels[size_t(y * size.cx + x)]);
        return colors.size() > 1;
    };
    EXPECT_FALSE(bandHasLine(rcOpen.bottom)) << "a row that ends at a button has no line below";
    EXPECT_TRUE(bandHasLine(rcSave.bottom)) << "a row that ends at a separator has its line below";
    WindowTest::CCapture capture;
    capture.nWidth = size.cx;
    capture.nHeight = size.cy;
    // COLORREF keeps red in the lowest byte, while the capture takes it in the third: RGB(255, 0,
    // 0) is 0x0000FF and becomes 0xFF0000.
    for (const COLORREF color : pixels)
        capture.pixels.push_back(DWORD(GetRValue(color)) << 16 | DWORD(GetGValue(color)) << 8 | GetBValue(color));
    EXPECT_TRUE(WindowTest::WritePng(capture, PicturePath("floating-rows.png").wstring()));
}

TEST_F(ToolBarFullRowTest, TheMinimumSizeKeepsTheContentExpandButtonAndTheNarrowestButton)
{
    Relayout();
    const CVzBarContentExpandButton* pChevron = m_pFirst->GetContentExpandButton();
    ASSERT_NE(pChevron, nullptr);
    int nNarrowest = INT_MAX;
    // A hidden button would come back with width 0 and win here, so the buttons have to show at
    // the frame's normal width.
    for (const CRect& rc : CommandButtonRects(*m_pFirst))
        nNarrowest = std::min(nNarrowest, rc.Width());
    CRect rcWindow, rcClient;
    m_pFirst->GetWindowRect(rcWindow);
    m_pFirst->GetClientRect(rcClient);
    const CSize size = m_pFirst->GetMinSize();
    // The window's width less the client's is what the borders take; the button widths alone would
    // come out short by that much.
    EXPECT_EQ(size.cx, pChevron->GetRect().Width() + nNarrowest + rcWindow.Width() - rcClient.Width());
    // The height is that of the content-expand button alone, however tall the other buttons are.
    EXPECT_EQ(size.cy, pChevron->GetRect().Height());
}

TEST_F(ToolBarFullRowTest, TheFieldBeingResizedIsFramedAtItsFirstButton)
{
    Open();
    Relayout();
    CSize size;
    // Painted once before the field is set and once after, so that differing pixels can come from
    // nothing but the frame.
    const std::vector<COLORREF> before = PaintBar(*m_pSecond, size);
    CVzCustomizeCmdTreeNode node(ID_BARS_CONNECT, ID_BARS_CONNECT);
    m_pSite->m_pResizingField = &node;
    const std::vector<COLORREF> after = PaintBar(*m_pSecond, size);
    // The node lives on this function's stack, so the site's pointer is cleared as soon as the
    // second picture is taken.
    m_pSite->m_pResizingField = nullptr;
    const CRect rcConnect = m_pSecond->GetButtonRect(m_pSecond->CommandToIndex(ID_BARS_CONNECT));
    const CRect rcNew = m_pSecond->GetButtonRect(m_pSecond->CommandToIndex(ID_BARS_NEW));
    // The rectangle is clipped to the picture before its pixels are indexed. One that lies wholly
    // outside gives false, so the framed button must be in view for the check to pass.
    const auto changedIn = [&](const CRect& rc) {
        for (int y = std::max(0L, rc.top); y < std::min<LONG>(rc.bottom, size.cy); ++y)
            for (int x = std::max(0L, rc.left); x < std::min<LONG>(rc.right, size.cx); ++x)
                if (before[size_t(y * size.cx + x)] != after[size_t(y * size.cx + x)])
                    return true;
        return false;
    };
    EXPECT_TRUE(changedIn(rcConnect)) << "the resized field's button is framed";
    EXPECT_FALSE(changedIn(rcNew)) << "other buttons are not";
}

// Rows of a bar that lays out right to left end at the right, short of the content-expand button.
class CRightToLeftToolBar : public CVzToolControlBar
{
public:
    bool IsRightToLeftLayout() const override { return true; }
};

TEST_F(ToolBarFullRowTest, RightToLeftRowsAreAlignedToTheRight)
{
    auto* pBar = new CRightToLeftToolBar;
    // MFC then deletes the object with its window, so the DestroyWindow call at the end also frees
    // the bar and pBar must not be used after it.
    pBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pBar->CreateBar(_T("Third"), m_pFrame, kSecondBarId + 1, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    // Id 0 makes a separator, so New is button 0, the separator 1 and Connect 2.
    const UINT ids[] = {ID_BARS_NEW, 0, ID_BARS_CONNECT};
    ASSERT_TRUE(pBar->SetButtons(ids, int(std::size(ids))));
    pBar->SetWindowPos(nullptr, 0, 0, 300, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->RecalcButtonLayout();
    // Outside a dock bar the bar floats: its buttons sit 2 pixels in from the left.
    ASSERT_TRUE(pBar->IsFloating());
    CRect rcClient;
    pBar->GetClientRect(rcClient);
    const CRect rcNew = pBar->GetButtonRect(0), rcConnect = pBar->GetButtonRect(2);
    // The last button ends 5 pixels short of the client's right edge; the 2 added back is the
    // inset of a floating bar.
    EXPECT_EQ(rcConnect.right, rcClient.right - 7 + 2);
    // New still ends where the separator begins, so the shift to the right opened no space between
    // the buttons.
    EXPECT_EQ(rcNew.right, pBar->GetButtonRect(1).left) << "the row moves as a block";
    pBar->DestroyWindow();
}

} // namespace
