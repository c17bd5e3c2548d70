// CVzRibbonPopupMenuWnd: the pop-up that shows a collapsed group's content or a minimised ribbon's tab
// page: a toolkit control menu whose control is a ribbon page (a pop-up page) built from a copy of the
// node. The menu owns the page; the page owns the node tree it was built from. Both kinds are tracked
// on their own, outside the menu site, and kept by the page that opened them: the hook spy closes the
// pop-up on input elsewhere, and a closed pop-up opens again with a new window and page content.
#pragma once

#include "toolkit/core/hooks/VzHookSpy.h"
#include "toolkit/pickers/VzPopupControlMenuWnd.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

class CVzRibbonButtonGroup;

class CVzRibbonPopupMenuWnd : public CVzPopupControlMenuWnd
{
    DECLARE_DYNCREATE(CVzRibbonPopupMenuWnd)
public:
    static constexpr UINT kPageId = 0xE805;
    // The page's bar style: clipped child, at the top, fly-by prompts, tips and a dynamic size.
    static constexpr DWORD kPageStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP |
                                        CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
    // The hook kinds the spy listens to while the window exists: mouse, keys and wheel.
    static constexpr DWORD kHookKinds = 0x3F;
    // The menu-closed notice of a pop-up ended by Escape.
    static constexpr WPARAM kClosedByEscape = 0xFFFF;
    // Pop-ups opened from pop-ups: how far up the chain of owner pages is followed.
    static constexpr int kMaxOwnerDepth = 8;

    CVzRibbonPopupMenuWnd();
    ~CVzRibbonPopupMenuWnd() override;

    CVzRibbonPage& GetPage() { return m_page; }
    // Builds the page from a copy of the group's node and sizes the menu to its groups at level 10;
    // false when the node cannot be copied. The group becomes the owner group.
    bool BuildFromGroup(CVzRibbonButtonGroup& group);
    // Builds the page as a minimised ribbon's drop-down of the tab's page, the given size; false when
    // the tab has no node or it cannot be copied.
    bool BuildFromTabPage(CVzRibbonButtonTabPage& tab, CSize size);
    // The page that opened the pop-up, null once its window is gone.
    CVzRibbonPage* GetOwnerPage() const;

    HWND CreateControl(const RECT& rect) override;
    BOOL DestroyWindow() override;
    // The menus a pop-up page's buttons open leave the page open.
    bool IsClosedByNewMenus() const override { return false; }
    // The theme's borders of a ribbon pop-up for its page.
    void ApplyBorderMetrics(RECT& rcMargins) override;
    // A ribbon pop-up never fades: it is never a layered window.
    bool IsFadeOutWanted() override { return false; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class CHookSpy : public CVzHookSpy
    {
    public:
        explicit CHookSpy(CVzRibbonPopupMenuWnd& popup) : m_popup(popup) {}
        bool OnHookSpyMouseClickMsg(MSG& msg) override;
        bool OnHookSpyMouseWheelMsg(MSG& msg) override;
        bool OnHookSpyKeyMsg(MSG& msg) override;

    private:
        CVzRibbonPopupMenuWnd& m_popup;
    };

    bool IsGroupPopup() const { return !m_pOwnerTab; }
    // The owner group while it is still the owner page's button at the remembered index.
    CVzRibbonButtonGroup* GetLiveOwnerGroup() const;
    // The window is the pop-up or lies inside it.
    bool IsOwnWindow(HWND hWnd) const;
    // The window is one of the pages up the chain of owners; bTabPagePopup tells whether any of them is
    // a minimised ribbon's pop-up page.
    bool IsOwnerChainPage(HWND hWnd, bool& bTabPagePopup) const;
    // The click goes to the open button of the owner page.
    bool IsOverOwnerButton(HWND hWnd, POINT ptScreen) const;
    // Closes the pop-up because of input elsewhere and releases the bars' pressed buttons.
    void CloseFromOutside();
    bool OnOutsideClick(HWND hWnd, UINT message, POINT ptScreen);
    bool OnKey(MSG& msg);
    // The page of the group pop-up open inside a minimised ribbon's page, null when there is none.
    CVzRibbonPage* GetInnerGroupPage();
    // The owner group ends its drop-down and pressed look, the owner page its key tips (the window is
    // ending); the pop-up forgets the group.
    void ReleaseOwnerGroup();
    // A group pop-up's window ends: the owner page repaints (the group, or all of it once the group
    // is forgotten), leaves its key tips, the open menus close, the bars' pressed buttons are released
    // and the page cancels its mouse mode.
    void EndGroupDropDown();

    CHookSpy m_hookSpy{*this};
    CVzRibbonPage m_page;
    // The tab whose page this shows, null for a group's pop-up.
    CVzRibbonButtonTabPage* m_pOwnerTab = nullptr;
    CVzRibbonButtonGroup* m_pOwnerGroup = nullptr;
    HWND m_hWndOwnerPage = nullptr;
    int m_nOwnerIndex = -1;
};
