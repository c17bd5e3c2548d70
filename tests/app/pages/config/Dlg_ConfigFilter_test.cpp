// The configuration filter: the tree built from a model, the check logic between blocks and values,
// the configuration item without a check box, and the flags OK stores.
#include "app/pages/config/Dlg_ConfigFilter.h"

#include "meter/ConfigFileModel.h"
#include "app/pages/res/PagesResource.h"
#include "tests/app/pages/PagesTestSupport.h"
#include "tests/support/WindowTestHarness.h"

using namespace pagestest;

namespace {

ConfigFileModel SampleModel()
{
    ConfigFileModel model;
    const struct
    {
        const wchar_t* name;
        int32_t id;
        std::vector<std::pair<const wchar_t*, BYTE>> values;
    } blocks[] = {{L"CO2", 0, {{L"CO2_OOS", 1}, {L"CO2_Override", 1}}},
                  {L"ABC", 1, {{L"ABC_Period", 0}, {L"ABC_Target", 0}}},
                  {L"Outputs", 20, {{L"Out1_Mode", 1}}}};
    for (const auto& source : blocks) {
        ConfigBlock block;
        block.m_name = source.name;
        block.m_id = source.id;
        for (const auto& [name, selected] : source.values) {
            ConfigValue value;
            value.m_name = name;
            value.m_selected = selected;
            block.m_values.push_back(value);
        }
        model.m_blocks.push_back(block);
    }
    return model;
}

class ConfigFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateShown(420, 420));
        ASSERT_TRUE(dialog.Create(IDD_CONFIG_FILTER, &host));
        dialog.ShowWindow(SW_SHOW);
        WindowTest::PumpUntilIdle();
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        host.DestroyWindow();
    }

    // A check changed by the tree itself, then the dialog's follow-up.
    void Toggle(HTREEITEM item, bool bChecked)
    {
        dialog.m_tree.SetCheck(item, bChecked);
        dialog.SendMessage(CDlg_ConfigFilter::kMsgCheckChanged, 0, LPARAM(item));
    }
    HTREEITEM Value(HTREEITEM block, int index)
    {
        HTREEITEM item = dialog.m_tree.GetChildItem(block);
        for (int i = 0; i < index && item != nullptr; ++i)
            item = dialog.m_tree.GetNextSiblingItem(item);
        return item;
    }

    CPageHost host;
    ConfigFileModel model = SampleModel();
    CDlg_ConfigFilter dialog{model, true, nullptr};
};

} // namespace

TEST_F(ConfigFilterTest, BuildsTheTreeAndKeepsBlocksAndValuesConsistent)
{
    wchar_t title[64] = {};
    dialog.GetWindowText(title, 64);
    EXPECT_STREQ(title, L"Items to save");
    EXPECT_EQ(Text(dialog, IDC_FILTER_LABEL), "&Select items to save:");
    ASSERT_EQ(dialog.m_blockItems.size(), 3u);
    const HTREEITEM co2 = dialog.m_blockItems[0], abc = dialog.m_blockItems[1], outputs = dialog.m_blockItems[2];
    EXPECT_TRUE(dialog.m_tree.GetCheck(co2)) << "a selected value checks its block";
    EXPECT_FALSE(dialog.m_tree.GetCheck(abc));
    int image = -1, selectedImage = -1;
    dialog.m_tree.GetItemImage(outputs, image, selectedImage);
    EXPECT_EQ(image, CDlg_ConfigFilter::kImageCount - 1) << "a large block id takes the last image";
    EXPECT_EQ(dialog.m_tree.GetItemState(dialog.m_hRoot, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK, 0u);
    WriteScreenPng(dialog.m_hWnd, "config_filter.png");

    // Unchecking a block unchecks its values; checking one of them again checks the block.
    Toggle(co2, false);
    EXPECT_FALSE(dialog.m_tree.GetCheck(Value(co2, 0)) || dialog.m_tree.GetCheck(Value(co2, 1)));
    Toggle(Value(co2, 1), true);
    EXPECT_TRUE(dialog.m_tree.GetCheck(co2));
    EXPECT_FALSE(dialog.m_tree.GetCheck(Value(co2, 0)));
    // Checking a block alone selects none of its values; unchecking a value leaves its block checked.
    Toggle(abc, true);
    EXPECT_FALSE(dialog.m_tree.GetCheck(Value(abc, 0)));
    Toggle(Value(outputs, 0), false);
    EXPECT_TRUE(dialog.m_tree.GetCheck(outputs));

    // Space on the configuration item leaves it without a check box.
    dialog.m_tree.SetItemState(dialog.m_hRoot, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
    dialog.SendMessage(CDlg_ConfigFilter::kMsgRemoveStateIcon, 0, LPARAM(dialog.m_hRoot));
    EXPECT_EQ(dialog.m_tree.GetItemState(dialog.m_hRoot, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK, 0u);

    // Only the values' checks are stored.
    dialog.StoreChecks();
    EXPECT_EQ(model.m_blocks[0].m_values[0].m_selected, 0);
    EXPECT_EQ(model.m_blocks[0].m_values[1].m_selected, 1);
    EXPECT_EQ(model.m_blocks[1].m_values[0].m_selected + model.m_blocks[1].m_values[1].m_selected, 0);
    EXPECT_EQ(model.m_blocks[2].m_values[0].m_selected, 0);
    model.DropUnselected();
    ASSERT_EQ(model.m_blocks.size(), 1u) << "the checked ABC and Outputs blocks export nothing";
    EXPECT_EQ(TextToAnsi(model.m_blocks[0].m_values[0].m_name), "CO2_Override");
}
