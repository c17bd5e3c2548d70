// The toolkit's icon button: a push button that shows only its icon, centred, in the icon's state
// image for disabled, pressed and hovered looks.
#pragma once

#include "toolkit/controls/buttons/VzButton.h"

class CVzIconButton : public CVzButton
{
    DECLARE_DYNCREATE(CVzIconButton)
public:
    void PaintButton(CDC& dc, bool bInMenu, bool bMirror) override;
};
