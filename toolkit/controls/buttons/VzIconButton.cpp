/*
 * Paints a button that shows just an icon, with no text: background first, then the icon centred
 * for the current state, then the focus rectangle on top. Disabled wins over pushed, and pushed
 * over hover.
 */
#include "toolkit/controls/buttons/VzIconButton.h"

#include "toolkit/paint/VzPaintManager.h"

#include "framework/include/afxext.h"

IMPLEMENT_DYNCREATE(CVzIconButton, CVzButton)

void CVzIconButton::PaintButton(CDC& dc, bool bInMenu, bool)
{
    if (!m_hWnd)
        return;
    // An icon button never has a separate drop-down part.
    m_nState &= ~kStateSplit;
    RECT rcClient;
    GetClientRect(&rcClient);
    PaintStaticBackground(dc, rcClient);
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (pTheme && !m_icon.IsEmpty()) {
        const SIZE size = m_icon.GetSize();
        // Half the spare width goes on each side: a 16-pixel icon in a 40-pixel client starts at
        // 12. A larger icon gets a negative offset and overhangs both edges.
        const int x = rcClient.left + (rcClient.right - rcClient.left - size.cx) / 2;
        const int y = rcClient.top + (rcClient.bottom - rcClient.top - size.cy) / 2;
        int state = CVzCmdIcon::stateNormal;
        if (!IsEnabledOrDesignMode())
            state = CVzCmdIcon::stateDisabled;
        else if (m_nState & kStatePushed)
            state = CVzCmdIcon::statePressed;
        else if (IsHoverShown())
            state = CVzCmdIcon::stateHover;
        m_icon.Paint(pTheme, dc.m_hDC, x, y, size.cx, size.cy, state, 255);
    }
    // The focus rectangle is left out inside menus and on control bars.
    const CWnd* pParent = GetParent();
    if (::GetFocus() == m_hWnd && GetDrawFocusRect() && !bInMenu &&
        !(pParent && pParent->IsKindOf(RUNTIME_CLASS(CControlBar))))
        dc.DrawFocusRect(&rcClient);
}
