/*
 * Registers the run-time class of CVzButton, so that MFC can identify it and create it
 * dynamically.
 */
#include "VzButton.h"

IMPLEMENT_DYNCREATE(CVzButton, CButton)
