// The delayed-focus request a shell control keeps: a burst of requests to move to a location ends in
// one posted CVzShellBase::g_nMsgDelayFocusPIDL and one move, to the last location asked for.
#pragma once

#include "toolkit/shell/pidl/VzPIDL.h"

class CVzShellDelayFocus
{
public:
    // Drops the older posts to hWnd, keeps a copy of the list as the pending location and posts anew.
    // Nothing happens for the location already pending or a window that does not exist.
    bool Request(HWND hWnd, LPCITEMIDLIST pidl);
    // Hands the pending location to the control when it moves. It is cleared here, so that a later
    // request for the same location is honoured after the controls have drifted apart.
    bool Take(CVzPIDL& pidlTarget);
    const CVzPIDL& GetPending() const { return m_pidlPending; }
    // Drops the posts to hWnd and the pending location with them: a location whose post is gone must
    // not stay pending, or a later request for it would be ignored as already asked for.
    void Withdraw(HWND hWnd);

    // Removes every posted g_nMsgDelayFocusPIDL addressed to hWnd from the calling thread's queue.
    static void RemovePendingPosts(HWND hWnd);

private:
    CVzPIDL m_pidlPending;
};
