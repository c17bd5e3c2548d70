// The framework's non-template collections: arrays, lists and maps of pointers, objects, numbers
// and strings, with POSITION iteration.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/AfxCollArrays.h"
#include "framework/include/AfxCollLists.h"
#include "framework/include/AfxCollMaps.h"
