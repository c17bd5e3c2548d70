// CVzRibbonOptionsTabsWnd: the list of pages on the left of the ribbon options dialog: a gallery window
// in tree mode with one hidden-caption group of push-button items, one per page, each carrying its page
// window; choosing an item shows its page.
#pragma once

#include "toolkit/ribbon/gallery/VzRibbonGalleryWnd.h"

class CVzRibbonOptionsPage;

class CVzRibbonOptionsTabsWnd : public CVzRibbonGalleryWnd
{
    DECLARE_DYNCREATE(CVzRibbonOptionsTabsWnd)
public:
    // Tree mode with the scroll bar, push-button items, one selection, hidden captions, tips.
    static constexpr DWORD kTabsStyle = 0x1C287;

    // False for a null page or one already listed.
    virtual bool AddPage(CVzRibbonOptionsPage* pPage, const CVzCmdIcon* pIcon, bool bSelect);
    // The index among the group's visible items, -1 when not listed.
    virtual int FindPage(const CVzRibbonOptionsPage* pPage);
    virtual bool SelectPage(CVzRibbonOptionsPage* pPage);
    virtual void RemoveAllPages();

    void OnSelectionChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    TOOLBOX_ITEM_DATA* FindPageItem(const CVzRibbonOptionsPage* pPage);
};
