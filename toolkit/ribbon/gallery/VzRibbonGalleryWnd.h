// CVzRibbonGalleryWnd: the gallery's window, a toolbox in tree mode whose groups are the gallery's
// sections and whose tiles are its pictures. It lives either in place, inside its gallery button's
// group on a ribbon page (with the three-part scroll bar at its right), or in the gallery pop-up menu.
// Every item event goes to the gallery button and from there to the ribbon page.
#pragma once

#include "toolkit/ribbon/gallery/VzRibbonGalleryInplaceScrollBar.h"
#include "toolkit/toolbox/VzToolBoxWnd.h"

class CVzRibbonButtonGallery;
class CVzRibbonGalleryPopupMenuWnd;
class CVzRibbonPage;

class CVzRibbonGalleryWnd : public CVzToolBoxWnd
{
    DECLARE_DYNCREATE(CVzRibbonGalleryWnd)
public:
    // The toolbox style of every gallery: tips, tiles, tree mode with its scroll bar, push-button items
    // and one selection across all groups.
    static constexpr DWORD kGalleryToolBoxStyle = 0xC287;
    // Flag bits.
    static constexpr BYTE kFlagInplace = 0x01, kFlagNoWheel = 0x02;
    // A measured item is at least this high.
    static constexpr int kMinItemHeight = 22;

    CVzRibbonGalleryWnd();

    CVzRibbonButtonGallery* GetOwnerButton() const { return m_pOwnerButton; }
    void SetOwnerButton(CVzRibbonButtonGallery* pButton) { m_pOwnerButton = pButton; }
    bool IsInplace() const { return (m_nFlags & kFlagInplace) != 0; }
    void SetInplace(bool bInplace);
    bool IsNoWheel() const { return (m_nFlags & kFlagNoWheel) != 0; }
    void SetNoWheel(bool bNoWheel);
    // An in-place gallery whose button is the bar's hot button.
    bool IsOwnerButtonHot() const;
    // An in-place gallery whose button has its drop-down open.
    bool IsPopupOpen() const;
    // The pointer is over the gallery or its in-place scroll bar.
    bool IsMouseOver() const;
    // The group whose items are the gallery's caption rows (headings with the menu caption's look);
    // null for none.
    TOOLBOX_ITEM_DATA* GetCaptionGroupItem() const { return m_pCaptionGroup; }
    void SetCaptionGroupItem(TOOLBOX_ITEM_DATA* pGroup) { m_pCaptionGroup = pGroup; }
    // The glyph box at the left of a caption row: the expand glyph, down for a set state, else right.
    void PaintItemGlyph(const CRect& rcRow, const CRect& rcBox, bool bState, CDC& dc);
    // The in-place scroll bar, null while it has no window.
    CVzRibbonGalleryInplaceScrollBar* GetInplaceScrollBar() const;
    // The gallery pop-up menu the window lives in, null in place.
    CVzRibbonGalleryPopupMenuWnd* GetPopupMenu() const;
    // The release of the pop-up part with an owner button drops the gallery down; true when handled.
    virtual bool OnScrollBarPartClick(int nPart, bool bPressed);

    // ---- Toolbox and scroll window ----
    bool CreateScrollBarCtrl() override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    bool CanHideScrollBar(bool) const override { return false; }
    // The in-place bar stays enabled, for its pop-up part; without a range it rests at 0.
    void EnableScrollBarCtrl(int nBar, bool bEnable) override;
    void GetClientLayoutRect(CRect& rcLayout) override;
    bool DoMouseWheel(UINT nFlags, short zDelta, int x, int y) override;
    bool ScrollByDelta(int dx, int dy, bool bDoScroll) override;
    void UpdateScrollBars() override;
    void FocusToolBox() override;
    // A gallery answers the pointer like the ribbon around it, also while another window is active.
    bool IsHoverTrackingAllowed() const override { return true; }
    bool IsGroupExpanded(const TOOLBOX_ITEM_DATA*) const override { return true; }
    bool ExpandGroup(TOOLBOX_ITEM_DATA* pGroup, int nAction, bool bUpdateNow, bool bEnsureVisible) override;
    HFONT GetItemFont(const TOOLBOX_ITEM_DATA* pItem) const override;
    void MeasureItem(CSize& size, TOOLBOX_ITEM_DATA* pItem, CDC& dc) override;
    CSize GetTileMargins(const TOOLBOX_ITEM_DATA*) const override { return CSize(3, 3); }
    TOOLBOX_ITEM_DATA* InsertItem(TOOLBOX_ITEM_DATA* pParent, LPCTSTR pszText, const CVzCmdIcon* pIcon,
                                  int nPosition, bool bUpdateNow) override;

    // ---- Item events, passed to the button and the page ----
    void OnItemClick(TOOLBOX_ITEM_DATA* pItem) override;
    void OnItemInserted(TOOLBOX_ITEM_DATA* pItem) override;
    void OnItemRemoved(TOOLBOX_ITEM_DATA* pItem) override;
    void OnActiveGroupChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) override;
    void OnSelectionChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) override;
    void OnHoverChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) override;

protected:
    void PaintBackground(CDC& dc, const CRect& rect) override;
    void PaintItem(TOOLBOX_ITEM_DATA* pItem, const CRect& rect, CDC& dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TOOLBOX_ITEM_DATA* m_pCaptionGroup = nullptr;
    // The page that takes the events: the owner button's page, else the pop-up's owner page; null when
    // the window is not placed where events may go.
    CVzRibbonPage* GetEventPage() const;
    void PostPartStateUpdate();

    CVzRibbonButtonGallery* m_pOwnerButton = nullptr;
    BYTE m_nFlags = kFlagNoWheel;
    CVzRibbonGalleryInplaceScrollBar m_wndInplaceScrollBar;
};
