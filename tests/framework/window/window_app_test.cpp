// The application object: profile values in the INI file and in the registry, and message boxes.
#include "framework/include/afxwin.h"

#include <gtest/gtest.h>

#include "tests/support/MessageBoxCloser.h"
#include "tests/framework/window/WindowTestApp.h"

namespace {

// Points the application at a profile of its own and restores the previous one afterwards.
class ProfileTest : public ::testing::TestWithParam<bool>
{
protected:
    // The parameter selects the storage: true for the registry, false for an INI file in the
    // temporary directory. Both branches begin without values left behind by an earlier run.
    void SetUp() override
    {
        CWinApp& app = TheTestApp();
        m_pszSavedProfile = app.m_pszProfileName;
        m_pszSavedKey = app.m_pszRegistryKey;
        // Clearing both pointers detaches the saved strings, so that TearDown frees just what this
        // fixture installed and not the strings it is about to restore.
        app.m_pszProfileName = NULL;
        app.m_pszRegistryKey = NULL;
        TCHAR szDir[MAX_PATH];
        ASSERT_NE(::GetTempPath(MAX_PATH, szDir), 0u);
        m_strIniPath = CString(szDir) + _T("zem8-window-tests.ini");
        ::DeleteFile(m_strIniPath);
        if (GetParam()) {
            app.SetRegistryKey(_T("Zem8 window tests"));
            // A null entry name deletes the whole section.
            app.WriteProfileString(_T("Section"), NULL, NULL);
        } else {
            // The copy comes from the C heap because TearDown releases it with free.
            app.m_pszProfileName = _tcsdup(m_strIniPath);
        }
    }
    void TearDown() override
    {
        CWinApp& app = TheTestApp();
        // The section must go while the application still points at the test's key; after the
        // pointers are restored, the call would address the previous profile.
        if (GetParam())
            app.WriteProfileString(_T("Section"), NULL, NULL);
        free(const_cast<LPTSTR>(app.m_pszProfileName));
        free(const_cast<LPTSTR>(app.m_pszRegistryKey));
        app.m_pszProfileName = m_pszSavedProfile;
        app.m_pszRegistryKey = m_pszSavedKey;
        ::DeleteFile(m_strIniPath);
    }

    LPCTSTR m_pszSavedProfile = NULL;
    LPCTSTR m_pszSavedKey = NULL;
    CString m_strIniPath;
};

TEST_P(ProfileTest, ValuesRoundTrip)
{
    CWinApp& app = TheTestApp();
    EXPECT_EQ(app.GetProfileInt(_T("Section"), _T("Missing"), 5), 5u);
    EXPECT_EQ(app.GetProfileString(_T("Section"), _T("Missing"), _T("none")), _T("none"));

    // GetProfileInt returns an unsigned value, so -12 has to be cast back to int before comparing.
    ASSERT_TRUE(app.WriteProfileInt(_T("Section"), _T("Count"), -12));
    EXPECT_EQ(int(app.GetProfileInt(_T("Section"), _T("Count"), 0)), -12);

    ASSERT_TRUE(app.WriteProfileString(_T("Section"), _T("Name"), _T("CO2_Value")));
    EXPECT_EQ(app.GetProfileString(_T("Section"), _T("Name")), _T("CO2_Value"));
    // Writing a null value deletes the entry, which the default "gone" then reveals.
    ASSERT_TRUE(app.WriteProfileString(_T("Section"), _T("Name"), NULL));
    EXPECT_EQ(app.GetProfileString(_T("Section"), _T("Name"), _T("gone")), _T("gone"));

    // The bytes include zero and values with the top bit set, which a conversion through text
    // could cut short or sign-extend.
    BYTE data[] = {0x00, 0x7F, 0x80, 0xFF, 0x12};
    ASSERT_TRUE(app.WriteProfileBinary(_T("Section"), _T("Blob"), data, sizeof(data)));
    LPBYTE pRead = NULL;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(_T("Section"), _T("Blob"), &pRead, &nBytes));
    ASSERT_EQ(nBytes, sizeof(data));
    EXPECT_EQ(memcmp(pRead, data, sizeof(data)), 0);
    // GetProfileBinary allocates the buffer and the caller owns it. The pointer dangles after this
    // line, so the failing read below also shows that the output is reset to null.
    delete[] pRead;
    EXPECT_FALSE(app.GetProfileBinary(_T("Section"), _T("NoBlob"), &pRead, &nBytes));
    EXPECT_EQ(pRead, nullptr);

    // The INI form lives in the named file, the registry form under the key.
    if (GetParam()) {
        // The key path is built from the registry key, the application name and the section, in
        // that order, below Software.
        HKEY hKey = NULL;
        EXPECT_EQ(::RegOpenKeyEx(HKEY_CURRENT_USER, _T("Software\\Zem8 window tests\\Window tests\\Section"),
                                 0, KEY_READ, &hKey),
                  ERROR_SUCCESS);
        if (hKey != NULL)
            ::RegCloseKey(hKey);
    } else {
        EXPECT_EQ(::GetPrivateProfileInt(_T("Section"), _T("Count"), 0, m_strIniPath), -12);
    }
}

TEST(ProfileIniForm, CorruptBinaryEntryIsRefused)
{
    CWinApp& app = TheTestApp();
    LPCTSTR pszSaved = app.m_pszProfileName;
    TCHAR szDir[MAX_PATH];
    ASSERT_NE(::GetTempPath(MAX_PATH, szDir), 0u);
    CString strPath = CString(szDir) + _T("zem8-window-tests-corrupt.ini");
    // The application borrows the buffer of strPath here, so the old pointer must be put back
    // before strPath is destroyed.
    app.m_pszProfileName = strPath;
    // A byte is stored as two letters from A to P. "ABC" has an odd length, "AZ" has a letter
    // beyond P, and "a0" has characters outside that alphabet.
    const TCHAR* rows[] = {_T("ABC"), _T("AZ"), _T("a0")};
    for (const TCHAR* pszValue : rows) {
        ASSERT_TRUE(::WritePrivateProfileString(_T("S"), _T("Blob"), pszValue, strPath));
        // Both outputs start with non-zero values, so the checks prove that a refused read clears
        // them.
        LPBYTE pRead = reinterpret_cast<LPBYTE>(1);
        UINT nBytes = 1;
        EXPECT_FALSE(app.GetProfileBinary(_T("S"), _T("Blob"), &pRead, &nBytes)) << pszValue;
        EXPECT_EQ(pRead, nullptr) << pszValue;
        EXPECT_EQ(nBytes, 0u) << pszValue;
    }
    app.m_pszProfileName = pszSaved;
    ::DeleteFile(strPath);
}

INSTANTIATE_TEST_SUITE_P(IniAndRegistry, ProfileTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The returned word becomes the suffix of the test name, in place of
                             // an index.
                             return info.param ? "Registry" : "Ini";
                         });

TEST(AppMessageBox, AnswersAndUsesTheApplicationName)
{
    // AfxMessageBox does not return until the box is answered, so the closer has to exist before
    // the call.
    WindowTest::CMessageBoxCloser closer(IDCANCEL);
    EXPECT_EQ(AfxMessageBox(_T("Command could not be executed."), MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(closer.Texts().size(), 1u);
    EXPECT_EQ(closer.Texts()[0], _T("Command could not be executed."));
    EXPECT_STREQ(AfxGetAppName(), _T("Window tests"));
    EXPECT_EQ(AfxGetApp(), &TheTestApp());
    EXPECT_EQ(AfxGetThread(), &TheTestApp());
}

} // namespace
