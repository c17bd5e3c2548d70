// Pagination of lines into page bands.
#include "toolkit/print/VzPrintBands.h"

std::vector<VzPrintBand> VzSplitIntoBands(const std::vector<int>& extents, int nPageExtent)
{
    std::vector<VzPrintBand> bands;
    const int nCount = int(extents.size());
    int nStart = 0, nRunning = 0;
    for (int j = 0; j < nCount; ++j) {
        nRunning += extents[size_t(j)];
        if (nRunning <= nPageExtent)
            continue;
        if (j == nStart) {
            // Too large alone: a band of its own, also when it is the last line (no empty band before).
            bands.emplace_back(j, j);
            nStart = j + 1;
            nRunning = 0;
        } else {
            bands.emplace_back(nStart, j - 1);
            nStart = j;
            nRunning = extents[size_t(j)];
        }
    }
    if (nStart < nCount)
        bands.emplace_back(nStart, nCount - 1);
    return bands;
}
