// COleDataSource: cached global memory offered through IDataObject, and the drag that carries it.
#include "framework/include/afxwin.h"
#include "framework/include/afxole.h"

#include "framework/include/AfxOleDataSource.h"

// Keeps a list of global memory blocks, one per clipboard format, and offers them to other
// programs through the embedded IDataObject. CacheGlobalData fills the list before DoDragDrop
// hands m_xDataObject to OLE; a taker then calls QueryGetData and GetData, which look the format
// up with Find. The blocks stay owned by this object until they are replaced or emptied, and
// takers receive duplicates.
IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

COleDataSource::COleDataSource() : m_xDataObject(this) {}

COleDataSource::~COleDataSource()
{
    Empty();
}

void COleDataSource::Empty()
{
    for (const CachedData& data : m_cache)
        ::GlobalFree(data.hGlobal);
    m_cache.clear();
}

// The result points into m_cache, so it must be used before the cache changes.
const COleDataSource::CachedData* COleDataSource::Find(CLIPFORMAT cfFormat) const
{
    for (const CachedData& data : m_cache)
        if (data.cfFormat == cfFormat)
            return &data;
    return NULL;
}

// Takes ownership of hGlobal. A second block for the same format frees the first and takes its
// place, so Find has one match per format.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC)
{
    for (CachedData& data : m_cache) {
        if (data.cfFormat == cfFormat) {
            ::GlobalFree(data.hGlobal);
            data.hGlobal = hGlobal;
            return;
        }
    }
    m_cache.push_back({cfFormat, hGlobal});
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    COleDropSource defaultSource;
    if (!pDropSource)
        pDropSource = &defaultSource;
    // With a rectangle the drag has yet to begin and OnBeginDrag decides whether it does; without
    // one it counts as begun, so the state OnBeginDrag would have set is filled in here.
    if (lpRectStartDrag) {
        pDropSource->m_rectStartDrag = *lpRectStartDrag;
        // The window holding the mouse waits for the drag to begin; without one the main window does.
        CWnd* pWaiter = ::GetCapture() ? CWnd::FromHandle(::GetCapture()) : AfxGetMainWnd();
        if (!pWaiter || !pDropSource->OnBeginDrag(pWaiter))
            return DROPEFFECT_NONE;
    } else {
        pDropSource->m_bDragStarted = TRUE;
        // A negative key state means the button is down. With the right button held, releasing it
        // drops and pressing the left one cancels.
        pDropSource->m_dwButtonDrop = ::GetKeyState(VK_RBUTTON) < 0 ? MK_RBUTTON : MK_LBUTTON;
        pDropSource->m_dwButtonCancel = pDropSource->m_dwButtonDrop == MK_LBUTTON ? MK_RBUTTON : MK_LBUTTON;
    }
    DWORD dwResult = DROPEFFECT_NONE;
    const HRESULT hr = ::DoDragDrop(&m_xDataObject, &pDropSource->m_xDropSource, dwEffects, &dwResult);
    // A cancelled or failed drag reports no effect, whatever dwResult holds.
    return hr == DRAGDROP_S_DROP ? dwResult : DROPEFFECT_NONE;
}

// ---- IDataObject ----

STDMETHODIMP COleDataSource::XDataObject::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
        *ppvObj = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObj = NULL;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleDataSource::XDataObject::AddRef()
{
    return ULONG(::InterlockedIncrement(&m_nRefs));
}

STDMETHODIMP_(ULONG) COleDataSource::XDataObject::Release()
{
    // Reaching zero deletes nothing: this face is a member of the data source and lives exactly as
    // long as it does.
    return ULONG(::InterlockedDecrement(&m_nRefs));
}

STDMETHODIMP COleDataSource::XDataObject::GetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    if (!lpFormatEtc || !lpStgMedium)
        return E_POINTER;
    // This check must come first: it rules out a null result from Find, which is dereferenced
    // below.
    const HRESULT hr = QueryGetData(lpFormatEtc);
    if (FAILED(hr) || hr == S_FALSE)
        return DV_E_FORMATETC;
    // Every taker gets its own copy, which it releases.
    const HANDLE hCopy =
        ::OleDuplicateData(m_pOwner->Find(lpFormatEtc->cfFormat)->hGlobal, lpFormatEtc->cfFormat, 0);
    if (!hCopy)
        return E_OUTOFMEMORY;
    lpStgMedium->tymed = TYMED_HGLOBAL;
    lpStgMedium->hGlobal = static_cast<HGLOBAL>(hCopy);
    // A null pUnkForRelease tells the taker that freeing the handle is its own job.
    lpStgMedium->pUnkForRelease = NULL;
    return S_OK;
}

STDMETHODIMP COleDataSource::XDataObject::GetDataHere(LPFORMATETC, LPSTGMEDIUM)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleDataSource::XDataObject::QueryGetData(LPFORMATETC lpFormatEtc)
{
    if (!lpFormatEtc)
        return E_POINTER;
    // tymed is a bit mask, so a request for several media is accepted as long as global memory is
    // among them.
    if (!(lpFormatEtc->tymed & TYMED_HGLOBAL))
        return DV_E_TYMED;
    return m_pOwner->Find(lpFormatEtc->cfFormat) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP COleDataSource::XDataObject::GetCanonicalFormatEtc(LPFORMATETC, LPFORMATETC lpFormatEtcOut)
{
    if (lpFormatEtcOut)
        lpFormatEtcOut->ptd = NULL;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleDataSource::XDataObject::SetData(LPFORMATETC, LPSTGMEDIUM, BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleDataSource::XDataObject::EnumFormatEtc(DWORD, LPENUMFORMATETC* ppEnumFormatEtc)
{
    // Takers ask for the formats they know (QueryGetData); no enumerator is offered.
    if (ppEnumFormatEtc)
        *ppEnumFormatEtc = NULL;
    return E_NOTIMPL;
}

STDMETHODIMP COleDataSource::XDataObject::DAdvise(LPFORMATETC, DWORD, LPADVISESINK, LPDWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::EnumDAdvise(LPENUMSTATDATA*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
