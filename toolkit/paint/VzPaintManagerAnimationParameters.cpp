// Which animation-parameter set a theme gives an animated state change.
#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/paint/VzPaintManager.h"

CVzAnimationParameters* CVzPaintManager::GetAnimationParameters(int nKind, CObject* pObject,
                                                                  CVzAnimationClient* pClient, LPARAM lParam)
{
    // The classic, flat and gradient looks do not animate.
    return CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kNoAnimation);
}
