// CVzPopupKeyTipWnd: the small label with an access key that menus, tool-bar buttons and the ribbon show
// next to each command in key-tip mode. It shows at once, centred on a point, without a shadow; several
// show together in one deferred-position batch and take their opacity afterwards.
#pragma once

#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

class CVzPopupKeyTipWnd : public CVzPopupMenuTipWnd
{
    DECLARE_DYNCREATE(CVzPopupKeyTipWnd)
public:
    // Opacity of the key tip of a disabled command.
    static constexpr BYTE kDisabledAlpha = 128;

    CVzPopupKeyTipWnd();

    // Shows the text centred on (x, y); a disabled command's tip is half transparent. With a batch the
    // window joins it; the caller then applies the alpha of all tips (stat_ReapplyLayeredAlphaAll).
    virtual bool ShowKeyTip(HWND hWndOwner, int x, int y, LPCTSTR lpszText, bool bEnabled, HDWP* phDwp);
};
