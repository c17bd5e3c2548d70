// CCmdTarget: the base of every object that receives commands (threads, windows, documents).
#pragma once

#include "afx.h"

// For now only the CObject-derived base CWinThread needs: message maps and command routing come
// with the window half of the framework.
class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
};
