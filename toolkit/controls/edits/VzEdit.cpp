#include "VzEdit.h"

IMPLEMENT_DYNCREATE(CVzEdit, CVzEditBase)
