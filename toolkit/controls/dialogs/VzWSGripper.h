// The size gripper in the bottom-right corner of a resizable dialog: a triangular child window that
// answers the sizing hit code for the corner, never activates or takes a click, and is painted by the
// current theme. Its owner, the window-state layer, creates it with class "VaraZER-SizeGripper".
#pragma once

#include "framework/include/afxwin.h"

class CVzPaintManager;

class CVzWSGripper : public CWnd
{
    DECLARE_DYNCREATE(CVzWSGripper)
public:
    static constexpr LPCTSTR kClassName = _T("VaraZER-SizeGripper");
    static constexpr UINT kControlId = 32766;

    // The current theme, as every toolkit window reaches it.
    virtual CVzPaintManager* GetBridgePaintManager();
    // Paints the whole client area: the theme's background, and the grip lines unless the parent is
    // maximised.
    virtual void OnPaintGripper(CDC& dc);

    // Registers the window class once per process; false when that fails.
    static bool stat_RegisterWindowClass();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool IsParentMaximized() const;
    UINT HitTest() const;
    void SetTriangleRegion();
};
