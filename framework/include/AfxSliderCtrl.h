// CSliderCtrl: the common "msctls_trackbar32" control.
#pragma once

#include "framework/include/AfxWnd.h"

// Drives a trackbar window by turning its inline methods into TBM_ messages and casting the
// answers back. The class declares no data of its own: range, position, ticks and selection live
// in the control, so the window must exist before they are set or read. Where bRedraw is FALSE,
// the new value is stored but the old picture may stay until the next repaint.
class CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetLineSize() const { return int(SendMessage(TBM_GETLINESIZE)); }
    int SetLineSize(int nSize) { return int(SendMessage(TBM_SETLINESIZE, 0, nSize)); }
    int GetPageSize() const { return int(SendMessage(TBM_GETPAGESIZE)); }
    int SetPageSize(int nSize) { return int(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
    int GetRangeMax() const { return int(SendMessage(TBM_GETRANGEMAX)); }
    int GetRangeMin() const { return int(SendMessage(TBM_GETRANGEMIN)); }
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = GetRangeMin();
        nMax = GetRangeMax();
    }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMIN, bRedraw, nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMAX, bRedraw, nMax); }
    // The minimum goes out with redraw off, so the control repaints at most once, after both ends
    // are set.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    {
        SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
        SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
    }
    void GetSelection(int& nMin, int& nMax) const
    {
        nMin = int(SendMessage(TBM_GETSELSTART));
        nMax = int(SendMessage(TBM_GETSELEND));
    }
    // Shows only on a trackbar created with TBS_ENABLESELRANGE. The repaint waits for the second
    // message, when both ends are known.
    void SetSelection(int nMin, int nMax)
    {
        SendMessage(TBM_SETSELSTART, FALSE, nMin);
        SendMessage(TBM_SETSELEND, TRUE, nMax);
    }
    void GetChannelRect(LPRECT lprc) const
    {
        SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc));
    }
    void GetThumbRect(LPRECT lprc) const { SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc)); }
    int GetPos() const { return int(SendMessage(TBM_GETPOS)); }
    // TRUE makes the thumb move on screen. The control clamps the value: with a range of 0 to 10,
    // SetPos(15) gives 10.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    UINT GetNumTics() const { return UINT(SendMessage(TBM_GETNUMTICS)); }
    int GetTic(int nTic) const { return int(SendMessage(TBM_GETTIC, WPARAM(nTic))); }
    BOOL SetTic(int nTic) { return BOOL(SendMessage(TBM_SETTIC, 0, nTic)); }
    // Takes effect only with the TBS_AUTOTICKS style.
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, WPARAM(nFreq)); }
    void ClearTics(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARTICS, bRedraw); }
    void ClearSel(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARSEL, bRedraw); }
    // TRUE asks for the buddy left of or above the trackbar, FALSE for the one right or below.
    CWnd* GetBuddy(BOOL fLocation = TRUE) const
    {
        return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(TBM_GETBUDDY, fLocation)));
    }
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE)
    {
        return CWnd::FromHandle(reinterpret_cast<HWND>(
            SendMessage(TBM_SETBUDDY, fLocation, reinterpret_cast<LPARAM>(pWndBuddy->GetSafeHwnd()))));
    }
    CToolTipCtrl* GetToolTips() const;
    void SetToolTips(CToolTipCtrl* pWndTip);
};
