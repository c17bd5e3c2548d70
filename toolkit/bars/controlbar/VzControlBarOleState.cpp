// The frame states bars step aside for: print preview and an OLE item active in place.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include "framework/include/afxole.h"

#include "framework/include/frame/AfxMDIFrameWnd.h"
#include "framework/include/frame/AfxPrintPreview.h"

bool CVzControlBar::stat_IsPrintPreviewMode(CFrameWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return false;
    CView* pView = pFrame->GetActiveView();
    return pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CPreviewView));
}

bool CVzControlBar::stat_IsOleInPlaceActive(CFrameWnd* pFrame)
{
    if (stat_IsPrintPreviewMode(pFrame))
        return false;
    if (pFrame == nullptr) {
        CWnd* pMainWnd = AfxGetMainWnd();
        if (pMainWnd == nullptr || !pMainWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return false;
        pFrame = static_cast<CFrameWnd*>(pMainWnd);
    }
    // A floating bar's mini frame shows no view: its items live in the frame it floats over.
    if (pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
        pFrame = pFrame->GetParentFrame();
        if (pFrame == nullptr)
            return false;
    }
    if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) &&
        static_cast<CMDIFrameWnd*>(pFrame)->m_hWndMDIClient != nullptr) {
        pFrame = static_cast<CMDIFrameWnd*>(pFrame)->MDIGetActive();
        if (pFrame == nullptr)
            return false;
    }
    CView* pView = pFrame->GetActiveView();
    if (pView == nullptr || pView->IsKindOf(RUNTIME_CLASS(CPreviewView)))
        return false;
    CDocument* pDocument = pView->GetDocument();
    return pDocument != nullptr && pDocument->IsKindOf(RUNTIME_CLASS(COleDocument)) &&
           static_cast<COleDocument*>(pDocument)->GetInPlaceActiveItem(pView) != nullptr;
}
