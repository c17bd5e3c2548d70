// CVzDynTabWnd: the tab strip of a tabbed docking container (CVzDynTabControlBar). One item per bar of
// the container, the bar as the item's data; choosing an item brings its bar to the top, a double
// click floats it, Ctrl+Page Up/Down walk the tabs. Made and owned by its container.
#pragma once

#include "toolkit/bars/tabs/VzTabWnd.h"

class CVzControlBar;
class CVzDynTabControlBar;

class CVzDynTabWnd : public CVzTabWnd
{
    DECLARE_DYNCREATE(CVzDynTabWnd)
public:
    // Item style beyond the strip's: the theme has no icon for the bar's control id.
    static constexpr DWORD kItemNoIcon = 0x40;
    // Process-wide settings of the tabbed strips.
    static constexpr bool kTabsAtTop = false, kCtrlPageSwitching = true;
    static constexpr DWORD kDefaultTabStyle = kStyleFit;

    CVzDynTabWnd();

    CVzControlBar* GetBarAt(int nIndex) const;
    // Adds an item for the bar at nIndex (-1 or out of range: at the end); only an update when it has one.
    void AddBarItem(CVzControlBar* pBar, int nIndex, bool bRedraw);
    // Selects the bar's item, shows it and gives the bar the focus when the frame allows; its index.
    int SelectBar(CVzControlBar* pBar);
    CVzDynTabControlBar* GetContainer() const;

    // ---- Overrides ----
    bool OnItemClick(int nIndex, bool bDown, int nButton, UINT nFlags) override;
    bool OnSelectionChange(int nOldIndex, int nNewIndex, bool bBefore) override;
    // Dragging an item drags its bar (out of the container, into another, or back).
    bool CanStartItemDrag(int nIndex) override;
    bool TrackItemDrag(int nIndex) override;
    void OnMouseMoveMsg(UINT nFlags, CPoint point) override;
    LPCTSTR OnQueryItemText(const TAB_ITEM_INFO* pItem) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    // Ctrl+Page Up/Down: the previous or next item whose bar shows, wrapping; true when consumed.
    bool SwitchByKey(bool bForward);
};
