// The themed frame tests' window: a frame window under CVzNCW that records the system commands it
// receives (and keeps them from running unless asked), shared by a fixture with the Office 2007 theme.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/controls/frame/VzNCW.h"

namespace frame_test {

class CRecordingFrame : public CVzNCW<CFrameWnd>
{
public:
    std::vector<UINT> m_sysCommands;
    // Commands let through to the window; all others are only recorded.
    bool m_bRunSysCommands = false;
    // WM_NCACTIVATE messages that reached the system's default processing.
    int m_nSystemNcActivates = 0;
    // Minimum tracking size added to the frame's limits (0: none).
    SIZE m_sizeMinTrack = {};
    // Hit codes of the WM_SETCURSOR messages the window received.
    std::vector<UINT> m_setCursorHits;
    // Phases of the theme-change steps, and how often a new client size was computed under a cover.
    std::vector<int> m_changeSteps;
    int m_nCoveredCalcSizes = 0;
    int m_nUncoveredCalcSizes = 0;
    // The size limits the window was asked to fill in, and how often its redrawing was switched off.
    std::vector<MINMAXINFO> m_minMaxRequests;
    // Client sizes computed under a cover before the first size change under it (-1: none yet).
    int m_nCalcSizesBeforeCoveredResize = -1;
    int m_nRedrawOffs = 0;
    // A WM_MOVING handler: the offered rectangle moves by this offset, answered with this result.
    POINT m_ptMovingShift = {};
    LRESULT m_nMovingAnswer = FALSE;

    bool GetMinMaxInfo(MINMAXINFO& info) override
    {
        const bool bAnswered = CVzNCW<CFrameWnd>::GetMinMaxInfo(info);
        if (m_sizeMinTrack.cx > 0)
            info.ptMinTrackSize = {m_sizeMinTrack.cx, m_sizeMinTrack.cy};
        return bAnswered;
    }

    void OnPaintManagerChangeStep(CVzPaintManager* pTheme, int nPhase) override
    {
        m_changeSteps.push_back(nPhase);
        CVzNCW<CFrameWnd>::OnPaintManagerChangeStep(pTheme, nPhase);
    }

    // A visible window of this thread, owned by the frame, that hides it whole.
    static HWND FindCover(HWND hFrame);

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCACTIVATE)
            ++m_nSystemNcActivates;
        return CVzNCW<CFrameWnd>::DefWindowProc(message, wParam, lParam);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND) {
            m_sysCommands.push_back(static_cast<UINT>(wParam & 0xFFF0));
            if (!m_bRunSysCommands)
                return 0;
        }
        if (message == WM_WINDOWPOSCHANGING && m_nCalcSizesBeforeCoveredResize < 0 &&
            (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOSIZE) == 0 && FindCover(m_hWnd) != nullptr)
            m_nCalcSizesBeforeCoveredResize = m_nCoveredCalcSizes;
        if (message == WM_GETMINMAXINFO)
            m_minMaxRequests.push_back(*reinterpret_cast<const MINMAXINFO*>(lParam));
        if (message == WM_SETREDRAW && wParam == FALSE)
            ++m_nRedrawOffs;
        if (message == WM_MOVING && (m_ptMovingShift.x != 0 || m_ptMovingShift.y != 0)) {
            ::OffsetRect(reinterpret_cast<RECT*>(lParam), m_ptMovingShift.x, m_ptMovingShift.y);
            return m_nMovingAnswer;
        }
        if (message == WM_SETCURSOR)
            m_setCursorHits.push_back(LOWORD(lParam));
        if (message == WM_NCCALCSIZE && wParam != FALSE)
            ++(FindCover(m_hWnd) != nullptr ? m_nCoveredCalcSizes : m_nUncoveredCalcSizes);
        return CVzNCW<CFrameWnd>::WindowProc(message, wParam, lParam);
    }
};

// One framed top-level window for the whole suite: creating one costs seconds under the test display.
class ThemedFrameTest : public ::testing::Test
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // A point in window coordinates to screen coordinates.
    static POINT ToScreen(POINT ptWindow);
    static LRESULT HitTest(POINT ptWindow);
    // Gives the window its style bits and size, normal state, and lets the frame recalculate.
    static void Reset(LONG styleAdd, LONG styleRemove, LONG exStyle);
    static RECT ButtonRect(UINT nSysCommand);
    static bool HasRegion();
    static int ClientHeight();
    static POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

    static CRecordingFrame* s_pFrame;
    static const RECT kStartRect;
};

} // namespace frame_test
