// The framework's non-template collections: arrays, lists and maps of pointers, objects, numbers
// and strings, with POSITION iteration.
#pragma once

#include <afx.h>
#include <AfxCollArrays.h>
#include <AfxCollLists.h>
#include <AfxCollMaps.h>
