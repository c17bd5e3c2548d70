/*
 * Runs a tip window that displays its text in a read-only rich edit child with one range of
 * characters in bold. ShowTip stores the text and the range, has the base class show the window,
 * then fills the child. WindowProc ties the child and its font to the window's life: WM_CREATE
 * makes both and WM_DESTROY gives them back. ApplyTextFormat runs again on sizing and showing, so
 * m_boldRange has to be set before the window is shown.
 */
#include "toolkit/formula/window/VzFormulaInplaceTipWnd.h"

#include "toolkit/formula/FormulaParameterTip.h"
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"

#include <richedit.h>

namespace
{
// The class exists once the rich edit library that registers it is loaded in the process; without
// it CreateTextWindow fails, and the tip window's creation with it.
constexpr LPCTSTR kRichEditClass = _T("RICHEDIT");
// Child, visible, disabled, clipping, read-only: the text is shown, never edited or focused.
constexpr DWORD kTextStyle = WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_READONLY;
// Room around the measured text for the rich edit's own inset.
constexpr int kTextInsetX = 6, kTextInsetY = 4;
} // namespace

CVzFormulaInplaceTipWnd::CVzFormulaInplaceTipWnd(CVzFormulaInplaceEdit& owner) : m_owner(owner)
{
    SetShapeKind(kShapeBelowNoIcon);
    // Shown at once and kept until the editor hides it: it follows the caret, not the pointer.
    m_nModeBits |= kModeImmediate;
}

// The window is destroyed here, while this class's WindowProc still receives WM_DESTROY and its
// members still exist.
CVzFormulaInplaceTipWnd::~CVzFormulaInplaceTipWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

bool CVzFormulaInplaceTipWnd::CreateTextFont(CFont& font, bool bBold)
{
    CFont* pThemeFont = GetTipFont();
    LOGFONT lf{};
    if (!pThemeFont || !pThemeFont->GetLogFont(&lf))
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    CClientDC dc(nullptr);
    // Twips are 1/1440 inch, so 180 twips at 96 dpi give 12 pixels; the minus sign asks for
    // character height rather than cell height. A zero width lets the font mapper choose the one
    // that suits this height.
    lf.lfHeight = -MulDiv(kTextTwips, dc.GetDeviceCaps(LOGPIXELSY), 1440);
    lf.lfWidth = 0;
    lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    return font.CreateFontIndirect(&lf) != FALSE;
}

bool CVzFormulaInplaceTipWnd::CreateTextWindow()
{
    const CRect rcText = GetTextRect();
    m_hWndText = ::CreateWindowEx(WS_EX_TRANSPARENT, kRichEditClass, _T(""), kTextStyle, rcText.left, rcText.top,
                                  rcText.Width(), rcText.Height(), m_hWnd, nullptr, ::GetModuleHandle(nullptr),
                                  nullptr);
    if (!m_hWndText || !CreateTextFont(m_textFont, false))
        return false;
    ::SendMessage(m_hWndText, WM_SETFONT, WPARAM(m_textFont.GetSafeHandle()), FALSE);
    ::SendMessage(m_hWndText, EM_SETBKGNDCOLOR, 0, LPARAM(::GetSysColor(COLOR_WINDOW)));
    return true;
}

CRect CVzFormulaInplaceTipWnd::GetTextRect() const
{
    CRect rc;
    GetClientRect(rc);
    // The shadow takes up the right and bottom edges of the client area. With a 100 x 30 client, a
    // shadow of 4 and margins of 1, the text gets (1, 1) to (95, 25).
    const int nShadow = const_cast<CVzFormulaInplaceTipWnd*>(this)->GetEffectiveShadowSize();
    rc.right -= nShadow;
    rc.bottom -= nShadow;
    rc.DeflateRect(m_rcMargins);
    return rc;
}

void CVzFormulaInplaceTipWnd::ApplyTextFormat(LPCTSTR pszText)
{
    if (!m_hWndText)
        return;
    ::SendMessage(m_hWndText, EM_HIDESELECTION, TRUE, 0);
    if (pszText)
        ::SetWindowText(m_hWndText, pszText);
    CHARFORMATW format{};
    format.cbSize = sizeof(format);
    // Starts from the editor's default format. Without an editor window the structure stays
    // zeroed, and the colour step below then supplies the window text colour.
    if (m_owner.GetSafeHwnd())
        m_owner.SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&format));
    LOGFONT lf{};
    m_textFont.GetLogFont(&lf);
    // The rich edit ignores a field whose mask bit is missing, so these bits are set whatever the
    // editor reported; with the effects cleared, they switch off bold, italic, underline and
    // strikeout.
    format.dwMask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_FACE;
    format.dwEffects &= ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT);
    // The text control is disabled, where an automatic colour would be the grey of disabled text.
    if (!(format.dwMask & CFM_COLOR) || (format.dwEffects & CFE_AUTOCOLOR)) {
        format.dwMask |= CFM_COLOR;
        format.dwEffects &= ~CFE_AUTOCOLOR;
        format.crTextColor = ::GetSysColor(COLOR_WINDOWTEXT);
    }
    format.yHeight = kTextTwips;
    lstrcpynW(format.szFaceName, lf.lfFaceName, LF_FACESIZE);
    ::SendMessage(m_hWndText, EM_SETSEL, 0, -1);
    ::SendMessage(m_hWndText, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
    // The whole text has just been made plain, which removes an earlier bold range. The mask is
    // now cut down to bold, so that face, size and colour stay as set. An empty range leaves
    // everything plain.
    if (m_boldRange.y > m_boldRange.x) {
        format.dwMask = CFM_BOLD;
        format.dwEffects = CFE_BOLD;
        ::SendMessage(m_hWndText, EM_SETSEL, m_boldRange.x, m_boldRange.y);
        ::SendMessage(m_hWndText, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
    }
    ::SendMessage(m_hWndText, EM_SETSEL, 0, 0);
}

// Measures the whole text in bold although just a part of it is shown so, which leaves room
// wherever the bold range lies. The font is selected out again before its destructor deletes it.
SIZE CVzFormulaInplaceTipWnd::MeasureContent(CDC& dc)
{
    CFont bold;
    if (!CreateTextFont(bold, true))
        return CVzPopupMenuTipWnd::MeasureContent(dc);
    CFont* pOld = dc.SelectObject(&bold);
    const CSize text = dc.GetTextExtent(GetText());
    dc.SelectObject(pOld);
    return {text.cx + kTextInsetX, text.cy + kTextInsetY};
}

void CVzFormulaInplaceTipWnd::ShowTip(const FormulaParameterTip& tip, const CRect& rcEditor)
{
    const CPoint boldRange(tip.nBoldStart, tip.nBoldEnd);
    // While the user types within one parameter, text and range stay the same, and hiding and
    // showing the tip again would make it flicker.
    if (m_hWnd && IsWindowVisible() && tip.strText == GetText() && boldRange == m_boldRange) {
        Invalidate();
        return;
    }
    Hide();
    SetText(tip.strText);
    // Set after Hide, because WM_DESTROY resets the range, and before ShowForRect, because sizing
    // and showing the window already format with it.
    m_boldRange = boldRange;
    // Below the editor's left edge, where the typing is. A pop-up's owner is the top-level window the
    // editor is in: naming the editor itself would make the tip a new window at every show.
    m_rcPlacement = rcEditor;
    CWnd* pOwner = m_owner.GetTopLevelParent();
    if (!pOwner || !ShowForRect(pOwner->GetSafeHwnd(), rcEditor))
        return;
    // An opaque tip shown at once is left to its caller to show.
    if (!IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
    // This call puts the new text into the child; the ones from WM_SIZE and WM_SHOWWINDOW pass
    // null and reformat what is there. It comes last because the child exists only once the window
    // does.
    ApplyTextFormat(GetText());
}

LRESULT CVzFormulaInplaceTipWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The base handles creation first; a -1 from either step makes the window's creation fail,
        // so no tip is left without its text child.
        if (CVzPopupMenuTipWnd::WindowProc(message, wParam, lParam) == -1 || !CreateTextWindow())
            return -1;
        return 0;
    case WM_MOUSEACTIVATE:
        // A click on the tip must not take the activation from the window the user is typing in.
        return MA_NOACTIVATE;
    case WM_SIZE:
        if (m_hWndText) {
            const CRect rc = GetTextRect();
            ::MoveWindow(m_hWndText, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
            ApplyTextFormat(nullptr);
        }
        break;
    case WM_SHOWWINDOW:
        if (wParam)
            ApplyTextFormat(nullptr);
        break;
    case WM_DESTROY:
        if (m_hWndText)
            ::DestroyWindow(m_hWndText);
        // The child goes before the font it uses, since WM_SETFONT does not hand over ownership.
        // Clearing the handle and the font lets a later WM_CREATE make both anew.
        m_hWndText = nullptr;
        m_textFont.DeleteObject();
        m_boldRange = CPoint(0, 0);
        break;
    default:
        break;
    }
    return CVzPopupMenuTipWnd::WindowProc(message, wParam, lParam);
}
