/*
 * Implements an OLE object that a host creates by class id and activates in place, together with
 * the class factory that makes it. DoVerb gets the in-place site from a client site, asks it for
 * the parent window and the rectangles, and creates a child window there; InPlaceDeactivate undoes
 * this, and Close goes through it. Extents and object rectangles are appended to lists and
 * activations are counted, so a test can read them afterwards. The factory keeps one reference on
 * each object until its own destructor, so the records outlive the host's last Release.
 */
#include "tests/toolkit/controls/ole/TestOleControl.h"

namespace ole_test {

// {cd7d5267-e207-42ea-9589-01b6ece139fe}
const CLSID CLSID_TestOleControl = {
    0xcd7d5267, 0xe207, 0x42ea, {0x95, 0x89, 0x01, 0xb6, 0xec, 0xe1, 0x39, 0xfe}};

STDMETHODIMP CTestOleControl::QueryInterface(REFIID iid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    // Both base interfaces contain an IUnknown, so one of them must be chosen; answering the same
    // one each time keeps COM's identity rule.
    if (iid == IID_IUnknown || iid == IID_IOleObject)
        *ppv = static_cast<IOleObject*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject)
        *ppv = static_cast<IOleInPlaceObject*>(this);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CTestOleControl::AddRef()
{
    return ++m_nRefs;
}

STDMETHODIMP_(ULONG) CTestOleControl::Release()
{
    // The count is copied first because the member no longer exists after the delete.
    const ULONG nRefs = --m_nRefs;
    if (nRefs == 0)
        delete this;
    return nRefs;
}

STDMETHODIMP CTestOleControl::SetClientSite(IOleClientSite* pClientSite)
{
    // AddRef comes before Release, so setting the same site again cannot drop its last reference
    // in between. A null site only releases the old one, which is how the destructor uses it.
    if (pClientSite != nullptr)
        pClientSite->AddRef();
    if (m_pSite != nullptr)
        m_pSite->Release();
    m_pSite = pClientSite;
    return S_OK;
}

STDMETHODIMP CTestOleControl::GetClientSite(IOleClientSite** ppClientSite)
{
    if (ppClientSite == nullptr)
        return E_POINTER;
    *ppClientSite = m_pSite;
    if (m_pSite != nullptr)
        m_pSite->AddRef();
    return S_OK;
}

STDMETHODIMP CTestOleControl::Close(DWORD)
{
    InPlaceDeactivate();
    m_bClosed = true;
    return S_OK;
}

STDMETHODIMP CTestOleControl::DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite, LONG, HWND, LPCRECT)
{
    if (iVerb != OLEIVERB_INPLACEACTIVATE && iVerb != OLEIVERB_UIACTIVATE && iVerb != OLEIVERB_SHOW)
        return OLEOBJ_S_INVALIDVERB;
    if (m_pInPlaceSite != nullptr)
        return S_OK;
    IOleClientSite* pSite = pActiveSite != nullptr ? pActiveSite : m_pSite;
    // On success m_pInPlaceSite holds a reference. A non-null pointer also marks the object as
    // active, here and in InPlaceDeactivate.
    if (pSite == nullptr ||
        FAILED(pSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&m_pInPlaceSite))))
        return E_NOINTERFACE;
    HWND hWndParent = nullptr;
    IOleInPlaceFrame* pFrame = nullptr;
    IOleInPlaceUIWindow* pDoc = nullptr;
    RECT rcPos = {}, rcClip = {};
    OLEINPLACEFRAMEINFO frameInfo = {sizeof(frameInfo)};
    // CanInPlaceActivate refuses with S_FALSE, which FAILED would let through, so it is compared
    // with S_OK.
    if (m_pInPlaceSite->CanInPlaceActivate() != S_OK || FAILED(m_pInPlaceSite->OnInPlaceActivate()) ||
        FAILED(m_pInPlaceSite->GetWindow(&hWndParent)) ||
        FAILED(m_pInPlaceSite->GetWindowContext(&pFrame, &pDoc, &rcPos, &rcClip, &frameInfo))) {
        m_pInPlaceSite->Release();
        m_pInPlaceSite = nullptr;
        return E_FAIL;
    }
    // The frame and document pointers arrive with a reference each; they are not used here, so
    // both are given back at once.
    if (pFrame != nullptr)
        pFrame->Release();
    if (pDoc != nullptr)
        pDoc->Release();
    // Id 0: a host must know the control by its site, not by its window.
    m_hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_GRAYRECT, rcPos.left, rcPos.top,
                               rcPos.right - rcPos.left, rcPos.bottom - rcPos.top, hWndParent, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    ++m_nActivations;
    if (iVerb == OLEIVERB_UIACTIVATE)
        m_pInPlaceSite->OnUIActivate();
    return S_OK;
}

STDMETHODIMP CTestOleControl::GetUserClassID(CLSID* pClsid)
{
    if (pClsid == nullptr)
        return E_POINTER;
    *pClsid = CLSID_TestOleControl;
    return S_OK;
}

STDMETHODIMP CTestOleControl::SetExtent(DWORD dwDrawAspect, SIZEL* psizel)
{
    if (dwDrawAspect != DVASPECT_CONTENT || psizel == nullptr)
        return E_INVALIDARG;
    m_extent = *psizel;
    m_extents.push_back(*psizel);
    return S_OK;
}

STDMETHODIMP CTestOleControl::GetExtent(DWORD dwDrawAspect, SIZEL* psizel)
{
    if (dwDrawAspect != DVASPECT_CONTENT || psizel == nullptr)
        return E_INVALIDARG;
    *psizel = m_extent;
    return S_OK;
}

STDMETHODIMP CTestOleControl::GetMiscStatus(DWORD, DWORD* pdwStatus)
{
    if (pdwStatus == nullptr)
        return E_POINTER;
    *pdwStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE;
    return S_OK;
}

STDMETHODIMP CTestOleControl::GetWindow(HWND* phwnd)
{
    if (phwnd == nullptr)
        return E_POINTER;
    *phwnd = m_hWnd;
    return m_hWnd != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP CTestOleControl::InPlaceDeactivate()
{
    if (m_pInPlaceSite == nullptr)
        return S_OK;
    // The window may already be gone, for example destroyed with its parent.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    ++m_nDeactivations;
    // The member is cleared before the site is called, so a nested InPlaceDeactivate from that
    // callback finds the object inactive and returns. The local pointer keeps the reference until
    // the last call is done.
    IOleInPlaceSite* pInPlaceSite = m_pInPlaceSite;
    m_pInPlaceSite = nullptr;
    pInPlaceSite->OnInPlaceDeactivate();
    pInPlaceSite->Release();
    return S_OK;
}

STDMETHODIMP CTestOleControl::SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect)
{
    if (lprcPosRect == nullptr || lprcClipRect == nullptr)
        return E_POINTER;
    m_objectRects.push_back({*lprcPosRect, *lprcClipRect});
    if (m_hWnd != nullptr)
        ::MoveWindow(m_hWnd, lprcPosRect->left, lprcPosRect->top, lprcPosRect->right - lprcPosRect->left,
                     lprcPosRect->bottom - lprcPosRect->top, TRUE);
    return S_OK;
}

CTestOleControlClass::CTestOleControlClass()
{
    if (FAILED(::CoRegisterClassObject(CLSID_TestOleControl, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                       &m_dwCookie)))
        m_dwCookie = 0;
}

CTestOleControlClass::~CTestOleControlClass()
{
    // The class is revoked first, so no new object can be asked for while the list is being
    // released.
    if (m_dwCookie != 0)
        ::CoRevokeClassObject(m_dwCookie);
    for (CTestOleControl* pObject : m_objects)
        pObject->Release();
}

STDMETHODIMP CTestOleControlClass::QueryInterface(REFIID iid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    // No reference is counted: AddRef and Release return constants, and the factory lives as long
    // as its C++ object.
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CTestOleControlClass::CreateInstance(IUnknown* pOuter, REFIID iid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (pOuter != nullptr)
        return CLASS_E_NOAGGREGATION;
    CTestOleControl* pObject = new CTestOleControl; // one reference, kept in the list
    // A successful query adds the caller's reference, making two. After a failed one the object
    // still stays in the list with its single reference, and the destructor releases it.
    const HRESULT hr = pObject->QueryInterface(iid, ppv);
    m_objects.push_back(pObject);
    return hr;
}

} // namespace ole_test
