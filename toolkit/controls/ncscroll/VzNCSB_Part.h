// CVzNCSB_Part: one part window of the non-client scroll-bar template (a bar, the corner box or the
// container). It tells its owner when it has deleted itself with its window, so that a part whose
// creation failed half-way is freed exactly once, and it prints itself as it paints.
#pragma once

#include "toolkit/grid/scroll/VzNCSB_ScrollContainer.h"

class CVzNCSB_Part : public CVzNCSB_ScrollContainer
{
public:
    using CVzNCSB_ScrollContainer::CVzNCSB_ScrollContainer;

    // Creates the part under the parent; null on failure, with the half-made part freed.
    static CVzNCSB_Part* stat_Create(HWND hWndControl, int nMode, CWnd* pParent);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    bool* m_pbDeleted = nullptr;
};
