// A button of a toolkit command bar, and its kinds the themes tell apart: the document-window buttons
// at a menu bar's right end and the parts of a slider button. So far only their run-time classes and
// the bar a button lies on exist, by which the themes choose a button's look; the buttons themselves
// are built with the command bars.
#pragma once

#include <afxwin.h>

class CVzBarButton : public CObject
{
    DECLARE_DYNCREATE(CVzBarButton)
public:
    explicit CVzBarButton(CWnd* pBar = nullptr) : m_pBar(pBar) {}
    CWnd* GetBar() const { return m_pBar; }

private:
    CWnd* m_pBar;
};

class CVzBarMdiRightButton : public CVzBarButton
{
    DECLARE_DYNCREATE(CVzBarMdiRightButton)
public:
    using CVzBarButton::CVzBarButton;
};

class CVzBarSliderButton : public CVzBarButton
{
    DECLARE_DYNCREATE(CVzBarSliderButton)
public:
    using CVzBarButton::CVzBarButton;
    // The lParam a slider button's part passes to the push-button painting.
    static constexpr LPARAM kSliderPartParam = 7;
};
