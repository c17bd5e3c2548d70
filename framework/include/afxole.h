// OLE support of the window half: initialisation, drop targets and drop sources, and the receiving
// data object.
#pragma once

#include "afxwin.h"

#include <ole2.h>

#include "AfxOleDataObject.h"
#include "AfxOleDropTarget.h"
#include "AfxOleDropSource.h"

// Initialises OLE on the calling thread (once per thread); FALSE when it cannot be.
BOOL AFXAPI AfxOleInit();
