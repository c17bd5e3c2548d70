// COleControlSite: the place of one ActiveX control in a window's control container. It creates the
// control in process, gives it its client site and in-place site, activates it in place and keeps its
// window; the container owns the site. Deliberately missing: windowless controls, persisted state,
// licence keys, ambient properties, events and the in-place frame's menus and tool bars.
#pragma once

#include <ole2.h>

#include "framework/include/AfxCmdTarget.h"
#include "framework/include/AfxRect.h"
#include "framework/include/ole/AfxOleSiteFaces.h"

class CWnd;
class COleControlContainer;

class COleControlSite : public CCmdTarget
{
    DECLARE_DYNAMIC(COleControlSite)
public:
    explicit COleControlSite(COleControlContainer* pCtrlCont);
    // Closes the control and lets go of its wrapper window object.
    ~COleControlSite() override;

    // Creates the control of class clsid (through the class objects of this process or the registry)
    // at rect in the container's client coordinates, and activates it in place; pWndCtrl, when given,
    // becomes the framework object of the control's window.
    virtual HRESULT CreateControl(CWnd* pWndCtrl, REFCLSID clsid, DWORD dwStyle, const RECT* prect, UINT nID);
    // Deactivates and closes the control; the site keeps no object afterwards.
    virtual void DestroyControl();

    UINT GetDlgCtrlID() const { return m_nID; }
    // The control's IUnknown, null without one (no reference added).
    LPUNKNOWN GetObjectUnknown() const { return m_pObject; }

    COleControlContainer* m_pCtrlCont;
    HWND m_hWnd;
    CWnd* m_pWndCtrl;
    UINT m_nID;
    // The control's place in the container's client coordinates, as last told to it.
    CRect m_rect;
    LPOLEOBJECT m_pObject;
    LPOLEINPLACEOBJECT m_pInPlaceObject;
    DWORD m_dwMiscStatus;

protected:
    // The COM faces the control calls; they live inside the site and count no references of their own.
    class XOleClientSite : public CAfxOleClientSiteFace
    {
    public:
        explicit XOleClientSite(COleControlSite* pOwner)
            : CAfxOleClientSiteFace(&pOwner->m_siteIdentity), m_pOwner(pOwner)
        {
        }
        STDMETHOD(OnShowWindow)(BOOL fShow) override;

    private:
        COleControlSite* m_pOwner;
    };
    class XOleIPSite : public CAfxOleInPlaceSiteFace
    {
    public:
        explicit XOleIPSite(COleControlSite* pOwner)
            : CAfxOleInPlaceSiteFace(&pOwner->m_siteIdentity), m_pOwner(pOwner)
        {
        }
        STDMETHOD(GetWindow)(HWND* phwnd) override;
        STDMETHOD(CanInPlaceActivate)() override;
        STDMETHOD(OnInPlaceActivate)() override;
        STDMETHOD(OnUIActivate)() override;
        STDMETHOD(GetWindowContext)
        (IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect, LPRECT lprcClipRect,
         LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
        STDMETHOD(OnUIDeactivate)(BOOL fUndoable) override;
        STDMETHOD(OnInPlaceDeactivate)() override;
        STDMETHOD(DeactivateAndUndo)() override;
        STDMETHOD(OnPosRectChange)(LPCRECT lprcPosRect) override;

    private:
        COleControlSite* m_pOwner;
    };
    XOleClientSite m_xOleClientSite;
    XOleIPSite m_xOleIPSite;
    CAfxOleSiteIdentity m_siteIdentity;

    // The container window's client rectangle: what the control may draw into.
    CRect GetClipRect() const;

    friend class XOleClientSite;
    friend class XOleIPSite;
};

// Converts a size in device pixels of hDC to HIMETRIC units (hundredths of a millimetre) and back.
void AFXAPI AfxPixelsToHimetric(HDC hDC, SIZEL& size);
