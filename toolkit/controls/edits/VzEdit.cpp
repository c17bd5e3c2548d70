/*
 * Registers CVzEdit for dynamic creation, naming CVzEditBase as parent because the template layer
 * between them declares no runtime class.
 */
#include "toolkit/controls/edits/VzEdit.h"

IMPLEMENT_DYNCREATE(CVzEdit, CVzEditBase)
