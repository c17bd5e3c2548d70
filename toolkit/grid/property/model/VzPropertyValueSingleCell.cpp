/*
 * Registers the single-cell property for MFC serialization, schema 1, versionable.
 */
#include "toolkit/grid/property/model/VzPropertyValueSingleCell.h"

IMPLEMENT_SERIAL(CVzPropertyValueSingleCell, CVzPropertyValue, VERSIONABLE_SCHEMA | 1)
