// The window placement as a profile string: saved when the dialog goes, restored by the next one, and
// texts that do not hold a placement.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "toolkit/controls/dialogs/VzWindowPlacement.h"

using namespace dialog_test;

namespace {

// Gives the rectangle of the restored state, which Windows keeps even while the window is hidden,
// minimised or maximised, so rows that hide the dialog can be compared as well.
CRect NormalRect(HWND hWnd)
{
    WINDOWPLACEMENT placement;
    EXPECT_TRUE(GetWindowPlacementSafe(hWnd, placement));
    return placement.rcNormalPosition;
}

TEST(Placement, SavedAtDestructionAndRestoredByTheNextDialog)
{
    constexpr LPCTSTR kEntry = _T("Round trip");
    // A NULL value deletes the entry, so text left by an earlier run cannot make the first
    // EnableSaveRestore succeed.
    AfxGetApp()->WriteProfileString(kProfileSection, kEntry, NULL);
    {
        // The inner scope ends this dialog's life before the entry is read, since the text is
        // written when the dialog goes.
        DialogPtr<> pDialog = CreateShown(IDD_RESIZABLE);
        ASSERT_TRUE(pDialog);
        // False only reports that there was nothing to restore; saving is switched on all the
        // same, as the text read after the scope shows.
        EXPECT_FALSE(pDialog->EnableSaveRestore(kProfileSection, kEntry)) << "nothing stored yet";
        // MoveWindow takes a size while the text holds corners: 10 + 600 = 610 and 20 + 500 = 520.
        pDialog->MoveWindow(10, 20, 600, 500);
    }
    EXPECT_EQ(AfxGetApp()->GetProfileString(kProfileSection, kEntry), _T("10,20,610,520,1,0"));

    DialogPtr<> pRestored = CreateShown(IDD_RESIZABLE);
    ASSERT_TRUE(pRestored);
    EXPECT_TRUE(pRestored->EnableSaveRestore(kProfileSection, kEntry));
    EXPECT_EQ(NormalRect(pRestored->m_hWnd), CRect(10, 20, 610, 520));
    EXPECT_TRUE(pRestored->IsWindowVisible());

    pRestored->DisableSaveRestore();
    // Had saving stayed on, this move would have stored 30,30,630,630 in place of the first
    // dialog's rectangle.
    pRestored->MoveWindow(30, 30, 600, 600);
    // Destroys the dialog now rather than at the end of the test, so that a save would already
    // have happened when the entry is read.
    pRestored.reset();
    EXPECT_EQ(AfxGetApp()->GetProfileString(kProfileSection, kEntry), _T("10,20,610,520,1,0"))
        << "saving was switched off";
}

TEST(Placement, StoredTexts)
{
    constexpr LPCTSTR kEntry = _T("Texts");
    // Differs from the stored rectangle on all four sides, so a row that restores nothing cannot
    // pass for one that does.
    const CRect rcStart(50, 60, 650, 560);
    // The result tells whether a text was found, not whether it was usable: the three malformed
    // rows return true yet leave the window at rcStart, and only the empty text returns false.
    const struct
    {
        const TCHAR* text;
        bool bForceHidden;
        bool bExpectedResult;
        CRect rcExpected;
        bool bExpectedVisible;
    } rows[] = {
        {_T("10,20,610,520,1,0"), false, true, {10, 20, 610, 520}, true},
        {_T("10,20,610,520,1,0"), true, true, {10, 20, 610, 520}, false},
        {_T("10,20,300"), false, true, rcStart, true},
        {_T("10,20,300,400,1,x"), false, true, rcStart, true},
        {_T("left,top,right,bottom,show,flags"), false, true, rcStart, true},
        {_T(""), false, false, rcStart, true},
    };
    for (const auto& row : rows) {
        DialogPtr<> pDialog = CreateShown(IDD_RESIZABLE);
        ASSERT_TRUE(pDialog);
        pDialog->MoveWindow(&rcStart);
        AfxGetApp()->WriteProfileString(kProfileSection, kEntry, row.text);
        EXPECT_EQ(LoadWindowPlacementFromProfile(pDialog->m_hWnd, kProfileSection, kEntry, row.bForceHidden),
                  row.bExpectedResult)
            << row.text;
        EXPECT_EQ(NormalRect(pDialog->m_hWnd), row.rcExpected) << row.text;
        // IsWindowVisible returns a BOOL, so it is reduced to a bool before being compared with
        // the row.
        EXPECT_EQ(pDialog->IsWindowVisible() != FALSE, row.bExpectedVisible) << row.text;
    }
}

TEST(Placement, RefusedTargets)
{
    DialogPtr<> pDialog = CreateShown(IDD_RESIZABLE);
    ASSERT_TRUE(pDialog);
    const HWND hWnd = pDialog->m_hWnd;
    EXPECT_FALSE(SaveWindowPlacementToProfile(hWnd, NULL, _T("Entry")));
    EXPECT_FALSE(SaveWindowPlacementToProfile(hWnd, kProfileSection, _T("")));
    EXPECT_FALSE(LoadWindowPlacementFromProfile(hWnd, _T(""), _T("Entry"), false));
    // The handle was copied beforehand because it must outlive the dialog: from here on it names a
    // destroyed window, and both functions have to refuse it.
    pDialog.reset();
    EXPECT_FALSE(SaveWindowPlacementToProfile(hWnd, kProfileSection, _T("Entry"))) << "no window any more";
    WINDOWPLACEMENT placement;
    EXPECT_FALSE(GetWindowPlacementSafe(hWnd, placement));
}

} // namespace
