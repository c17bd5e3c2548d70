// The frame caption a ribbon bar shares in the Office 2007 and 2010 skinned looks: the caption-area
// regions cut from the mask skin, the quick access toolbar's caption skins (on glass the third
// release's glass skins, with the caption text drawn glowing), the quick access separator and the
// caption text with its emphasised part. Nothing in high contrast.
#include "toolkit/bars/commandbars/VzWindowIcon.h"
#include "toolkit/core/images/VzImageBlock.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/ops/ribbon/VzRibbonFrameState.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include <algorithm>
#include <vector>

namespace {

namespace Frame = VzRibbonFrameState;

// Both keys are looked for in the same skin, the inactive caption one: magenta marks the pixels
// left out of the normal region, green those left out of the mirror region.
constexpr COLORREF kCaptionMaskKey = RGB(0xFF, 0x00, 0xFF), kCaptionMirrorMaskKey = RGB(0x00, 0xFF, 0x00);
// The caption text on glass: fitted inside the caption less this, glowing by this much.
constexpr int kGlassTextRoom = 20, kGlassGlowSize = 10;
// PaintRibbonGlassCaptionText replaces both colours with white on a maximised frame of a system
// older than Windows 7.
constexpr COLORREF kGlassTextActive = RGB(0, 0, 0), kGlassTextInactive = RGB(0x60, 0x60, 0x60);
constexpr UINT kGlassMeasureFormat = DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE;
// DT_NOPREFIX stands here and in the measuring format, so that an ampersand in a caption is both
// measured and drawn as an ordinary character.
constexpr UINT kGlassTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr DWORD kCaptionGlassBufferFlags = 169;
// The quick access separator on glass: a dark line and a light one beside it.
constexpr COLORREF kGlassSeparatorDark = RGB(0x40, 0x40, 0x40), kGlassSeparatorLight = RGB(0x80, 0x80, 0x80);
// GetRibbonFamily's answer for the second and third Office 2007 releases.
constexpr int kSecondReleaseFamily = 0;

// The first release and the 2010 looks show the frame's small icon at the left of a glass caption (at
// its right in a mirrored frame), after the frame's border, centred vertically.
void PaintGlassCaptionIcon(CDC& dc, const RECT& rcCaption, HWND hWndFrame)
{
    // A null frame handle or a window without an icon simply leaves the caption without a picture.
    const HICON hIcon = hWndFrame ? FindWindowIcon(hWndFrame) : nullptr;
    if (!hIcon)
        return;
    const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
    // This x counts from the frame window's left edge; the mirrored case below turns it into a
    // distance from the right edge.
    int x = ::GetSystemMetrics(SM_CXFRAME);
    if (Frame::IsRightToLeft(hWndFrame)) {
        RECT rcWindow;
        ::GetWindowRect(hWndFrame, &rcWindow);
        // With a window 800 wide, a border of 8 and an icon of 16, x becomes 800 - 8 - 16 = 776,
        // so the same border is left at the right.
        x = (rcWindow.right - rcWindow.left) - x - cx;
    }
    // A caption from 0 to 30 with an icon 16 high gives y = 7.
    const int y = rcCaption.top + (rcCaption.bottom - rcCaption.top - cy) / 2;
    ::DrawIconEx(dc.m_hDC, x, y, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
}

bool IsKeyPixel(const RGBQUAD& pixel, COLORREF key)
{
    // Only the three colour channels are compared, so a key pixel is recognised whatever its
    // alpha. The RGB macro also puts the channels in COLORREF order, which differs from the byte
    // order of RGBQUAD.
    return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue) == key;
}

// The skin's rectangle less the pixels of the key colour, mirrored when asked: one rectangle per run of
// key pixels in a row, taken from the whole.
HRGN BuildMaskRegion(const CVzBitmap& mask, COLORREF key, bool bMirrored)
{
    const SIZE size = mask.GetSize();
    // The region starts as the full rectangle and only loses pixels, so a skin without key pixels
    // gives a plain rectangle. The caller owns the handle returned.
    HRGN hRegion = ::CreateRectRgn(0, 0, size.cx, size.cy);
    if (!hRegion)
        return nullptr;
    for (int y = 0; y < size.cy; ++y) {
        // -1 means that no run is open; otherwise this is the x of the first key pixel of the
        // current run.
        int nRunStart = -1;
        // The loop goes one step past the last column, so that a run touching the right edge is
        // closed too. Without that step its pixels would stay in the region.
        for (int x = 0; x <= size.cx; ++x) {
            RGBQUAD pixel = {};
            // The bounds test comes first, so the extra column is never read and counts as no key.
            // A pixel that cannot be read counts as no key as well.
            const bool bKey = x < size.cx && mask.GetPixel(x, y, pixel) && IsKeyPixel(pixel, key);
            if (bKey && nRunStart < 0)
                nRunStart = x;
            // Nothing is cut while a run is still growing or while none is open; the code below
            // runs only on the first column after a run.
            if (bKey || nRunStart < 0)
                continue;
            // The run covers nRunStart up to but not including x. In a skin 10 wide, a run from 2
            // to 5 cuts columns 2 to 4, or columns 5 to 7 when mirrored, because 10 - 5 = 5 and 10
            // - 2 = 8.
            const int nLeft = bMirrored ? size.cx - x : nRunStart, nRight = bMirrored ? size.cx - nRunStart : x;
            if (HRGN hRun = ::CreateRectRgn(nLeft, y, nRight, y + 1)) {
                ::CombineRgn(hRegion, hRegion, hRun, RGN_DIFF);
                ::DeleteObject(hRun);
            }
            nRunStart = -1;
        }
    }
    return hRegion;
}

// A copy the caller owns.
HRGN CopyRegion(const CRgn& region)
{
    // A cache that was not built, because the skin is empty or the build failed, is answered with
    // null.
    if (!region.GetSafeHandle())
        return nullptr;
    // CombineRgn needs an existing region as its destination, so an empty one is made first and
    // then overwritten.
    HRGN hCopy = ::CreateRectRgn(0, 0, 0, 0);
    // RGN_COPY reads only the first source, hence the null second one. When the copy fails, the
    // new region is deleted here, since nobody else holds its handle.
    if (hCopy && ::CombineRgn(hCopy, HRGN(region.GetSafeHandle()), nullptr, RGN_COPY) == ERROR) {
        ::DeleteObject(hCopy);
        return nullptr;
    }
    return hCopy;
}

// Sets the always-AlphaBlend flag of the skins drawn on glass, and restores it.
class CGlassSkinFlags
{
public:
    // The old flags are read before anything is changed, so the destructor can put back exactly
    // what each skin had. With bOn false both ends of the guard do nothing.
    CGlassSkinFlags(CVzBitmap& left, CVzBitmap& right, bool bOn)
        : m_left(left), m_right(right), m_dwLeft(left.GetImageFlags()), m_dwRight(right.GetImageFlags()), m_bOn(bOn)
    {
        if (!m_bOn)
            return;
        m_left.SetImageFlags(m_dwLeft | kImageFlagAlphaBlendInRtl);
        m_right.SetImageFlags(m_dwRight | kImageFlagAlphaBlendInRtl);
    }
    // Restoring in the destructor covers every way out of the scope. The flags belong to the
    // shared skin objects, so a flag left set would also affect later drawing off glass.
    ~CGlassSkinFlags()
    {
        if (!m_bOn)
            return;
        m_left.SetImageFlags(m_dwLeft);
        m_right.SetImageFlags(m_dwRight);
    }
    // A copy would restore the flags a second time, perhaps after someone else had changed them.
    CGlassSkinFlags(const CGlassSkinFlags&) = delete;
    CGlassSkinFlags& operator=(const CGlassSkinFlags&) = delete;

private:
    // The skins are held by reference and must outlive the guard.
    CVzBitmap &m_left, &m_right;
    DWORD m_dwLeft, m_dwRight;
    bool m_bOn;
};

} // namespace

// ---- Regions ----

HRGN CVzPaintManagerOffice2007_Impl::GetRibbonCaptionAreaRegion(HWND hWnd, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonCaptionAreaRegion(hWnd, lParam);
    // A maximised window gets no caption region, and this is decided before the cache is touched.
    if (hWnd && ::IsZoomed(hWnd))
        return nullptr;
    // The region is built on the first request and then kept, so the pixel scan is not repeated
    // for each window. If the build fails the cache stays empty and the next call tries again.
    if (!m_rgnRibbonCaptionArea.GetSafeHandle() && !m_bmpRibbonCaptionAreaInactive.IsEmpty())
        m_rgnRibbonCaptionArea.Attach(BuildMaskRegion(m_bmpRibbonCaptionAreaInactive, kCaptionMaskKey, false));
    // The caller receives its own copy and may give it away or delete it without harming the
    // cached region.
    return CopyRegion(m_rgnRibbonCaptionArea);
}

// Scans the same skin as GetRibbonCaptionAreaRegion but for the green key, and does not test for a
// maximised window. The caller owns the result in both the cached and the freshly built case.
HRGN CVzPaintManagerOffice2007_Impl::GetRibbonCaptionAreaMirrorRegion(HWND hWnd, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonCaptionAreaMirrorRegion(hWnd, lParam);
    if (m_bmpRibbonCaptionAreaInactive.IsEmpty())
        return nullptr;
    // The cache holds the unmirrored region: a mirrored one is built for each right-to-left window.
    if (Frame::IsRightToLeft(hWnd))
        return BuildMaskRegion(m_bmpRibbonCaptionAreaInactive, kCaptionMirrorMaskKey, true);
    // Only left-to-right windows reach this cache, so its content does not depend on which window
    // asked first.
    if (!m_rgnRibbonCaptionAreaMirror.GetSafeHandle())
        m_rgnRibbonCaptionAreaMirror.Attach(
            BuildMaskRegion(m_bmpRibbonCaptionAreaInactive, kCaptionMirrorMaskKey, false));
    return CopyRegion(m_rgnRibbonCaptionAreaMirror);
}

// ---- Caption text ----

UINT CVzPaintManagerOffice2007_Impl::GetRibbonCaptionTextFormat(HWND hWnd, LPARAM lParam) const
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonCaptionTextFormat(hWnd, lParam);
    // The theme keeps the DT_ flags as a plain number; PaintRibbonFrameCaptionText reads the
    // alignment out of them.
    return UINT(m_nRibbonFrameValue2);
}

// Splits the caption into up to three parts, measures them in the caption font and draws them side
// by side. Horizontal alignment is worked out by hand, because DrawText could align each part only
// by itself.
void CVzPaintManagerOffice2007_Impl::PaintRibbonFrameCaptionText(CDC& dc, const CString& strCaption, const RECT& rect,
                                                                 const CString& strEmphasis, HWND hWnd, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerOffice2003::PaintRibbonFrameCaptionText(dc, strCaption, rect, strEmphasis, hWnd, lParam);
        return;
    }
    if (strCaption.IsEmpty() || !dc.RectVisible(&rect))
        return;
    CRect rc(rect);
    UINT nFormat = GetRibbonCaptionTextFormat(hWnd, lParam) & ~UINT(DT_NOCLIP);
    // Family 1 keeps its unmirrored layout even in a right-to-left window.
    const bool bRightToLeft = Frame::IsRightToLeft(hWnd) && GetRibbonFamily() != 1;
    if (bRightToLeft) {
        CRect rcClient;
        ::GetClientRect(hWnd, &rcClient);
        // The rectangle is reflected within the client area: with a client width of 1000, a text
        // area from 100 to 400 moves to 600 to 900.
        rc = CRect(rcClient.right - rect.right, rect.top, rcClient.right - rect.left, rect.bottom);
        // Left and right alignment change places while centred text stays centred. DT_LEFT is
        // zero, so left alignment shows only as the absence of the other two flags.
        if (nFormat & DT_RIGHT)
            nFormat = (nFormat & ~UINT(DT_RIGHT)) | DT_LEFT;
        else if (!(nFormat & DT_CENTER))
            nFormat |= DT_RIGHT;
    }
    // Before the emphasised part, the part itself, after it.
    CString parts[3] = {strCaption, CString(), CString()};
    // Find gives the first occurrence and respects case. Without an emphasis, or when it does not
    // occur, the whole caption stays in the first part.
    const int nFound = strEmphasis.IsEmpty() ? -1 : strCaption.Find(strEmphasis);
    if (nFound >= 0) {
        // For "Report - Editor" with the emphasis "Report" the parts are an empty string, "Report"
        // and " - Editor".
        parts[0] = strCaption.Left(nFound);
        parts[1] = strEmphasis;
        parts[2] = strCaption.Mid(nFound + strEmphasis.GetLength());
    }
    // The first two parts share a colour and only the text after the emphasis takes the second
    // one, so a caption without emphasis is drawn wholly in the first colour.
    const COLORREF colors[3] = {m_arrRibbonFrameColors[0], m_arrRibbonFrameColors[0], m_arrRibbonFrameColors[1]};
    CFont* pOldFont = dc.SelectObject(&fontCaption);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.GetTextColor();
    int widths[3] = {}, nTotal = 0;
    for (int i = 0; i < 3; ++i) {
        // The font has to be selected before this, since the widths decide where each part is
        // placed.
        widths[i] = parts[i].IsEmpty() ? 0 : dc.GetTextExtent(parts[i]).cx;
        nTotal += widths[i];
    }
    // Only the vertical flags are carried over; x below already holds the horizontal alignment.
    // DT_NOPREFIX keeps the drawn width equal to the measured one when a part contains an
    // ampersand.
    const UINT nLineFormat = (nFormat & (DT_VCENTER | DT_BOTTOM | DT_SINGLELINE)) | DT_SINGLELINE | DT_NOPREFIX;
    if (nTotal <= rc.Width()) {
        // In an area from 0 to 300 a text 200 wide starts at 100 when right aligned, at 50 when
        // centred and at 0 otherwise.
        int x = (nFormat & DT_RIGHT) ? rc.right - nTotal : (nFormat & DT_CENTER) ? rc.left + (rc.Width() - nTotal) / 2
                                                                                   : rc.left;
        for (int i = 0; i < 3; ++i) {
            if (parts[i].IsEmpty())
                continue;
            CRect rcPart(x, rc.top, x + widths[i], rc.bottom);
            dc.SetTextColor(colors[i]);
            dc.DrawText(parts[i], &rcPart, nLineFormat);
            x += widths[i];
        }
    } else {
        // Too long: each part in turn shortened with an ellipsis while room is left.
        int x = rc.left;
        for (int i = 0; i < 3 && x < rc.right; ++i) {
            if (parts[i].IsEmpty())
                continue;
            // In an area from 0 to 100 with widths 80, 60 and 40, the first part gets 0 to 80, the
            // second is cut to 80 to 100, and the loop ends before the third because x has reached
            // the right edge.
            CRect rcPart(x, rc.top, std::min(LONG(x + widths[i]), rc.right), rc.bottom);
            dc.SetTextColor(colors[i]);
            dc.DrawText(parts[i], &rcPart, nLineFormat | DT_END_ELLIPSIS | (bRightToLeft ? DT_RTLREADING : 0));
            x = rcPart.right;
        }
    }
    // The DC belongs to the caller, so its colour, background mode and font are put back.
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    dc.SelectObject(pOldFont);
}

// ---- Caption skins ----

void CVzPaintManagerOffice2007_Impl::PaintRibbonFrameCaption(CDC& dc, bool bActive, int nCaptionWidth, bool bGlass,
                                                             const RECT& rcCaption, const CString& strCaption,
                                                             CVzRibbonBar* pBar, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerOffice2003::PaintRibbonFrameCaption(dc, bActive, nCaptionWidth, bGlass, rcCaption, strCaption,
                                                           pBar, lParam);
        return;
    }
    const bool bR3 = IsRibbonThirdRelease();
    const bool bMaximized = pBar && Frame::IsFrameMaximized(pBar);
    // Stays empty when no skins are painted, which PaintRibbonCaptionSeparator takes on glass as a
    // sign to draw nothing.
    CRect rcRight(0, 0, 0, 0);
    // In the third release the quick access skins appear only without a bar or with a minimised
    // one; the other looks paint them each time.
    if (!bR3 || !pBar || Frame::IsMinimized(pBar))
        rcRight = PaintRibbonCaptionQuickAccessSkins(dc, bActive, nCaptionWidth, bGlass, bMaximized, pBar);
    // The text comes after the skins so that it lies on top where they overlap. Off glass this
    // method draws no caption text.
    if (bGlass && !strCaption.IsEmpty() && !::IsRectEmpty(&rcCaption)) {
        if (GetRibbonFamily() != kSecondReleaseFamily)
            PaintGlassCaptionIcon(dc, rcCaption, Frame::FrameOf(pBar));
        PaintRibbonGlassCaptionText(dc, bActive, nCaptionWidth, rcCaption, strCaption, pBar, bMaximized);
    }
    // The quick access rectangle found above is passed on, because on glass the separator is
    // placed beside it.
    if (pBar && Frame::IsFrameHosted(pBar) && Frame::IsMinimized(pBar) && HasRibbonQuickAccessSeparator())
        PaintRibbonCaptionSeparator(dc, bGlass, bMaximized, rcRight, pBar);
}

// Places the left and right skins in frame coordinates, shifts them for the look, glass and
// maximised state, converts them to bar coordinates and blends them. Returns the right piece as
// drawn, or an empty rectangle when a skin is missing.
CRect CVzPaintManagerOffice2007_Impl::PaintRibbonCaptionQuickAccessSkins(CDC& dc, bool bActive, int nCaptionWidth,
                                                                         bool bGlass, bool bMaximized,
                                                                         CVzRibbonBar* pBar)
{
    const bool bR3 = IsRibbonThirdRelease();
    // The caption-area skins: active left, inactive left, active right, inactive right.
    const bool bActiveSet = bActive && (!bGlass || !bR3);
    CVzBitmap* pLeft = &m_arrBmpRibbonCaptionArea[bActiveSet ? 0 : 1];
    CVzBitmap* pRight = &m_arrBmpRibbonCaptionArea[bActiveSet ? 2 : 3];
    // The glass pair replaces the choice above only when both halves are loaded, so the two sides
    // always come from one set.
    if (bGlass && !m_bmpRibbonCaptionR3a.IsEmpty() && !m_bmpRibbonCaptionR3b.IsEmpty()) {
        pLeft = &m_bmpRibbonCaptionR3a;
        pRight = &m_bmpRibbonCaptionR3b;
    }
    if (pLeft->IsEmpty() || pRight->IsEmpty())
        return CRect(0, 0, 0, 0);
    CSize sizeLeft = pLeft->GetSize(), sizeRight = pRight->GetSize();
    // Only the heights are scaled here; the widths stay those of the skins.
    if (bR3) {
        sizeLeft.cy = ScaleForDpi(sizeLeft.cy, 1);
        sizeRight.cy = ScaleForDpi(sizeRight.cy, 1);
    }
    const int nLeftStart = bR3 && g_PaintManagerHolder.m_nDpiX > 96 ? 10 : 0;
    CRect rcLeft(nLeftStart, 0, sizeLeft.cx, sizeLeft.cy);
    // The right piece begins where the left one ends and is never narrower than its skin. With a
    // left skin of 20 and a right one of 30, a caption width of 300 ends it at 315, while a width
    // of 20 ends it at 50.
    CRect rcRight(sizeLeft.cx, 0, std::max(nCaptionWidth + 15, int(sizeLeft.cx + sizeRight.cx)), sizeRight.cy);
    // A copy, because some branches below clear its left margin and the theme's own padding must
    // stay as it is.
    CRect padRight(m_rcRibbonCaptionPadding2);
    CPoint ptShift(0, 0);
    int nTopShift = 0, nBottomShift = 0;
    if (bR3 && !bGlass) {
        if (bMaximized)
            ptShift = CPoint(-4, -4);
        if (!(g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsWin2000OrLater))
            padRight.left = 0;
    } else if (bR3) {
        // With frame metrics of 8 both ways, a maximised window gives a shift of (4 - 2, 8 - 4) =
        // (2, 4).
        ptShift = bMaximized ? CPoint(4 - ::GetSystemMetrics(SM_CXFRAME) / 4, ::GetSystemMetrics(SM_CYFRAME) - 4)
                             : CPoint(4, -2);
        nBottomShift = IsDpiScalingEnabled(1) && g_PaintManagerHolder.m_nDpiY > 96 ? -1 : 1;
        padRight.left = 0;
    } else if (bGlass) {
        ptShift = bMaximized ? CPoint(8, ::GetSystemMetrics(SM_CYFRAME) - 1) : CPoint(8, -1);
        if (!bMaximized)
            nTopShift = 4;
    } else if (bMaximized) {
        ptShift = CPoint(-5, -4);
    }
    // The shift moves the whole rectangle, then the top and bottom corrections change its height.
    // On glass before the third release a piece from 0 to 30 goes to -1 to 29 and then to 3 to 29.
    for (CRect* pRect : {&rcLeft, &rcRight}) {
        pRect->OffsetRect(ptShift);
        pRect->top += nTopShift;
        pRect->bottom += nBottomShift;
    }
    // The offsets are from the frame window's corner; the bar draws from its own.
    const CPoint ptBar = pBar ? RibbonFrameToBar(pBar) : CPoint(0, 0);
    rcLeft.OffsetRect(-ptBar);
    rcRight.OffsetRect(-ptBar);
    CRect rcRightDrawn = rcRight;
    // Only the drawn copy is shortened, and this shortened rectangle is also what the caller gets
    // for the separator.
    rcRightDrawn.right -= GetRibbonCaptionQuickAccessRightInset(bGlass, pBar);
    // The guard must exist before the first blend and lives to the end of the method, so both
    // skins are drawn with the flag on glass.
    CGlassSkinFlags flags(*pLeft, *pRight, bGlass);
    const SIZE srcLeft = pLeft->GetSize(), srcRight = pRight->GetSize();
    pLeft->AlphaBlendNineParts(dc.m_hDC, rcLeft, CRect(0, 0, srcLeft.cx, srcLeft.cy), m_rcRibbonCaptionPadding1,
                               CVzBitmap::NinePartsStretch, true, true, 255);
    if (!rcRightDrawn.IsRectEmpty())
        pRight->AlphaBlendNineParts(dc.m_hDC, rcRightDrawn, CRect(0, 0, srcRight.cx, srcRight.cy), padRight,
                                    CVzBitmap::NinePartsStretch, true, true, 255);
    return rcRightDrawn;
}

void CVzPaintManagerOffice2007_Impl::PaintRibbonGlassCaptionText(CDC& dc, bool bActive, int nCaptionWidth,
                                                                 const RECT& rcCaption, const CString& strCaption,
                                                                 CVzRibbonBar* pBar, bool bMaximized)
{
    CVzUxTheme& ux = g_PaintManagerHolder.m_uxTheme;
    const HWND hWndFrame = Frame::FrameOf(pBar);
    // The theme is opened on the holder's shared object, so the way out below has to close it.
    // This early return comes before the font is selected and leaves nothing to undo.
    if (!ux.OpenThemeForWindow(hWndFrame ? hWndFrame : ::GetDesktopWindow(), L"WINDOW"))
        return;
    CFont* pOldFont = dc.SelectObject(&fontCaption);
    // Shortened a character at a time, with "...", until it fits the caption less the room kept; "..."
    // alone when no part of it fits. A text the style cannot measure (S_FALSE when it has no such entry
    // point) is left as it is.
    CString strFitted = strCaption;
    for (int nKeep = strCaption.GetLength(); nKeep >= 0; --nKeep) {
        // The first pass tries the text unchanged; "Report" then becomes "Repor...", "Repo..." and
        // so on, down to "..." when nKeep is 0.
        strFitted = nKeep == strCaption.GetLength() ? strCaption : strCaption.Left(nKeep) + L"...";
        CRect rcExtent(0, 0, 0, 0);
        if (ux.GetThemeTextExtent(dc.m_hDC, 0, 0, strFitted, -1, kGlassMeasureFormat, nullptr, &rcExtent) != S_OK ||
            rcExtent.Width() <= nCaptionWidth - kGlassTextRoom)
            break;
    }
    const bool bWindows7 = (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsWin7OrLater) != 0;
    DTTOPTS options = {};
    options.dwSize = sizeof(options);
    options.dwFlags = DTT_COMPOSITED | DTT_TEXTCOLOR | DTT_GLOWSIZE;
    options.crText = bActive ? kGlassTextActive : kGlassTextInactive;
    options.iGlowSize = kGlassGlowSize;
    if (!bWindows7 && bMaximized) {
        // A maximised frame of the older systems has a dark caption: white text, no glow.
        options.dwFlags = DTT_COMPOSITED | DTT_TEXTCOLOR;
        options.crText = RGB(0xFF, 0xFF, 0xFF);
    }
    {
        // DTT_COMPOSITED text needs a bitmap with an alpha channel, hence the off-screen buffer.
        // The inner block ends the buffer's life before the font is put back and the theme is
        // closed.
        CVzMemoryDC buffer(&dc, &rcCaption, int(kCaptionGlassBufferFlags));
        CFont* pOldBufferFont = buffer.SelectObject(&fontCaption);
        const bool bRightToLeft = Frame::IsRightToLeft(hWndFrame);
        const DWORD dwOldLayout = bRightToLeft ? ::SetLayout(buffer.m_hDC, LAYOUT_RTL) : 0;
        CRect rcText(rcCaption);
        ux.DrawThemeTextExString(buffer.m_hDC, 0, 0, strFitted, -1, kGlassTextFormat, rcText, &options);
        if (bRightToLeft)
            ::SetLayout(buffer.m_hDC, dwOldLayout);
        buffer.SelectObject(pOldBufferFont);
    }
    dc.SelectObject(pOldFont);
    ux.CloseCurrentTheme(false);
}

void CVzPaintManagerOffice2007_Impl::PaintRibbonCaptionSeparator(CDC& dc, bool bGlass, bool bMaximized,
                                                                 const RECT& rcQuickAccessSkin, CVzRibbonBar* pBar)
{
    if (bGlass) {
        if (::IsRectEmpty(&rcQuickAccessSkin))
            return;
        // With a quick access piece ending at 315 the lines take columns 317 and 318, which leaves
        // a gap of two pixels.
        const CRect rcLines(rcQuickAccessSkin.right + 2, rcQuickAccessSkin.top, rcQuickAccessSkin.right + 4,
                            rcQuickAccessSkin.bottom);
        CVzMemoryDC buffer(&dc, &rcLines, int(kCaptionGlassBufferFlags));
        buffer.FillSolidRect(rcLines.left, rcLines.top, 1, rcLines.Height(), kGlassSeparatorDark);
        buffer.FillSolidRect(rcLines.left + 1, rcLines.top, 1, rcLines.Height(), kGlassSeparatorLight);
        return;
    }
    // At the right edge of the caption's text area, which lies in the frame window's coordinates.
    CRect rcText = pBar->GetCaptionTextRect();
    if (rcText.IsRectEmpty())
        return;
    // The rectangle is brought into the bar's coordinates, as dc draws from the bar's corner. pBar
    // must not be null here, and the caller has tested that.
    rcText.OffsetRect(-RibbonFrameToBar(pBar));
    // The separator is two pixels wide and ends three pixels above the bottom of the text area.
    CRect rcSeparator(rcText.right, rcText.top, rcText.right + 2, rcText.bottom - 3);
    if (bMaximized)
        rcSeparator.OffsetRect(0, 3);
    PaintRibbonSeparator(dc, rcSeparator, nullptr);
}
