// The command manager: profiles by name, windows bound to profiles and found through their parents,
// destroying profiles, the forwarders, and theme and system changes reaching the icons.
#include "framework/include/afxwin.h"

#include <gtest/gtest.h>

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// A profile that tells when it is destroyed.
class DestroyRecordingProfile : public CVzCmdProfile
{
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the profile.
    explicit DestroyRecordingProfile(bool& bDestroyed) : CVzCmdProfile(L"late"), m_bDestroyed(bDestroyed) {}
    ~DestroyRecordingProfile() override { m_bDestroyed = true; }

private:
    bool& m_bDestroyed;
};

// A top-level window with a child and a grandchild, and a second, unrelated window.
class CmdManagerTest : public ::testing::Test
{
protected:
    // The three nested windows give the parent search two levels to climb, while the unrelated one
    // shows that it does not leave the family. None of them is made visible.
    void SetUp() override
    {
        const HINSTANCE hInstance = GetModuleHandle(nullptr);
        m_hWndTop =
            CreateWindow(L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, hInstance, nullptr);
        m_hWndChild =
            CreateWindow(L"STATIC", L"", WS_CHILD, 0, 0, 20, 20, m_hWndTop, nullptr, hInstance, nullptr);
        m_hWndGrandChild =
            CreateWindow(L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, m_hWndChild, nullptr, hInstance, nullptr);
        m_hWndOther =
            CreateWindow(L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, hInstance, nullptr);
        ASSERT_TRUE(m_hWndTop && m_hWndChild && m_hWndGrandChild && m_hWndOther);
    }
    void TearDown() override
    {
        // Takes the child and the grandchild with it. The manager is a fixture member and is
        // destroyed after this, so it may still hold bindings to windows that no longer exist.
        DestroyWindow(m_hWndTop);
        DestroyWindow(m_hWndOther);
    }

    CVzCmdManager m_manager;
    HWND m_hWndTop = nullptr, m_hWndChild = nullptr, m_hWndGrandChild = nullptr, m_hWndOther = nullptr;
};

TEST_F(CmdManagerTest, TheDefaultProfileExistsAndANullNameMeansIt)
{
    CVzCmdProfile* pDefault = m_manager.ProfileGetPtr(nullptr);
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(m_manager.ProfileGetPtr(L"default"), pDefault);
    EXPECT_STREQ(pDefault->m_sName, L"default");
    // A lookup treats only null as the default profile; an empty name is simply unknown.
    // OpenCommandProfile is more generous and opens the default for both.
    EXPECT_EQ(m_manager.ProfileGetPtr(L""), nullptr);
    CVzCmdItem* pItem = m_manager.CmdAllocPtr(nullptr, 5);
    ASSERT_NE(pItem, nullptr);
    // Stored under the null name and found under L"default", so both names lead to the same
    // profile and not to a copy.
    EXPECT_EQ(m_manager.CmdGetPtr(L"default", 5), pItem);
}

TEST_F(CmdManagerTest, WindowsFindTheProfileOfTheirNearestBoundAncestor)
{
    ASSERT_TRUE(m_manager.OpenCommandProfile(L"", m_hWndTop));
    EXPECT_STREQ(m_manager.ProfileNameFromWnd(m_hWndTop), L"default");
    // The grandchild has no binding of its own, so the search climbs over the unbound child to the
    // top window.
    EXPECT_STREQ(m_manager.ProfileNameFromWnd(m_hWndGrandChild), L"default");
    EXPECT_EQ(m_manager.ProfileNameFromWnd(m_hWndOther), nullptr);
    EXPECT_EQ(m_manager.ProfileNameFromWnd(nullptr), nullptr);

    ASSERT_TRUE(m_manager.OpenCommandProfile(L"child", m_hWndChild));
    // The child now has a binding and lies nearer than the top window, so it wins.
    EXPECT_STREQ(m_manager.ProfileNameFromWnd(m_hWndGrandChild), L"child");
    // A window stays with the profile it was first bound to.
    EXPECT_TRUE(m_manager.OpenCommandProfile(L"second", m_hWndChild));
    EXPECT_STREQ(m_manager.ProfileNameFromWnd(m_hWndChild), L"child");
    // The profile is created even though the window was not bound to it; the two effects of the
    // call are separate.
    EXPECT_NE(m_manager.ProfileGetPtr(L"second"), nullptr);

    // ProfileWndAdd does not create a profile, unlike OpenCommandProfile, so an unknown name is
    // refused.
    EXPECT_FALSE(m_manager.ProfileWndAdd(L"missing", m_hWndOther));
    EXPECT_FALSE(m_manager.ProfileWndAdd(L"child", nullptr));
    EXPECT_TRUE(m_manager.OpenCommandProfile(nullptr));
}

TEST_F(CmdManagerTest, AGivenProfileIsStoredUnderAFreeNameAndLeftToItsCallerUnderATakenOne)
{
    // Allocated with new and not deleted here, because the manager takes ownership when it stores
    // the profile.
    CVzCmdProfile* pGiven = new CVzCmdProfile(L"ignored name");
    ASSERT_TRUE(m_manager.OpenCommandProfile(L"given", nullptr, pGiven));
    EXPECT_EQ(m_manager.ProfileGetPtr(L"given"), pGiven);
    // Storing renames the profile, so its own name and the name it is found under agree.
    EXPECT_STREQ(pGiven->m_sName, L"given");
    // The name is taken: the manager keeps its profile and leaves the one handed in to its caller.
    bool bLateDestroyed = false;
    {
        // Lives on the stack on purpose: the manager must not take ownership, since deleting this
        // object would be an error.
        DestroyRecordingProfile late(bLateDestroyed);
        // Still a success, because the window is bound to the profile that already has the name.
        ASSERT_TRUE(m_manager.OpenCommandProfile(L"given", m_hWndOther, &late));
        EXPECT_FALSE(bLateDestroyed);
        EXPECT_STREQ(late.m_sName, L"late");
    }
    EXPECT_TRUE(bLateDestroyed);
    EXPECT_EQ(m_manager.ProfileGetPtr(L"given"), pGiven);
    EXPECT_STREQ(m_manager.ProfileNameFromWnd(m_hWndOther), L"given");
    // The default profile and L"given"; the rejected one was not added under its own name either.
    EXPECT_EQ(m_manager.GetProfileCount(), 2);
}

TEST_F(CmdManagerTest, RemovingWindowsAndDestroyingProfiles)
{
    ASSERT_TRUE(m_manager.OpenCommandProfile(L"shared", m_hWndTop));
    ASSERT_TRUE(m_manager.ProfileWndAdd(L"shared", m_hWndOther));
    // Starts as true, so the call that fails has to write false for the check to pass.
    bool bDeleted = true;
    EXPECT_FALSE(m_manager.ProfileWndRemove(m_hWndChild, true, &bDeleted)) << "not bound";
    EXPECT_FALSE(bDeleted);
    // Passing true asks for the profile to be destroyed with its last window. m_hWndOther is still
    // bound, so nothing is destroyed until it is removed as well.
    ASSERT_TRUE(m_manager.ProfileWndRemove(m_hWndTop, true, &bDeleted));
    EXPECT_FALSE(bDeleted) << "another window still uses it";
    ASSERT_TRUE(m_manager.ProfileWndRemove(m_hWndOther, true, &bDeleted));
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(m_manager.ProfileGetPtr(L"shared"), nullptr);

    ASSERT_TRUE(m_manager.OpenCommandProfile(L"bound", m_hWndTop));
    EXPECT_FALSE(m_manager.ProfileDestroy(L"bound")) << "a bound window keeps it";
    EXPECT_NE(m_manager.ProfileGetPtr(L"bound"), nullptr);
    // The second argument overrides the bound window. Its binding goes with the profile, so the
    // name lookup below finds nothing.
    EXPECT_TRUE(m_manager.ProfileDestroy(L"bound", true));
    EXPECT_EQ(m_manager.ProfileGetPtr(L"bound"), nullptr);
    EXPECT_EQ(m_manager.ProfileNameFromWnd(m_hWndTop), nullptr);
    // The cast gives the list a single element type, which it needs to mix a null pointer with
    // string literals.
    for (LPCTSTR lpszName : {static_cast<LPCTSTR>(nullptr), L"", L"unknown"})
        EXPECT_FALSE(m_manager.ProfileDestroy(lpszName, true));
    EXPECT_NE(m_manager.ProfileGetPtr(nullptr), nullptr) << "default is never destroyed by a null name";
}

TEST_F(CmdManagerTest, ForwardersAnswerNothingForAnUnknownProfile)
{
    const wchar_t* kUnknown = L"unknown";
    // Set to true before the calls, so an unknown profile must clear the flag and not leave it as
    // it was.
    bool bFlag = true;
    EXPECT_FALSE(m_manager.CmdSetup(kUnknown, CVzCmdItem(3), false, &bFlag));
    EXPECT_FALSE(bFlag);
    EXPECT_EQ(m_manager.CmdAllocPtr(kUnknown, 3), nullptr);
    EXPECT_EQ(m_manager.CmdGetPtr(kUnknown, 3), nullptr);
    EXPECT_EQ(m_manager.CmdGetIconPtr(kUnknown, 3), nullptr);
    bFlag = true;
    EXPECT_FALSE(m_manager.CmdRemove(kUnknown, 3, &bFlag));
    EXPECT_FALSE(bFlag);
    EXPECT_FALSE(m_manager.CmdRemoveByMask(kUnknown, 1));
    EXPECT_FALSE(m_manager.ProfileResetUsageStatistics(kUnknown));
    EXPECT_FALSE(m_manager.UpdateFromMenuHandle(kUnknown, nullptr));
    EXPECT_FALSE(m_manager.UpdateFromToolBarResourceId(kUnknown, 101));

    CVzCmdIcon icon;
    icon.GetNormalImage().CreateFilled(RGB(1, 2, 3), SIZE{4, 4});
    // From here on the same calls run against the default profile. This shows that the failures
    // above came from the name and not from the other arguments.
    ASSERT_TRUE(m_manager.CmdSetup(nullptr, CVzCmdItem(3)));
    ASSERT_TRUE(m_manager.CmdSetIcon(nullptr, 3, icon));
    EXPECT_NE(m_manager.CmdGetIconPtr(nullptr, 3), nullptr);
    // A mask of zero is accepted but matches nothing: command 3 is still there for the next call
    // to remove.
    EXPECT_TRUE(m_manager.CmdRemoveByMask(nullptr, 0));
    ASSERT_TRUE(m_manager.CmdRemove(nullptr, 3, &bFlag));
    EXPECT_TRUE(bFlag);
    m_manager.CmdAllocPtr(nullptr, 4);
    m_manager.CmdRemoveAll(nullptr);
    // Removing all commands empties the profile but does not destroy it.
    EXPECT_EQ(m_manager.ProfileGetPtr(nullptr)->GetCmdCount(), 0);
}

// A theme whose disabled look is a solid colour, counting how often it is asked.
class CCountingTheme : public CVzPaintManager
{
public:
    // Rebuilds on each request and counts it. It uses the icon without a check, so it must be
    // called with a real one.
    bool CreateDisabledIconImage(CVzCmdIcon* pIcon) override
    {
        ++m_nCalls;
        return pIcon->StateImage(CVzCmdIcon::stateDisabled).CreateFilled(RGB(7, 7, 7), pIcon->GetSize());
    }
    int m_nCalls = 0;
};

TEST(CmdManagerNotifications, ThemeAndSystemChangesReachEveryIconOnce)
{
    CVzCmdManager manager;
    manager.OpenCommandProfile(L"second");
    for (LPCTSTR lpszProfile : {static_cast<LPCTSTR>(nullptr), L"second"}) {
        manager.CmdAllocPtr(lpszProfile, 1);
        // Must be passed over by the notifications; otherwise the counts below would be higher.
        manager.CmdAllocPtr(lpszProfile, 2); // no icon
        CVzCmdIcon icon;
        icon.GetNormalImage().CreateFilled(RGB(200, 0, 0), SIZE{4, 4});
        ASSERT_TRUE(manager.CmdSetIcon(lpszProfile, 1, icon));
    }
    CCountingTheme theme;
    manager.OnSysColorChange(&theme);
    // One icon in each of two profiles, each asked once.
    EXPECT_EQ(theme.m_nCalls, 2);
    CVzCmdIcon* pIcon = manager.CmdGetIconPtr(L"second", 1);
    EXPECT_FALSE(pIcon->StateImage(CVzCmdIcon::stateDisabled).IsEmpty());
    // Receives no theme and only drops the generated images, so the count does not change here.
    manager.OnGlobalPaintManagerChanged();
    EXPECT_TRUE(pIcon->StateImage(CVzCmdIcon::stateDisabled).IsEmpty());
    manager.OnSettingChange(&theme, 0, nullptr);
    manager.OnDisplayChange(&theme, 32, 640, 480);
    manager.OnThemeChanged(&theme, 0, 0);
    // The 2 from before plus three notifications for two icons each: 2 + 3 * 2 = 8. Each of them
    // rebuilds, even when an image is already present.
    EXPECT_EQ(theme.m_nCalls, 8);
}

// Works on the one global manager, so it has to undo what it changes: the listening flag and the
// command it adds.
TEST(CmdManagerNotifications, TheHolderOwnsTheOneManagerAndForwardsChanges)
{
    CVzCmdManager* pManager = g_CmdManager.GetManager();
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(g_CmdManager.operator->(), pManager);
    ASSERT_NE(pManager->ProfileGetPtr(nullptr), nullptr);
    const UINT kId = 1999;
    ASSERT_NE(pManager->CmdAllocPtr(nullptr, kId), nullptr);
    CVzCmdIcon icon;
    icon.GetNormalImage().CreateFilled(RGB(200, 0, 0), SIZE{4, 4});
    ASSERT_TRUE(pManager->CmdSetIcon(nullptr, kId, icon));
    CCountingTheme theme;
    // A window of no frame is the source of system changes while the theme holder listens.
    g_CmdManager.OnSysColorChange(&theme, nullptr);
    // Just one icon is held by the global manager at this point. An icon left behind in it by
    // another test would raise the count.
    EXPECT_EQ(theme.m_nCalls, 1);
    // While the theme holder does not listen, no window is the source: nothing is forwarded.
    g_PaintManagerHolder.m_bListening = false;
    g_CmdManager.OnSettingChange(&theme, nullptr, 0, nullptr);
    g_CmdManager.OnDisplayChange(&theme, nullptr, 32, 640, 480);
    g_CmdManager.OnThemeChanged(&theme, nullptr, 0, 0);
    // Restored before the next check, because the flag belongs to a global object that other code
    // in the process uses too.
    g_PaintManagerHolder.m_bListening = true;
    // None of the three calls got through, so the count is still the 1 from the colour change.
    EXPECT_EQ(theme.m_nCalls, 1);
    g_CmdManager.OnThemeChanged(&theme, nullptr, 0, 0);
    EXPECT_EQ(theme.m_nCalls, 2);
    // Takes no source window: a change of the theme itself is passed on to the icons and drops
    // their generated images.
    g_CmdManager.OnPaintManagerChanged();
    EXPECT_TRUE(pManager->CmdGetIconPtr(nullptr, kId)->StateImage(CVzCmdIcon::stateDisabled).IsEmpty());
    // Takes the command and its icon out of the global manager again, so later users of it do not
    // find them.
    EXPECT_TRUE(pManager->CmdRemove(nullptr, kId));
}

} // namespace
