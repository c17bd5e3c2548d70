// CGraphSettingsRows: the graph rows of the meter-information view without the property grid: the
// display-mode choice and the "Values", "Zero of scale" and "Lock scale" check lists with their limits.
// The main frame keeps the graph's settings here and refills the lists from the meter's value names on
// every connect, until the meter-information view takes the rows over.
#pragma once

#include "GraphSettings.h"

#include <utility>

class CGraphSettingsRows : public CGraphSettingsSource
{
public:
    // At most this many entries of each graph list are checked.
    static constexpr size_t kCheckLimit = 4;

    // A check list: its entries in order with their check states.
    struct CheckList
    {
        std::vector<std::pair<CString, bool>> entries;

        // The checked texts in list order, at most the limit.
        std::vector<CString> Checked() const;
    };

    // The meter-state events the view hears: on connect the lists are refilled from the meter's values;
    // after a lost connection they keep their entries. Check values other than 0x3217 are ignored.
    void OnMeterState(int code, LPARAM check);
    // On a full refill (connect) the first four graphable values are graphed, no value includes zero and
    // only "LockOnZoom" is locked.
    void SetValueNames(const std::vector<CString>& names, const std::vector<CString>& graphable, bool full);

    void GetGraphSettings(GraphSettings& settings) const override;
    void SetGraphDisplayMode(int mode) override;
    std::set<CString> LockAllScales(bool lock) override;

    int GetDisplayMode() const { return m_nDisplayMode; }
    const CheckList& GetValues() const { return m_values; }
    const CheckList& GetZeroOfScale() const { return m_zeroOfScale; }
    const CheckList& GetLockScale() const { return m_lockScale; }

private:
    int m_nDisplayMode = 0;
    CheckList m_values;
    CheckList m_zeroOfScale;
    CheckList m_lockScale;
};
