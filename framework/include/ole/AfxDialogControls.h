// The process switch that lets dialog templates name ActiveX controls. Switched on, a dialog creates
// each template item whose class is a class id in braces ("{...}") through its control container as it
// initialises, before OnInitDialog, in the item's place in the tab order; a control that cannot be made
// ends the dialog (-1). Switched off, the default, a template that names a control is refused: the
// dialog is not created. The controls need OLE on the thread (AfxOleInit). Deliberately missing: the
// controls' persisted state in the dialog-init data, and class names given as program ids.
#pragma once

#include "framework/include/afx.h"

// FALSE switches it off again.
void AFXAPI AfxEnableControlContainer(BOOL bEnable = TRUE);
BOOL AFXAPI AfxIsControlContainerEnabled();
