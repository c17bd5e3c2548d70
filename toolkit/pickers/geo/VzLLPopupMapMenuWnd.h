// CVzLLPopupMapMenuWnd: the drop-down of the latitude/longitude editor and of the grid's coordinate
// cell, a pop-up control menu hosting a world map. The opener copies its settings into the map and makes
// itself the map's notification window; every position the map takes reaches the opener through the
// settings' changing notification. A click on the map picks the position and closes the drop-down.
#pragma once

#include "toolkit/pickers/geo/VzLLMapWnd.h"
#include "toolkit/pickers/VzPopupControlMenuWnd.h"

class CVzLLPopupMapMenuWnd : public CVzPopupControlMenuWnd
{
    DECLARE_DYNCREATE(CVzLLPopupMapMenuWnd)
public:
    // The id of every control a toolkit pop-up menu hosts.
    static constexpr UINT kMapControlId = 0x7FFE;

    CVzLLPopupMapMenuWnd() = default;
    ~CVzLLPopupMapMenuWnd() override;

    // A root drop-down serving hWndCmdTarget, made through the window's instantiation hook, which gets
    // lParam; null when it cannot be made.
    static CVzLLPopupMapMenuWnd* stat_CreateRootFor(HWND hWndCmdTarget, LPARAM lParam);

    CVzLLMapWnd& GetMap() { return m_wndMap; }
    // The map takes a copy of the opener's settings and reports to hWndNotify; the options that concern a
    // coordinate the opener's text mode leaves out are switched off.
    void SetUpFromSettings(const CVzLLBaseControlProperties& settings, HWND hWndNotify);

    HWND CreateControl(const RECT& rect) override;
    // The map picture's size; the stored control size while there is no picture.
    SIZE GetControlSize() override;
    bool HandleMouseClick(UINT message, int x, int y, bool& bPassOn) override;
    bool HandleKeyboard(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CVzLLMapWnd m_wndMap;
    // The release of the click that opened the drop-down must not close it: only a release after a
    // press inside the open drop-down ends it.
    bool m_bPressSeen = false;
};
