// The nested container's caption-button hooks: passed on to the bars of its inner dock bar. A click may
// hide or destroy bars, the container and its inner dock bar, so clicks reach the bars through their
// window handles and stop when the container goes.
#include "toolkit/bars/docking/VzDynControlBar.h"

#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzDockDynBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"

namespace {
// Passes a container's caption-button hooks on to the bars of its inner dock bar. Queries go
// through AskInnerBars, where the first bar that answers true ends the search, and the base class
// answers when none does. The two click hooks go through CallLiveInnerBars, which swaps bar
// pointers for window handles before the first call and checks the container after each one. Once
// the container is gone, a click hook returns without calling the base class.
void CollectInnerBarWindows(const CArray<CVzControlBar*, CVzControlBar*>& arrBars, CArray<HWND, HWND>& arrWnds)
{
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        if (arrBars[i]->m_hWnd)
            arrWnds.Add(arrBars[i]->m_hWnd);
}

// The live toolkit bar of a window collected before a click, else null.
CVzControlBar* LiveInnerBar(HWND hWnd)
{
    // FromHandlePermanent gives only an object already attached to the handle, and the downcast
    // turns down a window that is no toolkit bar, so a handle reused by another kind of window
    // yields null.
    return ::IsWindow(hWnd) ? DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(hWnd)) : nullptr;
}

// Calls each bar that still lives, by the windows collected before the first call; false once the
// container is gone (then the rest are not called).
template <typename Alive, typename Call>
bool CallLiveInnerBars(const CArray<CVzControlBar*, CVzControlBar*>& arrBars, Alive alive, Call call)
{
    // All handles are taken before the first call: a call may delete a later bar, and its pointer
    // in arrBars must not be read after that.
    CArray<HWND, HWND> arrWnds;
    CollectInnerBarWindows(arrBars, arrWnds);
    for (INT_PTR i = 0; i < arrWnds.GetSize(); ++i) {
        if (CVzControlBar* pInner = LiveInnerBar(arrWnds[i]))
            call(*pInner);
        // Asked after each window, even a skipped one and the last one, so a container lost to the
        // final call is still reported.
        if (!alive())
            return false;
    }
    return true;
}
} // namespace

// Works from the two handles alone, which the caller took before the click; reading a member here
// would touch a container that may be gone. A null handle counts as gone.
bool CVzDynControlBar::IsAliveWithInner(HWND hWndSelf, HWND hWndInner) const
{
    return hWndSelf && ::IsWindow(hWndSelf) && hWndInner && ::IsWindow(hWndInner);
}

// Stops at the first bar that answers true. It walks bar pointers without checking that they still
// live, so ask must not destroy a bar.
template <typename Ask>
bool CVzDynControlBar::AskInnerBars(Ask ask) const
{
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CollectInnerBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        if (ask(*arrBars[i]))
            return true;
    return false;
}

// Returns true when an inner bar took the click or the container did not survive it, otherwise
// what the base class says.
bool CVzDynControlBar::NcButtons_HandleClick(CVzBarNcAreaButton* pButton, CPoint point, CVzControlBar* pBar,
                                             LPARAM lParam)
{
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    // With the buttons acting for the selected tab alone, only its bar hears of the click.
    const auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, this);
    if (g_bTabbedNcButtonsMode && pTabbed) {
        if (CVzControlBar* pSelected = pTabbed->GetSelectedBar())
            arrBars.Add(pSelected);
    } else {
        CollectInnerBars(arrBars);
    }
    // What is needed after the first call is read now, since that call may free the objects behind
    // these pointers.
    const HWND hWndSelf = m_hWnd;
    const HWND hWndInner = m_pInnerDockBar ? m_pInnerDockBar->m_hWnd : nullptr;
    CVzControlBar* pHooked = HookedBarFor(pBar);
    const HWND hWndHooked = pHooked ? pHooked->m_hWnd : nullptr;
    const CVzControlBar* pButtonBar = pButton ? pButton->GetBar() : nullptr;
    const HWND hWndButtonBar = pButtonBar ? pButtonBar->m_hWnd : nullptr;
    bool bHandled = false;
    const bool bAlive = CallLiveInnerBars(
        arrBars, [&] { return IsAliveWithInner(hWndSelf, hWndInner); },
        [&](CVzControlBar& inner) {
            // Once the button's bar is gone, so is the button: the rest hear of the click without it.
            const bool bButtonLives = hWndButtonBar && ::IsWindow(hWndButtonBar);
            const bool bHookedLives = hWndHooked && ::IsWindow(hWndHooked);
            // The call stands left of the ||, so each live bar hears of the click even when an
            // earlier one has handled it.
            bHandled = inner.NcButtons_HandleClick(bButtonLives ? pButton : nullptr, point,
                                                   bButtonLives && bHookedLives ? pHooked : nullptr, lParam) ||
                       bHandled;
        });
    // Returning here keeps the base class call off a destroyed container.
    if (!bAlive)
        return true;
    return bHandled || CVzControlBar::NcButtons_HandleClick(pButton, point, pBar, lParam);
}

// Unlike the click itself, this is not narrowed to the selected tab, and the base class hears of
// it too whenever the container still stands.
void CVzDynControlBar::NcButtons_PostClick(CVzBarNcAreaButton* pButton, CPoint point, CVzControlBar* pBar,
                                           LPARAM lParam)
{
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CollectInnerBars(arrBars);
    const HWND hWndSelf = m_hWnd;
    const HWND hWndInner = m_pInnerDockBar ? m_pInnerDockBar->m_hWnd : nullptr;
    CVzControlBar* pHooked = HookedBarFor(pBar);
    if (!CallLiveInnerBars(
            arrBars, [&] { return IsAliveWithInner(hWndSelf, hWndInner); },
            [&](CVzControlBar& inner) { inner.NcButtons_PostClick(pButton, point, pHooked, lParam); }))
        return;
    CVzControlBar::NcButtons_PostClick(pButton, point, pBar, lParam);
}

// bVisible is one variable shared by the bars asked and the base class: what an inner bar writes
// stays there even if it returns false. Inner bars get the hooked bar, the base class the bar
// passed in.
bool CVzDynControlBar::NcButtons_HandleQueryVisibility(bool& bVisible, const CVzBarNcAreaButton* pButton,
                                                       CVzControlBar* pBar, LPARAM lParam)
{
    CVzControlBar* pHooked = HookedBarFor(pBar);
    return AskInnerBars([&](CVzControlBar& inner) {
               return inner.NcButtons_HandleQueryVisibility(bVisible, pButton, pHooked, lParam);
           }) ||
           CVzControlBar::NcButtons_HandleQueryVisibility(bVisible, pButton, pBar, lParam);
}

bool CVzDynControlBar::NcButtons_HandleDraw(CDC& dc, CVzBarNcAreaButton* pButton, CVzControlBar* pBar,
                                            LPARAM lParam)
{
    CVzControlBar* pHooked = HookedBarFor(pBar);
    return AskInnerBars([&](CVzControlBar& inner) { return inner.NcButtons_HandleDraw(dc, pButton, pHooked, lParam); }) ||
           CVzControlBar::NcButtons_HandleDraw(dc, pButton, pBar, lParam);
}

bool CVzDynControlBar::NcButtons_HandleHitTest(int& nHitCode, CPoint point, CVzBarNcAreaButton* pButton,
                                               CVzControlBar* pBar, LPARAM lParam)
{
    CVzControlBar* pHooked = HookedBarFor(pBar);
    return AskInnerBars([&](CVzControlBar& inner) {
               return inner.NcButtons_HandleHitTest(nHitCode, point, pButton, pHooked, lParam);
           }) ||
           CVzControlBar::NcButtons_HandleHitTest(nHitCode, point, pButton, pBar, lParam);
}

bool CVzDynControlBar::NcButtons_HandleQueryCursor(HCURSOR& hCursor, CPoint point, const CVzBarNcAreaButton* pButton,
                                                   CVzControlBar* pBar, LPARAM lParam)
{
    CVzControlBar* pHooked = HookedBarFor(pBar);
    return AskInnerBars([&](CVzControlBar& inner) {
               return inner.NcButtons_HandleQueryCursor(hCursor, point, pButton, pHooked, lParam);
           }) ||
           CVzControlBar::NcButtons_HandleQueryCursor(hCursor, point, pButton, pBar, lParam);
}

bool CVzDynControlBar::NcButtons_HandleReposition(const CVzBarNcAreaButton* pPrevious, CVzBarNcAreaButton* pButton,
                                                  CVzControlBar* pBar, LPARAM lParam)
{
    CVzControlBar* pHooked = HookedBarFor(pBar);
    return AskInnerBars([&](CVzControlBar& inner) {
               return inner.NcButtons_HandleReposition(pPrevious, pButton, pHooked, lParam);
           }) ||
           CVzControlBar::NcButtons_HandleReposition(pPrevious, pButton, pBar, lParam);
}

bool CVzDynControlBar::NcButtons_HandleToolHitTest(INT_PTR& nResult, CPoint point, TOOLINFO* pTI,
                                                   const CVzBarNcAreaButton* pButton, CVzControlBar* pBar,
                                                   LPARAM lParam)
{
    CVzControlBar* pHooked = HookedBarFor(pBar);
    return AskInnerBars([&](CVzControlBar& inner) {
               return inner.NcButtons_HandleToolHitTest(nResult, point, pTI, pButton, pHooked, lParam);
           }) ||
           CVzControlBar::NcButtons_HandleToolHitTest(nResult, point, pTI, pButton, pBar, lParam);
}

// Gives the inner bars the selected bar in place of the one passed in, which is used only when no
// tab is selected. With the second of two tabs selected, a hook about the first reaches them as
// one about the second.
CVzControlBar* CVzDynTabControlBar::HookedBarFor(CVzControlBar* pBar) const
{
    CVzControlBar* pSelected = GetSelectedBar();
    return pSelected ? pSelected : pBar;
}
