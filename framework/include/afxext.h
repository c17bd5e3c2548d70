// Extension classes of the framework: control bars and the status bar, splitters, documents with
// their templates, scroll views, MDI frames and the print-preview declarations. Frames and views
// themselves are in afxwin.h.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"
#include "framework/include/afxdlgs.h"

#include "framework/include/frame/AfxControlBar.h"
#include "framework/include/frame/AfxStatusBar.h"
#include "framework/include/frame/AfxDocument.h"
#include "framework/include/frame/AfxDocTemplate.h"
#include "framework/include/frame/AfxScrollView.h"
#include "framework/include/frame/AfxSplitterWnd.h"
#include "framework/include/frame/AfxMDIFrameWnd.h"
#include "framework/include/frame/AfxFormView.h"
#include "framework/include/frame/AfxPrintPreview.h"
