// The client site and in-place site faces an OLE container gives the objects it holds. Both faces
// live inside their owner and share one identity and one reference count, kept by CAfxOleSiteIdentity;
// the bases answer the calls every container here answers alike, and the owners' nested faces the rest.
#pragma once

#include <ole2.h>

class CAfxOleSiteIdentity
{
public:
    CAfxOleSiteIdentity(IOleClientSite* pClientSite, IOleInPlaceSite* pIPSite)
        : m_pClientSite(pClientSite), m_pIPSite(pIPSite), m_nRefs(0)
    {
    }

    HRESULT QueryInterface(REFIID iid, LPVOID* ppvObj);
    ULONG AddRef() { return ++m_nRefs; }
    // The owner's lifetime is not tied to the count: it never drops below zero and frees nothing.
    ULONG Release() { return m_nRefs > 0 ? --m_nRefs : 0; }

private:
    IOleClientSite* m_pClientSite;
    IOleInPlaceSite* m_pIPSite;
    ULONG m_nRefs;
};

class CAfxOleClientSiteFace : public IOleClientSite
{
public:
    explicit CAfxOleClientSiteFace(CAfxOleSiteIdentity* pIdentity) : m_pIdentity(pIdentity) {}
    STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(SaveObject)() override;
    STDMETHOD(GetMoniker)(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) override;
    STDMETHOD(GetContainer)(IOleContainer** ppContainer) override;
    STDMETHOD(ShowObject)() override;
    STDMETHOD(RequestNewObjectLayout)() override;

private:
    CAfxOleSiteIdentity* m_pIdentity;
};

class CAfxOleInPlaceSiteFace : public IOleInPlaceSite
{
public:
    explicit CAfxOleInPlaceSiteFace(CAfxOleSiteIdentity* pIdentity) : m_pIdentity(pIdentity) {}
    STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(ContextSensitiveHelp)(BOOL fEnterMode) override;
    STDMETHOD(Scroll)(SIZE scrollExtant) override;
    STDMETHOD(DiscardUndoState)() override;

protected:
    // Answers GetWindowContext with no in-place frame or document window, so the object negotiates no
    // menus, tools or borders; the frame named is the top-level window of hWndSite.
    static HRESULT FillWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                     LPRECT lprcPosRect, LPRECT lprcClipRect,
                                     LPOLEINPLACEFRAMEINFO lpFrameInfo, const RECT& rectPos,
                                     const RECT& rectClip, HWND hWndSite);

private:
    CAfxOleSiteIdentity* m_pIdentity;
};
