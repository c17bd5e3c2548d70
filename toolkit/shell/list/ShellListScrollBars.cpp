#include "toolkit/shell/list/ShellListScrollBars.h"

int CVzNCSB<CVzShellListCtrl>::ScrollUnit(bool bHorizontal)
{
    const DWORD dwView = GetStyle() & LVS_TYPEMASK;
    if (bHorizontal ? dwView != LVS_LIST : dwView != LVS_REPORT)
        return 1;
    CRect rcRow;
    if (GetItemCount() > 0 && GetItemRect(GetTopIndex(), rcRow, LVIR_BOUNDS))
        return bHorizontal ? rcRow.Width() : rcRow.Height();
    if (bHorizontal)
        return 1;
    // No rows to measure: a row is as high as a line of the list's font.
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetFont());
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(pOldFont);
    return metrics.tmHeight + metrics.tmExternalLeading + 1;
}

LRESULT CVzNCSB<CVzShellListCtrl>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_HSCROLL || message == WM_VSCROLL) &&
        (LOWORD(wParam) == SB_THUMBPOSITION || LOWORD(wParam) == SB_THUMBTRACK)) {
        const bool bHorizontal = message == WM_HSCROLL;
        const int nCurrent = GetScrollPos(bHorizontal ? SB_HORZ : SB_VERT);
        const int nDelta = (int(HIWORD(wParam)) - nCurrent) * ScrollUnit(bHorizontal);
        Scroll(bHorizontal ? CSize(nDelta, 0) : CSize(0, nDelta));
        return 0;
    }
    // The arrows and pages go on to the list, which scrolls by them itself.
    return CVzNCSB_Impl<CVzShellListCtrl>::WindowProc(message, wParam, lParam);
}
