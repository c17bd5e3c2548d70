// Control-bar frames: the face round a bar's client area with raised edges (classic) or shadow rings (XP)
// for floating bars; the Studio looks' floating frames and frame colour, and the skinned looks' floating
// rings in their frame colour; the visual styles' rebar band behind docked bars and small window frame
// round floating ones.
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/ops/bars/VzPaintBarDocking.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <vsstyle.h>

namespace {

// The rebar's edge-shadow colour (TMT_EDGESHADOWCOLOR) of its band part.
constexpr int kRebarBandPart = RP_BAND, kEdgeShadowColorProperty = 3806;

constexpr int kIdFace = 1000, kIdFaceLight = 1006, kIdFaceDark = 1009, kIdFaceDarkest = 1012;
constexpr int kIdXpFloatingResizable = 2009, kIdXpFloating = 2010;

bool DeepScreen()
{
    return CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits;
}

// On a palette screen a docked bar is outlined with dots in the shadow colour: a square outline in the
// XP look, one with its corners cut by 2 pixels in the Office looks.
void PaintLowColourBarOutline(CDC& dc, const RECT& rect, COLORREF shadow, COLORREF fill, bool bCutCorners)
{
    static const WORD kDots[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    CBitmap pattern;
    CPen pen;
    LOGBRUSH brush = {BS_PATTERN, 0, 0};
    if (pattern.CreateBitmap(8, 8, 1, 1, kDots)) {
        brush.lbHatch = ULONG_PTR(pattern.GetSafeHandle());
        pen.Attach(::ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 1, &brush, 0, nullptr));
    }
    if (!pen.GetSafeHandle())
        pen.CreatePen(PS_SOLID, 1, shadow);
    const HGDIOBJ hPen = pen.GetSafeHandle() ? pen.GetSafeHandle() : ::GetStockObject(BLACK_PEN);
    const int nSaved = dc.SaveDC();
    ::SelectObject(dc.m_hDC, hPen);
    ::SelectObject(dc.m_hDC, ::GetStockObject(NULL_BRUSH));
    dc.SetTextColor(shadow);
    dc.SetBkColor(fill);
    const int cut = bCutCorners ? 2 : 0;
    const RECT& r = rect;
    const POINT outline[] = {{r.left + cut, r.top},          {r.right - 1 - cut, r.top},
                             {r.right - 1, r.top + cut},     {r.right - 1, r.bottom - 1 - cut},
                             {r.right - 1 - cut, r.bottom - 1}, {r.left + cut, r.bottom - 1},
                             {r.left, r.bottom - 1 - cut},   {r.left, r.top + cut},
                             {r.left + cut, r.top}};
    ::Polyline(dc.m_hDC, outline, int(std::size(outline)));
    dc.RestoreDC(nSaved);
}

// A docked tool bar other than a menu bar: high contrast marks its edge like a focus rectangle.
bool IsDockedToolBar(CObject* pSource)
{
    auto* pToolBar = DYNAMIC_DOWNCAST(CVzToolControlBar, pSource);
    return pToolBar && !pToolBar->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar)) && pToolBar->IsDocked();
}

// A focus rectangle drawn in a colour: every other pixel of the outline, not an inversion of what lies
// under it, so that it shows in the colour on every background.
void PaintDottedRect(CDC& dc, const RECT& rect, COLORREF color)
{
    const LOGBRUSH brush = {BS_SOLID, color, 0};
    CPen pen;
    pen.Attach(::ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr));
    if (!pen.GetSafeHandle() && !pen.CreatePen(PS_DOT, 1, color))
        return;
    const int nSaved = dc.SaveDC();
    ::SelectObject(dc.m_hDC, pen.GetSafeHandle());
    ::SelectObject(dc.m_hDC, ::GetStockObject(NULL_BRUSH));
    dc.SetBkMode(TRANSPARENT);
    dc.Rectangle(&rect);
    dc.RestoreDC(nSaved);
}

} // namespace

void CVzPaintManager::PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data)
{
    RECT rect = data.m_rcWindow;
    if (::IsRectEmpty(&rect))
        return;
    dc.ExcludeClipRect(&data.m_rcClient);
    if (!VzPaintBars::IsDockedToolBarWithGradient(data.m_pSource)) {
        dc.FillSolidRect(&rect, ColorByIndex(kIdFace));
        if (data.m_bFloating) {
            dc.Draw3dRect(&rect, ColorByIndex(kIdFace), ColorByIndex(kIdFaceDarkest));
            ::InflateRect(&rect, -1, -1);
            dc.Draw3dRect(&rect, ColorByIndex(kIdFaceLight), ColorByIndex(kIdFaceDark));
        } else if (!data.m_bResizableBar) {
            dc.Draw3dRect(&rect, ColorByIndex(kIdFaceLight), ColorByIndex(kIdFaceDark));
        }
    }
    dc.IntersectClipRect(&data.m_rcWindow);
}

void CVzPaintManagerXP::PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data)
{
    PaintXpBarFrame(dc, data, ColorByIndex(COLOR_3DSHADOW));
}

void CVzPaintManagerXP::PaintXpBarFrame(CDC& dc, const PAINTGRIPPERDATA& data, COLORREF shadow)
{
    RECT rect = data.m_rcWindow;
    if (::IsRectEmpty(&rect))
        return;
    const COLORREF oldBackground = dc.GetBkColor();
    dc.ExcludeClipRect(&data.m_rcClient);
    const COLORREF fill = ColorByIndex(!data.m_bFloating      ? kIdFace
                                       : data.m_bResizableBar ? kIdXpFloatingResizable
                                                              : kIdXpFloating);
    if (data.m_bFloating) {
        for (COLORREF ring : {shadow, shadow, fill}) {
            dc.Draw3dRect(&rect, ring, ring);
            ::InflateRect(&rect, -1, -1);
        }
        // Round the inner rings' corners off with the shadow.
        ::InflateRect(&rect, 1, 1);
        for (const POINT corner : {POINT{rect.left, rect.top}, POINT{rect.right - 1, rect.top},
                                   POINT{rect.left, rect.bottom - 1}, POINT{rect.right - 1, rect.bottom - 1}})
            dc.SetPixel(corner, shadow);
    } else if (!VzPaintBars::IsDockedToolBarWithGradient(data.m_pSource)) {
        dc.FillSolidRect(&rect, fill);
        if (!data.m_bResizableBar) {
            const COLORREF face = ColorByIndex(COLOR_3DFACE);
            dc.Draw3dRect(&rect, face, face);
        }
        if (IsHighContrast() && IsDockedToolBar(data.m_pSource))
            PaintDottedRect(dc, rect, ColorByIndex(COLOR_BTNSHADOW));
        if (!data.m_bOwnNcPaint && !DeepScreen())
            PaintLowColourBarOutline(dc, rect, shadow, fill,
                                     IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2003)));
    }
    dc.SetBkColor(oldBackground);
    ::SelectClipRgn(dc.m_hDC, nullptr);
}

void CVzPaintManagerStudio2005::PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data)
{
    const bool bToolBar = data.m_pSource && data.m_pSource->IsKindOf(RUNTIME_CLASS(CVzToolControlBar));
    if (IsHighContrast() || bToolBar || !data.m_bFloating || !data.m_bResizableBar ||
        ::IsRectEmpty(&data.m_rcWindow)) {
        CVzPaintManagerOffice2003::PaintBarFrame(dc, data);
        return;
    }
    RECT rect = data.m_rcWindow;
    dc.ExcludeClipRect(&data.m_rcClient);
    dc.FillSolidRect(&rect, ColorByIndex(kIdFace));
    dc.Draw3dRect(&rect, ColorByIndex(kIdFace), ColorByIndex(COLOR_3DDKSHADOW));
    ::InflateRect(&rect, -1, -1);
    dc.Draw3dRect(&rect, ColorByIndex(COLOR_WINDOW), ColorByIndex(COLOR_BTNSHADOW));
    dc.IntersectClipRect(&data.m_rcWindow);
}

// A tool bar floats when it lies in a dock bar other than its frame's four edge dock bars; only a floating
// one without its gradient option gets the frame colour.
void CVzPaintManagerStudio2010::PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManagerStudio2005::PaintBarFrame(dc, data);
        return;
    }
    if (::IsRectEmpty(&data.m_rcWindow))
        return;
    if (auto* pToolBar = DYNAMIC_DOWNCAST(CVzToolControlBar, data.m_pSource))
        if (!pToolBar->m_pDockBar || VzPaintBars::IsEdgeDockBar(pToolBar->m_pDockBar) ||
            pToolBar->HasDockedGradient())
            return;
    const int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(&data.m_rcClient);
    dc.FillSolidRect(&data.m_rcWindow, m_clrBarFrame);
    dc.RestoreDC(nSaved);
}

void CVzPaintManagerOffice2007_Impl::PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintBarFrame(dc, data);
        return;
    }
    const bool bResizableBar =
        data.m_bResizableBar && data.m_pSource && data.m_pSource->IsKindOf(RUNTIME_CLASS(CVzControlBar));
    const bool bMiniFrame = data.m_pSource && data.m_pSource->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd));
    if ((bResizableBar || bMiniFrame) && DeepScreen())
        PaintXpBarFrame(dc, data, m_clrFloatingFrame);
    else
        CVzPaintManagerOffice2003::PaintBarFrame(dc, data);
}

// A docked tool bar with its gradient option paints all behind itself; other docked bars get the face and
// their rebar band.
void CVzPaintManagerNativeXP::PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data)
{
    if (VzPaintBars::IsDockedToolBarWithGradient(data.m_pSource))
        return;
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintBarFrame(dc, data);
        return;
    }
    if (::IsRectEmpty(&data.m_rcWindow))
        return;
    dc.ExcludeClipRect(&data.m_rcClient);
    dc.FillSolidRect(&data.m_rcWindow, ::GetSysColor(COLOR_BTNFACE));
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    CVzControlBar* pBar = data.m_pSource ? DYNAMIC_DOWNCAST(CVzControlBar, data.m_pSource) : nullptr;
    if (data.m_bFloating) {
        const RECT& w = data.m_rcWindow;
        const RECT& c = data.m_rcClient;
        const int nState = data.m_bActive ? FS_ACTIVE : FS_INACTIVE;
        const struct
        {
            int nPart;
            RECT rect;
        } strips[] = {{WP_SMALLFRAMELEFT, {w.left, c.top, c.left, c.bottom}},
                      {WP_SMALLFRAMERIGHT, {c.right, c.top, w.right, c.bottom}},
                      {WP_SMALLCAPTION, {w.left, w.top, w.right, c.top}},
                      {WP_SMALLFRAMEBOTTOM, {w.left, c.bottom, w.right, w.bottom}}};
        const HWND hWnd = pBar ? pBar->GetSafeHwnd() : nullptr;
        if (uxTheme.OpenThemeForWindow(hWnd, VSCLASS_WINDOW)) {
            for (const auto& strip : strips)
                if (!::IsRectEmpty(&strip.rect))
                    uxTheme.DrawThemeBackground(dc.m_hDC, strip.nPart, nState, &strip.rect, nullptr);
            uxTheme.CloseCurrentTheme(false);
        }
    } else if (pBar && !data.m_bResizableBar && pBar->m_pDockBar && pBar->m_pDockBar->GetSafeHwnd() &&
               uxTheme.OpenThemeForWindow(pBar->GetSafeHwnd(), VSCLASS_REBAR)) {
        // The dock bar's band in the bar's window coordinates, less the tool bar's border.
        CRect rcDock, rcBar;
        pBar->m_pDockBar->GetWindowRect(&rcDock);
        pBar->GetWindowRect(&rcBar);
        rcDock.OffsetRect(-rcBar.TopLeft());
        AdjustToolBarRect(pBar, rcDock);
        uxTheme.DrawThemeBackground(dc.m_hDC, 0, 0, &rcDock, nullptr);
        COLORREF clrShadow = 0;
        if (SUCCEEDED(uxTheme.GetThemeColor(kRebarBandPart, 0, kEdgeShadowColorProperty, &clrShadow)))
            dc.Draw3dRect(&rcDock, ::GetSysColor(COLOR_BTNHIGHLIGHT), clrShadow);
        uxTheme.CloseCurrentTheme(false);
    }
    dc.IntersectClipRect(&data.m_rcWindow);
}
