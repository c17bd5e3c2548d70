// CVzBarContentExpandButton: the chevron at the end of a docked tool bar. The bar's layout lists in it
// the buttons that did not fit (with the separators between their groups); pressing it drops a menu of
// those buttons. It never takes part in customization.
#pragma once

#include "toolkit/bars/commandbars/VzBarButton.h"

class CVzPopupMenuWnd;

class CVzBarContentExpandButton : public CVzBarButton
{
    DECLARE_DYNCREATE(CVzBarContentExpandButton)
public:
    explicit CVzBarContentExpandButton(CVzToolControlBar* pBar = nullptr);

    // Set by the bar's size calculation while it measures, cleared when nothing had to be hidden.
    bool m_bMayBeNeeded = false;
    // The buttons the layout had to hide, in bar order; not owned (the bar owns every button).
    CArray<CVzBarButton*, CVzBarButton*> m_arrHidden;

    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    void Paint(CDC& dc) override;
    void OnHover(CPoint point, bool bEntering) override;
    void OnClick(CPoint point, bool bDown) override;
    int OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation) override;
    // The menu is a grid of buttons when the bar asks for it, combined with the chevron when the theme does.
    DWORD GetTrackPopupFlags() const override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
    // The chevron is never listed in its own menu and never takes part in customization.
    bool PutToPopupMenu(CVzPopupMenuWnd*) override { return false; }
    bool CanStartCommandDrag() const override { return false; }
    CVzCustomizeCmdTreeNode* GetCmdNode(bool = false) const override { return nullptr; }
    void SetInitialCmdNode(CVzCustomizeCmdTreeNode*) override {}
    void SetCmdNode(CVzCustomizeCmdTreeNode*) override {}
    CVzCustomizeCmdTreeNode* CreateInitialCmdNode(CVzCustomizeSite*, CVzCustomizeCmdTreeNode*) override
    {
        return nullptr;
    }

    // Whether the chevron is empty: nothing hidden and the bar does not keep it available.
    bool IsEmptyChevron() const;

    static constexpr UINT kTipToolId = 0xE001;
    static constexpr UINT kTipStringId = 30045, kPanelsStringId = 30009;

protected:
    // The "Show/hide panels" sub-menu listing the frame's bars, announced to the frame around its filling.
    void AppendPanelsSubMenu(CVzPopupMenuWnd& popup);
};

// A text on a bar that never reacts: no hover, press, click, icon or keyboard navigation.
class CVzBarLabelButton : public CVzBarButton
{
    DECLARE_DYNCREATE(CVzBarLabelButton)
public:
    // A label never animates.
    explicit CVzBarLabelButton(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0, DWORD dwStyle = 0)
        : CVzBarButton(pBar, nCmdId, dwStyle)
    {
        SetFlagBit0(false);
    }

    CVzCmdIcon* GetIcon() const override { return nullptr; }
    bool IsPressedMark() const override { return false; }
    bool IsPressed() const override { return false; }
    bool IsHover() const override { return false; }
    void SetHover(bool) override {}
    void OnHover(CPoint, bool) override {}
    void OnClick(CPoint, bool) override {}
    bool IsNavigable() const override { return false; }
    bool OnQueryKindFlag() const override { return true; }
    // A label the layout hid is not listed in the chevron's menu.
    bool PutToPopupMenu(CVzPopupMenuWnd*) override { return true; }
    // A label measures itself, on a ribbon page too, at the small size with text.
    CSize MeasureWithPaintManager(CDC& dc, int) override { return CalculateLayout(dc, CSize(0, 0), IsHorizontalLayout()); }
    int GetVisualSize() const override { return 1; }
    // A label is never disabled by the command update.
    void OnUpdateCmdUI(CWnd* pTarget, BOOL bDisableIfNoHandler, int nIndex) override;
};
