// The share-out of one dock-bar row among its bars: resizable bars stretch or shrink one pixel at a
// time down to their minimum lengths, fixed-size bars keep their extent, and a row whose entries no
// longer fit is broken in two. Kept apart from the windows so that the control bar's row layout and its
// tests work on plain records.
#pragma once

#include <vector>

struct VzBarRowEntry
{
    bool bResizable = false;
    // Resizable bars: the stored length along the row and the minimum length.
    int nLength = 0;
    int nMinLength = 0;
    // Other entries (fixed-size and framework bars): the window's extent along the row.
    int nExtent = 0;
};

struct VzBarRowResult
{
    // The index of the entry before which a row break goes, -1 for none.
    int nBreakBefore = -1;
    // The row was broken before the bar being laid out: it answers at once and the frame lays out again.
    bool bAbandoned = false;
};

// Lays the visible entries of a row out for an available length; nThis is the entry that asked. The
// lengths of resizable entries are updated in place. Entries from nBreakBefore on no longer belong to
// the row.
VzBarRowResult LayoutBarRow(std::vector<VzBarRowEntry>& row, int nAvailable, int nThis);

// The start of every entry along the row, from 0, for the entries before nEnd (-1: all).
std::vector<int> PlaceBarRow(const std::vector<VzBarRowEntry>& row, int nEnd = -1);
