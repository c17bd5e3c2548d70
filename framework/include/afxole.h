// OLE support of the window half: initialisation, drop targets and drop sources, the receiving
// data object, ActiveX control containers and sites, and OLE documents with their in-place items.
#pragma once

#include "framework/include/afxwin.h"

#include <ole2.h>

#include "framework/include/AfxOleDataObject.h"
#include "framework/include/AfxOleDataSource.h"
#include "framework/include/AfxOleDropTarget.h"
#include "framework/include/AfxOleDropSource.h"
#include "framework/include/frame/AfxOleClientItem.h"
#include "framework/include/frame/AfxOleDocument.h"
#include "framework/include/ole/AfxOleControlContainer.h"
#include "framework/include/ole/AfxOleControlSite.h"

// Initialises OLE on the calling thread (once per thread); FALSE when it cannot be.
BOOL AFXAPI AfxOleInit();
