// The theme's side of the dock markers, in sections: the marker class and the marker windows of a set;
// the markers' alpha, margins and tinting; the drop-place highlight's colour, shape and picture.
#include "toolkit/paint/ops/docking/VzDockMarker.h"

#include <algorithm>

#include "toolkit/bars/docking/VzDynDockMarkerWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

namespace {
constexpr int kDockingStyleClassic = 1;
// Marker styles with sets of their own: the 2008 set flat and glassy, the 2010 set.
constexpr int kMarkerStyle2008Flat = 2, kMarkerStyle2008Glassy = 3, kMarkerStyle2010 = 5;
constexpr int kMarkerMarginBeta2 = 5;
constexpr COLORREF kBeta2HighlightColour = RGB(0, 64, 196);
constexpr BYTE kOpaque = 255, kStudioRestingAlpha = 144;
constexpr int kDeepScreenBits = 24;
// Screens of 256 colours and less get a dither instead of a blend.
constexpr int kPaletteScreenBits = 8;
// Visual-style levels: the Luna blue, olive and silver schemes, Royale, a themed Vista, composition.
constexpr int kVisualStyleBlue = 1, kVisualStyleOlive = 2, kVisualStyleSilver = 3, kVisualStyleRoyale = 4,
              kVisualStyleVista = 5, kVisualStyleComposited = 6;

// Docking styles are numbered apart from marker styles: 2 and 3 here both mean the Beta2 look,
// while as marker styles they select the flat and glassy 2008 sets.
bool IsBeta2DockingStyle(int nDockingStyle)
{
    return nDockingStyle == 2 || nDockingStyle == 3;
}

// Decides between two ways of showing a marker at rest. The Studio 2008 theme draws it translucent
// where this holds and otherwise falls back to tinting, so its alpha and tint methods must ask the
// same question.
bool IsStudioTranslucencyAvailable(const CVzPaintManager& theme)
{
    return (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin2000OrLater) &&
           CVzPaintManager::stat_GetScreenBitsPerPixel() >= kDeepScreenBits && !theme.IsHighContrast();
}

// Whether the window pixel (x, y) is part of the highlight, and whether it lies on its border.
struct HighlightShape
{
    // When false, the highlight fills the whole window and rcTab is ignored.
    bool bShaped;
    bool bTabsAtTop;
    CRect rcBody;
    CRect rcTab;
    // Border width in pixels; 0 or less means no border.
    int d;

    bool Contains(int x, int y) const
    {
        // PtInRect leaves out the right and bottom edges, so a body from 0 to 100 covers pixels 0
        // to 99.
        return !bShaped || rcBody.PtInRect(CPoint(x, y)) || rcTab.PtInRect(CPoint(x, y));
    }
    bool IsBorder(int x, int y) const
    {
        if (d <= 0)
            return false;
        // The tab is tested first. Its outer edge and its two sides count as border, while the
        // edge facing the body is left out so that the two areas run together. With a tab from 10
        // to 60 and a width of 3, the side borders are columns 10 to 12 and 57 to 59.
        if (bShaped && rcTab.PtInRect(CPoint(x, y))) {
            const bool bEdge = (bTabsAtTop ? y <= rcTab.top + d : y >= rcTab.bottom - d) ||
                               x < rcTab.left + d || x >= rcTab.right - d;
            if (bEdge)
                return true;
            // A pixel inside the tab but outside the body is plain fill. Where the two rectangles
            // overlap, the body's tests below still decide.
            if (!rcBody.PtInRect(CPoint(x, y)))
                return false;
        }
        if (!rcBody.PtInRect(CPoint(x, y)))
            return false;
        // The edge opposite the tabs and both sides have a border along their full length; only
        // the edge on the tab side can have an opening.
        if ((bTabsAtTop ? y > rcBody.bottom - d : y < rcBody.top + d) || x < rcBody.left + d ||
            x >= rcBody.right - d)
            return true;
        const bool bTabSide = bTabsAtTop ? y <= rcBody.top + d : y >= rcBody.bottom - d;
        // The opening where the tab joins the body has no border.
        return bTabSide && !(bShaped && x >= rcTab.left + d && x < rcTab.right - d);
    }
};

HighlightShape MakeShape(int cx, int cy, bool bShaped, bool bTabsAtTop, const RECT& rcBody, const RECT& rcTab,
                         int nBorderWidth)
{
    // An unshaped highlight gets the whole window as its body, so IsBorder finds the window's own
    // edges without a separate case.
    return HighlightShape{bShaped, bTabsAtTop, bShaped ? CRect(rcBody) : CRect(0, 0, cx, cy), CRect(rcTab),
                          nBorderWidth};
}

// A fill of -1 stands for the system highlight colour. The Beta2 docking styles put their own blue
// in place of any fill, even one the caller gave explicitly.
COLORREF ResolveFill(COLORREF clrFill, int nDockingStyle)
{
    if (clrFill == COLORREF(-1))
        clrFill = ::GetSysColor(COLOR_HIGHLIGHT);
    return IsBeta2DockingStyle(nDockingStyle) ? kBeta2HighlightColour : clrFill;
}

COLORREF ResolveBorder(COLORREF clrBorder, int nBorderWidth)
{
    // Without a border the value -1 may pass through, because IsBorder then never selects this
    // colour.
    return nBorderWidth > 0 && clrBorder == COLORREF(-1) ? ::GetSysColor(COLOR_ACTIVEBORDER) : clrBorder;
}

BYTE BlendChannel(int nOld, int nColour)
{
    // Moves halfway from the old value to the new one: 100 toward 200 gives 150, and 200 toward
    // 101 gives 151, since the halved difference is cut toward zero.
    return BYTE(std::min(255, nOld + (nColour - nOld) / 2));
}
} // namespace

// ---- Markers and their windows ----

CVzPaintManager::DockMarkerBase* CVzPaintManager::CreateDockMarker(int nMarkerStyle)
{
    // The styles with sets of their own win over the theme's docking style, which decides only for
    // the rest. The result is an empty marker owned by the caller; CreateChild sets its flags and
    // then calls Create.
    switch (nMarkerStyle) {
    case kMarkerStyle2008Flat:
        return new DockMarker2008XP(this, nMarkerStyle);
    case kMarkerStyle2008Glassy:
        return new DockMarker2008Vista(this, nMarkerStyle);
    case kMarkerStyle2010:
        return new DockMarker2010(this, nMarkerStyle);
    default:
        break;
    }
    if (m_nDockingStyle == kDockingStyleClassic)
        return new DockMarkerBase(this, nMarkerStyle, DockMarkerBase::kNone, CRect());
    if (IsBeta2DockingStyle(m_nDockingStyle))
        return new DockMarkerBeta2(this, nMarkerStyle);
    // CreateChild catches this and reports failure, so a theme without markers makes the whole
    // group fail but lets no exception out of CreateDockMarkerWindows.
    AfxThrowNotSupportedException();
}

bool CVzPaintManager::CreateDockMarkerWindows(HWND hWndTarget, int nMarkerType, const RECT& rcScreen,
                                              CPtrArray& arrWindows, int nMarkerStyle, CWnd* pParentMarker)
{
    // This must come before any window is added: CreateMarkerWindows takes the last entry of
    // arrWindows as a parent, and a leftover entry would be picked up as one.
    CVzDynDockMarkerWnd::stat_DestroyMarkers(arrWindows, true);
    // The root is a plain base object that lives only for this call. Its constructor normalises
    // the marker style, and the parts of a group receive that resolved value through CreateChild.
    // A single part type is built by the root itself, from the classic pictures.
    DockMarkerBase marker(this, nMarkerStyle, DockMarkerBase::kNone, CRect());
    // If Create fails, no window is attempted. The type kNone passes both steps and gives true
    // with no windows.
    return marker.DockMarkerBase::Create(false, nMarkerType, rcScreen) &&
           marker.CreateMarkerWindows(hWndTarget, arrWindows, pParentMarker);
}

void CVzPaintManager::PaintDockMarkerOverlay(CDC&, const RECT&, int, bool, CWnd*, LPARAM)
{
    // The pictures are the whole marker: no theme draws over them.
}

void CVzPaintManager::GetDockMarkerMargins(RECT& rcMargins) const
{
    // The Reposition overrides read this when they place outer arrows. With 5, a top arrow moves
    // down 5 pixels from the edge and a right one moves 5 to the left.
    const int nMargin = IsBeta2DockingStyle(m_nDockingStyle) ? kMarkerMarginBeta2 : 0;
    rcMargins = CRect(nMargin, nMargin, nMargin, nMargin);
}

BYTE CVzPaintManager::GetDockMarkerAlpha(bool, CWnd*, LPARAM) const
{
    return kOpaque;
}

BYTE CVzPaintManagerStudio2008::GetDockMarkerAlpha(bool bHover, CWnd*, LPARAM) const
{
    // Only a marker at rest is translucent, at 144 of 255 or about 56 percent; under the pointer
    // it turns opaque.
    return bHover || !IsStudioTranslucencyAvailable(*this) ? kOpaque : kStudioRestingAlpha;
}

BYTE CVzPaintManagerStudio2010::GetDockMarkerAlpha(bool bHover, CWnd*, LPARAM) const
{
    return bHover || !IsStudioTranslucencyAvailable(*this) ? kOpaque : kStudioRestingAlpha;
}

bool CVzPaintManager::IsDockMarkerTinted(int) const
{
    return m_nDockingStyle == kDockingStyleClassic;
}

bool CVzPaintManagerStudio2008::IsDockMarkerTinted(int nMarkerType) const
{
    // Translucency already sets a resting marker apart, so tinting is switched off where it is
    // available.
    if (IsStudioTranslucencyAvailable(*this))
        return false;
    return CVzPaintManagerStudio2005::IsDockMarkerTinted(nMarkerType);
}

void CVzPaintManager::TintDockMarkerBitmaps(int nMarkerType, CVzBitmap& bmpHover, COLORREF clrHoverKey,
                                            CVzBitmap& bmpNormal, COLORREF clrNormalKey)
{
    // The compass plate keeps its pictures in every case.
    if (!IsDockMarkerTinted(nMarkerType) || nMarkerType == DockMarkerBase::kCompassPlate)
        return;
    if (stat_GetScreenBitsPerPixel() > kPaletteScreenBits) {
        // Only the normal picture is lightened. In the classic set both states come from one
        // resource, so this is what makes the hovered marker stand out.
        bmpNormal.AdjustHls(clrNormalKey, 0, 0.0, 0.35, 0.0);
        return;
    }
    // On palette screens the colour is taken out of both pictures, and the states differ in
    // lightness alone: the normal one goes up by 0.3, the hover one down by 0.15.
    bmpNormal.AdjustHls(clrNormalKey, 0, 0.0, 0.3, -1.0);
    bmpHover.AdjustHls(clrHoverKey, 0, 0.0, -0.15, -1.0);
}

void CVzPaintManagerOffice2003::TintDockMarkerBitmaps(int nMarkerType, CVzBitmap& bmpHover,
                                                      COLORREF clrHoverKey, CVzBitmap& bmpNormal,
                                                      COLORREF clrNormalKey)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::TintDockMarkerBitmaps(nMarkerType, bmpHover, clrHoverKey, bmpNormal, clrNormalKey);
        return;
    }
    if (!IsDockMarkerTinted(nMarkerType))
        return;
    const int nLevel = QueryVisualStyleLevel();
    // Level 0 and palette screens get the plain tint; the scheme colours below need a known visual
    // style and more than 256 colours.
    if (nLevel == 0 || stat_GetScreenBitsPerPixel() <= kPaletteScreenBits) {
        CVzPaintManagerXP::TintDockMarkerBitmaps(nMarkerType, bmpHover, clrHoverKey, bmpNormal, clrNormalKey);
        return;
    }
    if (nMarkerType == DockMarkerBase::kCompassPlate)
        return;
    // Every scheme that gets here lightens the normal picture. The blue, Royale and Vista levels
    // stop at that and leave the hover picture as loaded.
    bmpNormal.AdjustHls(clrNormalKey, 0, 0.0, 0.35, 0.0);
    // The olive and silver schemes turn the blue pictures toward their own colours.
    if (nLevel == kVisualStyleOlive) {
        // The same shift goes to both pictures, so the lightness set above remains the difference
        // between the states.
        bmpNormal.AdjustHls(clrNormalKey, 0, 0.6, 0.0, -0.45);
        bmpHover.AdjustHls(clrHoverKey, 0, 0.6, 0.0, -0.45);
    } else if (nLevel == kVisualStyleSilver) {
        bmpNormal.AdjustHls(clrNormalKey, 0, 0.0, 0.0, -0.85);
        bmpHover.AdjustHls(clrHoverKey, 0, 0.0, 0.0, -0.85);
    }
}

void CVzPaintManagerStudio2005::TintDockMarkerBitmaps(int nMarkerType, CVzBitmap& bmpHover,
                                                      COLORREF clrHoverKey, CVzBitmap& bmpNormal,
                                                      COLORREF clrNormalKey)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::TintDockMarkerBitmaps(nMarkerType, bmpHover, clrHoverKey, bmpNormal, clrNormalKey);
        return;
    }
    if (!IsDockMarkerTinted(nMarkerType))
        return;
    CVzPaintManagerOffice2003::TintDockMarkerBitmaps(nMarkerType, bmpHover, clrHoverKey, bmpNormal,
                                                     clrNormalKey);
}

void CVzPaintManagerStudio2008::TintDockMarkerBitmaps(int nMarkerType, CVzBitmap& bmpHover,
                                                      COLORREF clrHoverKey, CVzBitmap& bmpNormal,
                                                      COLORREF clrNormalKey)
{
    // The deep-screen pictures are drawn for this look and shown translucent instead.
    if (IsStudioTranslucencyAvailable(*this))
        return;
    // From here the call climbs through the Studio 2005 and Office 2003 versions, each of which
    // sends high contrast to the XP version.
    CVzPaintManagerStudio2005::TintDockMarkerBitmaps(nMarkerType, bmpHover, clrHoverKey, bmpNormal,
                                                     clrNormalKey);
}

int CVzPaintManagerOffice2007_Impl::QueryDockMarkerType() const
{
    return IsHighContrast() ? 0 : 1;
}

// ---- The highlight ----

void CVzPaintManager::PaintDockHighlightPixels(COLORREF* pPixels, int cx, int cy, bool bShaped,
                                               bool bTabsAtTop, const RECT& rcBody, const RECT& rcTab,
                                               COLORREF clrFill, COLORREF clrBorder, int nBorderWidth)
{
    if (!pPixels || cx <= 0 || cy <= 0)
        return;
    const bool bPalette = stat_GetScreenBitsPerPixel() <= kPaletteScreenBits;
    // The dither has no border, so palette screens pass a width of 0.
    const HighlightShape shape =
        MakeShape(cx, cy, bShaped, bTabsAtTop, rcBody, rcTab, bPalette ? 0 : nBorderWidth);
    const COLORREF fill = ResolveFill(clrFill, m_nDockingStyle);
    const COLORREF border = ResolveBorder(clrBorder, nBorderWidth);
    const COLORREF dither = ColorByIndex(COLOR_BTNSHADOW);
    for (int nRow = 0; nRow < cy; ++nRow) {
        // Rows are stored bottom-up.
        const int y = cy - 1 - nRow;
        for (int x = 0; x < cx; ++x) {
            // Pixels outside the shape keep what the buffer already holds.
            if (!shape.Contains(x, y))
                continue;
            // The bytes lie as blue, green, red, whereas a COLORREF has red lowest, so the
            // channels are written one by one. The fourth byte is not touched.
            BYTE* pPixel = reinterpret_cast<BYTE*>(pPixels + nRow * cx + x);
            if (bPalette) {
                // A checkerboard: every second pixel takes the shadow colour and its neighbours
                // keep the background.
                if ((nRow + x) % 2 == 1) {
                    pPixel[0] = GetBValue(dither);
                    pPixel[1] = GetGValue(dither);
                    pPixel[2] = GetRValue(dither);
                }
                continue;
            }
            const COLORREF colour = shape.IsBorder(x, y) ? border : fill;
            // A white pixel under a fill of RGB(0, 0, 128) becomes RGB(128, 128, 192), which the
            // next step then lightens a little.
            const COLORREF blended =
                RGB(BlendChannel(pPixel[2], GetRValue(colour)), BlendChannel(pPixel[1], GetGValue(colour)),
                    BlendChannel(pPixel[0], GetBValue(colour)));
            const COLORREF lighter = stat_AdjustColorHLS(blended, 0.0, 0.1, 0.0);
            pPixel[0] = GetBValue(lighter);
            pPixel[1] = GetGValue(lighter);
            pPixel[2] = GetRValue(lighter);
        }
    }
}

void CVzPaintManager::UpdateDockHighlightLayered(HWND hWnd, int cx, int cy, bool bShaped, bool bTabsAtTop,
                                                 const RECT& rcBody, const RECT& rcTab, COLORREF clrFill,
                                                 COLORREF clrBorder, int nBorderWidth)
{
    // The function pointer is null where the system offers no layered windows; the highlight is
    // then left as it is.
    if (!hWnd || cx <= 0 || cy <= 0 || !g_PaintManagerHolder.m_pfnUpdateLayeredWindow)
        return;
    HDC hScreenDC = ::GetDC(nullptr);
    HDC hMemDC = hScreenDC ? ::CreateCompatibleDC(hScreenDC) : nullptr;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A positive height makes the bitmap bottom-up, which is why the loop below turns the row
    // number into y.
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hDib = hMemDC ? ::CreateDIBSection(hScreenDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0) : nullptr;
    if (hDib && pBits) {
        const HighlightShape shape = MakeShape(cx, cy, bShaped, bTabsAtTop, rcBody, rcTab, nBorderWidth);
        const COLORREF fill = ResolveFill(clrFill, m_nDockingStyle);
        const COLORREF border = ResolveBorder(clrBorder, nBorderWidth);
        auto* pPixels = static_cast<BYTE*>(pBits);
        for (int nRow = 0; nRow < cy; ++nRow) {
            const int y = cy - 1 - nRow;
            for (int x = 0; x < cx; ++x) {
                BYTE* pPixel = pPixels + (nRow * cx + x) * 4;
                if (!shape.Contains(x, y)) {
                    // Premultiplied pixels with alpha 0 must have zero colour too, or they would
                    // still add light to the desktop.
                    pPixel[0] = pPixel[1] = pPixel[2] = pPixel[3] = 0;
                    continue;
                }
                // Half strength, premultiplied.
                const COLORREF colour = shape.IsBorder(x, y) ? border : fill;
                // The fill RGB(0, 64, 196) is stored as 0, 32, 98 with alpha 128. Halving leaves
                // at most 127, so no channel exceeds the alpha, as premultiplied data requires.
                pPixel[0] = GetBValue(colour) >> 1;
                pPixel[1] = GetGValue(colour) >> 1;
                pPixel[2] = GetRValue(colour) >> 1;
                pPixel[3] = 128;
            }
        }
        HGDIOBJ hOld = ::SelectObject(hMemDC, hDib);
        CRect rcWindow;
        ::GetWindowRect(hWnd, rcWindow);
        // Position and size are read from the window itself, so the update does not move it. The
        // bitmap measures cx by cy, so callers need to pass the window's size.
        POINT ptDest = rcWindow.TopLeft(), ptSource = {0, 0};
        SIZE size = {rcWindow.Width(), rcWindow.Height()};
        // A constant alpha of 255 leaves the transparency entirely to the alpha stored in each
        // pixel.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        g_PaintManagerHolder.m_pfnUpdateLayeredWindow(hWnd, hScreenDC, &ptDest, &size, hMemDC, &ptSource, 0,
                                                      &blend, ULW_ALPHA);
        ::SelectObject(hMemDC, hOld);
    }
    // Each handle is tested because any of the earlier steps may have failed. The bitmap has
    // already been deselected, which it must be before it can be deleted.
    if (hDib)
        ::DeleteObject(hDib);
    if (hMemDC)
        ::DeleteDC(hMemDC);
    if (hScreenDC)
        ::ReleaseDC(nullptr, hScreenDC);
}

COLORREF CVzPaintManagerOffice2003::GetDockHighlightSchemeColor(COLORREF clrFill) const
{
    // A colour chosen by the caller passes unchanged. In high contrast and on palette screens -1
    // stays -1, and ResolveFill later turns it into the system highlight colour.
    if (clrFill != COLORREF(-1) || IsHighContrast() || stat_GetScreenBitsPerPixel() <= kPaletteScreenBits)
        return clrFill;
    switch (QueryVisualStyleLevel()) {
    case kVisualStyleBlue:
    case kVisualStyleRoyale:
    case kVisualStyleVista:
    case kVisualStyleComposited:
        return RGB(0, 0, 128);
    case kVisualStyleOlive:
        return RGB(170, 187, 131);
    case kVisualStyleSilver:
        return RGB(96, 96, 144);
    default:
        // Without a known scheme the -1 goes on to ResolveFill as well.
        return clrFill;
    }
}

void CVzPaintManagerOffice2003::PaintDockHighlightPixels(COLORREF* pPixels, int cx, int cy, bool bShaped,
                                                         bool bTabsAtTop, const RECT& rcBody,
                                                         const RECT& rcTab, COLORREF clrFill,
                                                         COLORREF clrBorder, int nBorderWidth)
{
    // Only the fill is exchanged; shape, border and blending stay with the inherited version. The
    // layered variant below makes the same exchange, so both ways of showing the highlight agree
    // in colour.
    CVzPaintManagerXP::PaintDockHighlightPixels(pPixels, cx, cy, bShaped, bTabsAtTop, rcBody, rcTab,
                                                GetDockHighlightSchemeColor(clrFill), clrBorder,
                                                nBorderWidth);
}

void CVzPaintManagerOffice2003::UpdateDockHighlightLayered(HWND hWnd, int cx, int cy, bool bShaped,
                                                           bool bTabsAtTop, const RECT& rcBody,
                                                           const RECT& rcTab, COLORREF clrFill,
                                                           COLORREF clrBorder, int nBorderWidth)
{
    CVzPaintManagerXP::UpdateDockHighlightLayered(hWnd, cx, cy, bShaped, bTabsAtTop, rcBody, rcTab,
                                                  GetDockHighlightSchemeColor(clrFill), clrBorder,
                                                  nBorderWidth);
}
