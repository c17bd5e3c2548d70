// CVzPaintManagerQj. Sections: construction, colours, painting.
#include "app/theme/VzPaintManagerQj.h"

#include "app/res/AppResource.h"
#include "toolkit/paint/VzPaintRecords.h"

// Adapts the Luna Blue theme it derives from by changing single inherited values and wrapping the
// inherited painting. The constructor and InitColorMap put this theme's colours and sizes over the
// inherited ones. The caption and control-frame overrides alter what they hand to the parent, and
// the caption adds the logo, loaded once at construction, after the parent has painted. The
// document background is the exception: it draws the picture itself and does not call its direct
// parent at all.
IMPLEMENT_SERIAL(CVzPaintManagerQj, CVzPaintManagerOffice2007_R2_LunaBlue, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr COLORREF kGreen = RGB(166, 198, 58);
constexpr COLORREF kLightGreen = RGB(205, 245, 72);
constexpr COLORREF kBlue = RGB(0, 138, 201);
constexpr COLORREF kSky = RGB(73, 192, 246);
constexpr COLORREF kPaleGrey = RGB(235, 235, 235);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The push-button skins' state-image heights.
constexpr int kPushButtonImageHeight = 70;
constexpr int kPushButtonImageHeightSecond = 62;
// The control-frame state every edit-like frame paints in.
constexpr BYTE kControlFrameEnabledFlag = 1;

} // namespace

// ---- Construction ----

CVzPaintManagerQj::CVzPaintManagerQj()
{
    // The base constructors have already run here, so these assignments replace whatever they
    // stored in the inherited fields.
    m_clrThemeAccentFirst = kPaleGrey;
    m_clrMenuIconColumnEdgeDark = kGreen;
    m_clrMenuIconColumnEdgeLight = kLightGreen;
    for (COLORREF& colour : m_arrRibbonFieldFrameColors)
        colour = kGreen;
    // A plain resource bitmap: its pixels are drawn as stored.
    m_bmpCaptionLogo.LoadBmpResource(MAKEINTRESOURCEW(IDB_CAPTION_LOGO), RT_BITMAP, nullptr, false);
}

CVzPaintManagerQj::~CVzPaintManagerQj() = default;

// ---- Colours ----

void CVzPaintManagerQj::InitColorMap()
{
    // The parent fills its map first, so that the entries below are laid over it and indexes not
    // listed here keep the parent's colours.
    CVzPaintManagerOffice2007_R2_LunaBlue::InitColorMap();
    // Four pairs of neighbouring indexes go together: 3021, 3023, 3025 and 3043 are sky, and the
    // index after each of them is white. Change both halves of a pair together.
    const ColorEntry colors[] = {{3000, kWhite},
                                 {3001, RGB(245, 252, 255)},
                                 {1032, kGreen},
                                 {1033, kBlue},
                                 {3015, kPaleGrey},
                                 {3016, kPaleGrey},
                                 {3017, kPaleGrey},
                                 {3018, kPaleGrey},
                                 {3019, kPaleGrey},
                                 {3020, kPaleGrey},
                                 {3021, kSky},
                                 {3023, kSky},
                                 {3025, kSky},
                                 {3043, kSky},
                                 {3022, kWhite},
                                 {3024, kWhite},
                                 {3026, kWhite},
                                 {3044, kWhite},
                                 {2008, kBlue},
                                 {2004, kGreen},
                                 {1001, RGB(253, 255, 245)}};
    InstallVariantColors(colors, std::size(colors));
    // Set after the parent's call, and again on each run of InitColorMap, so these two heights
    // hold whatever the parent did before.
    m_arrPushButtonMetrics[0] = kPushButtonImageHeight;
    m_arrPushButtonMetrics[1] = kPushButtonImageHeightSecond;
}

// ---- Painting ----

void CVzPaintManagerQj::PaintNcFrame(CDC& dc, CVzCmdIcon* pIcon, LPCWSTR lpszText, UINT nDrawTextFlags,
                                     const RECT& rcFrame, const RECT& rcClient, const RECT& rcIcon,
                                     const RECT& rcText, const RECT& rcHelp, const RECT& rcMinimize,
                                     const RECT& rcMaximize, const RECT& rcClose, bool bActive, bool bEnabled,
                                     bool bMaximized, int nHelpState, int nMinimizeState, int nMaximizeState,
                                     int nCloseState, CWnd* pWnd, LPARAM lParam)
{
    const SIZE logo = m_bmpCaptionLogo.GetSize();
    // The caption text starts after the logo instead of after the icon; the logo is drawn over the icon.
    RECT rcTextAfterLogo = rcText;
    // Shifts the text by the difference of the two widths: a 60-pixel logo over a 16-pixel icon
    // moves it 44 pixels to the right. The right edge stays, so the text loses that much room.
    rcTextAfterLogo.left += logo.cx - (rcIcon.right - rcIcon.left);
    CVzPaintManagerOffice2007_R2_LunaBlue::PaintNcFrame(
        dc, pIcon, lpszText, nDrawTextFlags, rcFrame, rcClient, rcIcon, rcTextAfterLogo, rcHelp, rcMinimize,
        rcMaximize, rcClose, bActive, bEnabled, bMaximized, nHelpState, nMinimizeState, nMaximizeState,
        nCloseState, pWnd, lParam);
    // Drawn last, because the parent's frame and icon would otherwise cover it. The full constant
    // alpha of 255 leaves transparency to the logo's own pixels.
    if (!m_bmpCaptionLogo.IsEmpty())
        m_bmpCaptionLogo.AlphaBlendAt(dc.GetSafeHdc(), kLogoOrigin.x, kLogoOrigin.y, logo.cx, logo.cy, 255);
}

void CVzPaintManagerQj::PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data)
{
    // The record is the caller's and is taken by reference, so the enabled state set here is still
    // in it after the return. A disabled control gets the same frame as an enabled one.
    data.m_bEnabled = kControlFrameEnabledFlag;
    CVzPaintManagerOffice2007_R2_LunaBlue::PaintControlFrame(dc, data);
}

bool CVzPaintManagerQj::PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    // Names CVzPaintManager explicitly, which skips the Luna Blue parent and uses the basic
    // background when colours must follow high contrast or there is no picture.
    if (IsHighContrast() || m_bmpDocumentBackground.IsEmpty())
        return CVzPaintManager::PaintDocumentBackground(dc, pWnd, lParam);
    // Returns true although nothing is drawn, as do the other early exits below.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return true;
    CRect client;
    pWnd->GetClientRect(&client);
    if (!dc.RectVisible(&client))
        return true;
    const SIZE bitmap = m_bmpDocumentBackground.GetSize();
    if (bitmap.cx <= 0 || bitmap.cy <= 0)
        return true;
    // The picture is not stretched, so white shows to its right and below it where the window is
    // larger.
    dc.FillSolidRect(&client, kWhite);
    CRect destination = client;
    // The explicit int is needed because Width() and the bitmap's cx differ in type, and std::min
    // cannot deduce one from both.
    destination.right = destination.left + std::min<int>(client.Width(), bitmap.cx);
    destination.bottom = destination.top + std::min<int>(client.Height(), bitmap.cy);
    // A narrower window shows the picture's right-hand part; a lower one its top rows.
    const int sourceLeft = client.Width() < bitmap.cx ? bitmap.cx - client.Width() : 0;
    // Source and destination have equal sizes, so pixels are copied one to one. An 800 by 300
    // picture in a 500 by 400 window fills 500 by 300, taken from columns 300 to 800, and the
    // lowest 100 rows stay white.
    const CRect source(sourceLeft, 0, sourceLeft + destination.Width(), destination.Height());
    m_bmpDocumentBackground.DrawRects(dc.GetSafeHdc(), destination, source, SRCCOPY);
    return true;
}
