// The small buttons of a control bar's caption: close, auto-hide pin, options menu. The bar owns them
// and destroys them with itself; the themes choose a caption button's look by its run-time class.
#pragma once

#include <afxwin.h>

class CVzControlBar;

class CVzBarNcAreaButton : public CObject
{
    DECLARE_DYNCREATE(CVzBarNcAreaButton)
public:
    static constexpr BYTE kStateHover = 0x01, kStatePressed = 0x02, kStateDisabled = 0x04,
                          kStateMenuOpen = 0x08;

    explicit CVzBarNcAreaButton(CVzControlBar* pBar = nullptr) : m_pBar(pBar) {}

    // Deletes the button; the bar calls it for each of its buttons when it goes.
    virtual void Destroy() { delete this; }
    virtual bool IsBarFixedModeButton() const { return true; }

    CVzControlBar* GetBar() const { return m_pBar; }
    const CRect& GetRect() const { return m_rc; }
    BYTE GetState() const { return m_nState; }

protected:
    CVzControlBar* m_pBar;
    // Window coordinates of the bar (or of the floating frame whose caption shows it).
    CRect m_rc = CRect(0, 0, 0, 0);
    BYTE m_nState = 0;
};

// The caption button that hides the bar.
class CVzBarNcAreaButtonClose : public CVzBarNcAreaButton
{
    DECLARE_DYNCREATE(CVzBarNcAreaButtonClose)
public:
    using CVzBarNcAreaButton::CVzBarNcAreaButton;
};

// The caption button that drops the bar's options menu.
class CVzBarNcAreaButtonMenu : public CVzBarNcAreaButton
{
    DECLARE_DYNCREATE(CVzBarNcAreaButtonMenu)
public:
    using CVzBarNcAreaButton::CVzBarNcAreaButton;
};
