// The tab-stop walk of CVzResizableDialog: one order over a top-level window and every nested dialog
// in it, so Tab leaves a child page for the next control of its parent and wraps at the ends.
#include "toolkit/controls/dialogs/VzResizableDialog.h"

namespace {

bool HasStyles(HWND hWnd, DWORD dwWanted)
{
    const DWORD dwStyle = DWORD(::GetWindowLong(hWnd, GWL_STYLE));
    return (dwStyle & dwWanted) == dwWanted && !(dwStyle & WS_DISABLED);
}

bool IsTabStop(HWND hWnd)
{
    return HasStyles(hWnd, WS_TABSTOP | WS_VISIBLE);
}

bool IsNestedContainer(HWND hWnd)
{
    const bool bControlParent = (::GetWindowLong(hWnd, GWL_STYLE) & DS_CONTROL) != 0 ||
                                (::GetWindowLong(hWnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
    return bControlParent && HasStyles(hWnd, WS_VISIBLE);
}

// From the candidate on along its siblings: the first tab stop, looking inside nested dialogs.
HWND ScanFrom(HWND hWndRoot, HWND hWndCandidate, bool bBackwards)
{
    const UINT nNext = bBackwards ? GW_HWNDPREV : GW_HWNDNEXT;
    for (HWND hWnd = hWndCandidate; hWnd != NULL; hWnd = ::GetWindow(hWnd, nNext)) {
        if (IsNestedContainer(hWnd)) {
            if (const HWND hFound =
                    CVzResizableDialog::stat_FindNextTabStop(hWndRoot, hWnd, NULL, bBackwards))
                return hFound;
        } else if (IsTabStop(hWnd)) {
            return hWnd;
        }
    }
    return NULL;
}

} // namespace

HWND CVzResizableDialog::stat_FindNextTabStop(HWND hWndRoot, HWND hWndContainer, HWND hWndCurrent,
                                              bool bBackwards)
{
    if (hWndCurrent == NULL) {
        HWND hStart = ::GetWindow(hWndContainer, GW_CHILD);
        if (bBackwards && hStart != NULL)
            hStart = ::GetWindow(hStart, GW_HWNDLAST);
        return ScanFrom(hWndRoot, hStart, bBackwards);
    }
    if (!::IsChild(hWndRoot, hWndCurrent))
        return NULL;
    HWND hCandidate = ::GetWindow(hWndCurrent, bBackwards ? GW_HWNDPREV : GW_HWNDNEXT);
    if (hCandidate == NULL) {
        const HWND hParent = ::GetParent(hWndCurrent);
        hCandidate = hParent == hWndRoot ? ::GetWindow(hWndCurrent, bBackwards ? GW_HWNDLAST : GW_HWNDFIRST)
                                         : ::GetWindow(hParent, bBackwards ? GW_HWNDPREV : GW_HWNDNEXT);
    }
    if (const HWND hFound = ScanFrom(hWndRoot, hCandidate, bBackwards))
        return hFound;
    // Climb: the rest of each enclosing level, and at the top the whole tree again from its start.
    for (HWND hWnd = hWndCurrent;;) {
        hWnd = ::GetParent(hWnd);
        if (hWnd == NULL || hWnd == hWndRoot)
            return stat_FindNextTabStop(hWndRoot, hWndRoot, NULL, bBackwards);
        if (const HWND hFound = stat_FindNextTabStop(hWndRoot, ::GetParent(hWnd), hWnd, bBackwards))
            return hFound;
    }
}
