// The third-release Office 2007 variants and the plain-named themes that stand for them: each keeps
// its second-release parent and replaces the ribbon file-menu border and its margins.
#pragma once

#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

class CVzPaintManagerOffice2007_R3_LunaBlue : public CVzPaintManagerOffice2007_R2_LunaBlue
{
    DECLARE_SERIAL(CVzPaintManagerOffice2007_R3_LunaBlue)
public:
    CVzPaintManagerOffice2007_R3_LunaBlue();
    UINT GetThemeNameStringId() const override;
};

class CVzPaintManagerOffice2007_R3_Obsidian : public CVzPaintManagerOffice2007_R2_Obsidian
{
    DECLARE_SERIAL(CVzPaintManagerOffice2007_R3_Obsidian)
public:
    CVzPaintManagerOffice2007_R3_Obsidian();
    UINT GetThemeNameStringId() const override;
};

class CVzPaintManagerOffice2007_R3_Silver : public CVzPaintManagerOffice2007_R2_Silver
{
    DECLARE_SERIAL(CVzPaintManagerOffice2007_R3_Silver)
public:
    CVzPaintManagerOffice2007_R3_Silver();
    UINT GetThemeNameStringId() const override;
};

class CVzPaintManagerOffice2007_Blue : public CVzPaintManagerOffice2007_R3_LunaBlue
{
    DECLARE_SERIAL(CVzPaintManagerOffice2007_Blue)
};

class CVzPaintManagerOffice2007_Black : public CVzPaintManagerOffice2007_R3_Obsidian
{
    DECLARE_SERIAL(CVzPaintManagerOffice2007_Black)
};

class CVzPaintManagerOffice2007_Silver : public CVzPaintManagerOffice2007_R3_Silver
{
    DECLARE_SERIAL(CVzPaintManagerOffice2007_Silver)
};
