// CDocTemplate and CSingleDocTemplate: the template's strings, new documents and their frames, and
// the single-document template's one document.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

// Builds a document, its frame and its view from a resource id and three runtime classes, and cuts
// the strings stored under that id into parts. For a single document, OpenDocumentFile drives the
// rest: it makes document and frame when there is none, otherwise reuses the document, then loads
// or resets the contents and shows a new frame through InitialUpdateFrame. Template and document
// point at each other through m_pOnlyDoc and m_pDocTemplate, which AddDocument and RemoveDocument
// set and clear together.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

namespace {
// Title of a document that has no file yet.
const TCHAR kUntitled[] = _T("Untitled");
} // namespace

// ---- the template ----

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    LoadTemplate();
}

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

// The string is a list split at newlines, and index says how many newlines to skip. For "A\nB\nC"
// and index 1 the first newline is at 1, so nStart is 2, nEnd is 3 and the result is "B". FALSE
// means the part is missing or empty.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    rString.Empty();
    int nStart = 0;
    for (int i = 0; i < int(index); i++) {
        nStart = m_strDocStrings.Find(_T('\n'), nStart);
        if (nStart < 0)
            return FALSE;
        nStart++;
    }
    const int nEnd = m_strDocStrings.Find(_T('\n'), nStart);
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == NULL)
        return NULL;
    CDocument* pDocument = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDocument != NULL)
        AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == NULL)
        return NULL;
    // The context carries the document and view class through LoadFrame to the view's creation. It
    // is a local, so its address must not be kept after that call.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (pFrame == NULL)
        return NULL;
    // A frame that fails to be created has deleted itself in PostNcDestroy.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context))
        return NULL;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDocument, BOOL bMakeVisible)
{
    pFrame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    CView* pView = pFrame->GetActiveView();
    // With no active view yet, the first pane is taken instead, provided it is a CView.
    if (pView == NULL)
        pView = DYNAMIC_DOWNCAST(CView, pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    if (pView != NULL)
        pFrame->SetActiveView(pView, FALSE);
    if (bMakeVisible)
        pFrame->ActivateFrame();
    if (pDocument != NULL)
        pDocument->UpdateFrameCounts();
    pFrame->OnUpdateFrameTitle(TRUE);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strTitle;
    if (!GetDocString(strTitle, docName))
        strTitle = kUntitled;
    pDocument->SetTitle(strTitle);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = NULL;
}

// ---- single document ----

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(NULL)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc != NULL) {
        CDocument* pDoc = m_pOnlyDoc;
        // Both links are cut before the delete, so the document's destruction cannot reach back
        // into a template that is itself going away.
        m_pOnlyDoc = NULL;
        pDoc->m_pDocTemplate = NULL;
        delete pDoc;
    }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = NULL;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // The POSITION is a mere non-null token, the address of m_pOnlyDoc. GetNextDoc tests it for
    // null and does not dereference it.
    return m_pOnlyDoc == NULL ? NULL : reinterpret_cast<POSITION>(const_cast<CDocument**>(&m_pOnlyDoc));
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos != NULL ? m_pOnlyDoc : NULL;
    rPos = NULL;
    return pDoc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = m_pOnlyDoc;
    CFrameWnd* pFrame = NULL;
    const BOOL bCreated = pDocument == NULL;
    if (bCreated) {
        pDocument = CreateNewDocument();
        if (pDocument == NULL)
            return NULL;
        // The document lives on without views until its frame is made.
        const BOOL bAutoDelete = pDocument->m_bAutoDelete;
        // With the flag off, a failing frame that takes its view down leaves the document alive,
        // so the delete below stays the single one.
        pDocument->m_bAutoDelete = FALSE;
        pFrame = CreateNewFrame(pDocument, NULL);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == NULL) {
            delete pDocument;
            return NULL;
        }
    } else if (!pDocument->SaveModified()) {
        // A FALSE from SaveModified ends the call before the existing contents are replaced.
        return NULL;
    }

    const BOOL bLoaded =
        lpszPathName == NULL ? pDocument->OnNewDocument() : pDocument->OnOpenDocument(lpszPathName);
    if (!bLoaded) {
        if (bCreated)
            pFrame->DestroyWindow(); // takes the document with its last view
        return NULL;
    }
    if (lpszPathName == NULL)
        SetDefaultTitle(pDocument);
    else
        pDocument->SetPathName(lpszPathName);
    if (bCreated) {
        // Set before the first update, so code run by that update can already find the main
        // window.
        if (AfxGetThread() != NULL && AfxGetThread()->m_pMainWnd == NULL)
            AfxGetThread()->m_pMainWnd = pFrame;
        InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    }
    return pDocument;
}
