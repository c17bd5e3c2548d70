// A text cell for grid-window tests whose editor idle time runs the next step of a script: a modal
// editing loop cannot be driven from outside, so the test hands it the input to post while it runs.
// An exhausted script cancels editing, so a test never hangs in the loop. It also records what pastes
// and drops offer it.
#pragma once

#include "toolkit/grid/data/GridRangeSet.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"

#include <deque>
#include <functional>
#include <vector>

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
    LRESULT QueryClipboardHook(CVzGridWnd&, const GridClipboardHookInfo& info) override
    {
        g_hooks.push_back({info.dwOperation, CPoint(info.nColumn, info.nRow), info.offset, info.nCounter,
                           info.pRanges ? info.pRanges->GetBoundingRect() : CRect()});
        return 0;
    }

    // Runs the script's next step, or cancels editing when it is exhausted; for any scripted cell kind.
    static bool stat_RunNextStep(const GridCellPlace& place);

    static std::deque<std::function<void()>> g_script;
    // How often an exhausted script had to cancel an editing loop.
    static int g_nCancels;
    static int g_nDropDowns;
    struct Hook
    {
        DWORD dwOperation;
        CPoint ptCell;
        CSize offset;
        int nCounter;
        CRect rcRanges;
    };
    static std::vector<Hook> g_hooks;
};

// A cell of any kind whose editor idle time runs the script, as CScriptedCell's does.
template <class TCell> class CScripted : public TCell
{
public:
    bool OnEditorIdle(const GridCellPlace& place, LONG) override
    {
        return CScriptedCell::stat_RunNextStep(place);
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return CVzGridCell::stat_CloneAs(*this, pMalloc); }
};
