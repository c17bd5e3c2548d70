// The input a pop-up offers its command target before it acts (keys, clicks, moves, the wheel), and the
// pop-up's bitmap shadow.
#include "toolkit/menus/window/VzPopupBaseWnd.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/window/VzScreenCopy.h"

// Offers input to a menu's command target before the pop-up acts, and prepares and paints the
// bitmap shadow. Each Notify sends a registered message with the record's address in wParam, and
// the receiver answers through the handled flag in the record, not through the message result. For
// the shadow, PrepareBitmapShadow copies the screen under the window and lets PaintBitmapShadow
// draw into that copy, working through m_shadowPopup.
const UINT CVzPopupBaseWnd::g_nMsgTranslateKeyboardEvent =
    ::RegisterWindowMessageW(L"CVzPopupBaseWnd::g_nMsgTranslateKeyboardEvent");
const UINT CVzPopupBaseWnd::g_nMsgTranslateMouseClickEvent =
    ::RegisterWindowMessageW(L"CVzPopupBaseWnd::g_nMsgTranslateMouseClickEvent");
const UINT CVzPopupBaseWnd::g_nMsgTranslateMouseMoveEvent =
    ::RegisterWindowMessageW(L"CVzPopupBaseWnd::g_nMsgTranslateMouseMoveEvent");
const UINT CVzPopupBaseWnd::g_nMsgTranslateMouseWheelEvent =
    ::RegisterWindowMessageW(L"CVzPopupBaseWnd::g_nMsgTranslateMouseWheelEvent");

namespace {

// Only menus with a live command target have anyone to ask.
HWND MenuCmdTarget(CVzPopupBaseWnd* pPopup)
{
    // Another kind of pop-up gives null here, and IsWindow turns down null as well as a handle
    // already destroyed.
    auto* pMenu = dynamic_cast<CVzPopupMenuWnd*>(pPopup);
    HWND hWnd = pMenu ? pMenu->GetCmdTarget() : nullptr;
    return ::IsWindow(hWnd) ? hWnd : nullptr;
}

} // namespace

bool CVzPopupBaseWnd::TranslateEventData::Notify(UINT nMessage)
{
    HWND hWndTarget = MenuCmdTarget(m_pPopup);
    if (!hWndTarget)
        return false;
    // Drops an answer left from an earlier send but keeps the pass-on flag. SendMessage returns
    // after the receiver is done, so the flag can be read straight away.
    m_nFlags &= BYTE(~kHandled);
    ::SendMessage(hWndTarget, nMessage, reinterpret_cast<WPARAM>(this), 0);
    return (m_nFlags & kHandled) != 0;
}

bool CVzPopupBaseWnd::TranslateMouseWheelEventData::Notify()
{
    HWND hWndTarget = MenuCmdTarget(m_pPopup);
    if (!hWndTarget)
        return false;
    m_nFlags &= BYTE(~TranslateEventData::kHandled);
    ::SendMessage(hWndTarget, g_nMsgTranslateMouseWheelEvent, reinterpret_cast<WPARAM>(this), 0);
    return (m_nFlags & TranslateEventData::kHandled) != 0;
}

// ---- Shadow ----

void CVzPopupBaseWnd::PaintBitmapShadow(CDC& dc, const RECT& rcClient, int nShadowSize, HWND hWndChild,
                                        const RECT* prcChild)
{
    constexpr int kBrightnessNear = 75, kBrightnessFar = 100;
    RECT rcRender = {}, rcExclude = {};
    // Without the combined look both rectangles stay empty. The exclude area is kept in screen
    // coordinates, so it needs the window to be converted.
    if ((m_nPlacementFlags & kPlacementCombined) && m_hWnd) {
        // The opener and the pop-up cast one shadow.
        rcRender = rcClient;
        rcExclude = m_rcExclude;
        ScreenToClient(&rcExclude);
    }
    m_shadowPopup.Paint(GetPaintManager(), dc, rcClient, rcRender, rcExclude, nShadowSize, kBrightnessNear,
                        kBrightnessFar, true, true, m_hWnd, hWndChild, prcChild);
}

bool CVzPopupBaseWnd::CopyScreenUnderWindow(CDC& dcCopy, CBitmap& bmpCopy, CBitmap*& pOldBitmap)
{
    RECT rcWindow;
    // Without a window pOldBitmap is left untouched, so callers set it to null beforehand.
    return m_hWnd && ::GetWindowRect(m_hWnd, &rcWindow) && VzCopyScreenRect(dcCopy, bmpCopy, &pOldBitmap, rcWindow);
}

void CVzPopupBaseWnd::PrepareBitmapShadow()
{
    const int s = GetShadowSize();
    if (!m_hWnd || s <= 0 || !UseBitmapShadow())
        return;
    CDC dcCopy;
    CBitmap bmpCopy;
    CBitmap* pOld = nullptr;
    // The pop-up has no frame: its client coordinates are its window coordinates.
    if (CopyScreenUnderWindow(dcCopy, bmpCopy, pOld)) {
        RECT rcClient;
        GetPopupClientRect(rcClient);
        // Shadows computed earlier are dropped so that the paint below works from the fresh screen
        // copy.
        m_shadowPopup.Destroy();
        m_shadowExclude.Destroy();
        PaintBitmapShadow(dcCopy, rcClient, s);
    }
    // Also needed when the copy failed halfway: bmpCopy is destroyed before dcCopy, and a bitmap
    // still selected into a DC cannot be deleted.
    if (pOld)
        dcCopy.SelectObject(pOld);
}
