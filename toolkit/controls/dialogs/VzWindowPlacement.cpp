// The profile form of a window placement. Only the normal rectangle, show command and flags are kept:
// a restore leaves the window's own minimised and maximised positions alone.
#include "toolkit/controls/dialogs/VzWindowPlacement.h"

namespace {

// Turns a window placement into six comma-separated numbers in the application's profile and back.
// Saving and loading share this format, so a change to it affects both and the texts already
// stored. Both check the names, the window and the application object before touching the profile,
// and both read the window's live placement: saving to write it out, loading as the base for the
// stored values.
constexpr LPCTSTR kPlacementFormat = _T("%d,%d,%d,%d,%d,%d");
// Must equal the number of conversions in the format: it sizes the value array and is what a
// complete parse has to return.
constexpr int kPlacementFieldCount = 6;

bool IsUsableName(LPCTSTR lpszName)
{
    return lpszName != NULL && *lpszName != 0;
}

bool IsUsableTarget(HWND hWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    return IsUsableName(lpszSection) && IsUsableName(lpszEntry) && hWnd != NULL && ::IsWindow(hWnd);
}

} // namespace

bool GetWindowPlacementSafe(HWND hWnd, WINDOWPLACEMENT& placement)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return false;
    placement = {};
    // GetWindowPlacement needs the length filled in before the call.
    placement.length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(hWnd, &placement) != FALSE;
}

bool SetWindowPlacementSafe(HWND hWnd, const WINDOWPLACEMENT& placement)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return false;
    return ::SetWindowPlacement(hWnd, &placement) != FALSE;
}

bool LoadWindowPlacementFromProfile(HWND hWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry, bool bForceHidden)
{
    CWinApp* pApp = AfxGetApp();
    if (!IsUsableTarget(hWnd, lpszSection, lpszEntry) || pApp == NULL)
        return false;
    const CString strPlacement = pApp->GetProfileString(lpszSection, lpszEntry, _T(""));
    if (strPlacement.IsEmpty())
        return false;
    WINDOWPLACEMENT placement;
    if (!GetWindowPlacementSafe(hWnd, placement))
        return false;
    int nValues[kPlacementFieldCount] = {};
    // All six numbers must parse: "10,20,410" yields 3 and is not applied, while
    // "10,20,410,320,1,0" gives a normal rectangle 400 wide and 300 high, shown normally.
    if (_stscanf(strPlacement, kPlacementFormat, &nValues[0], &nValues[1], &nValues[2], &nValues[3],
                 &nValues[4], &nValues[5]) == kPlacementFieldCount) {
        placement.rcNormalPosition = {nValues[0], nValues[1], nValues[2], nValues[3]};
        // Forcing SW_HIDE restores the rectangle without making the window visible.
        placement.showCmd = bForceHidden ? SW_HIDE : UINT(nValues[4]);
        placement.flags = UINT(nValues[5]);
        SetWindowPlacementSafe(hWnd, placement);
    }
    ::RedrawWindow(hWnd, NULL, NULL,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    return true;
}

bool SaveWindowPlacementToProfile(HWND hWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    CWinApp* pApp = AfxGetApp();
    WINDOWPLACEMENT placement;
    // The placement is filled by the last test, so it is read below only after that call
    // succeeded.
    if (!IsUsableTarget(hWnd, lpszSection, lpszEntry) || pApp == NULL ||
        !GetWindowPlacementSafe(hWnd, placement))
        return false;
    CString strPlacement;
    strPlacement.Format(kPlacementFormat, placement.rcNormalPosition.left, placement.rcNormalPosition.top,
                        placement.rcNormalPosition.right, placement.rcNormalPosition.bottom,
                        int(placement.showCmd), int(placement.flags));
    return pApp->WriteProfileString(lpszSection, lpszEntry, strPlacement) != FALSE;
}
