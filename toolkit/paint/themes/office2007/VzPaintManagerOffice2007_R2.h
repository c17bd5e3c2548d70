// The three second-release Office 2007 skin sets: Luna blue, Obsidian (black) and Silver. They share
// their layout and differ by skins, text and accent colours; Silver has no caption skins of its own and
// takes grey copies of the blue ones.
#pragma once

#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

class CVzPaintManagerOffice2007_R2_LunaBlue : public CVzPaintManagerOffice2007_Impl
{
    DECLARE_SERIAL(CVzPaintManagerOffice2007_R2_LunaBlue)
public:
    CVzPaintManagerOffice2007_R2_LunaBlue();
    UINT GetThemeNameStringId() const override;
    void InitColorMap() override;
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
};

class CVzPaintManagerOffice2007_R2_Obsidian : public CVzPaintManagerOffice2007_Impl
{
    DECLARE_SERIAL(CVzPaintManagerOffice2007_R2_Obsidian)
public:
    CVzPaintManagerOffice2007_R2_Obsidian();
    UINT GetThemeNameStringId() const override;
    void InitColorMap() override;
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
    // Light label, button and group-box text on the dark faces.
    COLORREF GetControlTextColor(CDC& dc, bool bEnabled, bool bFocused, bool bHover, bool bPressed, CObject* pSource,
                                 LPARAM lParam = 0) override;
};

class CVzPaintManagerOffice2007_R2_Silver : public CVzPaintManagerOffice2007_Impl
{
    DECLARE_SERIAL(CVzPaintManagerOffice2007_R2_Silver)
public:
    CVzPaintManagerOffice2007_R2_Silver();
    UINT GetThemeNameStringId() const override;
    void InitColorMap() override;
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
};
