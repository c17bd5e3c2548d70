// CVzTabWnd, the general part. Sections: window class and creation; styles, orientation and fonts; the
// window procedure with the messages that are not painting or input; the paint-manager bridge.
// Items live in VzTabWndItems.cpp, the layout in VzTabWndLayout.cpp, painting in VzTabWndPaint.cpp,
// mouse input and selection in VzTabWndInput.cpp, drag reordering in VzTabWndDrag.cpp.
#include "toolkit/bars/tabs/VzTabWnd.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/tabs/VzTabStripMenu.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

IMPLEMENT_DYNCREATE(CVzTabWnd, CWnd)

const TCHAR CVzTabWnd::kWindowClassName[] = _T("VaraZER-TabWindow");

namespace {

// CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW.
constexpr UINT kClassStyle = 0x2B;

// The arrow is loaded once and kept. It is a shared system cursor, so nothing has to destroy it.
HCURSOR TabWindowCursor()
{
    static const HCURSOR hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    return hCursor;
}

} // namespace

// ---- Window class and creation ----

CVzTabWnd::CVzTabWnd()
{
    RegisterBridge(true);
}

CVzTabWnd::~CVzTabWnd()
{
    // The bridge goes first, because OnPaintManagerChanged walks the items that the next line
    // removes. RemoveAllItems is virtual, but from a destructor the call reaches CVzTabWnd's own
    // version; derived parts are already gone.
    UnregisterBridge();
    RemoveAllItems();
    m_iconItemClose.Empty();
    if (m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.DestroyWindow();
}

// Succeeds at once when the class exists, so Create and PreCreateWindow can both call it for every
// strip. DefWindowProc is only the starting procedure: MFC subclasses the window while it is being
// created, and messages then reach WindowProc.
bool CVzTabWnd::RegisterWindowClass()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wc = {};
    if (::GetClassInfo(hInstance, kWindowClassName, &wc))
        return true;
    wc.style = kClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = hInstance;
    wc.hCursor = TabWindowCursor();
    wc.lpszClassName = kWindowClassName;
    return ::RegisterClass(&wc) != 0;
}

BOOL CVzTabWnd::Create(CWnd* pParentWnd, const RECT& rect, UINT nDlgCtrlID, DWORD dwWindowStyle, DWORD dwTabStyle,
                       CCreateContext* pContext)
{
    if (!RegisterWindowClass())
        return FALSE;
    // Both the flag and the tab style must be set before CWnd::Create. MFC calls PreSubclassWindow
    // during creation, and without the flag it would replace dwTabStyle with the low word of the
    // window style and run the initialization a second time.
    m_nStateFlags |= kStateCreated;
    m_dwTabWndStyle = dwTabStyle;
    if (!CWnd::Create(kWindowClassName, nullptr, dwWindowStyle, rect, pParentWnd, nDlgCtrlID, pContext))
        return FALSE;
    if (!InitAfterCreate())
        AfxThrowMemoryException();
    return TRUE;
}

// The class name is written after the base call so that it replaces whatever class the base filled
// in, and the strip gets its own class by any creation path.
BOOL CVzTabWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterWindowClass() || !CWnd::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

void CVzTabWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if (m_nStateFlags & kStateCreated)
        return;
    // A window from a dialog template carries its tab style in the low word of its window style.
    const DWORD dwStyle = DWORD(::GetWindowLong(m_hWnd, GWL_STYLE));
    // A template style of 0x50010004 gives tab style 0x0004, kStyleFit, and leaves 0x50010000 as
    // the window style. Tab styles from 0x00010000 up cannot come this way and have to be set with
    // ModifyStyle.
    m_dwTabWndStyle = dwStyle & 0xFFFF;
    ::SetWindowLong(m_hWnd, GWL_STYLE, LONG(dwStyle & ~DWORD(0xFFFF)));
    if (!InitAfterCreate())
        AfxThrowMemoryException();
}

// Last step of both creation paths; it fails only when the tool-tip control cannot be created, and
// the callers turn that into a memory exception. An override has to return true for the strip to
// come up.
bool CVzTabWnd::InitAfterCreate()
{
    EnableToolTips(TRUE);
    if (IsTooltipEnabled()) {
        if (!m_wndToolTip.GetSafeHwnd() && !m_wndToolTip.Create(this))
            return false;
        m_wndToolTip.Activate(TRUE);
    }
    UpdateTabWnd(false);
    return true;
}

// ---- Styles, orientation and fonts ----

DWORD CVzTabWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, bool bRedraw)
{
    const DWORD dwOld = m_dwTabWndStyle;
    // Removal comes before adding, so a bit present in both masks ends up set. Only the strip's
    // own style word changes here, not the Windows style that CWnd::ModifyStyle works on.
    m_dwTabWndStyle = (m_dwTabWndStyle & ~dwRemove) | dwAdd;
    // A fitted strip starts from offset zero; an offset left from scrolling would otherwise go
    // into the layout that follows.
    if (m_dwTabWndStyle & kStyleFit)
        m_nScrollPos = 0;
    UpdateTabWnd(bRedraw);
    return dwOld;
}

DWORD CVzTabWnd::ModifyTabWndStyleEx(DWORD dwRemove, DWORD dwAdd, bool bRedraw)
{
    const DWORD dwOld = m_dwTabWndStyleEx;
    m_dwTabWndStyleEx = (m_dwTabWndStyleEx & ~dwRemove) | dwAdd;
    UpdateTabWnd(bRedraw);
    return dwOld;
}

int CVzTabWnd::SetOrientation(int nOrientation, bool bRedraw)
{
    const int nOld = GetOrientation();
    // Only the two low bits count, so 5 is taken as 1. The update inside ModifyStyle runs without
    // redraw, and the caller's bRedraw applies to the update after it.
    ModifyStyle(kStyleOrientationMask, DWORD(nOrientation) & kStyleOrientationMask, false);
    UpdateTabWnd(bRedraw);
    return nOld;
}

// Takes the first source that exists: the font from OnQueryFont, then the theme font for this
// weight and orientation, then the stock GUI font. With a queried font, bBold and nOrientation
// have no effect. A negative nOrientation means the strip's current one.
void CVzTabWnd::GetItemFont(CFont& font, bool bBold, int nOrientation) const
{
    LOGFONT lf = {};
    if (HFONT hQueried = OnQueryFont()) {
        ::GetObject(hQueried, sizeof(lf), &lf);
    } else {
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        if (nOrientation < 0)
            nOrientation = GetOrientation();
        bBold = bBold && IsSelectedItemBold();
        CFont* pSource = nullptr;
        if (nOrientation <= 1) {
            pSource = bBold ? &pTheme->fontBold : &pTheme->fontNormal;
        } else {
            // Vertical items read downwards from their top; the inverted style reads upwards.
            const bool bInverted = (m_dwTabWndStyle & kStyleInvertVertText) != 0;
            if (bBold)
                pSource = bInverted ? &pTheme->fontBoldVertLeft : &pTheme->fontBoldVertRight;
            else
                pSource = bInverted ? &pTheme->fontNormalVertLeft : &pTheme->fontNormalVertRight;
        }
        HGDIOBJ hSource = pSource->GetSafeHandle() ? pSource->GetSafeHandle() : ::GetStockObject(DEFAULT_GUI_FONT);
        ::GetObject(hSource, sizeof(lf), &lf);
    }
    // The caller receives a font of its own made from the LOGFONT, so the source handle is never
    // shared. Deleting first lets one CFont be passed in repeatedly; it must not be selected into
    // a device context at that time.
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

// ---- Window procedure ----

LRESULT CVzTabWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    static const UINT nMsgQueryRepositionCalcEffect =
        ::RegisterWindowMessage(_T("CVzControlBar::g_nMsgQueryRepositionCalcEffect"));
    switch (message) {
    case WM_PAINT: {
        // BeginPaint runs even for an empty client area, because it validates the update region;
        // without it Windows would keep sending WM_PAINT.
        PAINTSTRUCT ps;
        CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        CRect rcClient;
        GetClientRect(&rcClient);
        if (!rcClient.IsRectEmpty())
            DoPaint(pDC, rcClient);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CRect rcClient;
        GetClientRect(&rcClient);
        DoPaint(CDC::FromHandle(HDC(wParam)), rcClient);
        return 1;
    }
    case WM_ERASEBKGND:
        // Reporting the background as erased keeps it from being filled ahead of WM_PAINT, which
        // would flicker.
        return 1;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // A hidden strip skips the layout work here and catches up in WM_SHOWWINDOW when it is
        // shown.
        if (IsWindowVisible()) {
            HideTips();
            UpdateTabWnd(true);
        }
        return lResult;
    }
    case WM_SHOWWINDOW: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (wParam)
            UpdateTabWnd(true);
        return lResult;
    }
    case WM_SETFONT:
        m_hFont = HFONT(wParam);
        UpdateTabWnd(true);
        if (lParam)
            Invalidate();
        return 0;
    case WM_GETFONT:
        return LRESULT(m_hFont);
    case WM_SIZEPARENT:
        return OnSizeParent(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        const bool bDown = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
        // Relies on the numeric order of the mouse messages: left 0x201 to 0x203, right 0x204 to
        // 0x206, middle from 0x207. WM_RBUTTONUP, 0x205, fails the first test and passes the
        // second, giving kButtonRight.
        const int nButton = message <= WM_LBUTTONDBLCLK   ? kButtonLeft
                            : message <= WM_RBUTTONDBLCLK ? kButtonRight
                                                          : kButtonMiddle;
        // The casts to short keep the sign: while the mouse is captured a point left of the strip
        // arrives as, say, 0xFFFB and must become -5, not 65531.
        if (OnMouseClickMsg(CPoint(short(LOWORD(lParam)), short(HIWORD(lParam))), bDown, nButton, UINT(wParam)))
            return 0;
        break;
    }
    case WM_MOUSEMOVE:
        OnMouseMoveMsg(UINT(wParam), CPoint(short(LOWORD(lParam)), short(HIWORD(lParam))));
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_CONTEXTMENU:
        // The class has CS_DBLCLKS, so the second press of a quick pair arrives as a double click
        // and ends here, not in OnMouseClickMsg. Stopping WM_CONTEXTMENU keeps DefWindowProc from
        // passing it on to the parent.
        return 0;
    case WM_MOUSEACTIVATE: {
        // The strip never takes the focus; the window the user works in keeps it.
        HWND hWndTop = ::GetAncestor(m_hWnd, GA_ROOT);
        // When another window is in the foreground, focusing the parent brings the strip's own
        // top-level window forward, since MA_NOACTIVATE alone would leave it behind. If it is
        // already in front, the focus stays untouched.
        if (!hWndTop || ::GetForegroundWindow() != ::GetLastActivePopup(hWndTop))
            if (HWND hWndParent = ::GetParent(m_hWnd))
                ::SetFocus(hWndParent);
        return MA_NOACTIVATE;
    }
    case WM_SETFOCUS:
        if (HWND hWndParent = ::GetParent(m_hWnd))
            ::SetFocus(hWndParent);
        return 0;
    case WM_CAPTURECHANGED: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        OnCaptureChangedMsg(HWND(lParam));
        return lResult;
    }
    case WM_CANCELMODE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        OnCancelModeMsg();
        return lResult;
    }
    case WM_TIMER:
        // Other timer ids go on to the base procedure.
        if (wParam == kTimerScroll || wParam == kTimerDelayedSelect) {
            OnTimerTick(UINT_PTR(wParam));
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // Customize mode and the frame's help mode keep their own cursors.
        if (IsTabStripInCustomizeMode(m_hWnd) || CVzControlBar::stat_IsFrameInHelpMode(this))
            return FALSE;
        if (HCURSOR hCursor = TabWindowCursor()) {
            ::SetCursor(hCursor);
            return TRUE;
        }
        break;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        Invalidate();
        return lResult;
    }
    case WM_NOTIFY: {
        const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (pHeader && m_wndToolTip.GetSafeHwnd() && pHeader->hwndFrom == m_wndToolTip.GetSafeHwnd() &&
            pHeader->code == TTN_SHOW)
            ::SetWindowPos(pHeader->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    }
    default:
        // Registered message numbers are known only at run time and cannot be case labels, so they
        // are compared here.
        if (message == CVzContentExpandWnd::g_nMsgPaintItemContent) {
            const auto* pData = reinterpret_cast<const CVzContentExpandWnd::PAINTITEMCONTENTDATA*>(wParam);
            return pData && pData->m_pDC && PaintDraggedItem(*pData->m_pDC, CRect(pData->m_rcItem));
        }
        // The dynamic bar site's frame query: MDI strips ask not to be sized with the frame's bars.
        if (message == nMsgQueryRepositionCalcEffect) {
            auto* pQuery = reinterpret_cast<CVzControlBar::QueryRepositionCalcEffectData*>(wParam);
            if (m_bExcludeFromFrameQuery && pQuery && pQuery->IsQueryOnly() && pQuery->m_pParent &&
                pQuery->m_pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
                pQuery->SetExcludeFromQuery(true);
            return 0;
        }
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CVzTabWnd::PreTranslateMessage(MSG* pMsg)
{
    // Events are relayed to the tool-tip control only while no menu tip window is in use, so that
    // two tips do not appear for one item.
    if (IsTooltipEnabled() && !GetTipWnd() && m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- Paint-manager bridge ----

void CVzTabWnd::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (CVzCmdIcon* pIcon = m_arrItems[i]->GetIconPtr())
            pIcon->DropGeneratedStateImages();
    m_nStateFlags |= kStateLayoutDirty;
    // Icons and layout are refreshed for any theme passed in, but the window is repainted only
    // when that theme is the current one. SWP_FRAMECHANGED makes Windows send WM_WINDOWPOSCHANGED
    // although nothing moves, and for a visible strip that handler runs UpdateTabWnd.
    if (m_hWnd && pTheme == g_PaintManagerHolder.GetPaintManager()) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                           SWP_NOACTIVATE);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}
