// The configuration file's Save and Open dialogs as a user meets them: where they open (over the frame,
// wherever it stands), a full path typed into the name and Enter on the name they start with, driven by
// real keys.
#include "app/frame/ConfigFileChoice.h"
#include "tests/app/AppTestSupport.h"
#include "toolkit/shell/dialogs/VzShellDialogFile.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/TestPaths.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace apptest {
namespace {

// Characters typed into the focused window as a keyboard gives them, each handled before the next.
void TypeKeys(const std::wstring& text)
{
    for (const wchar_t ch : text) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wScan = input[1].ki.wScan = ch;
        input[0].ki.dwFlags = KEYEVENTF_UNICODE;
        input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        ::SendInput(2, input, sizeof(INPUT));
        WindowTest::PumpUntilIdle();
    }
}

CString TempFolder()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    CString path(folder);
    path.TrimRight(L'\\');
    return path;
}

struct Seen
{
    std::wstring typed;  // what the script types into the name, empty: nothing
    CString startFolder; // the folder the dialog showed when it appeared
    CString startName;   // the name it showed
    bool okAtStart = false;
    bool okAfterTyping = false;
    bool okBeforeEnter = false;
    CRect dialogRect;
};

// Listing the build tree's folder took over 30 s with every core busy.
constexpr DWORD kSettleLimitMs = 90000;

void UseTheDialog(HWND hDialog, void* context)
{
    auto* seen = static_cast<Seen*>(context);
    auto* dialog = static_cast<CVzShellDialogFile*>(CWnd::FromHandlePermanent(hDialog));
    ASSERT_NE(dialog, nullptr);
    WindowTest::WaitForQuietDisplay();
    seen->startFolder = dialog->m_wndList.GetCurrentFolder().GetFileSystemPath();
    dialog->m_wndName.GetWindowText(seen->startName);
    // A given name is checked against the folder's list, which the shell fills in the background: on
    // a busy machine Open is enabled a moment after the dialog shows.
    const HWND hOk = ::GetDlgItem(hDialog, IDOK);
    const DWORD dwStart = ::GetTickCount();
    while (seen->typed.empty() && !::IsWindowEnabled(hOk) && ::GetTickCount() - dwStart < kSettleLimitMs) {
        if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT) != WAIT_TIMEOUT)
            WindowTest::PumpUntilIdle();
    }
    seen->okAtStart = ::IsWindowEnabled(hOk) != FALSE;
    ::GetWindowRect(hDialog, &seen->dialogRect);
    if (!seen->typed.empty()) {
        dialog->m_wndName.SetFocus();
        dialog->m_wndName.SetSel(0, -1);
        TypeKeys(seen->typed);
        // The name check waits for typing to settle; it is run now rather than waited for.
        ::SendMessageW(hDialog, WM_TIMER, CVzShellDialogFile::kNameTimerId, 0);
        seen->okAfterTyping = ::IsWindowEnabled(::GetDlgItem(hDialog, IDOK)) != FALSE;
    }
    // A user reads the name before pressing Enter: the name check has run by then.
    ::SendMessageW(hDialog, WM_TIMER, CVzShellDialogFile::kNameTimerId, 0);
    seen->okBeforeEnter = ::IsWindowEnabled(::GetDlgItem(hDialog, IDOK)) != FALSE;
    WriteScreenPng(hDialog, seen->typed.empty() ? "config-open-dialog.png" : "config-save-dialog.png");
    WindowTest::SendChord({VK_RETURN});
    // A dialog that did not close on Enter is cancelled, so the run ends.
    if (::IsWindow(hDialog))
        ::PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
}

class ConfigFileChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"Zem8", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      200, 150, 860, 600, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    void ExpectCentredOverTheParent(const CRect& dialogRect)
    {
        CRect parentRect;
        m_parent.GetWindowRect(&parentRect);
        EXPECT_LE(std::abs(dialogRect.CenterPoint().x - parentRect.CenterPoint().x), 1);
        EXPECT_LE(std::abs(dialogRect.CenterPoint().y - parentRect.CenterPoint().y), 1);
    }

    CWnd m_parent;
};

TEST_F(ConfigFileChoiceTest, ExportWithoutALastFileOpensInTheDocumentsAndSavesToATypedFullPath)
{
    wchar_t documents[MAX_PATH] = {};
    ASSERT_TRUE(
        SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)));
    Seen seen;
    const CString target = TempFolder() + L"\\zem8_choice_test.qjc";
    seen.typed = target.GetString();
    CDialogScript script(L"Save", &UseTheDialog, &seen);
    CString chosen;
    const bool bChosen = ChooseConfigFile(&m_parent, true, CString(), chosen);
    ASSERT_TRUE(script.HasRun());
    EXPECT_EQ(seen.startFolder.CompareNoCase(documents), 0) << CStringA(seen.startFolder).GetString();
    EXPECT_TRUE(seen.okAfterTyping) << "a full path enables Save";
    ASSERT_TRUE(bChosen) << "Enter saves";
    EXPECT_EQ(chosen.CompareNoCase(target), 0) << CStringA(chosen).GetString();
    ExpectCentredOverTheParent(seen.dialogRect);
}

// The last file in the profile's temporary folder and on the drive that maps the host's root, where an
// export to a typed path such as Z:\tmp\cfg.qjc puts it (a folder of the build tree).
TEST_F(ConfigFileChoiceTest, ImportTakesTheLastFileOnEnter)
{
    const std::string hostFolder = zem8test::BinaryPath("tests/app");
    for (const CString& folder : {TempFolder(), CString(hostFolder.c_str())}) {
        const CString last = folder + L"\\zem8_choice_last.QJC";
        FILE* file = _wfopen(last, L"wb");
        ASSERT_NE(file, nullptr) << CStringA(last).GetString();
        std::fputs("<config/>", file);
        std::fclose(file);
        Seen seen;
        CDialogScript script(L"Open", &UseTheDialog, &seen);
        CString chosen;
        const bool bChosen = ChooseConfigFile(&m_parent, false, last, chosen);
        ::DeleteFileW(last);
        ASSERT_TRUE(script.HasRun());
        EXPECT_EQ(seen.startFolder.CompareNoCase(folder), 0) << CStringA(seen.startFolder).GetString();
        EXPECT_EQ(seen.startName, L"zem8_choice_last.QJC");
        EXPECT_TRUE(seen.okAtStart) << "the last file is there to open";
        EXPECT_TRUE(seen.okBeforeEnter) << "the name check keeps Open enabled";
        ASSERT_TRUE(bChosen) << "Enter opens the file named in " << CStringA(folder).GetString();
        EXPECT_EQ(chosen.CompareNoCase(last), 0) << CStringA(chosen).GetString();
        ExpectCentredOverTheParent(seen.dialogRect);
    }
}

// A folder as full as a user's temporary or documents folder: the list fills without holding up the keys.
TEST_F(ConfigFileChoiceTest, ImportTakesTheLastFileOnEnterInAFullFolder)
{
    const CString folder = TempFolder() + L"\\zem8_choice_full";
    ::CreateDirectoryW(folder, nullptr);
    constexpr int kEntries = 240;
    for (int i = 0; i < kEntries; ++i) {
        CString name;
        name.Format(L"%s\\entry%03d%s", folder.GetString(), i, i % 4 == 0 ? L"" : L".txt");
        if (i % 4 == 0) {
            ::CreateDirectoryW(name, nullptr);
            continue;
        }
        FILE* file = _wfopen(name, L"wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    const CString last = folder + L"\\zem8_choice_last.qjc";
    FILE* file = _wfopen(last, L"wb");
    ASSERT_NE(file, nullptr);
    std::fputs("<config/>", file);
    std::fclose(file);
    Seen seen;
    CDialogScript script(L"Open", &UseTheDialog, &seen);
    CString chosen;
    const bool bChosen = ChooseConfigFile(&m_parent, false, last, chosen);
    SHFILEOPSTRUCTW remove = {};
    std::wstring from(folder.GetString());
    from.push_back(L'\0');
    remove.wFunc = FO_DELETE;
    remove.pFrom = from.c_str();
    remove.fFlags = FOF_NO_UI;
    ::SHFileOperationW(&remove);
    ASSERT_TRUE(script.HasRun());
    EXPECT_TRUE(seen.okBeforeEnter);
    ASSERT_TRUE(bChosen);
    EXPECT_EQ(chosen.CompareNoCase(last), 0) << CStringA(chosen).GetString();
}

// An application object whose profile is a file of its own, removed with it: the toolkit keeps the
// places of its dialogs there.
class CProfiledApp : public CWinApp
{
public:
    CProfiledApp() : CWinApp(L"ConfigFileChoiceTest")
    {
        m_strProfile = TempFolder() + L"\\zem8_choice_test.ini";
        m_pszProfileName = _wcsdup(m_strProfile);
    }
    ~CProfiledApp() override { ::DeleteFileW(m_strProfile); }

private:
    CString m_strProfile;
};

// The dialogs open over the frame wherever it stands now: a dialog moved elsewhere in an earlier run
// does not come back there.
TEST_F(ConfigFileChoiceTest, EachRunOpensCentredOverWhereTheParentIsNow)
{
    CProfiledApp app;
    const CRect parentPlaces[] = {{200, 150, 1060, 750}, {20, 40, 880, 640}};
    for (const bool bSave : {false, true}) {
        for (const CRect& place : parentPlaces) {
            SCOPED_TRACE(bSave ? "save" : "open");
            m_parent.MoveWindow(&place);
            CRect dialogRect;
            CDialogScript script(
                bSave ? L"Save" : L"Open",
                [](HWND hDialog, void* context) {
                    ::GetWindowRect(hDialog, static_cast<CRect*>(context));
                    // Moved away by the user before it closes.
                    ::SetWindowPos(hDialog, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                    ::PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
                },
                &dialogRect);
            CString chosen;
            EXPECT_FALSE(ChooseConfigFile(&m_parent, bSave, CString(), chosen));
            ASSERT_TRUE(script.HasRun());
            ExpectCentredOverTheParent(dialogRect);
        }
    }
}

} // namespace
} // namespace apptest
