// CVzSystemMenuHost: the stand-in over the system's menu tracking and the installed host.
#include "VzSystemMenuHost.h"

namespace {

CVzSystemMenuHost* g_pInstalledHost = nullptr;

CVzSystemMenuHost& StandIn()
{
    static CVzSystemMenuHost host;
    return host;
}

} // namespace

bool CVzSystemMenuHost::IsMenuOpen() const
{
    return m_bTracking;
}

void CVzSystemMenuHost::CloseOpenMenus()
{
    if (m_bTracking)
        ::EndMenu();
}

bool CVzSystemMenuHost::TrackSystemMenu(HWND hWnd, HMENU hSystemMenu, POINT point, DWORD dwTrackFlags)
{
    UINT nFlags = TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_TOPALIGN;
    // The low four bits hold the alignment as one value: 0x40000043 gives 3, mirrored, while
    // 0x40000044 gives 4, left-aligned.
    nFlags |= (dwTrackFlags & 0xF) == kAlignMirrored ? TPM_RIGHTALIGN | TPM_LAYOUTRTL : TPM_LEFTALIGN;
    // Tracking runs its own message loop, so code called meanwhile can see this flag and close the
    // menu.
    m_bTracking = true;
    ::SetLastError(ERROR_SUCCESS);
    const UINT nCommand = UINT(::TrackPopupMenuEx(hSystemMenu, nFlags, point.x, point.y, hWnd, NULL));
    // With TPM_RETURNCMD zero means either dismissal or failure; only the last error, cleared
    // beforehand, tells them apart.
    const bool bShown = nCommand != 0 || ::GetLastError() == ERROR_SUCCESS;
    m_bTracking = false;
    if (nCommand != 0 && ::IsWindow(hWnd))
        ::PostMessage(hWnd, WM_SYSCOMMAND, nCommand, MAKELPARAM(point.x, point.y));
    return bShown;
}

CVzSystemMenuHost& CVzSystemMenuHost::stat_Get()
{
    return g_pInstalledHost != nullptr ? *g_pInstalledHost : StandIn();
}

CVzSystemMenuHost* CVzSystemMenuHost::stat_Install(CVzSystemMenuHost* pHost)
{
    CVzSystemMenuHost* pPrevious = g_pInstalledHost;
    g_pInstalledHost = pHost;
    return pPrevious;
}
