// CVzPopupBaseWnd: construction, the shadow choice and the messages of a window that never takes the
// focus (activation, erasing, painting, printing, timers, font).
//
// Sections: construction, base answers, messages.
#include "toolkit/menus/window/VzPopupBaseWnd.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

// Supplies the default answers and the message handling that pop-up classes share. Messages arrive
// in WindowProc, which paints through PaintContent while no animation runs and through
// PaintAnimationFrame otherwise, the idle bit of m_nAnimationState deciding between them. Timer
// messages go on to OnTimerMessage, which steps the animation, shows the window or repaints it.
// The shadow choice rests on one option and on whether m_shadowWnd is supported, so at most one of
// the two shadow forms is in use.
IMPLEMENT_DYNAMIC(CVzPopupBaseWnd, CWnd)

CVzPopupBaseWnd::ClockProc CVzPopupBaseWnd::g_pfnAnimationClock = ::GetTickCount;
DWORD CVzPopupBaseWnd::g_LastAnimationTick = 0;

// ---- Construction ----

CVzPopupBaseWnd::CVzPopupBaseWnd() : m_nAnimationKind(CVzPopupMenuWnd::g_DefaultAnimation)
{
    // A virtual call in a constructor reaches this class's own version, so a derived
    // AdjustAnimationKind has its say only when AnimationStart runs AnimationInit again.
    AnimationInit();
    RegisterBridge(true);
}

CVzPopupBaseWnd::~CVzPopupBaseWnd()
{
    UnregisterBridge();
    FreeAnimationImages();
    if (m_shadowWnd.GetSafeHwnd())
        m_shadowWnd.DestroyWindow();
    if (m_hWnd)
        CWnd::DestroyWindow();
}

void CVzPopupBaseWnd::SetExcludeArea(const RECT& rcExclude, bool bCombined)
{
    m_rcExclude = rcExclude;
    m_nPlacementFlags = 0;
    // An empty rectangle leaves both flags clear even when bCombined is true, so the combined flag
    // never stands without an exclude area.
    if (!::IsRectEmpty(&rcExclude))
        m_nPlacementFlags = kPlacementHasExcludeArea | (bCombined ? kPlacementCombined : 0);
}

void CVzPopupBaseWnd::SetDrawCallback(DrawExcludeAreaProc pfnDraw, LPARAM lCookie, bool bCookieValid)
{
    m_pfnDrawCallback = pfnDraw;
    m_lDrawCookie = lCookie;
    m_bDrawCookieValid = bCookieValid;
}

BOOL CVzPopupBaseWnd::DestroyWindow()
{
    if (m_shadowWnd.GetSafeHwnd())
        m_shadowWnd.DestroyWindow();
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return TRUE;
    return CWnd::DestroyWindow();
}

// ---- Base answers ----

bool CVzPopupBaseWnd::CanFadeOut()
{
    return false;
}

bool CVzPopupBaseWnd::IsRightToLeft()
{
    return g_ResourceManager->IsRightToLeftLanguage() != 0;
}

LPARAM CVzPopupBaseWnd::GetDrawCookie() const
{
    // A stored cookie reads as 0 unless SetDrawCallback marked it valid.
    return m_bDrawCookieValid ? m_lDrawCookie : 0;
}

bool CVzPopupBaseWnd::IsCombinedWithParentItem() const
{
    return false;
}

bool CVzPopupBaseWnd::IsCustomizeMode()
{
    return false;
}

bool CVzPopupBaseWnd::UseBitmapShadow()
{
    // The exact opposite of UseShadowWindow while shadows are on; with the option off both are
    // false.
    return CVzPopupMenuWnd::g_OptShadows && !m_shadowWnd.IsSupported();
}

bool CVzPopupBaseWnd::UseShadowWindow()
{
    return CVzPopupMenuWnd::g_OptShadows && m_shadowWnd.IsSupported();
}

int CVzPopupBaseWnd::GetShadowSize()
{
    CVzPaintManager* pPM = GetPaintManager();
    // Only the bitmap shadow takes room inside the pop-up, so the size is 0 with the separate
    // shadow window, with shadows off or without a paint manager.
    return pPM && UseBitmapShadow() ? pPM->GetMenuShadowSize() : 0;
}

void CVzPopupBaseWnd::PaintContent(CDC& dc, bool bUseMemoryDC) {}

void CVzPopupBaseWnd::RepaintLater()
{
    // Posts a WM_TIMER with no real timer behind it: OnTimerMessage paints once when the queue
    // gets there, and there is nothing to kill.
    if (m_hWnd)
        PostMessage(WM_TIMER, kTimerRepaintLater);
}

void CVzPopupBaseWnd::GetPopupClientRect(RECT& rect) const
{
    rect = RECT{};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &rect);
}

bool CVzPopupBaseWnd::IsHelpMode()
{
    return false;
}

// ---- Messages ----

LRESULT CVzPopupBaseWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(lParam);
    case WM_ERASEBKGND:
        // Nonzero tells Windows the background is done, which avoids a flash before the content is
        // painted.
        return 1;
    case WM_NCPAINT:
        return 0;
    case WM_NCCALCSIZE:
        // Leaves the whole window rectangle as client area; PrepareBitmapShadow relies on client
        // and window coordinates being the same.
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run for a hidden window too: without them the update region
        // would stay and WM_PAINT would keep coming.
        CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        if (::IsWindowVisible(m_hWnd)) {
            CVzPaintManager::stat_ExcludeChildAreas(pDC->GetSafeHdc(), m_hWnd);
            if (IsAnimationIdle())
                PaintContent(*pDC, true);
            else
                PaintAnimationFrame(*pDC);
        }
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_SIZE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        Invalidate(FALSE);
        return lResult;
    }
    case WM_PALETTECHANGED: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // The window that changed the palette must not answer its own change, or the repaint could
        // start the cycle again.
        if (HWND(wParam) != m_hWnd)
            Invalidate(FALSE);
        return lResult;
    }
    case WM_QUERYNEWPALETTE:
        Invalidate(FALSE);
        break;
    case WM_SETCURSOR:
        if (IsHelpMode()) {
            ::SetCursor(::LoadCursor(nullptr, IDC_HELP));
            return TRUE;
        }
        break;
    case WM_TIMER:
        OnTimerMessage(UINT_PTR(wParam));
        return 0;
    case WM_SETFONT:
        m_hFont = HFONT(wParam);
        return 0;
    case WM_GETFONT:
        return LRESULT(m_hFont);
    case WM_PRINT:
    case WM_PRINTCLIENT:
        if (wParam) {
            // IsPrinting is true only for the length of this PaintContent call.
            m_nPrintingFlags |= 1;
            PaintContent(*CDC::FromHandle(HDC(wParam)), true);
            m_nPrintingFlags &= ~1;
        }
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CVzPopupBaseWnd::OnMouseActivate(LPARAM lParam)
{
    if (IsCustomizeMode()) {
        // Raises the pop-up without activating it; MA_NOACTIVATE still lets the click through,
        // unlike the answer at the end.
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return MA_NOACTIVATE;
    }
    // A child (an in-place edit) under the cursor may take the focus.
    POINT pt;
    ::GetCursorPos(&pt);
    HWND hWndUnder = ::WindowFromPoint(pt);
    if (::GetWindow(m_hWnd, GW_CHILD) && hWndUnder && hWndUnder != m_hWnd && ::IsChild(m_hWnd, hWndUnder))
        return MA_ACTIVATE;
    return MA_NOACTIVATEANDEAT;
}

void CVzPopupBaseWnd::OnTimerMessage(UINT_PTR nIdEvent)
{
    switch (nIdEvent) {
    case kTimerAnimationStep:
        OnAnimationStep();
        break;
    case kTimerShowNoActivate:
        // Windows timers repeat, so this one is stopped at its first tick.
        KillTimer(kTimerShowNoActivate);
        ShowWindow(SW_SHOWNA);
        Invalidate(FALSE);
        UpdateWindow();
        break;
    case kTimerRepaintLater:
        if (m_hWnd && ::IsWindowVisible(m_hWnd)) {
            CClientDC dc(this);
            PaintContent(dc, true);
        }
        break;
    case kTimerTip:
        break;
    default:
        CWnd::WindowProc(WM_TIMER, nIdEvent, 0);
        break;
    }
}
