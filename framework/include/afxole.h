// OLE support of the window half: initialisation, drop targets and drop sources, the receiving
// data object, ActiveX control containers and sites, and OLE documents with their in-place items.
#pragma once

#include "afxwin.h"

#include <ole2.h>

#include "AfxOleDataObject.h"
#include "AfxOleDataSource.h"
#include "AfxOleDropTarget.h"
#include "AfxOleDropSource.h"
#include "frame/AfxOleClientItem.h"
#include "frame/AfxOleDocument.h"
#include "ole/AfxOleControlContainer.h"
#include "ole/AfxOleControlSite.h"

// Initialises OLE on the calling thread (once per thread); FALSE when it cannot be.
BOOL AFXAPI AfxOleInit();
