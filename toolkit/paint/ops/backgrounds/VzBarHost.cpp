/*
 * Climbs the parent chain to the window whose background a transparent child should show. A
 * top-level window or frame ends the climb, and so does a tool bar that qualifies by its flags and
 * docking state; other windows are passed over. The host is written only when the result is true.
 */
#include "toolkit/paint/ops/backgrounds/VzBarHost.h"

#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzPanelControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

// Either side alignment (CBRS_ALIGN_LEFT or CBRS_ALIGN_RIGHT) means a vertical bar.
constexpr DWORD kAlignSides = 0x5000;

bool IsAlignedHorizontally(const CVzToolControlBar& bar)
{
    return (bar.m_dwStyle & kAlignSides) == 0;
}

} // namespace

bool VzBarHost::Find(HWND hWnd, bool bVisualStyles, Host& host)
{
    for (HWND hStep = hWnd; hStep; hStep = ::GetParent(hStep)) {
        CWnd* pStep = CWnd::FromHandlePermanent(hStep);
        // Tested before the starting window is skipped, so a top-level window or frame passed in
        // is its own host.
        if (!(::GetWindowLongW(hStep, GWL_STYLE) & WS_CHILD) || (pStep && pStep->IsKindOf(RUNTIME_CLASS(CFrameWnd)))) {
            host = {hStep, Kind::Plain, true};
            return true;
        }
        // Child windows without a permanent MFC object cannot be identified as tool bars and are
        // climbed past.
        if (hStep == hWnd || !pStep || !pStep->IsKindOf(RUNTIME_CLASS(CVzToolControlBar)))
            continue;
        auto* pBar = static_cast<CVzToolControlBar*>(pStep);
        const bool bCountsAsDocked = (pBar->m_nBarFlags & CVzToolControlBar::kBarThemedBackground) != 0;
        if (!pBar->m_pDockSite) {
            if (bCountsAsDocked) {
                host = {hStep, Kind::Docked, IsAlignedHorizontally(*pBar)};
                return true;
            }
            continue;
        }
        // These bars are passed over even when docked, leaving the choice to a window further up.
        if (pBar->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar)) ||
            pBar->IsKindOf(RUNTIME_CLASS(CVzPanelControlBar)) ||
            (pBar->m_nBarFlags & CVzToolControlBar::kBarInheritBackground))
            continue;
        if (pBar->m_pDockBar) {
            if (pBar->IsFloating())
                host = {hStep, bVisualStyles ? Kind::Plain : Kind::Floating, true};
            else
                host = {hStep, Kind::Docked, pBar->IsDockedHorizontally()};
            return true;
        }
        if (bCountsAsDocked) {
            host = {hStep, Kind::Docked, IsAlignedHorizontally(*pBar)};
            return true;
        }
    }
    return false;
}
