// The run-time classes of the frame classes this layer only names: form views, the print preview's
// view and OLE documents.
#include "framework/include/afxext.h"
#include "framework/include/afxole.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)
IMPLEMENT_DYNAMIC(CPreviewView, CScrollView)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)
