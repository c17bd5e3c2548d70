// CVzDynAutoHideArea: the strip along one frame edge that holds a tab for every bar auto-hidden at that
// edge (a tabbed container's bars as one group). Choosing a tab slides its bar out in the frame's
// slider (CVzDynAutoHideSlider). A frame makes its slider and four strips after its dock bars; bars
// enter and leave through CVzControlBar::AutoHideModeSet. The object deletes itself with its window.
#pragma once

#include "toolkit/bars/docking/VzStripDropTarget.h"
#include "toolkit/bars/tabs/VzTabWnd.h"

class CVzControlBar;
class CVzDynAutoHideSlider;

class CVzDynAutoHideArea : public CVzTabWnd
{
    DECLARE_DYNCREATE(CVzDynAutoHideArea)
public:
    // Tab style of the strips: group mode, scroll buttons only while needed.
    static constexpr DWORD kAreaTabStyle = 0xC080;
    // State bits: AddBar is changing the strip; the frame counts as active meanwhile.
    static constexpr BYTE kStateBusy = 0x01, kStateFrameActive = 0x02;
    static constexpr DWORD kItemNoIcon = 0x40;

    // The strip's OLE drop target: a drag resting over a tab slides its bar out; nothing drops here.
    class CDynDropTarget : public CVzStripDropTarget<CVzDynAutoHideArea>
    {
    public:
        using CVzStripDropTarget::CVzStripDropTarget;
        CVzDynAutoHideSlider* GetSlider() const { return m_pSlider; }
        void SetSlider(CVzDynAutoHideSlider* pSlider) { m_pSlider = pSlider; }

    private:
        CVzDynAutoHideSlider* m_pSlider = nullptr;
    };

    CVzDynAutoHideArea() : m_dropTarget(this) {}

    // ---- New virtual operations ----
    virtual void OnAutoHideAreaNotify1();
    virtual void OnAutoHideAreaNotify2();
    // Creates the strip for the frame edge of the dock-bar id and binds it to that edge's dock bars.
    virtual bool Create(CFrameWnd* pFrame, CVzDynAutoHideSlider* pSlider, UINT nEdgeID);

    // Adds the bar's tab (a tabbed container's as a group); unless bNoSlide the bar slides out at once.
    void AddBar(CVzControlBar* pBar, bool bNoSlide);
    // Removes the tab(s); the bar takes its place in its row again, or with bHide stays hidden.
    void RemoveBar(CVzControlBar* pBar, bool bHide);
    // Puts the strips after the frame's right outer dock bar: top, bottom, left, right.
    void AdjustZOrder();
    bool IsFrameActive() const;
    CVzDynAutoHideSlider* GetSlider() const { return m_pSlider; }
    CVzControlBar* GetBarAt(int nIndex) const;
    CFrameWnd* GetFrame() const;
    CDynDropTarget& GetDropTarget() { return m_dropTarget; }
    // An OLE drag over the point: the tab under it, unless selected, slides its bar out.
    void OnOleDragOver(CPoint point);

    static CVzDynAutoHideArea* stat_FindAreaOfBar(const CVzControlBar* pBar, int* pnIndex = nullptr);
    static void stat_FindAreas(CWnd* pWnd, CVzDynAutoHideArea** ppTop, CVzDynAutoHideArea** ppBottom,
                               CVzDynAutoHideArea** ppLeft, CVzDynAutoHideArea** ppRight);
    static void stat_FindFrameAreas(CFrameWnd* pFrame, CVzDynAutoHideArea** ppTop, CVzDynAutoHideArea** ppBottom,
                                    CVzDynAutoHideArea** ppLeft, CVzDynAutoHideArea** ppRight);

    // ---- Overrides ----
    void OnSizeParentLayout() override;
    bool OnSelectionChange(int nOldIndex, int nNewIndex, bool bBefore) override;
    LPCTSTR OnQueryItemText(const TAB_ITEM_INFO* pItem) const override;
    // The command icon of the item's bar control id, none when the profile has none.
    CVzCmdIcon* OnQueryItemIcon(const TAB_ITEM_INFO* pItem) const override;
    // A bar flashing its caption has its tab painted selected in the flash colours while highlighted.
    void OnPaintItem(CDC& dc, const CRect& rcItemsArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                     bool bHorz, bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                     bool bInvertedVerticalText, const CRect& rcItem, CSize sizeText, CFont* pFont,
                     LPCTSTR lpszText, CVzCmdIcon* pIcon) override;
    void OnItemInserted(int nIndex, TAB_ITEM_INFO* pItem) override;
    void QueryItemLayout(int& nStartGap, int& nEndGap, int& nEdgeGap) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }
    // Moves the remembered inner edge of the edge's outer dock bar inward by the strip's thickness.
    void AdjustDockBarEdge();
    // The strip's window moved or changed size: a shown slider closes at once.
    void OnWindowRectChanged(bool bFromPosChanged);
    // Selects the item with the state bits set and clears the selection again: it stays its group's active one.
    void MarkGroupActive(int nIndex);
    // Ctrl+Page Up/Down: the previous or next tab whose bar is not shown slides out; true when consumed.
    bool SwitchByKey(bool bForward);
    // Every tab shows its text (tab style kStyleGroupFullSize) when the theme says so, else only the
    // active tab of each group; switched at each paint without a redraw.
    void FollowThemeTabTexts();
    // WM_CONTEXTMENU: the strip's bars as commands of the frame, a group after a separator.
    void ShowContextMenu(CPoint ptScreen);

    CDynDropTarget m_dropTarget;
    CVzDynAutoHideSlider* m_pSlider = nullptr;
    BYTE m_nAreaState = 0;
    CRect m_rcLastWindow = CRect(0, 0, 0, 0);
    bool m_bNoAnimation = false;
};
