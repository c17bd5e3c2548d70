// The function-page container: its eight tabs, the outputs tab that fits the meter, the Misc tab only
// for meters with such parameters, tab captions from the meter's display values, and page commands.
#include "app/pages/container/FuncChildView.h"

#include "meter/MeterFunctions.h"

#include "tests/app/pages/PagesTestSupport.h"
#include "tests/support/WindowTestHarness.h"

using namespace pagestest;

namespace {

constexpr LPARAM kCheck = 0x3217;

// The QV210's map, optionally answering as a J58, with display values that name the tabs.
class NamingLink : public metertest::MapLink
{
public:
    // The map comes from MakeQv210 in either case; the flag decides only how the SpecialType_J58
    // value is answered and stays fixed for the life of the link.
    NamingLink(bool bJ58) : MapLink(MakeQv210()), m_bJ58(bJ58) {}

    bool ReadValue(const CString& name, CMeasData& value) override
    {
        // The J58 value is answered here and never reaches the map. A link that is no J58 still
        // fills in the name and 0.0, but returns false, so the read counts as failed.
        if (name == L"SpecialType_J58") {
            value = CMeasData();
            value.m_name = name;
            value.m_value = m_bJ58 ? 1.0 : 0.0;
            return m_bJ58;
        }
        return MapLink::ReadValue(name, value);
    }
    void GetDisplayValues(std::vector<CMeasData>& values) override
    {
        values.clear();
        // Hidden and Air share property 2, and Hidden comes first with its display flag at 0. A
        // lookup that ignored the flag would take Hidden, so the later check for "&Air" on the
        // temperature tab proves that the flag is honoured.
        const struct
        {
            const wchar_t* shortName;
            const wchar_t* prop;
            BYTE display;
        } rows[] = {{L"Gas", L"1", 1}, {L"Hidden", L"2", 0}, {L"Air", L"2", 1}, {L"Rh", L"3", 1}};
        for (const auto& row : rows) {
            CMeasData value;
            value.m_name = row.shortName;
            value.m_shortName = row.shortName;
            value.m_prop = row.prop;
            value.m_display = row.display;
            values.push_back(value);
        }
    }

private:
    bool m_bJ58;
};

class FuncChildViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateShown(760, 240));
        ASSERT_TRUE(view.Create(&host, CRect(0, 0, 760, 240)));
        WindowTest::PumpUntilIdle();
    }
    void TearDown() override
    {
        view.DestroyWindow();
        host.DestroyWindow();
        // The state set by Event lives outside the fixture, so the loss is reported here to keep a
        // connection from carrying over into the next test. The view is already destroyed and does
        // not see it.
        GetMeterFunctions().OnMeterState(CAnyCalib::kEventConnectionLost);
    }
    void Event(int code)
    {
        // The meter functions take the new state before the view does, so the view chooses its
        // tabs from parameters that are already up to date.
        GetMeterFunctions().OnMeterState(code);
        view.OnMeterState(WPARAM(code), kCheck);
        WindowTest::PumpUntilIdle();
    }
    std::string Caption(int tab)
    {
        // A missing tab window or item gives an empty string, so a wrong tab shows up as a failed
        // comparison and not as a null access.
        CVzTabWnd* tabs = view.GetTabWindow();
        const CVzTabWnd::TAB_ITEM_INFO* item = tabs != nullptr ? tabs->GetItemAt(tab) : nullptr;
        return item != nullptr ? TextToAnsi(item->GetText()) : std::string();
    }

    CPageHost host;
    CFuncChildView view;
};

} // namespace

TEST_F(FuncChildViewTest, SwitchesTheOutputsTabsWithTheMeterAndNamesTabsAfterItsValues)
{
    ASSERT_EQ(view.GetPageCount(), CFuncChildView::kTabCount);
    EXPECT_TRUE(view.IsPageVisible(CFuncChildView::kTabOutputs));
    EXPECT_FALSE(view.IsPageVisible(CFuncChildView::kTabJ58Outputs));
    EXPECT_FALSE(view.IsPageVisible(CFuncChildView::kTabMisc));
    EXPECT_EQ(Caption(CFuncChildView::kTabCO2), "&CO2");
    view.SelectPage(5);
    EXPECT_FALSE(view.m_pageLogger.IsGripperShown()) << "pages have no size grip";

    // A J58 connected while Outputs is selected leaves its own outputs tab selected; the loss of the
    // connection brings Outputs back, selected.
    {
        NamingLink link(true);
        // The argument of SelectPage is a page command: 4 reaches whichever of the two outputs
        // tabs is visible, as the same call after the connection shows.
        view.SelectPage(4);
        EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabOutputs);
        Event(CAnyCalib::kEventConnected);
        EXPECT_FALSE(view.IsPageVisible(CFuncChildView::kTabOutputs));
        EXPECT_TRUE(view.IsPageVisible(CFuncChildView::kTabJ58Outputs));
        EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabJ58Outputs);
        view.SelectPage(4);
        EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabJ58Outputs) << "the outputs command finds it";
        int width = 0, height = 0;
        view.GetPreferredSize(width, height);
        EXPECT_EQ(height, CFuncChildView::kHeightJ58);
        EXPECT_EQ(Caption(CFuncChildView::kTabCO2), "&Gas");
        EXPECT_EQ(Caption(CFuncChildView::kTabTemp), "&Air") << "displayed values only";
        // The link loses its map before the loss is reported, so nothing can be read from the map
        // while the view handles the event. The closing brace then ends this link before the next
        // one is constructed.
        link.SetMap(nullptr);
        Event(CAnyCalib::kEventConnectionLost);
    }
    EXPECT_TRUE(view.IsPageVisible(CFuncChildView::kTabOutputs));
    EXPECT_FALSE(view.IsPageVisible(CFuncChildView::kTabJ58Outputs));
    EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabOutputs);
    EXPECT_EQ(Caption(CFuncChildView::kTabCO2), "&Gas") << "captions stay after the loss";

    // A meter without miscellaneous parameters never shows Misc.
    NamingLink link(false);
    view.SelectPage(1);
    Event(CAnyCalib::kEventConnected);
    // Comparing with the parameter count keeps the check valid whatever the map contains: Misc
    // must be visible exactly when the count is above zero.
    EXPECT_EQ(view.IsPageVisible(CFuncChildView::kTabMisc), GetMeterFunctions().m_MiscCtrl.m_paramCount > 0);
    // ABC was selected before the connection, and a page that is not an outputs tab keeps its
    // selection through it.
    EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabABC);
    int width = 0, height = 0;
    view.GetPreferredSize(width, height);
    EXPECT_EQ(width, CFuncChildView::kWidth);
    EXPECT_EQ(height, CFuncChildView::kHeight);
    WriteScreenPng(host.m_hWnd, "function_pages.png");
}
