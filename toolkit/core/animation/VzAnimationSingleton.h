// A window that is a single animated element: animation site and client in one, the client part
// belonging to its own site part.
#pragma once

#include "toolkit/core/animation/VzAnimationClient.h"
#include "toolkit/core/animation/VzAnimationSite.h"

class CVzAnimationSingleton : public CVzAnimationSite, public CVzAnimationClient
{
public:
    explicit CVzAnimationSingleton(bool bEnabled = true, int nInitialStep = 0, int nDefaultStepCount = 0,
                                   int nDefaultStepTime = 0, const RECT* pRect = nullptr);
    ~CVzAnimationSingleton() override;
};
