// The command manager's holder and its system-change forwarders.
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// Passes theme and system notifications on to the command manager it owns. Each of the four
// system-change forwarders asks g_PaintManagerHolder about the receiving window, then drops that
// window and hands on the paint manager with the message's values. OnPaintManagerChanged has no
// window to test, so it forwards every call.
CVzCmdManager::CVzCmdManagerAutoPtr g_CmdManager;

// This runs during static initialisation, whose order across source files is unspecified, so
// another file's static initialiser must not rely on the manager existing yet.
CVzCmdManager::CVzCmdManagerAutoPtr::CVzCmdManagerAutoPtr() : m_pManager(new CVzCmdManager) {}

CVzCmdManager::CVzCmdManagerAutoPtr::~CVzCmdManagerAutoPtr()
{
    delete m_pManager;
}

void CVzCmdManager::CVzCmdManagerAutoPtr::OnPaintManagerChanged()
{
    m_pManager->OnGlobalPaintManagerChanged();
}

void CVzCmdManager::CVzCmdManagerAutoPtr::OnSysColorChange(CVzPaintManager* pPM, CWnd* pWnd)
{
    // The test uses the window that received the message, not pPM, so a rejected call changes
    // nothing.
    if (g_PaintManagerHolder.ShouldHandleSystemChange(pWnd))
        m_pManager->OnSysColorChange(pPM);
}

void CVzCmdManager::CVzCmdManagerAutoPtr::OnSettingChange(CVzPaintManager* pPM, CWnd* pWnd, UINT uFlags,
                                                          LPCTSTR lpszSection)
{
    if (g_PaintManagerHolder.ShouldHandleSystemChange(pWnd))
        m_pManager->OnSettingChange(pPM, uFlags, lpszSection);
}

void CVzCmdManager::CVzCmdManagerAutoPtr::OnDisplayChange(CVzPaintManager* pPM, CWnd* pWnd, int nBitsPerPixel,
                                                          int cx, int cy)
{
    if (g_PaintManagerHolder.ShouldHandleSystemChange(pWnd))
        m_pManager->OnDisplayChange(pPM, nBitsPerPixel, cx, cy);
}

void CVzCmdManager::CVzCmdManagerAutoPtr::OnThemeChanged(CVzPaintManager* pPM, CWnd* pWnd, WPARAM wParam,
                                                         LPARAM lParam)
{
    if (g_PaintManagerHolder.ShouldHandleSystemChange(pWnd))
        m_pManager->OnThemeChanged(pPM, wParam, lParam);
}
