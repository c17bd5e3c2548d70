// Extension classes of the framework: control bars and the status bar, splitters, documents with
// their templates, scroll views, MDI frames and the print-preview declarations. Frames and views
// themselves are in afxwin.h.
#pragma once

#include "afxwin.h"
#include "afxcmn.h"
#include "afxdlgs.h"

#include "frame/AfxControlBar.h"
#include "frame/AfxStatusBar.h"
#include "frame/AfxDocument.h"
#include "frame/AfxDocTemplate.h"
#include "frame/AfxScrollView.h"
#include "frame/AfxSplitterWnd.h"
#include "frame/AfxMDIFrameWnd.h"
#include "frame/AfxFormView.h"
#include "frame/AfxPrintPreview.h"
