// COleControlContainer: creates, finds and closes the control sites of one window.
#include "framework/include/afxwin.h"

#include "framework/include/ole/AfxOleControlContainer.h"
#include "framework/include/ole/AfxOleControlSite.h"

// The container owns its sites: CreateControl puts them into m_siteMap and the destructor deletes
// them.
IMPLEMENT_DYNAMIC(COleControlContainer, CCmdTarget)

COleControlContainer::COleControlContainer(CWnd* pWnd) : m_pWnd(pWnd) {}

COleControlContainer::~COleControlContainer()
{
    // Deleting a site closes its control but leaves m_siteMap alone, so the walk is not disturbed;
    // the stale pointers go with RemoveAll afterwards.
    POSITION position = m_siteMap.GetStartPosition();
    while (position != NULL) {
        void* pKey = NULL;
        void* pSite = NULL;
        m_siteMap.GetNextAssoc(position, pKey, pSite);
        delete static_cast<COleControlSite*>(pSite);
    }
    m_siteMap.RemoveAll();
}

BOOL COleControlContainer::CreateControl(CWnd* pWndCtrl, REFCLSID clsid, DWORD dwStyle, const RECT& rect,
                                         UINT nID, COleControlSite** ppNewSite)
{
    if (ppNewSite != NULL)
        *ppNewSite = NULL;
    COleControlSite* pSite = new COleControlSite(this);
    // The site enters the map only after its control exists, because the key is the control's
    // window handle. On failure the new site is deleted here and the caller's pointer stays NULL.
    if (FAILED(pSite->CreateControl(pWndCtrl, clsid, dwStyle, &rect, nID))) {
        delete pSite;
        return FALSE;
    }
    m_siteMap.SetAt(pSite->m_hWnd, pSite);
    // Code that must treat ActiveX children specially (layout, accelerators) tests this flag.
    m_pWnd->m_nFlags |= WF_OLECTLCONTAINER;
    if (ppNewSite != NULL)
        *ppNewSite = pSite;
    return TRUE;
}

// The map is keyed by window handle, not by id, so the sites are searched one by one. With
// duplicate ids the first one in map order is returned.
COleControlSite* COleControlContainer::FindItem(UINT nID) const
{
    POSITION position = m_siteMap.GetStartPosition();
    while (position != NULL) {
        void* pKey = NULL;
        void* pSite = NULL;
        m_siteMap.GetNextAssoc(position, pKey, pSite);
        if (static_cast<COleControlSite*>(pSite)->GetDlgCtrlID() == nID)
            return static_cast<COleControlSite*>(pSite);
    }
    return NULL;
}

void COleControlContainer::GetDlgItem(int nID, HWND* phWnd) const
{
    // Control sites are asked first, then the plain child windows of m_pWnd.
    if (const COleControlSite* pSite = FindItem(UINT(nID)))
        *phWnd = pSite->m_hWnd;
    else
        *phWnd = m_pWnd != NULL ? ::GetDlgItem(m_pWnd->m_hWnd, nID) : NULL;
}

CWnd* COleControlContainer::GetDlgItem(int nID) const
{
    HWND hWnd = NULL;
    GetDlgItem(nID, &hWnd);
    return CWnd::FromHandle(hWnd);
}
