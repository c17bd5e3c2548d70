// The miscellaneous parameters page against the QV210's three parameters: rows from the meter, Set
// writing changed choices and integers and every real value, polling, and the loss of the meter.
#include "Dlg_Misc_Adv.h"

#include "PageFixture.h"
#include "PagesResource.h"

using namespace pagestest;

namespace {

constexpr uint32_t kEeprom = 0x01000000;

// Pressure compensation on, altitude -120 m, 1013.2 hPa.
std::unique_ptr<CDeviceMmAny> MakeMeterWithParameters()
{
    auto map = MakeQv210();
    metertest::Feed(*map, kEeprom | 0x40, {0x01, 0x00, 0xFF, 0x88, 0x27, 0x94});
    return map;
}

using MiscPageTest = PageFixture<CDlg_Misc_Adv, IDD_PAGE_MISC, 400, 200>;

} // namespace

TEST_F(MiscPageTest, RowsFollowTheMeterAndSetWritesWhatChanged)
{
    metertest::MapLink link(MakeMeterWithParameters());
    Event(CAnyCalib::kEventConnected);
    std::vector<MiscRow>& rows = page.m_store.m_rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(TextToAnsi(rows[0].m_caption), "Pressure compensation");
    ASSERT_TRUE(rows[0].m_bChoice);
    ASSERT_EQ(rows[0].m_entries.size(), 2u);
    EXPECT_EQ(rows[0].m_entries[1].m_dwData, 1u);
    EXPECT_EQ(rows[0].m_nSelected, 1);
    EXPECT_EQ(rows[1].m_description, rows[1].m_caption) << "no details: the description stands in";
    EXPECT_EQ(rows[1].m_value, -120.0);
    EXPECT_DOUBLE_EQ(rows[2].m_value, 1013.2);
    WriteScreenPng(host.m_hWnd, "misc_page.png");

    // Nothing changed: only the real value is written.
    CMessageRecorder messages;
    Click(page, IDC_MISC_SET);
    ASSERT_EQ(link.m_writes.size(), 1u);
    EXPECT_EQ(link.m_writes[0].name, "Misc3_Value");
    EXPECT_EQ(link.m_writes[0].x, 3.0);
    EXPECT_DOUBLE_EQ(link.m_writes[0].y, 1013.2);

    // A changed choice writes its entry with no real and no integer value; a changed integer its z.
    link.m_writes.clear();
    rows[0].m_nSelected = 0;
    rows[1].m_value = 250;
    Click(page, IDC_MISC_SET);
    ASSERT_EQ(link.m_writes.size(), 3u);
    EXPECT_EQ(link.m_writes[0].name, "Misc1_Value");
    EXPECT_EQ(link.m_writes[0].x, 0.0);
    EXPECT_EQ(link.m_writes[0].y, 1e11);
    EXPECT_EQ(link.m_writes[0].z, -1.0);
    EXPECT_EQ(link.m_writes[1].name, "Misc2_Value");
    EXPECT_EQ(link.m_writes[1].z, 250.0);
    EXPECT_EQ(rows[1].m_value, 250.0) << "the rows show what the meter now holds";
    EXPECT_TRUE(messages.Texts().empty());

    // New values move the rows only while polling.
    rows[2].m_value = 1.0;
    Event(CAnyCalib::kEventNewValues);
    EXPECT_EQ(rows[2].m_value, 1.0);
    SetChecked(page, IDC_MISC_POLL, true);
    Click(page, IDC_MISC_POLL);
    Event(CAnyCalib::kEventNewValues);
    EXPECT_NE(rows[2].m_value, 1.0);

    // A write the link refuses is reported.
    link.SetMap(nullptr);
    Click(page, IDC_MISC_SET);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Command could not be executed."});

    Event(CAnyCalib::kEventConnectionLost);
    EXPECT_TRUE(rows.empty());
}
