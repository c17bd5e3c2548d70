// COleDropTarget: registration and the IDropTarget face forwarding to the virtual functions.
#include "framework/include/afxwin.h"
#include "framework/include/afxole.h"

// Receives drags over one registered window. Register gives OLE the embedded IDropTarget, whose
// calls turn screen points into client points, wrap the data object and pass both to the OnXxx
// functions of this class. DragEnter keeps a reference to the data object for the DragOver calls
// that follow, and DragLeave, Drop or Revoke gives it up. The chosen effect is cut down to what
// the source allows before it goes back.
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace {
// Only the effects the source allows; a copy and a move stand in for each other.
DROPEFFECT FilterDropEffect(DROPEFFECT dropEffect, DROPEFFECT dwAllowed)
{
    // The scroll bit is set aside because it reports scrolling and is not part of the choice the
    // source has to allow. A move with scroll, where only copy is allowed, becomes a copy with
    // scroll.
    const DROPEFFECT dwScroll = dropEffect & DROPEFFECT_SCROLL;
    dropEffect &= ~DROPEFFECT_SCROLL;
    if ((dropEffect & dwAllowed) == dropEffect)
        return dropEffect | dwScroll;
    // A move the source does not allow becomes a copy it does, and the other way round.
    if (dropEffect == DROPEFFECT_MOVE && (dwAllowed & DROPEFFECT_COPY))
        return DROPEFFECT_COPY | dwScroll;
    if (dropEffect == DROPEFFECT_COPY && (dwAllowed & DROPEFFECT_MOVE))
        return DROPEFFECT_MOVE | dwScroll;
    // Other mismatches are refused whole: copy and link together give none if only copy is
    // allowed.
    return DROPEFFECT_NONE | dwScroll;
}
} // namespace

BOOL AFXAPI AfxOleInit()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // The flag limits this to one successful OleInitialize per thread; after a failure it stays
    // unset and a later call tries again.
    if (pState->m_bNeedTerm)
        return TRUE;
    if (FAILED(::OleInitialize(NULL)))
        return FALSE;
    pState->m_bNeedTerm = TRUE;
    return TRUE;
}

COleDropTarget::COleDropTarget() : m_hWnd(NULL), m_xDropTarget(this), m_lpDataObject(NULL), m_nRefs(0) {}

COleDropTarget::~COleDropTarget()
{
    // OLE holds a pointer to m_xDropTarget, a member of this object, so the registration must end
    // before the object does.
    if (m_hWnd != NULL)
        Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // One target serves one window at a time; Revoke must come before another Register.
    if (pWnd == NULL || pWnd->m_hWnd == NULL || m_hWnd != NULL)
        return FALSE;
    if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, &m_xDropTarget)))
        return FALSE;
    // The handle is stored only after success, so Revoke acts on a real registration.
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd == NULL)
        return;
    ::RevokeDragDrop(m_hWnd);
    m_hWnd = NULL;
    // A drag may still be over the window, with its data object held since DragEnter.
    if (m_lpDataObject != NULL) {
        m_lpDataObject->Release();
        m_lpDataObject = NULL;
    }
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    // The value -1 means not handled and makes Drop go on to OnDrop.
    return DROPEFFECT(-1);
}

void COleDropTarget::OnDragLeave(CWnd*) {}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint)
{
    // Without the scroll bit in the answer, DragOver goes on to ask OnDragOver.
    return DROPEFFECT_NONE;
}

// ---- the IDropTarget face ----

STDMETHODIMP COleDropTarget::XDropTarget::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *ppvObj = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObj = NULL;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleDropTarget::XDropTarget::AddRef()
{
    return ++m_pOwner->m_nRefs;
}

STDMETHODIMP_(ULONG) COleDropTarget::XDropTarget::Release()
{
    // The target object owns its face; the count only tells who still holds it.
    return m_pOwner->m_nRefs > 0 ? --m_pOwner->m_nRefs : 0;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragEnter(LPDATAOBJECT lpDataObject, DWORD dwKeyState, POINTL pt,
                                                    LPDWORD pdwEffect)
{
    CWnd* pWnd = CWnd::FromHandle(m_pOwner->m_hWnd);
    if (pWnd == NULL) {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    // A data object left from an earlier drag is released before its pointer is overwritten.
    if (m_pOwner->m_lpDataObject != NULL)
        m_pOwner->m_lpDataObject->Release();
    m_pOwner->m_lpDataObject = lpDataObject;
    if (lpDataObject != NULL)
        lpDataObject->AddRef();
    COleDataObject dataObject;
    // FALSE because the wrapper only borrows the pointer; its destructor must not release a
    // reference it does not own.
    dataObject.Attach(lpDataObject, FALSE);
    CPoint point(pt.x, pt.y);
    pWnd->ScreenToClient(&point);
    *pdwEffect = FilterDropEffect(m_pOwner->OnDragEnter(pWnd, &dataObject, dwKeyState, point), *pdwEffect);
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragOver(DWORD dwKeyState, POINTL pt, LPDWORD pdwEffect)
{
    CWnd* pWnd = CWnd::FromHandle(m_pOwner->m_hWnd);
    // DragOver is not given the data object, so without the one kept by DragEnter there is nothing
    // to offer.
    if (pWnd == NULL || m_pOwner->m_lpDataObject == NULL) {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    COleDataObject dataObject;
    dataObject.Attach(m_pOwner->m_lpDataObject, FALSE);
    CPoint point(pt.x, pt.y);
    pWnd->ScreenToClient(&point);
    DROPEFFECT dropEffect = m_pOwner->OnDragScroll(pWnd, dwKeyState, point);
    // While scrolling, OnDragOver is not asked and the effect from OnDragScroll stands.
    if (!(dropEffect & DROPEFFECT_SCROLL))
        dropEffect = m_pOwner->OnDragOver(pWnd, &dataObject, dwKeyState, point);
    *pdwEffect = FilterDropEffect(dropEffect, *pdwEffect);
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragLeave()
{
    // The handler runs before the data object is released.
    if (CWnd* pWnd = CWnd::FromHandle(m_pOwner->m_hWnd))
        m_pOwner->OnDragLeave(pWnd);
    if (m_pOwner->m_lpDataObject != NULL) {
        m_pOwner->m_lpDataObject->Release();
        m_pOwner->m_lpDataObject = NULL;
    }
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::Drop(LPDATAOBJECT lpDataObject, DWORD dwKeyState, POINTL pt,
                                               LPDWORD pdwEffect)
{
    CWnd* pWnd = CWnd::FromHandle(m_pOwner->m_hWnd);
    DROPEFFECT dropEffect = DROPEFFECT_NONE;
    if (pWnd != NULL) {
        COleDataObject dataObject;
        dataObject.Attach(lpDataObject, FALSE);
        CPoint point(pt.x, pt.y);
        pWnd->ScreenToClient(&point);
        // OnDragOver is asked once more, since the keys or the point may have changed since the
        // last move. The scroll bit is removed because it is no result of a drop.
        dropEffect =
            FilterDropEffect(m_pOwner->OnDragOver(pWnd, &dataObject, dwKeyState, point), *pdwEffect) &
            ~DROPEFFECT_SCROLL;
        // This is called even when the effect is none. *pdwEffect still holds the effects the
        // source allows, so it must not be overwritten before this point.
        const DROPEFFECT dropEx = m_pOwner->OnDropEx(pWnd, &dataObject, dropEffect, *pdwEffect, point);
        // Any other answer, none included, is final and keeps OnDrop from being called.
        if (dropEx != DROPEFFECT(-1))
            dropEffect = dropEx;
        else if (dropEffect != DROPEFFECT_NONE) {
            if (!m_pOwner->OnDrop(pWnd, &dataObject, dropEffect, point))
                dropEffect = DROPEFFECT_NONE;
        } else {
            // A refused drop looks like the pointer leaving, which lets the window remove its drag
            // feedback.
            m_pOwner->OnDragLeave(pWnd);
        }
    }
    // OLE does not call DragLeave after Drop, so the reference from DragEnter is given up here.
    if (m_pOwner->m_lpDataObject != NULL) {
        m_pOwner->m_lpDataObject->Release();
        m_pOwner->m_lpDataObject = NULL;
    }
    *pdwEffect = dropEffect;
    return S_OK;
}
