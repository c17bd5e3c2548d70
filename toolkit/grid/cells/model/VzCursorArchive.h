// A cursor in a cell archive: its ICONINFO flags, hot spot and bitmaps in CVzBitmap's archive form.
// The extended cell stores its own cursor this way.
#pragma once

#include "framework/include/afx.h"

// Copies a cursor or icon; null when the handle is null or the copy fails.
HCURSOR VzDuplicateCursor(HCURSOR hCursor);
// Writes the has-cursor byte and, for a cursor, its record.
void VzStoreCursor(CArchive& ar, HCURSOR hCursor);
// Reads what VzStoreCursor wrote; null for no cursor. A record that gives no cursor raises the
// archive's generic exception.
HCURSOR VzLoadCursor(CArchive& ar);
