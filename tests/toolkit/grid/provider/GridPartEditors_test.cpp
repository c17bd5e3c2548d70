// The part-based editors of the date-time, duration and coordinate cells in a grid: they start from the
// cell's value without spin or drop-down buttons, take digits and steps into the selected part, store the
// value on Enter and the focus loss (Tab), drop it on Escape, leave for the neighbouring cell from
// their first or last part, and the grid's checks refuse values while editing and at the end.
#include "tests/toolkit/grid/provider/DialogStandIn.h"
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "toolkit/grid/cells/dates/VzDateParts.h"
#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"
#include "toolkit/grid/cells/dates/VzGridCellDuration.h"
#include "toolkit/grid/cells/geo/VzGridCellLL.h"
#include "toolkit/grid/editors/VzGridInplaceDateTime.h"
#include "toolkit/grid/editors/VzGridInplaceDuration.h"
#include "toolkit/grid/editors/VzGridInplaceLL.h"
#include "tests/support/WindowTestHarness.h"

#include <cmath>

namespace {

// 1 day 02:03:04.
constexpr LONGLONG kStartSeconds = 86400 + 2 * 3600 + 3 * 60 + 4;

// Tests here share one pattern. Cells are placed as scripted copies, steps are queued with Script,
// and DoubleClick opens the editor and comes back when editing has ended, so the steps must be
// queued before it and the stored value is checked after it. Keys are posted, not sent: a step
// that posts a key cannot see its effect, which is why reading the editor is left to a later step.
class GridPartEditors : public ProviderGridFixture
{
protected:
    void TearDown() override
    {
        // Checked before the base class tears down. A non-zero count means the script ran out
        // without closing the editor, so a script has to end with a key that ends the editing.
        EXPECT_EQ(CScriptedCell::g_nCancels, 0) << "an editing loop outlived its script";
        ProviderGridFixture::TearDown();
    }

    // The cell holds its span in days, so the seconds are divided by the seconds of a day: the
    // default 93784 seconds (1 day 02:03:04) become about 1.0855 days. The local cell is a pattern
    // for the grid's own cell and dies here.
    CVzGridCellDuration& PlaceDuration(int nColumn, int nRow, LONGLONG nSeconds = kStartSeconds)
    {
        CScripted<CVzGridCellDuration> cell;
        cell.SetValue(double(nSeconds) / kVzSecondsPerDay);
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
        // Fetched back from the grid, so that callers change and read the cell the grid edits and
        // not the local pattern.
        return *dynamic_cast<CVzGridCellDuration*>(Grid().GetCell(nColumn, nRow));
    }
    // A null pValue leaves the cell as constructed, without a date, which is how a test gets a
    // cell whose status is kVzDateNull.
    CVzGridCellDateTime& PlaceDateTime(int nColumn, int nRow, const COleDateTime* pValue)
    {
        CScripted<CVzGridCellDateTime> cell;
        if (pValue)
            cell.SetValue(DATE(*pValue));
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
        // Room for every part of a date and time.
        Grid().GetTopOuterCell(nColumn, 0)->SetExtent(190, 0);
        return *dynamic_cast<CVzGridCellDateTime*>(Grid().GetCell(nColumn, nRow));
    }
    // Looks the cell up again by position and turns its days back into whole seconds, so tests can
    // compare integers instead of fractions of a day. The result is -1 if no duration cell is
    // there.
    LONGLONG Seconds(int nColumn, int nRow)
    {
        auto* pCell = dynamic_cast<CVzGridCellDuration*>(Grid().GetCell(nColumn, nRow));
        return pCell ? VzSpanSeconds(pCell->GetDays()) : -1;
    }
    // Null when no editor is open or the open one is of another class. FromHandlePermanent finds
    // the existing C++ object of the window and makes no temporary CWnd, which dynamic_cast could
    // not recognise.
    CVzGridInplaceDuration* DurationEditor()
    {
        return dynamic_cast<CVzGridInplaceDuration*>(
            CWnd::FromHandlePermanent(Grid().GetActiveEditorWindow()));
    }
    CVzGridInplaceDateTime* DateTimeEditor()
    {
        return dynamic_cast<CVzGridInplaceDateTime*>(
            CWnd::FromHandlePermanent(Grid().GetActiveEditorWindow()));
    }
    // Gives -1 without an editor or a selection, the same value the tests start their kind
    // variables with, so a missing selection cannot pass for a part.
    static int SelectedKind(CVzDurationWnd* pEditor)
    {
        return pEditor && pEditor->GetSelectedItem() ? pEditor->GetSelectedItem()->m_nKind : -1;
    }
    // A digit typed on the keyboard (the part-based windows take digits as keys).
    static void PostDigit(char digit)
    {
        // The focus is read at the moment of the call, so this belongs inside a script step, when
        // the editor has the focus. The characters '0' to '9' equal their virtual key codes. In
        // the key-up message 0xC0000001 is a repeat count of 1 with the previous-state and
        // transition bits set, as a released key has them.
        const HWND hWnd = ::GetFocus();
        ::PostMessage(hWnd, WM_KEYDOWN, WPARAM(digit), 1);
        ::PostMessage(hWnd, WM_KEYUP, WPARAM(digit), 0xC0000001);
    }
};

TEST_F(GridPartEditors, TheDurationEditorTakesDigitsIntoTheSelectedPartAndEnterStoresTheSpan)
{
    MakeGrid();
    PlaceDuration(1, 2);
    Grid().GetTopOuterCell(1, 0)->SetExtent(130, 0);
    // The flags start at the values the checks reject, so an editor that fails to open cannot pass
    // the test.
    bool bDurationEditor = false, bButtons = true;
    int nFirstKind = -1, nHours = -1;
    Script([&] {
        CVzGridInplaceDuration* pEditor = DurationEditor();
        bDurationEditor = pEditor != nullptr;
        if (!pEditor)
            return;
        bButtons = pEditor->HasSpinButtons() || pEditor->HasDropDownButton();
        nFirstKind = SelectedKind(pEditor);
        // Right moves the selection from the days to the hours, and the 7 then replaces the 2
        // there.
        PostKey(VK_RIGHT);
        PostDigit('7');
    });
    // A step of its own, because the two keys posted above are handled after the first step has
    // returned.
    Script([&] {
        if (CVzGridInplaceDuration* pEditor = DurationEditor())
            nHours = pEditor->FindItem(CVzDurationWnd::kKindHours)->m_nValue;
        WritePicture("duration_editor");
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 2));
    EXPECT_TRUE(bDurationEditor);
    EXPECT_FALSE(bButtons) << "a grid editor has no spin or drop-down buttons";
    EXPECT_EQ(nFirstKind, CVzDurationWnd::kKindDays) << "the focus selects the first part";
    EXPECT_EQ(nHours, 7);
    // 1 day 07:03:04, or 111784 seconds: the hours alone have changed from the start value.
    EXPECT_EQ(Seconds(1, 2), 86400 + 7 * 3600 + 3 * 60 + 4);
    EXPECT_EQ(Grid().GetActiveEditorWindow(), nullptr);

    // Escape stores nothing.
    Script([&] {
        // Up steps the selected days from 1 to 2. If Escape stored it, the cell would hold 198184
        // seconds instead of 111784.
        PostKey(VK_UP);
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(1, 2));
    EXPECT_EQ(Seconds(1, 2), 86400 + 7 * 3600 + 3 * 60 + 4);
}

// Runs each row on a fresh grid: type a digit, press the arrow, then note which cell is being
// edited. The digit makes it visible that leaving stores the value just as Enter does.
TEST_F(GridPartEditors, ArrowsLeaveFromTheFirstOrLastPartWhereTheGridAllows)
{
    struct Case
    {
        const char* name;
        // The leave styles added to the grid. With 0 nothing is added, and Left stays in the cell
        // even from the first part.
        DWORD dwGridStyle;
        bool bLastPart; // End selects the last part first
        UINT nKey;
        int nColumn;
        // Whether the arrow should move the editing to the neighbouring cell. At the first and
        // last column there is no neighbour, so those rows expect the editor to stay.
        bool bLeaves;
    };
    constexpr DWORD kHorz = CVzGridWnd::kEditorLeavesLeftRight, kVert = CVzGridWnd::kEditorLeavesUpDown;
    const Case cases[] = {
        {"Left from the first part", kHorz, false, VK_LEFT, 2, true},
        {"Right from the first part", kHorz, false, VK_RIGHT, 1, false},
        {"Right from the last part", kHorz, true, VK_RIGHT, 1, true},
        {"Left from the last part", kHorz, true, VK_LEFT, 2, false},
        {"Left from the first part of column 0", kHorz, false, VK_LEFT, 0, false},
        {"Right from the last part of the last column", kHorz, true, VK_RIGHT, kColumns - 1, false},
        {"Left without the grid's leave", 0, false, VK_LEFT, 2, false},
        {"Down", kVert, true, VK_DOWN, 1, true},
    };
    for (const Case& c : cases) {
        MakeGrid();
        Grid().ModifyGridStyle(c.dwGridStyle, 0, false);
        PlaceDuration(c.nColumn, 3);
        // No cell has this position, so a third step that does not run shows up as a mismatch.
        CPoint ptEdited(-1, -1);
        Script([&] {
            // End is posted ahead of the digit, so the 9 lands in the seconds. Without End it
            // lands in the days, the part selected at the start.
            if (c.bLastPart)
                PostKey(VK_END);
            PostDigit('9');
        });
        Script([&] { PostKey(c.nKey); });
        // This step runs in whichever editor is open after the arrow. If the editing has moved,
        // Escape closes the neighbour's editor unchanged, the first cell having been stored on
        // leaving. If it has stayed, Enter stores the digit.
        Script([&] {
            ptEdited = Grid().GetEditedCellPosition();
            PostKey(c.bLeaves ? VK_ESCAPE : VK_RETURN);
        });
        DoubleClick(CellCenter(c.nColumn, 3));
        const CPoint ptNext(c.nColumn + (c.nKey == VK_RIGHT  ? 1
                                         : c.nKey == VK_LEFT ? -1
                                                             : 0),
                            3 + (c.nKey == VK_DOWN ? 1 : 0));
        // In the last part the 4 seconds become 9: 93784 - 4 + 9 = 93789. In the first part 1 day
        // becomes 9 days, which adds 8 * 86400 seconds.
        const LONGLONG nTyped = c.bLastPart ? kStartSeconds - 4 + 9 : kStartSeconds + 8 * 86400;
        EXPECT_EQ(ptEdited, c.bLeaves ? ptNext : CPoint(c.nColumn, 3)) << c.name;
        EXPECT_EQ(Seconds(c.nColumn, 3), nTyped) << c.name << ": leaving or Enter stores the typed digit";
    }
}

TEST_F(GridPartEditors, AChangeTheGridRefusesDoesNotHappenAndARefusalAtTheEndStoresNothing)
{
    MakeGrid();
    PlaceDuration(1, 1, 86400);
    // Collects the bEnding flag of each check in call order, so that the last entry tells whether
    // the final check came at the end of the editing.
    std::vector<bool> checks;
    Grid().m_acceptDays = [&](double dDays, bool bEnding) {
        checks.push_back(bEnding);
        // From 1 day, the first Up gives 2 days, which is below 2.5 and accepted. The second would
        // give 3 and is refused, so the editor stays at 2.
        return dDays < 2.5;
    };
    LONGLONG nShown = -1;
    Script([&] {
        PostKey(VK_UP);
        PostKey(VK_UP);
    });
    Script([&] {
        if (CVzGridInplaceDuration* pEditor = DurationEditor())
            nShown = VzSpanSeconds(double(pEditor->GetDuration()));
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 1));
    EXPECT_EQ(nShown, 2 * 86400) << "the step to 3 days is refused";
    EXPECT_EQ(Seconds(1, 1), 2 * 86400);
    ASSERT_FALSE(checks.empty());
    EXPECT_TRUE(checks.back()) << "the last check is the final one";

    // Now changes are accepted during the editing and refused at the end. Down takes the editor
    // from 2 days to 1, but Enter cannot store that: the cell keeps its 2 days and the editor
    // still closes.
    Grid().m_acceptDays = [](double, bool bEnding) { return !bEnding; };
    Script([&] {
        PostKey(VK_DOWN);
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 1));
    EXPECT_EQ(Seconds(1, 1), 2 * 86400);
    EXPECT_EQ(Grid().GetActiveEditorWindow(), nullptr);
}

TEST_F(GridPartEditors, TabMovesToTheDialogsNextControlAndTheFocusLossStoresTheValue)
{
    const COleDateTime start(2024, 3, 15, 13, 5, 7);
    for (const bool bShift : {false, true}) {
        MakeGrid();
        PlaceDuration(1, 1);
        CVzGridCellDateTime& dateTime = PlaceDateTime(2, 1, &start);
        DialogStandIn dialog(m_hParent, Grid().GetSafeHwnd());
        Script([&] { PostKey(VK_UP); });
        Script([&] { PostKey(VK_TAB, false, bShift); });
        DoubleClick(CellCenter(1, 1));
        EXPECT_EQ(DialogStandIn::s_nNextControl, bShift ? 1 : 0) << "shift " << bShift;
        EXPECT_EQ(Seconds(1, 1), kStartSeconds + 86400) << "shift " << bShift;

        // The number is static and still holds the result of the duration cell. Without the reset,
        // the check after the date cell would pass on that old value even if Tab did nothing.
        DialogStandIn::s_nNextControl = -1;
        Script([&] {
            // Selected by kind, so the test does not depend on which part of the date comes first.
            // The call acts at once, ahead of the posted Up, which then steps the 15th to the
            // 16th.
            if (CVzGridInplaceDateTime* pEditor = DateTimeEditor())
                pEditor->SelectItem(pEditor->FindItem(CVzDateTimeWnd::kKindDay));
            PostKey(VK_UP);
        });
        Script([&] { PostKey(VK_TAB, false, bShift); });
        DoubleClick(CellCenter(2, 1));
        EXPECT_EQ(DialogStandIn::s_nNextControl, bShift ? 1 : 0) << "shift " << bShift;
        EXPECT_EQ(COleDateTime(dateTime.GetDate()).GetDay(), 16) << "shift " << bShift;
        EXPECT_EQ(Grid().GetActiveEditorWindow(), nullptr);
    }
}

// Enter arrives while the year part has been given two digits, 2 and 5. The stored year must be
// 2025 and not 25, with the month, day and hour left as they were.
TEST_F(GridPartEditors, ATwoDigitYearTypedBeforeEnterIsStoredAsItsFullYear)
{
    MakeGrid();
    const COleDateTime start(2024, 3, 15, 13, 5, 7);
    CVzGridCellDateTime& cell = PlaceDateTime(1, 2, &start);
    bool bDateTimeEditor = false, bButtons = true;
    Script([&] {
        CVzGridInplaceDateTime* pEditor = DateTimeEditor();
        bDateTimeEditor = pEditor != nullptr;
        if (!pEditor)
            return;
        bButtons = pEditor->HasSpinButtons() || pEditor->HasDropDownButton();
        pEditor->SelectItem(pEditor->FindItem(CVzDateTimeWnd::kKindYear));
        WritePicture("date_time_editor");
        PostDigit('2');
        PostDigit('5');
    });
    Script([&] { PostKey(VK_RETURN); });
    DoubleClick(CellCenter(1, 2));
    EXPECT_TRUE(bDateTimeEditor);
    EXPECT_FALSE(bButtons);
    const COleDateTime stored(cell.GetDate());
    EXPECT_EQ(stored.GetYear(), 2025);
    EXPECT_EQ(stored.GetMonth(), 3);
    EXPECT_EQ(stored.GetDay(), 15);
    EXPECT_EQ(stored.GetHour(), 13);
}

TEST_F(GridPartEditors, ADateTheGridRefusesWhileEditingIsNotTaken)
{
    MakeGrid();
    const COleDateTime start(2024, 3, 15, 13, 5, 7);
    CVzGridCellDateTime& cell = PlaceDateTime(1, 1, &start);
    // Nothing after the end of 2024.
    const double dLast = DATE(COleDateTime(2024, 12, 31, 23, 59, 59));
    // The limit ignores the second argument, so it holds for the changes while editing and for the
    // final value alike.
    Grid().m_acceptDays = [&](double dDate, bool) { return dDate <= dLast; };
    int nShownYear = 0, nShownMonth = 0;
    Script([&] {
        if (CVzGridInplaceDateTime* pEditor = DateTimeEditor()) {
            pEditor->SelectItem(pEditor->FindItem(CVzDateTimeWnd::kKindYear));
            // Would give 15 March 2025, which is past the limit, so the next step should still
            // read 2024.
            PostKey(VK_UP);
        }
    });
    Script([&] {
        if (CVzGridInplaceDateTime* pEditor = DateTimeEditor()) {
            nShownYear = pEditor->GetDateTime().GetYear();
            pEditor->SelectItem(pEditor->FindItem(CVzDateTimeWnd::kKindMonth));
            // Gives 15 April 2024, within the limit. It shows that a refused step leaves the
            // editor usable and that later changes are still taken.
            PostKey(VK_UP);
        }
    });
    Script([&] {
        if (CVzGridInplaceDateTime* pEditor = DateTimeEditor())
            nShownMonth = pEditor->GetDateTime().GetMonth();
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 1));
    EXPECT_EQ(nShownYear, 2024) << "the step into 2025 is refused";
    EXPECT_EQ(nShownMonth, 4);
    const COleDateTime stored(cell.GetDate());
    EXPECT_EQ(stored.GetYear(), 2024);
    EXPECT_EQ(stored.GetMonth(), 4);
}

TEST_F(GridPartEditors, ReadOnlyAndValuelessDateCells)
{
    MakeGrid();
    const COleDateTime start(2024, 3, 15, 13, 5, 7);
    CVzGridCellDateTime& readOnly = PlaceDateTime(1, 1, &start);
    // Set on the grid's own cell through the returned reference, before the double click opens the
    // editor.
    readOnly.ModifyStyle(kVzCellStyleReadOnly, 0);
    bool bReadOnlyEditor = false;
    Script([&] {
        CVzGridInplaceDateTime* pEditor = DateTimeEditor();
        bReadOnlyEditor = pEditor && pEditor->IsReadOnly();
        PostKey(VK_UP);
        PostDigit('1');
    });
    Script([&] { PostKey(VK_RETURN); });
    DoubleClick(CellCenter(1, 1));
    EXPECT_TRUE(bReadOnlyEditor) << "a read-only date cell opens a read-only editor";
    // The dates are compared as exact DATE values, so a change in any part, by Up, by the digit or
    // by storing on Enter, would show.
    EXPECT_EQ(DATE(COleDateTime(readOnly.GetDate())), DATE(start));

    // A new cell holds no date: the editor starts from the current time; Escape keeps the cell as it was.
    CVzGridCellDateTime& valueless = PlaceDateTime(2, 2, nullptr);
    // A precondition of the second half: had the cell a date, the editor would start from that and
    // not from the clock.
    ASSERT_EQ(valueless.GetStatus(), kVzDateNull);
    COleDateTime shown;
    Script([&] {
        if (CVzGridInplaceDateTime* pEditor = DateTimeEditor())
            shown = pEditor->GetDateTime();
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(2, 2));
    EXPECT_EQ(shown.GetStatus(), COleDateTime::valid);
    // This also proves that the step filled in the value. A default COleDateTime already counts as
    // valid, but its date lies in 1899.
    EXPECT_GE(shown.GetYear(), 2024);
    EXPECT_EQ(valueless.GetStatus(), kVzDateNull);
}

// A cell that hides one of its parts (numbered as the cell numbers them).
template <class TCell, int nHidden> class CHiding : public CScripted<TCell>
{
public:
    // nPart is compared in the cell's own numbering, such as kDays or kSecond of the cell class,
    // not in the kKind numbers of the editor window.
    bool IsPartVisible(int nPart) const override { return nPart != nHidden; }
    // Overridden again so that the grid's copy is of this class too. A copy made as the base class
    // would lose IsPartVisible and show the hidden part.
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return CVzGridCell::stat_CloneAs(*this, pMalloc); }
};

TEST_F(GridPartEditors, TheEditorsShowThePartsTheCellShows)
{
    MakeGrid();
    // Built here and not with PlaceDuration, which would place a cell that shows its days.
    CHiding<CVzGridCellDuration, CVzGridCellDuration::kDays> noDays;
    noDays.SetValue(double(kStartSeconds) / kVzSecondsPerDay);
    ASSERT_TRUE(Grid().RangeAssignCells(1, 1, &noDays, 1, 1, 0, 0, false));
    CHiding<CVzGridCellDateTime, CVzGridCellDateTime::kSecond> noSeconds;
    noSeconds.SetValue(DATE(COleDateTime(2024, 3, 15, 13, 5, 7)));
    ASSERT_TRUE(Grid().RangeAssignCells(2, 1, &noSeconds, 1, 1, 0, 0, false));
    Grid().GetTopOuterCell(2, 0)->SetExtent(190, 0);

    bool bDaysShown = true;
    int nHours = -1, nFirstKind = -1;
    Script([&] {
        if (CVzGridInplaceDuration* pEditor = DurationEditor()) {
            bDaysShown = pEditor->IsItemVisible(CVzDurationWnd::kKindDays);
            nHours = pEditor->FindItem(CVzDurationWnd::kKindHours)->m_nValue;
            nFirstKind = SelectedKind(pEditor);
        }
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(1, 1));
    EXPECT_FALSE(bDaysShown);
    // With the days hidden, 1 day 02:03:04 shows as 24 + 2 = 26 hours, so no time is lost from
    // view. The selection at the start falls on the hours, now the first visible part.
    EXPECT_EQ(nHours, 26) << "the hidden day counts in the hours";
    EXPECT_EQ(nFirstKind, CVzDurationWnd::kKindHours);

    // The two flags start opposite to what is expected. The minutes are checked as well, to show
    // that hiding the seconds leaves their neighbour visible.
    bool bSecondsShown = true, bMinutesShown = false;
    Script([&] {
        if (CVzGridInplaceDateTime* pEditor = DateTimeEditor()) {
            bSecondsShown = pEditor->IsItemVisible(CVzDateTimeWnd::kKindSecond);
            bMinutesShown = pEditor->IsItemVisible(CVzDateTimeWnd::kKindMinute);
        }
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(2, 1));
    EXPECT_FALSE(bSecondsShown);
    EXPECT_TRUE(bMinutesShown);
}

// The coordinate editor's value is the position's text: the grid checks that text.
class GridPositionEditor : public GridPartEditors
{
protected:
    // The cell keeps the position it is constructed with, whose latitude is 0. Tests compare
    // against that or against the text read before editing.
    CVzGridCellLL& PlacePosition(int nColumn, int nRow)
    {
        CScripted<CVzGridCellLL> cell;
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
        Grid().GetTopOuterCell(nColumn, 0)->SetExtent(240, 0);
        return *dynamic_cast<CVzGridCellLL*>(Grid().GetCell(nColumn, nRow));
    }
    CVzGridInplaceLL* Editor()
    {
        return dynamic_cast<CVzGridInplaceLL*>(CWnd::FromHandlePermanent(Grid().GetActiveEditorWindow()));
    }
    // Types the degrees of the latitude.
    void TypeLatitudeDegrees(LPCSTR pszDigits)
    {
        // The selection changes at once while the digits are only posted, so the new position can
        // be read from the next step on, not right after this call.
        if (CVzGridInplaceLL* pEditor = Editor())
            pEditor->SelectItem(pEditor->FindItem(CVzLLEditWnd::kKindLatitudeDegrees));
        for (LPCSTR p = pszDigits; *p; ++p)
            PostDigit(*p);
    }
};

TEST_F(GridPositionEditor, DigitsChangeThePositionAndEnterStoresItsText)
{
    MakeGrid();
    CVzGridCellLL& cell = PlacePosition(1, 2);
    CString strStart;
    cell.GetText(strStart);
    bool bPositionEditor = false, bButtons = true;
    CString strShown;
    Script([&] {
        CVzGridInplaceLL* pEditor = Editor();
        bPositionEditor = pEditor != nullptr;
        if (!pEditor)
            return;
        bButtons = pEditor->HasSpinButtons() || pEditor->HasDropDownButton();
        TypeLatitudeDegrees("45");
    });
    Script([&] {
        if (CVzGridInplaceLL* pEditor = Editor())
            pEditor->CVzLLBaseControlProperties::GetText(strShown);
        WritePicture("coordinate_editor");
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 2));
    EXPECT_TRUE(bPositionEditor);
    EXPECT_FALSE(bButtons);
    EXPECT_NE(strShown, strStart);
    // The hemisphere is the one the position had.
    EXPECT_DOUBLE_EQ(std::fabs(cell.GetLatitude()), 45.0 * 3600.0);
    CString strStored;
    cell.GetText(strStored);
    // The text the editor showed before Enter must be the text the cell gives back, so the
    // position survives the way from editor to cell unchanged.
    EXPECT_EQ(strStored, strShown);

    Script([&] {
        // If Escape stored this, the latitude would be 12 * 3600 = 43200 and not 45 * 3600 =
        // 162000.
        TypeLatitudeDegrees("12");
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(1, 2));
    EXPECT_DOUBLE_EQ(std::fabs(cell.GetLatitude()), 45.0 * 3600.0) << "Escape stores nothing";
}

TEST_F(GridPositionEditor, TextsTheGridRefusesAreNotTakenAndAReadOnlyCellOpensAReadOnlyEditor)
{
    MakeGrid();
    CVzGridCellLL& cell = PlacePosition(1, 1);
    CString strStart;
    cell.GetText(strStart);
    // Accepts the starting text and nothing else, so the position is refused from the first digit
    // that would change it. On Enter the editor still holds the starting text.
    Grid().m_acceptText = [&](const CString& strText) { return strText == strStart; };
    CString strShown;
    Script([&] { TypeLatitudeDegrees("45"); });
    Script([&] {
        if (CVzGridInplaceLL* pEditor = Editor())
            pEditor->CVzLLBaseControlProperties::GetText(strShown);
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 1));
    EXPECT_EQ(strShown, strStart) << "every typed change is refused";
    EXPECT_DOUBLE_EQ(cell.GetLatitude(), 0.0);

    // The check is removed so that the second half tests the read-only style alone. With it in
    // place, an unchanged latitude could be due to the refusal.
    Grid().m_acceptText = nullptr;
    cell.ModifyStyle(kVzCellStyleReadOnly, 0);
    bool bReadOnly = false;
    Script([&] {
        CVzGridInplaceLL* pEditor = Editor();
        bReadOnly = pEditor && pEditor->IsReadOnly();
        TypeLatitudeDegrees("45");
    });
    Script([&] { PostKey(VK_RETURN); });
    DoubleClick(CellCenter(1, 1));
    EXPECT_TRUE(bReadOnly);
    EXPECT_DOUBLE_EQ(cell.GetLatitude(), 0.0);
}

} // namespace
