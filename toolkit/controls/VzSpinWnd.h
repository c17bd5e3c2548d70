// The toolkit's spin control. So far only its run-time class exists, by which the themes choose the
// control's state-change animation; the control itself is built with the standard controls.
#pragma once

#include <afxcmn.h>

class CVzSpinWnd : public CSpinButtonCtrl
{
    DECLARE_DYNCREATE(CVzSpinWnd)
};
