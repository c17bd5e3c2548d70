// The third-release Office 2007 variants' construction and names.
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"

#include "toolkit/paint/themes/office2007/VzOffice2007RibbonSkins.h"

// Builds the third-release themes on top of their second-release parents. By the time one of the
// three constructors runs, its parent has been constructed; the body then applies the ribbon
// values for its colour and finally replaces the file-menu border. The serial macros register each
// class with the MFC runtime under its own name. The Blue, Black and Silver classes add nothing
// but that registration, so they inherit both the look and the theme name id of their R3 parent.
IMPLEMENT_SERIAL(CVzPaintManagerOffice2007_R3_LunaBlue, CVzPaintManagerOffice2007_R2_LunaBlue,
                 VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzPaintManagerOffice2007_R3_Obsidian, CVzPaintManagerOffice2007_R2_Obsidian,
                 VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzPaintManagerOffice2007_R3_Silver, CVzPaintManagerOffice2007_R2_Silver,
                 VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzPaintManagerOffice2007_Blue, CVzPaintManagerOffice2007_R3_LunaBlue,
                 VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzPaintManagerOffice2007_Black, CVzPaintManagerOffice2007_R3_Obsidian,
                 VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVzPaintManagerOffice2007_Silver, CVzPaintManagerOffice2007_R3_Silver,
                 VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kThemeNameLunaBlue = 29761, kThemeNameObsidian = 29762, kThemeNameSilver = 29763;
constexpr RECT kFileMenuMargins = {6, 18, 6, 29};

// Sets margins and border together, because the margins have to fit the border image. It comes
// last in each constructor, so these values are the ones that remain.
void ReplaceFileMenuBorder(CVzPaintManagerOffice2007_Impl& theme, UINT nBorderId)
{
    using Theme = CVzPaintManagerOffice2007_Impl;
    // A RECT lists left, top, right, bottom: 18 at the top and 29 at the bottom, against 6 on
    // either side.
    theme.m_rcRibbonFileMenuMargins = kFileMenuMargins;
    Theme::LoadSkin(theme.m_bmpRibbonFileMenuBorder, nBorderId, Theme::Make32 | Theme::Key);
}

} // namespace

CVzPaintManagerOffice2007_R3_LunaBlue::CVzPaintManagerOffice2007_R3_LunaBlue()
{
    VzOffice2007Ribbon::ApplyR3(*this, VzOffice2007Ribbon::kR3LunaBlue);
    ReplaceFileMenuBorder(*this, 29434);
}

CVzPaintManagerOffice2007_R3_Obsidian::CVzPaintManagerOffice2007_R3_Obsidian()
{
    VzOffice2007Ribbon::ApplyR3(*this, VzOffice2007Ribbon::kR3Obsidian);
    ReplaceFileMenuBorder(*this, 29435);
}

CVzPaintManagerOffice2007_R3_Silver::CVzPaintManagerOffice2007_R3_Silver()
{
    VzOffice2007Ribbon::ApplyR3(*this, VzOffice2007Ribbon::kR3Silver);
    ReplaceFileMenuBorder(*this, 29436);
}

UINT CVzPaintManagerOffice2007_R3_LunaBlue::GetThemeNameStringId() const
{
    return kThemeNameLunaBlue;
}

UINT CVzPaintManagerOffice2007_R3_Obsidian::GetThemeNameStringId() const
{
    return kThemeNameObsidian;
}

UINT CVzPaintManagerOffice2007_R3_Silver::GetThemeNameStringId() const
{
    return kThemeNameSilver;
}
