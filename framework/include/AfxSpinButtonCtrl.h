// CSpinButtonCtrl: the common "msctls_updown32" control.
#pragma once

#include "framework/include/AfxWnd.h"

// Drives an up-down control through UDM_ messages; position, range, base and buddy are held by the
// control, not by this object. Position and range are set with the 32-bit messages even in the
// methods with the older names, so SetPos and SetPos32 do the same thing. Only the GetRange
// without arguments still uses a 16-bit message.
class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL SetAccel(int nAccel, UDACCEL* pAccel)
    {
        return BOOL(SendMessage(UDM_SETACCEL, WPARAM(nAccel), reinterpret_cast<LPARAM>(pAccel)));
    }
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const
    {
        return UINT(SendMessage(UDM_GETACCEL, WPARAM(nAccel), reinterpret_cast<LPARAM>(pAccel)));
    }
    int SetBase(int nBase) { return int(SendMessage(UDM_SETBASE, WPARAM(nBase))); }
    UINT GetBase() const { return UINT(SendMessage(UDM_GETBASE)); }
    CWnd* SetBuddy(CWnd* pWndBuddy)
    {
        return CWnd::FromHandle(reinterpret_cast<HWND>(
            SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy->GetSafeHwnd()))));
    }
    CWnd* GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    int SetPos(int nPos) { return int(SendMessage(UDM_SETPOS32, 0, nPos)); }
    int GetPos() const { return int(SendMessage(UDM_GETPOS32)); }
    int SetPos32(int nPos) { return int(SendMessage(UDM_SETPOS32, 0, nPos)); }
    // A non-NULL lpbError receives nonzero when no valid position could be read, for instance when
    // the buddy's text is not a number; GetPos gives no such sign.
    int GetPos32(LPBOOL lpbError = NULL) const
    {
        return int(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
    }
    void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE32, WPARAM(nLower), nUpper); }
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, WPARAM(nLower), nUpper); }
    // Packs the upper limit in the low word and the lower in the high word: -100 to 100 comes back
    // as 0xFF9C0064. Limits beyond 16 bits need GetRange32.
    DWORD GetRange() const { return DWORD(SendMessage(UDM_GETRANGE)); }
    void GetRange(int& lower, int& upper) const { GetRange32(lower, upper); }
    void GetRange32(int& lower, int& upper) const
    {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    }
};
