// Reference model of a provider's table for the provider tests, and events that let the model
// follow a provider's swaps the way a grid does.
#pragma once

#include "tests/toolkit/grid/cells/TestValueCell.h"
#include "toolkit/grid/data/VzGridDataProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Cell values by column, then row; -1 for no cell.
using Table = std::vector<std::vector<int>>;

struct Model
{
    ULONG nRows = 0;
    Table columns;
};

inline Table Snapshot(CVzGridDataProvider& provider)
{
    Table table(provider.GetColumnTotal(), std::vector<int>(provider.GetRowTotal()));
    for (ULONG c = 0; c < provider.GetColumnTotal(); c++)
        for (ULONG r = 0; r < provider.GetRowTotal(); r++)
            table[c][r] = ValueOf(provider.LookupCell(c, r, nullptr, false, false));
    return table;
}

// Records swaps and moves and replays them on a model, as a grid following the provider would.
class CFollowingEvents : public CVzGridDataProvider::IDataProviderEvents
{
public:
    explicit CFollowingEvents(Model& model) : m_model(model) {}
    void OnSortEnter(bool) override { m_log += "enter "; }
    void OnSortLeave(bool) override { m_log += "leave "; }
    void OnSeriesSwap(bool bColumns, ULONG nFirst, ULONG nSecond, ULONG nCounter) override
    {
        EXPECT_EQ(m_nSwaps++, nCounter);
        if (bColumns)
            std::swap(m_model.columns[nFirst], m_model.columns[nSecond]);
        else
            for (auto& column : m_model.columns)
                std::swap(column[nFirst], column[nSecond]);
    }
    void OnSeriesMove(bool bColumns, ULONG nFrom, ULONG nTo) override
    {
        m_log += "move " + std::to_string(nFrom) + ">" + std::to_string(nTo) + " ";
    }
    Model& m_model;
    ULONG m_nSwaps = 0;
    std::string m_log;
};

template <class T> void MoveInModel(std::vector<T>& items, ULONG nFrom, ULONG nTo)
{
    T item = items[nFrom];
    items.erase(items.begin() + nFrom);
    items.insert(items.begin() + (nFrom < nTo ? nTo - 1 : nTo), item);
}
