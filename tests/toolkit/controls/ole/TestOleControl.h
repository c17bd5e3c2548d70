// A small in-process OLE object for tests: it is activated in place in a child window of its own and
// records what its host tells it. Its class object is registered for this process only, so hosts
// create it by class id without the registry.
#pragma once

#include "framework/include/afxwin.h"

#include <ole2.h>

#include <vector>

namespace ole_test {

extern const CLSID CLSID_TestOleControl;

class CTestOleControl : public IOleObject, public IOleInPlaceObject
{
public:
    CTestOleControl() = default;
    virtual ~CTestOleControl() { SetClientSite(nullptr); }
    CTestOleControl(const CTestOleControl&) = delete;
    CTestOleControl& operator=(const CTestOleControl&) = delete;

    // What the host told the object.
    std::vector<SIZEL> m_extents;
    struct ObjectRects
    {
        RECT rcPos;
        RECT rcClip;
    };
    std::vector<ObjectRects> m_objectRects;
    int m_nActivations = 0;
    int m_nDeactivations = 0;
    bool m_bClosed = false;
    // The object's window while it is active in place.
    HWND m_hWnd = nullptr;
    IOleClientSite* GetSite() const { return m_pSite; }

    // IUnknown
    STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    // IOleObject
    STDMETHOD(SetClientSite)(IOleClientSite* pClientSite) override;
    STDMETHOD(GetClientSite)(IOleClientSite** ppClientSite) override;
    STDMETHOD(SetHostNames)(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHOD(Close)(DWORD dwSaveOption) override;
    STDMETHOD(SetMoniker)(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHOD(InitFromData)(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetClipboardData)(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHOD(DoVerb)
    (LONG iVerb, LPMSG lpmsg, IOleClientSite* pActiveSite, LONG lindex, HWND hwndParent,
     LPCRECT lprcPosRect) override;
    STDMETHOD(EnumVerbs)(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHOD(Update)() override { return S_OK; }
    STDMETHOD(IsUpToDate)() override { return S_OK; }
    STDMETHOD(GetUserClassID)(CLSID* pClsid) override;
    STDMETHOD(GetUserType)(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHOD(SetExtent)(DWORD dwDrawAspect, SIZEL* psizel) override;
    STDMETHOD(GetExtent)(DWORD dwDrawAspect, SIZEL* psizel) override;
    STDMETHOD(Advise)(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHOD(Unadvise)(DWORD) override { return E_NOTIMPL; }
    STDMETHOD(EnumAdvise)(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHOD(GetMiscStatus)(DWORD, DWORD* pdwStatus) override;
    STDMETHOD(SetColorScheme)(LOGPALETTE*) override { return E_NOTIMPL; }
    // IOleWindow, IOleInPlaceObject
    STDMETHOD(GetWindow)(HWND* phwnd) override;
    STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
    STDMETHOD(InPlaceDeactivate)() override;
    STDMETHOD(UIDeactivate)() override { return S_OK; }
    STDMETHOD(SetObjectRects)(LPCRECT lprcPosRect, LPCRECT lprcClipRect) override;
    STDMETHOD(ReactivateAndUndo)() override { return E_NOTIMPL; }

private:
    ULONG m_nRefs = 1;
    IOleClientSite* m_pSite = nullptr;
    IOleInPlaceSite* m_pInPlaceSite = nullptr;
    SIZEL m_extent = {};
};

// Registers the test object's class for this process while it lives, and keeps every object it made.
class CTestOleControlClass : public IClassFactory
{
public:
    CTestOleControlClass();
    ~CTestOleControlClass();
    CTestOleControlClass(const CTestOleControlClass&) = delete;
    CTestOleControlClass& operator=(const CTestOleControlClass&) = delete;

    bool IsRegistered() const { return m_dwCookie != 0; }
    // The objects made so far, the newest last.
    const std::vector<CTestOleControl*>& GetObjects() const { return m_objects; }

    STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override;
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(CreateInstance)(IUnknown* pOuter, REFIID iid, void** ppv) override;
    STDMETHOD(LockServer)(BOOL) override { return S_OK; }

private:
    DWORD m_dwCookie = 0;
    std::vector<CTestOleControl*> m_objects;
};

} // namespace ole_test
