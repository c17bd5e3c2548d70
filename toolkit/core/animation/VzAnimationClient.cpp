// CVzAnimationClient: state, steps and parameters of one animated element.
// Sections: construction and site, state queries, steps and parameters. Capturing and painting the
// frames are in VzAnimationClientFrames.cpp.
#include "toolkit/core/animation/VzAnimationClient.h"

#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/core/animation/VzAnimationSite.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// Section: construction and site.

CVzAnimationClient::CVzAnimationClient(CVzAnimationSite* pSite, bool bEnabled, bool bWindowDcCapture,
                                       int nInitialStep, int nDefaultStepCount, int nDefaultStepTime,
                                       const RECT* pRect)
    : m_pSite(pSite), m_nAnimationStep(nInitialStep), m_nDefaultStepCount(nDefaultStepCount),
      m_nDefaultStepTime(nDefaultStepTime),
      m_nClientFlags(BYTE((bEnabled ? kAnimationEnabled : 0) | (bWindowDcCapture ? kWindowDcCapture : 0))),
      m_rcAnimation(pRect ? *pRect : RECT{})
{
    // The base site only stores the pointer when it adds a client and calls nothing on it, so the
    // derived part need not be constructed yet.
    if (m_pSite && m_pSite->FindAnimationClient(this) < 0)
        m_pSite->AddAnimationClient(this);
}

CVzAnimationClient::~CVzAnimationClient()
{
    // False, because the object is already being destroyed. Removal stops the animation, and the
    // virtual calls this makes on the client end in this class, the derived part being gone.
    if (m_pSite)
        m_pSite->RemoveAnimationClient(this, false);
}

void CVzAnimationClient::LockAnimation()
{
    // Locks nest: after two locks and one unlock the count is 1 and the client is still blocked.
    // The timer goes on stepping meanwhile, since AnimationHasMoreSteps does not look at the
    // count.
    ++m_nLockCount;
}

void CVzAnimationClient::UnlockAnimation()
{
    // Needs an earlier LockAnimation: the blocked test is != 0, so a count of -1 blocks as well.
    --m_nLockCount;
}

bool CVzAnimationClient::IsAnimationBlocked() const
{
    return !IsAnimationEnabled() || m_nLockCount != 0;
}

CVzAnimationSite* CVzAnimationClient::GetAnimationSite() const
{
    return m_pSite;
}

void CVzAnimationClient::SetAnimationSite(CVzAnimationSite* pSite)
{
    if (pSite == m_pSite)
        return;
    // The old site is left while m_pSite still leads to its window, because stopping the animation
    // asks for a last repaint through it.
    if (m_pSite)
        m_pSite->RemoveAnimationClient(this, false);
    m_pSite = pSite;
    if (m_pSite && m_pSite->FindAnimationClient(this) < 0)
        m_pSite->AddAnimationClient(this);
}

bool CVzAnimationClient::IsKnownToSite() const
{
    return m_pSite && m_pSite->FindAnimationClient(this) >= 0;
}

// Section: state queries.

CVzBitmap& CVzAnimationClient::GetStateImage(bool bNext)
{
    return bNext ? m_bmpNext : m_bmpPrevious;
}

bool CVzAnimationClient::AreStateImagesEmpty() const
{
    return m_bmpPrevious.IsEmpty() && m_bmpNext.IsEmpty();
}

void CVzAnimationClient::EmptyStateImages()
{
    // The timer entry at the site stays. Callers pair this with StopAnimation; otherwise the next
    // tick finds no more steps and stops the client.
    m_bmpPrevious.Empty();
    m_bmpNext.Empty();
    m_nAnimationStep = 0;
}

bool CVzAnimationClient::IsWindowDcCapture() const
{
    return (m_nClientFlags & kWindowDcCapture) != 0;
}

void CVzAnimationClient::SetFlagBit1(bool bWindowDcCapture)
{
    if (bWindowDcCapture)
        m_nClientFlags |= kWindowDcCapture;
    else
        m_nClientFlags &= ~kWindowDcCapture;
}

bool CVzAnimationClient::IsAnimationEnabled() const
{
    return (m_nClientFlags & kAnimationEnabled) != 0;
}

bool CVzAnimationClient::SetFlagBit0(bool bEnabled)
{
    if (IsAnimationEnabled() == bEnabled)
        return false;
    // The early return has shown that the flag differs from the wanted value, so flipping it sets
    // it and leaves the capture bit alone.
    m_nClientFlags ^= kAnimationEnabled;
    return true;
}

const RECT& CVzAnimationClient::GetAnimationRect() const
{
    return m_rcAnimation;
}

void CVzAnimationClient::SetAnimationRect(const RECT* pRect)
{
    // Null gives an empty rectangle, with which AnimationHasMoreSteps answers false.
    m_rcAnimation = pRect ? *pRect : RECT{};
}

bool CVzAnimationClient::InvalidateAnimationRect()
{
    const HWND hWnd = m_pSite ? m_pSite->GetAnimationSiteWindow() : nullptr;
    // The handle is tested first because InvalidateRect with a null window would repaint all
    // windows on the desktop.
    return hWnd && ::InvalidateRect(hWnd, &m_rcAnimation, TRUE);
}

// Section: steps and parameters.

int CVzAnimationClient::GetAnimationStep() const
{
    return m_nAnimationStep;
}

void CVzAnimationClient::SetAnimationStep(int nStep)
{
    m_nAnimationStep = nStep;
}

int CVzAnimationClient::GetDefaultStepCount() const
{
    return m_nDefaultStepCount;
}

void CVzAnimationClient::SetDefaultStepCount(int nStepCount)
{
    m_nDefaultStepCount = nStepCount;
}

int CVzAnimationClient::GetDefaultStepTime() const
{
    return m_nDefaultStepTime;
}

void CVzAnimationClient::SetDefaultStepTime(int nStepTime)
{
    m_nDefaultStepTime = nStepTime;
}

bool CVzAnimationClient::AnimationHasMoreSteps(int nType) const
{
    // One filled image is enough here; PaintAnimationFrame asks for both.
    if (!IsKnownToSite() || !IsAnimationEnabled() || AreStateImagesEmpty() || ::IsRectEmpty(&m_rcAnimation))
        return false;
    const int nStepCount = GetAnimationStepCount(nType);
    // Steps count from 0: with a count of 5, steps 0 to 4 have more and step 5 is finished. A
    // count of 0 means no animation.
    return nStepCount != 0 && m_nAnimationStep < nStepCount;
}

void CVzAnimationClient::ResetAnimationStep(int)
{
    m_nAnimationStep = 0;
}

void CVzAnimationClient::FinishAnimationSteps(int nType)
{
    m_nAnimationStep = GetAnimationStepCount(nType);
}

CVzAnimationParameters* CVzAnimationClient::GetAnimationParameters(int nType) const
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    return pTheme ? pTheme->GetAnimationParameters(nType, nullptr, const_cast<CVzAnimationClient*>(this), 0)
                  : nullptr;
}

int CVzAnimationClient::GetAnimationStepCount(int nType) const
{
    const CVzAnimationParameters* pParameters = GetAnimationParameters(nType);
    // Parameters from the theme win over the default even when their count is 0.
    return pParameters ? pParameters->GetStepCount() : m_nDefaultStepCount;
}

int CVzAnimationClient::GetAnimationStepTime(int nType) const
{
    const CVzAnimationParameters* pParameters = GetAnimationParameters(nType);
    // The site uses this as the timer period in milliseconds, so clients with equal times share
    // one timer.
    return pParameters ? pParameters->GetStepTime() : m_nDefaultStepTime;
}

int CVzAnimationClient::GetAnimationType() const
{
    return m_nAnimationType;
}

void CVzAnimationClient::SetAnimationType(int nType)
{
    m_nAnimationType = nType;
}
