// CVzComboBox: the themed frame painted over the system's own drawing through one off-screen
// buffer, hover tracking by timer and printing.
#include "toolkit/controls/combo/VzComboBox.h"

#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "framework/include/AfxWindowsX.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVzComboBox, CVzComboBoxBase)

namespace {

constexpr int kColorWindow = 5, kColorFace = 15, kColorFace3D = 1000;
constexpr DWORD kEdgeStyles = WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;

bool IsEditWindow(HWND hWnd)
{
    TCHAR szClass[8] = {};
    ::GetClassName(hWnd, szClass, 7);
    // Six characters take in the terminating null, so "Edit" matches in any case, while "EditBox",
    // cut to "EditBo" by the buffer limit, does not.
    return _tcsnicmp(szClass, _T("edit"), 6) == 0;
}

} // namespace

bool CVzComboBox::IsCursorInside() const
{
    // Both are screen coordinates, and only the rectangle counts: a window lying over the combo
    // does not make the cursor count as outside.
    CPoint point;
    CRect rcWindow;
    if (!::GetCursorPos(&point))
        return false;
    GetWindowRect(&rcWindow);
    return rcWindow.PtInRect(point) != FALSE;
}

COLORREF CVzComboBox::StripColor()
{
    const COLORREF clrBack = GetBkColor();
    // COLORREF(-1) means that the combo has no background colour of its own; the theme's colour
    // then depends on the enabled state.
    return clrBack != COLORREF(-1) ? clrBack : ThemeColor(IsWindowEnabled() ? kColorWindow : kColorFace);
}

CVzAnimationParameters* CVzComboBox::GetAnimationParameters(int) const
{
    return CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kNoAnimation);
}

void CVzComboBox::PaintComboFrame(bool bPushed, bool bHover, CDC* pDC)
{
    // When the animation paints the frame, nothing below runs, so the state images and
    // m_nLastVisualState stay as they are. Direct painting with a null pDC skips the animation.
    if (pDC != NULL && PaintAnimationFrame(*pDC))
        return;
    // Hover ticks pass no device context and paint straight to the window; WM_PAINT and printing
    // pass their off-screen buffer.
    CDC* pWindowDC = pDC == NULL ? GetDC() : NULL;
    CDC& dc = pDC != NULL ? *pDC : *pWindowDC;
    CRect rcClient;
    GetClientRect(&rcClient);
    const bool bEnabled = IsWindowEnabled() != FALSE;
    // An open list gives the pushed look even if the caller passes false.
    bool bPushedLook = bPushed || GetDroppedState();
    bool bHoverLook = bHover;
    // The caller's bHover is only a wish. A disabled combo gets neither look, and an open menu
    // takes the hover look away. With the cursor outside, focus decides instead: a combo whose
    // edit has the focus looks hovered even for bHover false.
    if (!bEnabled) {
        bPushedLook = false;
        bHoverLook = false;
    } else if (CVzPopupMenuWnd::stat_IsTopMenuOpen()) {
        bHoverLook = false;
    } else if (!IsCursorInside()) {
        bHoverLook = HasFocusWithin();
    }
    CVzPaintManager* pTheme = GetBridgePaintManager();
    // The low two bits hold the combo kind: 1 simple, 2 drop-down, 3 drop-down list.
    const DWORD dwKind = GetStyle() & 0x3;
    if (dwKind != CBS_SIMPLE) {
        const bool bRtl = (GetExStyle() & WS_EX_LEFTSCROLLBAR) != 0;
        // With a thumb width of 17 the strip is 19 pixels wide: in a client area 200 wide it spans
        // 181 to 200, or 0 to 19 when bRtl is set.
        const int cxStrip = ::GetSystemMetrics(SM_CXHTHUMB) + 2;
        CRect rcStrip = rcClient;
        if (bRtl)
            rcStrip.right = rcStrip.left + cxStrip;
        else
            rcStrip.left = rcStrip.right - cxStrip;
        const COLORREF clrStrip = StripColor();
        // The fill covers the button the system has drawn, before the theme paints its own.
        dc.FillSolidRect(&rcStrip, clrStrip);
        const HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD);
        if (!bEnabled && hWndChild != NULL && IsEditWindow(hWndChild)) {
            CRect rcEdit;
            ::GetWindowRect(hWndChild, &rcEdit);
            ScreenToClient(&rcEdit);
            // One pixel larger on each side, so Draw3dRect's one-pixel line runs just outside the
            // edit and paints over the border there in the strip's colour.
            rcEdit.InflateRect(1, 1);
            dc.Draw3dRect(&rcEdit, clrStrip, clrStrip);
        }
        CVzPaintManager::PAINTCOMBOFRAMEDATA data(this, rcClient, bHoverLook, bPushedLook, bEnabled, bRtl);
        pTheme->PaintComboFrame(dc, data);
    } else {
        if (m_hWndDropDownList != NULL && ::IsWindow(m_hWndDropDownList)) {
            CRect rcList;
            ::GetWindowRect(m_hWndDropDownList, &rcList);
            ScreenToClient(&rcList);
            // Leaves a margin in the window colour around the list: 3 pixels left, top and right,
            // 2 at the bottom.
            rcList.InflateRect(3, 3, 3, 2);
            dc.FillSolidRect(&rcList, ThemeColor(kColorWindow));
        }
        if (CVzComboEditCtrlHook* pEdit = GetEditCtrl()) {
            CRect rcEdit;
            pEdit->GetClientRect(&rcEdit);
            // The edit's client area is brought into the combo's coordinates, because dc draws in
            // those. An edit at 3,3 to 97,20 gets a frame from 0,0 to 100,23.
            pEdit->MapWindowPoints(this, &rcEdit);
            rcEdit.InflateRect(3, 3);
            const HWND hWndFocus = ::GetFocus();
            // Focus in the list counts too, since in a simple combo the edit and the list are used
            // as one control.
            const bool bFocus =
                hWndFocus != NULL && (hWndFocus == pEdit->m_hWnd || hWndFocus == m_hWndDropDownList);
            CVzPaintManager::PAINTCONTROLFRAMEDATA data(pEdit, rcEdit, true, false, bEnabled, bFocus,
                                                        (pEdit->GetStyle() & ES_READONLY) != 0);
            pTheme->PaintControlFrame(dc, data);
        }
    }
    if (dwKind != CBS_SIMPLE) {
        // Each condition has its own bit, so different looks never give the same number: cursor
        // inside with focus is 2 + 4 = 6, and 15 once the left button is down and bPushed is true
        // as well.
        const int nVisualState = ((m_nState & kStateLButtonDown) != 0 ? 1 : 0) + (IsCursorInside() ? 2 : 0) +
                                 (HasFocusWithin() ? 4 : 0) + (bPushed ? 8 : 0);
        if (nVisualState != m_nLastVisualState) {
            // The new look becomes the animation's next image; the first one is the previous as well.
            CVzBitmap& next = GetStateImage(true);
            // The copy is taken from the finished drawing, so this block has to stay after the
            // painting above. If it fails, no animation starts, but the state below is still
            // recorded.
            if (next.AssignFromDcArea(dc.m_hDC, rcClient)) {
                CVzBitmap& previous = GetStateImage(false);
                if (previous.IsEmpty())
                    previous.AssignFromOther(next);
                else if (CVzAnimationSite* pSite = GetAnimationSite())
                    pSite->StartAnimation(this, 0);
            }
        }
        m_nLastVisualState = nVisualState;
    }
    // Only the device context obtained here is released; one passed in stays the caller's.
    if (pWindowDC != NULL)
        ReleaseDC(pWindowDC);
}

void CVzComboBox::PaintSimpleBackground(CDC& dc, const RECT& rcClient)
{
    // The other kinds have no list inside their client area that needs a background around it.
    if ((GetStyle() & 0x3) != CBS_SIMPLE)
        return;
    // A theme that paints windows over their parent's background shows that background around the list.
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (pTheme != NULL && pTheme->QueryBackgroundTransparency(this, 0) && pTheme->PaintWindowBackground(true, dc, this))
        return;
    dc.FillSolidRect(&rcClient, ThemeColor(kColorFace3D));
}

void CVzComboBox::OnPaintCombo()
{
    // Comes before CPaintDC and GetClientRect, because taking the edges away with SWP_FRAMECHANGED
    // can change the size of the client area.
    if ((GetExStyle() & kEdgeStyles) != 0)
        ModifyStyleEx(kEdgeStyles, 0, SWP_FRAMECHANGED);
    CPaintDC dcPaint(this);
    // Keeps the buffer's contents off the edit and the list, which paint themselves.
    CVzPaintManager::stat_ExcludeChildAreas(dcPaint.GetSafeHdc(), m_hWnd);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Declared after dcPaint, so it is destroyed first, while the paint device context still
    // exists.
    CVzMemoryDC dc(&dcPaint, &rcClient);
    if (IsOwnerDrawn()) {
        CRect rcClip = rcClient;
        // Keeps the item drawing out of the scroll-bar-wide area at the right: with 17 pixels, a
        // client area 200 wide is clipped at 183. The clip is removed again before the frame is
        // painted.
        rcClip.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        dc.IntersectClipRect(&rcClip);
    }
    // The system draws into the device context passed in wParam, here the buffer. It must go
    // first, as the background and the frame are painted over its result.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    ::SelectClipRgn(dc.GetSafeHdc(), NULL);
    PaintSimpleBackground(dc, rcClient);
    PaintComboFrame(GetDroppedState() != FALSE, IsCursorInside(), &dc);
}

LRESULT CVzComboBox::OnPrint(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class prints first, so that the background and the frame are laid over its output.
    CVzComboBoxBase::WindowProc(message, wParam, lParam);
    CRect rcClient;
    GetClientRect(&rcClient);
    CVzMemoryDC dc(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), &rcClient,
                   CVzMemoryDC::MDCOPT_TO_MEMORY | CVzMemoryDC::MDCOPT_FILL_BITS);
    PaintSimpleBackground(dc, rcClient);
    PaintComboFrame(GetDroppedState() != FALSE, IsCursorInside(), &dc);
    // The children come last, or the background and the frame would cover them.
    if ((lParam & PRF_CHILDREN) != 0)
        CVzPaintManager::stat_PrintChildWindows(m_hWnd, message, dc.GetSafeHdc(), UINT(lParam), false);
    return 1;
}

// Paints on a change only: kStateHoverPainted remembers that the hover look is on the screen, so
// the ticks that follow every 100 ms draw nothing.
void CVzComboBox::OnHoverTick()
{
    if ((m_nState & kStateLButtonDown) != 0) {
        // No tracking while the button is held; the next mouse move over the combo starts the
        // timer again.
        KillTimer(kTimerHover);
        if ((m_nState & kStateHoverPainted) != 0) {
            PaintComboFrame(GetDroppedState() != FALSE, IsCursorInside(), NULL);
            m_nState &= BYTE(~kStateHoverPainted);
        }
    } else if (IsCursorInside() || HasFocusWithin()) {
        // Focus alone keeps the timer running, so that its loss is noticed by a later tick.
        if ((m_nState & kStateHoverPainted) == 0) {
            m_nState |= kStateHoverPainted;
            PaintComboFrame(GetDroppedState() != FALSE, true, NULL);
        }
    } else {
        KillTimer(kTimerHover);
        if ((m_nState & kStateHoverPainted) != 0) {
            // Neither cursor nor focus is left, so this paints the plain look, unless the list is
            // still open.
            PaintComboFrame(false, false, NULL);
            m_nState &= BYTE(~kStateHoverPainted);
        }
    }
}

LRESULT CVzComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // OnPaintCombo covers the client area through its buffer; erasing first would only make it
        // flicker.
        return TRUE;
    case WM_PAINT:
        OnPaintCombo();
        return 0;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        return OnPrint(message, wParam, lParam);
    case WM_SETCURSOR:
        // Used instead of WM_MOUSEMOVE because a child's WM_SETCURSOR is passed on to its parent,
        // so moves over the edit part arrive here as well.
        if (HIWORD(lParam) == WM_MOUSEMOVE) {
            const DWORD dwPos = ::GetMessagePos();
            CRect rcWindow;
            GetWindowRect(&rcWindow);
            // GET_X_LPARAM and GET_Y_LPARAM keep the sign, which matters on a monitor left of or
            // above the primary one, where coordinates are negative.
            if (rcWindow.PtInRect(CPoint(GET_X_LPARAM(dwPos), GET_Y_LPARAM(dwPos)))) {
                // Setting a timer under the same identifier restarts it, so repeated moves do not
                // pile up timers. The direct call that follows shows the hover look without
                // waiting for the first tick.
                SetTimer(kTimerHover, kHoverPeriod, NULL);
                OnHoverTick();
            }
        }
        return CVzComboBoxBase::WindowProc(message, wParam, lParam);
    case WM_TIMER: {
        if (wParam == kTimerHover) {
            OnHoverTick();
            return 0;
        }
        // The frame's state changes start animations on the combo's own timers; their ticks end them.
        LRESULT lResult = 0;
        if (FilterAnimationTimerMessage(lResult, m_hWnd, message, wParam, lParam))
            return lResult;
        return CVzComboBoxBase::WindowProc(message, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
        m_nState |= kStateLButtonDown;
        return CVzComboBoxBase::WindowProc(message, wParam, lParam);
    case WM_LBUTTONUP:
        m_nState &= BYTE(~kStateLButtonDown);
        Invalidate();
        return CVzComboBoxBase::WindowProc(message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT lResult = CVzComboBoxBase::WindowProc(message, wParam, lParam);
        // Whoever is notified of the focus change may destroy the combo during the base class's
        // processing.
        if (::IsWindow(m_hWnd))
            Invalidate();
        return lResult;
    }
    default:
        return CVzComboBoxBase::WindowProc(message, wParam, lParam);
    }
}

BOOL CVzComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The pushed look follows the dropped state, so it has to be painted anew when the list
    // closes.
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_CLOSEUP)
        Invalidate();
    return CVzComboBoxBase::OnChildNotify(message, wParam, lParam, pResult);
}
