// CVzPageContainerWnd: the caption editor, an edit over a horizontal caption opened by a Ctrl+click.
// Enter or the focus moving to the container applies the text; Escape, the focus moving elsewhere or
// the application's deactivation cancel it. An edit left empty keeps the old caption.
#include "toolkit/controls/pages/VzPageContainerWnd.h"

#include <algorithm>

class CVzPageContainerWnd::CItemTextEditWnd : public CEdit
{
public:
    CItemTextEditWnd(CVzPageContainerWnd& container, PAGE_ITEM_INFO& page) : m_container(container), m_page(page) {}

    // Runs once: asks the container, applies the text when both agree, gives the focus back and
    // destroys the edit (and with it this object).
    void EndEdit(bool bApply);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }

private:
    bool OnKeyDown(UINT nKey);

    CVzPageContainerWnd& m_container;
    PAGE_ITEM_INFO& m_page;
    bool m_bEnded = false;
};

namespace {

// The edit's window style: child, border, automatic horizontal scroll.
constexpr DWORD kEditorStyle = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL;
// The editor needs more than this in both directions.
constexpr int kMinEditorExtent = 9;

} // namespace

HWND CVzPageContainerWnd::CreateCaptionEditor(PAGE_ITEM_INFO* pPage)
{
    CancelActions();
    const int nIndex = FindPage(pPage);
    if (nIndex < 0 || !(m_dwPageContainerStyle & kStyleEditableCaptions) || IsVertical() || !pPage->IsVisible() ||
        !EnsurePageVisible(nIndex, true))
        return nullptr;
    CRect rcClient, rcEditor = pPage->m_rcCaption;
    GetClientRect(&rcClient);
    // Shifted into the client area, then clipped to it.
    if (rcEditor.bottom > rcClient.bottom)
        rcEditor.OffsetRect(0, rcClient.bottom - rcEditor.bottom);
    if (rcEditor.top < rcClient.top)
        rcEditor.OffsetRect(0, rcClient.top - rcEditor.top);
    rcEditor.IntersectRect(&rcEditor, &rcClient);
    if (rcEditor.Width() <= kMinEditorExtent || rcEditor.Height() <= kMinEditorExtent)
        return nullptr;
    auto* pEditor = new CItemTextEditWnd(*this, *pPage);
    const DWORD dwStyle = kEditorStyle | ((m_dwPageContainerStyle & kStyleCenteredCaptionText) ? ES_CENTER : 0);
    if (!pEditor->Create(dwStyle, rcEditor, this, kEditorId)) {
        delete pEditor;
        return nullptr;
    }
    HFONT hFont = pPage->GetCaptionFont(false);
    pEditor->SendMessage(WM_SETFONT, WPARAM(hFont ? hFont : ::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    pEditor->SetWindowText(pPage->GetCaptionText());
    pEditor->SetSel(0, -1);
    m_hWndEditor = pEditor->m_hWnd;
    pEditor->ShowWindow(SW_SHOW);
    pEditor->SetFocus();
    return m_hWndEditor;
}

bool CVzPageContainerWnd::OnCaptionEditEnd(PAGE_ITEM_INFO*, bool)
{
    if (m_hWndEditor && ::IsWindow(m_hWndEditor))
        ::PostMessage(m_hWndEditor, WM_CLOSE, 0, 0);
    m_hWndEditor = nullptr;
    return true;
}

void CVzPageContainerWnd::CloseCaptionEditor(bool bInvalidate)
{
    if (!m_hWndEditor)
        return;
    const HWND hWndEditor = m_hWndEditor;
    auto* pEditor = static_cast<CItemTextEditWnd*>(CWnd::FromHandlePermanent(hWndEditor));
    if (pEditor)
        pEditor->EndEdit(false);
    else if (::IsWindow(hWndEditor))
        ::DestroyWindow(hWndEditor);
    m_hWndEditor = nullptr;
    if (bInvalidate && m_hWnd)
        Invalidate();
}

void CVzPageContainerWnd::CItemTextEditWnd::EndEdit(bool bApply)
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    CString strText;
    GetWindowText(strText);
    CVzPageContainerWnd& container = m_container;
    if (container.OnCaptionEditEnd(&m_page, bApply) && bApply)
        m_page.SetCaption(strText);
    if (container.m_hWnd && ::GetFocus() != container.m_hWnd)
        container.SetFocus();
    DestroyWindow();
    container.UpdateLayout(true);
}

bool CVzPageContainerWnd::CItemTextEditWnd::OnKeyDown(UINT nKey)
{
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    switch (nKey) {
    case VK_RETURN:
        EndEdit(true);
        return true;
    case VK_ESCAPE:
        EndEdit(false);
        return true;
    case VK_TAB: {
        CWnd* pParent = m_container.GetParent();
        if (pParent && !(m_container.GetStyle() & WS_POPUP))
            pParent->SendMessage(WM_NEXTDLGCTL, ::GetKeyState(VK_SHIFT) < 0, FALSE);
        return true;
    }
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        break;
    case VK_HOME:
    case VK_END:
        if (!bCtrl)
            return false;
        break;
    default:
        return false;
    }
    CVzPageContainerWnd& container = m_container;
    EndEdit(true);
    container.SendMessage(WM_KEYDOWN, nKey, 0);
    return true;
}

LRESULT CVzPageContainerWnd::CItemTextEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (OnKeyDown(UINT(wParam)))
            return 0;
        break;
    case WM_CHAR:
        // Enter, Escape and Tab end the edit on their key press; their characters only beep.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)
            return 0;
        break;
    case WM_KILLFOCUS: {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        EndEdit(HWND(wParam) == m_container.m_hWnd);
        return lResult;
    }
    case WM_ACTIVATEAPP:
        if (!wParam)
            EndEdit(false);
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
