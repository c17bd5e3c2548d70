// COleDropSource: the start of a drag, its continuation and feedback.
#include "framework/include/afxwin.h"
#include "framework/include/afxole.h"

// Decides when a drag begins, goes on, drops or is cancelled. OnBeginDrag runs first and waits for
// the mouse to move or the delay to pass, recording which button drops and which cancels. While
// ::DoDragDrop runs, OLE calls the embedded IDropSource, which forwards to this object and reads
// that recorded state.
IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

COleDropSource::COleDropSource()
    : m_bDragStarted(FALSE), m_dwButtonCancel(0), m_dwButtonDrop(0), m_rectStartDrag(0, 0, 0, 0),
      m_xDropSource(this)
{
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = FALSE;
    // The other mouse button cancels.
    m_dwButtonCancel = 0;
    m_dwButtonDrop = 0;
    if (::GetKeyState(VK_LBUTTON) < 0) {
        m_dwButtonDrop |= MK_LBUTTON;
        m_dwButtonCancel |= MK_RBUTTON;
    } else if (::GetKeyState(VK_RBUTTON) < 0) {
        m_dwButtonDrop |= MK_RBUTTON;
        m_dwButtonCancel |= MK_LBUTTON;
    }
    const UINT nDragDelay = ::GetProfileInt(_T("windows"), _T("DragDelay"), DD_DEFDRAGDELAY);
    const DWORD dwStart = ::GetTickCount();
    // With the capture, mouse messages keep coming when the pointer leaves the window, and losing
    // it to another window ends the wait.
    pWnd->SetCapture();
    while (!m_bDragStarted) {
        if (::GetCapture() != pWnd->m_hWnd)
            break;
        MSG msg;
        // Only mouse and key messages are removed, and they are not dispatched; other posted
        // messages stay queued.
        if (::PeekMessage(&msg, NULL, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
            ::PeekMessage(&msg, NULL, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            // A button going up or down before the drag began means a click, so m_bDragStarted
            // stays FALSE.
            if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP || msg.message == WM_LBUTTONDOWN ||
                msg.message == WM_RBUTTONDOWN)
                break;
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
                break;
            // msg.pt is in screen coordinates, so m_rectStartDrag must be too. An empty rectangle
            // contains no point and starts the drag on the first message.
            m_bDragStarted = !m_rectStartDrag.PtInRect(msg.pt);
            continue;
        }
        // Holding still long enough starts the drag too.
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        // This test keeps the subtraction in the wait below from wrapping: with a delay of 200 and
        // 150 ms gone, it sleeps at most 50 ms more.
        if (dwElapsed >= nDragDelay) {
            m_bDragStarted = TRUE;
            break;
        }
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, nDragDelay - dwElapsed, QS_INPUT);
    }
    ::ReleaseCapture();
    return m_bDragStarted;
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Cancelling is tested first, so it wins when the drop button is released at the same moment.
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0)
        return DRAGDROP_S_CANCEL;
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

STDMETHODIMP COleDropSource::XDropSource::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    if (iid == IID_IUnknown || iid == IID_IDropSource) {
        *ppvObj = static_cast<IDropSource*>(this);
        // No AddRef is called, because the count is a constant 1 and does not control lifetime.
        return S_OK;
    }
    *ppvObj = NULL;
    return E_NOINTERFACE;
}

// The source object owns its face and outlives every DoDragDrop that uses it.
STDMETHODIMP_(ULONG) COleDropSource::XDropSource::AddRef()
{
    return 1;
}

STDMETHODIMP_(ULONG) COleDropSource::XDropSource::Release()
{
    return 1;
}

STDMETHODIMP COleDropSource::XDropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState)
{
    return m_pOwner->QueryContinueDrag(fEscapePressed, grfKeyState);
}

STDMETHODIMP COleDropSource::XDropSource::GiveFeedback(DWORD dwEffect)
{
    return m_pOwner->GiveFeedback(dwEffect);
}
