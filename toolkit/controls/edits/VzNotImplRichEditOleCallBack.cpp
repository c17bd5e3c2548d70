/*
 * Supplies the interface lookup, the refusal of drag and drop and the shared instance of the
 * callback that SetUpRichEdit hands to each rich window.
 */
#include "toolkit/controls/edits/VzNotImplRichEditOleCallBack.h"

#include <oleidl.h>

STDMETHODIMP CVzEditBase::CVzNotImplRichEditOleCallBack::QueryInterface(REFIID riid, LPVOID* ppvObject)
{
    if (ppvObject == nullptr)
        return E_INVALIDARG;
    if (::IsEqualIID(riid, IID_IUnknown) || ::IsEqualIID(riid, IID_IRichEditOleCallback)) {
        *ppvObject = static_cast<IRichEditOleCallback*>(this);
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CVzEditBase::CVzNotImplRichEditOleCallBack::GetDragDropEffect(WINBOOL, DWORD, LPDWORD pdwEffect)
{
    if (pdwEffect != nullptr)
        *pdwEffect = DROPEFFECT_NONE;
    return S_OK;
}

CVzEditBase::CVzNotImplRichEditOleCallBack& CVzEditBase::CVzNotImplRichEditOleCallBack::stat_Get()
{
    // Built on the first call and kept until the program ends, so AddRef and Release need no
    // count.
    static CVzNotImplRichEditOleCallBack callback;
    return callback;
}
