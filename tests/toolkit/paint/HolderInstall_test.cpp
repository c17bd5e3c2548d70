// Installing a theme tells the command manager (so that icons drop images made with the old theme)
// once per install, before the bridges hear of it.
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/VzPmBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Holder = CVzPaintManager::CVzPaintManagerAutoPtr;
constexpr LPCTSTR kProfileName = _T("holder install test");

std::vector<std::string> g_events;

class CountingProfile : public CVzCmdProfile
{
public:
    void OnGlobalPaintManagerChanged() override
    {
        g_events.push_back("commands");
        CVzCmdProfile::OnGlobalPaintManagerChanged();
    }
};

class NestingBridge : public CVzPmBridge
{
public:
    explicit NestingBridge(Holder& holder) : m_holder(holder) { RegisterBridge(true); }
    ~NestingBridge() override { UnregisterBridge(); }
    void RegisterBridge(bool bAtTail) override { m_holder.InstallBridge(this, bAtTail); }
    void UnregisterBridge() override { m_holder.UninstallBridge(this); }
    HWND GetBridgeWindow() const override { return nullptr; }
    CVzPaintManager* GetBridgePaintManager() override { return m_holder.GetPaintManager(); }
    void OnPaintManagerChanged(CVzPaintManager*) override
    {
        g_events.push_back("bridge");
        // A nested install is refused and tells nobody.
        EXPECT_FALSE(m_holder.SetGlobalTheme(new CVzPaintManagerXP));
    }

    Holder& m_holder;
};

TEST(HolderInstallTest, CommandManagerHearsEachInstallOnceBeforeTheBridges)
{
    ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kProfileName, nullptr, new CountingProfile));
    {
        Holder holder;
        NestingBridge bridge(holder);
        g_events.clear();
        ASSERT_TRUE(holder.SetGlobalTheme(new CVzPaintManagerXP));
        ASSERT_TRUE(holder.SetGlobalTheme(new CVzPaintManager));
        EXPECT_EQ(g_events, (std::vector<std::string>{"commands", "bridge", "commands", "bridge"}));
        // The current theme again: nothing to tell.
        EXPECT_TRUE(holder.SetGlobalTheme(holder.GetPaintManager()));
        EXPECT_EQ(g_events.size(), 4u);
    }
    EXPECT_TRUE(g_CmdManager->ProfileDestroy(kProfileName));
}

} // namespace
