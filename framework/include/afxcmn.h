// The common-control wrappers: image lists, list and tree views, headers, tabs, tool tips, sliders,
// spin buttons, progress bars, rich edits and IP-address fields.
#pragma once

#include "afxwin.h"

#include <richedit.h>

#include "AfxImageList.h"
#include "AfxToolTipCtrl.h"
#include "AfxListCtrl.h"
#include "AfxTreeCtrl.h"
#include "AfxHeaderCtrl.h"
#include "AfxTabCtrl.h"
#include "AfxSliderCtrl.h"
#include "AfxSpinButtonCtrl.h"
#include "AfxProgressCtrl.h"
#include "AfxRichEditCtrl.h"
#include "AfxIPAddressCtrl.h"
