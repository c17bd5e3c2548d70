// A frame that lets its bars dock, with a tool bar floating in its own mini frame and a child window on
// the bar at its top left: the setting in which the Office looks give a tool bar's rows their gradient.
#pragma once

#include "framework/include/afxext.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace PaintTest {

template <class TBar = CVzToolControlBar> class FloatingToolBar
{
public:
    // The bar's flags and control-bar options are set before it floats.
    explicit FloatingToolBar(BYTE nBarFlags = 0, BYTE nAddedBarOptions = 0)
    {
        if (!m_frame.Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)) ||
            !CVzControlBar::stat_FrameEnableDocking(&m_frame, CBRS_ALIGN_ANY, true))
            return;
        m_bar.m_nBarFlags = nBarFlags;
        m_bar.m_nBarOptions |= nAddedBarOptions;
        // The bar is a member here: its window's end must not free it.
        m_bar.m_bKeepObjectOnDestroy = true;
        if (!m_bar.CreateBar(L"Bar", &m_frame, 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP))
            return;
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        m_bar.FloatControlBar(200, 200, CBRS_ALIGN_TOP);
        m_hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 50, 40, m_bar.m_hWnd, nullptr, nullptr,
                                     nullptr);
    }
    FloatingToolBar(const FloatingToolBar&) = delete;
    FloatingToolBar& operator=(const FloatingToolBar&) = delete;
    ~FloatingToolBar()
    {
        if (m_bar.GetSafeHwnd())
            m_bar.DestroyWindow();
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
    }
    bool Created() const { return m_hChild != nullptr && m_bar.IsFloating() && m_bar.m_pDockBar != nullptr; }
    HWND Child() const { return m_hChild; }
    TBar& Bar() { return m_bar; }
    // Docks the bar back into an edge dock bar of the frame.
    bool Dock()
    {
        if (m_bar.m_pDockContext)
            m_bar.m_pDockContext->ToggleDocking();
        return m_bar.IsDocked() && m_bar.m_pDockBar != nullptr;
    }

private:
    // The frame's window ends with the test; the object is not one to free itself.
    class KeptFrame : public CFrameWnd
    {
    public:
        void PostNcDestroy() override {}
    };
    KeptFrame m_frame;
    TBar m_bar;
    HWND m_hChild = nullptr;
};

} // namespace PaintTest
