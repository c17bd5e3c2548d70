/*
 * Supplies an Office 2003 variant with its own name id whose IsThemedColorScheme is always false,
 * so inherited code that asks it gets the unthemed answer.
 */
#include "toolkit/paint/themes/VzPaintManagerOffice2003NoThemes.h"

IMPLEMENT_SERIAL(CVzPaintManagerOffice2003NoThemes, CVzPaintManagerOffice2003, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kThemeNameOffice2003NoThemes = 29753;

} // namespace

CVzPaintManagerOffice2003NoThemes::CVzPaintManagerOffice2003NoThemes() = default;

UINT CVzPaintManagerOffice2003NoThemes::GetThemeNameStringId() const
{
    return kThemeNameOffice2003NoThemes;
}

bool CVzPaintManagerOffice2003NoThemes::IsThemedColorScheme() const
{
    return false;
}
