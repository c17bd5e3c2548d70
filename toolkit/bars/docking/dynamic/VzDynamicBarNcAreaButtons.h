// The caption buttons of dynamic bars and of the tabbed containers that show them: close and auto-hide
// as for any bar, after which the dynamic bars record their new state, and the menu button that drops
// the dynamic bar's state menu.
#pragma once

#include "toolkit/bars/docking/VzBarNcAreaButton.h"

class CVzDynamicControlBar;

class CVzDynamicBarNcAreaButtonClose : public CVzBarNcAreaButtonClose
{
    DECLARE_DYNCREATE(CVzDynamicBarNcAreaButtonClose)
public:
    using CVzBarNcAreaButtonClose::CVzBarNcAreaButtonClose;

protected:
    bool OnOwnClick(CPoint point) override;
};

class CVzDynamicBarNcAreaButtonAutoHide : public CVzBarNcAreaButtonAutoHide
{
    DECLARE_DYNCREATE(CVzDynamicBarNcAreaButtonAutoHide)
public:
    using CVzBarNcAreaButtonAutoHide::CVzBarNcAreaButtonAutoHide;

protected:
    bool OnOwnClick(CPoint point) override;
};

class CVzDynamicBarNcAreaButtonMenu : public CVzBarNcAreaButtonMenu
{
    DECLARE_DYNCREATE(CVzDynamicBarNcAreaButtonMenu)
public:
    using CVzBarNcAreaButtonMenu::CVzBarNcAreaButtonMenu;
    // Its menu opens with the auto-hide slider still shown.
    bool IsBarFixedModeButton() const override { return false; }

    // The dynamic bar whose menu the button opens: the bar, or the selected tab's of a tabbed container.
    CVzDynamicControlBar* GetMenuBar() const;

protected:
    bool QueryOwnVisibility() const override;
    bool OnOwnClick(CPoint point) override;
};
