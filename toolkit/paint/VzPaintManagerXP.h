// The flat look with blended colours; the theme a window gets when none was installed.
#pragma once

#include "VzPaintManager.h"

class CVzPaintManagerXP : public CVzPaintManager
{
    DECLARE_SERIAL(CVzPaintManagerXP)
public:
    CVzPaintManagerXP();

    UINT GetThemeNameStringId() const override;
    int GetSeparatorItemHeight() const override;
    COLORREF GetMenuBackgroundColor(CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    void InitColorMap() override;
    CSize GetPushedContentOffset() const override;

private:
    void MapHighContrastColors();
    void MapBlendedColors();
};
