// The mix-in by which a window takes part in theming: it registers with the global holder, asks it
// for the theme when painting, and hears when the theme is replaced or the system's looks change.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

class CVzPmBridge
{
public:
    virtual ~CVzPmBridge() = default;

    virtual void RegisterBridge(bool bAtTail) = 0;
    virtual void UnregisterBridge() = 0;
    virtual HWND GetBridgeWindow() const = 0;
    virtual CVzPaintManager* GetBridgePaintManager() = 0;
    // Recalculates the window's frame and redraws it all when the new theme is this bridge's.
    virtual void OnPaintManagerChanged(CVzPaintManager* pTheme);
    virtual void OnSysColorChange(CVzPaintManager* pTheme, CWnd* pSource) {}
    virtual void OnSettingChange(CVzPaintManager* pTheme, CWnd* pSource, UINT uFlags, LPCTSTR lpszSection) {}
    virtual void OnDisplayChange(CVzPaintManager* pTheme, CWnd* pSource, int nBitsPerPixel, int cx, int cy) {}
    virtual void OnThemeChanged(CVzPaintManager* pTheme, CWnd* pSource, WPARAM wParam, LPARAM lParam) {}
};
