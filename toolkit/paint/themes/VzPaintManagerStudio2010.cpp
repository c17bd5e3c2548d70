// The Studio 2010 theme's construction and identity; its palette is in
// ops/VzPaintManagerStudio2010Colors.cpp and its generated images in ops/VzPaintManagerStudio2010Images.cpp.
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"

IMPLEMENT_SERIAL(CVzPaintManagerStudio2010, CVzPaintManagerStudio2005, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kThemeNameStudio2010 = 29768;

} // namespace

// The images stay empty and the colours unset until the colour map runs at install.
CVzPaintManagerStudio2010::CVzPaintManagerStudio2010() = default;

UINT CVzPaintManagerStudio2010::GetThemeNameStringId() const
{
    return kThemeNameStudio2010;
}
