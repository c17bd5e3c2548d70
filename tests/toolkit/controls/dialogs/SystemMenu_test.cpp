// The system menu of a pop-up dialog: where the caption and Alt+Space open it, and timer 301 that
// notices when it has closed. A recording host stands in for the menus.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "VzSystemMenuHost.h"

#include <vector>

using namespace dialog_test;

namespace {

class CRecordingHost : public CVzSystemMenuHost
{
public:
    struct Track
    {
        POINT point;
        DWORD dwFlags;
    };
    bool IsMenuOpen() const override { return m_bOpen; }
    void CloseOpenMenus() override { m_bOpen = false; }
    bool TrackSystemMenu(HWND, HMENU hSystemMenu, POINT point, DWORD dwTrackFlags) override
    {
        m_tracks.push_back({point, dwTrackFlags});
        m_bOpen = hSystemMenu != NULL;
        return m_bOpen;
    }
    bool m_bOpen = false;
    std::vector<Track> m_tracks;
};

class SystemMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pPrevious = CVzSystemMenuHost::stat_Install(&m_host);
        m_pDialog = CreateShown(IDD_RESIZABLE);
        ASSERT_TRUE(m_pDialog);
    }
    void TearDown() override
    {
        m_pDialog.reset();
        CVzSystemMenuHost::stat_Install(m_pPrevious);
    }
    LRESULT Timer() { return m_pDialog->SendMessage(WM_TIMER, 301, 0); }

    CRecordingHost m_host;
    CVzSystemMenuHost* m_pPrevious = nullptr;
    DialogPtr<> m_pDialog;
};

TEST_F(SystemMenuTest, CaptionRightClickTracksAtTheCursorUntilTheMenuCloses)
{
    POINT cursor;
    ASSERT_TRUE(::GetCursorPos(&cursor));
    EXPECT_EQ(m_pDialog->SendMessage(WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(cursor.x, cursor.y)), 0);
    ASSERT_EQ(m_host.m_tracks.size(), 1u);
    EXPECT_EQ(m_host.m_tracks[0].point.x, cursor.x);
    EXPECT_EQ(m_host.m_tracks[0].point.y, cursor.y);
    EXPECT_EQ(m_host.m_tracks[0].dwFlags, 0x40000004u);
    EXPECT_TRUE(m_pDialog->IsSystemMenuOpen());

    EXPECT_EQ(Timer(), 0);
    EXPECT_TRUE(m_pDialog->IsSystemMenuOpen()) << "the menu is still open";
    m_host.m_bOpen = false;
    EXPECT_EQ(Timer(), 0);
    EXPECT_FALSE(m_pDialog->IsSystemMenuOpen());
    EXPECT_FALSE(m_pDialog->KillTimer(301)) << "the timer was killed with the menu";
}

TEST_F(SystemMenuTest, NonClientClicks)
{
    CRect window;
    m_pDialog->GetWindowRect(&window);
    POINT clientTop = {0, 0};
    m_pDialog->ClientToScreen(&clientTop);
    const int nFrame = ::GetSystemMetrics(SM_CXFRAME);
    const struct
    {
        const char* name;
        UINT message;
        UINT nHitTest;
        size_t nTracks;
    } rows[] = {
        {"left click on the icon", WM_NCLBUTTONDOWN, HTSYSMENU, 1},
        {"right press on the icon", WM_NCRBUTTONDOWN, HTSYSMENU, 0},
        {"right release on the icon", WM_NCRBUTTONUP, HTSYSMENU, 1},
    };
    for (const auto& row : rows) {
        m_host.m_tracks.clear();
        EXPECT_EQ(m_pDialog->SendMessage(row.message, row.nHitTest, 0), 0) << row.name;
        ASSERT_EQ(m_host.m_tracks.size(), row.nTracks) << row.name;
        if (row.nTracks != 0) {
            EXPECT_EQ(m_host.m_tracks[0].point.x, window.left + nFrame) << row.name << ": under the caption";
            EXPECT_EQ(m_host.m_tracks[0].point.y, clientTop.y) << row.name;
        }
    }
}

TEST_F(SystemMenuTest, AltSpaceOpensItFromTheKeyboardOnlyInPopups)
{
    m_pDialog->SetActiveWindow();
    MSG msg = {m_pDialog->m_hWnd, WM_SYSKEYDOWN, VK_SPACE, LPARAM(1) << 29};
    EXPECT_TRUE(m_pDialog->PreTranslateMessage(&msg));
    ASSERT_EQ(m_host.m_tracks.size(), 1u);
    EXPECT_EQ(m_host.m_tracks[0].dwFlags, 0x40000044u);

    DialogPtr<> pPage = CreateShown(IDD_PAGE, m_pDialog.get());
    ASSERT_TRUE(pPage);
    msg.hwnd = pPage->m_hWnd;
    EXPECT_FALSE(pPage->PreTranslateMessage(&msg)) << "a child dialog leaves Alt+Space alone";
    EXPECT_FALSE(pPage->TrackSystemMenu(NULL, true));
    EXPECT_EQ(m_host.m_tracks.size(), 1u);
}

} // namespace
