// The common-control wrappers: image lists, list and tree views, headers, tabs, tool tips, sliders,
// spin buttons, progress bars, rich edits and IP-address fields.
#pragma once

#include "framework/include/afxwin.h"

#include <richedit.h>

#include "framework/include/AfxImageList.h"
#include "framework/include/AfxToolTipCtrl.h"
#include "framework/include/AfxListCtrl.h"
#include "framework/include/AfxTreeCtrl.h"
#include "framework/include/AfxHeaderCtrl.h"
#include "framework/include/AfxTabCtrl.h"
#include "framework/include/AfxSliderCtrl.h"
#include "framework/include/AfxSpinButtonCtrl.h"
#include "framework/include/AfxProgressCtrl.h"
#include "framework/include/AfxRichEditCtrl.h"
#include "framework/include/AfxIPAddressCtrl.h"
