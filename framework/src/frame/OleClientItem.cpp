// COleClientItem, in sections: the item and its object; the client site; the in-place site.
#include "framework/include/afxwin.h"

#include "framework/include/frame/AfxOleClientItem.h"
#include "framework/include/frame/AfxOleDocument.h"

// Holds an OLE object as an item of a document and acts as its container through two nested site
// objects, which reach the item through m_pOwner. Calls go out on m_lpObject; while a verb runs,
// the object answers through the sites, whose callbacks move m_nItemState between loaded, open,
// active and UI active. The in-place callbacks depend on m_pView, so Activate sets it before the
// verb starts. Release ends the connection and leaves the item empty, ready for another
// CreateNewItem.
IMPLEMENT_DYNAMIC(COleClientItem, CDocItem)

// ---- the item and its object ----

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
    : m_lpObject(NULL), m_xOleClientSite(this), m_xOleIPSite(this),
      m_siteIdentity(&m_xOleClientSite, &m_xOleIPSite), m_nItemState(emptyState), m_pView(NULL),
      m_lpInPlaceObject(NULL)
{
    if (pContainerDoc != NULL)
        pContainerDoc->AddItem(this);
}

// The object holds pointers to sites that are members of this item, so it has to be detached
// before they are destroyed. Unsaved changes are dropped.
COleClientItem::~COleClientItem()
{
    Release(OLECLOSE_NOSAVE);
}

// Only in-process servers and handlers are tried. An item that already has an object is refused,
// as the new pointer would overwrite a reference still to be released.
BOOL COleClientItem::CreateNewItem(REFCLSID clsid)
{
    if (m_lpObject != NULL)
        return FALSE;
    if (FAILED(::CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER, IID_IOleObject,
                                  reinterpret_cast<void**>(&m_lpObject))))
        return FALSE;
    if (FAILED(m_lpObject->SetClientSite(&m_xOleClientSite))) {
        Release(OLECLOSE_NOSAVE);
        return FALSE;
    }
    m_nItemState = loadedState;
    return TRUE;
}

void COleClientItem::OnGetItemPosition(CRect& rPosition)
{
    rPosition = GetClipRect();
}

CRect COleClientItem::GetClipRect() const
{
    CRect rect;
    if (m_pView != NULL && m_pView->m_hWnd != NULL)
        ::GetClientRect(m_pView->m_hWnd, &rect);
    return rect;
}

void COleClientItem::Activate(LONG nVerb, CView* pView, LPMSG lpMsg)
{
    if (m_lpObject == NULL)
        return;
    // The object asks for the view through the in-place site while the verb runs.
    CView* pViewBefore = m_pView;
    m_pView = pView;
    CRect rect;
    OnGetItemPosition(rect);
    const HWND hWndParent = pView != NULL ? pView->m_hWnd : NULL;
    const HRESULT hr = m_lpObject->DoVerb(nVerb, lpMsg, &m_xOleClientSite, -1, hWndParent, &rect);
    // The new view stays only if the verb succeeded and left the object in-place active. If the
    // verb failed on an object that is active, the earlier view comes back; an inactive object
    // keeps no view.
    if (FAILED(hr) || !IsInPlaceActive())
        m_pView = IsInPlaceActive() ? pViewBefore : NULL;
}

void COleClientItem::Deactivate()
{
    if (m_lpInPlaceObject != NULL)
        m_lpInPlaceObject->InPlaceDeactivate();
    // An object that did not report its deactivation is deactivated all the same.
    if (IsInPlaceActive())
        m_xOleIPSite.OnInPlaceDeactivate();
}

// The object stays attached, so the item can be activated again; Release is what lets go of it.
void COleClientItem::Close(OLECLOSE dwCloseOption)
{
    if (m_lpObject == NULL)
        return;
    Deactivate();
    m_lpObject->Close(dwCloseOption);
    if (m_nItemState != emptyState)
        m_nItemState = loadedState;
}

void COleClientItem::Release(OLECLOSE dwCloseOption)
{
    if (m_lpObject == NULL)
        return;
    Close(dwCloseOption);
    // Takes back the site pointer before the reference goes, since another holder could keep the
    // object alive longer than this item.
    m_lpObject->SetClientSite(NULL);
    m_lpObject->Release();
    m_lpObject = NULL;
    m_nItemState = emptyState;
}

// ---- the client site ----

STDMETHODIMP COleClientItem::XOleClientSite::OnShowWindow(BOOL fShow)
{
    // Hiding counts only from openState, so it does not overwrite an in-place active state.
    if (fShow)
        m_pOwner->m_nItemState = openState;
    else if (m_pOwner->m_nItemState == openState)
        m_pOwner->m_nItemState = loadedState;
    return S_OK;
}

// ---- the in-place site ----

STDMETHODIMP COleClientItem::XOleIPSite::GetWindow(HWND* phwnd)
{
    if (phwnd == NULL)
        return E_POINTER;
    *phwnd = m_pOwner->m_pView != NULL ? m_pOwner->m_pView->m_hWnd : NULL;
    return *phwnd != NULL ? S_OK : E_FAIL;
}

// Only into a view with a window.
STDMETHODIMP COleClientItem::XOleIPSite::CanInPlaceActivate()
{
    return m_pOwner->m_pView != NULL && m_pOwner->m_pView->m_hWnd != NULL ? S_OK : S_FALSE;
}

STDMETHODIMP COleClientItem::XOleIPSite::OnInPlaceActivate()
{
    if (m_pOwner->m_lpObject == NULL || m_pOwner->m_pView == NULL)
        return E_UNEXPECTED;
    // A repeated call keeps the pointer it has: another query would overwrite it and lose a
    // reference.
    if (m_pOwner->m_lpInPlaceObject == NULL &&
        FAILED(m_pOwner->m_lpObject->QueryInterface(IID_IOleInPlaceObject,
                                                    reinterpret_cast<void**>(&m_pOwner->m_lpInPlaceObject))))
        return E_NOINTERFACE;
    m_pOwner->m_nItemState = activeState;
    return S_OK;
}

STDMETHODIMP COleClientItem::XOleIPSite::OnUIActivate()
{
    if (!m_pOwner->IsInPlaceActive())
        return E_UNEXPECTED;
    m_pOwner->m_nItemState = activeUIState;
    return S_OK;
}

STDMETHODIMP COleClientItem::XOleIPSite::GetWindowContext(IOleInPlaceFrame** ppFrame,
                                                          IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                                          LPRECT lprcClipRect,
                                                          LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    CRect rect;
    m_pOwner->OnGetItemPosition(rect);
    const HWND hWndView = m_pOwner->m_pView != NULL ? m_pOwner->m_pView->m_hWnd : NULL;
    return FillWindowContext(ppFrame, ppDoc, lprcPosRect, lprcClipRect, lpFrameInfo, rect,
                             m_pOwner->GetClipRect(), hWndView);
}

STDMETHODIMP COleClientItem::XOleIPSite::OnUIDeactivate(BOOL)
{
    if (m_pOwner->m_nItemState == activeUIState)
        m_pOwner->m_nItemState = activeState;
    return S_OK;
}

// Runs on the object's call or from Deactivate, and may run twice: the pointer is cleared after
// its release, and a state that is not in-place active, such as openState, is kept.
STDMETHODIMP COleClientItem::XOleIPSite::OnInPlaceDeactivate()
{
    if (m_pOwner->m_lpInPlaceObject != NULL) {
        m_pOwner->m_lpInPlaceObject->Release();
        m_pOwner->m_lpInPlaceObject = NULL;
    }
    if (m_pOwner->IsInPlaceActive())
        m_pOwner->m_nItemState = loadedState;
    m_pOwner->m_pView = NULL;
    return S_OK;
}

STDMETHODIMP COleClientItem::XOleIPSite::DeactivateAndUndo()
{
    m_pOwner->Deactivate();
    return S_OK;
}

// The requested rectangle is passed on unchanged, clipped to the view's client area, and is not
// stored; the next activation asks OnGetItemPosition again.
STDMETHODIMP COleClientItem::XOleIPSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    if (lprcPosRect == NULL)
        return E_POINTER;
    if (m_pOwner->m_lpInPlaceObject == NULL)
        return S_OK;
    const CRect rectClip = m_pOwner->GetClipRect();
    return m_pOwner->m_lpInPlaceObject->SetObjectRects(lprcPosRect, &rectClip);
}
