#include "toolkit/bars/controlbar/VzBarRowLayout.h"

#include <algorithm>
#include <cstdlib>

namespace {
// The framework's doubled border, with which the fit pass starts its running sum.
constexpr int kRowBorder = 2;

int EntryLength(const VzBarRowEntry& entry)
{
    return entry.bResizable ? entry.nLength : entry.nExtent;
}

bool IsContracted(const VzBarRowEntry& entry)
{
    return entry.bResizable && entry.nLength <= entry.nMinLength;
}
} // namespace

VzBarRowResult LayoutBarRow(std::vector<VzBarRowEntry>& row, int nAvailable, int nThis)
{
    VzBarRowResult result;
    int nEnd = int(row.size());
    if (nEnd == 1 && row[0].bResizable) {
        row[0].nLength = std::max(nAvailable, row[0].nMinLength);
        return result;
    }
    // Fit pass: every entry at its minimum; what fixed entries take leaves the resizable capacity.
    int nSum = kRowBorder;
    int nCapacity = 0;
    for (int i = 0; i < nEnd; ++i) {
        VzBarRowEntry& entry = row[size_t(i)];
        if (entry.bResizable) {
            entry.nLength = std::max(entry.nLength, entry.nMinLength);
            nSum += entry.nMinLength;
        } else {
            nSum += entry.nExtent;
        }
        if (nSum <= nAvailable) {
            if (entry.bResizable)
                nCapacity += entry.nLength;
            else
                nAvailable -= entry.nExtent;
            continue;
        }
        if (i < nThis) {
            // The row breaks before the entry that does not fit (after it when it leads the row).
            result.nBreakBefore = i > 0 ? i : i + 1;
            result.bAbandoned = true;
            return result;
        }
        if (i == nThis) {
            entry.nLength =
                std::max(nAvailable - (nCapacity + (entry.bResizable ? 0 : entry.nExtent)), entry.nMinLength);
            nCapacity += entry.bResizable ? entry.nLength : 0;
            nEnd = i + 1;
            if (nEnd < int(row.size()))
                result.nBreakBefore = nEnd;
            break;
        }
        result.nBreakBefore = i;
        nEnd = i;
        break;
    }
    int nDiff = nAvailable - nCapacity;
    int nResizable = 0;
    int nContracted = 0;
    int nLastResizable = -1;
    for (int i = 0; i < nEnd; ++i) {
        if (!row[size_t(i)].bResizable)
            continue;
        ++nResizable;
        nLastResizable = i;
        if (IsContracted(row[size_t(i)]))
            ++nContracted;
    }
    if (nResizable == 0 || nDiff == 0)
        return result;
    if (nContracted == nResizable) {
        VzBarRowEntry& last = row[size_t(nLastResizable)];
        last.nLength = std::max(last.nLength + nDiff, last.nMinLength);
        return result;
    }
    // One pixel at a time, pass after pass, so that the difference spreads evenly.
    const int nMaxPasses = 2 * std::abs(nDiff);
    for (int nPass = 0; nPass < nMaxPasses && nDiff != 0 && nContracted < nResizable; ++nPass) {
        for (int i = 0; i < nEnd && nDiff != 0; ++i) {
            VzBarRowEntry& entry = row[size_t(i)];
            // A contracted bar keeps its length while the row grows, and cannot shrink further.
            if (!entry.bResizable || IsContracted(entry))
                continue;
            if (nDiff > 0) {
                ++entry.nLength;
                --nDiff;
            } else {
                --entry.nLength;
                ++nDiff;
                if (IsContracted(entry))
                    ++nContracted;
            }
        }
    }
    return result;
}

std::vector<int> PlaceBarRow(const std::vector<VzBarRowEntry>& row, int nEnd)
{
    if (nEnd < 0 || nEnd > int(row.size()))
        nEnd = int(row.size());
    std::vector<int> starts;
    int nPos = 0;
    for (int i = 0; i < nEnd; ++i) {
        starts.push_back(nPos);
        nPos += EntryLength(row[size_t(i)]);
    }
    return starts;
}
