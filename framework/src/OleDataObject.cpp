// COleDataObject: attaching an IDataObject and reading formats from it.
#include "framework/include/afxwin.h"
#include "framework/include/afxole.h"

// Wraps one IDataObject pointer and reads clipboard or drag data through it. Attach or
// AttachClipboard sets the pointer, and the readers then ask it for a format, returning FALSE or
// NULL when nothing is attached. m_bAutoRelease decides whether letting go also releases the COM
// reference, so a borrowed pointer is attached with FALSE.
COleDataObject::COleDataObject() : m_lpDataObject(NULL), m_bAutoRelease(TRUE) {}

COleDataObject::~COleDataObject()
{
    Release();
}

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

// Nothing is released here: a reference the wrapper held passes to the caller.
LPDATAOBJECT COleDataObject::Detach()
{
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    m_lpDataObject = NULL;
    return lpDataObject;
}

void COleDataObject::Release()
{
    if (m_lpDataObject != NULL && m_bAutoRelease)
        m_lpDataObject->Release();
    m_lpDataObject = NULL;
}

BOOL COleDataObject::AttachClipboard()
{
    LPDATAOBJECT lpDataObject = NULL;
    if (FAILED(::OleGetClipboard(&lpDataObject)))
        return FALSE;
    Attach(lpDataObject, TRUE);
    return TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef)
{
    if (bAddRef && m_lpDataObject != NULL)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

namespace {
FORMATETC MakeFormatEtc(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (lpFormatEtc != NULL)
        return *lpFormatEtc;
    FORMATETC formatEtc = {cfFormat, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return formatEtc;
}
} // namespace

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL)
        return FALSE;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc);
    // S_FALSE would pass SUCCEEDED although it is not a yes, hence the exact comparison.
    return m_lpDataObject->QueryGetData(&formatEtc) == S_OK;
}

// After success the medium is the caller's, to be freed with ReleaseStgMedium.
BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL)
        return FALSE;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc);
    return SUCCEEDED(m_lpDataObject->GetData(&formatEtc, lpStgMedium));
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    STGMEDIUM stgMedium = {};
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc);
    // A format passed in by the caller may name other media, but the result here can only be a
    // global handle.
    formatEtc.tymed = TYMED_HGLOBAL;
    if (!GetData(cfFormat, &stgMedium, &formatEtc))
        return NULL;
    if (stgMedium.tymed != TYMED_HGLOBAL) {
        ::ReleaseStgMedium(&stgMedium);
        return NULL;
    }
    // The medium may still be owned by the source: then the caller gets a copy.
    HGLOBAL hGlobal = stgMedium.hGlobal;
    if (stgMedium.pUnkForRelease != NULL) {
        const SIZE_T nSize = ::GlobalSize(hGlobal);
        HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
        const void* pSource = ::GlobalLock(hGlobal);
        void* pTarget = hCopy != NULL ? ::GlobalLock(hCopy) : NULL;
        if (pSource != NULL && pTarget != NULL)
            memcpy(pTarget, pSource, nSize);
        if (pTarget != NULL)
            ::GlobalUnlock(hCopy);
        if (pSource != NULL)
            ::GlobalUnlock(hGlobal);
        ::ReleaseStgMedium(&stgMedium);
        // Without both locks nothing was copied. The medium is already released, so the new block
        // is the one thing left to free.
        if (pSource == NULL || pTarget == NULL) {
            if (hCopy != NULL)
                ::GlobalFree(hCopy);
            return NULL;
        }
        hGlobal = hCopy;
    }
    // Either way the handle now belongs to the caller, who frees it.
    return hGlobal;
}
