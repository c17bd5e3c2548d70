/*
 * Registers the compound text cell for MFC serialization and run-time creation.
 */
#include "toolkit/grid/property/cells/VzPropertyGridCellCompound.h"

IMPLEMENT_SERIAL(CVzPropertyGridCellCompound, CVzGridCellString, VERSIONABLE_SCHEMA | 1)
