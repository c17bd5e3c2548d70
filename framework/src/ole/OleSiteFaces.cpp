// The shared OLE site faces, in sections: the identity; the client site; the in-place site.
#include "framework/include/afxwin.h"

#include "framework/include/ole/AfxOleSiteFaces.h"

// ---- the identity ----

HRESULT CAfxOleSiteIdentity::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    // Both faces forward their QueryInterface here, so the control gets the same answers whichever
    // face it asks.
    if (ppvObj == NULL)
        return E_POINTER;
    *ppvObj = NULL;
    // IUnknown is answered with the client site face in every case, because COM compares IUnknown
    // pointers to tell whether two interfaces belong to one object. IOleWindow is the base of
    // IOleInPlaceSite, so the in-place face serves both.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *ppvObj = m_pClientSite;
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
        *ppvObj = m_pIPSite;
    else
        return E_NOINTERFACE;
    // One count covers both faces; a refused interface has returned before this and adds no
    // reference.
    ++m_nRefs;
    return S_OK;
}

// ---- the client site ----

STDMETHODIMP CAfxOleClientSiteFace::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    return m_pIdentity->QueryInterface(iid, ppvObj);
}

STDMETHODIMP_(ULONG) CAfxOleClientSiteFace::AddRef()
{
    return m_pIdentity->AddRef();
}

STDMETHODIMP_(ULONG) CAfxOleClientSiteFace::Release()
{
    return m_pIdentity->Release();
}

STDMETHODIMP CAfxOleClientSiteFace::SaveObject()
{
    // There is no storage behind the site, so a request to save is declined.
    return E_NOTIMPL;
}

STDMETHODIMP CAfxOleClientSiteFace::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    // The pointer is cleared despite the failure, as COM expects of output parameters.
    if (ppmk != NULL)
        *ppmk = NULL;
    return E_NOTIMPL;
}

STDMETHODIMP CAfxOleClientSiteFace::GetContainer(IOleContainer** ppContainer)
{
    // Without a container interface an object cannot reach its neighbours through the site.
    if (ppContainer != NULL)
        *ppContainer = NULL;
    return E_NOINTERFACE;
}

STDMETHODIMP CAfxOleClientSiteFace::ShowObject()
{
    return S_OK;
}

STDMETHODIMP CAfxOleClientSiteFace::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}

// ---- the in-place site ----

STDMETHODIMP CAfxOleInPlaceSiteFace::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    return m_pIdentity->QueryInterface(iid, ppvObj);
}

STDMETHODIMP_(ULONG) CAfxOleInPlaceSiteFace::AddRef()
{
    return m_pIdentity->AddRef();
}

STDMETHODIMP_(ULONG) CAfxOleInPlaceSiteFace::Release()
{
    return m_pIdentity->Release();
}

STDMETHODIMP CAfxOleInPlaceSiteFace::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP CAfxOleInPlaceSiteFace::Scroll(SIZE)
{
    // Nothing is scrolled; S_FALSE still counts as success for a caller that tests with SUCCEEDED.
    return S_FALSE;
}

STDMETHODIMP CAfxOleInPlaceSiteFace::DiscardUndoState()
{
    return S_OK;
}

HRESULT CAfxOleInPlaceSiteFace::FillWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                                  LPRECT lprcPosRect, LPRECT lprcClipRect,
                                                  LPOLEINPLACEFRAMEINFO lpFrameInfo, const RECT& rectPos,
                                                  const RECT& rectClip, HWND hWndSite)
{
    // The four required outputs are checked before the first is written, so a failed call leaves
    // them all unchanged.
    if (ppFrame == NULL || ppDoc == NULL || lprcPosRect == NULL || lprcClipRect == NULL)
        return E_POINTER;
    *ppFrame = NULL;
    *ppDoc = NULL;
    *lprcPosRect = rectPos;
    *lprcClipRect = rectClip;
    // The frame information is optional. Its frame is the top-level window above hWndSite, not
    // hWndSite itself, and a null accelerator table goes with a count of 0.
    if (lpFrameInfo != NULL) {
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = hWndSite != NULL ? ::GetAncestor(hWndSite, GA_ROOT) : NULL;
        lpFrameInfo->haccel = NULL;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}
