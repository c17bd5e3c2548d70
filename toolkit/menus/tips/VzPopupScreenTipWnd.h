// CVzPopupScreenTipWnd: the tip window showing a command's rich tip (captions, texts and images of a
// CVzCustomizeCmdScreenTip, measured and painted by the theme). With an empty record it is a plain tip
// that waits longer. Menus keep one for their items.
#pragma once

#include "toolkit/bars/commandbars/VzCustomizeCmdScreenTip.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

class CVzPopupScreenTipWnd : public CVzPopupMenuTipWnd
{
    DECLARE_DYNCREATE(CVzPopupScreenTipWnd)
public:
    static constexpr int kScreenTipQuickDelayMs = 500, kScreenTipNormalDelayMs = 900;

    CVzPopupScreenTipWnd();

    CVzCustomizeCmdScreenTip m_content;

protected:
    SIZE MeasureContent(CDC& dc) override;
    void PaintText(CDC& dc, RECT& rcText, UINT nFormat) override;
};
