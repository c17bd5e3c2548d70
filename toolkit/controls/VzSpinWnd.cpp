/*
 * Registers the run-time class of CVzSpinWnd, so that MFC can identify it and create it
 * dynamically.
 */
#include "VzSpinWnd.h"

IMPLEMENT_DYNCREATE(CVzSpinWnd, CSpinButtonCtrl)
