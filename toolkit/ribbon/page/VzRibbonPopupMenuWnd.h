// CVzRibbonPopupMenuWnd: the pop-up that shows a collapsed group's content: a toolkit control menu
// whose control is a ribbon page (a pop-up page) built from a copy of the group's node. The menu owns
// the page; the page owns the node tree it was built from.
#pragma once

#include "toolkit/pickers/VzPopupControlMenuWnd.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

class CVzRibbonButtonGroup;

class CVzRibbonPopupMenuWnd : public CVzPopupControlMenuWnd
{
    DECLARE_DYNCREATE(CVzRibbonPopupMenuWnd)
public:
    static constexpr UINT kPageId = 0x7FFE;

    CVzRibbonPopupMenuWnd();
    ~CVzRibbonPopupMenuWnd() override;

    CVzRibbonPage& GetPage() { return m_page; }
    // Builds the page from a copy of the group's node and sizes the menu to its groups at level 10;
    // false when the node cannot be copied.
    bool BuildFromGroup(CVzRibbonButtonGroup& group);
    // Builds the page as a minimised ribbon's drop-down of the tab's page, the given size; false when
    // the tab has no node or it cannot be copied.
    bool BuildFromTabPage(CVzRibbonButtonTabPage& tab, CSize size);
    // The tab whose page this shows, null for a group's pop-up.
    CVzRibbonButtonTabPage* GetOwnerTab() const { return m_pOwnerTab; }

    HWND CreateControl(const RECT& rect) override;

private:
    CVzRibbonPage m_page;
    CVzRibbonButtonTabPage* m_pOwnerTab = nullptr;
};
