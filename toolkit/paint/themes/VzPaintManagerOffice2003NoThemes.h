// The Office 2003 look drawn from the system colours alone, whatever visual-style scheme is active.
#pragma once

#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"

class CVzPaintManagerOffice2003NoThemes : public CVzPaintManagerOffice2003
{
    DECLARE_SERIAL(CVzPaintManagerOffice2003NoThemes)
public:
    CVzPaintManagerOffice2003NoThemes();

    UINT GetThemeNameStringId() const override;
    bool IsThemedColorScheme() const override;
    COLORREF GetDisabledIconTintColor() const override;
    double GetDisabledIconAlphaFactor() const override;
};
