// The customize site's entry for the menus; null until the command bars' customize site sets it.
#include "toolkit/menus/site/VzMenuNodeSite.h"

CVzMenuNodeSite* (*CVzMenuNodeSite::pfnFromWindow)(HWND) = nullptr;

CVzMenuNodeSite& CVzMenuNodeSite::stat_For(HWND hWnd)
{
    static CVzMenuNodeSite defaultSite;
    CVzMenuNodeSite* pSite = pfnFromWindow ? pfnFromWindow(hWnd) : nullptr;
    return pSite ? *pSite : defaultSite;
}
