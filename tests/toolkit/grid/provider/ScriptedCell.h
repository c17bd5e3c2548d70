// A text cell for grid-window tests whose editor idle time runs the next step of a script: a modal
// editing loop cannot be driven from outside, so the test hands it the input to post while it runs.
// An exhausted script cancels editing, so a test never hangs in the loop.
#pragma once

#include "VzGridCellString.h"

#include <deque>
#include <functional>

class CScriptedCell : public CVzGridCellString
{
    DECLARE_SERIAL(CScriptedCell)
public:
    explicit CScriptedCell(CVzGridDataProvider* pDataProvider = nullptr) : CVzGridCellString(pDataProvider) {}

    bool OnEditorIdle(const GridCellPlace& place, LONG nCount) override;
    // Counts the drop-down lists asked for.
    bool TrackDropDown(const GridCellPlace&) override
    {
        ++g_nDropDowns;
        return true;
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // Runs the script's next step, or cancels editing when it is exhausted; for any scripted cell kind.
    static bool stat_RunNextStep(const GridCellPlace& place);

    static std::deque<std::function<void()>> g_script;
    // How often an exhausted script had to cancel an editing loop.
    static int g_nCancels;
    static int g_nDropDowns;
};
