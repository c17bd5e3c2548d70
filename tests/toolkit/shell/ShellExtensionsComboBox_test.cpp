// The file-type combo: filter strings parsed into named pattern lists (blanks, unclosed parts, runs of
// bars, empty patterns, repeated names), look-ups by extension, and the names as the combo's items with
// the chosen name's patterns.
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/combo/VzShellExtensionsComboBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// "name=pattern,pattern;name=..." of every filter in order.
std::string Describe(const CVzShellExtensionsComboBox& types)
{
    std::string text;
    for (int i = 0; i < types.GetFilterCount(); ++i) {
        const CString strName = types.GetFilterName(i);
        CStringList patterns;
        // The lookup goes by name while the loop goes by index, so two filters sharing a name both
        // print the list that name finds: "N=*.b;N=*.b".
        types.GetFilterPatterns(strName, patterns);
        text += (text.empty() ? "" : ";") + std::string(CStringA(strName)) + "=";
        for (POSITION pos = patterns.GetHeadPosition(); pos != nullptr;) {
            const CString strPattern = patterns.GetNext(pos);
            // GetNext has already moved pos on, so null here means strPattern was the last one. An
            // empty last pattern therefore shows up as a trailing comma, as in "N=*.a,".
            text += std::string(CStringA(strPattern)) + (pos != nullptr ? "," : "");
        }
    }
    return text;
}

} // namespace

TEST(ShellExtensionsComboBoxTest, FilterStringsBecomeNamedPatternLists)
{
    const struct
    {
        const char* name;
        LPCTSTR filter;
        const char* expected;
    } rows[] = {
        {"two names", _T("Text files|*.txt;*.log|All files|*.*||"), "Text files=*.txt,*.log;All files=*.*"},
        {"blanks kept in names, dropped in patterns", _T(" A B| *.a ; *.b || "), "A B=*.a,*.b"},
        {"last part without its closing bar", _T("N|*.n|M|*.m"), "N=*.n"},
        {"a part of blanks ends the text", _T("N|*.n|M| |X|*.x||"), "N=*.n"},
        {"a trailing semicolon gives an empty pattern", _T("N|*.a;|"), "N=*.a,"},
        {"a name given twice keeps its later list", _T("N|*.a|N|*.b||"), "N=*.b;N=*.b"},
        {"an empty name is skipped", _T("|*.a|M|*.m||"), "M=*.m"},
        {"only blanks leave the filters as they were", _T(" \t\r\n"), "kept=*.k"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CVzShellExtensionsComboBox types;
        // A known filter goes in first, so each row also shows what happens to earlier filters: a
        // string that yields names replaces "kept", while one made only of blanks leaves it
        // standing.
        types.ParseFilterString(_T("kept|*.k||"));
        types.ParseFilterString(row.filter);
        EXPECT_EQ(Describe(types), row.expected);
    }
}

TEST(ShellExtensionsComboBoxTest, ExtensionsAreFoundByExactPattern)
{
    CVzShellExtensionsComboBox types;
    types.ParseFilterString(_T("Text|*.txt|Tables|*.csv;x|All|*.*||"));
    // Text is index 0, Tables 1 and All 2. The star and dot may be left out and quotes may
    // surround the extension, but case counts, so "TXT" finds nothing. "x" matches the bare
    // pattern in Tables, and "*" does not match "*.*" although ".*" does.
    const struct
    {
        LPCTSTR extension;
        int expected;
    } rows[] = {
        {_T("txt"), 0},  {_T(".csv"), 1}, {_T("*.csv"), 1}, {_T("\"*.txt\""), 0},
        {_T("TXT"), -1}, {_T("x"), 1},    {_T("*"), -1},    {_T(" "), -1},
        {_T(""), -1},    {nullptr, -1},   {_T(".*"), 2},
    };
    for (const auto& row : rows)
        EXPECT_EQ(types.FindFilterIndex(row.extension), row.expected)
            << CStringA(row.extension ? row.extension : _T("null"));
    CStringList patterns;
    // An unknown name is reported through the return value.
    EXPECT_FALSE(types.GetFilterPatterns(_T("Missing"), patterns));
    types.RemoveAllFilters();
    EXPECT_EQ(types.GetFilterCount(), 0);
    EXPECT_EQ(types.FindFilterIndex(_T("txt")), -1);
}

TEST(ShellExtensionsComboBoxTest, NamesAreTheItemsAndAChoiceTakesItsPatterns)
{
    ShellTest::CHostWindow host;
    ASSERT_TRUE(host.CreateShown(300, 200));
    CVzShellExtensionsComboBox types;
    // The filters are parsed before the combo has a window, so attaching the window has to produce
    // the items from what was stored.
    types.ParseFilterString(_T("Text files|*.txt;*.log|Tables|*.csv||"));
    // As a dialog's control: made by the system, then subclassed.
    const HWND hWnd =
        ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0,
                          300, 200, host.m_hWnd, reinterpret_cast<HMENU>(600), nullptr, nullptr);
    ASSERT_TRUE(types.SubclassWindow(hWnd));
    ASSERT_EQ(types.GetCount(), 2);
    // The first name is selected although the test has not chosen one yet.
    EXPECT_EQ(types.GetCurSel(), 0);
    CString strItem;
    types.GetLBText(1, strItem);
    EXPECT_EQ(strItem, CString(_T("Tables")));
    // Without a name the combo's text is the name.
    CStringList patterns;
    ASSERT_TRUE(types.GetFilterPatterns(nullptr, patterns));
    EXPECT_EQ(patterns.GetCount(), 2);
    // The extension comes from the first pattern of the selected name: "*.txt;*.log" gives ".txt".
    EXPECT_EQ(types.GetDefaultExtension(), CString(_T(".txt")));
    // The current patterns stay empty until a choice is notified, even though a name is already
    // selected.
    EXPECT_TRUE(types.GetCurrentPatterns().IsEmpty());

    types.SetCurSel(1);
    // SetCurSel sends no notification, so the test sends the one a user's choice would cause. It
    // goes to the parent with the control's id, 600, and has to find its way back to the combo
    // before the patterns change.
    host.SendMessage(WM_COMMAND, MAKEWPARAM(600, CBN_SELENDOK), reinterpret_cast<LPARAM>(types.m_hWnd));
    ASSERT_EQ(types.GetCurrentPatterns().GetCount(), 1);
    EXPECT_EQ(types.GetCurrentPatterns().GetHead(), CString(_T("*.csv")));
    EXPECT_EQ(types.GetDefaultExtension(), CString(_T(".csv")));
    // CreateObject hands back a new heap object that the caller must delete, hence the unique_ptr.
    const std::unique_ptr<CObject> pCreated(CVzShellExtensionsComboBox::CreateObject());
    EXPECT_TRUE(pCreated->IsKindOf(RUNTIME_CLASS(CVzShellExtensionsComboBox)));
    EXPECT_TRUE(pCreated->IsKindOf(RUNTIME_CLASS(CVzComboBox)));
    types.DestroyWindow();
    host.DestroyWindow();
}
