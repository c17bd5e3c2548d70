// CVzColorPaletteWnd's input: presses and releases of the three buttons, the click action (a cell sets
// a current colour, a swatch can open the colour dialog), the tool tips and the window messages.
#include "toolkit/color/VzColorPaletteWnd.h"

#include "toolkit/color/VzColorDlg.h"
#include "toolkit/core/resources/VzResourceManager.h"

#include "framework/include/AfxWindowsX.h"

namespace {

// Turns mouse messages into clicks, dialogs and tool tips. A press records the hit item and
// buttons and captures the mouse; the release acts only if it lands on the same item with the same
// button, and both pass through the virtual OnCellClick. A cell click sets a current colour, while
// a swatch click may lead to the modal colour dialog. CancelTracking is the common reset, used by
// presses, releases, lost capture and size changes. Moves without a button down keep a single tool
// up to date for the item under the mouse.
constexpr TCHAR kDialogPositionEntry[] = _T("Position");
constexpr TCHAR kDialogColorModelEntry[] = _T("ColorModel");
constexpr int kTipMaxWidth = 250;

} // namespace

// ---- Press and release ----

void CVzColorPaletteWnd::TakeFocus()
{
    if ((m_dwPaletteStyle & kStyleFocusOnPress) == 0)
        return;
    const HWND hFocus = ::GetFocus();
    // Focus that already sits in a child window is left there.
    if (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus))
        SetFocus();
}

void CVzColorPaletteWnd::CancelTracking()
{
    // The state is cleared before ReleaseCapture, because that call sends WM_CAPTURECHANGED at
    // once and WindowProc comes back here.
    m_nPressedIndex = kHitNothing;
    m_dwPressedButtons = 0;
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    RemoveTip();
}

void CVzColorPaletteWnd::OnPress(DWORD dwButton, UINT nFlags, int x, int y)
{
    TakeFocus();
    // A second button ends the first one's press. With left held, pressing right leaves only
    // kButtonRight recorded; releasing left then fails the button test in OnRelease and cancels,
    // so neither button clicks.
    CancelTracking();
    CRect rect;
    COLORREF colour = 0;
    const int nIndex = HitTest(x, y, &rect, &colour);
    m_nPressedIndex = nIndex;
    if (nIndex == kHitNothing)
        return;
    // The button bits do not overlap MK_SHIFT (0x04) and MK_CONTROL (0x08), so Ctrl with the left
    // button is stored as 0x09.
    m_dwPressedButtons = dwButton | (nFlags & (MK_SHIFT | MK_CONTROL));
    // The index is already set here, so an override can read GetPressedIndex. Returning false
    // refuses the press: no capture is taken and the release does nothing.
    if (OnCellClick(nIndex, m_dwPressedButtons, true, x, y, rect, colour))
        SetMouseCapture(m_hWnd);
    else
        m_nPressedIndex = kHitNothing;
}

void CVzColorPaletteWnd::OnRelease(DWORD dwButton, int x, int y)
{
    CRect rect;
    COLORREF colour = 0;
    // Copied because CancelTracking wipes both members. It runs before the click action so that a
    // dialog opens with the capture released.
    const int nPressed = m_nPressedIndex;
    const DWORD dwButtons = m_dwPressedButtons;
    if (nPressed == kHitNothing || (dwButtons & dwButton) == 0 || HitTest(x, y, &rect, &colour) != nPressed) {
        CancelTracking();
        return;
    }
    CancelTracking();
    OnCellClick(nPressed, dwButtons, false, x, y, rect, colour);
}

// ---- Click action ----

bool CVzColorPaletteWnd::OnCellClick(int nIndex, DWORD dwButtons, bool bPress, int, int, const RECT&,
                                     COLORREF colour)
{
    // Accepting the press is enough; the action waits for the release, so dragging off the item
    // abandons it.
    if (bPress)
        return true;
    if (nIndex >= 0) {
        // The middle button matches neither test and changes nothing.
        if ((dwButtons & kButtonLeft) != 0)
            SetForegroundColor(colour, true);
        else if ((dwButtons & kButtonRight) != 0)
            SetBackgroundColor(colour, true);
        return true;
    }
    OnSwatchClick(nIndex, dwButtons);
    return true;
}

void CVzColorPaletteWnd::OnSwatchClick(int nIndex, DWORD dwButtons)
{
    const bool bLeft = (dwButtons & kButtonLeft) != 0, bRight = (dwButtons & kButtonRight) != 0;
    const bool bRightOpens = bRight && (m_dwPaletteStyle & kStyleDialogForBackground) != 0;
    // With this style a left click edits the swatch that was hit. Without it, left edits the
    // foreground whichever swatch was hit, provided kStyleDialogForForeground is set. A right
    // click can only edit the background. The default style 0x57 has none of the three dialog
    // bits, so no dialog opens.
    if ((m_dwPaletteStyle & kStyleDialogForClickedSwatch) != 0) {
        if (bLeft)
            EditColorInDialog(nIndex == kHitForeground);
        else if (bRightOpens)
            EditColorInDialog(false);
    } else if (bLeft && (m_dwPaletteStyle & kStyleDialogForForeground) != 0) {
        EditColorInDialog(true);
    } else if (bRightOpens) {
        EditColorInDialog(false);
    }
}

void CVzColorPaletteWnd::EditColorInDialog(bool bForeground)
{
    const COLORREF colour = bForeground ? m_clrForeground : m_clrBackground;
    CVzLocalResourceHelper resources;
    CVzColorDlg dialog(colour, colour, this);
    dialog.m_strSection = kDialogProfileSection;
    dialog.m_strEntryPosition = kDialogPositionEntry;
    dialog.m_strEntryColorModel = kDialogColorModelEntry;
    // OK with an unchanged colour is treated like Cancel.
    if (dialog.DoModal() != IDOK || dialog.m_clrNew == colour)
        return;
    // This test has to precede the setters: once the colour is current, IndexOfColor would find it
    // in the header swatch and it would not be appended. For the same reason a colour equal to a
    // displayed swatch is not added.
    if ((m_dwPaletteStyle & kStyleAppendChosen) != 0 && IndexOfColor(dialog.m_clrNew) == kHitNothing) {
        m_colors.Add(dialog.m_clrNew);
        UpdateScrollBars();
    }
    // The setters skip their own repaint, since the whole window is invalidated below to cover a
    // new cell as well.
    if (bForeground)
        SetForegroundColor(dialog.m_clrNew, false);
    else
        SetBackgroundColor(dialog.m_clrNew, false);
    Invalidate(TRUE);
}

// ---- Tool tips ----

void CVzColorPaletteWnd::GetTipText(CString& strText, int nIndex, int, int, const RECT&, COLORREF colour) const
{
    // COLORREF keeps red in its lowest byte, so the parts are taken out singly: RGB(255, 128, 0)
    // reads #FF8000. Swatches have negative indexes and get no position suffix.
    strText.Format(_T("#%02X%02X%02X"), GetRValue(colour), GetGValue(colour), GetBValue(colour));
    if (nIndex >= 0 && !m_colors.IsEmpty()) {
        CString strCount;
        strCount.Format(_T(" (%d/%d)"), nIndex, int(m_colors.GetSize()));
        strText += strCount;
    }
}

int CVzColorPaletteWnd::GetTipMaxWidth(const CString&) const
{
    return kTipMaxWidth;
}

void CVzColorPaletteWnd::RemoveTip()
{
    if (m_wndToolTip.m_hWnd == nullptr)
        return;
    // Only the tool is removed; the tip window stays for reuse by UpdateTip.
    m_wndToolTip.DelTool(this, kTipToolId);
    m_wndToolTip.Pop();
}

void CVzColorPaletteWnd::UpdateTip(int x, int y)
{
    const bool bButtonDown = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0 || (::GetKeyState(VK_RBUTTON) & 0x8000) != 0 ||
                             (::GetKeyState(VK_MBUTTON) & 0x8000) != 0;
    if (bButtonDown || (m_dwPaletteStyle & kStyleToolTips) == 0)
        return;
    // A tip that cannot be made only leaves this move without one.
    if (m_wndToolTip.m_hWnd == nullptr && !m_wndToolTip.Create(this))
        return;
    m_wndToolTip.Activate(TRUE);
    CRect rect;
    COLORREF colour = 0;
    const int nIndex = HitTest(x, y, &rect, &colour);
    CString strText;
    if (nIndex != kHitNothing)
        GetTipText(strText, nIndex, x, y, rect, colour);
    // An override of GetTipText can suppress the tip by leaving the text empty.
    if (strText.IsEmpty()) {
        RemoveTip();
        return;
    }
    m_wndToolTip.SetMaxTipWidth(-1);
    CString strCurrent;
    TOOLINFO info = {};
    if (m_wndToolTip.GetToolInfo(&info, this, kTipToolId)) {
        m_wndToolTip.GetText(strCurrent, this, kTipToolId);
        // An unchanged tip is left alone, so moves within one cell do not restart it. The
        // rectangle is compared too, as two cells may share a text.
        if (strCurrent == strText && CRect(info.rect) == rect)
            return;
        m_wndToolTip.DelTool(this, kTipToolId);
    }
    if (!m_wndToolTip.AddTool(this, strText, rect, kTipToolId)) {
        RemoveTip();
        return;
    }
    // A tool tip breaks lines only when a maximum width is set, so multi-line text needs one.
    if (strText.Find(_T('\r')) >= 0)
        m_wndToolTip.SetMaxTipWidth(GetTipMaxWidth(strText));
}

// ---- Messages ----

BOOL CVzColorPaletteWnd::PreTranslateMessage(MSG* pMsg)
{
    if ((m_dwPaletteStyle & kStyleToolTips) != 0 && m_wndToolTip.m_hWnd != nullptr)
        m_wndToolTip.RelayEvent(pMsg);
    return CVzScrollWnd::PreTranslateMessage(pMsg);
}

bool CVzColorPaletteWnd::DoMouseWheel(UINT nFlags, short zDelta, int x, int y)
{
    // Scrolling during a press would move another cell under the mouse.
    if (m_nPressedIndex != kHitNothing)
        return false;
    // No press is active here, so this mainly drops the tip, whose rectangle would no longer match
    // the scrolled cells.
    CancelTracking();
    return CVzScrollWnd::DoMouseWheel(nFlags, zDelta, x, y);
}

LRESULT CVzColorPaletteWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        OnPress(kButtonLeft, UINT(wParam), x, y);
        return 0;
    case WM_RBUTTONDOWN:
        OnPress(kButtonRight, UINT(wParam), x, y);
        return 0;
    case WM_MBUTTONDOWN:
        OnPress(kButtonMiddle, UINT(wParam), x, y);
        return 0;
    case WM_LBUTTONUP:
        OnRelease(kButtonLeft, x, y);
        return 0;
    case WM_RBUTTONUP:
        OnRelease(kButtonRight, x, y);
        return 0;
    case WM_MBUTTONUP:
        OnRelease(kButtonMiddle, x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // CS_DBLCLKS turns a quick second press into these messages. They start no press, so the
        // release that follows finds kHitNothing and only cancels.
        return 0;
    case WM_MOUSEMOVE:
        UpdateTip(x, y);
        return 0;
    case WM_CANCELMODE: {
        const LRESULT lResult = CVzScrollWnd::WindowProc(message, wParam, lParam);
        CancelTracking();
        return lResult;
    }
    case WM_CAPTURECHANGED: {
        const LRESULT lResult = CVzScrollWnd::WindowProc(message, wParam, lParam);
        // lParam is the window gaining the capture; taking it for this window must not end the
        // press just begun.
        if (HWND(lParam) != m_hWnd)
            CancelTracking();
        return lResult;
    }
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED: {
        const LRESULT lResult = CVzScrollWnd::WindowProc(message, wParam, lParam);
        // A new size can rearrange the columns, leaving the pressed index and the tip's rectangle
        // out of date.
        CancelTracking();
        if (message == WM_WINDOWPOSCHANGED && m_wndToolTip.m_hWnd != nullptr && IsWindowVisible())
            m_wndToolTip.SendMessage(WM_CANCELMODE);
        return lResult;
    }
    case WM_NOTIFY: {
        const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        // Raises the tip above other windows without moving or activating it; the base class still
        // receives the notification.
        if (pHeader != nullptr && pHeader->code == TTN_SHOW && pHeader->hwndFrom == m_wndToolTip.m_hWnd)
            m_wndToolTip.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    }
    default:
        break;
    }
    return CVzScrollWnd::WindowProc(message, wParam, lParam);
}
