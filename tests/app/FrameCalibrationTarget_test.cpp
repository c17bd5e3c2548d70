// The CO2 and temperature pages' calibration Target in the frame, typed with real keys: it shows the
// connected meter's value on connect, on refresh and after a refused Calibrate, never a number typed or
// refused for an earlier meter.
#include "tests/app/AppTestSupport.h"
#include "tests/app/MeterInfoTestMeter.h"

#include "app/pages/res/PagesResource.h"
#include "app/res/AppResource.h"

#include <string>

namespace apptest {
namespace {

class FrameCalibrationTargetTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        s_link.m_connectionInfo = 2;
        Post(CMainFrame::kMeterStateMessage, 1, CMainFrame::kMeterStateCheck);
        ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    }
    void TearDown() override
    {
        Post(WM_COMMAND, ID_PAGE_CO2);
        Post(CMainFrame::kMeterStateMessage, 2, CMainFrame::kMeterStateCheck);
        s_link.m_connectionInfo = 0;
    }

    void Event(int code) { Post(CMainFrame::kMeterStateMessage, WPARAM(code), CMainFrame::kMeterStateCheck); }
    // Replaces the field's text by typing, as the user does.
    static void Type(HWND hEdit, const wchar_t* text)
    {
        ::SetFocus(hEdit);
        WindowTest::SendChord({VK_HOME});
        WindowTest::SendChord({VK_SHIFT, VK_END});
        for (const wchar_t* key = text; *key; ++key)
            WindowTest::SendChord({*key == L'-' ? WORD(VK_OEM_MINUS) : WORD(*key)});
        WindowTest::PumpUntilIdle();
    }
    static std::string Text(HWND hEdit)
    {
        wchar_t text[64] = {};
        ::GetWindowTextW(hEdit, text, 64);
        return std::string(CStringA(text).GetString());
    }

    meterinfotest::MeterInfoLink m_meterLink;
};

// The sample meter reads 450 ppm and 21.50 degrees; the other meter 800 ppm and 24.00 degrees.
TEST_F(FrameCalibrationTargetTest, TargetShowsTheMetersValueOnConnectRefreshAndRefusal)
{
    struct Row
    {
        const char* name;
        UINT pageCommand;
        int tab;
        const wchar_t* refused;
        const char* shown;
        const char* otherMeterShown;
    };
    const Row rows[] = {{"CO2", ID_PAGE_CO2, CFuncChildView::kTabCO2, L"-5", "450", "800"},
                        {"Temp", ID_PAGE_TEMP, CFuncChildView::kTabTemp, L"-50", "21.50", "24.00"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_meterLink.SetMap(meterinfotest::MakeIdentifiedQv210());
        Event(1);
        Post(WM_COMMAND, row.pageCommand);
        const HWND hPage = m_pFrame->GetFuncView().GetPageHwnd(row.tab);
        const HWND hTarget = ::GetDlgItem(hPage, IDC_CALIB_TARGET);
        EXPECT_EQ(Text(hTarget), row.shown) << "on connect";

        // A refused target: the message, then the meter's value again.
        m_boxes.m_shown.clear();
        m_meterLink.m_writes.clear();
        Type(hTarget, row.refused);
        ASSERT_EQ(Text(hTarget), std::string(CStringA(row.refused).GetString()));
        WindowTest::SendChord({VK_TAB});
        ASSERT_EQ(::GetFocus(), ::GetDlgItem(hPage, IDC_CALIB_CALIBRATE));
        WindowTest::SendChord({VK_SPACE});
        WindowTest::PumpUntilIdle();
        ASSERT_EQ(m_boxes.m_shown.size(), 1u) << "no refusal";
        EXPECT_EQ(Text(hTarget), row.shown) << "after the refusal";
        if (row.tab == CFuncChildView::kTabCO2)
            WriteScreenPng(m_hFrame, "frame_calibration_target_refused.png");
        for (const auto& write : m_meterLink.m_writes)
            EXPECT_FALSE(write.accepted) << write.name << " written";

        // Typed but not pressed: a refresh shows the meter's value.
        Type(hTarget, L"123");
        Event(5);
        EXPECT_EQ(Text(hTarget), row.shown) << "after a refresh";

        // Lost, and another meter connected.
        Type(hTarget, row.refused);
        Event(2);
        EXPECT_EQ(Text(hTarget), "0") << "without a meter";
        auto other = meterinfotest::MakeIdentifiedQv210();
        metertest::Feed(*other, 0x06, {0x03, 0x20, 0x09, 0x60});
        m_meterLink.SetMap(std::move(other));
        Event(1);
        EXPECT_EQ(Text(hTarget), row.otherMeterShown) << "for the other meter";
    }
}

} // namespace
} // namespace apptest
