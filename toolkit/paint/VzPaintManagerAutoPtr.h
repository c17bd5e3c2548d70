// The process-wide holder of the current theme: it detects what the toolkit asks about the system
// (Windows version, DPI, optional entry points loaded at run time), installs themes, keeps the
// bridges of the themed windows and funnels system changes to the theme and to every bridge.
#pragma once

#include "toolkit/paint/VzDWM.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPmSynchronizeSink.h"
#include "toolkit/paint/VzUxTheme.h"

class CVzPmBridge;

class CVzPaintManager::CVzPaintManagerAutoPtr : public CVzPmSynchronizeSink
{
public:
    using GradientFillProc = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
    using AlphaBlendProc = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    using AlphaDIBBlendProc = BOOL(WINAPI*)(HDC, int, int, int, int, const void*, const BITMAPINFO*, UINT,
                                            int, int, int, int, BLENDFUNCTION);
    using TransparentBltProc = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
    using TransparentDIBitsProc = BOOL(WINAPI*)(HDC, int, int, int, int, const void*, const BITMAPINFO*, UINT,
                                                int, int, int, int, UINT);
    using AnimateWindowProc = BOOL(WINAPI*)(HWND, DWORD, DWORD);
    using SetLayeredWindowAttributesProc = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    using UpdateLayeredWindowProc = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                                  BLENDFUNCTION*, DWORD);
    using PrintWindowProc = BOOL(WINAPI*)(HWND, HDC, UINT);

    // OS flags A.
    static constexpr BYTE kOsWin32s = 0x01, kOsWin9x = 0x02, kOsWin95 = 0x04, kOsWin98 = 0x08,
                          kOsWin9xAbove95 = 0x10, kOsNt = 0x20, kOsNt4 = 0x40, kOsWin2000 = 0x80;
    // OS flags B.
    static constexpr BYTE kOsWinXP = 0x01, kOsNt4OrLater = 0x02, kOsWin2000OrLater = 0x04,
                          kOsWinXPOrLater = 0x08, kOsVista = 0x10, kOsVistaOrLater = 0x20, kOsNt6Minor = 0x40,
                          kOsWin7OrLater = 0x80;
    // Scaling flags: bits 0 to 2 the axes, bit 3 the non-client scroll-bar replacement.
    static constexpr BYTE kScaleAllAxes = 0x07, kScaleNcScrollBars = 0x08;
    static constexpr int kDefaultDpi = 96;
    // The task-band colours read by the XP colour-scheme detection, in this order.
    static constexpr int kTaskBandColorCount = 7;
    static constexpr int kTaskBandColorProperties[kTaskBandColorCount] = {3804, 3805, 3806, 3807,
                                                                          3808, 3821, 3823};

    CVzPaintManagerAutoPtr();
    CVzPaintManagerAutoPtr(const CVzPaintManagerAutoPtr&) = delete;
    CVzPaintManagerAutoPtr& operator=(const CVzPaintManagerAutoPtr&) = delete;
    ~CVzPaintManagerAutoPtr() override;

    CVzPaintManager* GetPaintManager();
    // Takes ownership of the theme (null: a new default theme). False when refused during another
    // install, or when no default theme can be made; a refused theme is deleted, never leaked.
    bool SetGlobalTheme(CVzPaintManager* pTheme);

    void InstallBridge(CVzPmBridge* pBridge, bool bAtTail);
    void UninstallBridge(CVzPmBridge* pBridge);
    INT_PTR GetBridgeCount() const { return m_bridges.GetCount(); }

    // The system-change entry points the designated window of a frame calls.
    bool ShouldHandleSystemChange(CWnd* pWnd) const;
    void OnSysColorChange(CWnd* pWnd);
    void OnSettingChange(CWnd* pWnd, UINT uFlags, LPCTSTR lpszSection);
    void OnDisplayChange(CWnd* pWnd, int nBitsPerPixel, int cx, int cy);
    void OnThemeChanged(CWnd* pWnd, WPARAM wParam, LPARAM lParam);

    int GetWheelScrollLines();

    // Synchronisation with the holders of other modules: only the theme's run-time class travels.
    IStream* CreateSyncStream(HGLOBAL hGlobal) override;
    void ApplySyncStream(IStream* pStream) override;
    // Stores the current theme's class and settings, or loads and installs a theme so stored. With
    // bThrow a failure is thrown on, else it answers false.
    virtual bool SerializeTheme(CArchive& ar, bool bThrow);

    // Fills the XP colour scheme and the task-band colours from the visual-styles binding.
    void DetectXpVisualStyle();
    // 1 Luna blue, 2 Luna olive, 3 Luna silver, 4 Royale, 0 anything else, from the names that
    // GetCurrentThemeName reports.
    static int ClassifyXpColorScheme(LPCWSTR lpszThemeFile, LPCWSTR lpszColorName);

    // Builds the OS flags and description from a version record (the constructor passes the system's).
    void DetectVersion(const OSVERSIONINFOW& version);
    bool IsInstalling() const { return m_nInstallDepth != 0; }

    // What the rest of the toolkit reads directly.
    CString m_strOsDescription;
    OSVERSIONINFOW m_osVersion;
    BYTE m_nOsFlagsA = 0;
    BYTE m_nOsFlagsB = 0;
    int m_nDpiX = kDefaultDpi;
    int m_nDpiY = kDefaultDpi;
    int m_nDpiAverage = kDefaultDpi;
    BYTE m_nScalingFlags = kScaleAllAxes | kScaleNcScrollBars;
    const UINT m_nMsgPaintManagerChanged;
    bool m_bTaskBandColorsValid = false;
    COLORREF m_clrTaskBand[kTaskBandColorCount] = {};
    CVzUxTheme m_uxTheme;
    CVzDWM m_dwm;
    // 0 none, 1 Luna blue, 2 Luna olive, 3 Luna silver, 4 Royale.
    int m_nXpColorScheme = 0;
    bool m_bListening = true;
    HMODULE m_hMsimg32 = nullptr;
    GradientFillProc m_pfnGradientFill = nullptr;
    AlphaBlendProc m_pfnAlphaBlend = nullptr;
    AlphaDIBBlendProc m_pfnAlphaDIBBlend = nullptr;
    TransparentBltProc m_pfnTransparentBlt = nullptr;
    TransparentDIBitsProc m_pfnTransparentDIBits = nullptr;
    HMODULE m_hUser32 = nullptr;
    AnimateWindowProc m_pfnAnimateWindow = nullptr;
    SetLayeredWindowAttributesProc m_pfnSetLayeredWindowAttributes = nullptr;
    UpdateLayeredWindowProc m_pfnUpdateLayeredWindow = nullptr;
    PrintWindowProc m_pfnPrintWindow = nullptr;
    bool m_bLayeredWindowsPossible = false;

private:
    void LoadImageBlendingEntries();
    void LoadWindowEntries();
    void DetectDpi();
    void RefreshLayeredFlag();
    template <class Notify> void NotifyBridges(Notify notify);

    CVzPaintManager* m_pTheme = nullptr;
    CTypedPtrList<CPtrList, CVzPmBridge*> m_bridges;
    bool m_bWheelLinesCached = false;
    int m_nWheelLines = 0;
    int m_nInstallDepth = 0;
};

extern CVzPaintManager::CVzPaintManagerAutoPtr g_PaintManagerHolder;
