/*
 * Checks how a theme asks a window, and then its parent, to paint the background that a child
 * shows through. The fixture creates a parent and a child whose shared window procedure notes who
 * was asked and answers for the parent as the test has set. The theme sends the request up from
 * the child until a window paints, a window stops it or the top-level window has been asked. The
 * tests compare the theme's return value with the recorded list, and a tool bar's pixels show
 * whether it then filled its area itself.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Request = CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA;

// What each window does with the request: nothing, paint, or paint and stop the walk.
enum class Answer
{
    Ignore,
    Paint,
    // Sets both flags, m_bPainted and m_bStop, and the walk is still expected to report false: a
    // stop outranks a claim to have painted.
    Stop,
};

// The parent, its answer and the list are static because the window procedure has no fixture
// object to reach them through. SetUp sets them anew for each test.
class InheritedBackgroundTest : public ::testing::Test
{
protected:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == CVzPaintManager::g_nMsgPaintInheritedBackground) {
            s_asked.push_back(hWnd);
            auto* pRequest = reinterpret_cast<Request*>(wParam);
            // The child never answers, so a request that starts there has to go on to the parent.
            const Answer answer = hWnd == s_parent ? s_parentAnswer : Answer::Ignore;
            if (answer != Answer::Ignore)
                pRequest->m_bPainted = 1;
            if (answer == Answer::Stop)
                pRequest->m_bStop = 1;
            // The answer travels in the flags of the request that wParam points to, not in this
            // result.
            return 0;
        }
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }

    void SetUp() override
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        // The class stays registered between tests. Later registrations in the same process fail
        // because the name exists, and the windows are then created from the first one.
        windowClass.lpszClassName = L"Zem8InheritedBackground";
        ::RegisterClassW(&windowClass);
        s_parent = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                     windowClass.hInstance, nullptr);
        m_child = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_CHILD, 0, 0, 50, 50, s_parent, nullptr,
                                    windowClass.hInstance, nullptr);
        ASSERT_TRUE(s_parent && m_child);
        m_theme = theme_test::MakeInstalled<CVzPaintManager>();
        // With 0 here the theme refuses at once and sends no request, as the bar button test
        // checks.
        m_theme->m_nBackgroundFlags = 1;
        m_dc.CreateCompatibleDC(nullptr);
        s_asked.clear();
        s_parentAnswer = Answer::Ignore;
    }
    // The child window is destroyed along with its parent.
    void TearDown() override { ::DestroyWindow(s_parent); }

    static inline HWND s_parent = nullptr;
    static inline Answer s_parentAnswer = Answer::Ignore;
    static inline std::vector<HWND> s_asked;
    HWND m_child = nullptr;
    std::unique_ptr<CVzPaintManager> m_theme;
    CDC m_dc;
};

TEST_F(InheritedBackgroundTest, WalkEndsAtThePainterTheStopOrTheTopLevelWindow)
{
    const struct
    {
        const char* name;
        Answer parent;
        bool painted;
    } rows[] = {{"nobody paints", Answer::Ignore, false},
                {"the parent paints", Answer::Paint, true},
                {"the parent stops", Answer::Stop, false}};
    for (const auto& row : rows) {
        s_asked.clear();
        s_parentAnswer = row.parent;
        EXPECT_EQ(m_theme->PaintInheritedBackground(true, m_dc, CWnd::FromHandle(m_child)), row.painted) << row.name;
        // The order matters as well as the number: the child is asked first, then the parent, and
        // neither twice.
        EXPECT_EQ(s_asked, (std::vector<HWND>{m_child, s_parent})) << row.name;
    }
    // A top-level window is asked once.
    s_asked.clear();
    s_parentAnswer = Answer::Ignore;
    EXPECT_FALSE(m_theme->PaintInheritedBackground(false, m_dc, CWnd::FromHandle(s_parent)));
    EXPECT_EQ(s_asked.size(), 1u);
}

TEST_F(InheritedBackgroundTest, BarButtonAsksItsBarAndRefusalsSendNothing)
{
    // The child window stands for the button's bar.
    CVzToolControlBar bar;
    ASSERT_TRUE(bar.Attach(m_child));
    CVzBarButton button(&bar);
    s_parentAnswer = Answer::Paint;
    EXPECT_TRUE(m_theme->PaintInheritedBackground(true, m_dc, &button));
    // Gives the borrowed child window back before the ASSERT below, which leaves the test when it
    // fails.
    bar.Detach();
    ASSERT_FALSE(s_asked.empty());
    EXPECT_EQ(s_asked.front(), m_child);

    s_asked.clear();
    // A button without a bar has no window to start the walk from.
    CVzBarButton loose;
    EXPECT_FALSE(m_theme->PaintInheritedBackground(true, m_dc, &loose));
    EXPECT_FALSE(m_theme->PaintInheritedBackground(true, m_dc, nullptr));
    m_theme->m_nBackgroundFlags = 0;
    // The same child led to requests in the other test, so only the cleared flags can explain the
    // refusal.
    EXPECT_FALSE(m_theme->PaintInheritedBackground(true, m_dc, CWnd::FromHandle(m_child)));
    EXPECT_TRUE(s_asked.empty());
}

// The parent only claims to have painted and draws nothing. A pixel still in kBackground therefore
// means that the bar skipped its own fill, while colour 1000 means that it filled without asking.
TEST_F(InheritedBackgroundTest, ToolBarThatInheritsAsksBeforeFilling)
{
    // The child window stands for the bar; the parent reports that it painted.
    CVzToolControlBar bar;
    ASSERT_TRUE(bar.Attach(m_child));
    s_parentAnswer = Answer::Paint;
    for (const bool bInherits : {false, true}) {
        bar.m_nBarFlags = bInherits ? CVzToolControlBar::kBarInheritBackground : 0;
        s_asked.clear();
        PaintTest::Surface surface(20, 20);
        EXPECT_TRUE(m_theme->PaintControlBarClientArea(surface.Dc(), RECT{0, 0, 20, 20}, &bar)) << bInherits;
        EXPECT_EQ(surface.Pixel(10, 10), bInherits ? PaintTest::kBackground : m_theme->ColorByIndex(1000))
            << bInherits;
        EXPECT_EQ(s_asked.empty(), !bInherits);
    }
    bar.Detach();
}

} // namespace
