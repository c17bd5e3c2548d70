// The toolkit's push button. So far only its run-time class exists, by which the themes choose the
// button's state-change animation; the button itself is built with the standard controls.
#pragma once

#include <afxwin.h>

class CVzButton : public CButton
{
    DECLARE_DYNCREATE(CVzButton)
};
