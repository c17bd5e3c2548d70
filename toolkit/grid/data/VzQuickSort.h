// The quicksort of the toolkit's sortable arrays: the array compares and exchanges its own elements, so
// a class over it can follow each exchange.
#pragma once

// Orders the places [nLeft, nRight] around the middle element. order(i, j) answers -1, 0 or 1 for the
// elements at two places, swap(i, j) exchanges them; equal elements are never exchanged.
template <class Order, class Swap>
void VzQuickSort(int nLeft, int nRight, const Order& order, const Swap& swap)
{
    while (nLeft < nRight) {
        int i = nLeft, j = nRight, nPivot = nLeft + (nRight - nLeft) / 2;
        while (i <= j) {
            while (order(i, nPivot) < 0)
                ++i;
            while (order(j, nPivot) > 0)
                --j;
            if (i > j)
                break;
            if (order(i, j) != 0) {
                swap(i, j);
                // The pivot is an element, not a place: follow it.
                if (nPivot == i)
                    nPivot = j;
                else if (nPivot == j)
                    nPivot = i;
            }
            ++i;
            --j;
        }
        if (nLeft < j)
            VzQuickSort(nLeft, j, order, swap);
        nLeft = i;
    }
}
