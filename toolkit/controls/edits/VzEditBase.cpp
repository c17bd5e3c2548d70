// CVzEditBase: construction, colours, cue text, tool tips and the message dispatch. Keys are in
// VzEditBaseKeys.cpp, the edit commands and context menu in VzEditBaseCommands.cpp, the frame painting
// in VzEditBaseFrame.cpp.
#include "toolkit/controls/edits/VzEditBase.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <olectl.h>

// Passes an edit's messages through WindowProc first, where key handling, a running Alt+digits
// entry and the read-only state may swallow them, and then on to the base class and the message
// map for painting, reflected colours and the context menu. Colours left at COLORREF(-1) come from
// the theme. The tool tip window is created on first need, by a translated message or by
// SetTooltipText, and holds one tool whose text is replaced. An edit on a tool bar fetches the
// bar's tip text and shows it in this same window.
IMPLEMENT_DYNCREATE(CVzEditBase, CEdit)

BEGIN_MESSAGE_MAP(CVzEditBase, CEdit)
ON_WM_PAINT()
ON_WM_CONTEXTMENU()
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HWND CVzEditBase::g_hWndAltNumEntry = NULL;

namespace {

// Theme colour ids of edits: the face behind read-only and disabled text, and disabled text.
constexpr int kColorFace = 1000;
constexpr int kColorDisabledText = 1017;
constexpr UINT kRedrawWithFrame =
    RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME;
// The cue text keeps clear of the edit's own margins.
constexpr int kCueInsetX = 3;
constexpr int kCueInsetY = 1;

} // namespace

// ---- construction ----

CVzEditBase::CVzEditBase()
{
    EnableToolTips(TRUE);
    RegisterBridge(true);
}

CVzEditBase::~CVzEditBase()
{
    UnregisterBridge();
    // Compared by handle, so that destroying one edit does not drop the entry running in another.
    if (g_hWndAltNumEntry != NULL && g_hWndAltNumEntry == m_hWnd)
        g_hWndAltNumEntry = NULL;
}

// ---- colours ----

bool CVzEditBase::QueryEnabled() const
{
    if (IsWindowEnabled())
        return true;
    // An edit inside an ActiveX control that is being designed stays enabled-looking; telling that
    // needs the container's ambient user mode, which this framework does not host.
    return false;
}

COLORREF CVzEditBase::GetBackgroundColor() const
{
    return m_clrBackground;
}

COLORREF CVzEditBase::GetTextColor() const
{
    return m_clrText;
}

// The text is passed so that an override can choose the width by it; SetTooltipText asks only for
// texts with a carriage return.
int CVzEditBase::GetTooltipMaxWidth(LPCTSTR) const
{
    return kTooltipMaxWidth;
}

void CVzEditBase::SetBackgroundColor(COLORREF color)
{
    m_clrBackground = color;
    if (GetSafeHwnd() != NULL)
        ::RedrawWindow(m_hWnd, NULL, NULL, kRedrawWithFrame);
}

void CVzEditBase::SetTextColor(COLORREF color)
{
    m_clrText = color;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

void CVzEditBase::SetCueText(LPCTSTR lpszText)
{
    // Null counts as empty, and an empty cue text makes OnPaint stop after the normal painting.
    m_strCueText = lpszText != NULL ? lpszText : _T("");
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

HBRUSH CVzEditBase::CtlColor(CDC* pDC, UINT nCtlColor)
{
    // A null brush declines the reflected message and leaves the colours to the parent.
    // CTLCOLOR_STATIC has to be accepted because read-only and disabled edits ask for their
    // colours that way.
    if (nCtlColor != CTLCOLOR_MSGBOX && nCtlColor != CTLCOLOR_EDIT && nCtlColor != CTLCOLOR_STATIC)
        return NULL;
    CVzPaintManager* pTheme = GetBridgePaintManager();
    const bool bEnabled = QueryEnabled();
    COLORREF clrText = GetTextColor();
    if (clrText == COLORREF(-1))
        clrText = pTheme->ColorByIndex(bEnabled ? COLOR_WINDOWTEXT : kColorDisabledText, this);
    COLORREF clrBack = GetBackgroundColor();
    // Read-only changes the background alone: an enabled read-only edit has normal window text on
    // the face colour, while a disabled one also gets the disabled text colour.
    if (clrBack == COLORREF(-1))
        clrBack = pTheme->ColorByIndex(IsReadOnly() || !bEnabled ? kColorFace : COLOR_WINDOW, this);
    pDC->SetBkColor(clrBack);
    pDC->SetTextColor(clrText);
    // The system paints with the returned handle after this call, so the brush has to live in a
    // member. It is rebuilt only when the colour differs from the one it was made with, or when
    // there is no brush yet.
    if (clrBack != m_clrBrush || m_brush.GetSafeHandle() == NULL) {
        m_brush.DeleteObject();
        m_brush.CreateSolidBrush(clrBack);
        m_clrBrush = clrBack;
    }
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

// ---- cue text ----

void CVzEditBase::OnPaint()
{
    // The edit paints itself first, which also validates the update region; the cue is then drawn
    // over it through a client DC, as a paint DC would now have nothing left to paint.
    Default();
    if (m_strCueText.IsEmpty() || GetWindowTextLength() != 0 || ::GetFocus() == m_hWnd)
        return;
    CVzPaintManager* pTheme = GetBridgePaintManager();
    LOGFONT lf = {};
    pTheme->fontNormal.GetLogFont(&lf);
    lf.lfItalic = TRUE;
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    CClientDC dc(this);
    CRect rcText;
    GetClientRect(&rcText);
    // Negative amounts shrink the rectangle: a client area of 100 by 20 leaves (3, 1) to (97, 19).
    rcText.InflateRect(-kCueInsetX, -kCueInsetY);
    CFont* pOldFont = dc.SelectObject(&font);
    const COLORREF clrOld = dc.SetTextColor(pTheme->ColorByIndex(COLOR_GRAYTEXT, this));
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    // Not single-line: a hint keeps its line breaks and starts at the top of the inset rectangle.
    dc.DrawText(m_strCueText, &rcText, DT_END_ELLIPSIS | DT_VCENTER);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOld);
    // The old font goes back before the local one is destroyed, since a font should not be deleted
    // while selected into a DC.
    dc.SelectObject(pOldFont);
}

// ---- tool tips ----

void CVzEditBase::CreateTooltipIfNeeded()
{
    if (m_wndTooltip.GetSafeHwnd() != NULL)
        return;
    // Starts inactive, so that no tip shows until SetTooltipText has supplied a text.
    if (m_wndTooltip.Create(this))
        m_wndTooltip.Activate(FALSE);
}

void CVzEditBase::ActivateTooltip(bool bActivate)
{
    if (m_wndTooltip.GetSafeHwnd() != NULL && m_wndTooltip.GetToolCount() != 0)
        m_wndTooltip.Activate(bActivate);
}

void CVzEditBase::SetTooltipText(LPCTSTR lpszText, bool bActivate)
{
    // An empty text is ignored and the previous tip stays; to hide a tip, call
    // ActivateTooltip(false).
    if (lpszText == NULL || *lpszText == 0)
        return;
    CreateTooltipIfNeeded();
    if (m_wndTooltip.GetSafeHwnd() == NULL)
        return;
    // The tool is added only once, because the update below finds it by window and kTooltipId.
    if (m_wndTooltip.GetToolCount() == 0) {
        CRect rcClient;
        GetClientRect(&rcClient);
        m_wndTooltip.AddTool(this, lpszText, &rcClient, kTooltipId);
    }
    CancelToolTips();
    m_wndTooltip.UpdateTipText(lpszText, this, kTooltipId);
    // A width of -1 keeps the tip on one line. A tool tip honours line breaks only once a maximum
    // width is set, hence the second call for texts with a carriage return.
    m_wndTooltip.SetMaxTipWidth(-1);
    if (_tcschr(lpszText, _T('\r')) != NULL)
        m_wndTooltip.SetMaxTipWidth(GetTooltipMaxWidth(lpszText));
    m_wndTooltip.Activate(bActivate);
}

BOOL CVzEditBase::PreTranslateMessage(MSG* pMsg)
{
    // While a toolkit menu is open no mouse message reaches the tool tip, so none pops up over the
    // menu.
    if (!CVzPopupMenuWnd::stat_IsTopMenuOpen()) {
        CreateTooltipIfNeeded();
        if (m_wndTooltip.GetSafeHwnd() != NULL)
            m_wndTooltip.RelayEvent(pMsg);
    }
    return CEdit::PreTranslateMessage(pMsg);
}

INT_PTR CVzEditBase::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CVzToolControlBar* pBar = DYNAMIC_DOWNCAST(CVzToolControlBar, GetParent());
    if (pBar == NULL)
        return CEdit::OnToolHitTest(point, pTI);
    // An edit on a tool bar shows the bar's tip for it.
    CPoint ptBar = point;
    MapWindowPoints(pBar, &ptBar, 1);
    // The bar gets the structure in its own terms, window and coordinates alike; both fields are
    // put back afterwards because the caller's structure describes this edit.
    const HWND hWndOld = pTI->hwnd;
    const RECT rcOld = pTI->rect;
    MapWindowPoints(pBar, &pTI->rect);
    pTI->hwnd = pBar->m_hWnd;
    const INT_PTR nHit = pBar->OnToolHitTest(ptBar, pTI);
    pTI->hwnd = hWndOld;
    pTI->rect = rcOld;
    // The text is heap memory that this method must free, after it has been shown.
    // LPSTR_TEXTCALLBACK is a marker and not a pointer, so it must never reach free.
    if (pTI->lpszText != NULL && pTI->lpszText != LPSTR_TEXTCALLBACK) {
        if (nHit != -1 && (m_wndTooltip.GetSafeHwnd() == NULL || !m_wndTooltip.IsWindowVisible())) {
            CVzEditBase* pThis = const_cast<CVzEditBase*>(this);
            pThis->SetTooltipText(pTI->lpszText, true);
            pThis->ActivateTooltip(true);
        }
        free(pTI->lpszText);
        pTI->lpszText = NULL;
    }
    // Reports no hit even when the bar had one: the tip is already shown by the edit's own window,
    // and a hit would make the framework show another.
    return -1;
}

// ---- rich-edit selection ----

void CVzEditBase::SetSelCharRange(const CHARRANGE& range)
{
    // A rich-edit message; a plain edit control does not know it.
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CVzEditBase::SetSelCharRangeStartEnd(LONG nStart, LONG nEnd)
{
    const CHARRANGE range = {nStart, nEnd};
    SetSelCharRange(range);
}

// ---- dispatch ----

LRESULT CVzEditBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
        // Read before the flag is cleared. The next key message of any kind uses the flag up, so
        // it cannot linger and exempt a later Delete typed by the user.
        const bool bOwnDeleteKey = IsOwnDeleteKeyNext(message, wParam);
        m_bOwnDeleteKeyNext = false;
        // The edit's own Delete skips only the clipboard shortcuts; the Alt entry still gets to
        // see it.
        if ((!bOwnDeleteKey && HandleClipboardKey(message, wParam)) ||
            HandleAltEntryKey(message, wParam, lParam))
            return 0;
        break;
    }
    case WM_DESTROY:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_KILLFOCUS:
    case WM_SHOWWINDOW:
    case WM_SETTINGCHANGE:
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_DISPLAYCHANGE:
    case EM_SETSEL:
    case EM_REPLACESEL:
    case EM_UNDO:
    case EM_REDO:
    case WM_PASTE:
        // Focus, window, selection or text is changing, so digits collected so far must not turn
        // into a character afterwards. The message itself goes on to the base.
        CancelAltEntry();
        break;
    case WM_STYLECHANGED:
        if (wParam == WPARAM(GWL_STYLE) &&
            (reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew & ES_READONLY) != 0)
            CancelAltEntry();
        break;
    case WM_SYSCHAR:
        // The digits of an Alt+digits entry are the entry's: left alone they would open the menu bar.
        if ((m_nOptions & kOptAltNumInProgress) != 0)
            return 0;
        [[fallthrough]];
    case WM_CHAR:
        // A negative key state means the key is down. Characters typed with Ctrl pass even in a
        // read-only edit, so that Ctrl+C, which arrives as character 3, still reaches the control.
        if (IsReadOnly() && ::GetKeyState(VK_CONTROL) >= 0)
            return 0;
        break;
    case WM_NOTIFY: {
        const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        // Raises the edit's own tip above other windows without activating it, which would take
        // the focus from the edit.
        if (pHeader->code == TTN_SHOW && m_wndTooltip.GetSafeHwnd() != NULL &&
            pHeader->hwndFrom == m_wndTooltip.m_hWnd)
            m_wndTooltip.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        break;
    }
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
