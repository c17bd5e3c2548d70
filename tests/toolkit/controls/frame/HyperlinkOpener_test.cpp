// The hyperlink opener's choice of ways and the command it assembles, with every system call
// replaced: nothing is launched.
#include "toolkit/controls/hyperlink/VzHyperlinkOpener.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// Every way fails by default, so a test sets only the result it needs to succeed. The overrides
// note their calls in m_calls in the order they happen.
class CRecordingOpener : public CVzHyperlinkOpener
{
public:
    // Results of the ways: ShellExecute's code, the shortcut's success, the started command's code.
    UINT_PTR m_nShellResult = SE_ERR_NOASSOC;
    bool m_bShortcutResult = false;
    UINT_PTR m_nRunResult = ERROR_FILE_NOT_FOUND;
    // These two strings stand in for the registry: the class registered for .htm and the open
    // command of that class.
    std::wstring m_strHtmClass = L"htmlfile";
    std::wstring m_strCommand = L"\"C:\\Browser\\browser.exe\" -url \"%1\"";

    std::vector<std::wstring> m_calls;
    std::vector<std::wstring> m_commandLines;
    std::vector<CString> m_errors;
    std::wstring m_strLastVerb;

protected:
    UINT_PTR ShellExecuteText(LPCWSTR lpszVerb, LPCWSTR) override
    {
        m_calls.push_back(L"shell");
        // A null verb is recorded as a readable word, so tests can tell it from a named one.
        m_strLastVerb = lpszVerb != nullptr ? lpszVerb : L"(default)";
        return m_nShellResult;
    }
    bool InvokeInternetShortcut(LPCWSTR, LPCWSTR) override
    {
        m_calls.push_back(L"shortcut");
        return m_bShortcutResult;
    }
    // Answers the two lookups that lead to the browser: .htm gives htmlfile, and
    // htmlfile\shell\open\command gives the command line. Any other key counts as missing.
    bool QueryClassesRootValue(LPCWSTR lpszKey, std::wstring& strValue) override
    {
        const std::wstring strKey = lpszKey;
        if (strKey == L".htm")
            strValue = m_strHtmClass;
        else if (strKey == m_strHtmClass + L"\\shell\\open\\command")
            strValue = m_strCommand;
        else
            return false;
        return true;
    }
    UINT_PTR RunCommandLine(const std::wstring& strCommandLine) override
    {
        // The association way is noted here, at the start of the command, so it does not appear in
        // m_calls if no command could be assembled.
        m_calls.push_back(L"association");
        m_commandLines.push_back(strCommandLine);
        return m_nRunResult;
    }
    void ReportError(const CString& strMessage, UINT) override { m_errors.push_back(strMessage); }
    bool IsWindows2000OrLater() override { return true; }
};

std::vector<std::wstring> Calls(std::initializer_list<LPCWSTR> names)
{
    return {names.begin(), names.end()};
}

TEST(HyperlinkOpener, TriesTheWaysInTheOrderOfTheTextsKind)
{
    struct Row
    {
        LPCWSTR text;
        std::vector<std::wstring> calls;
        size_t errors;
    };
    // Every way fails, so each row shows the whole order; errors shown with the flag on.
    const Row rows[] = {
        {L"http://example.org/a", Calls({L"association", L"shortcut", L"shell"}), 2},
        {L"WWW.example.org", Calls({L"association", L"shortcut", L"shell"}), 2},
        {L"web.example.org", Calls({L"association", L"shortcut", L"shell"}), 2},
        {L"FILE://c:/x.htm", Calls({L"association", L"shortcut", L"shell"}), 2},
        {L"ftp://example.org", Calls({L"shortcut", L"shell", L"association"}), 0},
        {L"C:\\Links\\Meter.LNK", Calls({L"shell"}), 0},
        {L"desk.cpl", Calls({L"shell"}), 0},
        {L".lnk", Calls({L"shortcut", L"shell", L"association"}), 0},
    };
    for (const Row& row : rows) {
        CRecordingOpener opener;
        EXPECT_FALSE(opener.OpenHyperlink(row.text, CVzHyperlinkOpener::kOpen, true)) << row.text;
        EXPECT_EQ(opener.m_calls, row.calls) << row.text;
        EXPECT_EQ(opener.m_errors.size(), row.errors) << row.text;
    }
}

TEST(HyperlinkOpener, FirstSuccessEndsAndShortcutsTakeTheDefaultVerb)
{
    CRecordingOpener web;
    // The association still fails with its default code, the shortcut succeeds, and the shell must
    // not be tried after that.
    web.m_bShortcutResult = true;
    EXPECT_TRUE(web.OpenHyperlink(L"http://example.org", CVzHyperlinkOpener::kOpen, false));
    EXPECT_EQ(web.m_calls, Calls({L"association", L"shortcut"}));

    CRecordingOpener link;
    // ShellExecute reports success with values above 32, so 42 counts as opened.
    link.m_nShellResult = 42;
    EXPECT_TRUE(link.OpenHyperlink(L"Meter.lnk", CVzHyperlinkOpener::kPrint, true));
    EXPECT_EQ(link.m_strLastVerb, L"(default)") << "the print operation is ignored for a shortcut";

    CRecordingOpener undefined;
    // 3 is no defined operation, and OpenHyperlink refuses it before trying a way.
    // OpenByShellExecute below accepts the same number.
    EXPECT_FALSE(undefined.OpenHyperlink(L"http://example.org", 3, true));
    EXPECT_TRUE(undefined.m_calls.empty()) << "an undefined operation opens nothing";

    // The shell way itself, as the grid's link cell uses it, runs the default verb for such a number.
    CRecordingOpener shell;
    shell.m_nShellResult = 42;
    EXPECT_TRUE(shell.OpenByShellExecute(L"notes.txt", 3, false));
    EXPECT_EQ(shell.m_calls, Calls({L"shell"}));
    EXPECT_EQ(shell.m_strLastVerb, L"(default)");
}

TEST(HyperlinkOpener, AddressArrivesAsExactlyOneArgument)
{
    const LPCWSTR addresses[] = {
        L"http://example.org/a b c",    L"http://example.org/\" --new-profile \"x",
        L"file://c:/dir with blanks\\", L"http://example.org/a\\\"b & calc.exe",
        L"www.example.org/%PATH%\\\\",
    };
    // The placeholder is quoted, unquoted, or absent; in the last case the address is appended.
    const std::wstring templates[] = {
        L"\"C:\\Browser\\browser.exe\" -url \"%1\"",
        L"C:\\Browser\\browser.exe %1 -extra",
        L"\"C:\\Browser\\browser.exe\"",
    };
    for (const std::wstring& strTemplate : templates) {
        for (const LPCWSTR address : addresses) {
            const std::wstring strLine = CVzHyperlinkOpener::stat_AssembleCommand(strTemplate, address);
            int nArgs = 0;
            // Windows' own parser splits the line again, so the check covers what a started
            // program would see and not one particular way of quoting.
            LPWSTR* argv = ::CommandLineToArgvW(strLine.c_str(), &nArgs);
            ASSERT_NE(argv, nullptr);
            ASSERT_GE(nArgs, 1) << strLine.c_str();
            EXPECT_STREQ(argv[nArgs - 1], address) << strLine.c_str();
            // Program, -url and address make three arguments, the other templates two. For the
            // second template this also means that -extra, which stands behind the placeholder, is
            // left out.
            const int nExpected = strTemplate.find(L"-url") != std::wstring::npos ? 3 : 2;
            EXPECT_EQ(nArgs, nExpected) << strLine.c_str();
            ::LocalFree(argv);
        }
    }
}

TEST(HyperlinkOpener, OverlongCommandIsRefusedNotCut)
{
    CRecordingOpener opener;
    // The address alone is 19 + 600 = 619 characters long, too much for the assembled command,
    // which comes back empty.
    const std::wstring strAddress = L"http://example.org/" + std::wstring(600, L'a');
    EXPECT_TRUE(CVzHyperlinkOpener::stat_AssembleCommand(opener.m_strCommand, strAddress).empty());
    // With the association unable to start, the opener goes on to the shortcut, which receives the
    // address and succeeds.
    opener.m_bShortcutResult = true;
    EXPECT_TRUE(opener.OpenHyperlink(strAddress.c_str(), CVzHyperlinkOpener::kOpen, true));
    EXPECT_TRUE(opener.m_commandLines.empty()) << "nothing was started with a cut address";
}

// Known codes have a fixed text; others are shown in decimal and hexadecimal, so 1000 reads
// 1000=0x3E8.
TEST(HyperlinkOpener, ResultMessages)
{
    EXPECT_STREQ(CVzHyperlinkOpener::stat_FormatResultMessage(SE_ERR_NOASSOC),
                 L"Unable to open hyper link:\nThere is no application associated with the given filename "
                 L"extension.");
    EXPECT_STREQ(CVzHyperlinkOpener::stat_FormatResultMessage(0),
                 L"Unable to open hyper link:\nOS is out of memory or resources.");
    EXPECT_STREQ(CVzHyperlinkOpener::stat_FormatResultMessage(1000),
                 L"Unable to open hyper link:\nUnknown Error (1000=0x3E8) occurred.");

    CRecordingOpener opener;
    opener.m_nShellResult = SE_ERR_NOASSOC;
    EXPECT_FALSE(opener.OpenByShellExecute(L"x.unknown", CVzHyperlinkOpener::kOpen, true));
    // One failed way called directly reports one error, with the same text as the formatter gives
    // for its code.
    ASSERT_EQ(opener.m_errors.size(), 1u);
    EXPECT_STREQ(opener.m_errors[0], CVzHyperlinkOpener::stat_FormatResultMessage(SE_ERR_NOASSOC));
}

// Starts command lines for real.
class CStartingOpener : public CVzHyperlinkOpener
{
public:
    // Makes the protected RunCommandLine callable from a test.
    UINT_PTR Start(const std::wstring& strCommandLine) { return RunCommandLine(strCommandLine); }
};

TEST(HyperlinkOpener, AFailedStartAnswersTheSystemsStartCodes)
{
    // GetTempPathW returns the folder with a trailing backslash, so the file names are appended
    // directly.
    WCHAR szFolder[MAX_PATH] = {};
    ASSERT_GT(::GetTempPathW(MAX_PATH, szFolder), 0u);
    // A file that is no program: the start fails with an error code above 31.
    const std::wstring strFake = std::wstring(szFolder) + L"zem8_not_a_program.exe";
    // The file is opened without sharing, so it has to be closed before the start is tried;
    // otherwise the start would fail for a different reason.
    const HANDLE hFile =
        ::CreateFileW(strFake.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    DWORD dwWritten = 0;
    ::WriteFile(hFile, "plain text", 10, &dwWritten, nullptr);
    ::CloseHandle(hFile);

    CStartingOpener opener;
    // The system's error for such a file is above 31 and would pass for a success among start
    // codes, so it must arrive as ERROR_BAD_FORMAT, which is 11.
    EXPECT_EQ(opener.Start(L"\"" + strFake + L"\""), UINT_PTR(ERROR_BAD_FORMAT))
        << "an invalid program, not a lack of memory";
    // This name is not created, so the start must answer that the file was not found.
    EXPECT_EQ(opener.Start(std::wstring(L"\"") + szFolder + L"zem8_missing_program.exe\""),
              UINT_PTR(ERROR_FILE_NOT_FOUND));
    ::DeleteFileW(strFake.c_str());
}

} // namespace
