// A modeless dialog with a property grid control over the demo store and a button after it, and helpers
// that post keys to the focused window, run code inside the grid's editing loop and picture the dialog.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/toolkit/grid/property/windows/PropertyDemoStore.h"
#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"

class CVzPopupMenuWnd;

class CDemoPropertyGridCtrl : public CVzPropertyGridCtrl
{
public:
    void OnItemValueApplied(CVzPropertyGridWnd* pGridWnd, CVzPropertyItem* pItem) override
    {
        m_applied.push_back(pItem);
    }
    // Records the menu the control built and shows none.
    bool OnPrepareItemContextMenu(CVzPopupMenuWnd* pMenu, CWnd*, int, int, const CPoint*,
                                  CVzPropertyItem* pItem, CVzPropertyGridWnd*) override;

    // Runs the probe when kProbeMessage arrives, so a test can act inside the grid's editing loop.
    static constexpr UINT kProbeMessage = WM_APP + 1;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbeMessage) {
            if (m_probes.empty())
                return 0;
            std::function<void()> probe = std::move(m_probes.front());
            m_probes.erase(m_probes.begin());
            probe();
            return 0;
        }
        return CVzPropertyGridCtrl::WindowProc(message, wParam, lParam);
    }

    std::vector<CVzPropertyItem*> m_applied;
    std::vector<std::function<void()>> m_probes;
    // The last menu's item: -1 none shown, else whether its Reset entry was enabled.
    CVzPropertyItem* m_pMenuItem = nullptr;
    int m_nMenuResetEnabled = -1;
};

class PropertyGridFixture : public testing::Test
{
protected:
    static constexpr int kDialogWidth = 320, kDialogHeight = 420;
    static constexpr UINT kCtrlId = 200, kButtonId = IDOK;

    void SetUp() override;
    void TearDown() override;

    CVzPropertyGridWnd& Categorized();
    CVzPropertyGridWnd& Sorted();
    CVzPropertyGridWnd& Active() { return *m_ctrl.GetActiveGridWnd(); }
    // The names of the displayed rows, each indented by two blanks per level.
    std::vector<std::wstring> RowNames(CVzPropertyGridWnd& grid);
    std::wstring RowValue(CVzPropertyGridWnd& grid, CVzPropertyItem* pItem);
    void Focus(CVzPropertyGridWnd& grid, CVzPropertyItem* pItem);
    // Input goes to the window with the focus, with Shift as asked, and is pumped.
    static void PostKey(UINT nKey, bool bShift = false);
    // Posts the key, then the steps to run inside the editing loop the key starts, and pumps.
    void PostKeyWithProbes(UINT nKey, std::vector<std::function<void()>> steps);
    void ShowView(UINT nViewId);
    void WritePicture(const std::string& name);

    HWND m_hDialog = nullptr;
    PropertyDemoStore m_demo;
    CDemoPropertyGridCtrl m_ctrl;
};
