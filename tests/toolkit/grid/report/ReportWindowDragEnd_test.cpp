// A report whose window ends while one of its companions runs a drag loop (a close posted to the main
// frame, a timer of the application): the column chooser or the group area goes with it, window and
// object, and its loop leaves the freed object alone afterwards.
#include "tests/toolkit/grid/report/ReportWindowFixture.h"

#include "tests/support/HeapWatch.h"
#include "toolkit/grid/report/VzReportGridCategoryComboBox.h"
#include "toolkit/grid/report/VzReportGridColumnChooserWnd.h"

namespace {

constexpr UINT kMsgEndReport = WM_APP + 57;
constexpr DWORD kCompanionStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;

// Asks its grid to end as the drag of one of its rows starts.
class CEndingChooser : public CVzReportGridColumnChooserWnd
{
public:
    using CVzReportGridColumnChooserWnd::CVzReportGridColumnChooserWnd;

protected:
    void OnBaseGridDragStart(const GridHitInfo& hit) override
    {
        GetReportGrid()->PostMessage(kMsgEndReport);
        CVzReportGridColumnChooserWnd::OnBaseGridDragStart(hit);
    }
};

// Asks its grid to end as a press on one of its buttons starts the button's loop.
class CEndingGroupArea : public CVzReportGridGroupAreaWnd
{
public:
    using CVzReportGridGroupAreaWnd::CVzReportGridGroupAreaWnd;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            GetParent()->PostMessage(kMsgEndReport);
        return CVzReportGridGroupAreaWnd::WindowProc(message, wParam, lParam);
    }
};

// Ends its window at the posted message, as a view its frame closes; its companions ask for that.
class CEndingGrid : public CVzReportGridWnd
{
public:
    CVzReportGridColumnChooserWnd* CreateColumnChooser() override
    {
        auto* pChooser = new CEndingChooser(this);
        if (!pChooser->Create(this, CRect(0, 0, 0, 0), kColumnChooserId, 0, kCompanionStyle)) {
            ADD_FAILURE() << "the chooser's window was not made";
            return nullptr;
        }
        ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        return pChooser;
    }
    CVzReportGridGroupAreaWnd* CreateGroupArea() override
    {
        auto* pArea = new CEndingGroupArea(this);
        if (!pArea->Create(this, CRect(0, 0, 0, 0), kGroupAreaId, kCompanionStyle)) {
            ADD_FAILURE() << "the group area's window was not made";
            return nullptr;
        }
        return pArea;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kMsgEndReport) {
            DestroyWindow();
            return 0;
        }
        return CVzReportGridWnd::WindowProc(message, wParam, lParam);
    }
};

class ReportDragEndTest : public ReportWindowTest
{
protected:
    std::unique_ptr<CVzReportGridWnd> NewGrid() override { return std::make_unique<CEndingGrid>(); }
};

TEST_F(ReportDragEndTest, AChooserEndedDuringARowsDragIsLeftAlone)
{
    ASSERT_TRUE(Grid().ColumnActivate(nullptr, L"Place", false, -1, true));
    Grid().ShowColumnChooser(true);
    CVzReportGridCategoryComboBox* pCombo = Grid().GetCategoryComboBox();
    ASSERT_NE(pCombo, nullptr);
    pCombo->SetCurSel(pCombo->FindStringExact(-1, L"Place"));
    pCombo->OnCategorySelected();
    Settle();
    CVzReportGridColumnChooserWnd* pChooser = Grid().GetColumnChooser();
    ASSERT_NE(pChooser, nullptr);
    ASSERT_EQ(pChooser->GetRowCount(), 2);
    CRect rcRow;
    ASSERT_TRUE(pChooser->GetCellRects(0, 0, 0, 0, &rcRow));
    const CPoint ptRow = Screen(pChooser, rcRow.CenterPoint());
    const CPoint ptHeader = HeaderCentre(L"Name");
    {
        HeapWatch::CFreedBlocks freed;
        Drag(ptRow, ptHeader);
        ASSERT_EQ(Grid().GetSafeHwnd(), nullptr) << "the report did not end during the drag";
        EXPECT_EQ(freed.WrittenAfterDelete(), 0) << "a freed object was written after its delete";
        EXPECT_EQ(freed.DeletedAgain(), 0);
    }
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ReportDragEndTest, AGroupAreaEndedDuringAButtonsPressIsLeftAlone)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country"}, 1), true, true));
    Settle();
    const CPoint ptButton = GroupButtonCentre(0);
    {
        HeapWatch::CFreedBlocks freed;
        Click(ptButton);
        ASSERT_EQ(Grid().GetSafeHwnd(), nullptr) << "the report did not end during the press";
        EXPECT_EQ(freed.WrittenAfterDelete(), 0) << "a freed object was written after its delete";
        EXPECT_EQ(freed.DeletedAgain(), 0);
    }
    EXPECT_EQ(::GetCapture(), nullptr);
}

} // namespace
