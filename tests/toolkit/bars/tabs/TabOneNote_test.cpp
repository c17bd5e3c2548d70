// The notebook-look tab strip: tab colours from the sequence or the caller, kept through moves; the
// measured size of leading and following tabs; the item colours in their states; the band in the
// selected tab's dark colour; the style a subclassed window gets; the icons placed by the theme; pictures
// in all four orientations.
#include "tests/toolkit/bars/tabs/TabTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/bars/tabs/VzTabOneNoteWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ITEM = CVzTabOneNoteWnd::TAB_ITEM_INFO_ONENOTE;

// Exercises a tab strip whose tabs each carry a light and a dark fill colour. The fixture installs
// a fresh theme, creates the strip under the test host window and clears it after each test. The
// tests insert tabs, let the strip lay itself out, then read back item fields, sizes,
// GetItemColors results or captured pixels. Tabs inserted without a full colour pair are expected
// to cycle through the seven pairs here, light first and dark second, written as COLORREF literals
// whose bytes run blue, green, red. Two subclasses record what passes through an override before
// forwarding it to the base.
constexpr COLORREF kSequence[7][2] = {
    {0xF7E6DD, 0xE4A88A}, {0xD5F4FF, 0x69D8FF}, {0xE2F0EA, 0x97C9B7}, {0xE2E1F9, 0x9795EE},
    {0xF5E3EA, 0xDE9EB4}, {0xE8ECE0, 0xAEBA91}, {0xD9E9FC, 0x78B0F6},
};

// Records the size each item had before the strip adjusted it.
class CMeasuredOneNoteWnd : public CVzTabOneNoteWnd
{
public:
    // The size arrives by reference and the base call changes it in place, so the copy has to be
    // taken first; recorded afterwards, it would already contain the extra room that the test
    // wants to measure.
    void OnMeasureItemAdjust(TAB_ITEM_INFO* pItem, CDC& dc, CSize& size) override
    {
        measured.push_back(size);
        CVzTabOneNoteWnd::OnMeasureItemAdjust(pItem, dc, size);
    }
    // Grows by one entry per measured item on every layout pass, so a test should clear it or read
    // only the newest entries.
    std::vector<CSize> measured;
};

// One strip object serves a whole test, and some tests create and destroy its window several
// times. The window and the item list are cleared separately, which is why the loops below call
// both DestroyWindow and RemoveAllItems before the next CreateStrip.
class TabOneNoteTest : public testing::Test
{
protected:
    // A fatal failure here makes googletest skip the test body, so no test runs without its theme.
    void SetUp() override { ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager)); }
    void TearDown() override
    {
        // A test may already have destroyed the window itself, or may have stopped at a failed
        // ASSERT with it still open; both cases end up here.
        if (m_tabs.m_hWnd)
            m_tabs.DestroyWindow();
        m_tabs.RemoveAllItems();
    }

    // The low values of dwTabStyle choose the orientation: 0 top, 1 bottom, 2 left, 3 right. A
    // failed ASSERT leaves only this helper, not the calling test.
    void CreateStrip(DWORD dwTabStyle, const CRect& rect = CRect(0, 0, 400, 40))
    {
        ASSERT_TRUE(m_tabs.Create(&TabTest::Host(), rect, 1, WS_CHILD | WS_VISIBLE, dwTabStyle));
    }

    CMeasuredOneNoteWnd m_tabs;
};

TEST_F(TabOneNoteTest, TabsTakeSequenceColoursUnlessBothAreGiven)
{
    CreateStrip(0);
    // Eight tabs are one more than the seven pairs, so the tab at index 7 has to wrap round to the
    // first pair.
    for (int i = 0; i < 8; ++i)
        m_tabs.InsertItem(_T("Tab"), CVzCmdIcon(), 0, -1, 0, false);
    // One colour given and the other -1: both from the sequence, which advances.
    m_tabs.InsertItem(_T("Half"), CVzCmdIcon(), 0, -1, 0, RGB(1, 2, 3), COLORREF(-1), false);
    // With both colours given the sequence is left alone, so the next tab continues where "Half"
    // stopped.
    m_tabs.InsertItem(_T("Own"), CVzCmdIcon(), 0, -1, 0, RGB(1, 2, 3), RGB(4, 5, 6), false);
    m_tabs.InsertItem(_T("Next"), CVzCmdIcon(), 0, -1, 0, COLORREF(-1), COLORREF(-1), false);
    struct Row
    {
        int nIndex;
        COLORREF clrFill1, clrFill2;
    };
    // Indexes 0 to 7 take steps 0 to 7 of the sequence, and step 7 is pair 0 again. "Half" at
    // index 8 takes step 8, pair 1; "Own" takes none; "Next" at index 10 takes step 9, which is
    // pair 2.
    const Row rows[] = {
        {0, kSequence[0][0], kSequence[0][1]}, {6, kSequence[6][0], kSequence[6][1]},
        {7, kSequence[0][0], kSequence[0][1]}, {8, kSequence[1][0], kSequence[1][1]},
        {9, RGB(1, 2, 3), RGB(4, 5, 6)},       {10, kSequence[2][0], kSequence[2][1]},
    };
    for (const Row& row : rows) {
        const ITEM* pItem = m_tabs.GetOneNoteItemAt(row.nIndex);
        ASSERT_NE(pItem, nullptr) << "item " << row.nIndex;
        EXPECT_EQ(pItem->m_clrFill1, row.clrFill1) << "item " << row.nIndex;
        EXPECT_EQ(pItem->m_clrFill2, row.clrFill2) << "item " << row.nIndex;
    }
    // The counter runs on without wrapping: eight plain tabs plus "Half" and "Next" make 10,
    // although only seven pairs exist.
    EXPECT_EQ(m_tabs.m_nColorSeq, 10);
    // Removing tabs gives no colours back.
    m_tabs.DeleteItems(0, 3, false);
    EXPECT_EQ(m_tabs.m_nColorSeq, 10);
}

TEST_F(TabOneNoteTest, MovedTabKeepsItsColours)
{
    CreateStrip(0);
    // The item data holds the insertion index, so the moved tab can be recognised wherever it
    // lands.
    for (int i = 0; i < 4; ++i)
        m_tabs.InsertItem(_T("Tab"), CVzCmdIcon(), 0, -1, LPARAM(i), false);
    m_tabs.SelectItem(0, false, false);
    // Moving the selected tab from 0 to 3 must carry its data, colours and selection along. The
    // counter stays at the four steps used by the inserts, which shows that the move draws no new
    // pair.
    ASSERT_TRUE(m_tabs.MoveItem(0, 3, false));
    const ITEM* pMoved = m_tabs.GetOneNoteItemAt(3);
    ASSERT_NE(pMoved, nullptr);
    EXPECT_EQ(pMoved->GetData(), LPARAM(0));
    EXPECT_EQ(pMoved->m_clrFill1, kSequence[0][0]);
    EXPECT_EQ(pMoved->m_clrFill2, kSequence[0][1]);
    EXPECT_EQ(m_tabs.GetSelectedIndex(), 3);
    EXPECT_EQ(m_tabs.m_nColorSeq, 4);
}

TEST_F(TabOneNoteTest, LeadingTabMakesRoomForItsSlant)
{
    struct Row
    {
        const char* name;
        int nOrientation;
    };
    for (const Row& row : {Row{"top", 0}, Row{"left", 2}}) {
        // Each orientation gets a strip that is long in its own direction, 400 by 40 or 40 by 400,
        // so the tabs run along the long side.
        CreateStrip(DWORD(row.nOrientation),
                    row.nOrientation == 0 ? CRect(0, 0, 400, 40) : CRect(0, 0, 40, 400));
        m_tabs.InsertItem(_T("Readings"), CVzCmdIcon(), 0, -1, 0, false);
        m_tabs.InsertItem(_T("Log"), CVzCmdIcon(), 0, -1, 0, false);
        // Drops whatever was measured during the inserts, so the size check below proves that this
        // layout pass really measured both tabs.
        m_tabs.measured.clear();
        m_tabs.UpdateTabWnd(false);
        m_tabs.RecalcLayout();
        ASSERT_GE(m_tabs.measured.size(), 2u) << row.name;
        const bool bHorz = row.nOrientation == 0;
        for (int i = 0; i < 2; ++i) {
            // Layout may measure more than once, so the last two entries are used: they belong to
            // the final pass, with item 0 before item 1.
            const CSize in = m_tabs.measured[m_tabs.measured.size() - 2 + i];
            const CSize out = m_tabs.GetItemAt(i)->GetSize();
            // The first tab gains 20 pixels along the strip and the second 4. The icon test
            // further down shows the split: 16 for the slant and 4 at the trailing end.
            const int nExtra = i == 0 ? 20 : 4;
            EXPECT_EQ(bHorz ? out.cx : out.cy, (bHorz ? in.cx : in.cy) + nExtra) << row.name << " item " << i;
            // The size across the strip is a fixed 19, whatever was measured before the
            // adjustment.
            EXPECT_EQ(bHorz ? out.cy : out.cx, 19) << row.name << " item " << i;
        }
        m_tabs.DestroyWindow();
        m_tabs.RemoveAllItems();
    }
}

TEST_F(TabOneNoteTest, ItemColoursFollowState)
{
    CreateStrip(0);
    m_tabs.InsertItem(_T("Tab"), CVzCmdIcon(), 0, -1, 0, false);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    const COLORREF face = pTheme->ColorByIndex(COLOR_3DFACE);
    struct Row
    {
        const char* name;
        int nIndex;
        bool bSelected, bHover, bEnabled;
        COLORREF clrFill1, clrFill2, clrFrameA;
    };
    // Hover outranks selection for the fill, but only while the tab is enabled; the disabled row
    // keeps its own pair yet still gets the hover frame colour. Index -1 stands for no item and
    // falls back to the face colour throughout.
    const Row rows[] = {
        {"plain", 0, false, false, true, kSequence[0][0], kSequence[0][1], face},
        {"selected", 0, true, false, true, kSequence[0][0], kSequence[0][1],
         pTheme->ColorByIndex(COLOR_WINDOW)},
        {"hovered, selected: the theme's hover fill", 0, true, true, true, RGB(0xE9, 0xE9, 0xF4),
         RGB(0xB3, 0xB3, 0xD9), RGB(0, 0, 0x80)},
        {"hovered but disabled keeps its own fill", 0, true, true, false, kSequence[0][0], kSequence[0][1],
         RGB(0, 0, 0x80)},
        {"no item: the theme's fill", -1, false, false, true, face, face, face},
    };
    for (const Row& row : rows) {
        COLORREF a = 0, b = 0, f1 = 0, f2 = 0, text = 0;
        // The two frame colours come before the two fills in the argument list, the reverse of the
        // row layout. The second frame colour and the text colour are fetched but not compared.
        m_tabs.GetItemColors(row.nIndex, row.bSelected, row.bHover, row.bEnabled, &a, &b, &f1, &f2, &text);
        EXPECT_EQ(f1, row.clrFill1) << row.name;
        EXPECT_EQ(f2, row.clrFill2) << row.name;
        EXPECT_EQ(a, row.clrFrameA) << row.name;
    }
    // Every out pointer may be missing.
    m_tabs.GetItemColors(0, false, false, true, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(TabOneNoteTest, BandTakesTheSelectedTabsDarkColour)
{
    CreateStrip(0, CRect(0, 0, 400, 44));
    for (LPCTSTR text : {_T("&Readings"), _T("Log"), _T("Settings")})
        m_tabs.InsertItem(text, CVzCmdIcon(), 0, -1, 0, false);
    // Two selections in turn show that the band is repainted when the selection moves. The tabs
    // were inserted in sequence order, so the tab index is also the index of its colour pair.
    for (int nSelected : {1, 2}) {
        m_tabs.SelectItem(nSelected, true, true);
        WindowTest::PumpUntilIdle();
        const CRect rest = m_tabs.GetRestArea();
        ASSERT_FALSE(rest.IsRectEmpty());
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_tabs.m_hWnd, capture, TRUE));
        // Beyond the last tab, inside the band below the items.
        const CPoint inBand(rest.right - 3, rest.bottom - 1);
        EXPECT_EQ(capture.Pixel(inBand.x, inBand.y), kSequence[nSelected][1]) << "selected " << nSelected;
        // The line between the tabs and the band, beyond the last tab.
        EXPECT_EQ(capture.Pixel(inBand.x, rest.top - 1),
                  g_PaintManagerHolder.GetPaintManager()->ColorByIndex(COLOR_3DSHADOW));
    }
}

TEST_F(TabOneNoteTest, SubclassedWindowGetsTheNotebookStyle)
{
    // The class is registered by the first strip made through Create.
    CreateStrip(0);
    // The window is made directly from the registered class with style bits in the low word, so
    // the strip object meets it only in SubclassWindow and never goes through its own Create.
    HWND hWnd =
        ::CreateWindowEx(0, CVzTabWnd::kWindowClassName, nullptr, WS_CHILD | WS_VISIBLE | 0x0003, 0, 0, 200,
                         40, TabTest::Host().m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hWnd, nullptr);
    CVzTabOneNoteWnd subclassed;
    ASSERT_TRUE(subclassed.SubclassWindow(hWnd));
    EXPECT_EQ(subclassed.GetTabWndStyle(), CVzTabOneNoteWnd::kSubclassedTabStyle);
    // Destroyed while the local object is still attached; the fixture's own strip is left to
    // TearDown.
    subclassed.DestroyWindow();
}

// Records the tab-item icons the theme is asked to place.
class CIconPlacingTheme : public CVzPaintManager
{
public:
    struct Call
    {
        LPARAM nItem;
        CRect rcArea;
        bool bHorz, bEnabled;
        int nAlign;
    };
    void LayoutTabItem(CDC& dc, bool bHorz, CVzCmdIcon* pIcon, const RECT& rcArea, bool bEnabled, int nAlign,
                       RECT* prcIcon, BYTE nConstantAlpha, CObject* pHelperSrc, LPARAM lParam) override
    {
        // lParam carries the index of the tab whose icon is being placed, which lets the test
        // match calls to tabs whatever the paint order.
        calls.push_back(Call{lParam, CRect(rcArea), bHorz, bEnabled, nAlign});
        CVzPaintManager::LayoutTabItem(dc, bHorz, pIcon, rcArea, bEnabled, nAlign, prcIcon, nConstantAlpha,
                                       pHelperSrc, lParam);
    }
    std::vector<Call> calls;
};

TEST_F(TabOneNoteTest, TabIconsArePlacedByTheThemeAtTheContentsStartOrCentredWithoutText)
{
    // Replaces the theme from SetUp before the strip exists, so everything the strip draws goes
    // through the recorder.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CIconPlacingTheme));
    auto* pTheme = dynamic_cast<CIconPlacingTheme*>(g_PaintManagerHolder.GetPaintManager());
    ASSERT_NE(pTheme, nullptr);
    CreateStrip(0);
    HICON hIcon = HICON(::LoadImage(nullptr, IDI_INFORMATION, IMAGE_ICON, 16, 16, LR_SHARED));
    m_tabs.InsertItemWithHIcon(_T("Readings"), hIcon, true, 0, -1, 0, false);
    m_tabs.InsertItemWithHIcon(_T(""), hIcon, true, 0, -1, 0, false);
    m_tabs.InsertItem(_T("Log"), CVzCmdIcon(), 0, -1, 0, false);
    m_tabs.GetItemAt(1)->ModifyItemStyle(0, CVzTabWnd::kItemDisabled);
    m_tabs.SelectItem(2, true, true);
    WindowTest::PumpUntilIdle();
    // Painting during the pump has already recorded calls; clearing them leaves just those made by
    // the capture.
    pTheme->calls.clear();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_tabs.m_hWnd, capture, TRUE));

    // The content: one pixel below the top edge, 4 pixels short of the trailing end, past the slant of
    // the leading tab.
    const CRect rcFirst = m_tabs.GetItemClientRect(m_tabs.GetItemAt(0));
    const CRect rcSecond = m_tabs.GetItemClientRect(m_tabs.GetItemAt(1));
    const struct
    {
        LPARAM nItem;
        CRect rcArea;
        bool bEnabled;
        int nAlign;
    } rows[] = {
        {0, CRect(rcFirst.left + 16, rcFirst.top + 1, rcFirst.right - 4, rcFirst.bottom), true, 0 | 8},
        {1, CRect(rcSecond.left, rcSecond.top + 1, rcSecond.right - 4, rcSecond.bottom), false, 1 | 8},
    };
    // Exactly two calls are expected: the third tab has no icon and must not reach the theme. This
    // also requires the capture to paint each icon tab once.
    ASSERT_EQ(pTheme->calls.size(), std::size(rows));
    for (const auto& row : rows) {
        const auto call = std::find_if(pTheme->calls.begin(), pTheme->calls.end(),
                                       [&](const CIconPlacingTheme::Call& c) { return c.nItem == row.nItem; });
        ASSERT_NE(call, pTheme->calls.end()) << "item " << row.nItem;
        EXPECT_EQ(call->rcArea, row.rcArea) << "item " << row.nItem;
        EXPECT_TRUE(call->bHorz) << "item " << row.nItem;
        EXPECT_EQ(call->bEnabled, row.bEnabled) << "item " << row.nItem;
        // The low part of the value is 0 for the tab with text, its icon at the start, and 1 for
        // the tab without text, its icon centred.
        EXPECT_EQ(call->nAlign, row.nAlign) << "item " << row.nItem;
    }
}

TEST_F(TabOneNoteTest, Pictures)
{
    struct Row
    {
        const char* name;
        int nOrientation;
        CRect rect;
    };
    const Row rows[] = {{"top", 0, CRect(0, 0, 400, 44)},
                        {"bottom", 1, CRect(0, 0, 400, 44)},
                        {"left", 2, CRect(0, 0, 70, 280)},
                        {"right", 3, CRect(0, 0, 70, 280)}};
    HICON hIcon = HICON(::LoadImage(nullptr, IDI_INFORMATION, IMAGE_ICON, 16, 16, LR_SHARED));
    for (const Row& row : rows) {
        CreateStrip(DWORD(row.nOrientation) | CVzTabWnd::kStyleBoldSelection, row.rect);
        m_tabs.InsertItemWithHIcon(_T("&Readings"), hIcon, true, 0, -1, 0, false);
        for (LPCTSTR text : {_T("Log"), _T("Settings"), _T("Alarms")})
            m_tabs.InsertItem(text, CVzCmdIcon(), 0, -1, 0, false);
        // Index 3 is "Alarms", so each picture shows a disabled tab beside a selected one and a
        // leading one with an icon.
        m_tabs.GetItemAt(3)->ModifyItemStyle(0, CVzTabWnd::kItemDisabled);
        m_tabs.SelectItem(1, true, true);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_tabs.m_hWnd, capture, TRUE));
        // The selected tab's fill reaches into its own rectangle in its colours (not the face colour).
        const CRect rcSelected = m_tabs.GetItemClientRect(m_tabs.GetItemAt(1));
        // Beside the content, short of the tab's trailing edge.
        const CPoint inFill = row.nOrientation <= 1
                                  ? CPoint(rcSelected.right - 2, rcSelected.CenterPoint().y)
                                  : CPoint(rcSelected.CenterPoint().x, rcSelected.bottom - 2);
        // The sample lies 2 pixels inside the trailing end, within the 4 pixels that the content
        // leaves free, so neither text nor icon can be hit.
        EXPECT_NE(capture.Pixel(inFill.x, inFill.y),
                  g_PaintManagerHolder.GetPaintManager()->ColorByIndex(COLOR_3DFACE))
            << row.name;
        EXPECT_TRUE(TabTest::WritePicture(m_tabs.m_hWnd, std::string("tab-onenote-") + row.name)) << row.name;
        m_tabs.DestroyWindow();
        m_tabs.RemoveAllItems();
    }
}

} // namespace
