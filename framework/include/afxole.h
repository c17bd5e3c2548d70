// OLE support of the window half: initialisation, drop targets and drop sources, the receiving
// data object, and the OLE document's run-time class.
#pragma once

#include "afxwin.h"

#include <ole2.h>

#include "AfxOleDataObject.h"
#include "AfxOleDataSource.h"
#include "AfxOleDropTarget.h"
#include "AfxOleDropSource.h"
#include "frame/AfxOleDocument.h"

// Initialises OLE on the calling thread (once per thread); FALSE when it cannot be.
BOOL AFXAPI AfxOleInit();
