// The file menu's bottom buttons: their places in the bottom border, hit testing, painting through the
// owner and the owner's notification of a click.
#include "toolkit/menus/layout/VzPopupMenuFileButtons.h"

#include "toolkit/menus/notify/VzRibbonFileButtonData.h"
#include "toolkit/menus/sound/VzSoundPlayer.h"

namespace VzPopupMenuFileButtons {

namespace {

// The strip's right inset, its inset at top and bottom, the gap left of a button and the width of a
// button nobody measures.
constexpr int kStripRightInset = 7, kStripInsetY = 3, kButtonGap = 5, kDefaultWidth = 50;

// The owner is asked without a device context; if nobody answers the query, the default of 50
// stands in.
int MeasuredWidth(CVzPopupMenuWnd& menu, DWORD dwCode)
{
    CVzRibbonFileButtonQueryData query(&menu, dwCode, nullptr);
    return query.Notify() ? query.m_nWidth : kDefaultWidth;
}

} // namespace

bool IsFileButtonArea(int nArea)
{
    return nArea == CVzPopupMenuWnd::kAreaFileButton1 || nArea == CVzPopupMenuWnd::kAreaFileButton2;
}

// Every area other than the first button's yields the second button's flag, so the area has to be
// checked before the result means anything, as HasButton does.
DWORD CodeOfArea(int nArea)
{
    return nArea == CVzPopupMenuWnd::kAreaFileButton1 ? CVzPopupMenuWnd::TPMX_FILE_BUTTON_1
                                                      : CVzPopupMenuWnd::TPMX_FILE_BUTTON_2;
}

bool HasButton(const CVzPopupMenuWnd& menu, int nArea)
{
    const DWORD dwFlags = menu.GetTrackFlags();
    return IsFileButtonArea(nArea) && menu.IsRoot() && (dwFlags & CVzPopupMenuWnd::TPMX_FILE_MENU) &&
           (dwFlags & CodeOfArea(nArea));
}

// The buttons are laid out from right to left, so the second one takes the right end and pushes
// the first one left. With the strip ending at 300 and widths of 60 and 50, the second covers 240
// to 300 and the first 185 to 235. Without the second button the first one moves to the right end.
bool GetRect(CVzPopupMenuWnd& menu, int nArea, RECT& rect)
{
    rect = RECT{};
    if (!HasButton(menu, nArea))
        return false;
    RECT q;
    menu.GetPopupClientRect(q);
    RECT m;
    menu.ApplyBorderMetrics(m);
    // The strip lies within the bottom margin, so a margin of 6 or less leaves no height and the
    // button counts as not shown.
    RECT strip = {q.left, q.bottom - m.bottom + kStripInsetY, q.right - kStripRightInset, q.bottom - kStripInsetY};
    for (int nButton : {CVzPopupMenuWnd::kAreaFileButton2, CVzPopupMenuWnd::kAreaFileButton1}) {
        if (!HasButton(menu, nButton))
            continue;
        const RECT rcButton = {strip.right - MeasuredWidth(menu, CodeOfArea(nButton)), strip.top, strip.right,
                               strip.bottom};
        if (nButton == nArea) {
            rect = rcButton;
            return !::IsRectEmpty(&rect);
        }
        strip.right = rcButton.left - kButtonGap;
    }
    return false;
}

// The gap between the buttons belongs to neither of them, so a point there falls through to
// kAreaNone.
int HitTest(CVzPopupMenuWnd& menu, POINT ptClient)
{
    RECT rc;
    for (int nButton : {CVzPopupMenuWnd::kAreaFileButton2, CVzPopupMenuWnd::kAreaFileButton1})
        if (GetRect(menu, nButton, rc) && ::PtInRect(&rc, ptClient))
            return nButton;
    return CVzPopupMenuWnd::kAreaNone;
}

void Paint(CVzPopupMenuWnd& menu, CDC& dc, int nCurrentArea)
{
    for (int nButton : {CVzPopupMenuWnd::kAreaFileButton2, CVzPopupMenuWnd::kAreaFileButton1}) {
        RECT rc;
        if (!GetRect(menu, nButton, rc))
            continue;
        CVzRibbonFileButtonQueryData query(&menu, CodeOfArea(nButton), &dc);
        query.m_rcButton = rc;
        if (nButton == nCurrentArea) {
            query.m_nFlags |= CVzRibbonFileButtonQueryData::kHovered;
            // A negative key state means that the button is down; it is read at each painting, so
            // a press or release shows only once the strip is painted again.
            if (::GetKeyState(VK_LBUTTON) < 0)
                query.m_nFlags |= CVzRibbonFileButtonQueryData::kPushed;
        }
        query.Notify();
    }
}

int GetRequiredWidth(CVzPopupMenuWnd& menu)
{
    int nWidth = 0;
    for (int nButton : {CVzPopupMenuWnd::kAreaFileButton2, CVzPopupMenuWnd::kAreaFileButton1})
        if (HasButton(menu, nButton))
            nWidth += MeasuredWidth(menu, CodeOfArea(nButton)) + kButtonGap;
    // Widths of 60 and 50 need 60 + 5 + 50 + 5 + 7 = 127. CalcPopupSize takes 0 as no demand at
    // all.
    return nWidth ? nWidth + kStripRightInset : 0;
}

void Choose(CVzPopupMenuWnd& menu, int nArea)
{
    const DWORD dwCode = CodeOfArea(nArea);
    // Both window handles are copied while the menu still exists, because the invocation is sent
    // after the tree has closed.
    const HWND hWndCmdTarget = menu.GetCmdTarget(), hWndNotification = menu.GetNotificationWnd();
    menu.SetCurrentIndex(-1);
    menu.TakeSiteCapture();
    // The second button (a bar-owned file menu's exit) closes the menus at once, without their fade.
    if (nArea == CVzPopupMenuWnd::kAreaFileButton2)
        menu.SetTrackFlags(menu.GetTrackFlags() | CVzPopupMenuWnd::TPMX_CLOSING);
    // The menu may be deleted from here on.
    menu.CloseMenuTree(false);
    g_SoundPlayer->PlayMenuSound(CVzSoundPlayer::kSoundMenuCommand);
    // The record is built from the copied values alone and not from the menu, which may be gone by
    // now.
    CVzRibbonFileButtonInvocationData invocation(dwCode, hWndCmdTarget, hWndNotification);
    invocation.Notify();
}

} // namespace VzPopupMenuFileButtons
