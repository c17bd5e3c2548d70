// CVzNCSB<CVzShellListCtrl>: the shell list under themed scroll bars. A list view scrolls to a dragged
// thumb only by its own bar's tracking position, which the themed bars never set, so the thumb's
// position is turned into list scrolling here.
#pragma once

#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/shell/list/VzShellListCtrl.h"

template <> class CVzNCSB<CVzShellListCtrl> : public CVzNCSB_Impl<CVzShellListCtrl>
{
public:
    using CVzNCSB_Impl<CVzShellListCtrl>::CVzNCSB_Impl;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Pixels per scroll-bar unit in that direction for the list's view.
    int ScrollUnit(bool bHorizontal);
};
