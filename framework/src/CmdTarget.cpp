// CCmdTarget's run-time class record.
#include "AfxCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
