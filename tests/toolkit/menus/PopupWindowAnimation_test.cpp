// The show animation of a menu window driven by its step timer with a frozen clock: six steps of 20
// percent, the pending sound played once at the end, instant kinds done at the first step; printing
// without a DC does nothing.
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "toolkit/menus/sound/VzSoundPlayer.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/support/ScopedValue.h"

#include <atomic>
#include <string>

using MenuTest::CProfileWindow;

namespace {

// Bounds the wait in the first test, so a sound that hangs fails that test after ten seconds
// instead of blocking the run.
constexpr DWORD kSoundDeadlineMs = 10000;

// The time never moves, so progress can come only from the number of timer messages sent, not from
// how fast the test machine runs.
DWORD WINAPI FrozenClock()
{
    return 1000;
}

// The sounds reach the system through the global player; its PlaySound is replaced by a recorder.
std::atomic<int> g_nSoundsPlayed = 0;
// Written without a lock by the thread that plays the sound; read it only after stat_WaitUntilIdle
// has succeeded.
std::wstring g_sLastSound;

BOOL WINAPI RecordSound(LPCWSTR pszSound, HMODULE, DWORD)
{
    // An asynchronous sound first stops the previous one with a null name.
    if (pszSound) {
        g_sLastSound = pszSound;
        ++g_nSoundsPlayed;
    }
    return TRUE;
}

class PopupWindowAnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is a static of the window class and so outlives the fixture; TearDown has to
        // put GetTickCount back for other tests.
        CVzPopupBaseWnd::g_pfnAnimationClock = FrozenClock;
        m_pfnOldPlaySound = CVzSoundPlayer::stat_SetPlaySoundProc(RecordSound);
        g_nSoundsPlayed = 0;
        MenuTest::MakeRoot(m_menu, m_window.Get());
        // A failed ASSERT here skips the test body but still runs TearDown, which therefore has to
        // cope with a menu that has no window yet.
        ASSERT_TRUE(m_menu.ItemInsertSpecial(10, -1, L"Item"));
        m_menu.SetTrackPoint({20, 20});
        m_menu.CalcTrackPosition(false);
        ASSERT_TRUE(m_menu.CreatePopupWindow(m_window.Get()));
        m_menu.ShowWindow(SW_SHOWNA);
    }
    void TearDown() override
    {
        // The order matters: the window goes first so that it can start no more sounds, then the
        // player runs dry, and only then does the real PlaySound return. Restored earlier, a late
        // worker could play an audible sound.
        m_menu.DestroyWindow();
        CVzPopupBaseWnd::g_pfnAnimationClock = ::GetTickCount;
        CVzSoundPlayer::stat_WaitUntilIdle(INFINITE);
        CVzSoundPlayer::stat_SetPlaySoundProc(m_pfnOldPlaySound);
    }
    // Steps until the animation is idle; answers how many steps it took.
    int StepToEnd()
    {
        // The limit of 20 lies well above the six steps expected, so an animation that never ends
        // shows up as a wrong count rather than a hang.
        int nSteps = 0;
        while (!m_menu.IsAnimationIdle() && nSteps < 20) {
            // SendMessage runs the step before it returns, so no message loop and no real timer
            // are needed.
            m_menu.SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
            ++nSteps;
        }
        return nSteps;
    }

    CProfileWindow m_window;
    CVzPopupMenuWnd m_menu;
    CVzSoundPlayer::PlaySoundProc m_pfnOldPlaySound = nullptr;
};

} // namespace

TEST_F(PopupWindowAnimationTest, StepsAdvanceTwentyPercentAndPlayTheSoundOnce)
{
    const struct
    {
        // At 20 percent a step, five steps reach 100 and the sixth ends the animation.
        int nKind, nSteps;
    } rows[] = {{CVzPopupBaseWnd::kAnimationFade, 6},
                {CVzPopupBaseWnd::kAnimationBoxes, 6},
                {CVzPopupBaseWnd::kAnimationInstant, 1}};
    for (const auto& row : rows) {
        g_nSoundsPlayed = 0;
        // Set again in each round, because a finished animation falls back to the default kind, as
        // the last check of the loop shows.
        m_menu.SetAnimationKind(row.nKind);
        m_menu.SetPendingSound(2);
        m_menu.AnimationStart();
        ASSERT_FALSE(m_menu.IsAnimationIdle()) << row.nKind;
        m_menu.SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
        if (row.nSteps > 1) {
            // The instant kind is already over after this step, so its progress is not asked.
            EXPECT_EQ(m_menu.GetAnimationProgress(), 20) << row.nKind;
        }
        // The 1 is the step sent by hand above: a fade gives 1 + 5 = 6, the instant kind 1 + 0 =
        // 1.
        EXPECT_EQ(1 + StepToEnd(), row.nSteps) << row.nKind;
        // The sound is played on another thread; without this wait the count could still be 0.
        ASSERT_TRUE(CVzSoundPlayer::stat_WaitUntilIdle(kSoundDeadlineMs)) << "the sound did not end";
        EXPECT_EQ(g_nSoundsPlayed, 1) << row.nKind;
        EXPECT_EQ(g_sLastSound, L"MenuPopup") << row.nKind;
        EXPECT_EQ(m_menu.GetAnimationKind(), CVzPopupMenuWnd::g_DefaultAnimation) << row.nKind;
    }
}

TEST_F(PopupWindowAnimationTest, PrintingWithoutADcDoesNothing)
{
    EXPECT_EQ(m_menu.SendMessage(WM_PRINTCLIENT, 0, PRF_CLIENT), 0);
    EXPECT_FALSE(m_menu.IsPrinting());
}

TEST_F(PopupWindowAnimationTest, APaletteChangeElsewhereOrANewPaletteRepaintsTheWindow)
{
    const struct
    {
        UINT message;
        bool bOwnWindow, bRepaint;
    } rows[] = {{WM_PALETTECHANGED, false, true}, {WM_PALETTECHANGED, true, false}, {WM_QUERYNEWPALETTE, false, true}};
    for (const auto& row : rows) {
        // Empties the update region, so that a region found afterwards can come only from the
        // message under test.
        m_menu.ValidateRect(nullptr);
        // For WM_PALETTECHANGED, wParam names the window that changed the palette. Repainting for
        // one's own change could set off an endless round of palette messages.
        const WPARAM wParam = row.bOwnWindow ? WPARAM(m_menu.GetSafeHwnd()) : WPARAM(m_window.Get());
        m_menu.SendMessage(row.message, row.message == WM_PALETTECHANGED ? wParam : 0);
        RECT rcUpdate = {};
        EXPECT_EQ(::GetUpdateRect(m_menu.GetSafeHwnd(), &rcUpdate, FALSE) != FALSE, row.bRepaint)
            << row.message << " own " << row.bOwnWindow;
    }
}

namespace {

HRESULT WINAPI CompositionOn(BOOL* pEnabled)
{
    *pEnabled = TRUE;
    return S_OK;
}

HRESULT WINAPI CompositionOff(BOOL* pEnabled)
{
    *pEnabled = FALSE;
    return S_OK;
}

} // namespace

// The first frame of a fade is the background alone: under a composed desktop the owner's desktop image,
// else the screen below the window.
TEST_F(PopupWindowAnimationTest, UnderAComposedDesktopTheAnimationStartsFromTheOwnersDesktopImage)
{
    // Two clearly different colours, so one pixel tells which source the frame was painted from.
    constexpr COLORREF kDesktop = RGB(10, 200, 30), kScreen = RGB(250, 250, 250);
    ASSERT_NE(g_PaintManagerHolder.m_dwm.GetModule(), nullptr)
        << "the composition question needs its library";
    RECT rcClient;
    m_menu.GetClientRect(&rcClient);
    CClientDC dcWindow(&m_menu);
    for (bool bComposed : {true, false}) {
        WindowTest::CScopedValue<decltype(&::DwmIsCompositionEnabled)> composition(
            g_PaintManagerHolder.m_dwm.m_pfnDwmIsCompositionEnabled,
            bComposed ? CompositionOn : CompositionOff);
        CBitmap desktop;
        ASSERT_TRUE(desktop.CreateCompatibleBitmap(&dcWindow, rcClient.right, rcClient.bottom));
        {
            CDC dc;
            dc.CreateCompatibleDC(&dcWindow);
            CBitmap* pOld = dc.SelectObject(&desktop);
            dc.FillSolidRect(&rcClient, kDesktop);
            // A bitmap can be selected into only one DC at a time, so it must leave this one
            // before the menu can use it.
            dc.SelectObject(pOld);
        }
        // Detach keeps the local CBitmap from deleting the handle at the end of the round while
        // the menu still holds it.
        m_menu.SetDesktopImage(HBITMAP(desktop.Detach()));
        m_menu.SetAnimationKind(CVzPopupBaseWnd::kAnimationFade);
        m_menu.AnimationStart();
        ASSERT_FALSE(m_menu.IsAnimationIdle());

        CDC dcScreen;
        dcScreen.CreateCompatibleDC(&dcWindow);
        CBitmap screen;
        ASSERT_TRUE(screen.CreateCompatibleBitmap(&dcWindow, rcClient.right, rcClient.bottom));
        CBitmap* pOld = dcScreen.SelectObject(&screen);
        dcScreen.FillSolidRect(&rcClient, kScreen);
        m_menu.PaintAnimationFrame(dcScreen);
        EXPECT_EQ(dcScreen.GetPixel(rcClient.right / 2, rcClient.bottom / 2), bComposed ? kDesktop : kScreen)
            << "composed " << bComposed;
        dcScreen.SelectObject(pOld);
        // Runs the fade out, so the next round starts from an idle window.
        StepToEnd();
    }
    m_menu.SetDesktopImage(nullptr);
}
