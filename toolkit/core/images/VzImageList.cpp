// CVzImageList's run-time class.
#include "VzImageList.h"

IMPLEMENT_DYNCREATE(CVzImageList, CImageList)
