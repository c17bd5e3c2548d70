// Questions the operations ask of the system and of their source objects before choosing between the
// visual-style drawing and their own.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

bool CVzPaintManager::AreControlsStyled()
{
    return g_PaintManagerHolder.m_uxTheme.IsControlsThemed(false);
}

HWND CVzPaintManager::WindowOfSource(const CObject* pSource)
{
    if (!pSource || !pSource->IsKindOf(RUNTIME_CLASS(CWnd)))
        return nullptr;
    return static_cast<const CWnd*>(pSource)->GetSafeHwnd();
}
