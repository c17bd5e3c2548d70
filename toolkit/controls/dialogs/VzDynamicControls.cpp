/*
 * Supplies the run-time class data of the self-deleting controls and the handler that frees each
 * one, so these objects must come from new, not from the stack or a member.
 */
#include "toolkit/controls/dialogs/VzDynamicControls.h"

IMPLEMENT_DYNAMIC(CVzLabelDynamic, CVzLabel)
IMPLEMENT_DYNAMIC(CVzEditDynamic, CVzEdit)
IMPLEMENT_DYNAMIC(CVzComboBoxDynamic, CVzComboBox)
IMPLEMENT_DYNAMIC(CVzButtonDynamic, CVzButton)
IMPLEMENT_DYNAMIC(CVzCheckBoxDynamic, CVzCheckBox)
IMPLEMENT_DYNAMIC(CVzRadioButtonDynamic, CVzRadioButton)
IMPLEMENT_DYNAMIC(CVzGroupBoxDynamic, CVzGroupBox)
IMPLEMENT_DYNAMIC(CVzProgressWndDynamic, CVzProgressWnd)
IMPLEMENT_DYNAMIC(CVzScrollBarDynamic, CVzScrollBar)
IMPLEMENT_DYNAMIC(CVzSpinWndDynamic, CVzSpinWnd)

void CVzLabelDynamic::PostNcDestroy() { delete this; }
// The framework calls this last, once the handle is detached; nothing may touch the object after
// the delete, and calling the base afterwards would run on freed memory.
void CVzEditDynamic::PostNcDestroy() { delete this; }
void CVzComboBoxDynamic::PostNcDestroy() { delete this; }
void CVzButtonDynamic::PostNcDestroy() { delete this; }
void CVzCheckBoxDynamic::PostNcDestroy() { delete this; }
void CVzRadioButtonDynamic::PostNcDestroy() { delete this; }
void CVzGroupBoxDynamic::PostNcDestroy() { delete this; }
void CVzProgressWndDynamic::PostNcDestroy() { delete this; }
void CVzScrollBarDynamic::PostNcDestroy() { delete this; }
void CVzSpinWndDynamic::PostNcDestroy() { delete this; }
