// CVzImageList's run-time class.
#include "toolkit/core/images/VzImageList.h"

IMPLEMENT_DYNCREATE(CVzImageList, CImageList)
