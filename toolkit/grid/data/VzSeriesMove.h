// The one rule of moving a column or row: the item at nFrom comes to stand before the item that stood
// at nTo, those in between closing up behind it.
#pragma once

#include <windows.h>

#include <algorithm>

template <class Iterator> void VzMoveSeries(Iterator first, ULONG nFrom, ULONG nTo)
{
    if (nFrom < nTo)
        std::rotate(first + nFrom, first + nFrom + 1, first + nTo);
    else if (nTo < nFrom)
        std::rotate(first + nTo, first + nFrom, first + nFrom + 1);
}
