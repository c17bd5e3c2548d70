// The rich-edit OLE callback every rich-edit based toolkit edit gets: it implements nothing, so no
// object can be inserted, dragged in or out, or offered a menu of its own. One static instance serves
// all edits; it keeps no state and counts no references.
#pragma once

#include <richedit.h>
#include <richole.h>

#include "toolkit/controls/edits/VzEditBase.h"

class CVzEditBase::CVzNotImplRichEditOleCallBack : public IRichEditOleCallback
{
public:
    // IUnknown: answers for itself as IUnknown and IRichEditOleCallback.
    STDMETHOD(QueryInterface)(REFIID riid, LPVOID* ppvObject) override;
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }

    STDMETHOD(GetNewStorage)(LPSTORAGE*) override { return E_NOTIMPL; }
    STDMETHOD(GetInPlaceContext)(LPOLEINPLACEFRAME*, LPOLEINPLACEUIWINDOW*, LPOLEINPLACEFRAMEINFO) override
    {
        return E_NOTIMPL;
    }
    STDMETHOD(ShowContainerUI)(WINBOOL) override { return E_NOTIMPL; }
    STDMETHOD(QueryInsertObject)(LPCLSID, LPSTORAGE, LONG) override { return E_NOTIMPL; }
    STDMETHOD(DeleteObject)(LPOLEOBJECT) override { return E_NOTIMPL; }
    STDMETHOD(QueryAcceptData)(LPDATAOBJECT, CLIPFORMAT*, DWORD, WINBOOL, HGLOBAL) override
    {
        return E_NOTIMPL;
    }
    STDMETHOD(ContextSensitiveHelp)(WINBOOL) override { return E_NOTIMPL; }
    STDMETHOD(GetClipboardData)(CHARRANGE*, DWORD, LPDATAOBJECT*) override { return E_NOTIMPL; }
    // Nothing can be dragged into or out of the edit.
    STDMETHOD(GetDragDropEffect)(WINBOOL, DWORD, LPDWORD pdwEffect) override;
    STDMETHOD(GetContextMenu)(WORD, LPOLEOBJECT, CHARRANGE*, HMENU*) override { return E_NOTIMPL; }

    static CVzNotImplRichEditOleCallBack& stat_Get();
};
