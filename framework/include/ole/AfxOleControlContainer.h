// COleControlContainer: the ActiveX control container of a window (CWnd::m_pCtrlCont). It creates and
// owns the control sites of the window's ActiveX children and finds them by control id, which an
// ActiveX control's own window need not carry.
#pragma once

#include "framework/include/AfxCmdTarget.h"
#include "framework/include/AfxCollMaps.h"

class CWnd;
class COleControlSite;

class COleControlContainer : public CCmdTarget
{
    DECLARE_DYNAMIC(COleControlContainer)
public:
    explicit COleControlContainer(CWnd* pWnd);
    // Closes every control and deletes its site.
    ~COleControlContainer() override;

    // Creates a control as a child of the container's window (see COleControlSite::CreateControl);
    // FALSE when it cannot be created, with no site kept.
    virtual BOOL CreateControl(CWnd* pWndCtrl, REFCLSID clsid, DWORD dwStyle, const RECT& rect, UINT nID,
                               COleControlSite** ppNewSite = NULL);
    // The site of the control with the id, null when none.
    virtual COleControlSite* FindItem(UINT nID) const;
    // The window of the control with the id, else the plain child with that id.
    virtual void GetDlgItem(int nID, HWND* phWnd) const;
    virtual CWnd* GetDlgItem(int nID) const;

    CWnd* m_pWnd;
    // Control window to its site.
    CMapPtrToPtr m_siteMap;
};
