// COleClientItem, in sections: the item and its object; the client site; the in-place site.
#include <afxwin.h>

#include "frame/AfxOleClientItem.h"
#include "frame/AfxOleDocument.h"

IMPLEMENT_DYNAMIC(COleClientItem, CDocItem)

// ---- the item and its object ----

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
    : m_lpObject(NULL), m_xOleClientSite(this), m_xOleIPSite(this), m_nRefs(0), m_nItemState(emptyState),
      m_pView(NULL), m_lpInPlaceObject(NULL)
{
    if (pContainerDoc != NULL)
        pContainerDoc->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    Release(OLECLOSE_NOSAVE);
}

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
    rPosition.SetRectEmpty();
    if (m_pView != NULL && m_pView->m_hWnd != NULL)
        ::GetClientRect(m_pView->m_hWnd, &rPosition);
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
    m_lpObject->SetClientSite(NULL);
    m_lpObject->Release();
    m_lpObject = NULL;
    m_nItemState = emptyState;
}

HRESULT COleClientItem::QueryInterfaceOfSite(REFIID iid, LPVOID* ppvObj)
{
    if (ppvObj == NULL)
        return E_POINTER;
    *ppvObj = NULL;
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *ppvObj = static_cast<IOleClientSite*>(&m_xOleClientSite);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
        *ppvObj = static_cast<IOleInPlaceSite*>(&m_xOleIPSite);
    else
        return E_NOINTERFACE;
    ++m_nRefs;
    return S_OK;
}

// ---- the client site ----

STDMETHODIMP COleClientItem::XOleClientSite::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    return m_pOwner->QueryInterfaceOfSite(iid, ppvObj);
}

STDMETHODIMP_(ULONG) COleClientItem::XOleClientSite::AddRef()
{
    return ++m_pOwner->m_nRefs;
}

STDMETHODIMP_(ULONG) COleClientItem::XOleClientSite::Release()
{
    return m_pOwner->m_nRefs > 0 ? --m_pOwner->m_nRefs : 0;
}

STDMETHODIMP COleClientItem::XOleClientSite::SaveObject()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleClientItem::XOleClientSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    if (ppmk != NULL)
        *ppmk = NULL;
    return E_NOTIMPL;
}

STDMETHODIMP COleClientItem::XOleClientSite::GetContainer(IOleContainer** ppContainer)
{
    if (ppContainer != NULL)
        *ppContainer = NULL;
    return E_NOINTERFACE;
}

STDMETHODIMP COleClientItem::XOleClientSite::ShowObject()
{
    return S_OK;
}

STDMETHODIMP COleClientItem::XOleClientSite::OnShowWindow(BOOL fShow)
{
    if (fShow)
        m_pOwner->m_nItemState = openState;
    else if (m_pOwner->m_nItemState == openState)
        m_pOwner->m_nItemState = loadedState;
    return S_OK;
}

STDMETHODIMP COleClientItem::XOleClientSite::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}

// ---- the in-place site ----

STDMETHODIMP COleClientItem::XOleIPSite::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    return m_pOwner->QueryInterfaceOfSite(iid, ppvObj);
}

STDMETHODIMP_(ULONG) COleClientItem::XOleIPSite::AddRef()
{
    return ++m_pOwner->m_nRefs;
}

STDMETHODIMP_(ULONG) COleClientItem::XOleIPSite::Release()
{
    return m_pOwner->m_nRefs > 0 ? --m_pOwner->m_nRefs : 0;
}

STDMETHODIMP COleClientItem::XOleIPSite::GetWindow(HWND* phwnd)
{
    if (phwnd == NULL)
        return E_POINTER;
    *phwnd = m_pOwner->m_pView != NULL ? m_pOwner->m_pView->m_hWnd : NULL;
    return *phwnd != NULL ? S_OK : E_FAIL;
}

STDMETHODIMP COleClientItem::XOleIPSite::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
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
    if (ppFrame == NULL || ppDoc == NULL || lprcPosRect == NULL || lprcClipRect == NULL)
        return E_POINTER;
    *ppFrame = NULL;
    *ppDoc = NULL;
    CRect rect;
    m_pOwner->OnGetItemPosition(rect);
    *lprcPosRect = rect;
    CRect rectClip;
    if (m_pOwner->m_pView != NULL && m_pOwner->m_pView->m_hWnd != NULL)
        ::GetClientRect(m_pOwner->m_pView->m_hWnd, &rectClip);
    *lprcClipRect = rectClip;
    if (lpFrameInfo != NULL) {
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame =
            m_pOwner->m_pView != NULL ? ::GetAncestor(m_pOwner->m_pView->m_hWnd, GA_ROOT) : NULL;
        lpFrameInfo->haccel = NULL;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

STDMETHODIMP COleClientItem::XOleIPSite::Scroll(SIZE)
{
    return S_FALSE;
}

STDMETHODIMP COleClientItem::XOleIPSite::OnUIDeactivate(BOOL)
{
    if (m_pOwner->m_nItemState == activeUIState)
        m_pOwner->m_nItemState = activeState;
    return S_OK;
}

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

STDMETHODIMP COleClientItem::XOleIPSite::DiscardUndoState()
{
    return S_OK;
}

STDMETHODIMP COleClientItem::XOleIPSite::DeactivateAndUndo()
{
    m_pOwner->Deactivate();
    return S_OK;
}

STDMETHODIMP COleClientItem::XOleIPSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    if (lprcPosRect == NULL)
        return E_POINTER;
    if (m_pOwner->m_lpInPlaceObject == NULL)
        return S_OK;
    CRect rectClip;
    if (m_pOwner->m_pView != NULL && m_pOwner->m_pView->m_hWnd != NULL)
        ::GetClientRect(m_pOwner->m_pView->m_hWnd, &rectClip);
    return m_pOwner->m_lpInPlaceObject->SetObjectRects(lprcPosRect, &rectClip);
}
