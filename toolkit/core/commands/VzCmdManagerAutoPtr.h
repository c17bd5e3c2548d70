// The holder of the one command manager: it creates the manager when the program starts and deletes
// it, with every profile, item and icon, at exit. The theme holder's system-change fan-out calls its
// forwarders, which pass a change on only when it comes from the designated window, so that each
// change reaches the icons once.
#pragma once

#include "toolkit/core/commands/VzCmdManager.h"

class CVzCmdManager::CVzCmdManagerAutoPtr
{
public:
    CVzCmdManagerAutoPtr();
    CVzCmdManagerAutoPtr(const CVzCmdManagerAutoPtr&) = delete;
    CVzCmdManagerAutoPtr& operator=(const CVzCmdManagerAutoPtr&) = delete;
    ~CVzCmdManagerAutoPtr();

    CVzCmdManager* operator->() const { return m_pManager; }
    CVzCmdManager* GetManager() const { return m_pManager; }

    void OnPaintManagerChanged();
    void OnSysColorChange(CVzPaintManager* pPM, CWnd* pWnd);
    void OnSettingChange(CVzPaintManager* pPM, CWnd* pWnd, UINT uFlags, LPCTSTR lpszSection);
    void OnDisplayChange(CVzPaintManager* pPM, CWnd* pWnd, int nBitsPerPixel, int cx, int cy);
    void OnThemeChanged(CVzPaintManager* pPM, CWnd* pWnd, WPARAM wParam, LPARAM lParam);

private:
    CVzCmdManager* m_pManager;
};

extern CVzCmdManager::CVzCmdManagerAutoPtr g_CmdManager;
