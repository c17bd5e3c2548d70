/*
 * Supplies the runtime class that lets MFC create CTestValueCell dynamically.
 */
#include "tests/toolkit/grid/cells/TestValueCell.h"

IMPLEMENT_DYNCREATE(CTestValueCell, CVzGridCell)
