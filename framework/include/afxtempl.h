// The framework's collection templates (CArray, CList, CMap), their element helpers (HashKey,
// CompareElements, SerializeElements, ...) and the type-safe pointer wrappers over the
// non-template collections.
#pragma once

#include <afx.h>
#include <AfxArray.h>
#include <AfxList.h>
#include <AfxMap.h>
#include <afxcoll.h>
#include <AfxTypedPtrArray.h>
#include <AfxTypedPtrList.h>
#include <AfxTypedPtrMap.h>
