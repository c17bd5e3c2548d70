// The configuration file commands worked through their dialogs as a user works them, with the sample
// meter connected: each tells in the status bar, with the file's name, that the file was written or read.
#include "tests/app/AppTestSupport.h"
#include "tests/app/MeterInfoTestMeter.h"

#include "app/res/AppResource.h"
#include "tests/TestPaths.h"
#include "toolkit/shell/dialogs/VzShellDialogFile.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace apptest {
namespace {

// The dialogs of one command in the order they come; each step answers its dialog and arms the next.
struct DialogRoad
{
    struct Step
    {
        CString title;
        void (*answer)(HWND hDialog, DialogRoad& road);
    };
    std::vector<Step> steps;
    size_t next = 0;
    CString path;
    // Every script stays until the command has returned: the one answering cannot end itself.
    std::vector<std::unique_ptr<CDialogScript>> scripts;

    void ArmNext()
    {
        if (next < steps.size())
            scripts.push_back(std::make_unique<CDialogScript>(steps[next].title, &Answer, this));
    }
    bool AllAnswered() const { return next == steps.size(); }

    static void Answer(HWND hDialog, void* context)
    {
        auto& road = *static_cast<DialogRoad*>(context);
        const Step step = road.steps[road.next++];
        road.ArmNext();
        step.answer(hDialog, road);
    }
};

void AcceptItems(HWND hDialog, DialogRoad&)
{
    ::PostMessageW(hDialog, WM_COMMAND, IDOK, 0);
}

// The full path typed into the name, then Enter.
void ChooseFile(HWND hDialog, DialogRoad& road)
{
    auto* dialog = static_cast<CVzShellDialogFile*>(CWnd::FromHandlePermanent(hDialog));
    ASSERT_NE(dialog, nullptr);
    WindowTest::WaitForQuietDisplay();
    dialog->m_wndName.SetFocus();
    dialog->m_wndName.SetWindowText(road.path);
    // The name check waits for typing to settle; it is run now rather than waited for.
    ::SendMessageW(hDialog, WM_TIMER, CVzShellDialogFile::kNameTimerId, 0);
    WindowTest::SendChord({VK_RETURN});
    if (::IsWindow(hDialog))
        ::PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
}

class FrameConfigFileTest : public MainFrameTest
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
        Post(CMainFrame::kMeterStateMessage, 2, CMainFrame::kMeterStateCheck);
        s_link.m_connectionInfo = 0;
        m_pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    }

    // Runs the command through its dialogs; false when a dialog did not come.
    bool Run(UINT command, std::vector<DialogRoad::Step> steps, const CString& path)
    {
        DialogRoad road;
        road.steps = std::move(steps);
        road.path = path;
        road.ArmNext();
        Post(WM_COMMAND, command);
        return road.AllAnswered();
    }

    CString StatusText()
    {
        CString text;
        m_pFrame->GetStatusBar().GetWindowText(text);
        return text;
    }

    meterinfotest::MeterInfoLink m_meterLink;
};

TEST_F(FrameConfigFileTest, ExportTellsTheFileInTheStatusBar)
{
    const std::string file = zem8test::BinaryPath("tests/app/zem8_status_export.QJC");
    const CString path(file.c_str());
    ::DeleteFileW(path);
    ASSERT_TRUE(Run(ID_EXPORT_CONFIG, {{L"Items to save", &AcceptItems}, {L"Save", &ChooseFile}}, path));
    ASSERT_NE(::GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES) << "the export wrote no file";
    EXPECT_TRUE(m_boxes.m_shown.empty());
    EXPECT_EQ(CStringA(StatusText()), CStringA(L"Configuration written to file " + path));
    WriteScreenPng(m_hFrame, "frame_config_exported.png");
    ::DeleteFileW(path);
}

// A file of the sample meter's kind with one value the meter takes.
TEST_F(FrameConfigFileTest, ImportTellsTheFileInTheStatusBar)
{
    const std::string file = zem8test::BinaryPath("tests/app/zem8_status_import.QJC");
    const CString path(file.c_str());
    FILE* out = _wfopen(path, L"wb");
    ASSERT_NE(out, nullptr);
    std::fputs("<QJCF nRestrictions=\"2\" nBlocks=\"1\">\r\n"
               "    <RESTRICTION name=\"MapVersion\" valStr=\"10\" val=\"10.000000\" />\r\n"
               "    <RESTRICTION name=\"TypeId\" valStr=\"000101\" val=\"257.000000\" />\r\n"
               "    <BLOCK name=\"CO2\" id=\"0\">\r\n"
               "        <VAL name=\"OOS\" description=\"Out of Service Override\">\r\n"
               "            <DEVVAL name=\"CO2_OOS\" x=\"0.000000\" y=\"0.000000\" z=\"0.000000\" />\r\n"
               "        </VAL>\r\n"
               "    </BLOCK>\r\n"
               "    <END />\r\n"
               "</QJCF>\r\n",
               out);
    std::fclose(out);
    ASSERT_TRUE(Run(ID_IMPORT_CONFIG, {{L"Open", &ChooseFile}, {L"Items to load", &AcceptItems}}, path));
    for (const ShownBox& box : m_boxes.m_shown)
        ADD_FAILURE() << "message: " << CStringA(box.text).GetString();
    ASSERT_EQ(m_meterLink.m_writes.size(), 1u);
    EXPECT_TRUE(m_meterLink.m_writes[0].accepted);
    EXPECT_EQ(CStringA(StatusText()), CStringA(L"Configuration imported from file " + path));
    WriteScreenPng(m_hFrame, "frame_config_imported.png");
    ::DeleteFileW(path);
}

// A command that ends in a dialog or a failure tells nothing.
TEST_F(FrameConfigFileTest, CancelledExportTellsNothing)
{
    m_pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    const CString before = StatusText();
    ASSERT_TRUE(Run(ID_EXPORT_CONFIG,
                    {{L"Items to save",
                      [](HWND hDialog, DialogRoad&) { ::PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0); }}},
                    CString()));
    EXPECT_EQ(CStringA(StatusText()), CStringA(before));
}

} // namespace
} // namespace apptest
