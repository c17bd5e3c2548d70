/*
 * Passes registration and theme lookup straight to the global holder; with the null window
 * answered here, the inherited theme-change handler returns before repainting anything.
 */
#include "toolkit/paint/VzPmHolderBridge.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

void CVzPmHolderBridge::RegisterBridge(bool bAtTail)
{
    g_PaintManagerHolder.InstallBridge(this, bAtTail);
}

void CVzPmHolderBridge::UnregisterBridge()
{
    g_PaintManagerHolder.UninstallBridge(this);
}

HWND CVzPmHolderBridge::GetBridgeWindow() const
{
    return NULL;
}

CVzPaintManager* CVzPmHolderBridge::GetBridgePaintManager()
{
    return g_PaintManagerHolder.GetPaintManager();
}
