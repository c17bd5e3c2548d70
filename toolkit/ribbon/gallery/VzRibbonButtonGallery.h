// CVzRibbonButtonGallery: the ribbon button of a gallery node. When its node gives it a visual size
// above 2 it shows its gallery in place (the size being the gallery's width), otherwise it is an
// ordinary drop-down button; either way it drops the gallery down in a resizable pop-up menu. It
// passes every event of its gallery windows on to its ribbon page.
#pragma once

#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryWnd.h"

class CVzRibbonGalleryPopupMenuWnd;
class CVzRibbonNodeGallery;

class CVzRibbonButtonGallery : public CVzRibbonButton
{
    DECLARE_DYNCREATE(CVzRibbonButtonGallery)
public:
    using Item = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;
    // The point that opens the drop-down over the in-place gallery.
    static constexpr int kOverGalleryPoint = -32767;
    // The in-place gallery's height at 96 DPI, less the extra below.
    static constexpr int kInplaceHeight = 52, kInplaceExtraHeight = 8;
    // Track flags every drop-down adds: bar-owned, no animation, owner-drawn, all items shown.
    static constexpr DWORD kDropDownTrackFlags = 0x108900;

    explicit CVzRibbonButtonGallery(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0, DWORD dwStyle = 0);
    ~CVzRibbonButtonGallery() override;

    CVzRibbonNodeGallery* GetGalleryNode() const;
    CVzRibbonGalleryWnd& GetInplaceGalleryWnd() { return m_wndInplace; }
    virtual bool IsInplaceGalleryVisible() const;
    // Creates the in-place window once the bar has a window and a rule asks for an in-place size.
    virtual void CreateInplaceGallery();
    bool IsDropDownShown() const { return (m_nFlags & kFlagDropDownShown) != 0; }
    virtual void SetDropDownShown(bool bShown);

    // ---- Gallery events, passed to the page ----
    virtual void OnGalleryInit(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup);
    virtual void OnGalleryItemClick(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup, Item* pItem);
    virtual void OnGalleryItemInsert(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup, Item* pItem);
    virtual void OnGalleryItemRemove(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup, Item* pItem);
    virtual void OnGalleryItemFocusChange(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                          Item* pOld, Item* pNew);
    virtual void OnGalleryItemSelectionChange(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                              Item* pOld, Item* pNew);
    virtual void OnGalleryItemHoverChange(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                          Item* pOld, Item* pNew);

    // The ribbon bar's context menu for this button at the screen point. On a pop-up page the bar's
    // button of the same command stands for it. False when no menu was shown.
    virtual bool ShowContextMenu(UINT nFlags, CPoint ptScreen);

    // ---- Bar button overrides ----
    void SetBar(CVzToolControlBar* pBar) override;
    // The in-place window is the button's control (destroyed with it, never deleted), yet the bar
    // treats the gallery as an ordinary button.
    CWnd* CtrlGet() const override { return nullptr; }
    // In place the window repaints the gallery, not the bar.
    void RedrawButton(bool bUpdateNow = false) override;
    bool IsPressed() const override;
    bool IsDropDownArrowShown() const override { return true; }
    bool IsAbleToTrackMenu() const override { return true; }
    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    CSize MeasureWithPaintManager(CDC& dc, int nVisualSize = -1) override;
    void PaintButton(CDC& dc, bool bParents, bool bChildren) override;
    void OnAfterLayout(CDC& dc) override;
    // bSelectFirst: opened by keyboard. The point (kOverGalleryPoint, kOverGalleryPoint) opens it over
    // the in-place gallery.
    int OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation) override;
    // In place the key tip sits at the bottom right of the scroll bar's pop-up part.
    CPoint GetKeyTipPosition() const override;
    // Leaves key-tip mode and drops the gallery down over the in-place gallery.
    bool OnKeyTipInvoke() override;

private:
    static constexpr BYTE kFlagDropDownShown = 0x01;
    CVzRibbonGalleryWnd m_wndInplace;
    BYTE m_nFlags = 0;
};
