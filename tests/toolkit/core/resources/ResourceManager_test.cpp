// Resource manager: lookups in two languages with the 0x0409 fallback (strings, menus, accelerators,
// bitmaps) against the test resources, the framework's path without the own language, right to left,
// locale formats, settings and the holder's stream, the user-interface font.
#include <gtest/gtest.h>

#include "framework/include/afxwin.h"
#include "framework/include/afxole.h"

#include "tests/toolkit/core/resources/ResTestResources.h"
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/resources/VzResourceManager.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <vector>

namespace {

// Checks how a resource manager chooses the language and module of a resource, and how its
// settings and font reach other holders and windows. A lookup with the own language allowed tries
// the manager's language and then 0x0409; otherwise the framework's lookup is used. Tests mostly
// build a local manager or holder, so the process-wide one stays untouched, and take their
// reference values from the system where these depend on the machine. The test that switches the
// framework's resource module has to put it back at its end.
constexpr WORD kEnglish = 0x0409;
constexpr WORD kGerman = 0x0407;
constexpr WORD kFrench = 0x040C;
constexpr WORD kHebrew = 0x040D;

// Returns a manager made with new and meant to be handed straight to a holder's
// InstallResourceManager; the tests never delete it themselves. Without AllowOwnLanguage the
// language id would not count in lookups.
CVzResourceManager* OwnLanguageManager(WORD wLanguage)
{
    CVzResourceManager* pManager = new CVzResourceManager;
    pManager->AllowOwnLanguage(true);
    pManager->SetLanguageId(wLanguage);
    return pManager;
}

// Reads by position because the top entries of a menu bar are popups, which have no command id. A
// failed read gives an empty string.
CString MenuText(CMenu& menu, UINT nPosition)
{
    TCHAR szText[64] = {};
    ::GetMenuString(menu.GetSafeHmenu(), nPosition, szText, 64, MF_BYPOSITION);
    return szText;
}

std::vector<ACCEL> AcceleratorEntries(HACCEL hAccel)
{
    // Called without a buffer, the function returns the number of entries, which sizes the vector.
    // A NULL handle gives 0 and so an empty vector, which makes a failed load show up as a wrong
    // size. The table stays the caller's to destroy.
    std::vector<ACCEL> entries(size_t(::CopyAcceleratorTable(hAccel, NULL, 0)));
    if (!entries.empty())
        ::CopyAcceleratorTable(hAccel, entries.data(), int(entries.size()));
    return entries;
}

// Counts the data loads so that a skipped second lookup shows.
class CCountingManager : public CVzResourceManager
{
public:
    bool LoadResourceBuffer(CVzResourceMemoryBuffer& buffer, LPCTSTR lpszType, LPCTSTR lpszName,
                            WORD wLanguage, WORD* pLanguageOut, HINSTANCE* phModuleOut) override
    {
        // Noted before the base does the lookup, so a language that finds nothing is recorded too.
        m_languages.push_back(wLanguage);
        return CVzResourceManager::LoadResourceBuffer(buffer, lpszType, lpszName, wLanguage, pLanguageOut,
                                                      phModuleOut);
    }
    std::vector<WORD> m_languages;
};

// A manager with resource modules of its own.
class CModuleManager : public CVzResourceManager
{
public:
    // Takes the list as it is, NULL entries included, so that a test can check how lookups treat
    // them. The handles are only borrowed.
    explicit CModuleManager(std::initializer_list<HINSTANCE> modules)
    {
        AllowOwnLanguage(true);
        for (HINSTANCE hModule : modules)
            m_arrModules.Add(hModule);
    }
};

TEST(ResourceManagerTest, DefaultManagerUsesTheFrameworksModule)
{
    CVzResourceManager manager;
    EXPECT_FALSE(manager.IsOwnLanguageAllowed());
    EXPECT_EQ(manager.GetLanguageId(), kEnglish);
    EXPECT_EQ(manager.GetDefaultLanguageId(), kEnglish);
    // An override of -1 means that none is set and the language decides.
    EXPECT_EQ(manager.GetRightToLeftOverride(), -1);

    WORD wLanguage = 0;
    HRSRC hResource = NULL;
    EXPECT_EQ(manager.FindResourceHandle(RT_DIALOG, MAKEINTRESOURCE(IDD_RES_DIALOG), &wLanguage, &hResource),
              AfxGetResourceHandle());
    EXPECT_NE(hResource, HRSRC(NULL));
    // hResource still holds the handle from the lookup before, so the NULL expected next proves
    // that a failed lookup clears it.
    EXPECT_EQ(manager.FindResourceHandle(RT_DIALOG, MAKEINTRESOURCE(IDD_RES_MISSING), &wLanguage, &hResource),
              HINSTANCE(NULL));
    EXPECT_EQ(hResource, HRSRC(NULL));

    // The framework's string lookup, whatever language it picks.
    CString strText, strFramework;
    HINSTANCE hModule = NULL;
    // The framework's answer is the reference because the string exists in two languages and the
    // choice between them depends on the user's settings.
    ASSERT_TRUE(strFramework.LoadString(IDS_RES_BOTH));
    EXPECT_TRUE(manager.LoadString(strText, IDS_RES_BOTH, NULL, &hModule));
    EXPECT_EQ(strText, strFramework);
    EXPECT_EQ(hModule, AfxGetResourceHandle());
    EXPECT_FALSE(manager.LoadString(strText, IDS_RES_MISSING));

    CMenu menu;
    EXPECT_TRUE(manager.LoadMenuById(menu, IDR_RES_MENU));
    // The caller owns the returned table and destroys it after use.
    HACCEL hAccel = manager.LoadAcceleratorsById(IDR_RES_ACCEL);
    EXPECT_EQ(AcceleratorEntries(hAccel).size(), 3u);
    ::DestroyAcceleratorTable(hAccel);
    CVzBitmap bitmap;
    EXPECT_TRUE(manager.LoadBitmapById(bitmap, IDB_RES_BITMAP));
    CVzResourceManager::CVzResourceMemoryBuffer buffer;
    EXPECT_TRUE(manager.LoadResourceBufferDefault(buffer, RT_ACCELERATOR, MAKEINTRESOURCE(IDR_RES_ACCEL), NULL,
                                                  &hModule));
    // An accelerator resource stores 8 bytes for each entry, so three entries make 24.
    EXPECT_EQ(buffer.GetSize(), 24u);
    EXPECT_EQ(hModule, AfxGetResourceHandle());
}

TEST(ResourceManagerTest, StringsByLanguageWithFallback)
{
    // Strings are stored in blocks of 16, numbered id / 16 + 1: 2000 lies in block 126, 2016 in
    // 127 and 2040 in 128. The fallback works on whole blocks. German has block 126, so 2001 is
    // answered there with an empty text; it lacks block 127, so 2016 comes from English.
    const struct
    {
        WORD wLanguage;
        UINT nId;
        bool bFound;
        const TCHAR* text;
        WORD wLanguageOut;
    } rows[] = {
        {kGerman, IDS_RES_BOTH, true, _T("Beide Sprachen"), kGerman},
        // The German block exists; its entry is empty.
        {kGerman, IDS_RES_ENGLISH_IN_SHARED_BLOCK, true, _T(""), kGerman},
        {kGerman, IDS_RES_ENGLISH_ONLY, true, _T("English only"), kEnglish},
        {kFrench, IDS_RES_BOTH, true, _T("Both languages"), kEnglish},
        {kEnglish, IDS_RES_BOTH, true, _T("Both languages"), kEnglish},
        {kEnglish, IDS_RES_LAST_OF_BLOCK, true, _T("Last of its block"), kEnglish},
        {kGerman, IDS_RES_MISSING, false, _T(""), kEnglish},
    };
    for (const auto& row : rows) {
        CVzResourceManager::CVzResourceManagerAutoPtr holder;
        holder.InstallResourceManager(OwnLanguageManager(row.wLanguage));
        // A leftover text shows that the call overwrites its target, even when it fails and has to
        // leave an empty string.
        CString strText = _T("stale");
        WORD wLanguage = 0;
        HINSTANCE hModule = NULL;
        EXPECT_EQ(holder->LoadString(strText, row.nId, &wLanguage, &hModule), row.bFound)
            << row.nId << " in " << std::hex << row.wLanguage;
        EXPECT_EQ(strText, CString(row.text)) << row.nId << " in " << std::hex << row.wLanguage;
        // The language and module are compared for found strings only; after a failure there is
        // nothing they could describe.
        if (row.bFound) {
            EXPECT_EQ(wLanguage, row.wLanguageOut) << row.nId << " in " << std::hex << row.wLanguage;
            EXPECT_EQ(hModule, AfxGetResourceHandle()) << row.nId;
        }
    }
}

TEST(ResourceManagerTest, SecondLanguageIsAskedOnlyWhenItDiffers)
{
    const struct
    {
        WORD wLanguage;
        // The languages in the order they are asked. For 0x0409 the fallback would repeat the
        // first lookup, so one entry is expected; German gives two.
        std::vector<WORD> asked;
    } rows[] = {{kEnglish, {kEnglish}}, {kGerman, {kGerman, kEnglish}}};
    for (const auto& row : rows) {
        CCountingManager manager;
        manager.AllowOwnLanguage(true);
        manager.SetLanguageId(row.wLanguage);
        CString strText;
        // An id that exists in neither language drives the lookup through its whole chain.
        EXPECT_FALSE(manager.LoadString(strText, IDS_RES_MISSING));
        EXPECT_EQ(manager.m_languages, row.asked) << std::hex << row.wLanguage;
    }
}

TEST(ResourceManagerTest, MenusAcceleratorsAndBitmapsByLanguage)
{
    // The bitmap differs in width between the languages, 3 pixels against 4, so its size alone
    // tells which one was loaded. French has no resources here and gets the English ones.
    const struct
    {
        WORD wLanguage;
        const TCHAR* menuText;
        LONG nBitmapWidth;
        WORD wBitmapLanguage;
    } rows[] = {{kGerman, _T("&Datei"), 3, kGerman},
                {kEnglish, _T("&File"), 4, kEnglish},
                {kFrench, _T("&File"), 4, kEnglish}};
    // The system's own reading of the accelerator resource is the reference.
    HACCEL hSystem = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_RES_ACCEL));
    const std::vector<ACCEL> expected = AcceleratorEntries(hSystem);
    ::DestroyAcceleratorTable(hSystem);
    // Guards the comparison below: if the reference were empty, a manager that loaded nothing
    // would pass as well.
    ASSERT_EQ(expected.size(), 3u);

    for (const auto& row : rows) {
        CVzResourceManager::CVzResourceManagerAutoPtr holder;
        holder.InstallResourceManager(OwnLanguageManager(row.wLanguage));

        CMenu menu;
        // The object already has a menu when the load begins, so this also covers replacing a
        // handle, where the default manager's test starts with an empty object.
        ASSERT_TRUE(menu.CreateMenu());
        EXPECT_TRUE(holder->LoadMenuById(menu, IDR_RES_MENU)) << std::hex << row.wLanguage;
        EXPECT_EQ(MenuText(menu, 0), CString(row.menuText)) << std::hex << row.wLanguage;

        HACCEL hAccel = holder->LoadAcceleratorsById(IDR_RES_ACCEL);
        const std::vector<ACCEL> entries = AcceleratorEntries(hAccel);
        ::DestroyAcceleratorTable(hAccel);
        // Fatal, because the loop below indexes both vectors with the same counter.
        ASSERT_EQ(entries.size(), expected.size()) << std::hex << row.wLanguage;
        for (size_t i = 0; i < entries.size(); i++) {
            // Compared field by field, since ACCEL has a padding byte after fVirt whose content
            // means nothing.
            EXPECT_EQ(entries[i].fVirt, expected[i].fVirt) << i;
            EXPECT_EQ(entries[i].key, expected[i].key) << i;
            EXPECT_EQ(entries[i].cmd, expected[i].cmd) << i;
        }

        CVzBitmap bitmap;
        WORD wLanguage = 0;
        EXPECT_TRUE(holder->LoadBitmapById(bitmap, IDB_RES_BITMAP, &wLanguage)) << std::hex << row.wLanguage;
        EXPECT_EQ(bitmap.GetSize().cx, row.nBitmapWidth) << std::hex << row.wLanguage;
        EXPECT_EQ(wLanguage, row.wBitmapLanguage) << std::hex << row.wLanguage;
        // A failed load empties the bitmap instead of leaving the picture from the load above.
        EXPECT_FALSE(holder->LoadBitmapById(bitmap, IDD_RES_MISSING));
        EXPECT_TRUE(bitmap.IsEmpty());
    }
}

TEST(ResourceManagerTest, RegisteredModulesComeFirstAndNullEntriesAreSkipped)
{
    HINSTANCE hExe = AfxGetResourceHandle();
    // kernel32 is loaded in any Windows process, so GetModuleHandle finds it, and as that call
    // adds no reference there is nothing to free.
    HINSTANCE hOther = ::GetModuleHandle(_T("kernel32.dll"));
    ASSERT_NE(hOther, HINSTANCE(NULL));
    // NULL stands first, so the lookups below have to get past it to reach the executable.
    CModuleManager manager({NULL, hExe});
    CString strText;
    HINSTANCE hModule = NULL;
    {
        // The framework's module (switched for this scope) has no such string; the registered one has.
        CVzLocalResourceHelper helper(hOther);
        EXPECT_EQ(AfxGetResourceHandle(), hOther);
        EXPECT_TRUE(manager.LoadString(strText, IDS_RES_ENGLISH_ONLY, NULL, &hModule));
        EXPECT_EQ(strText, CString(_T("English only")));
        EXPECT_EQ(hModule, hExe);
        EXPECT_EQ(manager.FindResourceHandle(RT_MENU, MAKEINTRESOURCE(IDR_RES_MENU)), hExe);
        // After Restore the helper has nothing left to undo. The handle is then switched by hand,
        // so a second restore by the destructor would show as hExe after the scope.
        helper.Restore();
        EXPECT_EQ(AfxGetResourceHandle(), hExe);
        AfxSetResourceHandle(hOther);
    }
    // The restored flag keeps the destructor from putting the handle back a second time.
    EXPECT_EQ(AfxGetResourceHandle(), hOther);
    // The framework's handle is shared by the whole process; the tests that follow need the
    // executable's resources again.
    AfxSetResourceHandle(hExe);
}

TEST(ResourceManagerTest, RightToLeft)
{
    // An override of 0 or 1 wins over the language, as the Hebrew row with 0 and the English row
    // with 1 show. The ids 0x0401 and 0x4001 have the same primary language in their low ten bits,
    // 0x01, and differ in the sublanguage; both count as right to left, while 0x0402 does not.
    const struct
    {
        bool bOwnLanguage;
        WORD wLanguage;
        int nOverride;
        int nExpected;
    } rows[] = {
        {true, kHebrew, -1, 1},
        {true, 0x0401, -1, 1},
        {true, 0x4001, -1, 1},
        {true, 0x0860, -1, 1},
        {true, kEnglish, -1, 0},
        {true, 0x0402, -1, 0},
        {true, kHebrew, 0, 0},
        {true, kEnglish, 1, 1},
        // Without the own language the manager's language does not count.
        {false, kHebrew, -1,
         CVzResourceManager::stat_IsRightToLeftLanguageId(::GetUserDefaultLangID()) ? 1 : 0},
    };
    for (const auto& row : rows) {
        CVzResourceManager manager;
        manager.AllowOwnLanguage(row.bOwnLanguage);
        manager.SetLanguageId(row.wLanguage);
        // The setter returns the value it replaces, which is -1 on a manager that was just
        // created.
        EXPECT_EQ(manager.SetRightToLeftOverride(row.nOverride), -1);
        EXPECT_EQ(manager.IsRightToLeftLanguage(), row.nExpected)
            << std::hex << row.wLanguage << " override " << std::dec << row.nOverride;
    }
}

TEST(ResourceManagerTest, LocaleFormatsFollowTheLanguageChain)
{
    SYSTEMTIME date = {};
    date.wYear = 2024;
    date.wMonth = 1;
    date.wDay = 15;
    // Asks Windows directly for the month's name, so the expectations carry no fixed text that
    // depends on the machine's settings.
    auto systemDate = [&](LCID lcid) {
        TCHAR szText[64] = {};
        ::GetDateFormatW(lcid, 0, &date, _T("MMMM"), szText, 64);
        return CString(szText);
    };
    const struct
    {
        bool bOwnLanguage;
        WORD wLanguage;
        CString expected;
    } rows[] = {
        {true, kGerman, systemDate(MAKELCID(kGerman, SORT_DEFAULT))},
        // A language no locale answers to falls back to 0x0409.
        {true, 0x00FF, systemDate(MAKELCID(kEnglish, SORT_DEFAULT))},
        {false, kGerman, systemDate(LOCALE_USER_DEFAULT)},
    };
    // Anchors the reference itself: if the system gave no German name, the German row could match
    // for the wrong reason. "Januar" also differs from the English "January", so a fallback would
    // be noticed.
    ASSERT_EQ(rows[0].expected, CString(_T("Januar")));
    for (const auto& row : rows) {
        CVzResourceManager manager;
        manager.AllowOwnLanguage(row.bOwnLanguage);
        manager.SetLanguageId(row.wLanguage);
        TCHAR szText[64] = {};
        EXPECT_GT(manager.GetDateFormat(0, &date, _T("MMMM"), szText, 64), 0) << std::hex << row.wLanguage;
        EXPECT_EQ(CString(szText), row.expected) << std::hex << row.wLanguage;
    }
    // Input no locale accepts fails all the way down.
    CVzResourceManager manager;
    // With the own language allowed, a call may try more than one locale; the result is 0 only
    // when the last one has failed too.
    manager.AllowOwnLanguage(true);
    TCHAR szNumber[64];
    EXPECT_EQ(manager.GetNumberFormat(0, _T("not a number"), NULL, szNumber, 64), 0);
    // The input is written with a point in any locale; only the output follows the locale's
    // separators. The same buffer then receives the decimal sign.
    EXPECT_GT(manager.GetNumberFormat(0, _T("1234.5"), NULL, szNumber, 64), 0);
    EXPECT_GT(manager.GetLocaleInfo(LOCALE_SDECIMAL, szNumber, 64), 0);
}

TEST(ResourceManagerTest, SettingsRecordAndHolderStream)
{
    CVzResourceManager source;
    source.AllowOwnLanguage(true);
    source.SetLanguageId(kGerman);
    CMemFile file;
    {
        // The inner scope matters: the archive writes its buffer to the file when it is destroyed,
        // and the length checked below would otherwise be too small.
        CArchive ar(&file, CArchive::store);
        source.SerializeSettings(ar);
    }
    // The language 0x0407 lies low byte first as 0x07, 0x04 at offset 4. Comparing bytes pins the
    // stored layout, so a changed order or width of the fields fails here even if reading and
    // writing still agree with each other.
    const BYTE record[12] = {1, 0, 0, 0, 0x07, 0x04, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(file.GetLength(), 12u);
    BYTE stored[12];
    file.SeekToBegin();
    file.Read(stored, 12);
    EXPECT_EQ(memcmp(stored, record, 12), 0);

    CVzResourceManager::CVzResourceManagerAutoPtr sender, receiver;
    sender.InstallResourceManager(OwnLanguageManager(kGerman));
    IStream* pStream = sender.CreateSyncStream(NULL);
    ASSERT_NE(pStream, nullptr);
    // The receiver has had no manager installed and takes its settings from the stream. The stream
    // still belongs to the test, which releases it before looking at the result.
    receiver.ApplySyncStream(pStream);
    pStream->Release();
    EXPECT_TRUE(receiver->IsOwnLanguageAllowed());
    EXPECT_EQ(receiver->GetLanguageId(), kGerman);

    // A stream of some other class leaves the installed manager alone.
    IStream* pOther = NULL;
    // TRUE ties the memory to the stream, so the last Release frees both.
    ASSERT_EQ(::CreateStreamOnHGlobal(NULL, TRUE, &pOther), S_OK);
    {
        COleStreamFile streamFile;
        streamFile.Attach(pOther);
        CArchive ar(&streamFile, CArchive::store);
        // Writes a valid class record, but for a class that is no resource manager, so reading
        // gets as far as the type before it has to give up.
        ar.WriteClass(RUNTIME_CLASS(CStringArray));
        // Close pushes the buffered record into the stream; only then does rewinding put the
        // reader at its beginning.
        ar.Close();
        streamFile.SeekToBegin();
        // Gives the stream back, so it outlives the file object and can be applied below.
        streamFile.Detach();
    }
    CVzResourceManager* pBefore = receiver.GetManager();
    receiver.ApplySyncStream(pOther);
    receiver.ApplySyncStream(NULL);
    pOther->Release();
    // Comparing the pointer shows that the manager was not replaced by an equal one; neither the
    // foreign stream nor NULL may touch it.
    EXPECT_EQ(receiver.GetManager(), pBefore);
    EXPECT_EQ(receiver->GetLanguageId(), kGerman);
}

TEST(ResourceManagerTest, PeersReceiveTheInstalledManager)
{
    CVzResourceManager::CVzResourceManagerAutoPtr first, second, third;
    // A holder refuses itself and NULL as peers.
    EXPECT_FALSE(first.InstallPeerSink(&first, true, true));
    EXPECT_FALSE(first.InstallPeerSink(NULL, true, true));
    first.InstallResourceManager(OwnLanguageManager(kGerman));
    // The second holder has the German manager as soon as it is linked, without a separate
    // synchronisation.
    ASSERT_TRUE(first.InstallPeerSink(&second, true, true));
    EXPECT_EQ(second->GetLanguageId(), kGerman);

    // A peer passes what it receives on; a ring of peers ends because a receiving holder is busy.
    ASSERT_TRUE(second.InstallPeerSink(&third, true, false));
    // Closes the ring first, second, third, first.
    ASSERT_TRUE(third.InstallPeerSink(&first, true, false));
    CVzResourceManager::CVzResourceManagerAutoPtr source;
    source.InstallResourceManager(OwnLanguageManager(kFrench));
    IStream* pStream = source.CreateSyncStream(NULL);
    ASSERT_NE(pStream, nullptr);
    // French enters at the first holder and travels on to the second and third. When the third
    // hands it to the first again, that one is still receiving, and the round ends there.
    first.ApplySyncStream(pStream);
    pStream->Release();
    for (auto* pHolder : {&first, &second, &third})
        EXPECT_EQ((*pHolder)->GetLanguageId(), kFrench);
    // The busy state has to be cleared afterwards; this check would catch a holder that stays in
    // it.
    EXPECT_FALSE(first.IsSynchronizing());
}

TEST(ResourceManagerTest, MemoryBuffer)
{
    CVzResourceManager::CVzResourceMemoryBuffer buffer;
    // A size of 0 is refused instead of giving an empty block.
    EXPECT_FALSE(buffer.Allocate(0, true));
    ASSERT_TRUE(buffer.Allocate(8, true));
    EXPECT_EQ(buffer.GetSize(), 8u);
    // The last of the 8 bytes is looked at, so the zero fill has to cover the full size.
    EXPECT_EQ(buffer.GetData()[7], 0);
    // The buffer holds 8 bytes at this point; a failed load has to drop them, so no caller takes
    // old data for the resource.
    EXPECT_FALSE(
        buffer.FindAndLoad(AfxGetResourceHandle(), RT_MENU, MAKEINTRESOURCE(IDD_RES_MISSING), kEnglish));
    EXPECT_TRUE(buffer.IsEmpty());
    ASSERT_TRUE(
        buffer.FindAndLoad(AfxGetResourceHandle(), RT_ACCELERATOR, MAKEINTRESOURCE(IDR_RES_ACCEL), kEnglish));
    EXPECT_EQ(buffer.GetSize(), 24u);
}

// Gives each test a chain of three nested windows, so the depth of a font change can be read off
// window by window. They are STATIC controls because these remember the font they are given and
// return it for WM_GETFONT. Destroying the parent takes the two below it along.
class ResourceManagerFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hParent = ::CreateWindow(_T("STATIC"), _T(""), WS_POPUP, 0, 0, 50, 50, NULL, NULL, NULL, NULL);
        m_hChild = ::CreateWindow(_T("STATIC"), _T(""), WS_CHILD, 0, 0, 20, 20, m_hParent, NULL, NULL, NULL);
        m_hGrandChild =
            ::CreateWindow(_T("STATIC"), _T(""), WS_CHILD, 0, 0, 5, 5, m_hChild, NULL, NULL, NULL);
        ASSERT_TRUE(m_hParent && m_hChild && m_hGrandChild);
    }
    void TearDown() override { ::DestroyWindow(m_hParent); }
    static HFONT Font(HWND hWnd) { return reinterpret_cast<HFONT>(::SendMessage(hWnd, WM_GETFONT, 0, 0)); }

    HWND m_hParent = NULL, m_hChild = NULL, m_hGrandChild = NULL;
};

TEST_F(ResourceManagerFontTest, FaceNameAndCachedFont)
{
    CVzResourceManager manager;
    EXPECT_EQ(manager.GetUiFont(), HFONT(NULL));
    // Without a face name there is no font, and applying it leaves the window as it is.
    manager.ApplyUiFont(m_hParent, 32766, false);
    EXPECT_EQ(Font(m_hParent), HFONT(NULL));

    manager.SetUiFontFaceName(_T("Tahoma"));
    HFONT hFont = manager.GetUiFont();
    ASSERT_NE(hFont, HFONT(NULL));
    LOGFONT lf = {};
    ASSERT_EQ(::GetObject(hFont, sizeof(lf), &lf), int(sizeof(lf)));
    // GetObject returns the face that was asked for, not the one the system picks for drawing, so
    // this holds even where the font is not installed.
    EXPECT_EQ(CString(lf.lfFaceName), CString(_T("Tahoma")));
    // Setting the same name again keeps the handle, which matters to windows that were already
    // given it.
    manager.SetUiFontFaceName(_T("Tahoma"));
    EXPECT_EQ(manager.GetUiFont(), hFont);

    // A face longer than a LOGFONT holds is cut to 31 characters.
    const CString strLong = _T("An exceedingly long face name of forty chars");
    manager.SetUiFontFaceName(strLong);
    // A LOGFONT face has room for 31 characters and a zero, so what remains is "An exceedingly
    // long face name o". The stored name is cut as well, so it agrees with the font made from it.
    EXPECT_EQ(CString(manager.GetUiFontFaceName()), strLong.Left(31));
    ASSERT_EQ(::GetObject(manager.GetUiFont(), sizeof(lf), &lf), int(sizeof(lf)));
    EXPECT_EQ(CString(lf.lfFaceName), strLong.Left(31));

    // NULL takes the manager back to having neither a name nor a font.
    manager.SetUiFontFaceName(NULL);
    EXPECT_EQ(manager.GetUiFontFaceName(), nullptr);
    EXPECT_EQ(manager.GetUiFont(), HFONT(NULL));
}

TEST_F(ResourceManagerFontTest, ApplyReachesTheGivenDepth)
{
    CVzResourceManager manager;
    manager.SetUiFontFaceName(_T("Tahoma"));
    HFONT hFont = manager.GetUiFont();
    // The depth counts levels below the given window: 0 changes that window alone, 1 adds its
    // children, and a large number reaches the grandchild too.
    const struct
    {
        int nDepth;
        bool bChild;
        bool bGrandChild;
    } rows[] = {{0, false, false}, {1, true, false}, {32766, true, true}};
    for (const auto& row : rows) {
        // Clears the fonts of the row before, so a match can only come from the call under test.
        for (HWND hWnd : {m_hParent, m_hChild, m_hGrandChild})
            ::SendMessage(hWnd, WM_SETFONT, 0, FALSE);
        manager.ApplyUiFont(m_hParent, row.nDepth, false);
        EXPECT_EQ(Font(m_hParent), hFont) << row.nDepth;
        EXPECT_EQ(Font(m_hChild) == hFont, row.bChild) << row.nDepth;
        EXPECT_EQ(Font(m_hGrandChild) == hFont, row.bGrandChild) << row.nDepth;
    }
    // A NULL window has nothing to check afterwards; the call just has to return.
    manager.ApplyUiFont(NULL, 1, false);
}

} // namespace
