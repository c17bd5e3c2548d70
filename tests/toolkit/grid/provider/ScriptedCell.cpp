/*
 * Idle calls from a modal editing loop take queued steps one at a time, from a static queue that
 * outlasts any one cell.
 */
#include "tests/toolkit/grid/provider/ScriptedCell.h"

#include "toolkit/grid/windows/VzGridWnd.h"

IMPLEMENT_SERIAL(CScriptedCell, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

std::deque<std::function<void()>> CScriptedCell::g_script;
int CScriptedCell::g_nCancels = 0;
int CScriptedCell::g_nDropDowns = 0;
std::vector<CScriptedCell::Hook> CScriptedCell::g_hooks;

bool CScriptedCell::OnEditorIdle(const GridCellPlace& place, LONG)
{
    return stat_RunNextStep(place);
}

bool CScriptedCell::stat_RunNextStep(const GridCellPlace& place)
{
    if (g_script.empty()) {
        ++g_nCancels;
        if (place.pGrid)
            place.pGrid->PostMessage(WM_CANCELMODE);
        return false;
    }
    // Copied and removed before it runs, so a step may queue more steps without being run twice.
    const std::function<void()> step = g_script.front();
    g_script.pop_front();
    step();
    return false;
}
