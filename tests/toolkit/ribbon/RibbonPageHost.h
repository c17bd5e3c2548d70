// A ribbon page as the child of a plain visible pop-up window, for the tests of the page and its
// galleries without a frame: the fixture keeps the page object, the host makes and ends the windows.
#pragma once

#include "tests/support/WindowTestHarness.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

namespace ribbon_test {

// A page with the theme's tab row, as a ribbon bar gives it: a page alone has none, and its tabs would
// have no room.
class CTabRowPage : public CVzRibbonPage
{
public:
    int GetTabRowHeight() const override
    {
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        return pTheme ? pTheme->GetRibbonCaptionRowHeight(this) : 0;
    }
    int GetTabOverlap() const override
    {
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        return pTheme ? pTheme->GetRibbonTabBottomOverlap(this) : 0;
    }
};

class CRibbonPageHost
{
public:
    // The parent at the screen rectangle and the page as its bar; false when either cannot be made.
    bool Open(CVzRibbonPage& page, const RECT& rcParent)
    {
        // A member of the fixture: the end of its window must not free it.
        page.m_bKeepObjectOnDestroy = true;
        // SS_NOTIFY: a click beside the page lands on the parent, not through it on the desktop.
        m_hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | SS_NOTIFY,
                                      rcParent.left, rcParent.top, rcParent.right - rcParent.left,
                                      rcParent.bottom - rcParent.top, nullptr, nullptr, nullptr, nullptr);
        return m_hParent &&
               page.CreateBar(nullptr, CWnd::FromHandle(m_hParent), 100, WS_CHILD | WS_VISIBLE | CBRS_TOP);
    }
    // Ends open menus and pressed buttons, lets the page forget its tree, destroys both windows and
    // drops the theme.
    void Close(CVzRibbonPage& page)
    {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        CVzToolControlBar::stat_ReleasePressedButtons();
        WindowTest::PumpUntilIdle();
        page.SetButtonsFromNode(nullptr);
        if (page.GetSafeHwnd())
            page.DestroyWindow();
        if (m_hParent)
            ::DestroyWindow(m_hParent);
        m_hParent = nullptr;
        WindowTest::PumpUntilIdle();
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }
    HWND GetParentHwnd() const { return m_hParent; }

private:
    HWND m_hParent = nullptr;
};

} // namespace ribbon_test
