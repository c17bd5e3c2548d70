// The framework's collection templates (CArray, CList, CMap), their element helpers (HashKey,
// CompareElements, SerializeElements, ...) and the type-safe pointer wrappers over the
// non-template collections.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/AfxArray.h"
#include "framework/include/AfxList.h"
#include "framework/include/AfxMap.h"
#include "framework/include/afxcoll.h"
#include "framework/include/AfxTypedPtrArray.h"
#include "framework/include/AfxTypedPtrList.h"
#include "framework/include/AfxTypedPtrMap.h"
