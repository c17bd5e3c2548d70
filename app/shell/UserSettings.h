// The user settings: 18 values of the current user's registry key, read once at start-up and written
// whenever a command or view finishes changing them and when the main frame is destroyed. Every part of
// the application reads and changes them through UserSettings().
#pragma once

#include "framework/include/afx.h"
#include <windows.h>

struct CUserSettings
{
    DWORD comPort = 1;
    DWORD baudRate = 9600;
    DWORD parity = 0;
    // 0 the maker's USB cable (port -1 for the link), 1 the COM port comPort.
    DWORD radioCable = 0;
    DWORD interfaceMask = 0xFFFFFFFF;
    // Bit 0: connections to devices without Read Device Identification are allowed permanently.
    DWORD allowSpecial = 0;
    DWORD radioAddressMode = 0;
    DWORD specifiedAddress = 104;
    DWORD scanFromAddress = 104;
    DWORD interfaceMaskSpecial = 0xFFFFFFFF;
    CString logFolder;
    CString logFileName = L"log.txt";
    DWORD logAppendMode = 2;
    DWORD logStartMode = 0;
    CString settingsFile;
    CString settingsFileSave;
    CString sensorLogFile;
    DWORD ownMeasPeriod = 0;
};

// The key under HKEY_CURRENT_USER.
extern const wchar_t* const kSettingsKey;
// The largest text value read back, in bytes.
constexpr DWORD kSettingTextBytes = 2048;

enum SettingsMode
{
    kSettingsRead = 0,
    kSettingsWrite = 1
};

// The process-wide settings, loaded from the registry on first use.
CUserSettings& UserSettings();

// Reads or writes every value, in the stored order; true when every value succeeded.
bool LoadSaveSettings(int mode, HKEY key);
// Writing stores REG_DWORD; reading takes only a REG_DWORD of 4 bytes, else the value stays.
bool RegDwordSetting(int mode, HKEY key, LPCWSTR name, DWORD& value);
// Writing stores REG_MULTI_SZ (the text and one zero); reading takes only a REG_MULTI_SZ of more than one
// byte that fits in kSettingTextBytes, up to its first zero.
bool RegStringSetting(int mode, HKEY key, LPCWSTR name, CString& text);
// Defaults, then whatever the key holds.
void LoadSettingsAtStartup();
// Writes every value; a key that cannot be opened for writing skips the save.
void SaveSettings();
