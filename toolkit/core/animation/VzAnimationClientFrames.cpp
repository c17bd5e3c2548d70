// CVzAnimationClient: capturing a look into the state images and painting the cross-fade frame.
#include "toolkit/core/animation/VzAnimationClient.h"

#include "toolkit/core/animation/VzAnimationSite.h"
#include "toolkit/core/images/VzImageBlock.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

namespace {

// Takes a window's client DC, or its window DC with the client area clipped away; released on exit.
class CaptureDc
{
public:
    CaptureDc(HWND hWnd, bool bWindowDc) : m_hWnd(hWnd)
    {
        if (!bWindowDc) {
            m_hDC = ::GetDC(hWnd);
            return;
        }
        m_hDC = ::GetWindowDC(hWnd);
        RECT window = {}, client = {};
        POINT clientOrigin = {};
        // The client rectangle starts at 0,0 and must be moved into window DC coordinates. With
        // the window at 100,100 and the client origin at 108,131 on screen, it moves by 8,31.
        if (m_hDC && ::GetWindowRect(hWnd, &window) && ::GetClientRect(hWnd, &client) &&
            ::ClientToScreen(hWnd, &clientOrigin)) {
            ::OffsetRect(&client, clientOrigin.x - window.left, clientOrigin.y - window.top);
            if (::ExcludeClipRect(m_hDC, client.left, client.top, client.right, client.bottom) != ERROR)
                return;
        }
        // Reached when a query or the clipping failed: without the clip the client area would be
        // captured too, so the DC is given up and Get answers null.
        Release();
    }
    CaptureDc(const CaptureDc&) = delete;
    CaptureDc& operator=(const CaptureDc&) = delete;
    ~CaptureDc() { Release(); }

    HDC Get() const { return m_hDC; }

private:
    void Release()
    {
        if (m_hDC)
            ::ReleaseDC(m_hWnd, m_hDC);
        // Cleared so that the destructor does not release the DC again after the constructor gave
        // it up.
        m_hDC = nullptr;
    }

    HWND m_hWnd;
    HDC m_hDC = nullptr;
};

// Restores an image's flags when the paint ends.
class ImageFlagsScope
{
public:
    ImageFlagsScope(CVzBitmap& image, DWORD dwAddFlags) : m_image(image), m_dwSaved(image.GetImageFlags())
    {
        // Flags are only added; with 0 the image keeps the ones it had.
        m_image.SetImageFlags(m_dwSaved | dwAddFlags);
    }
    ImageFlagsScope(const ImageFlagsScope&) = delete;
    ImageFlagsScope& operator=(const ImageFlagsScope&) = delete;
    ~ImageFlagsScope() { m_image.SetImageFlags(m_dwSaved); }

private:
    CVzBitmap& m_image;
    DWORD m_dwSaved;
};

} // namespace

bool CVzAnimationClient::CanCapture(int nType) const
{
    // A true answer also proves m_pSite non-null, which AnimationCaptureState relies on. Locks are
    // not asked about, so a locked client still captures.
    return IsKnownToSite() && IsAnimationEnabled() && GetAnimationStepCount(nType) != 0;
}

bool CVzAnimationClient::AnimationCaptureFromWindow(HWND hWnd, const RECT& rect, bool bStart, int nType)
{
    // Tested before any DC is taken or anything is drawn. AnimationCaptureState tests CanCapture
    // again because it can be called directly with a DC.
    if (!hWnd || !::IsWindow(hWnd) || !CanCapture(nType))
        return false;
    CaptureDc captureDc(hWnd, IsWindowDcCapture());
    CDC dc;
    if (!captureDc.Get() || !dc.Attach(captureDc.Get()))
        return false;
    bool bCaptured = false;
    {
        // The inner block ends the buffer's life while dc still holds the handle it was built on.
        CVzMemoryDC buffer(&dc, &rect, CVzMemoryDC::MDCOPT_TO_MEMORY | CVzMemoryDC::MDCOPT_FILL_SURFACE);
        RenderAnimationState(buffer, rect, bStart, nType);
        bCaptured = AnimationCaptureState(buffer, rect, bStart, nType);
        // The look goes into the images only; the window keeps what it shows.
        buffer.FlushToTarget(false);
    }
    // CDC's destructor would delete a handle it still holds, but this one belongs to captureDc,
    // which releases it on return.
    dc.Detach();
    return bCaptured;
}

bool CVzAnimationClient::AnimationCaptureFromSiteWindow(bool bStart, int nType)
{
    // The rectangle must have been set before, by SetAnimationRect or an earlier capture. It is
    // passed by reference, so an override of RenderAnimationState that changes it also changes the
    // area captured.
    return m_pSite &&
           AnimationCaptureFromWindow(m_pSite->GetAnimationSiteWindow(), m_rcAnimation, bStart, nType);
}

bool CVzAnimationClient::AnimationCaptureState(CDC& dc, const RECT& rect, bool bStart, int nType)
{
    if (!CanCapture(nType))
        return false;
    // Looks A and then B leave A as previous and B as next. After the first capture alone the
    // previous image is empty, and PaintAnimationFrame leaves the painting to the window class.
    m_bmpPrevious = m_bmpNext;
    // A failed capture leaves no half state behind: nothing to fade from or to, and nothing animating.
    if (!m_bmpNext.AssignFromDcArea(dc.GetSafeHdc(), rect) || !m_bmpNext.Make32()) {
        EmptyStateImages();
        m_pSite->StopAnimation(this);
        return false;
    }
    // The hook gets the image already in 32 bits, while m_rcAnimation and the step still hold
    // their old values.
    OnAnimationStateCaptured(m_bmpNext);
    m_rcAnimation = rect;
    // A capture during a running fade starts over from the whole old next image, not from the mix
    // last shown.
    m_nAnimationStep = 0;
    if (bStart)
        m_pSite->RequestAnimationStart(this, nType);
    else
        m_pSite->StopAnimation(this);
    return true;
}

void CVzAnimationClient::RenderAnimationState(CDC&, const RECT&, bool, int) {}

void CVzAnimationClient::OnAnimationStateCaptured(CVzBitmap&) {}

// The previous look at full strength, the next one over it at (step + 1) / step count.
bool CVzAnimationClient::PaintAnimationFrame(CDC& dc)
{
    const int nType = m_nAnimationType;
    if (IsAnimationBlocked() || !AnimationHasMoreSteps(nType))
        return false;
    // Nothing of the area needs paint, so it counts as done without drawing.
    if (!dc.RectVisible(&m_rcAnimation))
        return true;
    if (m_bmpPrevious.IsEmpty() || m_bmpNext.IsEmpty())
        return false;

    using Holder = CVzPaintManager::CVzPaintManagerAutoPtr;
    const bool bNtFamily = (g_PaintManagerHolder.m_nOsFlagsA & Holder::kOsNt) != 0;
    const int nOldStretchMode = dc.SetStretchBltMode(bNtFamily ? HALFTONE : COLORONCOLOR);
    const int nStepCount = GetAnimationStepCount(nType);
    // With 4 steps, step 0 gives 0.25 and a weight of 63, step 1 gives 127 and step 3 the full
    // 255. The count cannot be 0 here, as AnimationHasMoreSteps has ruled that out.
    const double ratio = std::min(1.0, double(m_nAnimationStep + 1) / nStepCount);
    const int nWeight = std::min(255, int(ratio * 255));
    // With desktop composition on, AlphaBlend is trusted with mirrored DCs as well.
    const bool bComposed = bNtFamily && (g_PaintManagerHolder.m_nOsFlagsB & Holder::kOsVistaOrLater) &&
                           g_PaintManagerHolder.m_dwm.IsCompositionEnabled();
    {
        ImageFlagsScope previousFlags(m_bmpPrevious, bComposed ? kImageFlagAlphaBlendInRtl : 0);
        ImageFlagsScope nextFlags(m_bmpNext, bComposed ? kImageFlagAlphaBlendInRtl : 0);
        m_bmpPrevious.AlphaBlendWhole(dc.GetSafeHdc(), m_rcAnimation, 255);
        // With more than 255 steps the first weights round down to 0, and the previous look stands
        // alone.
        if (nWeight > 0)
            m_bmpNext.AlphaBlendWhole(dc.GetSafeHdc(), m_rcAnimation, BYTE(nWeight));
    }
    // A mode of 0 means the earlier call failed and there is nothing to put back.
    if (nOldStretchMode)
        dc.SetStretchBltMode(nOldStretchMode);
    return true;
}
