// CVzImageList: the toolkit's plain image list, used while converting icons. It is the framework's
// CImageList with a run-time identity of its own and nothing more.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

class CVzImageList : public CImageList
{
    DECLARE_DYNCREATE(CVzImageList)
};
