// CVzPPVW_ToolBar: the preview's tool bar at the top of the preview container. Its buttons send their
// commands to the host; with the host's zoom-slider style it carries a zoom slider in place of the
// Zoom In and Zoom Out buttons. It opens no context menu and cannot be customised.
#pragma once

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/grid/scroll/VzScrollBar.h"

class CVzPPVW_HostWnd;

class CVzPPVW_ToolBar : public CVzToolControlBar
{
    DECLARE_DYNCREATE(CVzPPVW_ToolBar)
public:
    static constexpr int kZoomSliderWidth = 123, kZoomSliderHeight = 24;
    // The zoom slider's part tips: its left button, its right button and its thumb.
    static constexpr UINT kIdsZoomIn = 30573, kIdsZoomOut = 30574, kIdsZoom = 30575;

    CVzPPVW_ToolBar();

    void SetHost(CVzPPVW_HostWnd* pHost) { m_pHost = pHost; }
    // Replaces the zoom buttons by the slider at the host's zoom level; false when it cannot.
    bool AddZoomSlider();
    CVzZoomScrollBar& GetZoomSlider() { return m_wndZoomSlider; }
    bool HasZoomSlider() const { return m_wndZoomSlider.GetSafeHwnd() != NULL; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CVzPPVW_HostWnd* m_pHost = nullptr;
    CVzZoomScrollBar m_wndZoomSlider;
};
