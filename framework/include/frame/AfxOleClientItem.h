// COleClientItem: an OLE object embedded in an OLE document, with the client site and in-place site
// through which it is activated in place in a view. Its state follows what the object tells these
// sites. Deliberately missing: storage, links, rendering caches, opening in a separate window and
// the in-place frame's menus, tool bars and borders.
#pragma once

#include <ole2.h>

#include "AfxDocItem.h"
#include "AfxRect.h"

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
    class XOleClientSite : public IOleClientSite
    {
    public:
        explicit XOleClientSite(COleClientItem* pOwner) : m_pOwner(pOwner) {}
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(SaveObject)() override;
        STDMETHOD(GetMoniker)(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) override;
        STDMETHOD(GetContainer)(IOleContainer** ppContainer) override;
        STDMETHOD(ShowObject)() override;
        STDMETHOD(OnShowWindow)(BOOL fShow) override;
        STDMETHOD(RequestNewObjectLayout)() override;

    private:
        COleClientItem* m_pOwner;
    };
    class XOleIPSite : public IOleInPlaceSite
    {
    public:
        explicit XOleIPSite(COleClientItem* pOwner) : m_pOwner(pOwner) {}
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(GetWindow)(HWND* phwnd) override;
        STDMETHOD(ContextSensitiveHelp)(BOOL fEnterMode) override;
        STDMETHOD(CanInPlaceActivate)() override;
        STDMETHOD(OnInPlaceActivate)() override;
        STDMETHOD(OnUIActivate)() override;
        STDMETHOD(GetWindowContext)
        (IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect, LPRECT lprcClipRect,
         LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
        STDMETHOD(Scroll)(SIZE scrollExtant) override;
        STDMETHOD(OnUIDeactivate)(BOOL fUndoable) override;
        STDMETHOD(OnInPlaceDeactivate)() override;
        STDMETHOD(DiscardUndoState)() override;
        STDMETHOD(DeactivateAndUndo)() override;
        STDMETHOD(OnPosRectChange)(LPCRECT lprcPosRect) override;

    private:
        COleClientItem* m_pOwner;
    };
    XOleClientSite m_xOleClientSite;
    XOleIPSite m_xOleIPSite;
    ULONG m_nRefs;
    UINT m_nItemState;
    // The view the item is being activated in or is active in.
    CView* m_pView;
    LPOLEINPLACEOBJECT m_lpInPlaceObject;

    HRESULT QueryInterfaceOfSite(REFIID iid, LPVOID* ppvObj);

    friend class XOleClientSite;
    friend class XOleIPSite;
};
