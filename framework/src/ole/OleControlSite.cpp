// COleControlSite, in sections: construction; creating and destroying the control; the client site;
// the in-place site.
#include "framework/include/afxwin.h"

#include <ocidl.h>

#include "framework/include/ole/AfxOleControlContainer.h"
#include "framework/include/ole/AfxOleControlSite.h"

IMPLEMENT_DYNAMIC(COleControlSite, CCmdTarget)

namespace {

constexpr int kHimetricPerInch = 2540;

} // namespace

// Converts device pixels to hundredths of a millimetre, the unit SetExtent takes, each axis by its
// own resolution. At 96 pixels per inch a width of 192 gives 192 * 2540 / 96 = 5080, which is two
// inches; MulDiv rounds to nearest, so 100 gives 2646.
void AFXAPI AfxPixelsToHimetric(HDC hDC, SIZEL& size)
{
    const int nPerInchX = hDC != NULL ? ::GetDeviceCaps(hDC, LOGPIXELSX) : 0;
    const int nPerInchY = hDC != NULL ? ::GetDeviceCaps(hDC, LOGPIXELSY) : 0;
    // Without a device the screen's customary 96 pixels per inch stand in.
    size.cx = ::MulDiv(size.cx, kHimetricPerInch, nPerInchX > 0 ? nPerInchX : 96);
    size.cy = ::MulDiv(size.cy, kHimetricPerInch, nPerInchY > 0 ? nPerInchY : 96);
}

// ---- construction ----

COleControlSite::COleControlSite(COleControlContainer* pCtrlCont)
    : m_pCtrlCont(pCtrlCont), m_hWnd(NULL), m_pWndCtrl(NULL), m_nID(0), m_pObject(NULL),
      m_pInPlaceObject(NULL), m_dwMiscStatus(0), m_xOleClientSite(this), m_xOleIPSite(this),
      m_siteIdentity(&m_xOleClientSite, &m_xOleIPSite)
{
}

COleControlSite::~COleControlSite()
{
    DestroyControl();
}

// Takes the whole client area of the container's window, so the result is in the same client
// coordinates as m_rect.
CRect COleControlSite::GetClipRect() const
{
    CRect rect;
    if (m_pCtrlCont != NULL && m_pCtrlCont->m_pWnd != NULL && m_pCtrlCont->m_pWnd->m_hWnd != NULL)
        ::GetClientRect(m_pCtrlCont->m_pWnd->m_hWnd, &rect);
    return rect;
}

// ---- creating and destroying the control ----

HRESULT COleControlSite::CreateControl(CWnd* pWndCtrl, REFCLSID clsid, DWORD dwStyle, const RECT* prect,
                                       UINT nID)
{
    // A site hosts one control at a time: while an object is held, a further call is refused and
    // that object stays as it was.
    if (m_pObject != NULL || m_pCtrlCont == NULL || m_pCtrlCont->m_pWnd == NULL || prect == NULL)
        return E_UNEXPECTED;
    const HWND hWndParent = m_pCtrlCont->m_pWnd->m_hWnd;
    if (hWndParent == NULL)
        return E_UNEXPECTED;
    HRESULT hr = ::CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER, IID_IOleObject,
                                    reinterpret_cast<void**>(&m_pObject));
    if (FAILED(hr))
        return hr;
    m_nID = nID;
    // The position must be stored before activation, because the control can ask for it through
    // GetWindowContext while DoVerb runs.
    m_rect = *prect;
    // A control that cannot report its status counts as having no flags, so it gets its client
    // site after InitNew.
    if (FAILED(m_pObject->GetMiscStatus(DVASPECT_CONTENT, &m_dwMiscStatus)))
        m_dwMiscStatus = 0;
    // Controls that want their site before they are initialised say so.
    if ((m_dwMiscStatus & OLEMISC_SETCLIENTSITEFIRST) != 0)
        m_pObject->SetClientSite(&m_xOleClientSite);
    IPersistStreamInit* pPersist = NULL;
    // A control without this interface skips InitNew and goes on with the state it was created
    // with.
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&pPersist)))) {
        hr = pPersist->InitNew();
        pPersist->Release();
        if (FAILED(hr)) {
            DestroyControl();
            return hr;
        }
    }
    if ((m_dwMiscStatus & OLEMISC_SETCLIENTSITEFIRST) == 0)
        m_pObject->SetClientSite(&m_xOleClientSite);
    SIZEL extent = {m_rect.Width(), m_rect.Height()};
    if (HDC hDC = ::GetDC(hWndParent)) {
        AfxPixelsToHimetric(hDC, extent);
        ::ReleaseDC(hWndParent, hDC);
    }
    m_pObject->SetExtent(DVASPECT_CONTENT, &extent);
    // Activation calls back into m_xOleIPSite: GetWindow supplies the parent, GetWindowContext the
    // rectangles, and OnInPlaceActivate fills m_pInPlaceObject, usually before DoVerb returns.
    hr = m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, NULL, &m_xOleClientSite, 0, hWndParent, &m_rect);
    // Covers a control that became active without calling OnInPlaceActivate. The null test keeps a
    // pointer already obtained from being overwritten and its reference lost.
    if (SUCCEEDED(hr) && m_pInPlaceObject == NULL)
        hr = m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_pInPlaceObject));
    HWND hWnd = NULL;
    if (SUCCEEDED(hr))
        hr = m_pInPlaceObject->GetWindow(&hWnd);
    // Only controls with a window of their own are hosted.
    if (SUCCEEDED(hr) && (hWnd == NULL || !::IsWindow(hWnd)))
        hr = E_FAIL;
    // DestroyControl undoes whatever was reached, be it the object alone or its activation too. No
    // CWnd is attached yet, so pWndCtrl is left untouched.
    if (FAILED(hr)) {
        DestroyControl();
        return hr;
    }
    m_hWnd = hWnd;
    // The CWnd and the site are linked in both directions only when Attach succeeds, since
    // DestroyControl detaches whatever m_pWndCtrl names.
    if (pWndCtrl != NULL && pWndCtrl->Attach(hWnd)) {
        m_pWndCtrl = pWndCtrl;
        pWndCtrl->m_pCtrlSite = this;
    }
    ::ShowWindow(hWnd, (dwStyle & WS_VISIBLE) != 0 ? SW_SHOWNA : SW_HIDE);
    if ((dwStyle & WS_DISABLED) != 0)
        ::EnableWindow(hWnd, FALSE);
    return S_OK;
}

// Takes the control down in the reverse order of its creation: the CWnd, the in-place activation,
// then the object. Each pointer is nulled, so the destructor can run this again after a failed
// CreateControl and find nothing to do.
void COleControlSite::DestroyControl()
{
    // Detaching first keeps the CWnd from holding the handle of a window that closing the control
    // destroys.
    if (m_pWndCtrl != NULL) {
        m_pWndCtrl->m_pCtrlSite = NULL;
        m_pWndCtrl->Detach();
        m_pWndCtrl = NULL;
    }
    if (m_pInPlaceObject != NULL) {
        m_pInPlaceObject->InPlaceDeactivate();
        m_pInPlaceObject->Release();
        m_pInPlaceObject = NULL;
    }
    if (m_pObject != NULL) {
        // The control is closed while its client site is still set, then told to drop the site,
        // which is a member of this object and dies with it.
        m_pObject->Close(OLECLOSE_NOSAVE);
        m_pObject->SetClientSite(NULL);
        m_pObject->Release();
        m_pObject = NULL;
    }
    m_hWnd = NULL;
}

// ---- the client site ----

STDMETHODIMP COleControlSite::XOleClientSite::OnShowWindow(BOOL)
{
    return S_OK;
}

// ---- the in-place site ----

STDMETHODIMP COleControlSite::XOleIPSite::GetWindow(HWND* phwnd)
{
    if (phwnd == NULL)
        return E_POINTER;
    // The answer is the container's window, the parent for the control, and not the control's own
    // m_hWnd.
    COleControlContainer* pCtrlCont = m_pOwner->m_pCtrlCont;
    *phwnd = pCtrlCont != NULL && pCtrlCont->m_pWnd != NULL ? pCtrlCont->m_pWnd->m_hWnd : NULL;
    return *phwnd != NULL ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlSite::XOleIPSite::CanInPlaceActivate()
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleIPSite::OnInPlaceActivate()
{
    // A repeated notification keeps the pointer already held. The reference gained below is
    // released by DestroyControl.
    if (m_pOwner->m_pInPlaceObject != NULL || m_pOwner->m_pObject == NULL)
        return S_OK;
    return m_pOwner->m_pObject->QueryInterface(IID_IOleInPlaceObject,
                                               reinterpret_cast<void**>(&m_pOwner->m_pInPlaceObject));
}

STDMETHODIMP COleControlSite::XOleIPSite::OnUIActivate()
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleIPSite::GetWindowContext(IOleInPlaceFrame** ppFrame,
                                                           IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                                           LPRECT lprcClipRect,
                                                           LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    HWND hWndContainer = NULL;
    // The result needs no test: on failure hWndContainer is NULL, which FillWindowContext accepts.
    GetWindow(&hWndContainer);
    return FillWindowContext(ppFrame, ppDoc, lprcPosRect, lprcClipRect, lpFrameInfo, m_pOwner->m_rect,
                             m_pOwner->GetClipRect(), hWndContainer);
}

STDMETHODIMP COleControlSite::XOleIPSite::OnUIDeactivate(BOOL)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleIPSite::OnInPlaceDeactivate()
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleIPSite::DeactivateAndUndo()
{
    return m_pOwner->m_pInPlaceObject != NULL ? m_pOwner->m_pInPlaceObject->UIDeactivate() : S_OK;
}

// The control's place changed: remember it and give it back with the container's clip rectangle.
STDMETHODIMP COleControlSite::XOleIPSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    if (lprcPosRect == NULL)
        return E_POINTER;
    // Stored even when the in-place object is not known yet, so that a later GetWindowContext
    // reports the new place.
    m_pOwner->m_rect = *lprcPosRect;
    if (m_pOwner->m_pInPlaceObject == NULL)
        return S_OK;
    const CRect rectClip = m_pOwner->GetClipRect();
    return m_pOwner->m_pInPlaceObject->SetObjectRects(&m_pOwner->m_rect, &rectClip);
}
