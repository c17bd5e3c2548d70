#include "VzPropertyStore.h"

IMPLEMENT_SERIAL(CVzPropertyStore, CVzPropertyCategory, VERSIONABLE_SCHEMA | 1)
