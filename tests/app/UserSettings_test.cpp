// The user settings in the registry: defaults, types, the text values' edge cases, and the values the
// frame writes when it is destroyed.
#include "tests/app/AppTestSupport.h"

#include "app/shell/UserSettings.h"

#include <vector>

namespace apptest {
namespace {

// Checks how the program's settings pass between the shared UserSettings() object and the registry
// key kSettingsKey. Tests either change the object and save it, or plant raw registry values
// through SetRaw, then call LoadSettingsAtStartup and look at the object again. Query goes round
// the object and reads back the type and size that were really stored. Object and key outlive a
// single test, so the fixture resets the settings before and after each one.
class UserSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetSettings(); }
    void TearDown() override { ResetSettings(); }

    // Opens the key, or creates it when it is missing; the caller closes the handle. A failure is
    // reported with EXPECT because ASSERT cannot be used in a function that returns a value.
    static HKEY CreateKey()
    {
        HKEY key = nullptr;
        EXPECT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    // Stores the bytes exactly as given, with no terminator added and no check that they suit the
    // type, so tests can plant malformed values.
    static void SetRaw(LPCWSTR name, DWORD type, const void* data, DWORD bytes)
    {
        HKEY key = CreateKey();
        ASSERT_EQ(::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
        ::RegCloseKey(key);
    }
    // The stored type and size of a value; false when it is missing.
    static bool Query(LPCWSTR name, DWORD& type, DWORD& bytes)
    {
        // With a null data pointer the call only reports the type and the size in bytes.
        // RRF_RT_ANY accepts whatever type is stored, leaving the comparison to the test.
        return ::RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_ANY | RRF_NOEXPAND, &type,
                              nullptr, &bytes) == ERROR_SUCCESS;
    }
};

TEST_F(UserSettingsTest, FirstStartHasTheDefaults)
{
    // Nothing is loaded here, so these are the values the reset in SetUp leaves.
    const CUserSettings& s = UserSettings();
    EXPECT_EQ(s.comPort, 1u);
    EXPECT_EQ(s.baudRate, 9600u);
    EXPECT_EQ(s.parity, 0u);
    EXPECT_EQ(s.radioCable, 0u);
    EXPECT_EQ(s.interfaceMask, 0xFFFFFFFFu);
    EXPECT_EQ(s.allowSpecial, 0u);
    EXPECT_EQ(s.radioAddressMode, 0u);
    EXPECT_EQ(s.specifiedAddress, 104u);
    EXPECT_EQ(s.scanFromAddress, 104u);
    EXPECT_EQ(s.interfaceMaskSpecial, 0xFFFFFFFFu);
    EXPECT_TRUE(s.logFolder.IsEmpty());
    EXPECT_EQ(s.logFileName, L"log.txt");
    EXPECT_EQ(s.logAppendMode, 2u);
    EXPECT_EQ(s.logStartMode, 0u);
    EXPECT_TRUE(s.settingsFile.IsEmpty());
    EXPECT_TRUE(s.settingsFileSave.IsEmpty());
    EXPECT_TRUE(s.sensorLogFile.IsEmpty());
    EXPECT_EQ(s.ownMeasPeriod, 0u);
}

TEST_F(UserSettingsTest, SaveWritesEveryValueWithItsTypeAndLoadReadsThemBack)
{
    UserSettings().comPort = 7;
    UserSettings().settingsFile = L"C:\\cfg\\a.QJC";
    SaveSettings();
    // Text sizes count two bytes a character plus the terminator: "log.txt" is (7 + 1) * 2 = 16,
    // the 12-character settings path gives 26, and an empty text still stores 2.
    const struct
    {
        const wchar_t* name;
        DWORD type;
        DWORD bytes;
    } rows[] = {{L"ComN", REG_DWORD, 4},
                {L"Baud", REG_DWORD, 4},
                {L"Parity", REG_DWORD, 4},
                {L"RadioCable", REG_DWORD, 4},
                {L"IfMask", REG_DWORD, 4},
                {L"AllowSpecial", REG_DWORD, 4},
                {L"RadioAddrMode", REG_DWORD, 4},
                {L"AddrMode1", REG_DWORD, 4},
                {L"AddrMode3", REG_DWORD, 4},
                {L"IfMask_Temp", REG_DWORD, 4},
                {L"Dir", REG_MULTI_SZ, 2},
                {L"FName", REG_MULTI_SZ, 16},
                {L"IsAppend", REG_DWORD, 4},
                {L"StartMode", REG_DWORD, 4},
                {L"SettingsFile", REG_MULTI_SZ, 26},
                {L"SettingsFileSave", REG_MULTI_SZ, 2},
                {L"LogFile", REG_MULTI_SZ, 2},
                {L"OwnMeasPeriod", REG_DWORD, 4}};
    for (const auto& row : rows) {
        DWORD type = 0;
        DWORD bytes = 0;
        ASSERT_TRUE(Query(row.name, type, bytes)) << CStringA(row.name).GetString();
        EXPECT_EQ(type, row.type) << CStringA(row.name).GetString();
        EXPECT_EQ(bytes, row.bytes) << CStringA(row.name).GetString();
    }
    // Both values are changed in memory first, so that finding them again proves they came from
    // the registry.
    UserSettings().comPort = 1;
    UserSettings().settingsFile.Empty();
    LoadSettingsAtStartup();
    EXPECT_EQ(UserSettings().comPort, 7u);
    EXPECT_EQ(UserSettings().settingsFile, L"C:\\cfg\\a.QJC");
}

TEST_F(UserSettingsTest, ValuesOfTheWrongTypeOrSizeKeepTheirDefaults)
{
    const wchar_t text[] = L"elsewhere";
    const BYTE oneByte = 'x';
    const WORD shortNumber = 5;
    const ULONGLONG longNumber = 5;
    SetRaw(L"Dir", REG_SZ, text, sizeof(text));
    SetRaw(L"FName", REG_MULTI_SZ, &oneByte, 1);
    // Wrong in both type and size: two binary bytes where a four-byte REG_DWORD belongs.
    SetRaw(L"ComN", REG_BINARY, &shortNumber, sizeof(shortNumber));
    SetRaw(L"Baud", REG_QWORD, &longNumber, sizeof(longNumber));
    // A well-formed value among the bad ones; 2 differs from the default 0, so it shows that
    // loading went on.
    const DWORD parity = 2;
    SetRaw(L"Parity", REG_DWORD, &parity, sizeof(parity));
    LoadSettingsAtStartup();
    EXPECT_TRUE(UserSettings().logFolder.IsEmpty()) << "REG_SZ is not a stored text";
    EXPECT_EQ(UserSettings().logFileName, L"log.txt") << "one byte is no text";
    EXPECT_EQ(UserSettings().comPort, 1u);
    EXPECT_EQ(UserSettings().baudRate, 9600u);
    EXPECT_EQ(UserSettings().parity, 2u) << "the other values are still read";
}

TEST_F(UserSettingsTest, TextsAtTheBufferLimit)
{
    // A stored text without a terminating zero ends where its data ends instead of running on.
    std::vector<wchar_t> full(kSettingTextBytes / sizeof(wchar_t) - 1, L'a');
    // The size passed covers the letters only, so no terminator is stored.
    SetRaw(L"Dir", REG_MULTI_SZ, full.data(), static_cast<DWORD>(full.size() * sizeof(wchar_t)));
    // One character more does not fit: the value stays.
    std::vector<wchar_t> tooLong(kSettingTextBytes / sizeof(wchar_t) + 1, L'b');
    SetRaw(L"FName", REG_MULTI_SZ, tooLong.data(), static_cast<DWORD>(tooLong.size() * sizeof(wchar_t)));
    LoadSettingsAtStartup();
    // The exact length shows that no letter was lost and nothing behind the data was taken in.
    EXPECT_EQ(UserSettings().logFolder.GetLength(), static_cast<int>(full.size()));
    EXPECT_EQ(UserSettings().logFileName, L"log.txt");
}

} // namespace
} // namespace apptest
