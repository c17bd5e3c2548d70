#include "TestValueCell.h"

IMPLEMENT_DYNCREATE(CTestValueCell, CVzGridCell)
