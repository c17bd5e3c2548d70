// COleClientItem: an OLE object embedded in an OLE document, with the client site and in-place site
// through which it is activated in place in a view. Its state follows what the object tells these
// sites. Deliberately missing: storage, links, rendering caches, opening in a separate window and
// the in-place frame's menus, tool bars and borders.
#pragma once

#include <ole2.h>

#include "framework/include/frame/AfxDocItem.h"
#include "framework/include/AfxRect.h"
#include "framework/include/ole/AfxOleSiteFaces.h"

class CView;
class COleDocument;

class COleClientItem : public CDocItem
{
    DECLARE_DYNAMIC(COleClientItem)
public:
    // The item joins pContainerDoc when one is given.
    explicit COleClientItem(COleDocument* pContainerDoc = NULL);
    // Closes the object without saving.
    ~COleClientItem() override;

    enum ItemState
    {
        emptyState,
        loadedState,
        openState,
        activeState,
        activeUIState
    };
    UINT GetItemState() const { return m_nItemState; }
    BOOL IsInPlaceActive() const { return m_nItemState == activeState || m_nItemState == activeUIState; }
    // The view the item is active in place in, null when it is not.
    CView* GetActiveView() const { return m_pView; }

    // Creates a new object of class clsid for the item; FALSE when it cannot be created.
    BOOL CreateNewItem(REFCLSID clsid);
    // Runs a verb of the object; the in-place verbs activate it in pView.
    void Activate(LONG nVerb, CView* pView, LPMSG lpMsg = NULL);
    void Deactivate();
    void Close(OLECLOSE dwCloseOption = OLECLOSE_SAVEIFDIRTY);
    // Lets go of the object; the item is empty afterwards.
    void Release(OLECLOSE dwCloseOption = OLECLOSE_NOSAVE);

    // The item's place in the view's client coordinates; by default the whole client area.
    virtual void OnGetItemPosition(CRect& rPosition);

    LPOLEOBJECT m_lpObject;

protected:
    class XOleClientSite : public CAfxOleClientSiteFace
    {
    public:
        explicit XOleClientSite(COleClientItem* pOwner)
            : CAfxOleClientSiteFace(&pOwner->m_siteIdentity), m_pOwner(pOwner)
        {
        }
        STDMETHOD(OnShowWindow)(BOOL fShow) override;

    private:
        COleClientItem* m_pOwner;
    };
    class XOleIPSite : public CAfxOleInPlaceSiteFace
    {
    public:
        explicit XOleIPSite(COleClientItem* pOwner)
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
        COleClientItem* m_pOwner;
    };
    XOleClientSite m_xOleClientSite;
    XOleIPSite m_xOleIPSite;
    CAfxOleSiteIdentity m_siteIdentity;
    UINT m_nItemState;
    // The view the item is being activated in or is active in.
    CView* m_pView;
    LPOLEINPLACEOBJECT m_lpInPlaceObject;

    // The view window's client rectangle, empty without one: what the object may draw into.
    CRect GetClipRect() const;

    friend class XOleClientSite;
    friend class XOleIPSite;
};
