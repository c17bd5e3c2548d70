// CVzPPVW_ContainerWnd: the window that covers the printable window's client area during a preview,
// with the preview tool bar at its top and the preview host below. It has no non-client area and
// passes commands to the host while its routing bit is set.
#pragma once

#include "framework/include/afxwin.h"

class CVzPPVW_HostWnd;

class CVzPPVW_ContainerWnd : public CWnd
{
    DECLARE_DYNCREATE(CVzPPVW_ContainerWnd)
public:
    static constexpr BYTE kRouteToHost = 0x01;
    static constexpr LPCTSTR kWindowClass = _T("VaraZER-PrintPreviewContainer");

    bool Create(CWnd* pParent, UINT nID);
    void SetHost(CVzPPVW_HostWnd* pHost) { m_pHost = pHost; }
    CVzPPVW_HostWnd* GetHost() const { return m_pHost; }
    // Tool bar at the top, host in the rest.
    void LayoutPreview();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BYTE m_nFlags = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }
    void PaintBackground(CDC& dc);

    CVzPPVW_HostWnd* m_pHost = nullptr;
};

// Registers a preview window class (arrow cursor, no background brush) once.
bool VzRegisterPreviewWindowClass(LPCTSTR lpszClassName);
