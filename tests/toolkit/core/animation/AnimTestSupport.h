// Shared helpers of the animation tests: a theme with chosen animation parameters per type, a site on
// a hidden window that logs what reaches the window itself, and a client that renders a solid colour.
#pragma once

#include "toolkit/core/animation/VzAnimationClient.h"
#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/core/animation/VzAnimationSite.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace anim_test {

// Animation types the test theme knows; any other type gets no parameters (the client's defaults).
enum Type
{
    kFiveSteps = 1,     // (5, 40)
    kFourSlowSteps = 2, // (4, 80)
    kNoAnimation = 3,   // (0, 0)
    kClientDefaults = 4
};

class AnimTheme : public CVzPaintManager
{
public:
    CVzAnimationParameters* GetAnimationParameters(int nKind, CObject*, CVzAnimationClient*,
                                                     LPARAM) override
    {
        switch (nKind) {
        case kFiveSteps:
            return CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kFiveSteps);
        case kFourSlowSteps:
            return CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kFourSlowSteps);
        case kNoAnimation:
            return CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kNoAnimation);
        default:
            return nullptr;
        }
    }
};

inline LRESULT CALLBACK SiteWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// A hidden window; the window procedure records the timer ids that reach it.
class SiteWindow
{
public:
    SiteWindow()
    {
        static const bool registered = [] {
            WNDCLASSW windowClass = {};
            windowClass.lpfnWndProc = SiteWindowProc;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"Zem8AnimationTest";
            return ::RegisterClassW(&windowClass) != 0;
        }();
        if (registered)
            m_hWnd = ::CreateWindowExW(0, L"Zem8AnimationTest", L"", WS_POPUP, 0, 0, 200, 100, nullptr,
                                       nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }
    SiteWindow(const SiteWindow&) = delete;
    SiteWindow& operator=(const SiteWindow&) = delete;
    ~SiteWindow()
    {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    HWND Get() const { return m_hWnd; }

    static std::vector<WPARAM>& TimersSeen()
    {
        static std::vector<WPARAM> timers;
        return timers;
    }

private:
    HWND m_hWnd = nullptr;
};

inline LRESULT CALLBACK SiteWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER)
        SiteWindow::TimersSeen().push_back(wParam);
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

class TestSite : public CVzAnimationSite
{
public:
    explicit TestSite(HWND hWnd) : m_hWnd(hWnd) {}
    HWND GetAnimationSiteWindow() const override { return m_hWnd; }
    void OnAnimationTimerKilled(UINT nTimerId) override { m_killed.push_back(nTimerId); }

    HWND m_hWnd;
    std::vector<UINT> m_killed;
};

// Renders its present look as one solid colour.
class ColorClient : public CVzAnimationClient
{
public:
    explicit ColorClient(CVzAnimationSite* pSite, const RECT& rect = RECT{0, 0, 20, 10},
                         int nDefaultStepCount = 0, int nDefaultStepTime = 0)
        : CVzAnimationClient(pSite, true, false, 0, nDefaultStepCount, nDefaultStepTime, &rect)
    {
    }
    void RenderAnimationState(CDC& dc, const RECT& rect, bool, int) override
    {
        dc.FillSolidRect(&rect, m_color);
    }

    // Captures the look in a colour, starting the animation with bStart.
    bool CaptureColor(COLORREF color, bool bStart, int nType)
    {
        m_color = color;
        return AnimationCaptureFromSiteWindow(bStart, nType);
    }

    COLORREF m_color = RGB(0, 0, 0);
};

// Installs the test theme for the test's duration; the default theme comes back afterwards.
class AnimationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new AnimTheme));
        ASSERT_NE(m_window.Get(), nullptr);
        SiteWindow::TimersSeen().clear();
    }
    void TearDown() override { g_PaintManagerHolder.SetGlobalTheme(nullptr); }

    SiteWindow m_window;
};

} // namespace anim_test
