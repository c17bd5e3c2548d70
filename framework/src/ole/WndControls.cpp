// CWnd's ActiveX control members: the container of a window's controls and a control's own window.
#include "framework/include/afxwin.h"

#include "framework/include/ole/AfxOleControlContainer.h"
#include "framework/include/ole/AfxOleControlSite.h"

BOOL CWnd::InitControlContainer(BOOL)
{
    if (m_pCtrlCont == NULL)
        m_pCtrlCont = new COleControlContainer(this);
    return TRUE;
}

// The window name is not given to the control: it has no ambient or stock properties here.
BOOL CWnd::CreateControl(REFCLSID clsid, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (m_hWnd != NULL || pParentWnd == NULL || pParentWnd->m_hWnd == NULL ||
        !pParentWnd->InitControlContainer())
        return FALSE;
    return pParentWnd->m_pCtrlCont->CreateControl(this, clsid, dwStyle, rect, nID);
}

LPUNKNOWN CWnd::GetControlUnknown()
{
    return m_pCtrlSite != NULL ? m_pCtrlSite->GetObjectUnknown() : NULL;
}

void CWnd::ReleaseControls()
{
    delete m_pCtrlCont;
    m_pCtrlCont = NULL;
    m_nFlags &= ~WF_OLECTLCONTAINER;
    if (m_pCtrlSite != NULL) {
        m_pCtrlSite->m_pWndCtrl = NULL;
        m_pCtrlSite = NULL;
    }
}
