// The frame over the real link and the simulated meter (on the fake clock, the worker's passes run by
// the test): a Set typed with real keys while the meter is silent. A write the meter never takes is
// reported by its field when the connection goes, and the meter's value shows again; a write the meter
// takes after a few silent requests goes out without a word.
#include "tests/app/AppTestSupport.h"
#include "tests/meter/LinkedMeter.h"

#include "app/pages/res/PagesResource.h"
#include "app/res/AppResource.h"
#include "app/shell/MsgBoxHelp.h"
#include "sensorlink/ShowMessageBox.h"

#include <functional>
#include <string>

namespace apptest {
namespace {

// The ABC target's place in the meter's EEPROM.
constexpr uint32_t kAbcTargetAddress = metertest::kEepromBase | 0x0024;
constexpr int kMaximumPasses = 40000;

bool PortOne(std::vector<int>& ports, std::vector<CString>& descriptions)
{
    ports = {1};
    descriptions = {L"Simulated meter"};
    return true;
}

bool NoProbe(std::vector<int>&)
{
    return false;
}

BOOL CALLBACK AddChildText(HWND child, LPARAM lParam)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(child, text, 256);
    *reinterpret_cast<CString*>(lParam) += CString(text) + L"\n";
    return TRUE;
}

// Keeps what the box says and its picture, and answers it.
void PictureAndAnswerBox(HWND hBox, void* context)
{
    ::EnumChildWindows(hBox, &AddChildText, reinterpret_cast<LPARAM>(context));
    WriteScreenPng(hBox, "frame_write_dropped_box.png");
    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
}

class FrameWriteDroppedTest : public MainFrameTest
{
protected:
    static void SetUpTestSuite()
    {
        MainFrameTest::SetUpTestSuite();
        InitExpressionFunctions();
        static const bool loaded = [] {
            const std::string text = metertest::ReadFileBytes(metertest::SourcePath("data/zem8db.xml"));
            return !TheDeviceDb().ReadDeviceDbBytes(std::vector<uint8_t>(text.begin(), text.end()));
        }();
        ASSERT_TRUE(loaded);
    }

    void SetUp() override
    {
        MainFrameTest::SetUp();
        m_clockScope = std::make_unique<CFakeClockScope>(m_clock);
        m_meter = std::make_unique<metertest::SimulatedMeter>(*FindMeterModel(L"QV210"), m_clock);
        m_previousReport = InstallLinkReport(&TheLink().GetStatusReport());
        m_previousLink = SetMeterLink(nullptr);
        // The worker's events reach the frame, as in the program.
        TheLink().Prepare(m_hFrame);
        TheLink().SetPortSources({&PortOne, &NoProbe});
        ASSERT_EQ(ComSetComPort(1), 0);
        ASSERT_EQ(ComSetBaudRate(19200), 0);
        s_link.m_connectionInfo = 2;
        ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    }
    void TearDown() override
    {
        m_meter->Meter().Faults().Clear();
        ComDisconnect();
        EXPECT_TRUE(RunUntil([] { return ComGetConnectionInfo(nullptr) == 0; }));
        TheLink().GetWorker().Cleanup();
        ComTakeDroppedWrites();
        GetMeterFunctions().TakeUnwrittenFields();
        TheLink().Prepare(nullptr);
        SetMeterLink(m_previousLink);
        InstallLinkReport(m_previousReport);
        m_meter.reset();
        m_clockScope.reset();
        s_link.m_connectionInfo = 0;
        Post(WM_COMMAND, ID_PAGE_CO2);
    }

    // Hands the frame what the worker posted, then runs a pass, until the condition holds.
    bool RunUntil(const std::function<bool()>& condition)
    {
        for (int pass = 0; pass < kMaximumPasses; ++pass) {
            WindowTest::PumpUntilIdle();
            ComAckValuesMessage();
            if (condition())
                return true;
            TheLink().GetWorker().RunPass();
        }
        return false;
    }
    bool Connect()
    {
        ComConnect(m_meter->InterfaceMask(), 0, 0, 0);
        return RunUntil([] { return GetMeterFunctions().m_ABCCtrl.m_connected != 0; });
    }
    std::vector<BYTE> MeterTarget() { return m_meter->Memory().ReadAt(kAbcTargetAddress, 2); }
    static std::string Text(HWND hEdit)
    {
        wchar_t text[64] = {};
        ::GetWindowTextW(hEdit, text, 64);
        return std::string(CStringA(text).GetString());
    }

    CFakeClock m_clock;
    std::unique_ptr<CFakeClockScope> m_clockScope;
    std::unique_ptr<metertest::SimulatedMeter> m_meter;
    CLinkReport* m_previousReport = nullptr;
    CMeterLink* m_previousLink = nullptr;
};

TEST_F(FrameWriteDroppedTest, ASetTheSilentMeterNeverTookIsReportedALateOneGoesOut)
{
    struct Row
    {
        const char* name;
        int silentAnswers;
        bool written;
    };
    const Row rows[] = {{"never taken", 100000, false}, {"taken late", 4, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Connect()) << "error " << ComGetPendingError();
        Post(WM_COMMAND, ID_PAGE_ABC);
        const HWND hPage = m_pFrame->GetFuncView().GetPageHwnd(CFuncChildView::kTabABC);
        const HWND hTarget = ::GetDlgItem(hPage, IDC_ABC_TARGET);
        const std::string shownBefore = Text(hTarget);
        const std::vector<BYTE> meterBefore = MeterTarget();
        const std::string typed = shownBefore == "450" ? "460" : "450";
        m_boxes.m_shown.clear();

        ::SetFocus(hTarget);
        WindowTest::SendChord({VK_HOME});
        WindowTest::SendChord({VK_SHIFT, VK_END});
        for (const char key : typed)
            WindowTest::SendChord({WORD(key)});
        WindowTest::SendChord({VK_TAB});
        WindowTest::PumpUntilIdle();
        ASSERT_EQ(::GetFocus(), ::GetDlgItem(hPage, IDC_ABC_TARGET_SET));
        m_meter->Meter().Faults().Inject(MeterFault::Unheard, row.silentAnswers);
        WindowTest::SendChord({VK_SPACE});
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(Text(hTarget), typed) << "the typed value is shown while it is on its way";

        if (row.written) {
            ASSERT_TRUE(RunUntil([&] { return MeterTarget() != meterBefore; })) << "the write never went out";
            EXPECT_TRUE(RunUntil([] { return ComGetLinkState() == CDeviceIfAny::kStatusReady; }));
            EXPECT_TRUE(m_boxes.m_shown.empty()) << CStringA(m_boxes.m_shown.front().text).GetString();
            EXPECT_EQ(Text(hTarget), typed);
            EXPECT_EQ(ComGetConnectionInfo(nullptr), 2) << "the connection went";
            continue;
        }
        {
            // The program's own box, pictured and answered as it shows.
            const MessageBoxHandler script = SetMessageBoxHandler(nullptr);
            const MessageBoxShower shower = SetMessageBoxShower(&ShowToolkitMessageBox);
            CString boxText;
            CDialogScript box(L"Error", &PictureAndAnswerBox, &boxText);
            const bool shown = RunUntil([&] { return box.HasRun(); });
            SetMessageBoxShower(shower);
            SetMessageBoxHandler(script);
            ASSERT_TRUE(shown) << "nothing said";
            EXPECT_NE(boxText.Find(L"ABC Target was not written to the meter."), -1)
                << CStringA(boxText).GetString();
        }
        EXPECT_EQ(MeterTarget(), meterBefore) << "the meter was written";
        WriteScreenPng(m_hFrame, "frame_write_dropped_lost.png");

        // The meter answers again: connected anew, the field shows what the meter holds.
        m_meter->Meter().Faults().Clear();
        ASSERT_TRUE(Connect()) << "error " << ComGetPendingError();
        EXPECT_EQ(Text(hTarget), shownBefore);
        EXPECT_TRUE(m_boxes.m_shown.empty()) << "said again";
        WriteScreenPng(m_hFrame, "frame_write_dropped_reconnected.png");
        ComDisconnect();
        ASSERT_TRUE(RunUntil([] { return ComGetConnectionInfo(nullptr) == 0; }));
    }
}

} // namespace
} // namespace apptest
