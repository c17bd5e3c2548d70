// CVzNCSB_ScrollContainer: the small window the non-client scroll-bar wrapper of an ordinary control
// uses. In mode 0 it wraps the control (the control is re-parented into it and fills it); in modes 2
// and 3 it hosts one toolkit scroll bar that stands in for the control's own horizontal or vertical
// bar and forwards the bar's scroll messages to the control; mode 1 is the corner between them.
#pragma once

#include "framework/include/afxwin.h"

class CVzScrollBar;

class CVzNCSB_ScrollContainer : public CWnd
{
public:
    enum Mode
    {
        kModeWrap = 0,
        kModeCorner = 1,
        kModeHorzBar = 2,
        kModeVertBar = 3
    };
    static constexpr LPCTSTR kWindowClassName = _T("VaraZER-NCSB_ScrollContainer");
    // The id of a container beside a child control and of the bar it hosts.
    static constexpr UINT kHostId = 32766;

    CVzNCSB_ScrollContainer(HWND hWndControl, int nMode);
    ~CVzNCSB_ScrollContainer() override;

    virtual CVzScrollBar* CreateHostedScrollBar(bool bChild);
    virtual bool Create(CWnd* pParent);

    // The wrapped control while it still is a window, else null.
    HWND GetControlWnd() const;
    int GetMode() const { return m_nMode; }
    CVzScrollBar* GetHostedScrollBar() const { return m_pScrollBar; }
    static bool stat_RegisterWindowClass();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    // Moves a child to fill the client area, repainting it.
    void FillClientWith(HWND hWndChild);

    HWND m_hWndControl;
    int m_nMode;
    CVzScrollBar* m_pScrollBar = nullptr;
};
