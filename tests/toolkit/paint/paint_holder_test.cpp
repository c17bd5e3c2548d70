/*
 * Checks the global paint manager holder: who owns the themes, in what order bridges are told of
 * changes, and how a Windows version becomes flags and a description. The test theme and the test
 * bridge write to one shared event list, so the order of calls across both can be compared as a
 * whole. The holder outlives each test, so the fixture checks that the bridge count is back where
 * it began, and tests that install a theme finish by installing null.
 */
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/VzPmBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_events;
// Kept outside the theme because it has to be read after the theme is gone.
int g_themesDeleted = 0;

// Logs its calls and counts its destruction. InitColorMap still runs the base version so that the
// colours are really built, while OnThemeRefresh only logs.
class CountingTheme : public CVzPaintManagerXP
{
public:
    explicit CountingTheme(std::string name) : m_name(std::move(name)) {}
    ~CountingTheme() override { ++g_themesDeleted; }
    void InitColorMap() override
    {
        g_events.push_back(m_name + ".InitColorMap");
        CVzPaintManagerXP::InitColorMap();
    }
    void OnThemeRefresh(CObject*, LPARAM) override { g_events.push_back(m_name + ".OnThemeRefresh"); }

    std::string m_name;
};

// Logs each notification and can misbehave on request: install another theme, or leave the list,
// from inside the change notification. The test unregisters its bridges itself before they go out
// of scope.
class RecordingBridge : public CVzPmBridge
{
public:
    explicit RecordingBridge(std::string name) : m_name(std::move(name)) {}
    void RegisterBridge(bool bAtTail) override { g_PaintManagerHolder.InstallBridge(this, bAtTail); }
    void UnregisterBridge() override { g_PaintManagerHolder.UninstallBridge(this); }
    HWND GetBridgeWindow() const override { return nullptr; }
    CVzPaintManager* GetBridgePaintManager() override { return g_PaintManagerHolder.GetPaintManager(); }
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override
    {
        g_events.push_back(m_name + ".changed");
        // The pointer is cleared after one attempt, so a later notification cannot offer the
        // holder a theme it has already deleted.
        if (m_pReinstall) {
            m_bReinstallResult = g_PaintManagerHolder.SetGlobalTheme(m_pReinstall);
            m_pReinstall = nullptr;
        }
        if (m_bUnregisterOnChange)
            UnregisterBridge();
    }
    void OnSysColorChange(CVzPaintManager* pTheme, CWnd* pSource) override
    {
        g_events.push_back(m_name + ".syscolor");
    }

    std::string m_name;
    CVzPaintManager* m_pReinstall = nullptr;
    // Starts as true so that only an actual refusal can turn it false.
    bool m_bReinstallResult = true;
    bool m_bUnregisterOnChange = false;
};

class PaintHolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_events.clear();
        g_themesDeleted = 0;
        // The tests compare against this starting count instead of zero, because other windows may
        // already be registered.
        m_nBridgesBefore = g_PaintManagerHolder.GetBridgeCount();
    }
    // Windows the program shares (a tip window made once) stay registered from earlier tests.
    void TearDown() override { ASSERT_EQ(g_PaintManagerHolder.GetBridgeCount(), m_nBridgesBefore); }

    INT_PTR m_nBridgesBefore = 0;
};

TEST_F(PaintHolderTest, DefaultThemeIsCreatedOnFirstUseAndReplacedThemesAreDeleted)
{
    CVzPaintManager* pDefault = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pDefault, nullptr);
    EXPECT_TRUE(pDefault->IsKindOf(RUNTIME_CLASS(CVzPaintManagerXP)));
    EXPECT_EQ(pDefault->GetColorTableSize() >= CVzPaintManager::kSystemColorCount, true);

    // Ownership passes to the holder with SetGlobalTheme, so the test never deletes a theme
    // itself.
    auto* pFirst = new CountingTheme("first");
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pFirst));
    EXPECT_EQ(g_PaintManagerHolder.GetPaintManager(), pFirst);
    // The toolkit's two ways to the current theme answer the holder's.
    EXPECT_EQ(CVzPaintManager::stat_GetPaintManagerThunk(), pFirst);
    EXPECT_EQ(GetPaintManager(), pFirst);
    // Installing the current theme again neither deletes nor re-initialises it.
    g_events.clear();
    EXPECT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pFirst));
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(g_themesDeleted, 0);

    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CountingTheme("second")));
    EXPECT_EQ(g_themesDeleted, 1);
    // Null asks for the default theme. The holder deletes "second", which brings the count to 2,
    // and then answers with a CVzPaintManagerXP again.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
    EXPECT_EQ(g_themesDeleted, 2);
    EXPECT_EQ(g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass(), RUNTIME_CLASS(CVzPaintManagerXP));
}

TEST_F(PaintHolderTest, BridgesHearTheChangeInListOrderAndANestedInstallIsRefusedWithoutLeak)
{
    RecordingBridge tail1("tail1"), tail2("tail2"), head("head");
    tail1.RegisterBridge(true);
    tail2.RegisterBridge(true);
    head.RegisterBridge(false);
    // The change is told in the order head, tail1, tail2. By the time tail2 tries its nested
    // install, tail1 has already removed itself, so the list is changed and the holder re-entered
    // during a single walk.
    tail2.m_pReinstall = new CountingTheme("nested");
    tail1.m_bUnregisterOnChange = true;

    auto* pTheme = new CountingTheme("installed");
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    // The colour map is built before any bridge hears of the theme, so a bridge may use its
    // colours at once. No "nested.InitColorMap" appears: the refused theme is turned away before
    // it is initialised.
    const std::vector<std::string> expected = {"installed.InitColorMap", "head.changed", "tail1.changed",
                                               "tail2.changed"};
    EXPECT_EQ(g_events, expected);
    EXPECT_FALSE(tail2.m_bReinstallResult);
    // Only the nested theme is counted; the default theme that was replaced is not a
    // CountingTheme.
    EXPECT_EQ(g_themesDeleted, 1) << "the refused theme is deleted";
    EXPECT_EQ(g_PaintManagerHolder.GetPaintManager(), pTheme);
    EXPECT_EQ(g_PaintManagerHolder.GetBridgeCount(), m_nBridgesBefore + 2)
        << "tail1 unregistered itself while notified";

    // A system change rebuilds the theme once, then tells every bridge head first.
    g_events.clear();
    g_PaintManagerHolder.OnSysColorChange(nullptr);
    const std::vector<std::string> sysColor = {"installed.OnThemeRefresh", "installed.InitColorMap",
                                               "head.syscolor", "tail2.syscolor"};
    EXPECT_EQ(g_events, sysColor);

    head.UnregisterBridge();
    tail2.UnregisterBridge();
    // The second call is deliberate: removing a bridge that is no longer listed must not upset the
    // count, which TearDown compares.
    tail2.UnregisterBridge();
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
}

TEST_F(PaintHolderTest, VersionFlagsAndDescription)
{
    // DetectVersion writes into the global holder, so the real version is kept and run through it
    // again at the end. The scaling flags are restored after that call, which overrides whatever
    // it leaves in them.
    const OSVERSIONINFOW saved = g_PaintManagerHolder.m_osVersion;
    const BYTE savedScaling = g_PaintManagerHolder.m_nScalingFlags;
    struct Row
    {
        DWORD platform, major, minor;
        BYTE flagsA, flagsB;
        // The whole string is compared, including the space at its end. Version 5.2 has no product
        // name, so its text begins with the space before "v.".
        const wchar_t* description;
    } rows[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 0x06, 0x00, L"Windows 95 v.4.0 (build 7) "},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 0x1A, 0x00, L"Windows 98 v.4.10 (build 7) "},
        {VER_PLATFORM_WIN32_NT, 4, 0, 0x60, 0x02, L"Windows NT v.4.0 (build 7) "},
        {VER_PLATFORM_WIN32_NT, 5, 0, 0xA0, 0x06, L"Windows 2000 v.5.0 (build 7) "},
        {VER_PLATFORM_WIN32_NT, 5, 1, 0x20, 0x0F, L"Windows XP v.5.1 (build 7) "},
        {VER_PLATFORM_WIN32_NT, 5, 2, 0x20, 0x0E, L" v.5.2 (build 7) "},
        {VER_PLATFORM_WIN32_NT, 6, 0, 0x20, 0x3E, L"Windows Vista v.6.0 (build 7) "},
        {VER_PLATFORM_WIN32_NT, 6, 1, 0x20, 0xEE, L"Windows 7 v.6.1 (build 7) "},
    };
    for (const Row& row : rows) {
        // Zeroed for each row, so nothing but the platform, version numbers and build reaches
        // DetectVersion.
        OSVERSIONINFOW version = {};
        version.dwOSVersionInfoSize = sizeof(version);
        version.dwPlatformId = row.platform;
        version.dwMajorVersion = row.major;
        version.dwMinorVersion = row.minor;
        version.dwBuildNumber = 7;
        g_PaintManagerHolder.DetectVersion(version);
        const std::wstring description = static_cast<LPCWSTR>(g_PaintManagerHolder.m_strOsDescription);
        SCOPED_TRACE(testing::Message() << row.major << "." << row.minor);
        EXPECT_EQ(g_PaintManagerHolder.m_nOsFlagsA, row.flagsA);
        EXPECT_EQ(g_PaintManagerHolder.m_nOsFlagsB, row.flagsB);
        EXPECT_EQ(description, row.description);
    }
    g_PaintManagerHolder.DetectVersion(saved);
    g_PaintManagerHolder.m_nScalingFlags = savedScaling;
}

// The pointers are only compared with null; none of them is called here.
TEST_F(PaintHolderTest, OptionalEntryPointsAreLoaded)
{
    EXPECT_NE(g_PaintManagerHolder.m_pfnAlphaBlend, nullptr);
    EXPECT_NE(g_PaintManagerHolder.m_pfnGradientFill, nullptr);
    EXPECT_NE(g_PaintManagerHolder.m_pfnUpdateLayeredWindow, nullptr);
    EXPECT_GE(g_PaintManagerHolder.GetWheelScrollLines(), 2);
}

} // namespace
