// A window that counts a message posted to it: shows whether a loop let queued messages run.
#pragma once

#include "framework/include/afxwin.h"

class CPostedNoter : public CWnd
{
public:
    static constexpr UINT kMsgNoted = WM_APP + 3;
    int m_nNoted = 0;

    bool Create()
    {
        return CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0) != FALSE;
    }

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == kMsgNoted) {
            ++m_nNoted;
            return 0;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};
