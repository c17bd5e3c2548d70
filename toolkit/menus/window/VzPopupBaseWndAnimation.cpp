// The pop-up show animation: choosing the kind, stepping on a 30 ms timer, and composing each frame
// off-screen from the background under the pop-up and its finished picture.
//
// Sections: names, start and steps, frames.
#include "toolkit/menus/window/VzPopupBaseWnd.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzStretchModeScope.h"
#include "toolkit/paint/VzThemePaletteScope.h"
#include "toolkit/menus/window/VzPopupAnimationPixels.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/sound/VzSoundPlayer.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <cstdlib>

namespace {

// Runs the show animation from choosing a kind to the last frame. AnimationStart settles the kind
// and sets the timer; each OnAnimationStep raises m_nProgress and forces a paint, which reaches
// PaintAnimationFrame. The first paint builds the background, content and frame images, and later
// ones only compose from them. Once progress passes 100 the idle bit is set and the images are
// freed, so the next paint draws the content directly. A content bitmap that exists means the
// images are ready, so each new run must drop the old ones first.
constexpr int kRandomKinds = 11;
// The kind number is both the offset from this ID and the index into the names below: Fade, 4, is
// string 30362 and kAnimationNames[4].
constexpr UINT kFirstAnimationNameId = 30358;
constexpr LPCWSTR kAnimationNames[] = {
    L"(none)", L"Random select", L"Roll",    L"Slide", L"Fade", L"Roll and stretch", L"Slide and stretch",
    L"Noise",  L"Boxes",         L"Circles", L"Holes"};

// True also for the internal kinds -2 and -1. Fade needs the pixel images only on screens deeper
// than the palette limit.
bool UsesThreeImages(int nKind)
{
    return nKind != CVzPopupBaseWnd::kAnimationNone && nKind != CVzPopupBaseWnd::kAnimationRandom &&
           (nKind != CVzPopupBaseWnd::kAnimationFade ||
            CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits);
}

HBITMAP CreateDib32(int cx, int cy, DWORD** ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A positive height makes the rows bottom-up, the order Compose expects. At 32 bits a row has
    // no padding, so an image is exactly cx * cy DWORDs.
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    // The pixel memory belongs to the bitmap and goes when it is deleted. On failure the caller
    // gets a null pixel pointer, which is what CreateAnimationImages tests.
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    *ppBits = hBitmap ? static_cast<DWORD*>(pBits) : nullptr;
    return hBitmap;
}

} // namespace

// ---- Names ----

CString CVzPopupBaseWnd::stat_GetAnimationName(int nKind)
{
    if (nKind < kAnimationNone || nKind > kAnimationLastNamed)
        return CString();
    CString strName;
    if (!g_ResourceManager->LoadString(strName, kFirstAnimationNameId + UINT(nKind)))
        strName = kAnimationNames[nKind];
    return strName;
}

// ---- Start and steps ----

void CVzPopupBaseWnd::AnimationInit()
{
    m_nProgress = m_nPreviousProgress = 0;
    AdjustAnimationKind(m_nAnimationKind);
    // Checked after AdjustAnimationKind, which can change the kind through its reference; an
    // unknown number becomes no animation.
    if ((m_nAnimationKind < kAnimationNone || m_nAnimationKind > kAnimationLastNamed) &&
        m_nAnimationKind != kAnimationInstant && m_nAnimationKind != kAnimationExpand)
        m_nAnimationKind = kAnimationNone;
    if (m_nAnimationKind == kAnimationRandom) {
        // Fade takes two of the eleven draws, so it comes up twice as often as each other kind.
        const int r = std::rand() % kRandomKinds;
        // Draws 0 and 1 would mean no animation and Random itself, so they become Fade. Draw 4 is
        // Fade too, while 2, 3 and 5 to 10 stand for themselves.
        m_nAnimationKind = r <= 1 ? kAnimationFade : r;
    }
    const bool bDeepScreen =
        CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits;
    // On a palette screen only the instant and expand kinds survive; the others are turned into no
    // animation, with the idle bit set so that WM_PAINT paints the content directly.
    if (bDeepScreen || m_nAnimationKind == kAnimationInstant || m_nAnimationKind == kAnimationExpand) {
        m_nAnimationState = m_nAnimationKind == kAnimationNone ? BYTE(m_nAnimationState | kAnimationIdleBit)
                                                               : BYTE(m_nAnimationState & ~kAnimationIdleBit);
    } else {
        m_nAnimationState |= kAnimationIdleBit;
        m_nAnimationKind = kAnimationNone;
    }
    // Images of an earlier run would otherwise be taken as ready by PaintAnimationFrame and show
    // old content.
    FreeAnimationImages();
}

void CVzPopupBaseWnd::AdjustAnimationKind(int& nKind) {}

void CVzPopupBaseWnd::AnimationStart()
{
    // Settles the kind again, since SetAnimationKind may have changed it after construction, and
    // puts progress back to 0.
    AnimationInit();
    if (m_nAnimationKind == kAnimationNone || !m_hWnd)
        return;
    SetTimer(kTimerAnimationStep, kAnimationStepMs, nullptr);
    g_LastAnimationTick = g_pfnAnimationClock();
}

void CVzPopupBaseWnd::OnAnimationStep()
{
    if (IsAnimationIdle())
        return;
    const DWORD dwNow = g_pfnAnimationClock();
    // Time since the last step in timer periods, rounded: 45 ms gives 2, 14 ms gives 0. The
    // unsigned subtraction stays right when the tick count wraps.
    const int n = int(double(dwNow - g_LastAnimationTick) / kAnimationStepMs + 0.5);
    bool bFinished = false;
    if (m_nAnimationKind == kAnimationInstant) {
        bFinished = true;
    } else if (m_nAnimationKind >= kAnimationRoll || m_nAnimationKind == kAnimationExpand) {
        // The frame code receives both values, so a per-pixel kind can tell what changed since the
        // last frame.
        m_nPreviousProgress = m_nProgress;
        m_nProgress += kAnimationProgressStep;
        // Progress goes 20, 40, 60, 80, 100, and the sixth step passes 100 and ends the run. The
        // limit is at least 100, so with n = 0 the sixth value, 120, becomes 101; with n = 1 it
        // stays 120, which also counts as finished.
        if (m_nProgress > kAnimationProgressStep * (n + 5))
            m_nProgress = kAnimationProgressDone;
        bFinished = m_nProgress > 100;
    }
    if (bFinished) {
        // Set before OnAnimationFinished invalidates the window, so that the paint it causes goes
        // to PaintContent.
        m_nAnimationState |= kAnimationIdleBit;
        if (!IsCustomizeMode() && m_nPendingSound)
            g_SoundPlayer->PlayMenuSound(m_nPendingSound);
        // Cleared even when customize mode kept it silent, so one SetPendingSound call gives at
        // most one sound.
        m_nPendingSound = 0;
        if (m_hWnd)
            KillTimer(kTimerAnimationStep);
        // A kind chosen for this run does not carry over to the next one.
        m_nAnimationKind = CVzPopupMenuWnd::g_DefaultAnimation;
    }
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        if (bFinished) {
            OnAnimationFinished();
        } else {
            Invalidate(FALSE);
            // Paints at once instead of waiting for the queue, so that progress does not move on
            // before its frame is drawn.
            UpdateWindow();
        }
    }
    // Read again after painting, so the time spent on the frame does not count towards the next
    // step.
    g_LastAnimationTick = g_pfnAnimationClock();
}

void CVzPopupBaseWnd::OnAnimationFinished()
{
    FreeAnimationImages();
    if (m_hWnd)
        Invalidate(FALSE);
}

void CVzPopupBaseWnd::SetDesktopImage(HBITMAP hBitmap)
{
    m_bmpDesktop.DeleteObject();
    if (hBitmap)
        m_bmpDesktop.Attach(hBitmap);
}

// The desktop image is left alone: it comes from the owner and goes only through SetDesktopImage.
// The pixel pointers must be cleared with the bitmaps, whose memory they point into.
void CVzPopupBaseWnd::FreeAnimationImages()
{
    m_bmpBackground.DeleteObject();
    m_bmpContent.DeleteObject();
    m_bmpFrame.DeleteObject();
    m_pBackgroundBits = m_pContentBits = m_pFrameBits = nullptr;
}

// ---- Frames ----

bool CVzPopupBaseWnd::CreateAnimationImages(CDC& dc, const RECT& rcClient)
{
    const int cx = rcClient.right - rcClient.left, cy = rcClient.bottom - rcClient.top;
    if (cx <= 0 || cy <= 0)
        return false;
    if (UsesThreeImages(m_nAnimationKind)) {
        m_bmpBackground.Attach(CreateDib32(cx, cy, &m_pBackgroundBits));
        m_bmpContent.Attach(CreateDib32(cx, cy, &m_pContentBits));
        m_bmpFrame.Attach(CreateDib32(cx, cy, &m_pFrameBits));
        if (!m_pBackgroundBits || !m_pContentBits || !m_pFrameBits) {
            FreeAnimationImages();
            return false;
        }
        CDC dcImage;
        dcImage.CreateCompatibleDC(&dc);
        CBitmap* pOld = dcImage.SelectObject(&m_bmpBackground);
        if (m_bmpDesktop.GetSafeHandle() && g_PaintManagerHolder.m_dwm.IsCompositionEnabled()) {
            // Under a composed desktop the screen below holds no usable picture: the owner's serves.
            CDC dcDesktop;
            dcDesktop.CreateCompatibleDC(&dc);
            CBitmap* pOldDesktop = dcDesktop.SelectObject(&m_bmpDesktop);
            dcImage.BitBlt(0, 0, cx, cy, &dcDesktop, 0, 0, SRCCOPY);
            dcDesktop.SelectObject(pOldDesktop);
        } else {
            // Reads what the window's area shows now, so it has to happen before the first frame
            // is drawn there.
            dcImage.BitBlt(0, 0, cx, cy, &dc, rcClient.left, rcClient.top, SRCCOPY);
        }
        dcImage.SelectObject(pOld);
        // Starting from the background lets it show wherever PaintContent draws nothing.
        memcpy(m_pContentBits, m_pBackgroundBits, size_t(cx) * size_t(cy) * sizeof(DWORD));
        memset(m_pFrameBits, 0, size_t(cx) * size_t(cy) * sizeof(DWORD));
    } else if (!m_bmpContent.CreateCompatibleBitmap(&dc, cx, cy)) {
        return false;
    }
    CDC dcContent;
    dcContent.CreateCompatibleDC(&dc);
    CBitmap* pOld = dcContent.SelectObject(&m_bmpContent);
    PaintContent(dcContent, false);
    // A bitmap can be selected into only one DC at a time, and ComposeFrame will select this one
    // into another.
    dcContent.SelectObject(pOld);
    return true;
}

void CVzPopupBaseWnd::PaintAnimationFrame(CDC& dc)
{
    RECT rcClient;
    GetClientRect(&rcClient);
    const CVzThemePaletteScope palette(dc, GetPaintManager());
    // Images are built on the first paint only. If that fails nothing is drawn, and the next paint
    // tries again.
    if (!m_bmpContent.GetSafeHandle() && !CreateAnimationImages(dc, rcClient))
        return;
    ComposeFrame(dc, rcClient);
}

void CVzPopupBaseWnd::ShowCombinedExcludeArea(CDC& dc, const RECT& rcClient, CDC& dcImage)
{
    const bool bMovingKind =
        m_nAnimationKind == kAnimationRoll || m_nAnimationKind == kAnimationSlide ||
        (m_nAnimationKind >= kAnimationRollStretch && m_nAnimationKind <= kAnimationHoles);
    if (!(m_nPlacementFlags & kPlacementCombined) || !bMovingKind || !m_hWnd)
        return;
    // The opener stays as it will be while the pop-up moves in beside it: copied whole, then left out
    // of the frame with its shadow, except on the side the pop-up touches.
    RECT rcExclude = m_rcExclude;
    ScreenToClient(&rcExclude);
    CBitmap* pOld = dcImage.SelectObject(&m_bmpContent);
    dc.BitBlt(rcExclude.left, rcExclude.top, rcExclude.right - rcExclude.left,
              rcExclude.bottom - rcExclude.top, &dcImage, rcExclude.left - rcClient.left,
              rcExclude.top - rcClient.top, SRCCOPY);
    dcImage.SelectObject(pOld);
    const int s = GetShadowSize();
    // With a shadow of 4, an opener from y 10 to 30 and the pop-up below, the clip runs from 6 to
    // 30: it grows on the other three sides, but the pop-up may draw right up to the opener's
    // lower edge.
    RECT rcClip = rcExclude;
    ::InflateRect(&rcClip, s, s);
    switch (m_nCombineSide) {
    case kCombineBelow:
        rcClip.bottom = rcExclude.bottom;
        break;
    case kCombineAbove:
        rcClip.top = rcExclude.top;
        break;
    case kCombineLeft:
        rcClip.left = rcExclude.left;
        break;
    case kCombineRight:
        rcClip.right = rcExclude.right;
        break;
    default:
        break;
    }
    // Must follow the copy above, which the same clip would block.
    dc.ExcludeClipRect(&rcClip);
    // The per-pixel kinds copy their whole frame: the shadow strips are painted when the animation ends.
    if (m_nAnimationKind >= kAnimationNoise && s > 0) {
        dc.ExcludeClipRect(rcClient.right - s, rcClient.top, rcClient.right, rcClient.bottom);
        dc.ExcludeClipRect(rcClient.left, rcClient.bottom - s, rcClient.right, rcClient.bottom);
    }
}

void CVzPopupBaseWnd::ComposeFrame(CDC& dc, const RECT& rcClient)
{
    CDC dcImage;
    dcImage.CreateCompatibleDC(&dc);
    // Brackets the clip changes of both calls below, so none outlives the frame. The exclude area
    // goes first because its clip has to be in place when the kind draws.
    const int nSaved = dc.SaveDC();
    ShowCombinedExcludeArea(dc, rcClient, dcImage);
    ComposeKind(dc, rcClient, dcImage);
    dc.RestoreDC(nSaved);
}

void CVzPopupBaseWnd::ComposeKind(CDC& dc, const RECT& rcClient, CDC& dcImage)
{
    const int cx = rcClient.right - rcClient.left, cy = rcClient.bottom - rcClient.top;
    const bool bPixelKind = m_nAnimationKind == kAnimationFade || m_nAnimationKind == kAnimationNoise ||
                            m_nAnimationKind == kAnimationBoxes || m_nAnimationKind == kAnimationCircles ||
                            m_nAnimationKind == kAnimationHoles;
    // Without frame bits, a Fade falls through to the default case below and the content is copied
    // whole.
    if (bPixelKind && m_pFrameBits) {
        // The kinds that draw only on change leave the previous frame as it was.
        VzPopupAnimationPixels::Compose(m_nAnimationKind, m_nProgress, m_nPreviousProgress, cx, cy,
                                        m_pBackgroundBits, m_pContentBits, m_pFrameBits);
        CBitmap* pOld = dcImage.SelectObject(&m_bmpFrame);
        dc.BitBlt(rcClient.left, rcClient.top, cx, cy, &dcImage, 0, 0, SRCCOPY);
        dcImage.SelectObject(pOld);
        return;
    }
    CBitmap* pOld = dcImage.SelectObject(&m_bmpContent);
    switch (m_nAnimationKind) {
    case kAnimationRoll:
    case kAnimationSlide: {
        // Roll moves on both axes, Slide only vertically. For 200 x 300 at progress 40, Roll
        // shifts by 120 and 180, leaving the lower right 80 x 120 of the picture visible in the
        // top left corner.
        const int ox = m_nAnimationKind == kAnimationRoll ? cx * (100 - m_nProgress) / 100 : 0;
        const int oy = cy * (100 - m_nProgress) / 100;
        POINT pt = {rcClient.left - ox, rcClient.top - oy};
        if (m_nCombineSide == kCombineLeft)
            pt = {rcClient.left + ox, rcClient.top - oy};
        else if (m_nCombineSide == kCombineAbove)
            pt = {rcClient.left - ox, rcClient.top + oy};
        // The shifted picture keeps its full size, so the clip cuts off what lies outside the
        // client rectangle.
        dc.IntersectClipRect(&rcClient);
        dc.BitBlt(pt.x, pt.y, cx, cy, &dcImage, 0, 0, SRCCOPY);
        break;
    }
    case kAnimationRollStretch:
    case kAnimationSlideStretch:
        CopyStretched(dc, rcClient, dcImage);
        break;
    case kAnimationExpand:
        // Only menus can draw the expand frames; another pop-up with this kind gets the plain
        // copy.
        if (auto* pMenu = DYNAMIC_DOWNCAST(CVzPopupMenuWnd, this)) {
            pMenu->PaintExpandEffectFrame(dc, dcImage, rcClient, m_nProgress);
            break;
        }
        [[fallthrough]];
    case kAnimationInstant:
    default:
        dc.BitBlt(rcClient.left, rcClient.top, cx, cy, &dcImage, 0, 0, SRCCOPY);
        break;
    }
    dcImage.SelectObject(pOld);
}

void CVzPopupBaseWnd::CopyStretched(CDC& dc, const RECT& rcClient, CDC& dcContent)
{
    const int cx = rcClient.right - rcClient.left, cy = rcClient.bottom - rcClient.top;
    // For 200 x 300 at progress 20, the roll kind squeezes the content into 40 x 60 and the slide
    // kind into 200 x 60.
    const int sw = m_nAnimationKind == kAnimationRollStretch ? cx * m_nProgress / 100 : cx;
    const int sh = cy * m_nProgress / 100;
    POINT pt = {rcClient.left, rcClient.top};
    // Keeps the right edge fixed: a width of 40 out of 200 starts at 160, so the picture grows
    // leftwards from the opener.
    if (m_nCombineSide == kCombineLeft && m_nAnimationKind == kAnimationRollStretch)
        pt = {rcClient.left + cx - sw, rcClient.top};
    else if (m_nCombineSide == kCombineAbove)
        pt = {rcClient.left + sw - cx, rcClient.top + cy - sh};
    const CVzStretchModeScope stretchMode(dc);
    dc.StretchBlt(pt.x, pt.y, sw, sh, &dcContent, 0, 0, cx, cy, SRCCOPY);
}
