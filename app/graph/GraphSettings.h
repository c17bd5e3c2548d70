// GraphSettings: what the value graph shows, as the user chose it in the graph rows of the
// meter-information view: the display mode, the values whose scale includes zero, the values whose scale
// is locked and the graphed values. CGraphSettingsSource is where the graph window reads them and writes
// back its display mode and the zoom locks.
#pragma once

#include "framework/include/afx.h"

#include <set>
#include <vector>

struct GraphSettings
{
    // 0 all data, 1 last hour, 2 last minute, 3 user zoom.
    int m_nDisplayMode = 0;
    std::set<CString> m_zeroOfScale;
    std::set<CString> m_locked;
    // In list order; the graph uses the first four.
    std::vector<CString> m_graphed;
};

class CGraphSettingsSource
{
public:
    virtual ~CGraphSettingsSource() = default;

    virtual void GetGraphSettings(GraphSettings& settings) const = 0;
    virtual void SetGraphDisplayMode(int mode) = 0;
    // Checks (or unchecks) every "Lock scale" entry up to the list's limit, keeps "LockOnZoom" checked,
    // and returns the locked names.
    virtual std::set<CString> LockAllScales(bool lock) = 0;
};
