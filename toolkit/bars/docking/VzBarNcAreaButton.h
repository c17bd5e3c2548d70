// The small buttons of a control bar's caption: close, auto-hide pin, options menu. The bar owns them,
// places them in its caption, asks them for hits and clicks and destroys them with itself; the themes
// draw them (and choose a caption button's look by its run-time class).
#pragma once

#include "framework/include/afxwin.h"

class CVzControlBar;

class CVzBarNcAreaButton : public CObject
{
    DECLARE_DYNCREATE(CVzBarNcAreaButton)
public:
    static constexpr BYTE kStateHover = 0x01, kStatePressed = 0x02, kStateDisabled = 0x04,
                          kStateMenuOpen = 0x08;
    // Glyph kinds of the theme's caption-button painting.
    static constexpr int kGlyphClose = 1, kGlyphMenu = 3, kGlyphAutoHide = 10, kGlyphAutoHidden = 11;

    explicit CVzBarNcAreaButton(CVzControlBar* pBar = nullptr) : m_pBar(pBar) {}

    // Deletes the button; the bar calls it for each of its buttons when it goes.
    virtual void Destroy() { delete this; }
    virtual bool IsBarFixedModeButton() const { return true; }
    // Each operation below asks the bar's hook of its name first (CVzControlBar::NcButtons_Handle*) and
    // does its own work only when the hook leaves it.
    // Places the button in the bar's caption after the previous visible one (null for the first).
    virtual void OnNcAreaReposition(const CVzBarNcAreaButton* pPrevious);
    virtual bool OnQueryVisibility() const;
    virtual void OnNcAreaDraw(CDC& dc);
    // The hit code at a point in the bar's window coordinates; HTCLIENT outside. Hover and press follow.
    virtual int OnNcAreaHitTest(CPoint point);
    // The cursor over the point (window coordinates): the arrow inside the button, none outside.
    virtual HCURSOR OnNcAreaQueryCursor(CPoint point) const;
    // A release at a point in the bar's window coordinates; true when the button took it. The bar is
    // told afterwards (NcButtons_PostClick) while its window lives.
    virtual bool OnNcAreaClicked(CPoint point);
    // The bar's control id with the tip in the record (its text a heap copy the caller frees); -1
    // without a record.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;

    CVzControlBar* GetBar() const { return m_pBar; }
    const CRect& GetRect() const { return m_rc; }
    BYTE GetState() const { return m_nState; }
    void ClearHoverAndPress() { m_nState &= ~(kStateHover | kStatePressed); }
    // Moves the button to the mirrored place inside the caption (right-to-left reading).
    void MirrorIn(const CRect& rcCaption);

protected:
    // The kind's own answers, when the bar's hooks leave them to the button.
    virtual bool QueryOwnVisibility() const;
    virtual void DrawOwn(CDC& dc);
    virtual bool OnOwnClick(CPoint point) { return IsPointInside(point); }
    virtual int GetGlyphKind() const { return 0; }
    // The tip's string id and the text used when the resources lack it; none for the base.
    virtual UINT GetTipStringId() const { return 0; }
    virtual LPCTSTR GetDefaultTip() const { return _T(""); }
    // The hit code the button answers inside its rectangle.
    virtual int GetHitCode() const { return HTNOWHERE; }
    bool IsPointInside(CPoint point) const { return m_rc.PtInRect(point) != FALSE; }

    CVzControlBar* m_pBar;
    // Window coordinates of the bar (or of the floating frame whose caption shows it).
    CRect m_rc = CRect(0, 0, 0, 0);
    BYTE m_nState = 0;
};

// The caption button that hides the bar; on a fixed-size bar only while it floats.
class CVzBarNcAreaButtonClose : public CVzBarNcAreaButton
{
    DECLARE_DYNCREATE(CVzBarNcAreaButtonClose)
public:
    using CVzBarNcAreaButton::CVzBarNcAreaButton;

protected:
    bool QueryOwnVisibility() const override;
    bool OnOwnClick(CPoint point) override;
    int GetGlyphKind() const override { return kGlyphClose; }
    int GetHitCode() const override { return HTMINBUTTON; }
    UINT GetTipStringId() const override { return 30048; }
    LPCTSTR GetDefaultTip() const override { return _T("Hide"); }
};

// The caption button that pins a docked resizable bar to its frame edge's auto-hide strip and back.
// It shows only on bars docked in the toolkit's dock bars of a frame that has the strips.
class CVzBarNcAreaButtonAutoHide : public CVzBarNcAreaButton
{
    DECLARE_DYNCREATE(CVzBarNcAreaButtonAutoHide)
public:
    using CVzBarNcAreaButton::CVzBarNcAreaButton;

protected:
    bool QueryOwnVisibility() const override;
    bool OnOwnClick(CPoint point) override;
    int GetGlyphKind() const override;
    // Placed again on a bar that is not auto-hidden (back from the slider), the pin forgets the hover
    // and press it had there.
    void OnNcAreaReposition(const CVzBarNcAreaButton* pPrevious) override;
    // A press on HTNOWHERE never reaches a window (the system eats it): the pin answers the code of the
    // other caption buttons so that it can be clicked.
    int GetHitCode() const override { return HTMINBUTTON; }
    UINT GetTipStringId() const override { return 30056; }
    LPCTSTR GetDefaultTip() const override { return _T("Auto Hide"); }
};

// The caption button that drops a floating fixed-size bar's options menu: the panels to show or hide
// and, for a tool bar, its add-or-remove-buttons list.
class CVzBarNcAreaButtonMenu : public CVzBarNcAreaButton
{
    DECLARE_DYNCREATE(CVzBarNcAreaButtonMenu)
public:
    using CVzBarNcAreaButton::CVzBarNcAreaButton;
    // Track flags of the options menu: aligned to the button's centre, a bar menu.
    static constexpr DWORD kOptionsMenuTrackFlags = 0x824;
    static constexpr UINT kPanelsStringId = 30009;
    // Paints the button as it looks while its menu is open (the menu shows it where they join).
    void DrawForOpenMenu(CDC& dc);

protected:
    bool QueryOwnVisibility() const override;
    // In customize mode the button is neither hovered nor pressed, and clicks open nothing.
    void DrawOwn(CDC& dc) override;
    bool OnOwnClick(CPoint point) override;
    bool IsBarInCustomizeMode() const;
    int GetGlyphKind() const override { return kGlyphMenu; }
    int GetHitCode() const override { return IsBarInCustomizeMode() ? HTCLIENT : HTMINBUTTON; }
    UINT GetTipStringId() const override { return 30049; }
    LPCTSTR GetDefaultTip() const override { return _T("Options"); }
};
