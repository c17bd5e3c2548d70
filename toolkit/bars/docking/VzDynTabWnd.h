// CVzDynTabWnd: the tab strip of a tabbed docking container (CVzDynTabControlBar). One item per bar of
// the container, the bar as the item's data; choosing an item brings its bar to the top, a double
// click floats it, Ctrl+Page Up/Down walk the tabs. Made and owned by its container.
#pragma once

#include "toolkit/bars/docking/VzStripDropTarget.h"
#include "toolkit/bars/tabs/VzTabWnd.h"

class CVzControlBar;
class CVzDynTabControlBar;

class CVzDynTabWnd : public CVzTabWnd
{
    DECLARE_DYNCREATE(CVzDynTabWnd)
public:
    // Item styles beyond the strip's: a preview of a bar dragged over the strip, which is not in the
    // container; the theme has no icon for the bar's control id.
    static constexpr DWORD kItemPreview = 0x10, kItemNoIcon = 0x40;
    // Process-wide settings of the tabbed strips.
    static constexpr bool kTabsAtTop = false, kCtrlPageSwitching = true;
    static constexpr DWORD kDefaultTabStyle = kStyleFit;

    // The strip's OLE drop target: a drag resting over a tab brings its bar up, after the bar's delay;
    // nothing drops here.
    class CDynDropTarget : public CVzStripDropTarget<CVzDynTabWnd>
    {
    public:
        using CVzStripDropTarget::CVzStripDropTarget;
    };

    CVzDynTabWnd();

    // The item's bar; null for a preview unless bSkipPreviews is clear.
    CVzControlBar* GetBarAt(int nIndex, bool bSkipPreviews = true) const;
    // Adds an item for the bar at nIndex (-1 or out of range: at the end), a preview with bPreview; only
    // an update when the bar has one.
    void AddBarItem(CVzControlBar* pBar, int nIndex, bool bPreview, bool bRedraw);
    // Deletes the preview items; true when there were any.
    bool RemovePreviews(bool bRedraw);
    bool HasPreviews() const { return FindItemByStyle(kItemPreview) >= 0; }
    // Selects the bar's item, shows it and gives the bar the focus when the frame allows; its index.
    int SelectBar(CVzControlBar* pBar);
    CVzDynTabControlBar* GetContainer() const;
    // The item under the screen point; -1 for none or a strip button.
    int HitTestScreen(CPoint ptScreen) const;
    CDynDropTarget& GetDropTarget() { return m_dropTarget; }
    // An OLE drag over the point: the tab under it becomes current at once, after a delay or never, as
    // its bar's delay says.
    void OnOleDragOver(CPoint point);

    // ---- Overrides ----
    bool OnItemClick(int nIndex, bool bDown, int nButton, UINT nFlags) override;
    bool OnSelectionChange(int nOldIndex, int nNewIndex, bool bBefore) override;
    // Dragging an item drags its bar (out of the container, into another, or back).
    bool CanStartItemDrag(int nIndex) override;
    bool TrackItemDrag(int nIndex) override;
    void OnMouseMoveMsg(UINT nFlags, CPoint point) override;
    // The command icon of the item's bar, from the strip's command profile.
    CVzCmdIcon* OnQueryItemIcon(const TAB_ITEM_INFO* pItem) const override;
    LPCTSTR OnQueryItemText(const TAB_ITEM_INFO* pItem) const override;
    // While previews stand in the strip they, not the selection, are drawn selected; a bar flashing its
    // caption shows its tab selected in its flash colours during the highlighted phase.
    void OnPaintItem(CDC& dc, const CRect& rcItemsArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft, bool bHorz,
                     bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                     bool bInvertedVerticalText, const CRect& rcItem, CSize sizeText, CFont* pFont, LPCTSTR lpszText,
                     CVzCmdIcon* pIcon) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    // Ctrl+Page Up/Down: the previous or next item whose bar shows, wrapping; true when consumed.
    bool SwitchByKey(bool bForward);
    // A multi-row strip lets its container fit the strip and the bars again after its items changed.
    void FitContainerToRows();
    // The right-click menu: the tabbed bars that list themselves in bars menus, after the frame had its
    // say; nothing while docking is locked, nor in customize or help mode.
    void ShowBarsMenu(CPoint ptScreen);
    // Track flags of the menu: a bar menu at the click point.
    static constexpr DWORD kBarsMenuTrackFlags = 0x800;

    CDynDropTarget m_dropTarget;

public:
    // The tab index of the bar being dragged, remembered when its drag starts (-1: none).
    int m_nDraggedTabIndex = -1;
};
