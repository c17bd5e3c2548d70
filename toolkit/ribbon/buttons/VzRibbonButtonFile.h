// CVzRibbonButtonFile: the ribbon bar's file button. Its node is the bar's file node; the theme may lay
// it out and paint it, in the frame's caption (the round button) or as the tab row's first tab, else it
// is a push button with the text "File" at the start of the tab row. A click opens the file menu: a gallery pop-up menu with the
// file node's gallery beside its commands and, at its bottom, the Options and Exit buttons the bar
// measures, paints and runs.
#pragma once

#include "toolkit/ribbon/gallery/VzRibbonButtonGallery.h"

class CVzRibbonBar;

class CVzRibbonButtonFile : public CVzRibbonButtonGallery
{
    DECLARE_DYNCREATE(CVzRibbonButtonFile)
public:
    // Room around the text of a file button the bar lays out itself.
    static constexpr int kTextPaddingX = 16, kTextPaddingY = 8;

    explicit CVzRibbonButtonFile(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 1, DWORD dwStyle = 0);

    // The file node of its ribbon bar, null on any other bar.
    CVzCustomizeCmdTreeNode* GetCmdNode(bool bInitial = false) const override;
    CVzRibbonBar* GetRibbonBar() const;
    bool IsSeparator() const override { return false; }
    bool IsDisabled() const override { return false; }
    int GetVisualSize() const override { return 1; }
    // String 30519, "File" when it cannot be loaded.
    CString GetText() const override;
    CVzCmdIcon* GetIcon() const override { return m_icon.IsEmpty() ? nullptr : &m_icon; }
    CVzCmdIcon& GetOwnIcon() { return m_icon; }
    bool IsAbleToTrackMenu() const override { return true; }
    bool IsDropDownArrowShown() const override { return false; }
    // Never in place: the gallery shows only in the file menu.
    bool IsInplaceGalleryVisible() const override { return false; }
    void CreateInplaceGallery() override {}
    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    void PaintButton(CDC& dc, bool bParents, bool bChildren) override;
    int OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation) override;
    // The mouse reaches the button only at points the bar resolves (no point: nothing happens).
    void OnHover(CPoint point, bool bEntering) override;
    void OnHovering(CPoint point, bool* pbRedraw) override;
    void OnClick(CPoint point, bool bDown) override;
    void OnUpdateCmdUI(CWnd*, BOOL, int) override {}
    // The centre of the button.
    CPoint GetKeyTipPosition() const override;
    // The button's own say on the file menu's closing items: none.
    virtual bool QueryFileMenuItem(UINT, CVzCmdIcon&, CString&) { return false; }
    virtual bool OnFileMenuCommand(UINT) { return false; }
    // On a frame whose caption is composited the button's looks are captured over black and black is
    // made transparent, so that what the button leaves shows the glass under its fade.
    void RenderAnimationState(CDC& dc, const RECT& rect, bool bStart, int nType) override;
    void OnAnimationStateCaptured(CVzBitmap& nextImage) override;
    // The bar's theme gave the button its size and place at the last measure: in the frame's caption (the
    // round button) or in the tab row; the tab row then keeps that place.
    bool IsPlacedByBar() const { return m_bPlacedByBar; }
    bool IsPlacedInCaption() const { return m_bPlacedInCaption; }
    void SetPlacedInCaption(bool bOn) { m_bPlacedInCaption = bOn; }

private:
    bool IsOnCompositedCaption() const;
    // The point as the bar resolves it; false when there is none.
    bool ResolvePoint(CPoint& point) const;

    mutable CVzCmdIcon m_icon;
    bool m_bPlacedByBar = false;
    bool m_bPlacedInCaption = false;
};
