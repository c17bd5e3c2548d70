/*
 * Checks that a global theme change reaches a window through its registered bridge: the frame is
 * recalculated once and the whole client area becomes invalid. The window procedure counts
 * recalculations in a global, which the test clears just before each change of theme. The bridges
 * are registered with the shared holder by hand and taken off it again before the window is
 * destroyed.
 */
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPmBridge.h"

#include <gtest/gtest.h>

namespace {

int g_frameRecalculations = 0;

LRESULT CALLBACK CountingWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // With wParam set, this message comes from a change of size or frame, such as SetWindowPos
    // with SWP_FRAMECHANGED.
    if (message == WM_NCCALCSIZE && wParam)
        ++g_frameRecalculations;
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// A bridge carried by a plain window, as a toolkit window carries one.
class WindowBridge : public CVzPmBridge
{
public:
    explicit WindowBridge(HWND hWnd) : m_hWnd(hWnd) {}
    void RegisterBridge(bool bAtTail) override { g_PaintManagerHolder.InstallBridge(this, bAtTail); }
    void UnregisterBridge() override { g_PaintManagerHolder.UninstallBridge(this); }
    HWND GetBridgeWindow() const override { return m_hWnd; }
    CVzPaintManager* GetBridgePaintManager() override { return g_PaintManagerHolder.GetPaintManager(); }

    HWND m_hWnd;
};

TEST(PaintBridgeWindowTest, ThemeChangeRecalculatesTheFrameOnceAndInvalidatesTheWindow)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = CountingWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Zem8PaintBridgeTest";
    ASSERT_NE(::RegisterClassW(&windowClass), 0);
    HWND hWnd = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ::ValidateRect(hWnd, nullptr);

    // Other bridges may already be registered, so the end is compared with this count and not with
    // zero.
    const INT_PTR nBridgesBefore = g_PaintManagerHolder.GetBridgeCount();
    // The bridge with a null window checks that a theme change copes with a bridge that has
    // nothing to repaint.
    WindowBridge withWindow(hWnd), withoutWindow(nullptr);
    withWindow.RegisterBridge(true);
    withoutWindow.RegisterBridge(true);
    g_frameRecalculations = 0;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
    EXPECT_EQ(g_frameRecalculations, 1);
    RECT update = {};
    // The window was validated after its creation, so this region stems from the theme change.
    EXPECT_TRUE(::GetUpdateRect(hWnd, &update, FALSE));
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    EXPECT_TRUE(::EqualRect(&update, &client));

    withWindow.UnregisterBridge();
    withoutWindow.UnregisterBridge();
    g_frameRecalculations = 0;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
    EXPECT_EQ(g_frameRecalculations, 0) << "an unregistered window hears nothing";
    EXPECT_EQ(g_PaintManagerHolder.GetBridgeCount(), nBridgesBefore);
    ::DestroyWindow(hWnd);
    ::UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
}

} // namespace
