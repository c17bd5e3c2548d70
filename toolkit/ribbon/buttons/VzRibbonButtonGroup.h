// Ribbon groups: CVzRibbonButtonGroup places its children in columns under a caption, puts dialog
// launchers into the caption and collapses into one large button when the page runs out of width;
// CVzRibbonButtonToolGroup lets its small buttons flow in rows.
#pragma once

#include "toolkit/ribbon/buttons/VzRibbonButton.h"

class CVzRibbonButtonGroup : public CVzRibbonButton
{
    DECLARE_DYNCREATE(CVzRibbonButtonGroup)
public:
    // A group is at least this wide unless it sits inside another group.
    static constexpr int kMinWidth = 40, kMinCollapsedWidth = 45;

    explicit CVzRibbonButtonGroup(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0, DWORD dwStyle = 0);

    bool IsSeparator() const override { return false; }
    // The caption, whatever the group's visual size, except at visual size 0 in a tab: none.
    CString GetText() const override;
    bool IsPressed() const override;
    bool IsDropDownArrowShown() const override { return IsCollapsed(); }
    void SetRectForDc(CDC& dc, const RECT& rect) override;
    CSize MeasureWithPaintManager(CDC& dc, int nVisualSize = -1) override;
    bool OnLevelChange(int nLevel) override;
    void OnAfterLayout(CDC& dc) override;
    void PaintButton(CDC& dc, bool bParents, bool bChildren) override;
    void OnUpdateCmdUI(CWnd* pTarget, BOOL bDisableIfNoHandler, int nIndex) override;
    // A collapsed group drops its content down in a ribbon pop-up below it.
    bool IsAbleToTrackMenu() const override { return IsCollapsed(); }
    // Blocked as a bar button is, unless the group shows at visual size 0 outside a tab.
    bool IsDropDownBlocked() const override;
    int OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation) override;
    // A collapsed group is one leaf for the keys and key tips; an expanded one only holds buttons.
    bool IsNavigable() const override;
    void ShowKeyTip(bool bShow, const CVzCustomizeCmdKeyTip* pTyped, bool bDelayShow,
                    HDWP* phDwp = nullptr) override;
    // A collapsed group hides its children's key tips: they are not where the tips would point.
    void ShowKeyTipRecursive(bool bShow, const CVzCustomizeCmdKeyTip* pTyped, bool bThisToo, bool bDelayShow,
                             HDWP* phDwp = nullptr) override;
    // An expanded group whose caption was cut shows the whole caption as its tip (when its page asks
    // for one); a collapsed group's tip is the button's.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
    // Only a top-level group fades as a bar button; one inside another group keeps still.
    bool AnimationHasMoreSteps(int nType) const override;

    // Collapsed: shown as one button (always for a group of the quick access toolbar).
    virtual bool IsCollapsed() const;
    virtual void SetCollapsed(bool bCollapsed);
    virtual bool HasCaption() const;
    // On a pop-up page that shows one group (not a whole tab).
    bool IsPopupGroup() const;
    // The caption's strip of the group, as its page places captions.
    virtual CRect CalcCaptionRect() const;
    // The outer spacing before (or after) the group; 0 inside another group.
    virtual int GetOuterSpacing(bool bBefore) const;
    virtual CSize MeasureCollapsed(CDC& dc);
    // Lays the group out at the position (its top-left); with bApply the children are placed too. The
    // size includes the outer spacing.
    virtual CSize CalcLayout(CDC& dc, CPoint ptPos, bool bApply);
    virtual CRect GetContentRect() const;
    // How the page aligns the content: centred columns, children spread down each column.
    virtual void GetAlignment(bool& bCentre, bool& bDistribute) const;
    // Places the dialog launchers into the caption, right to left, and keeps the rest for the text.
    virtual void LayoutCaption(CDC& dc);
    virtual void SetDropDownShown(bool bShown);
    bool IsDropDownShown() const { return (m_nFlags & kDropDownShown) != 0; }
    virtual CRect GetCaptionTextRect() const { return m_rcCaptionText; }
    // The last layout found the caption wider than the content and the page kept the group narrow.
    bool IsCaptionWider() const { return (m_nFlags2 & kCaptionWider) != 0; }

protected:
    static constexpr BYTE kCollapsed = 0x01, kInsideSetRect = 0x02, kDropDownShown = 0x04;
    static constexpr BYTE kCaptionWider = 0x01;

    // The layout's frame: margins with the caption added, outer spacing.
    struct Frame
    {
        CRect margins;
        int nBefore = 0, nAfter = 0;
    };
    Frame GetFrame(bool bCaptionBelowToo) const;
    // The caption's width: the launchers plus the text, measured single-line in the caption font.
    int MeasureCaption(CDC& dc, int nLauncherWidth) const;
    // Widens the content to the caption when the page allows it; centres the children by half.
    void FitToCaption(int& nContentWidth, int nCaptionWidth, bool bApply);
    // Sets the rectangle and the final size of the group after the children were placed.
    CSize FinishLayout(CDC& dc, CPoint ptPos, CSize size, const Frame& frame, bool bApply);
    // Measures and hides a dialog launcher during layout; its width plus one.
    int PlaceLauncher(CDC& dc, CVzBarButton& launcher, bool bApply);
    // The caption text with line breaks as blanks.
    CString GetCaptionText() const;

    BYTE m_nFlags = 0;
    CRect m_rcCaptionText = CRect(0, 0, 0, 0);
    BYTE m_nFlags2 = 0;
};

class CVzRibbonButtonToolGroup : public CVzRibbonButtonGroup
{
    DECLARE_DYNCREATE(CVzRibbonButtonToolGroup)
public:
    using CVzRibbonButtonGroup::CVzRibbonButtonGroup;
    CSize CalcLayout(CDC& dc, CPoint ptPos, bool bApply) override;
    void OnAfterLayout(CDC& dc) override;
    // How the page aligns the rows: centred, spread down the content, buttons centred within a row.
    virtual void GetRowAlignment(bool& bCentreRows, bool& bDistribute, bool& bCentreInRow) const;
};
