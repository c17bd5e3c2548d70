// Sections: construction and detection, installing themes, bridges, system changes. The
// synchronisation with other holders is in VzPaintManagerAutoPtrSync.cpp.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/docking/VzDockOuterBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/VzPmBridge.h"
#include "toolkit/bars/commandbars/VzStatusControlBar.h"
#include "toolkit/bars/tabs/VzTabMdiWnd.h"

// This holder is built during static initialisation, so the system checks in its constructor run
// before the program's own start-up code. The theme is not created then; it waits for the first
// request through one of the accessors below.
CVzPaintManager::CVzPaintManagerAutoPtr g_PaintManagerHolder;

CVzPaintManager* CVzPaintManager::stat_GetPaintManagerThunk()
{
    return g_PaintManagerHolder.GetPaintManager();
}

// The result can be null when the default theme could not be built, so callers must be ready for
// that.
CVzPaintManager* GetPaintManager()
{
    return CVzPaintManager::stat_GetPaintManagerThunk();
}

namespace {

constexpr int kWheelLinesDefault = 3;
constexpr int kWheelLinesMinimum = 2;
// 8-bit palette modes fall below this limit, while 15- and 16-bit high-colour modes meet it.
constexpr int kLayeredMinimumBitsPerPixel = 15;

// The outer dock bars in the order that decides which one is a frame's designated window.
constexpr UINT kDockBarIds[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                AFX_IDW_DOCKBAR_RIGHT};

// A frame's bar by its standard id: the bars are the frame's children under those ids.
CWnd* FindFrameBar(CFrameWnd* pFrame, UINT nId)
{
    // Only permanent MFC objects are returned, because a temporary wrapper would be a plain CWnd
    // and fail the callers' IsKindOf tests. A missing bar and a child without an MFC object both
    // give null.
    return CWnd::FromHandlePermanent(::GetDlgItem(pFrame->GetSafeHwnd(), int(nId)));
}

// The result is null when the module does not export the name, so each loaded pointer needs a test
// before use.
template <class Proc> Proc LoadEntry(HMODULE hModule, const char* name)
{
    return reinterpret_cast<Proc>(::GetProcAddress(hModule, name));
}

// The system's own version: GetVersionExW is what the version flags are defined over.
OSVERSIONINFOW QuerySystemVersion()
{
    OSVERSIONINFOW version = {};
    // GetVersionExW fails unless the structure size is filled in first.
    version.dwOSVersionInfoSize = sizeof(version);
    // A failed query leaves the version at 0.0 on the NT platform. That sets kOsNt but none of the
    // "or later" flags, so features that depend on them stay off.
    if (!::GetVersionExW(&version))
        version.dwPlatformId = VER_PLATFORM_WIN32_NT;
    return version;
}

} // namespace

// ---- Construction and detection ----

CVzPaintManager::CVzPaintManagerAutoPtr::CVzPaintManagerAutoPtr()
    : m_strOsDescription(L"Unknown"),
      m_nMsgPaintManagerChanged(
          ::RegisterWindowMessageW(L"CVzPaintManager::CVzPaintManagerAutoPtr::m_nMsgPaintManagerChanged"))
{
    // The order matters. The version flags decide whether the blending library is loaded and
    // whether layered windows are considered, and RefreshLayeredFlag also needs the
    // UpdateLayeredWindow entry. LoadWindowEntries declares the process DPI-aware, which has to
    // come before DetectDpi or the system may report a virtualised 96 DPI.
    DetectVersion(QuerySystemVersion());
    DetectXpVisualStyle();
    LoadImageBlendingEntries();
    LoadWindowEntries();
    DetectDpi();
    RefreshLayeredFlag();
}

CVzPaintManager::CVzPaintManagerAutoPtr::~CVzPaintManagerAutoPtr()
{
    // The bridges are only dropped from the list, not deleted; they belong to whoever installed
    // them.
    m_bridges.RemoveAll();
    // The theme goes before the libraries are released, so entry points taken from them are still
    // valid while its destructor runs.
    delete m_pTheme;
    m_pTheme = nullptr;
    if (m_hMsimg32)
        ::FreeLibrary(m_hMsimg32);
    if (m_hUser32)
        ::FreeLibrary(m_hUser32);
}

// Turns the version into two flag words, with exact releases and "or later" ranges kept as
// separate bits. Version 6.1, for example, sets kOsNt together with the NT4, 2000, XP, Vista and
// Windows 7 "or later" bits and kOsNt6Minor, but neither kOsWinXP nor kOsVista.
void CVzPaintManager::CVzPaintManagerAutoPtr::DetectVersion(const OSVERSIONINFOW& version)
{
    m_osVersion = version;
    m_nOsFlagsA = 0;
    m_nOsFlagsB = 0;
    const DWORD major = version.dwMajorVersion;
    const DWORD minor = version.dwMinorVersion;
    CString name;
    switch (version.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        m_nOsFlagsA |= kOsWin32s;
        name = L"Win32s";
        break;
    case VER_PLATFORM_WIN32_WINDOWS:
        m_nOsFlagsA |= kOsWin9x;
        if (major == 4 && minor == 0)
            m_nOsFlagsA |= kOsWin95;
        if (major == 4 && minor > 0)
            m_nOsFlagsA |= kOsWin98;
        // Version 4.0 gets kOsWin95 alone, while 4.10 gets both kOsWin98 and this flag. The name
        // built below relies on the flag being settled here.
        if (major > 4 || (major == 4 && minor > 0))
            m_nOsFlagsA |= kOsWin9xAbove95;
        name = L"Windows ";
        if (!(m_nOsFlagsA & kOsWin9xAbove95))
            name += L"95";
        else
            name += (major == 4 && minor > 0) ? L"98" : L"98 or later";
        break;
    case VER_PLATFORM_WIN32_NT:
        m_nOsFlagsA |= kOsNt;
        if (major == 4)
            m_nOsFlagsA |= kOsNt4;
        if (major == 5 && minor == 0)
            m_nOsFlagsA |= kOsWin2000;
        if (major == 5 && minor == 1)
            m_nOsFlagsB |= kOsWinXP;
        if (major >= 4)
            m_nOsFlagsB |= kOsNt4OrLater;
        if (major >= 5)
            m_nOsFlagsB |= kOsWin2000OrLater;
        // Version 5.0 is Windows 2000 and is left out; 5.1, 5.2 and everything from 6.0 up count.
        if (major >= 5 && !(major == 5 && minor == 0))
            m_nOsFlagsB |= kOsWinXPOrLater;
        if (major == 6 && minor == 0)
            m_nOsFlagsB |= kOsVista;
        if (major >= 6)
            m_nOsFlagsB |= kOsVistaOrLater;
        if (major == 6 && minor != 0)
            m_nOsFlagsB |= kOsNt6Minor;
        if (major >= 6 && minor >= 1)
            m_nOsFlagsB |= kOsWin7OrLater;
        if (major == 6)
            name = minor == 0 ? L"Windows Vista" : L"Windows 7";
        else if (major == 5)
            name = minor == 0 ? L"Windows 2000" : (minor == 1 ? L"Windows XP" : L"");
        else
            name = L"Windows NT";
        break;
    default:
        break;
    }
    m_strOsDescription.Format(L"%s v.%lu.%lu (build %lu) %s", static_cast<LPCWSTR>(name), major, minor,
                              version.dwBuildNumber, version.szCSDVersion);
    // The 9x and Win32s branches never touch the second flag word, so those systems lose this
    // scaling flag too, as does NT 4.
    if (!(m_nOsFlagsB & kOsWin2000OrLater))
        m_nScalingFlags &= BYTE(~kScaleNcScrollBars);
}

// Both strings are lowered first, so the comparison ignores case, and the theme file may be a full
// path because only a substring is sought. A path ending in "Luna.msstyles" with the colour
// "HomeStead" gives 2. Any unknown file or colour gives 0.
int CVzPaintManager::CVzPaintManagerAutoPtr::ClassifyXpColorScheme(LPCWSTR lpszThemeFile,
                                                                   LPCWSTR lpszColorName)
{
    CString file(lpszThemeFile), color(lpszColorName);
    file.MakeLower();
    color.MakeLower();
    if (file.Find(L"luna.msstyles") >= 0) {
        if (color == L"normalcolor")
            return 1;
        if (color == L"homestead")
            return 2;
        if (color == L"metallic")
            return 3;
        return 0;
    }
    if (file.Find(L"royale.msstyles") >= 0 && color == L"normalcolor")
        return 4;
    return 0;
}

void CVzPaintManager::CVzPaintManagerAutoPtr::DetectXpVisualStyle()
{
    // Both results are reset first, so each early return below leaves "no scheme" and "no colours"
    // behind.
    m_bTaskBandColorsValid = false;
    m_nXpColorScheme = 0;
    if (!m_uxTheme.IsAppThemed())
        return;
    WCHAR file[MAX_PATH] = {}, color[MAX_PATH] = {};
    if (m_uxTheme.GetCurrentThemeName(file, MAX_PATH, color, MAX_PATH, nullptr, 0) == S_OK)
        m_nXpColorScheme = ClassifyXpColorScheme(file, color);
    if (!m_uxTheme.OpenThemeForWindow(::GetDesktopWindow(), L"TASKBAND"))
        return;
    constexpr int kTaskBandPart = 2;
    int nRead = 0;
    // Reading stops at the first colour that fails. The set counts as valid only when it is
    // complete: if the third read fails, nRead stays at 2 and the flag stays false, even though
    // two entries were written.
    while (nRead < kTaskBandColorCount &&
           m_uxTheme.GetThemeColor(kTaskBandPart, 0, kTaskBandColorProperties[nRead], &m_clrTaskBand[nRead]) ==
               S_OK)
        ++nRead;
    m_bTaskBandColorsValid = nRead == kTaskBandColorCount;
    m_uxTheme.CloseCurrentTheme(false);
}

void CVzPaintManager::CVzPaintManagerAutoPtr::LoadImageBlendingEntries()
{
    if (!(m_nOsFlagsB & kOsWin2000OrLater))
        return;
    // The library stays loaded until the destructor, since the pointers taken from it are valid
    // only that long.
    m_hMsimg32 = ::LoadLibraryW(L"msimg32.dll");
    if (!m_hMsimg32)
        return;
    m_pfnGradientFill = LoadEntry<GradientFillProc>(m_hMsimg32, "GradientFill");
    m_pfnAlphaBlend = LoadEntry<AlphaBlendProc>(m_hMsimg32, "AlphaBlend");
    m_pfnAlphaDIBBlend = LoadEntry<AlphaDIBBlendProc>(m_hMsimg32, "AlphaDIBBlend");
    m_pfnTransparentBlt = LoadEntry<TransparentBltProc>(m_hMsimg32, "TransparentBlt");
    m_pfnTransparentDIBits = LoadEntry<TransparentDIBitsProc>(m_hMsimg32, "TransparentDIBits");
}

void CVzPaintManager::CVzPaintManagerAutoPtr::LoadWindowEntries()
{
    m_hUser32 = ::LoadLibraryW(L"user32.dll");
    if (!m_hUser32)
        return;
    m_pfnAnimateWindow = LoadEntry<AnimateWindowProc>(m_hUser32, "AnimateWindow");
    m_pfnSetLayeredWindowAttributes =
        LoadEntry<SetLayeredWindowAttributesProc>(m_hUser32, "SetLayeredWindowAttributes");
    m_pfnUpdateLayeredWindow = LoadEntry<UpdateLayeredWindowProc>(m_hUser32, "UpdateLayeredWindow");
    m_pfnPrintWindow = LoadEntry<PrintWindowProc>(m_hUser32, "PrintWindow");
    using SetProcessDPIAwareProc = BOOL(WINAPI*)();
    // The function exists only from Windows Vista on. Looking it up by name instead of linking to
    // it lets the program start on older systems.
    if (auto setDpiAware = LoadEntry<SetProcessDPIAwareProc>(m_hUser32, "SetProcessDPIAware"))
        setDpiAware();
}

void CVzPaintManager::CVzPaintManagerAutoPtr::DetectDpi()
{
    HDC hScreen = ::GetWindowDC(nullptr);
    if (!hScreen)
        return;
    m_nDpiX = ::GetDeviceCaps(hScreen, LOGPIXELSX);
    m_nDpiY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    m_nDpiAverage = (m_nDpiX + m_nDpiY) / 2;
    ::ReleaseDC(nullptr, hScreen);
}

// Runs again on setting and display changes, so a program started in 256 colours gains layered
// windows once the depth rises, say from 8 to 16 bits.
void CVzPaintManager::CVzPaintManagerAutoPtr::RefreshLayeredFlag()
{
    // Once possible it stays possible: a display change to fewer colours does not retract it.
    if ((m_nOsFlagsB & kOsWin2000OrLater) &&
        CVzPaintManager::stat_GetScreenBitsPerPixel() >= kLayeredMinimumBitsPerPixel &&
        m_pfnUpdateLayeredWindow)
        m_bLayeredWindowsPossible = true;
}

// ---- Installing themes ----

CVzPaintManager* CVzPaintManager::CVzPaintManagerAutoPtr::GetPaintManager()
{
    // The theme is created on first use. During an installation m_pTheme is already set, so code
    // called from the Init steps gets the theme being set up and does not start a second
    // installation. If creation failed, the next call tries again.
    if (!m_pTheme)
        SetGlobalTheme(nullptr);
    return m_pTheme;
}

// Null asks for the default theme. The result is true when the requested theme is in place,
// including when it already was, and false when the call is refused or the default cannot be
// built. The old theme is deleted before its successor is announced, so nobody may keep a pointer
// to it across this call.
bool CVzPaintManager::CVzPaintManagerAutoPtr::SetGlobalTheme(CVzPaintManager* pTheme)
{
    if (m_nInstallDepth != 0) {
        // The holder owns what it is given, refused or not; the current theme stays as it is.
        if (pTheme != m_pTheme)
            delete pTheme;
        return false;
    }
    if (m_pTheme) {
        // This test must come before the delete, or the theme passed in would be destroyed and
        // then installed.
        if (m_pTheme == pTheme)
            return true;
        delete m_pTheme;
        m_pTheme = nullptr;
    }
    if (pTheme)
        m_pTheme = pTheme;
    else {
        try {
            m_pTheme = new CVzPaintManagerXP;
        } catch (CException* pException) {
            // MFC exceptions are thrown by pointer and must be released with Delete. Every failure
            // ends the same way, with m_pTheme still null.
            pException->Delete();
        } catch (...) {
        }
        if (!m_pTheme)
            return false;
    }
    // While the depth is raised, a nested SetGlobalTheme from the theme, the command manager, a
    // bridge or a peer is refused. It drops again only after the peers have been told.
    ++m_nInstallDepth;
    m_pTheme->InitFontsAndSystemColors();
    m_pTheme->InitColorMap();
    m_pTheme->InitDerivedColorsAndBrushes();
    // Command icons drop the state images they generated with the old theme. Before the command
    // manager's holder is built (static initialisation) there are no icons to tell.
    if (g_CmdManager.GetManager())
        g_CmdManager.OnPaintManagerChanged();
    CVzPaintManager* pInstalled = m_pTheme;
    NotifyBridges([pInstalled](CVzPmBridge* pBridge) { pBridge->OnPaintManagerChanged(pInstalled); });
    BroadcastToPeers(nullptr);
    --m_nInstallDepth;
    return true;
}

// ---- Bridges ----

void CVzPaintManager::CVzPaintManagerAutoPtr::InstallBridge(CVzPmBridge* pBridge, bool bAtTail)
{
    // List order is notification order, so a bridge added at the head hears changes before those
    // already there. Duplicates are not filtered: a bridge installed twice is notified twice and
    // must be uninstalled twice.
    if (bAtTail)
        m_bridges.AddTail(pBridge);
    else
        m_bridges.AddHead(pBridge);
}

void CVzPaintManager::CVzPaintManagerAutoPtr::UninstallBridge(CVzPmBridge* pBridge)
{
    if (POSITION pos = m_bridges.Find(pBridge))
        m_bridges.RemoveAt(pos);
}

template <class Notify> void CVzPaintManager::CVzPaintManagerAutoPtr::NotifyBridges(Notify notify)
{
    // The next entry is taken first so that a bridge may unregister itself from its notification.
    POSITION pos = m_bridges.GetHeadPosition();
    while (pos) {
        // GetNext moves pos on before the bridge is called. A bridge may therefore remove its own
        // entry, but must not remove the one after it, which pos already refers to.
        CVzPmBridge* pBridge = m_bridges.GetNext(pos);
        notify(pBridge);
    }
}

// ---- System changes ----

bool CVzPaintManager::CVzPaintManagerAutoPtr::ShouldHandleSystemChange(CWnd* pWnd) const
{
    // One window per frame drives the update, so that the theme rebuilds once and every bridge hears
    // the change once: the frame's toolkit status bar, else its first outer dock bar, else its MDI tab
    // window. A window of a frame with none of them, or of no frame, always passes.
    if (!m_bListening)
        return false;
    // A null window stands for a caller without one and passes as long as the holder is listening.
    if (!pWnd || pWnd->IsKindOf(RUNTIME_CLASS(CVzStatusControlBar)))
        return true;
    CFrameWnd* pFrame = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd)
                                                                  : pWnd->GetParentFrame();
    // A floating bar's frame stands for the frame it belongs to.
    if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)))
        pFrame = pFrame->GetParentFrame();
    // Other mini frames have no standard bars to choose from, so their windows pass as well.
    if (!pFrame || pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        return true;
    CWnd* pStatusBar = FindFrameBar(pFrame, AFX_IDW_STATUS_BAR);
    // A status bar of another class does not count, and the search goes on to the dock bars.
    if (pStatusBar && pStatusBar->IsKindOf(RUNTIME_CLASS(CVzStatusControlBar)))
        return pStatusBar == pWnd;
    // The first match settles the answer. In a frame with toolkit dock bars at the top and left
    // and no toolkit status bar, the top bar gets true and the left bar false.
    for (UINT nId : kDockBarIds) {
        CWnd* pDockBar = FindFrameBar(pFrame, nId);
        if (pDockBar && pDockBar->IsKindOf(RUNTIME_CLASS(CVzDockOuterBar)))
            return pDockBar == pWnd;
    }
    // Only the MDI tabs of the theme's tab look stand for the frame; a notebook-look strip does not.
    for (HWND hChild = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); hChild;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        const CVzTabMdiWnd* pTabs = DYNAMIC_DOWNCAST(CVzTabMdiWnd, CWnd::FromHandlePermanent(hChild));
        if (pTabs && pTabs->IsMdiTabs())
            return pTabs == pWnd;
    }
    return true;
}

void CVzPaintManager::CVzPaintManagerAutoPtr::OnSysColorChange(CWnd* pWnd)
{
    if (!ShouldHandleSystemChange(pWnd))
        return;
    CVzPaintManager* pTheme = GetPaintManager();
    if (!pTheme)
        return;
    // The theme updates itself before the bridges are called, so they can already read its new
    // colours. The three handlers below keep the same order.
    pTheme->OnSysColorChange();
    NotifyBridges([&](CVzPmBridge* pBridge) { pBridge->OnSysColorChange(pTheme, pWnd); });
}

void CVzPaintManager::CVzPaintManagerAutoPtr::OnSettingChange(CWnd* pWnd, UINT uFlags, LPCTSTR lpszSection)
{
    if (!ShouldHandleSystemChange(pWnd))
        return;
    RefreshLayeredFlag();
    // Dropping the cache is enough; the next GetWheelScrollLines call reads the setting again.
    m_bWheelLinesCached = false;
    CVzPaintManager* pTheme = GetPaintManager();
    if (!pTheme)
        return;
    pTheme->OnSettingChange(uFlags, lpszSection);
    NotifyBridges([&](CVzPmBridge* pBridge) { pBridge->OnSettingChange(pTheme, pWnd, uFlags, lpszSection); });
}

void CVzPaintManager::CVzPaintManagerAutoPtr::OnDisplayChange(CWnd* pWnd, int nBitsPerPixel, int cx, int cy)
{
    if (!ShouldHandleSystemChange(pWnd))
        return;
    RefreshLayeredFlag();
    m_bWheelLinesCached = false;
    CVzPaintManager* pTheme = GetPaintManager();
    if (!pTheme)
        return;
    pTheme->OnDisplayChange(nBitsPerPixel, cx, cy);
    NotifyBridges(
        [&](CVzPmBridge* pBridge) { pBridge->OnDisplayChange(pTheme, pWnd, nBitsPerPixel, cx, cy); });
}

void CVzPaintManager::CVzPaintManagerAutoPtr::OnThemeChanged(CWnd* pWnd, WPARAM wParam, LPARAM lParam)
{
    if (!ShouldHandleSystemChange(pWnd))
        return;
    m_bWheelLinesCached = false;
    CVzPaintManager* pTheme = GetPaintManager();
    if (!pTheme)
        return;
    pTheme->OnThemeChanged(wParam, lParam);
    NotifyBridges([&](CVzPmBridge* pBridge) { pBridge->OnThemeChanged(pTheme, pWnd, wParam, lParam); });
}

int CVzPaintManager::CVzPaintManagerAutoPtr::GetWheelScrollLines()
{
    if (m_bWheelLinesCached)
        return m_nWheelLines;
    m_nWheelLines = kWheelLinesDefault;
    // Set before the query, so a failed call is not repeated each time; the default of 3 then
    // holds until a system change clears the flag.
    m_bWheelLinesCached = true;
    // Windows 95 does not support this query and keeps the default.
    if (!(m_nOsFlagsA & kOsWin95)) {
        UINT lines = 0;
        // Small settings are raised to the minimum: 0 or 1 becomes 2, while 3 stays 3.
        if (::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
            m_nWheelLines = lines < UINT(kWheelLinesMinimum) ? kWheelLinesMinimum : int(lines);
    }
    return m_nWheelLines;
}
