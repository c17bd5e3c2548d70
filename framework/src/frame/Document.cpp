// CDocument, in sections: views; title and path; file operations; closing and routing.
#include "framework/include/afxext.h"

#include <shlwapi.h>

// Ties a document's data to the views that show it, keeping the view list and the views' back
// pointers in step. A change to the list goes through OnChangedViewList, which renumbers the
// frames or, once the list is empty and m_bAutoDelete is set, closes the document. Opening and
// saving share SerializeFile, and the modified flag they maintain decides whether SaveModified
// asks the user. Closing may delete the object, so it must not be used after a call that can take
// its last view.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::CDocument() : m_pDocTemplate(NULL), m_bModified(FALSE), m_bAutoDelete(TRUE), m_bEmbedded(FALSE) {}

CDocument::~CDocument()
{
    // Views outliving their document must not call back into it.
    for (POSITION pos = GetFirstViewPosition(); pos != NULL;)
        GetNextView(pos)->m_pDocument = NULL;
    if (m_pDocTemplate != NULL)
        m_pDocTemplate->RemoveDocument(this);
}

// ---- views ----

void CDocument::AddView(CView* pView)
{
    if (pView->m_pDocument == this)
        return;
    // Leaving the old document may close and delete it if this was its last view. RemoveView also
    // clears the view's pointer, so the new one is set only afterwards.
    if (pView->m_pDocument != NULL)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == NULL)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = NULL;
    // Must stay the last step: with the list empty and m_bAutoDelete set, this call ends in delete
    // this.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // The last view gone closes an automatic document.
    if (m_viewList.IsEmpty() && m_bAutoDelete)
        OnCloseDocument();
    else
        UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    // Frames are numbered in the order of their first visible view; a frame with several views counts once.
    for (POSITION pos = GetFirstViewPosition(); pos != NULL;) {
        CView* pView = GetNextView(pos);
        // Numbers left from an earlier count are reset to -1, so the next loop can tell a frame
        // not reached yet from one already numbered.
        if (CFrameWnd* pFrame = pView->IsWindowVisible() ? pView->GetParentFrame() : NULL)
            pFrame->m_nWindow = -1;
    }
    int nFrames = 0;
    for (POSITION pos = GetFirstViewPosition(); pos != NULL;) {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->IsWindowVisible() ? pView->GetParentFrame() : NULL;
        if (pFrame != NULL && pFrame->m_nWindow == -1)
            pFrame->m_nWindow = ++nFrames;
    }
    int nFrame = 1;
    for (POSITION pos = GetFirstViewPosition(); pos != NULL;) {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->IsWindowVisible() ? pView->GetParentFrame() : NULL;
        // The walk repeats the numbering order, so a frame matches nFrame once, at its first
        // visible view. With views A1, A2, B1 in frames A and B, A has 1 and B has 2; A2 is
        // skipped because nFrame is already 2.
        if (pFrame == NULL || pFrame->m_nWindow != nFrame)
            continue;
        if (nFrames == 1)
            pFrame->m_nWindow = 0;
        pFrame->OnUpdateFrameTitle(TRUE);
        ++nFrame;
    }
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (POSITION pos = GetFirstViewPosition(); pos != NULL;) {
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

// ---- title and path ----

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    for (POSITION pos = GetFirstViewPosition(); pos != NULL;) {
        if (CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL)
{
    m_strPathName = lpszPathName;
    // The title is the last part of the path: C:\docs\a.txt gives a.txt, replacing any title set
    // before.
    SetTitle(::PathFindFileName(lpszPathName));
}

// ---- file operations ----

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::SerializeFile(LPCTSTR lpszPathName, UINT nOpenFlags, UINT nArchiveMode)
{
    CFileException fileException;
    CFile file;
    if (!file.Open(lpszPathName, nOpenFlags, &fileException)) {
        fileException.ReportError();
        return FALSE;
    }
    try {
        CArchive archive(&file, nArchiveMode);
        Serialize(archive);
        // Closing the archive flushes its buffer into the file, so it comes before the file's own
        // Close. Both can throw and therefore stay inside the try.
        archive.Close();
        file.Close();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    DeleteContents();
    SetModifiedFlag(TRUE); // dirty while half read
    if (!SerializeFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, CArchive::load)) {
        DeleteContents();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!SerializeFile(lpszPathName, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive,
                       CArchive::store))
        return FALSE;
    // Reached only when archive and file have closed without an exception; a failed save leaves
    // the flag as it was.
    SetModifiedFlag(FALSE);
    return TRUE;
}

// ---- closing and routing ----

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString strPrompt;
    strPrompt.Format(_T("Save changes to %s?"),
                     m_strTitle.IsEmpty() ? _T("the document") : LPCTSTR(m_strTitle));
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return !m_strPathName.IsEmpty() && OnSaveDocument(m_strPathName);
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Another frame still showing the document keeps it: closing this one loses nothing.
    for (POSITION pos = GetFirstViewPosition(); pos != NULL;) {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame != NULL && pFrame != pFrameArg)
            return TRUE;
    }
    return SaveModified();
}

void CDocument::OnCloseDocument()
{
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // frames going down must not delete the document under us
    // Destroying a frame can take several views with it, so the head is fetched anew each turn.
    // After DestroyWindow pView may be a dead pointer: it is only compared by address until Find
    // shows it is still listed.
    while (!m_viewList.IsEmpty()) {
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != NULL) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        }
        // A view that outlives its frame (or has none) is only let go.
        if (m_viewList.Find(pView) != NULL)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != NULL && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
