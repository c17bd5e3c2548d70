// The layout version of a cell's archive part. The cell loader reads it from the class record that
// precedes every cell (the schema of IMPLEMENT_SERIAL); a class whose part changed raises its schema
// and reads the parts its older schemas wrote, so that stored cells keep loading as they were meant.
#pragma once

#include "framework/include/afx.h"

// The schema the cell being loaded was stored with, left in place for the cell's other layers. A cell
// read on its own, without a class record, is taken as current. A schema the class does not know (0,
// or newer than nCurrent) refuses the archive with CArchiveException::badSchema rather than misread it.
UINT VzLoadedCellSchema(CArchive& ar, UINT nCurrent);
