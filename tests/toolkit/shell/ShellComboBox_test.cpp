// The location combo: the ancestors of the location in tree order with growing depth, the location
// selected, a pick by the user moving it and telling the parent, and a delayed focus that does not.
#include "ShellTestSupport.h"
#include "VzShellComboBox.h"
#include "WindowTestHarness.h"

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

    // The user picks the parent.
    combo.SetCurSel(nParent);
    host.SendMessage(WM_COMMAND, MAKEWPARAM(500, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo.m_hWnd));
    EXPECT_TRUE(combo.GetCurrentLocation().IsEqual(pidlFolder));
    EXPECT_EQ(host.m_nLocationNotices, 2);

    // Another control moves it: one move, no notice.
    EXPECT_TRUE(combo.DelayFocusPIDL(pidlSub));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(combo.GetCurrentLocation().IsEqual(pidlSub));
    EXPECT_EQ(host.m_nLocationNotices, 2);
    combo.DestroyWindow();
    host.DestroyWindow();
}
