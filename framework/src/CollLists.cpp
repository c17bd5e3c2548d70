// Run-time classes of the non-template lists; their archive forms come from CList::Serialize.
#include "framework/include/afxcoll.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
