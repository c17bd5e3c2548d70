// The visual-styles and desktop-composition bindings: degrading without their libraries, the one-entry
// handle cache, and the holder's XP colour-scheme detection over them.
#include "toolkit/paint/VzDWM.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzUxTheme.h"

#include <gtest/gtest.h>
#include <vssym32.h>

#include <string>
#include <vector>

namespace {

// A name that cannot be loaded, so the bindings keep a null module and the version query answers
// 0.
constexpr LPCWSTR kMissingLibrary = L"zem8-no-such-library.dll";

// Fakes of the library's entry points, recording what the binding asks.
struct FakeUxTheme
{
    std::vector<std::wstring> openedClasses;
    std::vector<HTHEME> closed;
    // Counts up from 0x100, so two opens in one test give different handles and a reused handle
    // can be told from a new one.
    UINT_PTR nextHandle = 0x100;
    BOOL appThemed = FALSE;
    std::wstring themeFile, colorName;
    // How many matching colour reads still succeed; 7 lets seven through and fails the eighth.
    int colorsAvailable = 0;
};
// The entry points have no context argument, so the fakes share this global; a test that skips the
// fixture would see counts left by an earlier one.
FakeUxTheme g_fake;

// The class list is copied into a std::wstring, so it must not be null, and the record stays valid
// after the caller's buffer is gone.
HTHEME WINAPI FakeOpenThemeData(HWND, LPCWSTR classList)
{
    g_fake.openedClasses.push_back(classList);
    return reinterpret_cast<HTHEME>(g_fake.nextHandle++);
}

HRESULT WINAPI FakeCloseThemeData(HTHEME hTheme)
{
    g_fake.closed.push_back(hTheme);
    return S_OK;
}

BOOL WINAPI FakeIsAppThemed()
{
    return g_fake.appThemed;
}

BOOL WINAPI FakeIsThemeActive()
{
    return TRUE;
}

DWORD WINAPI FakeGetThemeAppProperties()
{
    return STAP_ALLOW_CONTROLS;
}

// wcsncpy writes no terminator when the name fills the buffer, so the names set by a test must be
// shorter than the lengths the binding passes. The size name is left untouched.
HRESULT WINAPI FakeGetCurrentThemeName(LPWSTR file, int fileLength, LPWSTR color, int colorLength, LPWSTR,
                                       int)
{
    wcsncpy(file, g_fake.themeFile.c_str(), fileLength);
    wcsncpy(color, g_fake.colorName.c_str(), colorLength);
    return S_OK;
}

HRESULT WINAPI FakeGetThemeColor(HTHEME, int part, int state, int property, COLORREF* pColor)
{
    // The counter is taken last, so a query for another part or state fails without using up a
    // read. Once it reaches 0 the later reads keep failing.
    if (part != 2 || state != 0 || g_fake.colorsAvailable-- <= 0)
        return E_FAIL;
    *pColor = COLORREF(property);
    return S_OK;
}

// Swaps seven entry points; the others stay as the constructor bound them. Call it before the
// first open, or a handle from the real library would end up in the fake close.
void UseFakes(CVzUxTheme& uxTheme)
{
    uxTheme.m_pfnOpenThemeData = FakeOpenThemeData;
    uxTheme.m_pfnCloseThemeData = FakeCloseThemeData;
    uxTheme.m_pfnIsAppThemed = FakeIsAppThemed;
    uxTheme.m_pfnIsThemeActive = FakeIsThemeActive;
    uxTheme.m_pfnGetThemeAppProperties = FakeGetThemeAppProperties;
    uxTheme.m_pfnGetCurrentThemeName = FakeGetCurrentThemeName;
    uxTheme.m_pfnGetThemeColor = FakeGetThemeColor;
}

// A plain top-level window of a class of its own name.
class TestWindow
{
public:
    // The window is never shown, having no WS_VISIBLE. The default class matters to the test that
    // opens an empty class list and expects L"Static".
    explicit TestWindow(LPCWSTR lpszClass = L"Static")
        : m_hWnd(::CreateWindowExW(0, lpszClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                   nullptr))
    {
    }
    ~TestWindow() { Destroy(); }
    // Clears the handle, so the destructor does nothing after an early call and the window is not
    // destroyed twice.
    void Destroy()
    {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
    HWND m_hWnd;
};

class BindingsTest : public ::testing::Test
{
protected:
    void SetUp() override { g_fake = FakeUxTheme(); }
};

TEST_F(BindingsTest, MissingLibrariesAnswerNotDone)
{
    CVzUxTheme uxTheme(kMissingLibrary);
    CVzDWM dwm(kMissingLibrary);
    EXPECT_EQ(uxTheme.GetModule(), nullptr);
    EXPECT_EQ(dwm.GetModule(), nullptr);

    TestWindow window;
    RECT rect = {0, 0, 10, 10};
    COLORREF color = 0;
    int metric = 0;
    SIZE size = {};
    WCHAR name[8];
    // The calls run while the table is built. Their bool, BOOL and DWORD answers are held as
    // HRESULT so that one loop can compare them. S_FALSE is a success code, so SUCCEEDED cannot
    // tell it from a call that worked; callers have to compare the value itself.
    const struct
    {
        const char* call;
        HRESULT result;
        HRESULT expected;
    } rows[] = {
        {"DrawThemeBackground", uxTheme.DrawThemeBackground(nullptr, 1, 1, &rect, nullptr), S_FALSE},
        {"DrawThemeText", uxTheme.DrawThemeText(nullptr, 1, 1, L"x", 1, 0, 0, &rect), S_FALSE},
        {"DrawThemeTextExString", uxTheme.DrawThemeTextExString(nullptr, 1, 1, L"x", 1, 0, &rect, nullptr),
         S_FALSE},
        {"GetThemeColor", uxTheme.GetThemeColor(1, 1, 1, &color), S_FALSE},
        {"GetThemeMetric", uxTheme.GetThemeMetric(nullptr, 1, 1, 1, &metric), S_FALSE},
        {"GetThemePartSize", uxTheme.GetThemePartSize(nullptr, 1, 1, &rect, TS_TRUE, &size), S_FALSE},
        {"GetThemeTextExtent", uxTheme.GetThemeTextExtent(nullptr, 1, 1, L"x", 1, 0, &rect, &rect), S_FALSE},
        {"GetCurrentThemeName", uxTheme.GetCurrentThemeName(name, 8, name, 8, name, 8), S_FALSE},
        {"CloseThemeDataSafe", uxTheme.CloseThemeDataSafe(reinterpret_cast<HTHEME>(1)), S_FALSE},
        {"IsAppThemed", uxTheme.IsAppThemed(), FALSE},
        {"IsThemeActive", uxTheme.IsThemeActive(), FALSE},
        {"GetThemeAppProperties", HRESULT(uxTheme.GetThemeAppProperties()), 0},
        {"IsControlsThemed", uxTheme.IsControlsThemed(false), false},
        {"OpenThemeForWindow", uxTheme.OpenThemeForWindow(window.m_hWnd, L"STATUS") != nullptr, false},
        {"DwmExtendFrameIntoClientArea", dwm.DwmExtendFrameIntoClientArea(window.m_hWnd, nullptr), S_FALSE},
        {"DwmGetWindowAttribute", dwm.DwmGetWindowAttribute(window.m_hWnd, 1, &metric, 4), S_FALSE},
        {"DwmSetWindowAttribute", dwm.DwmSetWindowAttribute(window.m_hWnd, 1, &metric, 4), S_FALSE},
        {"DwmDefWindowProc", dwm.DwmDefWindowProc(window.m_hWnd, WM_NULL, 0, 0, nullptr), FALSE},
        {"IsCompositionEnabled", dwm.IsCompositionEnabled(), FALSE},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.result, row.expected) << row.call;
}

TEST_F(BindingsTest, SystemLibrariesAreBoundAtRunTime)
{
    CVzUxTheme uxTheme;
    CVzDWM dwm;
    ASSERT_NE(uxTheme.GetModule(), nullptr);
    EXPECT_NE(uxTheme.m_pfnOpenThemeData, nullptr);
    EXPECT_NE(uxTheme.m_pfnCloseThemeData, nullptr);
    EXPECT_NE(uxTheme.m_pfnGetCurrentThemeName, nullptr);
    ASSERT_NE(dwm.GetModule(), nullptr);
    EXPECT_NE(dwm.m_pfnDwmIsCompositionEnabled, nullptr);
    // Composition answers whatever the system says, but a failing question never reads as on.
    BOOL bEnabled = FALSE;
    const HRESULT result = dwm.DwmIsCompositionEnabled(&bEnabled);
    EXPECT_EQ(dwm.IsCompositionEnabled(), result == S_OK && bEnabled);
}

// The key is the window plus the class list, compared without regard to case. While a handle is
// cached, closes trail opens by one: four opens go with three closes until
// CloseCurrentTheme(false) makes it four, and the fifth open is closed by the destructor.
TEST_F(BindingsTest, OneHandleIsCachedPerClassListAndWindow)
{
    // Declared outside the inner block so that both windows outlive the binding: a handle whose
    // window is gone is not closed, and the last count would stay at 4.
    TestWindow first, second;
    {
        CVzUxTheme uxTheme;
        UseFakes(uxTheme);

        HTHEME hStatus = uxTheme.OpenThemeForWindow(first.m_hWnd, L"STATUS");
        ASSERT_NE(hStatus, nullptr);
        EXPECT_EQ(uxTheme.OpenThemeForWindow(first.m_hWnd, L"status"), hStatus);
        EXPECT_EQ(g_fake.openedClasses.size(), 1u);
        EXPECT_TRUE(g_fake.closed.empty());

        // Another window replaces the cached handle, closing the first.
        HTHEME hOther = uxTheme.OpenThemeForWindow(second.m_hWnd, L"STATUS");
        EXPECT_NE(hOther, hStatus);
        EXPECT_EQ(g_fake.closed, std::vector<HTHEME>{hStatus});

        // So does another class.
        uxTheme.OpenThemeForWindow(second.m_hWnd, L"EDIT");
        EXPECT_EQ(g_fake.openedClasses.size(), 3u);

        // An empty list stands for the window's class name.
        uxTheme.OpenThemeForWindow(second.m_hWnd, L"");
        ASSERT_EQ(g_fake.openedClasses.size(), 4u);
        EXPECT_EQ(g_fake.openedClasses.back(), L"Static");

        // Keeping leaves the handle; closing forgets it.
        uxTheme.CloseCurrentTheme(true);
        EXPECT_NE(uxTheme.GetCachedTheme(), nullptr);
        uxTheme.CloseCurrentTheme(false);
        EXPECT_EQ(uxTheme.GetCachedTheme(), nullptr);
        EXPECT_EQ(g_fake.closed.size(), 4u);

        // The destructor closes what is still cached.
        uxTheme.OpenThemeForWindow(first.m_hWnd, L"BUTTON");
    }
    EXPECT_EQ(g_fake.closed.size(), 5u);
}

// The cache answers only for the whole class list: a list the cached one merely begins with names
// another class, and taking the cached handle for it would draw that class with the other's data.
TEST_F(BindingsTest, AClassListThatOnlyBeginsTheCachedOneGetsItsOwnHandle)
{
    TestWindow window;
    CVzUxTheme uxTheme;
    UseFakes(uxTheme);
    const HTHEME hStatus = uxTheme.OpenThemeForWindow(window.m_hWnd, L"STATUS");
    // Comparing just the four letters of this list would match STATUS, since case is ignored; the
    // lengths have to agree as well.
    const HTHEME hStat = uxTheme.OpenThemeForWindow(window.m_hWnd, L"stat");
    EXPECT_NE(hStat, hStatus);
    EXPECT_EQ(g_fake.openedClasses, (std::vector<std::wstring>{L"STATUS", L"stat"}));
    EXPECT_EQ(g_fake.closed, std::vector<HTHEME>{hStatus});
}

// With no handle open the calls on the cached handle still reach the library, which answers its error
// for the null handle: no caller takes the not-done value for a drawing that happened.
TEST_F(BindingsTest, CallsWithoutAnOpenHandleAnswerTheLibrarysError)
{
    CVzUxTheme uxTheme;
    // With no module the calls would answer S_FALSE instead, and the test would prove nothing
    // about the null handle.
    ASSERT_NE(uxTheme.GetModule(), nullptr);
    ASSERT_EQ(uxTheme.GetCachedTheme(), nullptr);
    // A valid DC, so that the errors come from the null theme handle and not from a null DC.
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(hDC, nullptr);
    RECT rect = {0, 0, 10, 10};
    COLORREF color = 0;
    int metric = 0;
    SIZE size = {};
    const struct
    {
        const char* call;
        HRESULT result;
    } rows[] = {
        {"DrawThemeBackground", uxTheme.DrawThemeBackground(hDC, 1, 1, &rect, nullptr)},
        {"DrawThemeText", uxTheme.DrawThemeText(hDC, 1, 1, L"x", 1, 0, 0, &rect)},
        {"DrawThemeTextExString", uxTheme.DrawThemeTextExString(hDC, 1, 1, L"x", 1, 0, &rect, nullptr)},
        {"GetThemeColor", uxTheme.GetThemeColor(1, 1, TMT_TEXTCOLOR, &color)},
        {"GetThemeMetric", uxTheme.GetThemeMetric(hDC, 1, 1, TMT_BORDERSIZE, &metric)},
        {"GetThemePartSize", uxTheme.GetThemePartSize(hDC, 1, 1, &rect, TS_TRUE, &size)},
        {"GetThemeTextExtent", uxTheme.GetThemeTextExtent(hDC, 1, 1, L"x", 1, 0, &rect, &rect)},
    };
    ::DeleteDC(hDC);
    // FAILED is false for S_FALSE, so a call that gave up early is caught too.
    for (const auto& row : rows)
        EXPECT_TRUE(FAILED(row.result)) << row.call << " answered 0x" << std::hex << row.result;
}

TEST_F(BindingsTest, HandleOfADestroyedWindowIsNeitherReusedNorClosed)
{
    CVzUxTheme uxTheme;
    UseFakes(uxTheme);
    TestWindow window;
    HWND hWnd = window.m_hWnd;
    HTHEME hFirst = uxTheme.OpenThemeForWindow(hWnd, L"TAB");
    window.Destroy();
    // The window no longer exists, so the call answers not done and the library's close is not
    // reached.
    EXPECT_EQ(uxTheme.CloseThemeDataSafe(hFirst), S_FALSE);
    // The class and window value match the cached entry, yet the dead window makes it unusable:
    // the first handle was 0x100 and a new open gives 0x101.
    EXPECT_NE(uxTheme.OpenThemeForWindow(hWnd, L"TAB"), hFirst);
    EXPECT_TRUE(g_fake.closed.empty());
}

TEST_F(BindingsTest, ControlsThemedNeedsCommonControls6WhenAsked)
{
    CVzUxTheme uxTheme;
    UseFakes(uxTheme);
    // The high word is the major version: 0x00050050 is 5.80 and 0x00060000 is 6.0. A version of 0
    // fails when 6 is required. appThemed stays FALSE throughout, so a true answer does not depend
    // on IsAppThemed.
    const struct
    {
        DWORD version;
        bool require6;
        bool expected;
    } rows[] = {
        {0x00050050, false, true}, {0x00050050, true, false}, {0x00060000, true, true}, {0, true, false}};
    for (const auto& row : rows) {
        // Set by hand so that the result does not depend on the library loaded into the test
        // process.
        uxTheme.m_dwComCtlVersion = row.version;
        EXPECT_EQ(uxTheme.IsControlsThemed(row.require6), row.expected)
            << std::hex << row.version << " require 6: " << row.require6;
    }
}

TEST_F(BindingsTest, DllVersionPacksMajorAndMinor)
{
    EXPECT_EQ(CVzPaintManager::stat_GetDllVersion(kMissingLibrary), 0u);
    // A DLL without DllGetVersion reports no version.
    EXPECT_EQ(CVzPaintManager::stat_GetDllVersion(L"kernel32.dll"), 0u);
    // The high word holds the major version. The process may load version 5 or 6, depending on its
    // manifest, so the check gives a lower limit.
    EXPECT_GE(HIWORD(CVzPaintManager::stat_GetDllVersion(L"COMCTL32.DLL")), 5);
}

TEST_F(BindingsTest, XpColorSchemeFromThemeAndColorNames)
{
    // 0 stands for no known scheme. The theme file is matched without regard to case, and both
    // names count: Metallic gives 3 with Luna but 0 with Royale.
    const struct
    {
        LPCWSTR file;
        LPCWSTR color;
        int expected;
    } rows[] = {
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"NormalColor", 1},
        {L"c:\\windows\\resources\\themes\\luna\\luna.msstyles", L"HomeStead", 2},
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"Metallic", 3},
        {L"C:\\WINDOWS\\Resources\\Themes\\Royale\\Royale.msstyles", L"NormalColor", 4},
        {L"C:\\WINDOWS\\Resources\\Themes\\Royale\\Royale.msstyles", L"Metallic", 0},
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"Other", 0},
        {L"C:\\WINDOWS\\Resources\\Themes\\Aero\\Aero.msstyles", L"NormalColor", 0},
        {L"", L"", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CVzPaintManager::CVzPaintManagerAutoPtr::ClassifyXpColorScheme(row.file, row.color),
                  row.expected)
            << testing::PrintToString(std::wstring(row.file)) << " " << testing::PrintToString(std::wstring(row.color));
}

TEST_F(BindingsTest, HolderDetectsSchemeAndTaskBandColours)
{
    // One holder goes through three detections, so a later run must also overwrite what the
    // earlier one stored.
    CVzPaintManager::CVzPaintManagerAutoPtr holder;
    UseFakes(holder.m_uxTheme);
    g_fake.themeFile = L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    g_fake.colorName = L"Metallic";

    // Themed, every colour readable.
    g_fake.appThemed = TRUE;
    g_fake.colorsAvailable = 7;
    holder.DetectXpVisualStyle();
    EXPECT_EQ(holder.m_nXpColorScheme, 3);
    EXPECT_TRUE(holder.m_bTaskBandColorsValid);
    // The fake answers with the property number, so slot 0 was asked for as 3804 and slot 6 as
    // 3823.
    EXPECT_EQ(holder.m_clrTaskBand[0], 3804u);
    EXPECT_EQ(holder.m_clrTaskBand[6], 3823u);
    EXPECT_EQ(g_fake.openedClasses, std::vector<std::wstring>{L"TASKBAND"});
    // The TASKBAND handle is needed just for the reads; it is closed again and does not stay in
    // the cache.
    EXPECT_EQ(g_fake.closed.size(), 1u);
    EXPECT_EQ(holder.m_uxTheme.GetCachedTheme(), nullptr);

    // One colour short: the set is not valid.
    g_fake.colorsAvailable = 6;
    holder.DetectXpVisualStyle();
    EXPECT_FALSE(holder.m_bTaskBandColorsValid);

    // A classic desktop: no scheme, no colours, nothing opened.
    g_fake.appThemed = FALSE;
    g_fake.colorsAvailable = 7;
    holder.DetectXpVisualStyle();
    EXPECT_EQ(holder.m_nXpColorScheme, 0);
    EXPECT_FALSE(holder.m_bTaskBandColorsValid);
    // Both entries come from the two themed runs; this run added none.
    EXPECT_EQ(g_fake.openedClasses.size(), 2u);
}

} // namespace
