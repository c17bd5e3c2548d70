// Command usage statistics in the registry: the key path, a store and load round trip through the
// registry archiver, and a damaged stored archive refused without touching the counts.
#include "framework/include/afxwin.h"

#include <gtest/gtest.h>

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdProfile.h"

namespace {

// Everything the tests write lives under HKCU\Software\<kCompany>, deleted afterwards.
constexpr LPCTSTR kCompany = _T("Zem8CmdProfileTests");

TEST(CmdProfileRegistry, TheKeyPathNamesTheProfileAndSectionWithUnsafeCharactersReplaced)
{
    // Each offending character becomes one underscore, so "a\tb\rc\nd" turns into "a_b_c_d". A
    // null first key gives an empty part, which leaves two backslashes in a row.
    const struct
    {
        const wchar_t *key1, *key2, *profile, *expected;
    } rows[] = {
        {L"Maker", L"App", L"default", L"Software\\Maker\\App\\VaraZER\\Profiles\\default\\CommandManager"},
        {L"Ma?ker", L"A*pp", L"a\tb\rc\nd",
         L"Software\\Ma_ker\\A_pp\\VaraZER\\Profiles\\a_b_c_d\\CommandManager"},
        {nullptr, L"App", L"p", L"Software\\\\App\\VaraZER\\Profiles\\p\\CommandManager"},
    };
    for (const auto& row : rows) {
        CVzCmdProfile profile(row.profile);
        EXPECT_STREQ(profile.MakeCommandManagerRegistryPath(row.key1, row.key2), row.expected)
            << row.expected;
    }
    // The free function takes the profile name and the last path part as arguments and cleans the
    // name in the same way.
    EXPECT_STREQ(MakeProfileRegistryPath(L"A", L"B", L"x?y", L"Columns"),
                 L"Software\\A\\B\\VaraZER\\Profiles\\x_y\\Columns");
}

class CmdProfileRegistryTest : public ::testing::Test
{
protected:
    // Cleaning up before each test as well removes keys left by a run that was aborted before
    // TearDown.
    void SetUp() override { Cleanup(); }
    void TearDown() override { Cleanup(); }
    static void Cleanup()
    {
        const CString strKey = CString(_T("Software\\")) + kCompany;
        // The result is ignored, since before a test the key normally does not exist.
        RegDeleteTree(HKEY_CURRENT_USER, strKey);
    }

    // Registers ids 100 to 109 without usage. A loading profile needs this too, because stored
    // counts are applied only to commands it already knows.
    static void Fill(CVzCmdProfile& profile)
    {
        for (UINT nId = 100; nId < 110; ++nId)
            profile.CmdAllocPtr(nId);
    }
};

TEST_F(CmdProfileRegistryTest, StoredStatisticsLoadIntoAnotherProfileOfTheSameName)
{
    CVzCmdProfile stored(L"main?frame");
    Fill(stored);
    // Id 100 is used once, 101 twice and so on up to ten times for 109, which gives 1 + 2 + ... +
    // 10 = 55 uses in total.
    for (UINT nId = 100; nId < 110; ++nId)
        for (UINT n = 0; n < nId - 99; ++n)
            stored.CmdGetPtr(nId)->IncrementUsage();
    ASSERT_TRUE(stored.SerializeStateToRegistry(kCompany, _T("App"), true));

    HKEY hKey = nullptr;
    const CString strPath = stored.MakeCommandManagerRegistryPath(kCompany, _T("App"));
    EXPECT_NE(strPath.Find(_T("main_frame")), -1);
    // Opening the key shows that storing really wrote to the path that
    // MakeCommandManagerRegistryPath reports.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, strPath, 0, KEY_READ, &hKey), ERROR_SUCCESS);
    RegCloseKey(hKey);

    CVzCmdProfile loaded(L"main?frame");
    Fill(loaded);
    ASSERT_TRUE(loaded.SerializeStateToRegistry(kCompany, _T("App"), false));
    // IncrementUsage was the only thing that changed the total in the stored profile, so it must
    // count there as well as in the command.
    EXPECT_EQ(loaded.m_nTotalUsage, 55u);
    for (UINT nId = 100; nId < 110; ++nId)
        EXPECT_EQ(loaded.CmdGetPtr(nId)->GetUsage(), nId - 99) << nId;

    // Another profile name leads to another key, so the statistics stored above must not be found.
    CVzCmdProfile other(L"other");
    EXPECT_FALSE(other.SerializeStateToRegistry(kCompany, _T("App"), false)) << "nothing stored for it";
    EXPECT_FALSE(other.SerializeStateToRegistry(kCompany, _T("App"), false, HKEY_CURRENT_USER, true))
        << "never throws";
}

TEST_F(CmdProfileRegistryTest, ADamagedStoredArchiveIsRefusedAndLeavesTheCounts)
{
    CVzCmdProfile stored(L"damaged");
    Fill(stored);
    stored.CmdGetPtr(104)->IncrementUsage();
    ASSERT_TRUE(stored.SerializeStateToRegistry(kCompany, _T("App"), true));
    // The archive's bytes lie in numbered values below a block subkey of the profile's key.
    const CString strLine =
        stored.MakeCommandManagerRegistryPath(kCompany, _T("App")) + _T("\\block_0x00000000");
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, strLine, 0, KEY_READ | KEY_SET_VALUE, &hKey), ERROR_SUCCESS);
    BYTE line[16] = {};
    DWORD dwSize = sizeof line;
    ASSERT_EQ(RegQueryValueEx(hKey, _T("data_0x00000001"), nullptr, nullptr, line, &dwSize), ERROR_SUCCESS);
    // One flipped bit leaves the size and the number of values unchanged, so only a check of the
    // content can notice the damage.
    line[4] ^= 0x01;
    ASSERT_EQ(RegSetValueEx(hKey, _T("data_0x00000001"), 0, REG_BINARY, line, dwSize), ERROR_SUCCESS);
    RegCloseKey(hKey);

    CVzCmdProfile loaded(L"damaged");
    Fill(loaded);
    // Both presets differ from the stored figures, which are a total of 1 and a count of 1 for id
    // 104. Even a partly applied load would therefore show up below.
    loaded.m_nTotalUsage = 3;
    loaded.CmdGetPtr(104)->m_nUsageCount = 2;
    EXPECT_FALSE(loaded.SerializeStateToRegistry(kCompany, _T("App"), false));
    EXPECT_EQ(loaded.m_nTotalUsage, 3u);
    EXPECT_EQ(loaded.CmdGetPtr(104)->GetUsage(), 2u);
}

} // namespace
