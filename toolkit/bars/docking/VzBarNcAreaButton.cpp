#include "VzBarNcAreaButton.h"

IMPLEMENT_DYNCREATE(CVzBarNcAreaButton, CObject)
IMPLEMENT_DYNCREATE(CVzBarNcAreaButtonClose, CVzBarNcAreaButton)
IMPLEMENT_DYNCREATE(CVzBarNcAreaButtonMenu, CVzBarNcAreaButton)
