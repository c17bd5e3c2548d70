// CProgressCtrl: the common "msctls_progress32" control.
#pragma once

#include "framework/include/AfxWnd.h"

// Drives the progress bar by sending one PBM_ message per call; range, position and step live in
// the control, not in this object. The window must therefore exist before these calls have an
// effect.
class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Uses the 32-bit message too, so a negative short such as -10 keeps its sign when widened.
    void SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE32, WPARAM(nLower), nUpper); }
    void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, WPARAM(nLower), nUpper); }
    void GetRange(int& nLower, int& nUpper) const
    {
        // FALSE only selects which limit the message returns; both limits arrive through this
        // structure.
        PBRANGE range = {};
        SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
        nLower = range.iLow;
        nUpper = range.iHigh;
    }
    int GetPos() const { return int(SendMessage(PBM_GETPOS)); }
    // Like SetPos and StepIt, returns the position before the change.
    int OffsetPos(int nPos) { return int(SendMessage(PBM_DELTAPOS, WPARAM(nPos))); }
    int SetStep(int nStep) { return int(SendMessage(PBM_SETSTEP, WPARAM(nStep))); }
    int SetPos(int nPos) { return int(SendMessage(PBM_SETPOS, WPARAM(nPos))); }
    int StepIt() { return int(SendMessage(PBM_STEPIT)); }
    COLORREF SetBarColor(COLORREF clrBar) { return COLORREF(SendMessage(PBM_SETBARCOLOR, 0, clrBar)); }
    COLORREF SetBkColor(COLORREF clrNew) { return COLORREF(SendMessage(PBM_SETBKCOLOR, 0, clrNew)); }
    BOOL SetMarquee(BOOL fMarqueeMode, int nInterval)
    {
        return BOOL(SendMessage(PBM_SETMARQUEE, fMarqueeMode, nInterval));
    }
};
