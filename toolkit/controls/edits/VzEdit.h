// The edit dialogs and other controls create: the themed edit with its non-client border layer.
#pragma once

#include "toolkit/controls/edits/VzED.h"

class CVzEdit : public CVzED<CVzEditBase>
{
    DECLARE_DYNCREATE(CVzEdit)
};
