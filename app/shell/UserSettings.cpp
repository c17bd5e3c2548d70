/*
 * Keeps one settings object in memory and copies it from and to the registry. Callers reach it
 * through UserSettings, which loads it on first use; loading and saving both run through
 * LoadSaveSettings, whose mode picks the direction, so one list of names serves both. The loading
 * code uses Storage directly, because the object must be reachable without asking for another
 * load.
 */
#include "app/shell/UserSettings.h"

#include <vector>

const wchar_t* const kSettingsKey = L"SOFTWARE\\Quorvane\\Zem8";

namespace {

CUserSettings& Storage()
{
    static CUserSettings settings;
    return settings;
}

bool g_loaded = false;

} // namespace

CUserSettings& UserSettings()
{
    if (!g_loaded)
        LoadSettingsAtStartup();
    return Storage();
}

bool RegDwordSetting(int mode, HKEY key, LPCWSTR name, DWORD& value)
{
    if (mode == kSettingsWrite)
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                              sizeof(value)) == ERROR_SUCCESS;
    // The value is read into a local first, so a wrong type or size leaves the caller's default
    // untouched.
    DWORD type = 0;
    DWORD stored = 0;
    DWORD size = sizeof(stored);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&stored), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(stored))
        return false;
    value = stored;
    return true;
}

bool RegStringSetting(int mode, HKEY key, LPCWSTR name, CString& text)
{
    if (mode == kSettingsWrite) {
        // The size counts bytes and includes the closing zero: "log.txt" has 7 characters and is
        // stored as 16 bytes.
        const DWORD bytes = static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t));
        return RegSetValueExW(key, name, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                              bytes) == ERROR_SUCCESS;
    }
    // One character more than the query may fill: a stored text without a zero of its own still ends.
    std::vector<wchar_t> buffer(kSettingTextBytes / sizeof(wchar_t) + 1, L'\0');
    DWORD type = 0;
    DWORD size = kSettingTextBytes;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
            ERROR_SUCCESS ||
        type != REG_MULTI_SZ || size <= 1)
        return false;
    text = buffer.data();
    return true;
}

bool LoadSaveSettings(int mode, HKEY key)
{
    CUserSettings& s = Storage();
    bool ok = true;
    // The &= operator does not short-circuit, so a value that fails still lets the later ones be
    // read or written. A new setting needs its line here to be both loaded and saved.
    ok &= RegDwordSetting(mode, key, L"ComN", s.comPort);
    ok &= RegDwordSetting(mode, key, L"Baud", s.baudRate);
    ok &= RegDwordSetting(mode, key, L"Parity", s.parity);
    ok &= RegDwordSetting(mode, key, L"RadioCable", s.radioCable);
    ok &= RegDwordSetting(mode, key, L"IfMask", s.interfaceMask);
    ok &= RegDwordSetting(mode, key, L"AllowSpecial", s.allowSpecial);
    ok &= RegDwordSetting(mode, key, L"RadioAddrMode", s.radioAddressMode);
    ok &= RegDwordSetting(mode, key, L"AddrMode1", s.specifiedAddress);
    ok &= RegDwordSetting(mode, key, L"AddrMode3", s.scanFromAddress);
    ok &= RegDwordSetting(mode, key, L"IfMask_Temp", s.interfaceMaskSpecial);
    ok &= RegStringSetting(mode, key, L"Dir", s.logFolder);
    ok &= RegStringSetting(mode, key, L"FName", s.logFileName);
    ok &= RegDwordSetting(mode, key, L"IsAppend", s.logAppendMode);
    ok &= RegDwordSetting(mode, key, L"StartMode", s.logStartMode);
    ok &= RegStringSetting(mode, key, L"SettingsFile", s.settingsFile);
    ok &= RegStringSetting(mode, key, L"SettingsFileSave", s.settingsFileSave);
    ok &= RegStringSetting(mode, key, L"LogFile", s.sensorLogFile);
    ok &= RegDwordSetting(mode, key, L"OwnMeasPeriod", s.ownMeasPeriod);
    return ok;
}

void LoadSettingsAtStartup()
{
    // Set before the key is opened, so a missing key counts as loaded and the defaults stay in use
    // without another attempt at each access.
    g_loaded = true;
    // Starting from defaults means a repeated load keeps no earlier value for a name the key
    // lacks.
    Storage() = CUserSettings();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return;
    LoadSaveSettings(kSettingsRead, key);
    RegCloseKey(key);
}

void SaveSettings()
{
    // Called for its loading effect: a save before the first access would otherwise overwrite the
    // stored values with defaults.
    UserSettings();
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    LoadSaveSettings(kSettingsWrite, key);
    RegCloseKey(key);
}
