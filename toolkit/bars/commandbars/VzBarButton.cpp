#include "VzBarButton.h"

IMPLEMENT_DYNCREATE(CVzBarButton, CObject)
IMPLEMENT_DYNCREATE(CVzBarMdiRightButton, CVzBarButton)
IMPLEMENT_DYNCREATE(CVzBarSliderButton, CVzBarButton)
