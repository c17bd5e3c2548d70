// CVzMsgBox: initialisation, creating the icon, text, check box and buttons, and laying them out.
#include "toolkit/controls/msgbox/VzMsgBox.h"

#include "toolkit/controls/dialogs/VzSubclassChildControls.h"

#include <algorithm>

namespace {

// Builds the box's controls from its stored text, icon image and button list, then sizes the
// dialog around them. The creation methods measure their content and leave pixel sizes in
// m_sizeText, m_sizeCheckBox and m_sizeButton; LayoutControls reads those to place the windows and
// to compute the client area. OnInitDialog drives the sequence, so the sizes are set before the
// layout needs them. Check box and buttons are kept as plain window handles and found again by
// control id, and a window that does not exist is skipped in the layout.
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
// The labels and the text edit take part in no command routing.
constexpr UINT kStaticControlId = 0xFFFF;

// The screen DC with a font selected for measuring; released on leaving the scope.
class CMeasureDC
{
public:
    explicit CMeasureDC(CFont* pFont) : m_hDC(::GetDC(NULL))
    {
        // With no DC there is nothing to select into; with no font the DC keeps its own, and
        // measuring still works.
        if (m_hDC != NULL && pFont != NULL)
            m_hOldFont = ::SelectObject(m_hDC, pFont->GetSafeHandle());
    }
    // A copy would release the same DC a second time.
    CMeasureDC(const CMeasureDC&) = delete;
    CMeasureDC& operator=(const CMeasureDC&) = delete;
    ~CMeasureDC()
    {
        if (m_hDC == NULL)
            return;
        // The old font goes back before the DC is released, so the caller's font is not left
        // selected. It is null when nothing was selected.
        if (m_hOldFont != NULL)
            ::SelectObject(m_hDC, m_hOldFont);
        ::ReleaseDC(NULL, m_hDC);
    }
    HDC Get() const { return m_hDC; }

    SIZE TextExtent(const CString& strText) const
    {
        // Stays 0 by 0 if the call fails. The extent is that of a single line, without wrapping.
        SIZE size = {0, 0};
        ::GetTextExtentPoint32(m_hDC, strText, strText.GetLength(), &size);
        return size;
    }

private:
    HDC m_hDC;
    HGDIOBJ m_hOldFont = NULL;
};

// A multi-line edit breaks lines only at CR LF; a text written with bare LF would show as one line.
CString WithEditLineBreaks(const CString& strText)
{
    CString strResult;
    for (int i = 0; i < strText.GetLength(); ++i) {
        // Only a bare LF gets a CR in front: "a\nb\r\nc" becomes "a\r\nb\r\nc". The test for i ==
        // 0 covers a leading LF and keeps the index from reaching -1.
        if (strText[i] == _T('\n') && (i == 0 || strText[i - 1] != _T('\r')))
            strResult += _T('\r');
        strResult += strText[i];
    }
    return strResult;
}

} // namespace

// ---- Initialisation ----

BOOL CVzMsgBox::OnInitDialog()
{
    if (!CVzNCW<CVzResizableDialog>::OnInitDialog())
        return FALSE;
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    SetWindowText(m_strCaption);
    SetHelpID(m_nHelpId);

    // The creation methods read the button list and the icon image, so this comes first. Their
    // order is also the tab order: text edit, check box, buttons. Subclassing needs the child
    // windows to exist, and the layout needs the measured sizes.
    InitButtonsAndIcon();
    CreateIconLabel();
    CreateTextControl();
    CreateCheckBox();
    CreateButtons();
    SubclassChildControls(m_hWnd);
    LayoutControls();

    if (!(m_nStyle & kStyleNoSound))
        ::MessageBeep(m_nStyle & kStyleIconMask);
    if (m_nStyle & MB_SYSTEMMODAL)
        ModifyStyle(0, DS_SYSMODAL);
    if (m_nStyle & MB_SETFOREGROUND)
        SetForegroundWindow();
    if (m_nStyle & MB_TOPMOST)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // With no id to answer for Escape, the system menu's close command is grayed as well.
    if (m_nEscapeId == -1) {
        if (CMenu* pSystemMenu = GetSystemMenu(FALSE))
            pSystemMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    if (m_nTimeout > 0) {
        if (m_bLock)
            EnableButtons(false);
        m_nTimerId = SetTimer(kTimeoutTimerId, kTimeoutTimerPeriod, NULL);
    }
    // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
    // focus to the first tab stop. If no control has the default id, that standard choice applies.
    if (m_nDefaultId != -1) {
        if (HWND hWndDefault = ::GetDlgItem(m_hWnd, m_nDefaultId)) {
            ::SetFocus(hWndDefault);
            return FALSE;
        }
    }
    return TRUE;
}

// ---- Creating the controls ----

bool CVzMsgBox::CreateIconLabel()
{
    if (m_iconImage.IsEmpty())
        return true;
    const DWORD dwStyle = kChildStyle | WS_DISABLED | SS_CENTERIMAGE | SS_CENTER;
    if (!m_wndIconLabel.Create(_T(""), dwStyle, CRect(0, 0, 0, 0), this, kStaticControlId))
        return false;
    m_wndIconLabel.SetBitmap(&m_iconImage);
    m_wndIconLabel.SetBitmapOption(CVzLabel::kImageNatural);
    return true;
}

// Measures the text first, because both kinds of text window are later placed with m_sizeText. The
// inner block gives the screen DC back before any window is created.
bool CVzMsgBox::CreateTextControl()
{
    CFont* pFont = GetFont();
    {
        CMeasureDC dc(pFont);
        if (dc.Get() == NULL)
            return false;
        // The widest line allowed, in pixels. On a screen 1920 wide this is 960 + 100 = 1060; an
        // icon 32 wide with 10 pixel margins lowers it to 1060 - 52 = 1008.
        int nMaxWidth = ::GetSystemMetrics(SM_CXSCREEN) / 2 + 100;
        const SIZE sizeIcon = m_iconImage.IsEmpty() ? SIZE{0, 0} : m_iconImage.GetSize();
        if (sizeIcon.cx > 0)
            nMaxWidth -= sizeIcon.cx + 2 * DialogUnitsToPixelsX(m_nMarginX);
        // DT_CALCRECT draws nothing and rewrites rcText to the space the wrapped text takes, so a
        // short text gives a narrow box.
        CRect rcText(0, 0, nMaxWidth, nMaxWidth);
        ::DrawText(dc.Get(), m_strText, -1, &rcText,
                   DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT | DT_NOPREFIX);
        m_sizeText = {rcText.Width(), rcText.Height()};
    }
    if (m_nStyleEx & kExEditMode) {
        // The bar takes its width from inside the edit, so it is added to keep the measured width
        // for the text.
        if (m_nStyleEx & kExEditScrollBar)
            m_sizeText.cx += ::GetSystemMetrics(SM_CXVSCROLL);
        // 0 means no limit. The maximum is applied last and wins over a larger minimum: text 150,
        // minimum 200 and maximum 100 give 100.
        if (m_nMinTextHeight > 0)
            m_sizeText.cy = std::max<LONG>(m_sizeText.cy, m_nMinTextHeight);
        if (m_nMaxTextHeight > 0)
            m_sizeText.cy = std::min<LONG>(m_sizeText.cy, m_nMaxTextHeight);
        DWORD dwStyle = kChildStyle | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_READONLY;
        if (m_nStyle & MB_RIGHT)
            dwStyle |= ES_RIGHT;
        if (m_nStyleEx & kExEditScrollBar)
            dwStyle |= WS_VSCROLL;
        if (m_clrEditText != COLORREF(-1))
            m_wndTextEdit.SetTextColor(m_clrEditText);
        if (m_clrEditBackground != COLORREF(-1))
            m_wndTextEdit.SetBackgroundColor(m_clrEditBackground);
        const DWORD dwExStyle = (m_nStyle & MB_RTLREADING) ? WS_EX_RTLREADING : 0;
        // At its final size: the edit breaks the text into lines, and sets its scroll range, as it is given.
        const CRect rcText(0, 0, m_sizeText.cx, m_sizeText.cy);
        if (!m_wndTextEdit.CreateEx(dwExStyle, _T("EDIT"), NULL, dwStyle, rcText, this, kStaticControlId))
            return false;
        m_wndTextEdit.SetFont(pFont);
        m_wndTextEdit.SetWindowText(WithEditLineBreaks(m_strText));
        return true;
    }
    // Matches DT_NOPREFIX in the measuring: an ampersand is shown as written and counted in the
    // width.
    DWORD dwStyle = kChildStyle | SS_NOPREFIX;
    if (m_nStyle & MB_RIGHT)
        dwStyle |= SS_RIGHT;
    if (!m_wndTextLabel.Create(m_strText, dwStyle, CRect(0, 0, 0, 0), this, kStaticControlId))
        return false;
    if (m_nStyle & MB_RTLREADING)
        m_wndTextLabel.ModifyStyleEx(0, WS_EX_RTLREADING);
    m_wndTextLabel.SetFont(pFont);
    return true;
}

bool CVzMsgBox::CreateCheckBox()
{
    if (!IsRememberStyle())
        return true;
    const CString strCaption = stat_LoadToolkitString((m_nStyle & kStyleRemember) ? 30756 : 30757);
    {
        CMeasureDC dc(GetFont());
        if (dc.Get() == NULL)
            return false;
        m_sizeCheckBox = dc.TextExtent(strCaption);
    }
    // The measured width covers the caption alone; this adds the extra room, which is kept in
    // dialog units.
    m_sizeCheckBox.cx += DialogUnitsToPixelsX(m_nCheckBoxExtraWidth);
    const DWORD dwStyle = kChildStyle | WS_TABSTOP | BS_AUTOCHECKBOX;
    const HWND hWnd =
        ::CreateWindowEx(0, WC_BUTTON, strCaption, dwStyle, 0, 0, 0, 0, m_hWnd,
                         reinterpret_cast<HMENU>(INT_PTR(kIdCheckBox)), AfxGetInstanceHandle(), NULL);
    if (hWnd == NULL)
        return false;
    ::SendMessage(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()->GetSafeHandle()), FALSE);
    if (!(m_nStyleEx & kExCheckBoxUnchecked))
        ::SendMessage(hWnd, BM_SETCHECK, BST_CHECKED, 0);
    return true;
}

bool CVzMsgBox::CreateButtons()
{
    // All buttons share one size, the largest needed in each direction. The inner margins are
    // added after the comparison, so they widen the minimum too: minimum 75, widest caption 60 and
    // margins of 4 give 75 + 8 = 83.
    SIZE sizeButton = {DialogUnitsToPixelsX(m_sizeMinButton.cx), DialogUnitsToPixelsY(m_sizeMinButton.cy)};
    {
        CMeasureDC dc(GetFont());
        if (dc.Get() == NULL)
            return false;
        for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i) {
            const CString& strCaption = m_arrButtons[i]->m_strCaption;
            // Room for the countdown the default button shows.
            const SIZE size =
                dc.TextExtent(m_nTimeout > 0 ? CountdownCaption(strCaption, m_nTimeout) : strCaption);
            sizeButton.cx = std::max(sizeButton.cx, size.cx);
            sizeButton.cy = std::max(sizeButton.cy, size.cy);
        }
    }
    sizeButton.cx += 2 * DialogUnitsToPixelsX(m_sizeButtonInnerMargin.cx);
    sizeButton.cy += 2 * DialogUnitsToPixelsY(m_sizeButtonInnerMargin.cy);
    m_sizeButton = sizeButton;

    const HFONT hFont = static_cast<HFONT>(GetFont()->GetSafeHandle());
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i) {
        const msgbox_button_info_t& button = *m_arrButtons[i];
        DWORD dwStyle = kChildStyle | WS_TABSTOP;
        if (button.m_nId == m_nDefaultId)
            dwStyle |= BS_DEFPUSHBUTTON;
        const HWND hWnd =
            ::CreateWindowEx(0, WC_BUTTON, button.m_strCaption, dwStyle, 0, 0, 0, 0, m_hWnd,
                             reinterpret_cast<HMENU>(INT_PTR(button.m_nId)), AfxGetInstanceHandle(), NULL);
        if (hWnd == NULL)
            return false;
        ::SendMessage(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    }
    return true;
}

// ---- Layout ----

void CVzMsgBox::LayoutControls()
{
    const int mx = DialogUnitsToPixelsX(m_nMarginX), my = DialogUnitsToPixelsY(m_nMarginY);
    const int half = DialogUnitsToPixelsY(m_nMarginY / 2);
    const int gap = DialogUnitsToPixelsX(m_nButtonGap);

    // nWidth and nBottom grow as parts are added; nBottom ends as the top of the button row. With
    // mx 10, an icon 32 wide and text 200 wide, the text starts at 52 and nWidth becomes 20 + 42 +
    // 210 = 272.
    int nWidth = 2 * mx, nBottom = 2 * my, nTextX = mx;
    const SIZE sizeIcon = m_iconImage.IsEmpty() ? SIZE{0, 0} : m_iconImage.GetSize();
    if (sizeIcon.cx > 0) {
        if (m_wndIconLabel.GetSafeHwnd() != NULL)
            m_wndIconLabel.MoveWindow(mx, my, sizeIcon.cx, sizeIcon.cy, FALSE);
        nTextX = mx + sizeIcon.cx + mx;
        nWidth += sizeIcon.cx + mx;
        nBottom = sizeIcon.cy + 3 * my;
    }
    nWidth += m_sizeText.cx + mx;
    // The taller of icon and text decides. With my 10 and half 5, an icon 32 high asks for 62 and
    // a text 60 high for 85, so the buttons start at 85.
    nBottom = std::max<int>(nBottom, half + m_sizeText.cy + 2 * my);
    CWnd& wndText = GetTextWindow();
    if (wndText.GetSafeHwnd() != NULL)
        wndText.MoveWindow(nTextX, my, m_sizeText.cx, m_sizeText.cy, FALSE);

    if (HWND hWndCheck = ::GetDlgItem(m_hWnd, kIdCheckBox)) {
        // Below the text and aligned with it, not with the icon. For a text 60 high this is 5 + 20
        // + 60 = 85, and a check box 16 high moves the buttons to 111.
        const int nCheckY = half + 2 * my + m_sizeText.cy;
        ::MoveWindow(hWndCheck, nTextX, nCheckY, m_sizeCheckBox.cx, m_sizeCheckBox.cy, FALSE);
        nWidth = std::max<int>(nWidth, nTextX + mx + m_sizeCheckBox.cx);
        nBottom = std::max<int>(nBottom, nCheckY + m_sizeCheckBox.cy + my);
    }

    const int nButtons = int(m_arrButtons.GetSize());
    // The clamp keeps an empty button list from counting a negative gap. Two buttons of 83 with a
    // gap of 6 take 172.
    const int nTotal = nButtons * m_sizeButton.cx + std::max(nButtons - 1, 0) * gap;
    nWidth = std::max(nWidth, nTotal + 2 * mx);
    const int nHeight = nBottom + m_sizeButton.cy + my;
    // In a client width of 272 with a margin of 10, a row of 172 starts at 90 when right-aligned
    // and at 50 when centered.
    int x = (m_nStyle & kStyleRightButtons) ? nWidth - nTotal - mx : (nWidth - nTotal) / 2;
    for (int i = 0; i < nButtons; ++i) {
        if (HWND hWndButton = ::GetDlgItem(m_hWnd, m_arrButtons[i]->m_nId))
            ::MoveWindow(hWndButton, x, nBottom, m_sizeButton.cx, m_sizeButton.cy, FALSE);
        // Advances even when a button's window was not found, so the others keep their places.
        x += m_sizeButton.cx + gap;
    }

    // The sizes so far describe the client area; CalcWindowRect adds the frame and caption.
    // Centering comes last because it depends on the final window size.
    CRect rcWindow(0, 0, nWidth, nHeight);
    CalcWindowRect(&rcWindow);
    MoveWindow(&rcWindow, FALSE);
    CenterWindow();
}
