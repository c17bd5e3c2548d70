// A combo cell's drop-down list opened for real: the keys and the button open it under the cell in
// its pop-up, a choice by Enter or click sets the cell's value and closes it, Escape and F4 close it
// unchanged, and a check list toggles its entries while it stays open. Input is real (keyboard and
// mouse through the system); the steps inside the list's modal loop run from a thread timer, which
// fires only when the loop has nothing else to do.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/toolkit/grid/provider/PopupGridFixture.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"

#include "toolkit/grid/cells/choices/VzGridCellCheckListComboBox.h"
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"
#include "toolkit/grid/cells/choices/VzGridCellFontFaceName.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "tests/support/WindowTestHarness.h"

#include <deque>
#include <functional>
#include <vector>

namespace {

using namespace PopupSteps;

// The open drop-down's list, null when none is open.
CVzPopupInplaceListBox* OpenList()
{
    // The cast gives null both when no menu is tracked and when the tracked menu is of another
    // kind, so callers have one case to test.
    auto* pMenu = dynamic_cast<CVzPopupListBoxMenuWnd*>(CVzPopupMenuWnd::stat_GetTrackedMenu());
    return pMenu ? pMenu->GetListBox() : nullptr;
}

// The screen centre of a list entry.
POINT EntryCenter(CVzPopupInplaceListBox& list, int nIndex)
{
    // The item's rectangle is in the list's client coordinates, while mouse input is sent to
    // screen positions.
    CRect rc;
    list.GetItemRect(nIndex, rc);
    list.ClientToScreen(rc);
    return rc.CenterPoint();
}

class GridDropDownTrack : public PopupGridFixture
{
protected:
    // Builds a combo of three rates with the first one, 9600, selected and puts it into the grid.
    // The returned reference is the grid's cell, not the local one, so changes made through it
    // affect what the list shows.
    CVzGridCellComboBox& MakeCombo(int nColumn, int nRow)
    {
        CVzGridCellComboBox combo;
        for (LPCTSTR pszItem : {_T("9600"), _T("19200"), _T("38400")})
            combo.AddItem(pszItem, 0);
        combo.SetRestrictToItems(true);
        combo.SetCurSel(0, true);
        combo.ModifyStyle(kVzCellStyleDropDown, 0);
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &combo, 1, 1, 0, 0, false));
        return *static_cast<CVzGridCellComboBox*>(Grid().GetCell(nColumn, nRow));
    }

    // Focuses the grid's cell, then runs the steps while the list that the opening input opens is open.
    void Run(int nColumn, int nRow, const std::function<void()>& open, std::initializer_list<std::function<void()>> steps)
    {
        Grid().SetFocusCell(nullptr, CPoint(nColumn, nRow), false, false, true, true);
        ASSERT_NO_FATAL_FAILURE(FocusGrid());
        // The steps and their timer must be ready before the opening input. The list runs a modal
        // loop while that input is pumped, so control comes back here only after the list has
        // closed. The last step therefore has to close it, or the pump would not return.
        g_steps.assign(steps.begin(), steps.end());
        StartSteps();
        ASSERT_NE(g_nTimer, 0u);
        open();
        WindowTest::PumpUntilIdle();
    }
};

TEST_F(GridDropDownTrack, KeysOpenTheListAndChooseOrCloseIt)
{
    struct Case
    {
        const char* name;
        bool bAltDown;
        std::initializer_list<WORD> keys;
        const wchar_t* expected;
        int nChanges;
        int nListGone;
    };
    // Each case starts with 9600 selected. In the first, Down moves to entry 1 and Enter stores
    // 19200, one change. In the third, Down moves the same way but Escape drops the move, so the
    // cell keeps 9600 with no change and one closed-without-choice notice.
    const Case cases[] = {
        {"F4, Down, Enter chooses the next entry", false, {VK_DOWN, VK_RETURN}, L"19200", 1, 0},
        {"Alt+Down, End, Enter chooses the last entry", true, {VK_END, VK_RETURN}, L"38400", 1, 0},
        {"Escape closes without a change", false, {VK_DOWN, VK_ESCAPE}, L"9600", 0, 1},
        {"F4 in the list closes it without a change", false, {VK_DOWN, VK_F4}, L"9600", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestProviderGrid& grid = MakeGrid();
        MakeCombo(2, 1);
        // Filled in by the step and checked after Run, so a list that never opened fails the test
        // instead of skipping its checks.
        bool bOpened = false;
        CRect rcList;
        const std::initializer_list<WORD> keys = c.keys;
        Run(
            2, 1, [&] { c.bAltDown ? SendAltDown() : SendKeys({VK_F4}); },
            {[&] {
                 CVzPopupInplaceListBox* pList = OpenList();
                 bOpened = pList && CVzGridCell::stat_GetDropDownCell() == grid.GetCell(2, 1);
                 if (pList) {
                     // The list sits inside its pop-up, so the pop-up's rectangle is the one to
                     // compare with the cell. It can be read only while the list is open.
                     pList->GetParent()->GetWindowRect(rcList);
                     EXPECT_EQ(pList->GetCount(), 3);
                     EXPECT_EQ(pList->GetCurSel(), 0) << "the list starts on the cell's item";
                 }
                 SendKeys(keys);
             }});
        EXPECT_TRUE(bOpened);
        CRect rcCell;
        ASSERT_TRUE(grid.GetCellRects(2, 1, 0, 0, &rcCell));
        grid.ClientToScreen(rcCell);
        // The pop-up may overlap the cell's last pixel row, and on the next line it may be up to
        // two pixels narrower than the cell.
        EXPECT_GE(rcList.top, rcCell.bottom - 1) << "the list opens under the cell";
        EXPECT_GE(rcList.Width(), rcCell.Width() - 2) << "at least as wide as the cell";
        EXPECT_EQ(OpenList(), nullptr) << "the list closed";
        EXPECT_EQ(CVzGridCell::stat_GetDropDownCell(), nullptr);
        EXPECT_EQ(Text(2, 1), c.expected);
        EXPECT_EQ(grid.m_nValueChanges, c.nChanges);
        // The menu closes the list: its end without a choice reaches the grid as the list's event 3.
        EXPECT_EQ(grid.m_nListMice, c.nListGone) << "the grid's hook hears of a list closed without a choice";
        EXPECT_EQ(grid.m_nListKeys, 0);
        EXPECT_EQ(grid.m_nListCancels, 0) << "the list's events reach their own hooks only";
        // The next case makes a new grid, with its counters and its combo starting afresh.
        grid.DestroyWindow();
    }
}

TEST_F(GridDropDownTrack, AClickOnTheButtonOpensItAndAClickOnAnEntryChoosesIt)
{
    CTestProviderGrid& grid = MakeGrid();
    MakeCombo(1, 2);
    GridCellLayout layout;
    ASSERT_TRUE(grid.CalcCellPartRects(1, 2, 0, 0, nullptr, nullptr, &layout));
    // The button's place comes from the grid's own layout. An empty rectangle would mean that the
    // cell shows no button, and the click below would prove nothing.
    ASSERT_FALSE(layout.rcDropDown.IsRectEmpty());
    CPoint ptButton = layout.rcDropDown.CenterPoint();
    grid.ClientToScreen(&ptButton);
    bool bOpened = false;
    Run(1, 2, [&] { ClickAt(ptButton); },
        {[&] {
            // No closing key follows, because the click on entry 2 both chooses it and ends the
            // list's loop.
            CVzPopupInplaceListBox* pList = OpenList();
            bOpened = pList != nullptr;
            if (pList)
                ClickAt(EntryCenter(*pList, 2));
        }});
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(Text(1, 2), L"38400");
    EXPECT_EQ(grid.m_nValueChanges, 1);
}

TEST_F(GridDropDownTrack, ACheckListTogglesItsEntriesWhileTheListStaysOpen)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellCheckListComboBox checkList;
    for (LPCTSTR pszItem : {_T("CO2"), _T("Temp"), _T("RH")})
        checkList.AddItem(pszItem, 0);
    checkList.ModifyStyle(kVzCellStyleDropDown, 0);
    ASSERT_TRUE(grid.RangeAssignCells(2, 2, &checkList, 1, 1, 0, 0, false));
    auto& cell = *static_cast<CVzGridCellCheckListComboBox*>(grid.GetCell(2, 2));
    // Read from the cell, so the expected text holds for whichever separator it uses.
    const CString strSeparator = cell.GetSeparator();
    bool bOpenAfterToggles = false;
    std::wstring strWhileOpen;
    Run(2, 2, [&] { SendKeys({VK_F4}); },
        {[&] {
             // The clicks are only queued here and are handled when the loop runs again. That is
             // why the text is read in the next step, and the effect of Space in the one after it.
             if (CVzPopupInplaceListBox* pList = OpenList()) {
                 ClickAt(EntryCenter(*pList, 0));
                 ClickAt(EntryCenter(*pList, 2));
             }
         },
         [&] {
             bOpenAfterToggles = OpenList() != nullptr;
             strWhileOpen = Text(2, 2);
             // Space toggles the current entry, the last one clicked.
             SendKeys({VK_SPACE});
         },
         [&] {
             // Both readings go into one string. The clicks on entries 0 and 2 give CO2, the
             // separator and RH; Space then takes RH, the current entry, out again, which leaves
             // CO2 behind the bar.
             strWhileOpen += L"|" + Text(2, 2);
             SendKeys({VK_ESCAPE});
         }});
    EXPECT_TRUE(bOpenAfterToggles) << "toggling keeps the list open";
    EXPECT_EQ(strWhileOpen, std::wstring(L"CO2") + LPCWSTR(strSeparator) + L" RH|CO2");
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(Text(2, 2), L"CO2") << "Escape keeps the toggles";
}

TEST_F(GridDropDownTrack, TheWheelOverTheListScrollsIt)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellComboBox combo;
    // Enough entries that the list cannot show them all and has room to scroll.
    for (int i = 0; i < 200; ++i) {
        CString strItem;
        strItem.Format(_T("rate %d"), i);
        combo.AddItem(strItem, 0);
    }
    combo.SetCurSel(0, true);
    combo.ModifyStyle(kVzCellStyleDropDown, 0);
    ASSERT_TRUE(grid.RangeAssignCells(1, 1, &combo, 1, 1, 0, 0, false));
    const int nLines = g_PaintManagerHolder.GetWheelScrollLines();
    // With the usual 3 wheel lines a notch moves the list by 2 entries; with a setting of 2 or 1
    // the lines are taken as they are.
    const int nStep = nLines > 2 ? nLines - 1 : nLines;
    // The -1 stands for a position that was not read, so a list that failed to open cannot pass as
    // one at entry 0.
    int nTopBefore = -1, nTopAfter = -1;
    Run(1, 1, [&] { SendKeys({VK_F4}); },
        {[&] {
             CVzPopupInplaceListBox* pList = OpenList();
             if (!pList)
                 return;
             nTopBefore = pList->GetTopIndex();
             // The pointer is moved over the list first, so that the wheel turn queued after it
             // arrives there.
             SendMouse(EntryCenter(*pList, 1), 0);
             INPUT input = {};
             input.type = INPUT_MOUSE;
             input.mi.dwFlags = MOUSEEVENTF_WHEEL;
             // A negative delta turns the wheel towards the user, which scrolls down. The field is
             // unsigned, hence the cast.
             input.mi.mouseData = DWORD(-WHEEL_DELTA);
             ::SendInput(1, &input, sizeof(INPUT));
         },
         [&] {
             if (CVzPopupInplaceListBox* pList = OpenList())
                 nTopAfter = pList->GetTopIndex();
             SendKeys({VK_ESCAPE});
         }});
    EXPECT_EQ(nTopBefore, 0);
    EXPECT_EQ(nTopAfter, nStep) << "one notch down scrolls by the wheel lines less one";
    EXPECT_EQ(Text(1, 1), L"rate 0");
}

TEST_F(GridDropDownTrack, PictureOfTheOpenListInItsPopup)
{
    MakeGrid();
    MakeCombo(2, 1);
    Run(2, 1, [&] { SendKeys({VK_F4}); },
        {[&] {
            CVzPopupInplaceListBox* pList = OpenList();
            // A failed ASSERT inside a step leaves only that lambda; Run and the test go on after
            // it.
            ASSERT_NE(pList, nullptr);
            pList->SetCurSel(1);
            ::RedrawWindow(pList->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            WritePicture("drop_down_popup");
            SendKeys({VK_ESCAPE});
        }});
    EXPECT_EQ(OpenList(), nullptr);
}

TEST_F(GridDropDownTrack, PictureOfTheFontFaceListWithItsFaceTypeGlyphs)
{
    // The margin, the glyph's indent and its 11 pixels, short of the face name; the glyphs' strokes.
    constexpr int kGlyphZone = 20;
    constexpr COLORREF kOutlineStroke = RGB(0x00, 0x33, 0x99), kRasterStroke = RGB(0x80, 0x00, 0x00);
    MakeGrid();
    CVzGridCellFontFaceName faces;
    // No item is added here: the cell comes with its list of face names, and the test needs at
    // least one to select.
    ASSERT_GT(faces.GetCount(), 0);
    faces.SetCurSel(0, true);
    faces.ModifyStyle(kVzCellStyleDropDown, 0);
    ASSERT_TRUE(Grid().RangeAssignCells(2, 1, &faces, 1, 1, 0, 0, false));
    // Column 2 is widened before the list opens, so that the list has room for the names.
    Grid().GetTopOuterCell(2, 0)->SetExtent(160, 0);
    int nGlyphPixels = 0, nMagentaPixels = 0;
    Run(2, 1, [&] { SendKeys({VK_F4}); },
        {[&] {
            CVzPopupInplaceListBox* pList = OpenList();
            ASSERT_NE(pList, nullptr);
            // Moves the highlight to entry 1, so entry 0, whose pixels are counted below, is drawn
            // on the plain background.
            pList->SetCurSel(1);
            ::RedrawWindow(pList->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            // The first entry's start, before its name: the glyph's strokes on the entry's background.
            CRect rcEntry;
            pList->GetItemRect(0, rcEntry);
            CClientDC dc(pList);
            for (int y = rcEntry.top; y < rcEntry.bottom; ++y)
                for (int x = rcEntry.left; x < rcEntry.left + kGlyphZone; ++x) {
                    const COLORREF clr = dc.GetPixel(x, y);
                    // Either stroke colour counts, as the first face on a machine may be of either
                    // kind.
                    nGlyphPixels += clr == kOutlineStroke || clr == kRasterStroke ? 1 : 0;
                    // Magenta is the glyph image's mask colour; a single pixel of it would mean
                    // that the image was drawn without its transparency.
                    nMagentaPixels += clr == RGB(255, 0, 255) ? 1 : 0;
                }
            WritePicture("font_face_list");
            SendKeys({VK_ESCAPE});
        }});
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_GT(nGlyphPixels, 10) << "a glyph stands before the face name";
    EXPECT_EQ(nMagentaPixels, 0) << "the glyph's magenta is transparent";
}

// Solid square images of the given colours, opaque, in a 32-bit list.
bool MakeSolidImages(CImageList& images, std::initializer_list<COLORREF> colours, int nSize)
{
    // Returns false at the first failure, and images added before it stay in the list.
    if (!images.Create(nSize, nSize, ILC_COLOR32, 0, 1))
        return false;
    for (const COLORREF colour : colours) {
        BITMAPINFO info = {};
        // The negative height makes the rows run from the top down.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), nSize, -nSize, 1, 32, BI_RGB};
        void* pBits = nullptr;
        const HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (!hBitmap)
            return false;
        auto* pPixels = static_cast<DWORD*>(pBits);
        // A 32-bit DIB pixel holds alpha, red, green and blue from the high byte down, while a
        // COLORREF has red in its lowest byte, so the channels are placed one by one. RGB(200, 0,
        // 0) is 0x000000C8 and becomes 0xFFC80000. The alpha of 0xFF keeps the image opaque.
        for (int i = 0; i < nSize * nSize; ++i)
            pPixels[i] =
                0xFF000000 | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        // The image list copies the bitmap, so ours is deleted right after, before the result is
        // checked, and a failed add does not leak it.
        const int nAdded = ::ImageList_Add(images.GetSafeHandle(), hBitmap, nullptr);
        ::DeleteObject(hBitmap);
        if (nAdded < 0)
            return false;
    }
    return true;
}

// Counts exact matches only. The right and bottom edges are excluded, and an empty rectangle gives
// 0.
int CountPixels(CDC& dc, const CRect& rect, COLORREF colour)
{
    int nCount = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            nCount += dc.GetPixel(x, y) == colour ? 1 : 0;
    return nCount;
}

TEST_F(GridDropDownTrack, ComboItemIconsShowInTheCellAndBeforeTheirEntries)
{
    constexpr int kIcon = 12;
    constexpr COLORREF kListIcon = RGB(200, 0, 0), kHighlightedIcon = RGB(0, 0, 200),
                       kCellIcon = RGB(0, 160, 0);
    MakeGrid();
    CImageList images;
    ASSERT_TRUE(MakeSolidImages(images, {kListIcon, kHighlightedIcon, kCellIcon}, kIcon));
    CVzGridCellComboBox& combo = MakeCombo(2, 1);
    combo.SetImageList(&images);
    // Entry 0 gets a different image for each of its three uses, so the colour found on screen
    // tells which index was used. It is also the combo's selected item, which is why its cell icon
    // shows in the cell.
    CVzGridCellComboBox::ITEM_INFO& item = *combo.GetItemInfo(0);
    item.nListIcon = 0;
    item.nHighlightedListIcon = 1;
    item.nCellIcon = 2;
    combo.GetItemInfo(1)->nListIcon = 7; // past the list: no icon
    EXPECT_EQ(combo.GetIconSize(), CSize(kIcon, kIcon)) << "the selected item's cell icon";

    GridCellPlace place;
    ASSERT_TRUE(Grid().MakeCellPlace(2, 1, 0, 0, place));
    Grid().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    {
        CClientDC dc(&Grid());
        // All 12 * 12 = 144 pixels must match, so an icon that is scaled, blended or cut off fails
        // as well.
        EXPECT_EQ(CountPixels(dc, place.rcCell, kCellIcon), kIcon * kIcon)
            << "the cell shows its item's icon";
    }
    int nHighlighted = -1, nList = -1, nPlainEntry = -1;
    Run(2, 1, [&] { SendKeys({VK_F4}); }, {[&] {
            CVzPopupInplaceListBox* pList = OpenList();
            ASSERT_NE(pList, nullptr);
            CRect rcFirst, rcSecond;
            pList->GetItemRect(0, rcFirst);
            pList->GetItemRect(1, rcSecond);
            EXPECT_GE(rcFirst.Height(), kIcon) << "the entry is as tall as its icon";
            {
                CClientDC dc(pList);
                // The list opens with entry 0 highlighted, as it is the cell's current item.
                nHighlighted = CountPixels(dc, rcFirst, kHighlightedIcon);
            }
            WritePicture("combo_item_icons");
            // Moving the highlight to entry 1 makes entry 0 fall back to its list icon. The redraw
            // is forced at once, because the pixels are read before the loop can paint.
            pList->SetCurSel(1);
            ::RedrawWindow(pList->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            CClientDC dc(pList);
            nList = CountPixels(dc, rcFirst, kListIcon);
            // Entry 1 is highlighted now and its list icon index lies past the three images, so
            // neither colour may appear in it.
            nPlainEntry = CountPixels(dc, rcSecond, kListIcon) + CountPixels(dc, rcSecond, kHighlightedIcon);
            SendKeys({VK_ESCAPE});
        }});
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(nHighlighted, kIcon * kIcon) << "the highlighted entry shows its highlighted icon";
    EXPECT_EQ(nList, kIcon * kIcon) << "an entry not highlighted shows its list icon";
    EXPECT_EQ(nPlainEntry, 0);

    // A copy keeps its own duplicate of the images.
    CVzGridCellComboBox copy;
    copy.Assign(combo);
    ASSERT_NE(copy.GetImageList(), nullptr);
    // The handles must differ, so that the copy's images do not depend on the life of the first
    // cell.
    EXPECT_NE(copy.GetImageList()->GetSafeHandle(), combo.GetImageList()->GetSafeHandle());
    // The copy also needs the selected item and its cell icon index to report this size.
    EXPECT_EQ(copy.GetIconSize(), CSize(kIcon, kIcon));
}

} // namespace
