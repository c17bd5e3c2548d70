// A report grid whose column chooser, group area or category combo box cannot be made: the grid goes on
// without it, and the companion's object is deleted once, by the grid that made it.
#include "tests/toolkit/grid/report/ReportWindowFixture.h"

#include "tests/support/HeapWatch.h"
#include "toolkit/grid/report/VzReportGridCategoryComboBox.h"

#include <vector>

namespace {

// The control ids whose windows fail their creation on this thread, as a window whose WM_CREATE fails:
// the system destroys it again, and its object sees its last message.
std::vector<UINT> s_refusedIds;
HHOOK s_hHook = nullptr;
WNDPROC s_pfnObjectProc = nullptr;

LRESULT CALLBACK FailCreation(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_CREATE)
        return -1;
    return ::CallWindowProc(s_pfnObjectProc, hWnd, nMsg, wParam, lParam);
}

// Called after the framework's creation hook has attached the window to its object.
LRESULT CALLBACK RefuseCompanions(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND) {
        const CREATESTRUCT* pCreate = reinterpret_cast<CBT_CREATEWND*>(lParam)->lpcs;
        const HWND hWnd = reinterpret_cast<HWND>(wParam);
        for (const UINT nId : s_refusedIds) {
            if ((pCreate->style & WS_CHILD) && pCreate->hMenu == reinterpret_cast<HMENU>(UINT_PTR(nId))) {
                s_pfnObjectProc = reinterpret_cast<WNDPROC>(
                    ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FailCreation)));
                break;
            }
        }
    }
    return ::CallNextHookEx(s_hHook, nCode, wParam, lParam);
}

TEST(ReportCompanionCreation, ACompanionWhoseWindowCannotBeMadeIsDeletedOnce)
{
    const struct
    {
        const char* pszName;
        std::vector<UINT> ids;
    } rows[] = {
        {"column chooser and group area", {CVzReportGridWnd::kColumnChooserId, CVzReportGridWnd::kGroupAreaId}},
        {"category combo box", {CVzReportGridCategoryComboBox::kControlId}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        HeapWatch::CFreedBlocks freed;
        {
            s_refusedIds = row.ids;
            s_hHook = ::SetWindowsHookExW(WH_CBT, RefuseCompanions, nullptr, ::GetCurrentThreadId());
            ASSERT_NE(s_hHook, nullptr);
            CVzReportGridWnd grid;
            const bool bCreated = grid.Create(CWnd::FromHandle(ParentWindow()), RECT{0, 0, 300, 200}, 300, 0,
                                              WS_CHILD | WS_VISIBLE);
            // Asked again, each refused companion is tried again and given up again.
            const bool bChooser = grid.GetColumnChooser() != nullptr;
            const bool bGroupArea = grid.GetGroupArea() != nullptr;
            const bool bCombo = grid.GetCategoryComboBox() != nullptr;
            ::UnhookWindowsHookEx(s_hHook);
            s_hHook = nullptr;
            EXPECT_TRUE(bCreated) << "the grid goes on without the companion";
            const bool bChooserRefused = row.ids.front() == CVzReportGridWnd::kColumnChooserId;
            EXPECT_EQ(bChooser, !bChooserRefused);
            EXPECT_EQ(bGroupArea, !bChooserRefused);
            EXPECT_FALSE(bCombo);
            if (grid.GetSafeHwnd())
                grid.DestroyWindow();
        }
        EXPECT_EQ(freed.DeletedAgain(), 0) << "a companion was deleted twice";
        EXPECT_EQ(freed.WrittenAfterDelete(), 0) << "a companion was written after its delete";
    }
}

} // namespace
