// Animation sites: timer ids shared per step time, the id range running out, ticks that repaint at most
// eleven clients, ticks arriving through the site's hook on its window, theme changes, and the client
// list. Ticks are sent as WM_TIMER messages, never waited for.
#include "tests/toolkit/core/animation/AnimTestSupport.h"

#include "toolkit/core/animation/VzAnimationSingleton.h"

#include <memory>

using namespace anim_test;

namespace {

// Answers 0 when the client has no timer; the ids start at 8700, so 0 cannot be mistaken for one.
UINT TimerOf(const CVzAnimationSite& site, const CVzAnimationClient& client)
{
    UINT nTimerId = 0;
    return site.LookupAnimationTimer(&client, nTimerId) ? nTimerId : 0;
}

// Timers are keyed by step time: a and b at 40 ms share the first id, slow at 80 ms takes the
// next. A timer is killed only when its last client leaves.
TEST_F(AnimationTest, ClientsWithOneStepTimeShareATimerThatGoesWithTheLastOfThem)
{
    TestSite site(m_window.Get());
    ColorClient a(&site), b(&site), slow(&site);
    ASSERT_TRUE(site.StartAnimation(&a, kFiveSteps));
    ASSERT_TRUE(site.StartAnimation(&b, kFiveSteps));
    ASSERT_TRUE(site.StartAnimation(&slow, kFourSlowSteps));
    EXPECT_EQ(TimerOf(site, a), 8700u);
    EXPECT_EQ(TimerOf(site, b), 8700u);
    EXPECT_EQ(TimerOf(site, slow), 8701u);
    UINT nTimerId = 0;
    EXPECT_TRUE(site.LookupPeriodTimer(40, nTimerId) && nTimerId == 8700);
    EXPECT_TRUE(site.LookupPeriodTimer(80, nTimerId) && nTimerId == 8701);

    site.StopAnimation(&a);
    EXPECT_EQ(TimerOf(site, a), 0u);
    // The steps drawn are 0 to 4, so 5, the step count itself, marks a finished animation.
    EXPECT_EQ(a.GetAnimationStep(), 5) << "a stopped client shows its final look";
    EXPECT_TRUE(site.LookupPeriodTimer(40, nTimerId)) << "b still runs on it";
    EXPECT_TRUE(site.m_killed.empty());
    site.StopAnimation(&b);
    EXPECT_FALSE(site.LookupPeriodTimer(40, nTimerId));
    EXPECT_EQ(site.m_killed, std::vector<UINT>{8700});
    // KillTimer fails for a timer that does not exist, which checks the window itself and not just
    // the site's own records.
    EXPECT_FALSE(::KillTimer(m_window.Get(), 8700)) << "the window timer is gone too";

    // The freed id is the first one taken again.
    ASSERT_TRUE(site.StartAnimation(&a, kClientDefaults));
    // Slow still holds 8701, so 8700 is the lowest free id. The theme gives nothing for
    // kClientDefaults and a was built with 0 steps, so this start relies on the values a got from
    // its kFiveSteps start.
    EXPECT_EQ(TimerOf(site, a), 8700u);
}

TEST_F(AnimationTest, NoAnimationStartsOnceAllThousandTimerIdsAreInUse)
{
    TestSite site(m_window.Get());
    std::vector<std::unique_ptr<ColorClient>> clients;
    // A thousand different step times need a thousand timers: step time n gets id 8700 + n - 1, so
    // the last is 9699.
    for (int nStepTime = 1; nStepTime <= 1000; ++nStepTime) {
        clients.push_back(std::make_unique<ColorClient>(&site, RECT{0, 0, 1, 1}, 3, nStepTime));
        ASSERT_TRUE(site.StartAnimation(clients.back().get(), kClientDefaults)) << nStepTime;
    }
    EXPECT_EQ(TimerOf(site, *clients.back()), 9699u);
    // With the ids used up, a new step time is refused, but 500 ms already has a timer, 8700 +
    // 499, which a further client can join.
    ColorClient newPeriod(&site, RECT{0, 0, 1, 1}, 3, 1001), knownPeriod(&site, RECT{0, 0, 1, 1}, 3, 500);
    EXPECT_FALSE(site.StartAnimation(&newPeriod, kClientDefaults));
    EXPECT_TRUE(site.StartAnimation(&knownPeriod, kClientDefaults));
    EXPECT_EQ(TimerOf(site, knownPeriod), 8700u + 499);
    // Destroying the clients releases their timers, except the 500 ms one that knownPeriod still
    // uses; stopping that client brings the count to 1000.
    clients.clear();
    site.StopAnimation(&knownPeriod);
    EXPECT_EQ(site.m_killed.size(), 1000u);
}

TEST_F(AnimationTest, ATickRepaintsElevenClientsAndFinishesTheRest)
{
    TestSite site(m_window.Get());
    std::vector<std::unique_ptr<ColorClient>> clients;
    for (int i = 0; i < 15; ++i) {
        // Each client covers its own one-pixel column, and all share timer 8700 because they have
        // the same step time.
        clients.push_back(std::make_unique<ColorClient>(&site, RECT{i, 0, i + 1, 1}));
        ASSERT_TRUE(clients.back()->CaptureColor(RGB(i, 0, 0), true, kFiveSteps)) << i;
    }
    ASSERT_TRUE(site.OnAnimationTimer(8700));
    // Visited last to first: clients 14 to 4 advance and are repainted, 3 to 0 finish.
    for (int i = 0; i < 15; ++i) {
        // With 15 clients and at most 11 repaints per tick, 15 - 11 = 4 is the lowest index that
        // still advances. The others jump to step 5 and lose their timer.
        const bool bAdvanced = i >= 4;
        EXPECT_EQ(clients[i]->GetAnimationStep(), bAdvanced ? 1 : 5) << "client " << i;
        EXPECT_EQ(TimerOf(site, *clients[i]) != 0, bAdvanced) << "client " << i;
    }
    // The false answer lets a caller tell a foreign timer from one of the site's own.
    EXPECT_FALSE(site.OnAnimationTimer(8701)) << "not a timer of this site";
}

TEST_F(AnimationTest, TicksReachTheSiteThroughItsHookUntilTheLastStep)
{
    TestSite site(m_window.Get());
    ColorClient client(&site);
    ASSERT_TRUE(site.HookAnimationSite(true));
    ASSERT_TRUE(client.CaptureColor(RGB(255, 0, 0), false, kFiveSteps));
    ASSERT_TRUE(client.CaptureColor(RGB(0, 0, 255), true, kFiveSteps));
    const UINT nTimerId = TimerOf(site, client);
    ASSERT_EQ(nTimerId, 8700u);

    // The capture leaves the client at step 0, so tick n brings it to step n; step 4 is the last
    // one drawn. The loop only sends messages and does not read the queue, so the real 40 ms timer
    // adds no ticks.
    for (int nTick = 1; nTick <= 4; ++nTick) {
        EXPECT_EQ(::SendMessageW(m_window.Get(), WM_TIMER, nTimerId, 0), 0);
        EXPECT_EQ(client.GetAnimationStep(), nTick);
        EXPECT_TRUE(client.AnimationHasMoreSteps(kFiveSteps)) << nTick;
    }
    ::SendMessageW(m_window.Get(), WM_TIMER, nTimerId, 0);
    EXPECT_EQ(TimerOf(site, client), 0u) << "the fifth tick ends it";
    EXPECT_FALSE(client.AnimationHasMoreSteps(kFiveSteps));
    ::SendMessageW(m_window.Get(), WM_TIMER, 42, 0);
    // The hook consumes the site's own ticks, the fifth included, so the window procedure has
    // logged only id 42.
    EXPECT_EQ(SiteWindow::TimersSeen(), std::vector<WPARAM>{42}) << "only foreign timers reach the window";

    site.UnhookAnimationSite();
    EXPECT_FALSE(site.GetAnimationHookSink().IsHookedToWindow(m_window.Get()));
    ::SendMessageW(m_window.Get(), WM_TIMER, nTimerId, 0);
    // Without the hook even 8700 goes to the window procedure, which makes it the second entry in
    // the log.
    EXPECT_EQ(SiteWindow::TimersSeen().size(), 2u);
}

TEST_F(AnimationTest, PumpRunsPendingTimersOfTheSiteWindow)
{
    TestSite site(m_window.Get());
    ColorClient client(&site);
    ASSERT_TRUE(site.HookAnimationSite(true));
    ASSERT_TRUE(client.CaptureColor(RGB(1, 1, 1), false, kFiveSteps));
    ASSERT_TRUE(client.CaptureColor(RGB(2, 2, 2), true, kFiveSteps));
    // The real timer goes, so that only the posted tick can reach the site however long the test takes.
    ASSERT_TRUE(::KillTimer(m_window.Get(), 8700));
    // A posted WM_TIMER waits in the queue like other posted messages, so it is there for the pump
    // although the timer is gone.
    ASSERT_TRUE(::PostMessageW(m_window.Get(), WM_TIMER, 8700, 0));
    ASSERT_TRUE(::PostMessageW(m_window.Get(), WM_MOUSEMOVE, 0, 0));
    site.PumpAnimationMessages();
    EXPECT_EQ(client.GetAnimationStep(), 1);
    MSG msg;
    // The pump also takes the mouse move out of the queue, not just the tick.
    EXPECT_FALSE(::PeekMessageW(&msg, m_window.Get(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));

    site.EnableAnimationSite(false);
    ASSERT_TRUE(::PostMessageW(m_window.Get(), WM_TIMER, 8700, 0));
    // The answer is 0 although a tick is waiting; that tick stays queued and is removed by hand at
    // the end.
    EXPECT_EQ(site.PumpAnimationMessages(), 0);
    EXPECT_EQ(client.GetAnimationStep(), 1) << "a disabled site pumps nothing";
    ::PeekMessageW(&msg, m_window.Get(), WM_TIMER, WM_TIMER, PM_REMOVE);
}

// Four separate reasons to refuse a start: a theme set with no steps, no theme set and no default
// steps, flag bit 0 cleared, and no site. The last two fail even with the valid kFiveSteps set.
TEST_F(AnimationTest, ClientsWithoutStepsNeverStart)
{
    TestSite site(m_window.Get());
    ColorClient client(&site);
    EXPECT_FALSE(client.CaptureColor(RGB(1, 2, 3), true, kNoAnimation));
    // A refused capture must not leave a look behind.
    EXPECT_TRUE(client.AreStateImagesEmpty());
    ColorClient noDefaults(&site); // no theme parameters and default step count 0
    EXPECT_FALSE(noDefaults.CaptureColor(RGB(1, 2, 3), true, kClientDefaults));
    ColorClient disabled(&site);
    disabled.SetFlagBit0(false);
    EXPECT_FALSE(disabled.CaptureColor(RGB(1, 2, 3), true, kFiveSteps));
    ColorClient orphan(nullptr);
    EXPECT_FALSE(orphan.CaptureColor(RGB(1, 2, 3), true, kFiveSteps));
    // The sum is 0 only if none of the three clients holds a timer.
    EXPECT_EQ(TimerOf(site, client) + TimerOf(site, noDefaults) + TimerOf(site, disabled), 0u);
}

TEST_F(AnimationTest, ThemeChangeStopsEveryAnimationAndEmptiesTheImages)
{
    // Timer ids belong to a window, so with a second window both sites can use 8700 at the same
    // time. It is declared before the sites and so outlives them.
    SiteWindow otherWindow;
    TestSite site(m_window.Get()), other(otherWindow.Get());
    ColorClient a(&site), b(&other);
    ASSERT_TRUE(a.CaptureColor(RGB(9, 9, 9), true, kFiveSteps));
    ASSERT_TRUE(b.CaptureColor(RGB(9, 9, 9), true, kFourSlowSteps));
    // The new theme is of the same class as the one from SetUp, yet installing it counts as a
    // change and reaches clients on both sites.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new AnimTheme));
    for (const ColorClient* pClient : {&a, &b}) {
        EXPECT_EQ(TimerOf(*pClient->GetAnimationSite(), *pClient), 0u);
        EXPECT_TRUE(pClient->AreStateImagesEmpty());
    }
    EXPECT_EQ(site.m_killed, std::vector<UINT>{8700});
    EXPECT_EQ(other.m_killed, std::vector<UINT>{8700});
}

TEST_F(AnimationTest, ClientListInsertsFindsAndRemoves)
{
    TestSite site(m_window.Get());
    // Only a joins the site on construction; b and c have no site, so the list starts as a alone.
    ColorClient a(&site), b(nullptr), c(nullptr);
    struct Row
    {
        const char* name;
        INT_PTR nIndex;
        CVzAnimationClient* pClient;
        bool bInserted;
    };
    // The rows build on each other and their order matters: the index may run from 0 to the count,
    // and null or a client already listed is refused. The list goes from a to a, b and ends as c,
    // a, b.
    const Row rows[] = {
        {"null", 0, nullptr, false},       {"below 0", -1, &b, false}, {"count + 1", 2, &b, false},
        {"at count appends", 1, &b, true}, {"present", 0, &a, false},  {"at the head", 0, &c, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(site.InsertAnimationClient(row.nIndex, row.pClient), row.bInserted) << row.name;
    EXPECT_EQ(site.GetAnimationClientCount(), 3);
    EXPECT_EQ(site.GetAnimationClientAt(0), &c);
    EXPECT_EQ(site.GetAnimationClientAt(2), &b);
    EXPECT_EQ(site.GetAnimationClientAt(3), nullptr);
    EXPECT_EQ(site.FindAnimationClient(nullptr), -1);

    // A count of -1 means up to the end of the list, so a and b go and c stays.
    EXPECT_EQ(site.RemoveAnimationClients(1, -1, false), 2);
    EXPECT_EQ(site.GetAnimationClientCount(), 1);
    // The range removal already took a out, so removing it again answers false.
    EXPECT_FALSE(site.RemoveAnimationClient(&a));
    EXPECT_TRUE(site.RemoveAnimationClient(&c));

    // A client built for a site joins it, moves with SetAnimationSite and outlives a site safely.
    auto pSite = std::make_unique<TestSite>(m_window.Get());
    ColorClient survivor(pSite.get());
    EXPECT_EQ(pSite->FindAnimationClient(&survivor), 0);
    survivor.SetAnimationSite(&site);
    EXPECT_EQ(pSite->FindAnimationClient(&survivor), -1);
    EXPECT_EQ(site.FindAnimationClient(&survivor), 0);
    // The client goes back and starts a timer, so that the site is destroyed while one of its
    // animations is running.
    survivor.SetAnimationSite(pSite.get());
    ASSERT_TRUE(survivor.CaptureColor(RGB(0, 0, 0), true, kFiveSteps));
    pSite.reset();
    // The site clears the pointer in its remaining clients when it goes, so survivor's own
    // destructor does not meet a dead site.
    EXPECT_EQ(survivor.GetAnimationSite(), nullptr);
    EXPECT_FALSE(::KillTimer(m_window.Get(), 8700)) << "the destroyed site's timer went with it";
}

class TestSingleton : public CVzAnimationSingleton
{
public:
    // The base constructor runs before m_hWnd is set, and a virtual call from it would not reach
    // the override below, so the window is known only once construction is done.
    explicit TestSingleton(HWND hWnd) : CVzAnimationSingleton(true, 0, 0, 0, nullptr), m_hWnd(hWnd) {}
    HWND GetAnimationSiteWindow() const override { return m_hWnd; }
    void RenderAnimationState(CDC& dc, const RECT& rect, bool, int) override
    {
        dc.FillSolidRect(&rect, RGB(0, 200, 0));
    }
    HWND m_hWnd;
};

TEST_F(AnimationTest, SingletonIsItsOwnOnlyClient)
{
    auto pSingleton = std::make_unique<TestSingleton>(m_window.Get());
    EXPECT_EQ(pSingleton->GetAnimationClientCount(), 1);
    // The object is both site and client, and the two bases can lie at different addresses, so
    // each pointer is cast to the base it is compared with.
    EXPECT_EQ(pSingleton->GetAnimationClientAt(0), static_cast<CVzAnimationClient*>(pSingleton.get()));
    EXPECT_EQ(pSingleton->GetAnimationSite(), static_cast<CVzAnimationSite*>(pSingleton.get()));
    ASSERT_TRUE(pSingleton->AnimationCaptureFromWindow(m_window.Get(), RECT{0, 0, 8, 8}, true, kFiveSteps));
    // The same object is passed once as the site and once as the client.
    EXPECT_EQ(TimerOf(*pSingleton, *pSingleton), 8700u);
    pSingleton.reset();
    // Destruction with the animation still running has to take the window's timer along.
    EXPECT_FALSE(::KillTimer(m_window.Get(), 8700));
}

} // namespace
