/*
 * Keeps the graph choices as plain lists of names and check states. A meter event with code 1
 * refills them through SetValueNames, GetGraphSettings copies them out for the graph, and Checked
 * applies the limit on each read. LockAllScales relies on SetValueNames having put the zoom entry
 * first in the lock list.
 */
#include "GraphSettingsRows.h"

#include "MeterFunctions.h"
#include "ProgramFolder.h"

#include <algorithm>

namespace {

constexpr LPARAM kMeterStateCheck = 0x3217;
constexpr int kLastDisplayMode = 3;

} // namespace

std::vector<CString> CGraphSettingsRows::CheckList::Checked() const
{
    std::vector<CString> checked;
    for (const auto& [text, isChecked] : entries) {
        if (checked.size() == kCheckLimit)
            break;
        if (isChecked)
            checked.push_back(text);
    }
    return checked;
}

void CGraphSettingsRows::OnMeterState(int code, LPARAM check)
{
    if (check != kMeterStateCheck || (code != 1 && code != 2))
        return;
    std::vector<CString> names;
    std::vector<CString> graphable;
    GetMeterFunctions().m_MeasHistory.RegisterVariables(names, graphable, false);
    SetValueNames(names, graphable, code == 1);
}

void CGraphSettingsRows::SetValueNames(const std::vector<CString>& names,
                                       const std::vector<CString>& graphable, bool full)
{
    if (!full)
        return;
    m_values.entries.clear();
    m_zeroOfScale.entries.clear();
    m_lockScale.entries = {{kLockOnZoom, true}};
    size_t graphed = 0;
    for (const CString& name : names) {
        const bool canGraph = std::find(graphable.begin(), graphable.end(), name) != graphable.end();
        const bool checked = canGraph && graphed < kCheckLimit;
        // Only checked names are counted, so a name that cannot be graphed uses up no place: with
        // A, B, C, D, E and only B not graphable, A, C, D and E are checked.
        graphed += checked ? 1 : 0;
        m_values.entries.emplace_back(name, checked);
        m_zeroOfScale.entries.emplace_back(name, false);
        m_lockScale.entries.emplace_back(name, false);
    }
}

void CGraphSettingsRows::GetGraphSettings(GraphSettings& settings) const
{
    settings.m_nDisplayMode = m_nDisplayMode;
    settings.m_graphed = m_values.Checked();
    const std::vector<CString> zero = m_zeroOfScale.Checked();
    settings.m_zeroOfScale = std::set<CString>(zero.begin(), zero.end());
    const std::vector<CString> locked = m_lockScale.Checked();
    settings.m_locked = std::set<CString>(locked.begin(), locked.end());
}

void CGraphSettingsRows::SetGraphDisplayMode(int mode)
{
    // The choice has one entry per mode; any other mode selects nothing new.
    if (mode >= 0 && mode <= kLastDisplayMode)
        m_nDisplayMode = mode;
}

std::set<CString> CGraphSettingsRows::LockAllScales(bool lock)
{
    // With six entries and lock set, entries 0 to 3 are checked: the zoom entry and three values.
    // Without lock the loop clears them all, so the first entry has to be checked again
    // afterwards.
    for (size_t i = 0; i < m_lockScale.entries.size(); ++i)
        m_lockScale.entries[i].second = lock && i < kCheckLimit;
    if (!m_lockScale.entries.empty())
        m_lockScale.entries.front().second = true;
    const std::vector<CString> locked = m_lockScale.Checked();
    return std::set<CString>(locked.begin(), locked.end());
}
