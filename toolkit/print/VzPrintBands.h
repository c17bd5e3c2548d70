// Pagination: lines (rows or columns) of the given extents cut into bands that fit a page extent. A
// line larger than the page gets a band of its own.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// First and last line of a band.
using VzPrintBand = std::pair<int, int>;

std::vector<VzPrintBand> VzSplitIntoBands(const std::vector<int>& extents, int nPageExtent);
