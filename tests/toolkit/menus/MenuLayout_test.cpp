// Menu geometry: item measuring at 96 DPI, which items the layout shows, the window size, item bands
// and hit tests.
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/notify/VzRibbonFileButtonData.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>
#include <utility>
#include <vector>

using MenuTest::CProfileWindow;
using ITEM = CVzPopupMenuWnd::MENUITEMDATA;

namespace {

// Measures one line of text. DT_CALCRECT draws nothing and only sets the rectangle, which starts
// at 0, 0, so its right and bottom are the width and height.
SIZE TextExtent(HFONT hFont, LPCWSTR lpszText)
{
    HDC hDC = ::GetDC(nullptr);
    // The previous font is selected again before the device context is released, so that hFont
    // does not stay selected in it.
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    RECT rc = {0, 0, 0, 0};
    ::DrawTextW(hDC, lpszText, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    return {rc.right, rc.bottom};
}

// Sets up a root menu, a theme and a 16-pixel icon for tests that mostly work without a menu
// window. Text sizes are measured with the theme's font at run time, while the added pixel
// constants are fixed numbers.
class MenuLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTheme = GetPaintManager();
        ASSERT_NE(m_pTheme, nullptr);
        // Scaling 100 must give 100 again. At any other resolution the fixed pixel numbers would
        // not hold, so the tests stop here instead of failing one by one.
        ASSERT_EQ(m_pTheme->ScaleForDpi(100, 0), 100) << "the layout numbers are for 96 DPI";
        MenuTest::MakeRoot(m_menu, m_window.Get());
        ASSERT_TRUE(MenuTest::MakeSolidIcon(m_icon, RGB(0, 128, 0), 16));
    }
    HFONT NormalFont() const { return HFONT(m_pTheme->fontNormal.GetSafeHandle()); }

    // Borrowed from GetPaintManager; the fixture does not delete it.
    CVzPaintManager* m_pTheme = nullptr;
    CProfileWindow m_window;
    CVzPopupMenuWnd m_menu;
    CVzCmdIcon m_icon;
};

} // namespace

TEST_F(MenuLayoutTest, PlainItemWithAnIcon)
{
    ASSERT_TRUE(m_menu.ItemInsertSpecial(10, -1, L"&Open", L"", &m_icon));
    const ITEM& item = m_menu.ItemGetInfo(0);
    const SIZE text = TextExtent(NormalFont(), L"Open");
    // The largest of text plus 4, icon plus 4 and the minimum of 22 wins. A text 15 pixels high
    // gives max(19, 20, 22) = 22.
    const int nHeight = std::max({int(text.cy) + 4, 16 + 4, 22});
    EXPECT_EQ(item.m_nMeasuredHeight, nHeight);
    // The icon column is the row height plus 2; the width is text + 4 + 26 + column + 16.
    EXPECT_EQ(item.m_nIconColumnWidth, nHeight + 2);
    // With a row height of 22 the icon column is 24, which makes the item 70 pixels wider than its
    // text.
    EXPECT_EQ(item.m_nMeasuredWidth, text.cx + 4 + 26 + nHeight + 2 + 16);
}

TEST_F(MenuLayoutTest, LargeIconsDoubleTheIcon)
{
    // The option is static, so it is on only around the insert, which measures the item, and is
    // off again before the first check can fail.
    CVzPopupMenuWnd::g_OptLargeIcons = true;
    ASSERT_TRUE(m_menu.ItemInsertSpecial(10, -1, L"&Open", L"", &m_icon));
    CVzPopupMenuWnd::g_OptLargeIcons = false;
    const ITEM& item = m_menu.ItemGetInfo(0);
    // The 16-pixel icon counts as 32, and the usual 4 pixels make that 36; the column must hold at
    // least the 32 of the icon.
    EXPECT_GE(item.m_nMeasuredHeight, 36);
    EXPECT_GE(item.m_nIconColumnWidth, 32);
}

TEST_F(MenuLayoutTest, ExtendedTextAddsItsHeightAndTwoPixels)
{
    // A loose item outside the menu's list: its id and the unbound flag are set by hand, and it
    // has to be measured by hand too.
    ITEM item(&m_menu);
    item.m_nCmdId = 10;
    item.m_nFlagsC |= ITEM::kC_Unbound;
    item.SetText(L"Title");
    item.SetExtendedText(L"A longer description line");
    item.MeasureItem();
    const int nLine = TextExtent(NormalFont(), L"Title").cy;
    // Two lines, 2 pixels for the extended text and the usual 4: a line of 15 pixels gives 30 + 2
    // + 4 = 36.
    EXPECT_EQ(item.m_nMeasuredHeight, std::max(nLine * 2 + 2 + 4, 22));
    // A large item without extended text is measured twice as high.
    ITEM large(&m_menu);
    large.m_nCmdId = 11;
    large.m_nFlagsC |= ITEM::kC_Unbound;
    large.m_nFlagsB |= ITEM::kB_Large;
    large.SetText(L"Title");
    large.MeasureItem();
    // Twice the text height but without the 2 pixels for an extended text, so a line of 15 gives
    // 34.
    EXPECT_EQ(large.m_nMeasuredHeight, std::max(nLine * 2 + 4, 22));
}

TEST_F(MenuLayoutTest, HiddenAcceleratorsDoNotWidenTheItem)
{
    ASSERT_TRUE(m_menu.ItemInsertSpecial(10, -1, L"&Open", L"Ctrl+Shift+O"));
    const int nWithAccel = m_menu.ItemGetInfo(0).m_nMeasuredWidth;
    m_menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_HIDE_ACCEL_TEXT);
    // Measured again once the flag is set, so that the two widths differ by that flag alone.
    m_menu.ItemGetInfo(0).MeasureItem();
    // The difference is exactly the width of the accelerator text, so no gap of its own is added
    // for it.
    EXPECT_EQ(nWithAccel - m_menu.ItemGetInfo(0).m_nMeasuredWidth,
              TextExtent(NormalFont(), L"Ctrl+Shift+O").cx);
}

TEST_F(MenuLayoutTest, IconColumnTakesTheWidestItem)
{
    ASSERT_TRUE(m_menu.ItemInsertSpecial(10, -1, L"Plain"));
    ASSERT_TRUE(m_menu.ItemInsertSpecial(11, -1, L"Extended"));
    // Widens the column of one item by hand; PrepareItems must carry that width over to the other.
    m_menu.ItemGetInfo(1).m_nIconColumnWidth = 40;
    const int nOldWidth = m_menu.ItemGetInfo(0).m_nMeasuredWidth,
              nOldColumn = m_menu.ItemGetInfo(0).m_nIconColumnWidth;
    m_menu.PrepareItems();
    EXPECT_EQ(m_menu.ItemGetInfo(0).m_nIconColumnWidth, 40);
    // The item grows by just as much as its column: from a column of 24 it would become 16 pixels
    // wider.
    EXPECT_EQ(m_menu.ItemGetInfo(0).m_nMeasuredWidth, nOldWidth + 40 - nOldColumn);
}

TEST_F(MenuLayoutTest, BandsStackAndTheLastIsOnePixelShorter)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_menu.ItemInsertSpecial(10 + i, -1, L"Item"));
    RECT rcWindow;
    // No window exists here. The position and the window rectangle are calculated first, because
    // the item bands read below depend on them.
    m_menu.CalcTrackPosition(false);
    m_menu.CalcWindowRect(rcWindow);
    RECT band[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_menu.GetItemRect(i, band[i]));
    const int nHeight = m_menu.ItemGetInfo(0).GetMeasuredHeight();
    EXPECT_EQ(band[0].bottom - band[0].top, nHeight);
    // The bands follow each other without a gap.
    EXPECT_EQ(band[1].top, band[0].top + nHeight);
    EXPECT_EQ(band[2].bottom - band[2].top, nHeight - 1);
    RECT inner;
    ASSERT_TRUE(m_menu.GetItemRect(1, inner, true));
    // The middle of the item, so that the result does not hang on which band owns a border pixel.
    const POINT ptInside = {(inner.left + inner.right) / 2, (inner.top + inner.bottom) / 2};
    EXPECT_EQ(m_menu.HitTestItem(ptInside), 1);
    EXPECT_EQ(m_menu.HitTestItem({-5, -5}), CVzPopupMenuWnd::kAreaNone);
}

TEST_F(MenuLayoutTest, SeparatorsNeverLeadRepeatOrEnd)
{
    ASSERT_TRUE(m_menu.ItemInsert(0));
    ASSERT_TRUE(m_menu.ItemInsertSpecial(10, -1, L"A"));
    ASSERT_TRUE(m_menu.ItemInsert(0));
    ASSERT_TRUE(m_menu.ItemInsert(0));
    ASSERT_TRUE(m_menu.ItemInsertSpecial(11, -1, L"B"));
    ASSERT_TRUE(m_menu.ItemInsert(0));
    // The items are separator, A, separator, separator, B, separator. The one at 0 leads, the one
    // at 3 repeats its neighbour and the one at 5 ends the menu, so only 1, 2 and 4 are shown.
    const bool displayed[] = {false, true, true, false, true, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m_menu.ItemIsDisplayed(i), displayed[i]) << i;
    // A separator left out for its position is not a command waiting to be shown, so it brings up
    // no expand button.
    EXPECT_FALSE(m_menu.GetMenuState() & CVzPopupMenuWnd::kStateExpandButton);
    // Two items and one separator make up the height; the separators left out take no room.
    EXPECT_EQ(m_menu.GetContentSize().cy,
              m_menu.ItemGetInfo(1).GetMeasuredHeight() * 2 + m_menu.ItemGetInfo(2).GetMeasuredHeight());
}

TEST_F(MenuLayoutTest, AMenuOfHiddenItemsShowsOnlyTheExpandButton)
{
    // A bound sub-menu item whose sub-menu shows nothing is hidden.
    CVzPopupMenuWnd* pEmpty = new CVzPopupMenuWnd;
    // The sub-menu belongs to m_menu from here on. It stays without items, which is what hides the
    // item that holds it.
    ASSERT_TRUE(m_menu.ItemInsertSubMenu(pEmpty, -1, L"Empty"));
    m_menu.PrepareItems();
    EXPECT_FALSE(m_menu.ItemIsDisplayed(0));
    EXPECT_TRUE(m_menu.GetMenuState() & CVzPopupMenuWnd::kStateExpandButton);
    // With no item shown there is no item width to go by, and the content is 80 pixels wide.
    EXPECT_EQ(m_menu.GetContentSize().cx, 80);
    RECT m;
    m_menu.ApplyBorderMetrics(m);
    const SIZE size = m_menu.CalcPopupSize();
    // The height consists of the borders, the shadow, the expand button and 2 pixels; the hidden
    // item adds nothing.
    EXPECT_EQ(size.cy, m.top + m.bottom + m_menu.GetShadowSize() + m_pTheme->GetMenuExpandButtonHeight() + 2);
}

TEST_F(MenuLayoutTest, TheButtonLayoutSetsButtonsInRowsEndingAtRowBreaksAndSeparators)
{
    m_menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT);
    for (int nId : {10, 11, 12})
        ASSERT_TRUE(m_menu.ItemInsertSpecial(nId, -1, L"", L"", &m_icon));
    ASSERT_TRUE(m_menu.ItemInsert(0, -1));
    ASSERT_TRUE(m_menu.ItemInsertSpecial(13, -1, L"&Text", L"", &m_icon));
    // A row break belongs to the last button of its row. After this call the rows are 0 and 1,
    // then 2 alone, then the separator at 3, then the text button at 4.
    m_menu.ItemSetRowBreak(1, true);
    m_menu.PrepareItems();
    RECT rcWindow;
    m_menu.CalcTrackPosition(false);
    m_menu.CalcWindowRect(rcWindow);
    RECT rc[5];
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(m_menu.GetItemRect(i, rc[i], true)) << i;
        EXPECT_TRUE(m_menu.ItemIsToolButton(i)) << i;
    }
    EXPECT_TRUE(m_menu.ItemGetInfo(0).m_nFlagsC & ITEM::kC_ImageOnly) << "no text: an image-only button";
    EXPECT_FALSE(m_menu.ItemGetInfo(4).m_nFlagsC & ITEM::kC_ImageOnly);
    EXPECT_EQ(rc[1].top, rc[0].top) << "one row up to the row break";
    // Buttons in one row stand 2 pixels apart.
    EXPECT_EQ(rc[1].left, rc[0].right + 2);
    EXPECT_GE(rc[2].top, rc[1].bottom) << "the row break starts a new row";
    EXPECT_EQ(rc[2].left, rc[0].left);
    EXPECT_GT(rc[3].right - rc[3].left, rc[2].right - rc[2].left) << "a separator spans the content";
    EXPECT_GT(rc[3].top, rc[2].top);
    // The next row may overlap the separator's last pixel line, hence the 1.
    EXPECT_GE(rc[4].top, rc[3].bottom - 1) << "after a separator a new row";
    EXPECT_GT(rc[4].right - rc[4].left, rc[0].right - rc[0].left) << "a button with text is wider";
    // Button 2 starts at the same left edge as button 0, so a hit test that went by the column
    // alone would answer 0.
    const POINT ptThird = {(rc[2].left + rc[2].right) / 2, (rc[2].top + rc[2].bottom) / 2};
    EXPECT_EQ(m_menu.HitTestItem(ptThird), 2);
}

// Down and Up between rows of image-only buttons stay in the neighbouring row, also where that row
// begins or ends with a button that cannot be chosen: rows [0 1] [2 3] [4 5].
TEST_F(MenuLayoutTest, ArrowsBetweenButtonRowsStayInTheNextRowPastButtonsThatCannotBeChosen)
{
    m_menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT);
    for (int nId = 10; nId < 16; ++nId)
        ASSERT_TRUE(m_menu.ItemInsertSpecial(nId, -1, L"", L"", &m_icon));
    m_menu.ItemSetRowBreak(1, true);
    m_menu.ItemSetRowBreak(3, true);
    m_menu.PrepareItems();
    RECT rcWindow;
    m_menu.CalcTrackPosition(false);
    m_menu.CalcWindowRect(rcWindow);
    // From 1 the button straight below is 3; with 3 disabled the other button of that row, 2, is
    // taken, and the choice does not run on to the third row. Going up from 4, the button above is
    // 2; with 2 disabled the answer is 3 and not a button of the first row.
    const struct
    {
        const char* pszName;
        int nDisabled, nCurrent, nCode, nExpected;
    } cases[] = {
        {"down, no button at or right of the current one", 3, 1, CVzPopupMenuWnd::kFindNextRow, 2},
        {"down to the right column", 2, 1, CVzPopupMenuWnd::kFindNextRow, 3},
        {"up, no button left of the current one", 2, 4, CVzPopupMenuWnd::kFindPreviousRow, 3},
        {"up to the left column", 3, 5, CVzPopupMenuWnd::kFindPreviousRow, 2},
    };
    for (const auto& c : cases) {
        // Enables every button but one, so that the button disabled by the case before can be
        // chosen again.
        for (int i = 0; i < m_menu.ItemGetCount(); ++i)
            m_menu.ItemEnable(i, i != c.nDisabled);
        m_menu.SetCurrentIndex(c.nCurrent);
        EXPECT_EQ(m_menu.FindNextItem(c.nCode), c.nExpected) << c.pszName;
    }
}

// The option that lets the mouse rest on disabled items does not make them choosable: the keys pass them.
TEST_F(MenuLayoutTest, TheKeysPassDisabledCommandsAlsoWhenTheyMayBeHovered)
{
    // The scoped value puts the option back when the test ends, also when an assertion leaves it
    // early.
    const WindowTest::CScopedValue<bool> option(CVzPopupMenuWnd::g_OptSelectDisabledItems, true);
    for (int nId : {10, 11, 12})
        ASSERT_TRUE(m_menu.ItemInsertSpecial(nId, -1, L"Item", L"", &m_icon));
    // The disabled item stands between the other two, so both directions have to pass it.
    m_menu.ItemEnable(1, false);
    m_menu.PrepareItems();
    m_menu.SetCurrentIndex(0);
    EXPECT_EQ(m_menu.FindNextItem(CVzPopupMenuWnd::kFindNext), 2);
    m_menu.SetCurrentIndex(2);
    EXPECT_EQ(m_menu.FindNextItem(CVzPopupMenuWnd::kFindPrevious), 0);
}

TEST_F(MenuLayoutTest, WrappingButtonRowsKeepsEachRowWithinAQuarterOfTheTotal)
{
    m_menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT);
    for (int nId = 10; nId < 30; ++nId)
        ASSERT_TRUE(m_menu.ItemInsertSpecial(nId, -1, L"", L"", &m_icon));
    m_menu.PrepareItems();
    // Adds up the widths with 6 extra pixels for each button, the same sum that the check of each
    // row uses below.
    int nTotal = 0;
    for (int i = 0; i < m_menu.ItemGetCount(); ++i)
        nTotal += m_menu.ItemGetInfo(i).m_nMeasuredWidth + 6;
    ASSERT_GE(nTotal, 150);
    // A row may always be 150 pixels wide, and the quarter takes over once the total exceeds 600:
    // a total of 800 allows 200.
    const int nLimit = std::max(150, nTotal / 4);
    m_menu.WrapButtonRows(true);
    int nRow = 0, nRows = 1;
    for (int i = 0; i < m_menu.ItemGetCount(); ++i) {
        nRow += m_menu.ItemGetInfo(i).m_nMeasuredWidth + 6;
        EXPECT_LE(nRow, nLimit) << i;
        // A break on the very last button starts no further row, so it is not counted.
        if (m_menu.ItemIsRowBreak(i) && i + 1 < m_menu.ItemGetCount()) {
            ++nRows;
            nRow = 0;
        }
    }
    EXPECT_GT(nRows, 1);
    // Unwrapping must take all breaks away, not merely stop adding new ones.
    m_menu.WrapButtonRows(false);
    for (int i = 0; i < m_menu.ItemGetCount(); ++i)
        EXPECT_FALSE(m_menu.ItemIsRowBreak(i)) << i;
}

// The two buttons at the bottom of a file menu: the second (0x800000) right-aligned in the bottom
// border's strip, 7 pixels in from the right edge and 3 from the strip's top and bottom, the first
// (0x400000) left of it with a gap of 5; each as wide as the owner answers, 50 when nobody does. A
// menu without file-menu style has neither.
TEST_F(MenuLayoutTest, FileMenuButtonsStandRightAlignedInTheBottomBorder)
{
    // Wide enough for both buttons side by side.
    ASSERT_TRUE(m_menu.ItemInsertSpecial(10, -1, L"An item as wide as two bottom buttons and their gaps"));
    // The full set of flags; the cases below each take a single one out.
    const DWORD dwFileMenu = CVzPopupMenuWnd::TPMX_BAR_OWNED | CVzPopupMenuWnd::TPMX_FILE_MENU |
                             CVzPopupMenuWnd::TPMX_FILE_BUTTON_1 | CVzPopupMenuWnd::TPMX_FILE_BUTTON_2;
    // A notification window that measures the first button 80 wide.
    const HWND hWndOwner = ::CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWndOwner, nullptr);
    // Static because a lambda used as a window procedure cannot capture anything. It keeps the
    // former procedure, to which the remaining messages are passed on.
    static WNDPROC s_pfnStatic = nullptr;
    // The plus sign in front of the lambda turns it into a plain function pointer, which can then
    // be cast to LONG_PTR.
    s_pfnStatic = WNDPROC(::SetWindowLongPtrW(
        hWndOwner, GWLP_WNDPROC, LONG_PTR(+[](HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (nMessage == CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery) {
                auto* pQuery = reinterpret_cast<CVzRibbonFileButtonQueryData*>(wParam);
                // Only the first button gets an answer, which consists of the width and the
                // kAnswered flag. For the second the query stays as it came, so that button keeps
                // its 50 pixels.
                if (pQuery->m_dwCode == CVzPopupMenuWnd::TPMX_FILE_BUTTON_1) {
                    pQuery->m_nWidth = 80;
                    pQuery->m_nFlags |= CVzRibbonFileButtonQueryData::kAnswered;
                }
                return 0;
            }
            return ::CallWindowProcW(s_pfnStatic, hWnd, nMessage, wParam, lParam);
        })));
    const struct
    {
        const char* pszCase;
        DWORD dwFlags;
        HWND hWndNotification;
        int nExitWidth, nOptionsWidth; // 0: no such button
    } cases[] = {
        {"nobody answers", dwFileMenu, nullptr, 50, 50},
        {"the owner measures Options", dwFileMenu, hWndOwner, 50, 80},
        {"Options alone", dwFileMenu & ~CVzPopupMenuWnd::TPMX_FILE_BUTTON_2, nullptr, 0, 50},
        {"no file-menu style", dwFileMenu & ~CVzPopupMenuWnd::TPMX_FILE_MENU, nullptr, 0, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        // The flags and the notification window are set before the geometry is calculated again,
        // since the buttons of each case follow from both.
        m_menu.SetTrackFlags(test.dwFlags);
        m_menu.SetNotificationWnd(test.hWndNotification);
        m_menu.CalcTrackPosition(false);
        RECT rcWindow;
        m_menu.CalcWindowRect(rcWindow);
        RECT q, m;
        m_menu.GetPopupClientRect(q);
        m_menu.ApplyBorderMetrics(m);
        // The right edge of the next button, moving from right to left. With widths 50 and 80, the
        // second button covers the 50 pixels before this edge and the first ends 55 and begins 135
        // pixels before it.
        int nRight = q.right - 7;
        const int nTop = q.bottom - m.bottom + 3, nBottom = q.bottom - 3;
        // The second button comes first, because it is the one at the right.
        for (const auto& [nArea, nWidth] : {std::pair{CVzPopupMenuWnd::kAreaFileButton2, test.nExitWidth},
                                            std::pair{CVzPopupMenuWnd::kAreaFileButton1, test.nOptionsWidth}}) {
            RECT rc = {};
            ASSERT_EQ(m_menu.GetItemRect(nArea, rc), nWidth > 0) << nArea;
            // A missing button leaves nRight where it was, so the remaining one is expected at the
            // right edge itself, as in the case "Options alone".
            if (nWidth == 0)
                continue;
            EXPECT_EQ(rc.left, nRight - nWidth) << nArea;
            EXPECT_EQ(rc.right, nRight) << nArea;
            EXPECT_EQ(rc.top, nTop) << nArea;
            EXPECT_EQ(rc.bottom, nBottom) << nArea;
            // The button must not stick out at the left of the menu; the long item text in this
            // test is there to give it the room.
            ASSERT_GE(rc.left, q.left) << nArea;
            EXPECT_EQ(m_menu.HitTestItem({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}), nArea);
            nRight = rc.left - 5;
        }
    }
    // The menu lets go of the window before the window is destroyed.
    m_menu.SetNotificationWnd(nullptr);
    ::DestroyWindow(hWndOwner);
}

// A file menu of one short item is narrower than its two bottom buttons: it widens until both stand
// inside, the first one 5 pixels in from the left edge.
TEST_F(MenuLayoutTest, AFileMenuOfAShortItemWidensForItsBottomButtons)
{
    ASSERT_TRUE(m_menu.ItemInsertSpecial(10, -1, L"New"));
    m_menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_BAR_OWNED | CVzPopupMenuWnd::TPMX_FILE_MENU |
                         CVzPopupMenuWnd::TPMX_FILE_BUTTON_1 | CVzPopupMenuWnd::TPMX_FILE_BUTTON_2);
    m_menu.CalcTrackPosition(false);
    RECT rcWindow, q, m, rcOptions, rcExit;
    m_menu.CalcWindowRect(rcWindow);
    m_menu.GetPopupClientRect(q);
    m_menu.ApplyBorderMetrics(m);
    // Nobody measures the buttons: 50 each, 5 left of each, 7 at the right.
    const int nButtonsWidth = 7 + 2 * (50 + 5);
    // Confirms that the item alone would not fill that width; otherwise the buttons would fit
    // without any widening.
    ASSERT_LT(m.left + m.right + m_menu.GetContentSize().cx, nButtonsWidth) << "the items alone are narrower";
    ASSERT_TRUE(m_menu.GetItemRect(CVzPopupMenuWnd::kAreaFileButton1, rcOptions));
    ASSERT_TRUE(m_menu.GetItemRect(CVzPopupMenuWnd::kAreaFileButton2, rcExit));
    EXPECT_EQ(rcOptions.left, q.left + 5);
    EXPECT_EQ(rcExit.left, rcOptions.right + 5);
    EXPECT_EQ(rcExit.right, q.right - 7);
}

TEST_F(MenuLayoutTest, RarelyUsedCommandsHideUntilTheMenuExpands)
{
    // Command 11 never ran while 10 did: 11 falls below the profile's usage threshold.
    m_window.AddCommand(10, L"Often");
    m_window.AddCommand(11, L"Rarely");
    m_window.AddCommand(12, L"Rare sub-menu");
    // One use is enough to set command 10 apart from 11 and 12, which have none.
    g_CmdManager->CmdGetPtr(m_window.Profile(), 10)->IncrementUsage();
    CVzCustomizeCmdTreeNode often(10, 10), rarely(11, 11), rareSub(12, 12);
    ASSERT_TRUE(m_menu.ItemInsert(10));
    // The same command goes in twice: item 1 stays plain, while item 2 gets a toggle below, so any
    // difference between them comes from the toggle.
    ASSERT_TRUE(m_menu.ItemInsert(11));
    ASSERT_TRUE(m_menu.ItemInsert(11));
    CVzPopupMenuWnd* pSub = new CVzPopupMenuWnd;
    // With an item inside, the sub-menu is not hidden for being empty; if its item is hidden, the
    // unused command of its node is the reason.
    ASSERT_TRUE(pSub->ItemInsertSpecial(20, -1, L"Inside"));
    ASSERT_TRUE(m_menu.ItemInsertSubMenu(pSub, -1, L"Sub"));
    m_menu.ItemGetInfo(0).m_pCmdNode = &often;
    m_menu.ItemGetInfo(1).m_pCmdNode = &rarely;
    // A toggle keeps a command in view whatever its use.
    m_menu.ItemGetInfo(2).m_pCmdNode = &rarely;
    // The handler does nothing, since its mere presence is what counts here.
    m_menu.ItemGetInfo(2).m_pfnToggle = [](CVzPopupMenuWnd*, ITEM*) {};
    m_menu.ItemGetInfo(3).m_pCmdNode = &rareSub;

    m_menu.PrepareItems();
    const bool collapsed[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_menu.ItemIsDisplayed(i), collapsed[i]) << i;
    EXPECT_TRUE(m_menu.GetMenuState() & CVzPopupMenuWnd::kStateExpandButton);

    // Adds the flag to those already set; the items must be prepared again before the display
    // states follow it.
    m_menu.SetTrackFlags(m_menu.GetTrackFlags() | CVzPopupMenuWnd::TPMX_SHOW_ALL);
    m_menu.PrepareItems();
    RECT rcWindow;
    m_menu.CalcTrackPosition(false);
    m_menu.CalcWindowRect(rcWindow);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(m_menu.ItemIsDisplayed(i)) << i;
    CVzPopupMenuWnd::VisibleItems visible;
    m_menu.BuildVisibleItems(nullptr, visible);
    // All four items are in the list, so a position in it equals the item's index in the menu.
    ASSERT_EQ(visible.GetSize(), 4);
    constexpr BYTE kRare = CVzPopupMenuWnd::VisibleItemDefinition_t::kRarelyUsed;
    // A rarely used item keeps its mark while it is shown, so it can still be told apart. The
    // toggle item has no such mark, although its command is as unused as that of item 1.
    const bool rare[] = {false, true, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((visible[i].m_nFlags & kRare) != 0, rare[i]) << i;
    // The items hold plain pointers to nodes that live in this function, while the menu belongs to
    // the fixture and outlives them, so the pointers are taken out again.
    for (int i = 0; i < 4; ++i)
        m_menu.ItemGetInfo(i).m_pCmdNode = nullptr;
}

namespace {

// A menu that notes when its window leaves the screen.
class CHideNotingMenu : public CVzPopupMenuWnd
{
public:
    // The menu only ever sets this; a test clears it right before the step it wants to watch.
    bool m_bHidden = false;

protected:
    // Windows sends WM_WINDOWPOSCHANGED with SWP_HIDEWINDOW whenever a window is hidden, so this
    // also catches a hide that is undone before the test can look. The base class still gets the
    // message.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_WINDOWPOSCHANGED && (reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW))
            m_bHidden = true;
        return CVzPopupMenuWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(MenuLayoutTest, AnExpandingMenuLeavesTheScreenWhileItTakesItsNewPlace)
{
    m_window.AddCommand(10, L"Often");
    m_window.AddCommand(11, L"Rarely");
    g_CmdManager->CmdGetPtr(m_window.Profile(), 10)->IncrementUsage();
    CVzCustomizeCmdTreeNode often(10, 10), rarely(11, 11);
    CHideNotingMenu menu;
    MenuTest::MakeRoot(menu, m_window.Get());
    ASSERT_TRUE(menu.ItemInsert(10));
    ASSERT_TRUE(menu.ItemInsert(11));
    menu.ItemGetInfo(0).m_pCmdNode = &often;
    menu.ItemGetInfo(1).m_pCmdNode = &rarely;
    menu.PrepareItems();
    // Item 1 must be hidden at first; otherwise the expansion would have nothing to add and the
    // height could not grow.
    ASSERT_FALSE(menu.ItemIsDisplayed(1));
    menu.SetTrackPoint({50, 50});
    menu.CalcTrackPosition(false);
    ASSERT_TRUE(menu.CreatePopupWindow(m_window.Get()));
    menu.ShowWindow(SW_SHOWNA);
    RECT rcBefore, rcAfter;
    menu.GetWindowRect(&rcBefore);
    // Cleared after the window is shown, so that only a hide during ExpandMenu counts.
    menu.m_bHidden = false;
    menu.ExpandMenu();
    // The window is visible again when ExpandMenu returns, so the short absence can be seen only
    // through this note.
    EXPECT_TRUE(menu.m_bHidden);
    EXPECT_TRUE(menu.IsWindowVisible());
    EXPECT_TRUE(menu.ItemIsDisplayed(1));
    menu.GetWindowRect(&rcAfter);
    EXPECT_GT(rcAfter.bottom - rcAfter.top, rcBefore.bottom - rcBefore.top);
    menu.DestroyWindow();
    for (int i = 0; i < 2; ++i)
        menu.ItemGetInfo(i).m_pCmdNode = nullptr;
}

// The expansion is the menu's own animation: the site waits for it as for an opening menu. A second
// expansion (the auto-expand timer after the keyboard expanded the menu) changes no extent and only
// repaints: the window neither leaves the screen nor animates again.
TEST_F(MenuLayoutTest, AnExpandingMenuIsTheAnimatingMenuAndExpandingItAgainOnlyRepaints)
{
    // Switches the animation on for this test alone; the scoped value restores the former setting
    // at its end.
    const WindowTest::CScopedValue<bool> animate(CVzPopupMenuWnd::g_OptAnimateExpanding, true);
    m_window.AddCommand(10, L"Often");
    m_window.AddCommand(11, L"Rarely");
    g_CmdManager->CmdGetPtr(m_window.Profile(), 10)->IncrementUsage();
    CVzCustomizeCmdTreeNode often(10, 10), rarely(11, 11);
    CHideNotingMenu menu;
    MenuTest::MakeRoot(menu, m_window.Get());
    ASSERT_TRUE(menu.ItemInsert(10));
    ASSERT_TRUE(menu.ItemInsert(11));
    menu.ItemGetInfo(0).m_pCmdNode = &often;
    menu.ItemGetInfo(1).m_pCmdNode = &rarely;
    menu.PrepareItems();
    menu.SetTrackPoint({50, 50});
    menu.CalcTrackPosition(false);
    ASSERT_TRUE(menu.CreatePopupWindow(m_window.Get()));
    menu.ShowWindow(SW_SHOWNA);
    CVzPopupMenuSite& site = CVzPopupMenuWnd::GetSite();
    // No animation may be running yet, or the next check could not credit it to the expansion.
    ASSERT_EQ(site.GetAnimatingMenu(), nullptr);

    menu.ExpandMenu();
    EXPECT_EQ(site.GetAnimatingMenu(), &menu) << "the expansion animates";
    EXPECT_FALSE(menu.IsAnimationIdle());
    // Drives the animation with timer messages sent by hand instead of waiting for the timer. The
    // limit of 50 steps keeps an animation that does not end from hanging the test; the assertion
    // below then fails.
    for (int nStep = 0; nStep < 50 && !menu.IsAnimationIdle(); ++nStep)
        menu.SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
    ASSERT_TRUE(menu.IsAnimationIdle());
    EXPECT_EQ(site.GetAnimatingMenu(), nullptr) << "the site forgets it once it ended";

    RECT rcBefore, rcAfter;
    menu.GetWindowRect(&rcBefore);
    menu.m_bHidden = false;
    // Everything is already shown, so this call has no further height to add.
    menu.ExpandMenu();
    EXPECT_FALSE(menu.m_bHidden);
    EXPECT_TRUE(menu.IsAnimationIdle());
    EXPECT_EQ(site.GetAnimatingMenu(), nullptr);
    menu.GetWindowRect(&rcAfter);
    EXPECT_TRUE(::EqualRect(&rcBefore, &rcAfter));
    menu.DestroyWindow();
    for (int i = 0; i < 2; ++i)
        menu.ItemGetInfo(i).m_pCmdNode = nullptr;
}

// A menu with a shadow window stays on the screen while it grows, and its shadow window is drawn again
// for the new size once the expansion has shown.
TEST_F(MenuLayoutTest, AnExpandingMenuKeepsItsShadowWindowAndFitsItToTheNewSize)
{
    if (!CVzShadowCtrl().IsSupported())
        GTEST_SKIP() << "no layered windows on this display";
    // With the animation off, the single timer step sent below must be enough to finish the
    // expansion.
    const WindowTest::CScopedValue<bool> instant(CVzPopupMenuWnd::g_OptAnimateExpanding, false);
    m_window.AddCommand(10, L"Often");
    m_window.AddCommand(11, L"Rarely");
    g_CmdManager->CmdGetPtr(m_window.Profile(), 10)->IncrementUsage();
    CVzCustomizeCmdTreeNode often(10, 10), rarely(11, 11);
    CHideNotingMenu menu;
    MenuTest::MakeRoot(menu, m_window.Get());
    ASSERT_TRUE(menu.ItemInsert(10));
    ASSERT_TRUE(menu.ItemInsert(11));
    menu.ItemGetInfo(0).m_pCmdNode = &often;
    menu.ItemGetInfo(1).m_pCmdNode = &rarely;
    menu.PrepareItems();
    menu.SetTrackPoint({50, 50});
    menu.CalcTrackPosition(false);
    ASSERT_TRUE(menu.CreatePopupWindow(m_window.Get()));
    menu.ShowWindow(SW_SHOWNA);
    menu.CreateShadowWindow();
    // The raw handle is kept so that the test can later ask Windows whether this very window still
    // exists, instead of finding a new one in its place.
    const HWND hWndShadow = menu.GetShadowWindow().GetSafeHwnd();
    ASSERT_NE(hWndShadow, nullptr);
    RECT rcBefore, rcAfter;
    menu.GetWindowRect(&rcBefore);
    menu.m_bHidden = false;
    menu.ExpandMenu();
    EXPECT_FALSE(menu.m_bHidden) << "the shadow window stays over the expansion";
    EXPECT_TRUE(::IsWindow(hWndShadow)) << "kept while the menu grows downwards only";
    menu.SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
    ASSERT_TRUE(menu.IsAnimationIdle());
    menu.GetWindowRect(&rcAfter);
    EXPECT_GT(rcAfter.bottom - rcAfter.top, rcBefore.bottom - rcBefore.top);
    MenuTest::ExpectShadowWindowAround(menu);
    menu.DestroyWindow();
    // Destroying the menu must take its shadow window along.
    EXPECT_FALSE(::IsWindow(hWndShadow));
    for (int i = 0; i < 2; ++i)
        menu.ItemGetInfo(i).m_pCmdNode = nullptr;
}

namespace {

// A theme with a tool-button minimum of 40 x 30 and a tear-off bar 12 high, named as given.
class CToolButtonMinimumTheme : public CVzPaintManager
{
public:
    // The name id is the only thing in which two themes of this class differ, so a test can see
    // what depends on the id alone.
    explicit CToolButtonMinimumTheme(UINT nName) : m_nName(nName) {}
    UINT GetThemeNameStringId() const override { return m_nName; }
    // The size goes out both through the reference and as the result, so a caller may read either.
    SIZE GetMenuToolButtonMinSize(SIZE& size, CObject*, LPARAM) const override
    {
        size = {40, 30};
        return size;
    }
    int GetMenuTearOffBarHeight() const override { return 12; }

private:
    UINT m_nName;
};

} // namespace

// An empty tool-button item is 4 + 2 wide and 22 - 2 high; the theme's minimum bounds it, except in the
// skinned theme, whose minimum is added to the width.
TEST_F(MenuLayoutTest, ToolButtonItemsTakeTheThemesMinimum)
{
    constexpr UINT kOtherTheme = 29758, kSkinTheme = 29769;
    CToolButtonMinimumTheme bounded(kOtherTheme), skinned(kSkinTheme);
    // The bare item is 6 x 20. A bounding minimum raises it to 40 x 30, while the skinned theme
    // adds its 40 to the 6 for a width of 46; its height is still only bounded, to 30.
    const struct
    {
        const char* pszCase;
        CVzPaintManager* pTheme;
        SIZE expected;
    } cases[] = {
        {"base theme: no minimum", m_pTheme, {6, 20}},
        {"a theme's minimum", &bounded, {40, 30}},
        {"the skinned theme widens", &skinned, {46, 30}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        ITEM item(&m_menu);
        item.m_nCmdId = 10;
        item.m_nFlagsC |= ITEM::kC_Unbound;
        item.m_nFlagsA |= ITEM::kA_ToolButton;
        // The theme is passed in directly, so the global one stays as it is and the same item
        // setup can be measured with each theme.
        item.MeasureItem(test.pTheme);
        EXPECT_EQ(item.m_nMeasuredWidth, test.expected.cx);
        EXPECT_EQ(item.m_nMeasuredHeight, test.expected.cy);
    }
}

namespace {

// A theme whose tool-bar buttons are 5 x 40 pixels larger.
class CButtonExtraTheme : public CVzPaintManager
{
public:
    SIZE GetToolbarButtonExtraSize(SIZE& size, CObject*, LPARAM) override
    {
        size = {5, 40};
        return size;
    }
};

} // namespace

// A menu item is at least as high as the theme's tool-bar button extra size; its width is its own.
TEST_F(MenuLayoutTest, ItemsAreAtLeastTheThemesButtonExtraHigh)
{
    CVzPaintManager base;
    // Apart from the extra size this theme behaves like the base one, so any difference between
    // the two items comes from it.
    CButtonExtraTheme theme;
    for (const bool bToolButton : {false, true}) {
        SCOPED_TRACE(bToolButton ? "tool button" : "command item");
        ITEM plain(&m_menu), themed(&m_menu);
        for (ITEM* pItem : {&plain, &themed}) {
            pItem->m_nCmdId = 10;
            pItem->m_sText = L"Open";
            pItem->m_nFlagsC |= ITEM::kC_Unbound;
            if (bToolButton)
                pItem->m_nFlagsA |= ITEM::kA_ToolButton;
        }
        plain.MeasureItem(&base);
        themed.MeasureItem(&theme);
        // If the plain item were already 40 pixels high, the next check would prove nothing.
        ASSERT_LT(plain.m_nMeasuredHeight, 40);
        EXPECT_EQ(themed.m_nMeasuredHeight, 40);
        // The extra width of 5 must not show up in the item.
        EXPECT_EQ(themed.m_nMeasuredWidth, plain.m_nMeasuredWidth);
    }
}

// The tear-off bar is as high as the theme says, and the items start below it.
TEST_F(MenuLayoutTest, TheTearOffBarTakesTheThemesHeight)
{
    // The theme is handed over to the holder, and the test does not delete it.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CToolButtonMinimumTheme(0)));
    struct CDefaultThemeAfter
    {
        // Runs when the test function is left, also through a failing assertion, so that later
        // tests find the default theme again.
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    ASSERT_TRUE(m_menu.ItemInsertSpecial(10, -1, L"Item"));
    m_menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_TEAROFF);
    m_menu.PrepareItems();
    RECT rcWindow, rcBar, rcItem, q, m;
    m_menu.CalcTrackPosition(false);
    m_menu.CalcWindowRect(rcWindow);
    m_menu.CalcItemGeometry();
    m_menu.GetPopupClientRect(q);
    m_menu.ApplyBorderMetrics(m);
    EXPECT_EQ(m_menu.GetTearOffBarHeight(), 12);
    ASSERT_TRUE(m_menu.GetItemRect(CVzPopupMenuWnd::kAreaTearOffBar, rcBar));
    EXPECT_EQ(rcBar.bottom - rcBar.top, 12);
    ASSERT_TRUE(m_menu.GetItemRect(0, rcItem));
    // The item starts below the top border and the 12 pixels of the bar, with one more pixel
    // between bar and item.
    EXPECT_EQ(rcItem.top, q.top + m.top + 12 + 1);
}

namespace {

// A theme that notes the states the tear-off bar is painted in.
class CTearOffBarStatesTheme : public CVzPaintManager
{
public:
    // Notes the states instead of painting, so each call leaves one entry in the list.
    void PaintMenuTearOffBar(CDC&, const RECT&, bool bHover, bool bPushed, CObject*, LPARAM) override
    {
        s_states.push_back({bHover, bPushed});
    }
    // Static, so the test can read it through the class without keeping a pointer to the theme it
    // has handed over.
    static inline std::vector<std::pair<bool, bool>> s_states;
};

} // namespace

TEST_F(MenuLayoutTest, TheTearOffBarUnderTheCursorIsHotAndPushedExceptInCustomizeMode)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CTearOffBarStatesTheme));
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    for (const bool bCustomize : {false, true}) {
        SCOPED_TRACE(bCustomize ? "customize mode" : "plain menu");
        // A new menu for each round, because the flags and the window position differ and the
        // window is destroyed at the end of the round.
        CVzPopupMenuWnd menu;
        MenuTest::MakeRoot(menu, m_window.Get());
        ASSERT_TRUE(menu.ItemInsertSpecial(10, -1, L"Item"));
        menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_TEAROFF | (bCustomize ? CVzPopupMenuWnd::TPMX_CUSTOMIZE_MODE : 0));
        menu.PrepareItems();
        menu.SetTrackPoint({50, 50});
        menu.CalcTrackPosition(false);
        ASSERT_TRUE(menu.CreatePopupWindow(m_window.Get()));
        RECT rcBar;
        ASSERT_TRUE(menu.GetItemRect(CVzPopupMenuWnd::kAreaTearOffBar, rcBar));
        menu.ClientToScreen(&rcBar);
        // The painting takes its states from the real cursor, so the cursor is moved to the middle
        // of the bar, in screen coordinates.
        ASSERT_TRUE(::SetCursorPos((rcBar.left + rcBar.right) / 2, (rcBar.top + rcBar.bottom) / 2));
        // Cleared right before the painting, so that entries from creating the window or from the
        // round before do not count towards the single one expected.
        CTearOffBarStatesTheme::s_states.clear();
        CClientDC dc(&menu);
        menu.PaintContent(dc, false);
        ASSERT_EQ(CTearOffBarStatesTheme::s_states.size(), 1u);
        // Both states are expected together: hot and pushed in the plain menu, neither in
        // customize mode.
        EXPECT_EQ(CTearOffBarStatesTheme::s_states[0], std::make_pair(!bCustomize, !bCustomize));
        menu.DestroyWindow();
    }
}

// A sub-menu item with a field: the field's rectangle answers the first flag, the arrow strip right of
// the field (as wide as the theme's sub-menu arrow) the second; the text part answers neither.
TEST_F(MenuLayoutTest, HitTestsTellTheFieldAndTheArrowStripOfAFieldItem)
{
    CString strValue = L"12";
    CVzPopupMenuWnd* pSub = new CVzPopupMenuWnd;
    // The sub-menu needs an item of its own, because an item whose sub-menu shows nothing may be
    // hidden.
    ASSERT_TRUE(pSub->ItemInsertSpecial(20, -1, L"Inside"));
    ASSERT_TRUE(m_menu.ItemInsertSubMenu(pSub, -1, L"Size"));
    ITEM& item = m_menu.ItemGetInfo(0);
    item.m_nFlagsC |= ITEM::kC_Unbound;
    item.m_pBoundValue = &strValue;
    item.m_nEditWidth = 60;
    item.MeasureItem();
    m_menu.PrepareItems();
    RECT rcWindow, rcInner, rcEdit;
    m_menu.CalcTrackPosition(false);
    m_menu.CalcWindowRect(rcWindow);
    ASSERT_TRUE(m_menu.GetItemRect(0, rcInner, true));
    item.GetContentRect(rcEdit, rcInner, false);
    const int nArrow = m_pTheme->GetMenuSubMenuArrowWidth(&m_menu);
    ASSERT_EQ(nArrow, 15);
    // The field ends where the theme's arrow strip begins, one pixel inside the item.
    EXPECT_EQ(rcEdit.right, rcInner.right - 1 - nArrow);
    // The edit width of 60 includes the arrow strip: with an arrow of 15 pixels, the field itself
    // is 45 wide.
    EXPECT_EQ(rcEdit.left, rcInner.right - 1 - 60);
    const int y = (rcInner.top + rcInner.bottom) / 2;
    const struct
    {
        const char* pszCase;
        int x;
        bool bInEdit, bInArrow;
    } cases[] = {
        {"text", rcInner.left + 2, false, false},
        {"field", (rcEdit.left + rcEdit.right) / 2, true, false},
        {"arrow strip", rcEdit.right + nArrow / 2, false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        // Both flags start with the opposite of what is expected, so a hit test that leaves one of
        // them unset fails.
        bool bInEdit = !test.bInEdit, bInArrow = !test.bInArrow;
        // All three points belong to the same item, so the answer is 0 each time and only the
        // flags tell the parts apart.
        EXPECT_EQ(m_menu.HitTestItem({test.x, y}, &bInEdit, &bInArrow), 0);
        EXPECT_EQ(bInEdit, test.bInEdit);
        EXPECT_EQ(bInArrow, test.bInArrow);
    }
    // The bound string lives in this function and is gone before the fixture's menu, so the item
    // lets go of it here.
    item.m_pBoundValue = nullptr;
}
