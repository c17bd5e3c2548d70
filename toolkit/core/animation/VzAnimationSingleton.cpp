// CVzAnimationSingleton: the site that is its own only client.
#include "toolkit/core/animation/VzAnimationSingleton.h"

CVzAnimationSingleton::CVzAnimationSingleton(bool bEnabled, int nInitialStep, int nDefaultStepCount,
                                             int nDefaultStepTime, const RECT* pRect)
    : CVzAnimationSite(bEnabled),
      CVzAnimationClient(nullptr, bEnabled, false, nInitialStep, nDefaultStepCount, nDefaultStepTime, pRect)
{
    // The client base starts without a site and joins here, once both bases are constructed.
    SetAnimationSite(this);
}

CVzAnimationSingleton::~CVzAnimationSingleton()
{
    // Leaves the list while both bases still exist; this clears m_pSite, so the client's
    // destructor finds no site to call.
    if (CVzAnimationSite* pSite = GetAnimationSite())
        pSite->RemoveAnimationClient(this, false);
}
