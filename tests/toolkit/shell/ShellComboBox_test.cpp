// The location combo: the ancestors of the location in tree order with growing depth, the location
// selected, a pick by the user moving it and telling the parent, and a delayed focus that does not; with
// an edit field, paths as texts, a path typed and Enter, and typed text completed from the entries.
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/combo/VzShellComboBox.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

TEST(ShellComboBoxTest, AncestorsInTreeOrderAndPicks)
{
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFolder(_T("adir")));
    ShellTest::CHostWindow host;
    ASSERT_TRUE(host.CreateShown(400, 300));
    host.m_nLocationMessage = CVzShellComboBox::g_nMsgShellLocationChanged;
    host.m_nLocationNotices = 0;
    CVzShellComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(0, 0, 400, 300), &host, 500));

    const CVzPIDL pidlFolder(folder.GetPath(), NULL), pidlSub(folder.PathOf(_T("adir")), NULL);
    ASSERT_TRUE(combo.SetCurrentLocation(pidlSub));
    EXPECT_EQ(host.m_nLocationNotices, 1);
    const int nSelected = combo.GetCurSel();
    ASSERT_GE(nSelected, 0);
    CString strText;
    combo.GetLBText(nSelected, strText);
    EXPECT_EQ(strText.Trim(), CString(_T("adir")));
    // The chain above it: each ancestor one level up, the desktop first at depth 0.
    EXPECT_EQ(combo.GetEntryDepth(0), 0);
    const int nItems = CVzPIDL::stat_GetItemCount(pidlSub);
    EXPECT_EQ(combo.GetEntryDepth(nSelected), nItems);
    int nParent = -1;
    for (int i = nSelected - 1; i >= 0 && nParent < 0; --i) {
        if (combo.GetEntryDepth(i) == nItems - 1)
            nParent = i;
    }
    ASSERT_GE(nParent, 0);
    CVzPIDL pidlParent;
    ASSERT_TRUE(combo.GetEntryPidl(nParent, pidlParent));
    EXPECT_TRUE(pidlParent.IsEqual(pidlFolder));
    // The drop-down draws each entry with its icon, indented by its depth.
    combo.ShowDropDown(TRUE);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(combo.m_hWnd, &info));
    EXPECT_TRUE(ShellTest::WriteWindowPng(info.hwndList, "shell-combo-drop-down", true));
    combo.ShowDropDown(FALSE);
    // The same location again changes nothing.
    EXPECT_TRUE(combo.SetCurrentLocation(pidlSub));
    EXPECT_EQ(host.m_nLocationNotices, 1);

    // The user picks the parent: the combo moves and tells its parent one message later.
    combo.SetCurSel(nParent);
    host.SendMessage(WM_COMMAND, MAKEWPARAM(500, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo.m_hWnd));
    EXPECT_TRUE(combo.GetCurrentLocation().IsEqual(pidlSub));
    EXPECT_EQ(host.m_nLocationNotices, 1);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(combo.GetCurrentLocation().IsEqual(pidlFolder));
    EXPECT_EQ(host.m_nLocationNotices, 2);

    // Another control moves it: one move and its notice; asking for the current place again changes
    // nothing and tells nothing.
    EXPECT_TRUE(combo.DelayFocusPIDL(pidlSub));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(combo.GetCurrentLocation().IsEqual(pidlSub));
    EXPECT_EQ(host.m_nLocationNotices, 3);
    EXPECT_TRUE(combo.DelayFocusPIDL(pidlSub));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(host.m_nLocationNotices, 3);
    combo.DestroyWindow();
    host.DestroyWindow();
}

namespace {

// A location combo with an edit field in a shown host, the fixture's folder as its location.
class ShellComboPathTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.MakeFolder(_T("adir")) && folder.MakeFolder(_T("adir\\deep")));
        // The drop-down is a pop-up of its own: the host only needs the field's height.
        ASSERT_TRUE(host.CreateShown(400, 40));
        host.m_nLocationMessage = CVzShellComboBox::g_nMsgShellLocationChanged;
    }
    void TearDown() override
    {
        combo.DestroyWindow();
        host.DestroyWindow();
    }
    bool Create()
    {
        return combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED |
                                CBS_HASSTRINGS,
                            CRect(0, 0, 400, 300), &host, 500) != FALSE;
    }
    CString Text() const
    {
        CString strText;
        combo.GetWindowText(strText);
        return strText;
    }
    // Enter as the user presses it in the edit field.
    void TypeAndEnter(LPCTSTR lpszText)
    {
        combo.SetWindowText(lpszText);
        ASSERT_TRUE(WindowTest::Activate(host.m_hWnd)) << "the host did not become the foreground window";
        combo.SetFocus();
        WindowTest::SendChord({VK_RETURN});
        WindowTest::PumpUntilIdle();
    }

    ShellTest::CTempFolder folder;
    ShellTest::CHostWindow host;
    CVzShellComboBox combo;
};

} // namespace

TEST_F(ShellComboPathTest, EntriesAndTheFieldShowPaths)
{
    ASSERT_TRUE(Create());
    ASSERT_TRUE(combo.IsPathMode());
    ASSERT_TRUE(combo.SetCurrentLocationFromPath(folder.PathOf(_T("adir"))));
    EXPECT_EQ(Text().CompareNoCase(folder.PathOf(_T("adir"))), 0) << CStringA(Text()).GetString();
    CString strEntry;
    combo.GetLBText(combo.GetCurSel(), strEntry);
    EXPECT_EQ(strEntry.CompareNoCase(folder.PathOf(_T("adir"))), 0);
    ASSERT_TRUE(ShellTest::WriteWindowPng(host.m_hWnd, "shell-combo-path", true));
    // Places without a path keep their names.
    CVzPIDL pidlDrives, pidlEntry;
    ASSERT_TRUE(pidlDrives.GetSpecialFolderLocation(NULL, CSIDL_DRIVES));
    int nDrives = 0;
    while (nDrives < combo.GetCount() && !(combo.GetEntryPidl(nDrives, pidlEntry) && pidlEntry.IsEqual(pidlDrives)))
        ++nDrives;
    ASSERT_LT(nDrives, combo.GetCount());
    combo.GetLBText(nDrives, strEntry);
    EXPECT_EQ(strEntry, pidlDrives.GetDisplayName(nullptr, SHGDN_NORMAL));
    // An empty text is the desktop; a text that does not parse changes nothing.
    EXPECT_TRUE(combo.SetCurrentLocationFromPath(_T("")));
    EXPECT_TRUE(combo.GetCurrentLocation().IsDesktop());
    EXPECT_FALSE(combo.SetCurrentLocationFromPath(folder.PathOf(_T("missing"))));
    EXPECT_TRUE(combo.GetCurrentLocation().IsDesktop());

    // Without the path flag the entries and the field show names.
    combo.m_nFlags &= ~CVzShellComboBox::kFlagPathTexts;
    ASSERT_TRUE(combo.SetCurrentLocation(CVzPIDL(folder.PathOf(_T("adir\\deep")), NULL)));
    combo.GetLBText(combo.GetCurSel(), strEntry);
    EXPECT_EQ(strEntry, CString(_T("deep")));
}

TEST_F(ShellComboPathTest, EnterInTheFieldMovesToTheTypedPath)
{
    ASSERT_TRUE(Create());
    ASSERT_TRUE(combo.SetCurrentLocationFromPath(folder.GetPath()));
    host.m_nLocationNotices = 0;
    const CVzPIDL pidlAdir(folder.PathOf(_T("adir")), NULL), pidlDeep(folder.PathOf(_T("adir\\deep")), NULL);
    const struct {
        const char* name;
        CString typed;
        const CVzPIDL* pExpected;
        int nNotices;
        CString text;
    } rows[] = {
        {"a path with blanks around it", _T(" ") + folder.PathOf(_T("adir\\deep")) + _T("\t"), &pidlDeep, 1,
         folder.PathOf(_T("adir\\deep"))},
        {"an entry's text in other case", folder.PathOf(_T("ADIR")), &pidlAdir, 2, folder.PathOf(_T("adir"))},
        {"a path that does not parse", folder.PathOf(_T("missing")), &pidlAdir, 2, folder.PathOf(_T("missing"))},
        {"the location itself", folder.PathOf(_T("adir")), &pidlAdir, 2, folder.PathOf(_T("adir"))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TypeAndEnter(row.typed);
        EXPECT_TRUE(combo.GetCurrentLocation().IsEqual(*row.pExpected));
        EXPECT_EQ(host.m_nLocationNotices, row.nNotices);
        EXPECT_EQ(Text().CompareNoCase(row.text), 0) << CStringA(Text()).GetString();
    }
    // A combo without the field leaves Enter alone.
    combo.DestroyWindow();
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(0, 0, 400, 300), &host, 500));
    EXPECT_FALSE(combo.IsPathMode());
    MSG msg{combo.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    combo.SetFocus();
    EXPECT_FALSE(combo.SpyEditEnter(msg));
}

TEST_F(ShellComboPathTest, TypedTextCompletesFromThePathEntries)
{
    ASSERT_TRUE(Create());
    ASSERT_TRUE(combo.SetCurrentLocationFromPath(folder.PathOf(_T("adir\\deep"))));
    ASSERT_TRUE(WindowTest::Activate(host.m_hWnd)) << "the host did not become the foreground window";
    combo.SetFocus();
    const CString strStart = folder.GetPath() + _T("\\");
    combo.SetWindowText(strStart);
    CWnd* pEdit = combo.GetWindow(GW_CHILD);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SendMessage(EM_SETSEL, strStart.GetLength(), strStart.GetLength());
    // The first entry that begins with the typed text completes it; Enter goes there.
    WindowTest::SendChord({'A'});
    EXPECT_TRUE(ShellTest::PumpUntil([&] { return Text().CompareNoCase(folder.PathOf(_T("adir"))) == 0; }))
        << CStringA(Text()).GetString();
    TypeAndEnter(Text());
    EXPECT_TRUE(combo.GetCurrentLocation().IsEqual(CVzPIDL(folder.PathOf(_T("adir")), NULL)));
    EXPECT_EQ(host.m_nLocationNotices, 2);
}
