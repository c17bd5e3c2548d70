// Header controls: the item metrics every theme shares, the header background of each look, and the
// items: the classic double edges of the base, the single edges and filled arrows of the XP looks, and
// the visual-style parts of the native look.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintHeaderItemData.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

namespace {

// Metrics at 96 DPI, the same in every theme.
constexpr int kItemMarginX = 3, kItemMarginY = 2;
// All of these lie along the header's width, so their getters scale them on the horizontal axis.
constexpr int kButtonGap = 3, kSortArrowSpacing = 3, kIconSpacing = 3, kExtraSpacing = 3,
              kSortArrowWidth = 15;
// The base theme's sort arrows: outlined triangles; the XP looks': filled ones.
constexpr int kGlyphOutlinedUp = 41, kGlyphOutlinedDown = 42, kGlyphFilledUp = 2, kGlyphFilledDown = 3;
// The Office 2003 header gradient: the bar colour lightened at the top, darkened at the bottom.
constexpr double kGradientLighten = 0.05, kGradientDarken = -0.25;
constexpr int kGradientSteps = 256;
// DT_VCENTER works only together with DT_SINGLELINE. Text too long for its rectangle ends in an
// ellipsis, and with no centre or right flag it starts at the left.
constexpr UINT kHeaderTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// An empty rectangle counts as not visible, so an item without a button can pass an empty button
// rectangle and have that part skipped.
bool IsVisible(CDC& dc, const RECT& rect)
{
    return !::IsRectEmpty(&rect) && dc.RectVisible(&rect);
}

void FillWithBrush(CDC& dc, const RECT& rect, CBrush& brush)
{
    ::FillRect(dc.m_hDC, &rect, HBRUSH(brush.GetSafeHandle()));
}

// The base look of one part (item or button): the state fill, then an outer and an inner edge, both
// reversed when pressed.
void PaintClassicPart(CVzPaintManager& theme, CDC& dc, const RECT& rect, bool bHot, bool bPressed)
{
    // The fill covers the whole part and so has to come before the edges. An idle part gets no
    // fill at all and shows the header background painted earlier.
    if (bPressed)
        FillWithBrush(dc, rect, bHot ? theme.brushLighterShadow : theme.brushLightShadow);
    else if (bHot)
        FillWithBrush(dc, rect, theme.brushLightFace);
    const COLORREF light = theme.ColorByIndex(COLOR_3DHIGHLIGHT), dark = theme.ColorByIndex(COLOR_3DDKSHADOW);
    const COLORREF face = theme.ColorByIndex(COLOR_3DFACE), shade = theme.ColorByIndex(1009);
    RECT edge = rect;
    // Draw3dRect takes the top-left colour first and the bottom-right one second. Idle is light
    // over dark, which looks raised; swapping the two when pressed makes the part look sunken.
    dc.Draw3dRect(&edge, bPressed ? dark : light, bPressed ? light : dark);
    ::InflateRect(&edge, -1, -1);
    // The inner edge follows the same swap with the softer pair, so both edges must be changed
    // together.
    dc.Draw3dRect(&edge, bPressed ? shade : face, bPressed ? face : shade);
}

// The XP look of one part: a single raised edge when idle, else the state fill (no edge when pressed).
void PaintFlatPart(CVzPaintManager& theme, CDC& dc, const RECT& rect, bool bHot, bool bPressed)
{
    // Pressed wins over hot; hot then only selects the lighter of the two pressed brushes.
    if (bPressed)
        FillWithBrush(dc, rect, bHot ? theme.brushLighterShadow : theme.brushLightShadow);
    else if (bHot)
        FillWithBrush(dc, rect, theme.brushLighterFace);
    // Without the edge a pressed part is marked by its fill alone.
    if (!bPressed)
        dc.Draw3dRect(&rect, theme.ColorByIndex(COLOR_3DHIGHLIGHT), theme.ColorByIndex(COLOR_3DSHADOW));
}

using PartPainter = void (*)(CVzPaintManager& theme, CDC& dc, const RECT& rect, bool bHot, bool bPressed);

// Item and button part, each with the states that belong to it.
void PaintItemAndButton(CVzPaintManager& theme, CDC& dc, const CVzPaintManager::PAINTHEADERITEMDATA& data,
                        PartPainter paintPart)
{
    // There is one pair of hot and pressed flags for two parts, and m_bButtonStates tells which
    // part they describe. With m_bHot and m_bButtonStates both set, the button is painted hot and
    // the item idle; with m_bButtonStates clear it is the other way round.
    const bool bOnItem = !data.m_bButtonStates;
    paintPart(theme, dc, data.ItemDrawRect(), bOnItem && data.m_bHot, bOnItem && data.m_bPressed);
    // The button is painted after the item, so where the two overlap the button stays on top.
    if (IsVisible(dc, data.m_rcButton))
        paintPart(theme, dc, data.m_rcButton, !bOnItem && data.m_bHot, !bOnItem && data.m_bPressed);
}

// Paints the parts first and the content over them, since the state fills would otherwise cover
// icons, arrow and caption.
void PaintXpHeaderItem(CVzPaintManager& theme, CDC& dc, const CVzPaintManager::PAINTHEADERITEMDATA& data)
{
    PaintItemAndButton(theme, dc, data, PaintFlatPart);
    // A press on the button does not count here: the arrow belongs to the item and turns to the
    // highlight colour only when the item itself is pressed.
    const bool bPressedItem = data.m_bPressed && !data.m_bButtonStates;
    const COLORREF colors[2] = {0, theme.ColorByIndex(bPressedItem ? COLOR_3DHIGHLIGHT : COLOR_3DSHADOW,
                                                      data.m_pSource, data.m_lParam)};
    theme.PaintHeaderItemContent(dc, data, kGlyphFilledUp, kGlyphFilledDown, colors);
}

} // namespace

// ---- Metrics ----

void CVzPaintManager::GetHeaderItemMargins(RECT& rcMargins, int nItem, int nCount, CObject* pSource,
                                           LPARAM lParam) const
{
    // RECT order is left, top, right, bottom, so horizontal and vertical scaling alternate; on a
    // display whose two DPI values differ, a wrong axis would show as uneven margins. The item
    // index, count and source have no influence.
    rcMargins = {ScaleForDpi(kItemMarginX, 0), ScaleForDpi(kItemMarginY, 1), ScaleForDpi(kItemMarginX, 0),
                 ScaleForDpi(kItemMarginY, 1)};
}

void CVzPaintManager::GetHeaderButtonMargins(int& nLeft, int& nRight, int nItem, int nCount, CObject* pSource,
                                             LPARAM lParam) const
{
    // Both sides get the same gap.
    nLeft = nRight = ScaleForDpi(kButtonGap, 0);
}

int CVzPaintManager::GetHeaderSortArrowSpacing(int nItem, int nCount, CObject* pSource, LPARAM lParam) const
{
    return ScaleForDpi(kSortArrowSpacing, 0);
}

int CVzPaintManager::GetHeaderIconSpacing(int nItem, int nCount, CObject* pSource, LPARAM lParam) const
{
    return ScaleForDpi(kIconSpacing, 0);
}

int CVzPaintManager::GetHeaderExtraSpacing(int nItem, int nCount, CObject* pSource, LPARAM lParam) const
{
    return ScaleForDpi(kExtraSpacing, 0);
}

int CVzPaintManager::GetHeaderSortArrowWidth(int nItem, int nCount, CObject* pSource, LPARAM lParam) const
{
    return ScaleForDpi(kSortArrowWidth, 0);
}

// ---- Backgrounds ----

void CVzPaintManager::PaintHeaderBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    // Last stop of the fallbacks: the XP look comes here in high contrast, the Office looks reach
    // it through their parents, and the native look uses it when the visual style does not draw.
    dc.FillSolidRect(&rect, ColorByIndex(1000, pSource, lParam));
}

void CVzPaintManagerXP::PaintHeaderBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    if (IsHighContrast())
        CVzPaintManager::PaintHeaderBackground(dc, rect, pSource, lParam);
    else
        dc.FillSolidRect(&rect, ColorByIndex(2000, pSource, lParam));
}

void CVzPaintManagerOffice2003::PaintHeaderBackground(CDC& dc, const RECT& rect, CObject* pSource,
                                                      LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintHeaderBackground(dc, rect, pSource, lParam);
        return;
    }
    // Only the lightness argument is non-zero, so both ends of the gradient keep the hue and
    // saturation of the bar colour.
    const COLORREF bar = ColorByIndex(2001, pSource, lParam);
    stat_PaintGradientRect(dc, rect, stat_AdjustColorHLS(bar, 0.0, kGradientDarken, 0.0),
                           stat_AdjustColorHLS(bar, 0.0, kGradientLighten, 0.0), true, kGradientSteps);
}

void CVzPaintManagerOffice2007_Impl::PaintHeaderBackground(CDC& dc, const RECT& rect, CObject* pSource,
                                                           LPARAM lParam)
{
    // Entry 1 of the colour pair takes the place of Office 2003's darkened end and entry 0 that of
    // the lightened one; exchanging them would turn the gradient over.
    if (IsHighContrast())
        CVzPaintManagerOffice2003::PaintHeaderBackground(dc, rect, pSource, lParam);
    else
        stat_PaintGradientRect(dc, rect, m_arrScrollHeaderColors[1], m_arrScrollHeaderColors[0], true,
                               kGradientSteps);
}

void CVzPaintManagerNativeXP::PaintHeaderBackground(CDC& dc, const RECT& rect, CObject* pSource,
                                                    LPARAM lParam)
{
    // The order of the test matters: in high contrast the visual style is not even tried. A failed
    // attempt falls back to the base's flat fill, not to the XP colour.
    if (IsHighContrast() ||
        !stat_PaintHeaderItemThemed(dc, rect, CWnd::FromHandle(WindowOfSource(pSource)), false, false, false))
        CVzPaintManager::PaintHeaderBackground(dc, rect, pSource, lParam);
}

// ---- Items ----

void CVzPaintManager::PaintHeaderItemContent(CDC& dc, const PAINTHEADERITEMDATA& data, int nGlyphUp,
                                             int nGlyphDown, const COLORREF* pArrowColors)
{
    // The button's visibility decides, though the icon is drawn into its own rectangle: no visible
    // button, no button icon.
    if (data.m_pButtonIcon && !data.m_pButtonIcon->IsEmpty() && IsVisible(dc, data.m_rcButton))
        data.m_pButtonIcon->PaintRect(this, dc.m_hDC, data.m_rcButtonIcon, 0);
    if (data.m_pIcon && !data.m_pIcon->IsEmpty())
        data.m_pIcon->PaintRect(this, dc.m_hDC, data.m_rcIcon, 0);
    // pArrowColors comes without a length, so glyph pair and colour table have to be chosen
    // together: the outlined arrows come with four entries, the filled ones with two.
    if (data.m_bSorted)
        PaintGlyphCentered(dc, data.m_rcSortArrow, stat_GetGlyph(data.m_bAscending ? nGlyphUp : nGlyphDown),
                           pArrowColors);
    // The null test must stand before the look at the first character. This return also ends the
    // method for items without a caption, so anything that must be painted for every item belongs
    // above it.
    if (!data.m_lpszText || !*data.m_lpszText || !IsVisible(dc, data.m_rcText))
        return;
    // Background mode, text colour and font are saved here and put back below, so the next item
    // starts with an unchanged DC. Transparent mode keeps the state fill visible behind the
    // letters.
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(ColorByIndex(1015, data.m_pSource, data.m_lParam));
    CFont* pOldFont = dc.SelectObject(&fontNormal);
    // DrawText takes a writable rectangle while data is const, hence the copy.
    RECT rcText = data.m_rcText;
    dc.DrawText(data.m_lpszText, -1, &rcText, kHeaderTextFormat);
    dc.SelectObject(pOldFont);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
}

// Shared by the base theme and by the high-contrast paths of the XP and native looks, so a change
// here shows in all three.
void CVzPaintManager::PaintClassicHeaderItem(CDC& dc, const PAINTHEADERITEMDATA& data)
{
    PaintItemAndButton(*this, dc, data, PaintClassicPart);
    const COLORREF colors[4] = {0, ColorByIndex(COLOR_3DSHADOW, data.m_pSource, data.m_lParam),
                                ColorByIndex(COLOR_3DHIGHLIGHT, data.m_pSource, data.m_lParam),
                                ColorByIndex(COLOR_3DDKSHADOW, data.m_pSource, data.m_lParam)};
    PaintHeaderItemContent(dc, data, kGlyphOutlinedUp, kGlyphOutlinedDown, colors);
}

void CVzPaintManager::PaintHeaderItem(CDC& dc, const RECT& rcItem, const RECT& rcContent, const RECT& rcIcon,
                                      const RECT& rcText, const RECT& rcSortArrow, const RECT& rcButton,
                                      const RECT& rcButtonIcon, bool bSortArrow, bool bAscending, int nItem,
                                      int nCount, CVzCmdIcon* pIcon, CVzCmdIcon* pButtonIcon, bool bHot,
                                      bool bPressed, bool bButtonStates, LPCWSTR lpszText, CObject* pSource,
                                      LPARAM lParam)
{
    // Seven rectangles and several flags in a row share their types, so a swapped pair would still
    // compile; keep the order the same in the three PaintHeaderItem versions.
    const PAINTHEADERITEMDATA data(rcItem, rcContent, rcIcon, rcText, rcSortArrow, rcButton, rcButtonIcon,
                                   bSortArrow, bAscending, nItem, nCount, pIcon, pButtonIcon, bHot, bPressed,
                                   bButtonStates, lpszText, pSource, lParam);
    PaintClassicHeaderItem(dc, data);
}

void CVzPaintManagerXP::PaintHeaderItem(CDC& dc, const RECT& rcItem, const RECT& rcContent,
                                        const RECT& rcIcon, const RECT& rcText, const RECT& rcSortArrow,
                                        const RECT& rcButton, const RECT& rcButtonIcon, bool bSortArrow,
                                        bool bAscending, int nItem, int nCount, CVzCmdIcon* pIcon,
                                        CVzCmdIcon* pButtonIcon, bool bHot, bool bPressed, bool bButtonStates,
                                        LPCWSTR lpszText, CObject* pSource, LPARAM lParam)
{
    const PAINTHEADERITEMDATA data(rcItem, rcContent, rcIcon, rcText, rcSortArrow, rcButton, rcButtonIcon,
                                   bSortArrow, bAscending, nItem, nCount, pIcon, pButtonIcon, bHot, bPressed,
                                   bButtonStates, lpszText, pSource, lParam);
    // High contrast uses the double edges, which show the parts by system colours instead of the
    // flat look's single edge.
    if (IsHighContrast())
        PaintClassicHeaderItem(dc, data);
    else
        PaintXpHeaderItem(*this, dc, data);
}

void CVzPaintManagerNativeXP::PaintHeaderItem(CDC& dc, const RECT& rcItem, const RECT& rcContent,
                                              const RECT& rcIcon, const RECT& rcText, const RECT& rcSortArrow,
                                              const RECT& rcButton, const RECT& rcButtonIcon, bool bSortArrow,
                                              bool bAscending, int nItem, int nCount, CVzCmdIcon* pIcon,
                                              CVzCmdIcon* pButtonIcon, bool bHot, bool bPressed,
                                              bool bButtonStates, LPCWSTR lpszText, CObject* pSource,
                                              LPARAM lParam)
{
    const PAINTHEADERITEMDATA data(rcItem, rcContent, rcIcon, rcText, rcSortArrow, rcButton, rcButtonIcon,
                                   bSortArrow, bAscending, nItem, nCount, pIcon, pButtonIcon, bHot, bPressed,
                                   bButtonStates, lpszText, pSource, lParam);
    // Returning here keeps high contrast away from the visual style, just as in the background
    // painter.
    if (IsHighContrast()) {
        PaintClassicHeaderItem(dc, data);
        return;
    }
    // FromHandle may return a temporary MFC object, so the pointer is used within this call only
    // and must not be stored.
    CWnd* pWnd = CWnd::FromHandle(WindowOfSource(data.m_pSource));
    // Each part the visual style cannot draw takes the XP part instead.
    const auto paintPart = [&](const RECT& rect, bool bHot, bool bPressed) {
        // The lambda's bHot and bPressed hide the method's own and are already limited to one
        // part. The fallback is decided per call, so a themed item can stand beside a flat button.
        if (!stat_PaintHeaderItemThemed(dc, rect, pWnd, true, bHot, bPressed))
            PaintFlatPart(*this, dc, rect, bHot, bPressed);
    };
    // Repeats the split made in PaintItemAndButton, which cannot be used here: it takes a plain
    // function pointer, and a lambda with captures does not convert to one. Keep the two in step.
    const bool bOnItem = !data.m_bButtonStates;
    paintPart(data.ItemDrawRect(), bOnItem && data.m_bHot, bOnItem && data.m_bPressed);
    if (IsVisible(dc, data.m_rcButton))
        paintPart(data.m_rcButton, !bOnItem && data.m_bHot, !bOnItem && data.m_bPressed);
    // The arrow keeps the shadow colour also on a pressed item, unlike XP's.
    const COLORREF colors[2] = {0, ColorByIndex(COLOR_3DSHADOW, pSource, lParam)};
    PaintHeaderItemContent(dc, data, kGlyphFilledUp, kGlyphFilledDown, colors);
}
