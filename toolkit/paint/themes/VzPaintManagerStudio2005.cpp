/*
 * Gives the Studio 2005 theme its serial registration and name id; its defaulted constructor keeps
 * the Office 2003 flags and glyphs.
 */
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

IMPLEMENT_SERIAL(CVzPaintManagerStudio2005, CVzPaintManagerOffice2003, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kThemeNameStudio2005 = 29754;

} // namespace

CVzPaintManagerStudio2005::CVzPaintManagerStudio2005() = default;

UINT CVzPaintManagerStudio2005::GetThemeNameStringId() const
{
    return kThemeNameStudio2005;
}
