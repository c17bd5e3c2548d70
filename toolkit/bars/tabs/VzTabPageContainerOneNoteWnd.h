// CVzTabPageContainerOneNoteWnd: the page container with a notebook-look strip. On request its pages'
// inherited backgrounds take the selected tab's colours, plain or as a gradient, so that the page seems
// cut from the same sheet as its tab.
#pragma once

#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"

class CVzTabPageContainerOneNoteWnd : public CVzTabPageContainerWnd
{
    DECLARE_DYNCREATE(CVzTabPageContainerOneNoteWnd)

public:
    // Pages that ask for their parent's background get the selected tab's dark colour; with the gradient
    // option a gradient between the tab's two colours across the page area.
    static constexpr BYTE kPageBackgroundTabColor = 0x01, kPageBackgroundGradient = 0x02;

    CVzTabPageContainerOneNoteWnd() = default;

    CVzTabWnd* OnCreateTabWnd() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BYTE m_nPageBackgroundOptions = 0;

protected:
    void PaintPageBackground(CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA& request);
};
