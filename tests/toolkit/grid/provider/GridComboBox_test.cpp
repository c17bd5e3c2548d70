// The combo-box cells in the grid: text typed in an unrestricted editor selects its item, type-ahead on
// the focused cell, stepping inside a restricted editor,
// the drop-down button, the list filled with the items and choosing one, check-list toggles and the
// drop-list cell opening on any click.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/cells/choices/VzGridCellCheckListComboBox.h"
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"
#include "toolkit/grid/cells/choices/VzGridCellDropListComboBox.h"
#include "toolkit/grid/cells/choices/VzGridCellFontFaceName.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/paint/PaintTestSurface.h"

namespace {

// Tests that need free text in the editor build their own combos, because MakeCombo restricts the
// cell to its items.
class GridComboBox : public ProviderGridFixture
{
protected:
    // The combo built here is a local that ends with the function, so the reference returned is
    // fetched back with GetCell. Callers change and check the cell the grid holds, not the one
    // they described. nSelected counts from 0 in the order of the list.
    CVzGridCellComboBox& MakeCombo(int nColumn, int nRow, std::initializer_list<LPCTSTR> items, int nSelected)
    {
        CVzGridCellComboBox combo;
        for (LPCTSTR pszItem : items)
            combo.AddItem(pszItem, 0);
        combo.SetRestrictToItems(true);
        combo.SetCurSel(nSelected, true);
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &combo, 1, 1, 0, 0, false));
        return *static_cast<CVzGridCellComboBox*>(Grid().GetCell(nColumn, nRow));
    }
};

TEST_F(GridComboBox, TypeAheadOnTheFocusedCellSkipsDisabledItems)
{
    CTestProviderGrid& grid = MakeGrid();
    // The first argument adds style bits and the second removes them. With editing on typing
    // removed, a letter goes to the cell's type-ahead instead of opening an editor.
    grid.ModifyGridStyle(0, CVzGridWnd::kEditOnTyping, false);
    // The items are numbered Alpha 0, beta 1, Bravo 2 and bad 3, with beta selected. The first B
    // moves on from 1 to 2. The second passes 3, which is disabled, wraps to 0, which does not
    // match, and stops at 1.
    CVzGridCellComboBox& combo = MakeCombo(1, 1, {_T("Alpha"), _T("beta"), _T("Bravo"), _T("bad")}, 1);
    combo.GetItemInfo(3)->bEnabled = false;
    // The key is posted to the grid window, not to a cell, so the focus has to be on column 1, row
    // 1 first.
    grid.SetFocusCell(nullptr, CPoint(1, 1), false, false, true, true);
    const auto TypeB = [&] {
        grid.PostMessage(WM_KEYDOWN, 'B', 0x00300001);
        WindowTest::PumpUntilIdle();
    };
    TypeB();
    EXPECT_EQ(Text(1, 1), L"Bravo");
    EXPECT_EQ(grid.m_nValueChanges, 1);
    TypeB();
    EXPECT_EQ(Text(1, 1), L"beta") << "the disabled 'bad' is skipped, the search wraps";
}

TEST_F(GridComboBox, TextTypedInAnUnrestrictedEditorSelectsTheItemItNames)
{
    MakeGrid();
    CScripted<CVzGridCellComboBox> combo;
    for (LPCTSTR pszItem : {_T("alpha"), _T("beta"), _T("gamma")})
        combo.AddItem(pszItem, 0);
    combo.SetCurSel(0, true);
    // One cell serves all the rows below, so each row starts with the selection the row before it
    // left behind.
    ASSERT_TRUE(Grid().RangeAssignCells(1, 2, &combo, 1, 1, 0, 0, false));
    auto& cell = *static_cast<CVzGridCellComboBox*>(Grid().GetCell(1, 2));
    struct Row
    {
        LPCTSTR pszTyped;
        int nSelected;
    };
    // The rows cover an exact match, a match that differs in case, and a text naming no item,
    // which gives -1. The expected selections 1, 2 and -1 follow a start at 0, so each row has to
    // change the selection and a stale one would show.
    for (const Row& row : {Row{_T("beta"), 1}, Row{_T("GAMMA"), 2}, Row{_T("zeta"), -1}}) {
        // The steps are handed over before the double click because they act on the editor which
        // that click opens. Selecting the whole text first makes the typed characters replace the
        // old text instead of being added to it, and Return then ends the edit.
        Script([&] {
            ::SendMessage(Grid().GetActiveEditorWindow(), EM_SETSEL, 0, -1);
            PostChars(row.pszTyped);
            PostKey(VK_RETURN);
        });
        DoubleClick(CellCenter(1, 2));
        EXPECT_EQ(cell.GetCurSel(), row.nSelected) << LPCTSTR(row.pszTyped);
        EXPECT_EQ(Text(1, 2), std::wstring(row.pszTyped)) << "the typed text stays the cell's";
    }
}

// A grid that takes every button press itself, so no list opens.
class CPressTakingGrid : public CTestProviderGrid
{
public:
    bool OnButtonPressedHook(CVzGridCell* pCell, const GridCellPlace& place, int nKind) override
    {
        // The base hook still runs, so its own record of the press is kept, but its result is
        // dropped: the press counts as taken whatever the base answers.
        CTestProviderGrid::OnButtonPressedHook(pCell, place, nKind);
        return true;
    }
};

class GridComboBoxPresses : public GridComboBox
{
protected:
    // MakeGrid then works with the press-taking grid, so a press on the drop-down button can be
    // counted without entering a list's modal loop.
    std::unique_ptr<CTestProviderGrid> NewGrid() override { return std::make_unique<CPressTakingGrid>(); }
};

TEST_F(GridComboBoxPresses, F4InTheEditorOfAnUnrestrictedCellEndsItAndPressesTheDropDownButton)
{
    CTestProviderGrid& grid = MakeGrid();
    CScripted<CVzGridCellComboBox> combo;
    for (LPCTSTR pszItem : {_T("alpha"), _T("beta")})
        combo.AddItem(pszItem, 0);
    combo.SetCurSel(0, true);
    // The style gives the plain combo cell its drop-down button, without which F4 would have
    // nothing to press.
    combo.ModifyStyle(kVzCellStyleDropDown, 0);
    // The test is about unrestricted cells and the combo is left at its default, so a changed
    // default stops the test here.
    ASSERT_FALSE(combo.IsRestrictedToItems());
    ASSERT_TRUE(grid.RangeAssignCells(1, 2, &combo, 1, 1, 0, 0, false));
    bool bEditing = false;
    Script([&] {
        // This is noted while the edit runs, because the check after the double click expects no
        // editor. Without it, an edit that had not started would look the same as one that F4
        // ended.
        bEditing = grid.GetActiveEditorWindow() != nullptr;
        PostKey(VK_F4);
    });
    DoubleClick(CellCenter(1, 2));
    EXPECT_TRUE(bEditing);
    EXPECT_EQ(grid.GetActiveEditorWindow(), nullptr) << "F4 ended the edit";
    EXPECT_EQ(grid.m_nButtonPresses, 1) << "and pressed the drop-down button";
}

TEST_F(GridComboBox, ARestrictedEditorStepsWithTheArrowsAndWrapsAround)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellComboBox& combo = MakeCombo(2, 2, {_T("one"), _T("two"), _T("three")}, 0);
    // A plain edit control stands in for the cell's editor and the messages are handed straight to
    // OnEditorMessage. No edit session or message loop takes part, so each check sees the effect
    // of one message.
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 80, 20), &grid, 7));
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(2, 2, 0, 0, place));
    MSG msg = {edit.m_hWnd, WM_KEYDOWN, VK_DOWN, 0};
    EXPECT_TRUE(combo.OnEditorMessage(place, msg, edit.m_hWnd));
    EXPECT_EQ(combo.GetCurSel(), 2) << "Down on the first item selects the last";
    EXPECT_EQ(WindowText(edit.m_hWnd), L"three");
    msg.wParam = VK_UP;
    EXPECT_TRUE(combo.OnEditorMessage(place, msg, edit.m_hWnd));
    EXPECT_EQ(combo.GetCurSel(), 0) << "Up on the last item selects the first";
    // A true result means the cell has used up the message, so the edit control would not get to
    // delete any text.
    msg.wParam = VK_DELETE;
    EXPECT_TRUE(combo.OnEditorMessage(place, msg, edit.m_hWnd))
        << "Delete does nothing in a restricted editor";
    // From "one" at index 0 the letter finds "two" at 1 before "three" at 2, which starts with the
    // same letter. The character message is built by hand because the key messages above are not
    // translated.
    msg = {edit.m_hWnd, WM_CHAR, 't', 0};
    EXPECT_TRUE(combo.OnEditorMessage(place, msg, edit.m_hWnd));
    EXPECT_EQ(combo.GetCurSel(), 1);
    // An unrestricted combo leaves the keys to the editor.
    combo.SetRestrictToItems(false);
    // The message is filled anew because it still holds the character from the step before.
    msg = {edit.m_hWnd, WM_KEYDOWN, VK_DOWN, 0};
    EXPECT_FALSE(combo.OnEditorMessage(place, msg, edit.m_hWnd));
    edit.DestroyWindow();
}

TEST_F(GridComboBox, TheListShowsTheItemsAndTheChoiceSelectsOne)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellComboBox& combo = MakeCombo(1, 3, {_T("9600"), _T("19200"), _T("38400")}, 1);
    combo.ModifyStyle(kVzCellStyleDropDown, 0);
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(1, 3, 0, 0, place));
    GridCellButtonInfo info;
    EXPECT_TRUE(combo.QueryButtonInfo(kVzCellButtonDropDown, place, info));
    EXPECT_TRUE(info.bEnabled);

    // The event ties the cell to its place and drop-down rectangle, and the same one is passed to
    // every list call below, as if they belonged to one opening of the list.
    GridCellEventInfo event(&combo, GridCellEventInfo::kEventDropDown, place.rcCell, place);
    auto* pList = new CVzPopupInplaceListBox;
    // A list box with LBS_OWNERDRAWVARIABLE asks its parent for the height of each entry as it is
    // added. Contents and selection are all that matter here, so that bit is taken out of the
    // usual flags.
    ASSERT_TRUE(pList->Create(GridCellEventInfo::kDropDownTrackFlags & ~DWORD(LBS_OWNERDRAWVARIABLE),
                              CRect(0, 0, 100, 80), &grid, CVzPopupInplaceListBox::kControlId));
    EXPECT_TRUE(combo.OnListInit(*pList, event));
    EXPECT_EQ(pList->GetCount(), 3);
    EXPECT_EQ(pList->GetCurSel(), 1);
    // Setting the list's selection stands for the user's choice. OnListSelEnd then carries it over
    // to the cell: index 2 becomes the cell's selection, its text becomes "38400" and the grid
    // hears of one change.
    pList->SetCurSel(2);
    combo.OnListSelEnd(*pList, event);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(Text(1, 3), L"38400");
    EXPECT_EQ(grid.m_nValueChanges, 1);
    // With extended style 0x200000 an unchanged choice stops.
    combo.ModifyStyleEx(kVzCellStyleExApplyEqualChoice, 0);
    combo.OnListSelEnd(*pList, event);
    EXPECT_EQ(grid.m_nValueChanges, 1);
    pList->DestroyWindow();

    combo.ResetContent();
    // The structure still says enabled from the first query, so the check below also shows that
    // the cell writes the flag for an empty list.
    combo.QueryButtonInfo(kVzCellButtonDropDown, place, info);
    EXPECT_FALSE(info.bEnabled) << "no items, no list";
}

// The header press loop takes the release, so a button press started after a sort would wait for a
// release that already came, holding the mouse and eating the next click.
TEST_F(GridComboBox, ASortingClickOnAHeaderDropListCellLeavesTheMouseFree)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.ModifyGridStyle(CVzGridWnd::kSortByTopRows, 0, false);
    CVzGridCellDropListComboBox dropList;
    dropList.AddItem(_T("on"), 1);
    // The last area argument of -1 addresses the header row on top. This is the cell that
    // GetTopOuterCell(2, 0) returns below, and CellCenter needs the same -1 to find it.
    ASSERT_TRUE(grid.RangeAssignCells(2, 0, &dropList, 1, 1, 0, -1, false));
    const CPoint pt = CellCenter(2, 0, 0, -1);
    bool bCaptured = false;
    // The probe runs after the click and looks for a press that still holds the mouse. If there is
    // one, the cancel message ends it, so the test fails on the flag instead of waiting for a
    // release that does not come.
    grid.m_onProbe = [&] {
        bCaptured = ::GetCapture() == grid.GetSafeHwnd();
        if (bCaptured)
            grid.PostMessage(WM_CANCELMODE);
    };
    // All three messages are queued before any is handled. The header's press loop therefore finds
    // the release waiting, and the probe comes after both.
    grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    grid.PostMessage(CTestProviderGrid::kProbeMessage);
    WindowTest::PumpUntilIdle();
    // A click that did nothing would leave the mouse free as well, so the sort itself has to be
    // confirmed.
    EXPECT_TRUE(grid.GetTopOuterCell(2, 0)->GetStyle() & kVzCellStyleSortArrow) << "the click sorted";
    EXPECT_FALSE(bCaptured) << "no button press waits for the release the sort took";
    EXPECT_EQ(grid.m_nButtonPresses, 0);
}

} // namespace

namespace {

TEST_F(GridComboBox, CheckListEntriesToggleWhileTheListStaysOpen)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellCheckListComboBox checkList;
    for (LPCTSTR pszItem : {_T("X"), _T("Y"), _T("Z")})
        checkList.AddItem(pszItem, 0);
    ASSERT_TRUE(grid.RangeAssignCells(0, 5, &checkList, 1, 1, 0, 0, false));
    auto& cell = *static_cast<CVzGridCellCheckListComboBox*>(grid.GetCell(0, 5));
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(0, 5, 0, 0, place));
    GridCellEventInfo event(&cell, GridCellEventInfo::kEventDropDown, place.rcCell, place);
    auto* pList = new CVzPopupInplaceListBox;
    ASSERT_TRUE(pList->Create(GridCellEventInfo::kDropDownTrackFlags & ~DWORD(LBS_OWNERDRAWVARIABLE),
                              CRect(0, 0, 100, 80), &grid, CVzPopupInplaceListBox::kControlId));
    cell.OnListInit(*pList, event);
    EXPECT_EQ(pList->GetCount(), 3);
    EXPECT_EQ(pList->GetCurSel(), -1) << "a check list has no current entry";
    // Entry 1 is switched on, entry 2 is switched on, then entry 1 is switched off again, which
    // leaves Z alone. OnListItemEvent toggles the list's current entry, so that is set before each
    // call.
    for (const int nEntry : {1, 2, 1}) {
        pList->SetCurSel(nEntry);
        EXPECT_TRUE(cell.OnListItemEvent(*pList, event));
    }
    const CString strSeparator = cell.GetSeparator();
    EXPECT_EQ(Text(0, 5), L"Z") << "Y was toggled twice";
    pList->SetCurSel(0);
    // X is checked after Z but comes first in the text, which follows the order of the items and
    // not the order of the clicks.
    cell.OnListItemEvent(*pList, event);
    EXPECT_EQ(Text(0, 5), std::wstring(L"X") + LPCWSTR(strSeparator) + L" Z");
    // The flag is set by hand, as for a list closed by a choice, so that OnListSelEnd has
    // something to clear.
    event.nOptions |= GridCellEventInfo::kChosen;
    cell.OnListSelEnd(*pList, event);
    EXPECT_FALSE(event.nOptions & GridCellEventInfo::kChosen) << "closing applies no single choice";
    // Four toggles and the closing of the list add up to one reported change.
    EXPECT_EQ(grid.m_nValueChanges, 1);
    pList->DestroyWindow();
}

// The leftmost column holding the colour in the surface, -1 when none does.
int LeftmostOf(const PaintTest::Surface& surface, COLORREF color)
{
    // Columns are the outer loop, so the first hit is the leftmost one whatever its row. The
    // colour must match exactly: pixels blended at the edges of letters do not count.
    for (int x = 0; x < surface.Width(); ++x)
        for (int y = 0; y < surface.Height(); ++y)
            if (surface.Pixel(x, y) == color)
                return x;
    return -1;
}

TEST_F(GridComboBox, AnIndentedCheckListEntryIsIndentedOnce)
{
    CTestProviderGrid& grid = MakeGrid();
    constexpr COLORREF kText = RGB(200, 10, 30);
    CVzGridCellCheckListComboBox checkList;
    // Both entries have the same text, so the letters start equally far into their text area and
    // any difference between the two positions comes from the indent.
    for (LPCTSTR pszItem : {_T("Level"), _T("Level")}) {
        const int nItem = checkList.AddItem(pszItem, 0);
        checkList.GetItemInfo(nItem)->textColor = kText;
    }
    checkList.GetItemInfo(1)->nIndent = 2;
    ASSERT_TRUE(grid.RangeAssignCells(0, 5, &checkList, 1, 1, 0, 0, false));
    auto& cell = *static_cast<CVzGridCellCheckListComboBox*>(grid.GetCell(0, 5));
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(0, 5, 0, 0, place));
    GridCellEventInfo event(&cell, GridCellEventInfo::kEventDropDown, place.rcCell, place);
    auto* pList = new CVzPopupInplaceListBox;
    ASSERT_TRUE(pList->Create(GridCellEventInfo::kDropDownTrackFlags, CRect(0, 0, 200, 80), &grid,
                              CVzPopupInplaceListBox::kControlId));
    cell.OnListInit(*pList, event);
    int nTextLeft[2] = {-1, -1};
    for (int nEntry : {0, 1}) {
        // Each entry is painted on a fresh surface, so the text of the first cannot be found when
        // the second is searched. The zeroed draw structure leaves the entry unselected, which
        // keeps its own text colour in use.
        PaintTest::Surface surface(200, 20);
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_LISTBOX;
        draw.itemID = UINT(nEntry);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.hDC = surface.Dc().GetSafeHdc();
        draw.rcItem = {0, 0, 200, 20};
        cell.PaintListItem(*pList, event, &draw);
        nTextLeft[nEntry] = LeftmostOf(surface, kText);
    }
    // A result of -1 means the text colour was not found at all, and then there is no position to
    // compare.
    ASSERT_GE(nTextLeft[0], 0);
    // Entry 1 has indent 2, so its text starts two steps further right. An indent applied twice
    // would put it four steps away.
    EXPECT_EQ(nTextLeft[0] + 2 * CVzGridCellComboBox::kIndentStep, nTextLeft[1]);
    pList->DestroyWindow();
}

TEST_F(GridComboBox, ASelectedEntryIsHighlightedAfterItsIndentAndADisabledOneHasNoFocusRectangle)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellComboBox& combo = MakeCombo(1, 3, {_T("9600"), _T("19200")}, 0);
    combo.GetItemInfo(1)->nIndent = 2;
    // Entry 0 is the selected item and is disabled as well, which is the case the second half of
    // the test paints.
    combo.SetItemEnabled(0, false);
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(1, 3, 0, 0, place));
    GridCellEventInfo event(&combo, GridCellEventInfo::kEventDropDown, place.rcCell, place);
    auto* pList = new CVzPopupInplaceListBox;
    ASSERT_TRUE(pList->Create(GridCellEventInfo::kDropDownTrackFlags, CRect(0, 0, 200, 80), &grid,
                              CVzPopupInplaceListBox::kControlId));
    combo.OnListInit(*pList, event);
    // The colours are asked of the grid and not of the system, so the comparison holds for a grid
    // with colours of its own.
    const COLORREF clrWindow = grid.GetItemColor(COLOR_WINDOW),
                   clrHighlight = grid.GetItemColor(COLOR_HIGHLIGHT);
    // Both entries are painted as selected and differ in indent and enabled state alone.
    const auto Paint = [&](PaintTest::Surface& surface, int nEntry) {
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_LISTBOX;
        draw.itemID = UINT(nEntry);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = ODS_SELECTED;
        draw.hDC = surface.Dc().GetSafeHdc();
        draw.rcItem = {0, 0, 200, 20};
        combo.PaintListItem(*pList, event, &draw);
    };
    PaintTest::Surface indented(200, 20);
    Paint(indented, 1);
    // Column 5 lies within the two indent steps, and column 190 lies far to the right of the short
    // text, where the background shows.
    EXPECT_EQ(clrWindow, indented.Pixel(5, 10)) << "the indent keeps the list's colour";
    EXPECT_EQ(clrHighlight, indented.Pixel(190, 10)) << "the text part is highlighted";
    PaintTest::Surface disabled(200, 20);
    Paint(disabled, 0);
    // The whole top row of pixels is counted because a focus rectangle is dotted, and a single
    // pixel could fall into a gap. The count also catches a highlight, which a disabled entry must
    // not have either.
    int nOtherOnTop = 0;
    for (int x = 0; x < 200; ++x)
        nOtherOnTop += disabled.Pixel(x, 0) != clrWindow;
    EXPECT_EQ(0, nOtherOnTop) << "a selected disabled entry gets no focus rectangle";
    pList->DestroyWindow();
}

// A combo box whose entries are written in a tall font.
class CTallEntriesCombo : public CVzGridCellComboBox
{
public:
    static constexpr int kFontHeight = 40;
    // Each call makes a new font that the caller has to delete. The negative height asks for
    // characters 40 pixels high without the leading, so a line of text is at least that tall.
    HFONT CreateItemFont(CVzGridWnd*, int) const override
    {
        return ::CreateFont(-kFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                            L"Tahoma");
    }
};

TEST_F(GridComboBox, EntriesAreMeasuredInTheirOwnFontWithIndentAndMargins)
{
    CTestProviderGrid& grid = MakeGrid();
    // This combo is not put into the grid. The event points at the local object, so the overridden
    // font is the one measured, while column 1, row 3 just lends its place.
    CTallEntriesCombo combo;
    combo.AddItemAtEnd(_T("19200"), 0);
    combo.AddItemAtEnd(_T(""), 0);
    combo.GetItemInfo(0)->nIndent = 1;
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(1, 3, 0, 0, place));
    GridCellEventInfo event(&combo, GridCellEventInfo::kEventDropDown, place.rcCell, place);
    auto* pList = new CVzPopupInplaceListBox;
    ASSERT_TRUE(pList->Create(GridCellEventInfo::kDropDownTrackFlags, CRect(0, 0, 200, 80), &grid,
                              CVzPopupInplaceListBox::kControlId));
    combo.OnListInit(*pList, event);
    // The text as the entry paints it.
    CWindowDC dc(nullptr);
    // The expected size is worked out separately with the same font. The old font is selected back
    // before this one is deleted, since a font must not be deleted while a device context holds
    // it.
    const HFONT hFont = combo.CreateItemFont(&grid, 0);
    const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
    CRect rcText(0, 0, 0, 0);
    dc.DrawText(_T("19200"), rcText, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hFont);
    ASSERT_GE(rcText.Height(), CTallEntriesCombo::kFontHeight);
    const CSize margins = combo.GetListItemMargins(event, 0);
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_LISTBOX;
    measure.itemID = 0;
    combo.MeasureListItem(*pList, event, &measure);
    // The width is the text plus one indent step, 3 more pixels and the margin on both sides. The
    // indent plays no part in the height, which is the text plus its two margins.
    EXPECT_EQ(UINT(rcText.Width() + CVzGridCellComboBox::kIndentStep + 3 + 2 * margins.cx),
              measure.itemWidth);
    EXPECT_EQ(UINT(rcText.Height() + 2 * margins.cy), measure.itemHeight);
    // The structure still holds the first entry's size, so the 12 by 12 below shows that both
    // values are written for an empty text too.
    measure.itemID = 1;
    combo.MeasureListItem(*pList, event, &measure);
    EXPECT_EQ(12u, measure.itemWidth) << "an entry without text";
    EXPECT_EQ(12u, measure.itemHeight);
    pList->DestroyWindow();
}

TEST_F(GridComboBox, AFontFaceEntryShowsItsIndentAndItsOwnColours)
{
    CTestProviderGrid& grid = MakeGrid();
    constexpr COLORREF kText = RGB(200, 10, 30), kBack = RGB(240, 250, 200);
    CVzGridCellFontFaceName faces;
    ASSERT_GT(faces.GetCount(), 0);
    // The name and value are taken from the list the cell fills itself, before it is emptied. Both
    // test entries thus use a real face and differ in indent alone.
    const CString strFace = faces.GetItemText(0);
    const DWORD dwValue = faces.GetItemLParam(0);
    faces.ResetContent();
    for (int i = 0; i < 2; ++i) {
        const int nItem = faces.AddItem(strFace, dwValue);
        faces.GetItemInfo(nItem)->textColor = kText;
        faces.GetItemInfo(nItem)->bkColor = kBack;
    }
    faces.GetItemInfo(1)->nIndent = 1;
    ASSERT_TRUE(grid.RangeAssignCells(0, 5, &faces, 1, 1, 0, 0, false));
    auto& cell = *static_cast<CVzGridCellFontFaceName*>(grid.GetCell(0, 5));
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(0, 5, 0, 0, place));
    GridCellEventInfo event(&cell, GridCellEventInfo::kEventDropDown, place.rcCell, place);
    auto* pList = new CVzPopupInplaceListBox;
    ASSERT_TRUE(pList->Create(GridCellEventInfo::kDropDownTrackFlags, CRect(0, 0, 200, 80), &grid,
                              CVzPopupInplaceListBox::kControlId));
    cell.OnListInit(*pList, event);
    int nTextLeft[2] = {-1, -1};
    for (int nEntry : {0, 1}) {
        PaintTest::Surface surface(200, 24);
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_LISTBOX;
        draw.itemID = UINT(nEntry);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.hDC = surface.Dc().GetSafeHdc();
        draw.rcItem = {0, 0, 200, 24};
        cell.PaintListItem(*pList, event, &draw);
        nTextLeft[nEntry] = LeftmostOf(surface, kText);
        // Column 190 is past the end of the text, so the background is seen there without letters.
        EXPECT_EQ(kBack, surface.Pixel(190, 12)) << "the entry's own background, entry " << nEntry;
        // Entry 0 has no indent, so its own background reaches column 5. In entry 1 that column
        // belongs to the indent and keeps the window colour. Row 1 is close to the top edge, clear
        // of the letters.
        EXPECT_EQ(nEntry == 0 ? kBack : grid.GetItemColor(COLOR_WINDOW), surface.Pixel(5, 1))
            << "the indent keeps the list's colour, entry " << nEntry;
    }
    ASSERT_GE(nTextLeft[0], 0) << "the entry's own text colour";
    EXPECT_EQ(nTextLeft[0] + CVzGridCellComboBox::kIndentStep, nTextLeft[1]);
    pList->DestroyWindow();
}

TEST_F(GridComboBox, APlainClickAnywhereOnADropListCellPressesItsButton)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellDropListComboBox dropList;
    dropList.AddItem(_T("on"), 1);
    ASSERT_TRUE(grid.RangeAssignCells(3, 6, &dropList, 1, 1, 0, 0, false));
    const CPoint pt = CellCenter(3, 6);
    // The probe runs inside the list's modal loop when one opened, and closes it.
    bool bListOpened = false;
    grid.m_onProbe = [&] {
        bListOpened = CVzGridCell::stat_GetDropDownCell() != nullptr;
        CVzPopupMenuWnd::stat_CloseOpenMenus();
    };
    // The flag is reset for each click, so a list opened by an earlier click cannot count for a
    // later one. The probe is posted last and is handled once the press has had its effect.
    const auto Click = [&](UINT nKeys, int nDx) {
        bListOpened = false;
        grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON | nKeys, MAKELPARAM(pt.x + nDx, pt.y));
        grid.PostMessage(WM_LBUTTONUP, nKeys, MAKELPARAM(pt.x + nDx, pt.y));
        grid.PostMessage(CTestProviderGrid::kProbeMessage);
        WindowTest::PumpUntilIdle();
    };
    Click(0, 0);
    EXPECT_EQ(grid.m_nButtonPresses, 1);
    EXPECT_TRUE(bListOpened);
    // Control is passed in the message's key flags and no key is really held. The press count runs
    // on over both clicks, so it has to stay at 1.
    Click(MK_CONTROL, 2);
    EXPECT_EQ(grid.m_nButtonPresses, 1) << "not with Control";
    EXPECT_FALSE(bListOpened);
}

} // namespace
