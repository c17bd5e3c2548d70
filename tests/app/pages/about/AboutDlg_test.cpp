// The About box: the versions after the labels' own texts, and the picture on the themed background.
#include "app/pages/about/AboutDlg.h"

#include "app/pages/res/PagesResource.h"
#include "tests/app/pages/PagesTestSupport.h"
#include "tests/support/WindowTestHarness.h"
#include "sensorlink/link/DbUpdate.h"

using namespace pagestest;

// Opens the About box with Create rather than as a modal dialog, so the test keeps running while
// it is shown. The expected versions come from GetVersionTexts, so a new revision needs no change
// here; only the label texts before them are fixed.
TEST(AboutDlg, ShowsTheVersionsAndThePicture)
{
    CPageHost host;
    ASSERT_TRUE(host.CreateShown(480, 300));
    CAboutDlg about(&host);
    ASSERT_TRUE(about.Create(IDD_ABOUT, &host));
    about.ShowWindow(SW_SHOW);
    WindowTest::PumpUntilIdle();
    CString program, database;
    GetVersionTexts(program, database);
    EXPECT_EQ(Text(about, IDC_ABOUT_PROGRAM_VERSION), "Zem 5  Revision: " + TextToAnsi(program));
    EXPECT_EQ(Text(about, IDC_ABOUT_DATABASE_VERSION), "Database Revision: " + TextToAnsi(database));
    // Stops the test on a missing picture, since the next line dereferences the pointer.
    ASSERT_NE(about.m_picture.m_pBitmap, nullptr) << "bitmap 153 of the application's resources";
    EXPECT_EQ(about.m_picture.m_pBitmap->GetSize().cx, 320);
    WriteScreenPng(about.m_hWnd, "about.png");
    about.DestroyWindow();
    host.DestroyWindow();
}
