/*
 * Goes from window to command profile name to icon, and treats an icon object without a picture as
 * no icon.
 */
#include "toolkit/bars/docking/VzBarTabIcon.h"

#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"

CVzCmdIcon* FindBarTabIcon(HWND hWndStrip, UINT nCmdId)
{
    LPCTSTR lpszProfile = hWndStrip ? g_CmdManager->ProfileNameFromWnd(hWndStrip) : nullptr;
    CVzCmdIcon* pIcon = lpszProfile ? g_CmdManager->CmdGetIconPtr(lpszProfile, nCmdId) : nullptr;
    return pIcon && !pIcon->IsEmpty() ? pIcon : nullptr;
}
