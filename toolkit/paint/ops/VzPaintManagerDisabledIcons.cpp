// Disabled icon images: grey and faint in the classic look, a flat half-transparent silhouette in the
// XP look, a tinted grey in the Office 2003 family, whose members choose the tint and transparency.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003NoThemes.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

namespace {

// Classic: a quarter of the opacity kept.
constexpr double kBaseAlphaChange = -0.75;
// XP: white turns transparent, everything else a half-lightened tinted black at half opacity.
constexpr COLORREF kXpClearColor = RGB(255, 255, 255), kXpClearTolerance = RGB(32, 32, 32);
constexpr double kXpSilhouetteLighten = 0.5, kXpAlphaChange = -0.5;
constexpr int kIdXpTint = 2001;
// Office 2003: the tint's saturation, and the transparency without a tint.
constexpr double kOfficeTintSaturation = 0.3, kOfficeUntintedAlphaChange = -0.7;
constexpr double kOfficeAlphaChange = -0.5, kStudioThemedAlphaChange = -0.7;
constexpr COLORREF kStudioOliveTint = RGB(164, 164, 144), kStudioTint = RGB(0, 0, 128);
constexpr int kOliveSchemeLevel = 2;

} // namespace

CVzBitmap* CVzPaintManager::PrepareDisabledIconImage(CVzCmdIcon* pIcon, bool* pResult)
{
    *pResult = false;
    if (!pIcon || pIcon->IsStateImageExplicit(CVzCmdIcon::stateDisabled))
        return nullptr;
    CVzBitmap& disabled = pIcon->StateImage(CVzCmdIcon::stateDisabled);
    disabled.Empty();
    const CVzBitmap& normal = pIcon->GetNormalImage();
    *pResult = true;
    if (normal.IsEmpty())
        return nullptr;
    // A copy that cannot be made leaves no disabled image; the icon then paints its normal one.
    if (!disabled.AssignFromOther(normal) || !disabled.Make32()) {
        disabled.Empty();
        *pResult = false;
        return nullptr;
    }
    return &disabled;
}

COLORREF CVzPaintManager::GetDisabledIconTintColor() const
{
    return COLORREF(-1);
}

double CVzPaintManager::GetDisabledIconAlphaFactor() const
{
    return 0;
}

bool CVzPaintManager::CreateDisabledIconImage(CVzCmdIcon* pIcon)
{
    bool result;
    CVzBitmap* pImage = PrepareDisabledIconImage(pIcon, &result);
    if (!pImage)
        return result;
    pImage->MakeGrayscale();
    pImage->AdjustAlpha(kBaseAlphaChange);
    return true;
}

bool CVzPaintManagerXP::CreateDisabledIconImage(CVzCmdIcon* pIcon)
{
    bool result;
    CVzBitmap* pImage = PrepareDisabledIconImage(pIcon, &result);
    if (!pImage)
        return result;
    double hue, saturation, lightness;
    RgbToHls(ColorByIndex(kIdXpTint), &hue, &saturation, &lightness);
    const COLORREF tint = HlsToRgb(hue, lightness, saturation);
    pImage->SetAlphaInColorRange(kXpClearColor, kXpClearTolerance, 0);
    pImage->AdjustHls(kNoColor, 0, 0, -1.0, -1.0);
    pImage->MakeGrayscale(tint);
    pImage->AdjustHls(kNoColor, 0, 0, kXpSilhouetteLighten, 0);
    pImage->AdjustAlpha(kXpAlphaChange);
    return true;
}

bool CVzPaintManagerOffice2003::CreateDisabledIconImage(CVzCmdIcon* pIcon)
{
    bool result;
    CVzBitmap* pImage = PrepareDisabledIconImage(pIcon, &result);
    if (!pImage)
        return result;
    const COLORREF tint = GetDisabledIconTintColor();
    if (tint == COLORREF(-1)) {
        pImage->MakeGrayscale(ColorByIndex(COLOR_3DFACE));
        pImage->AdjustAlpha(kOfficeUntintedAlphaChange);
        return true;
    }
    double hue, saturation, lightness;
    RgbToHls(tint, &hue, &saturation, &lightness);
    pImage->MakeGrayscale(HlsToRgb(hue, lightness, kOfficeTintSaturation));
    pImage->AdjustAlpha(GetDisabledIconAlphaFactor());
    return true;
}

COLORREF CVzPaintManagerOffice2003::GetDisabledIconTintColor() const
{
    return IsHighContrast() ? CVzPaintManagerXP::GetDisabledIconTintColor() : ColorByIndex(COLOR_3DFACE);
}

double CVzPaintManagerOffice2003::GetDisabledIconAlphaFactor() const
{
    return IsHighContrast() ? CVzPaintManagerXP::GetDisabledIconAlphaFactor() : kOfficeAlphaChange;
}

// Without themed colours the tint holds in high contrast too.
COLORREF CVzPaintManagerOffice2003NoThemes::GetDisabledIconTintColor() const
{
    return ColorByIndex(COLOR_3DFACE);
}

double CVzPaintManagerOffice2003NoThemes::GetDisabledIconAlphaFactor() const
{
    return kOfficeUntintedAlphaChange;
}

COLORREF CVzPaintManagerStudio2005::GetDisabledIconTintColor() const
{
    if (IsHighContrast())
        return CVzPaintManagerXP::GetDisabledIconTintColor();
    const int level = QueryVisualStyleLevel();
    if (level == 0)
        return CVzPaintManagerOffice2003::GetDisabledIconTintColor();
    return level == kOliveSchemeLevel ? kStudioOliveTint : kStudioTint;
}

double CVzPaintManagerStudio2005::GetDisabledIconAlphaFactor() const
{
    if (IsHighContrast())
        return CVzPaintManagerXP::GetDisabledIconAlphaFactor();
    return QueryVisualStyleLevel() == 0 ? kOfficeAlphaChange : kStudioThemedAlphaChange;
}

// The skinned looks keep their tint and transparency per variant; -1 leaves the icon untinted grey.
COLORREF CVzPaintManagerOffice2007_Impl::GetDisabledIconTintColor() const
{
    return IsHighContrast() ? CVzPaintManagerXP::GetDisabledIconTintColor() : m_clrDisabledIconTint;
}

double CVzPaintManagerOffice2007_Impl::GetDisabledIconAlphaFactor() const
{
    return IsHighContrast() ? CVzPaintManagerXP::GetDisabledIconAlphaFactor() : m_dDisabledIconAlphaFactor;
}
