/*
 * Registers the store class for MFC serialization, schema 1, versionable.
 */
#include "toolkit/grid/property/model/VzPropertyStore.h"

IMPLEMENT_SERIAL(CVzPropertyStore, CVzPropertyCategory, VERSIONABLE_SCHEMA | 1)
