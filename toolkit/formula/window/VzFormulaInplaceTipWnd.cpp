#include "toolkit/formula/window/VzFormulaInplaceTipWnd.h"

#include "toolkit/formula/FormulaParameterTip.h"
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"

#include <richedit.h>

namespace
{
constexpr LPCTSTR kRichEditClass = _T("RICHEDIT");
// Child, visible, disabled, clipping, read-only: the text is shown, never edited or focused.
constexpr DWORD kTextStyle = WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_READONLY;
} // namespace

CVzFormulaInplaceTipWnd::~CVzFormulaInplaceTipWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

bool CVzFormulaInplaceTipWnd::CreateTip(CVzFormulaInplaceEdit& owner)
{
    const LPCTSTR pszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                                 ::GetSysColorBrush(COLOR_WINDOW));
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, pszClass, _T(""), WS_POPUP | WS_BORDER,
                  CRect(0, 0, 10, 10), owner.GetTopLevelParent(), 0))
        return false;
    const CRect rcText = GetTextRect();
    m_hWndText = ::CreateWindowEx(WS_EX_TRANSPARENT, kRichEditClass, _T(""), kTextStyle, rcText.left, rcText.top,
                                  rcText.Width(), rcText.Height(), m_hWnd, nullptr, ::GetModuleHandle(nullptr),
                                  nullptr);
    if (!m_hWndText) {
        DestroyWindow();
        return false;
    }
    LOGFONT lf{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    m_font.CreateFontIndirect(&lf);
    ::SendMessage(m_hWndText, WM_SETFONT, WPARAM(m_font.GetSafeHandle()), FALSE);
    ::SendMessage(m_hWndText, EM_SETBKGNDCOLOR, 0, LPARAM(::GetSysColor(COLOR_INFOBK)));
    return true;
}

CRect CVzFormulaInplaceTipWnd::GetTextRect() const
{
    CRect rc;
    GetClientRect(rc);
    rc.DeflateRect(kMargin, kMargin);
    return rc;
}

void CVzFormulaInplaceTipWnd::ApplyTextFormat(LPCTSTR pszText)
{
    if (!m_hWndText)
        return;
    ::SendMessage(m_hWndText, EM_HIDESELECTION, TRUE, 0);
    if (pszText)
        ::SetWindowText(m_hWndText, pszText);
    LOGFONT lf{};
    m_font.GetLogFont(&lf);
    CHARFORMATW format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_FACE | CFM_COLOR;
    format.yHeight = kTextTwips;
    format.crTextColor = ::GetSysColor(COLOR_INFOTEXT);
    lstrcpynW(format.szFaceName, lf.lfFaceName, LF_FACESIZE);
    ::SendMessage(m_hWndText, EM_SETSEL, 0, -1);
    ::SendMessage(m_hWndText, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
    if (m_boldRange.y > m_boldRange.x) {
        format.dwMask = CFM_BOLD;
        format.dwEffects = CFE_BOLD;
        ::SendMessage(m_hWndText, EM_SETSEL, m_boldRange.x, m_boldRange.y);
        ::SendMessage(m_hWndText, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
    }
    ::SendMessage(m_hWndText, EM_SETSEL, 0, 0);
}

void CVzFormulaInplaceTipWnd::ShowTip(const FormulaParameterTip& tip, const CRect& rcEditor)
{
    const CPoint boldRange(tip.nBoldStart, tip.nBoldEnd);
    if (IsWindowVisible() && tip.strText == m_strText && boldRange == m_boldRange) {
        Invalidate();
        return;
    }
    ShowWindow(SW_HIDE);
    m_strText = tip.strText;
    m_boldRange = boldRange;
    // Sized for the text at the tip's size with the bold part bold: measured with a bold font.
    CClientDC dc(this);
    LOGFONT lf{};
    m_font.GetLogFont(&lf);
    lf.lfHeight = -MulDiv(kTextTwips, dc.GetDeviceCaps(LOGPIXELSY), 1440);
    lf.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&lf);
    CFont* pOld = dc.SelectObject(&bold);
    const CSize text = dc.GetTextExtent(m_strText);
    dc.SelectObject(pOld);
    const CRect rcWindow(rcEditor.left, rcEditor.bottom, rcEditor.left + text.cx + 8 + 2 * kMargin,
                         rcEditor.bottom + text.cy + 6 + 2 * kMargin);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rcWindow.left, rcWindow.top, rcWindow.Width(), rcWindow.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ApplyTextFormat(m_strText);
}

LRESULT CVzFormulaInplaceTipWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_SIZE:
        if (m_hWndText) {
            const CRect rc = GetTextRect();
            ::MoveWindow(m_hWndText, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
            ApplyTextFormat(nullptr);
        }
        break;
    case WM_DESTROY:
        if (m_hWndText)
            ::DestroyWindow(m_hWndText);
        m_hWndText = nullptr;
        m_boldRange = CPoint(0, 0);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
