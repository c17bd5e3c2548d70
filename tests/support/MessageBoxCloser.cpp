// The message-box closer's thread hook.
#include "tests/support/MessageBoxCloser.h"

#include <algorithm>

namespace WindowTest {

namespace {
// The hook procedure gets no context argument, so it finds its closer here; per thread, as the
// hook is.
thread_local CMessageBoxCloser* t_pCloser = nullptr;

BOOL CALLBACK CollectStaticText(HWND hWnd, LPARAM lParam)
{
    TCHAR szClass[16] = {};
    ::GetClassName(hWnd, szClass, 16);
    if (lstrcmpi(szClass, _T("Static")) == 0) {
        CString strText;
        const int nLength = ::GetWindowTextLength(hWnd);
        ::GetWindowText(hWnd, strText.GetBufferSetLength(nLength), nLength + 1);
        strText.ReleaseBuffer();
        CString& rAll = *reinterpret_cast<CString*>(lParam);
        if (!strText.IsEmpty())
            rAll += strText;
    }
    return TRUE;
}
} // namespace

// Closers nest: the newest answers, and m_pPrevious restores the outer one, so they must end in
// reverse order.
CMessageBoxCloser::CMessageBoxCloser(UINT nAnswer)
    : m_nAnswer(nAnswer), m_hHook(::SetWindowsHookEx(WH_CBT, &CbtProc, NULL, ::GetCurrentThreadId())),
      m_pPrevious(t_pCloser)
{
    t_pCloser = this;
}

CMessageBoxCloser::~CMessageBoxCloser()
{
    if (m_hHook != NULL)
        ::UnhookWindowsHookEx(m_hHook);
    t_pCloser = m_pPrevious;
}

LRESULT CALLBACK CMessageBoxCloser::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CMessageBoxCloser* pCloser = t_pCloser;
    if (nCode == HCBT_ACTIVATE && pCloser != nullptr)
        pCloser->OnActivate(reinterpret_cast<HWND>(wParam));
    return ::CallNextHookEx(pCloser != nullptr ? pCloser->m_hHook : NULL, nCode, wParam, lParam);
}

// Records the text before posting the answer, while the box still exists.
void CMessageBoxCloser::OnActivate(HWND hWnd)
{
    TCHAR szClass[16] = {};
    ::GetClassName(hWnd, szClass, 16);
    // #32770 is the system's dialog class; a window in the permanent handle map belongs to a
    // framework object and is left alone.
    if (lstrcmp(szClass, _T("#32770")) != 0 || CWnd::FromHandlePermanent(hWnd) != NULL)
        return;
    // A box can be activated repeatedly, and with nested closers both hooks lead here for one
    // activation; it is answered and recorded once.
    if (std::find(m_answered.begin(), m_answered.end(), hWnd) != m_answered.end())
        return;
    m_answered.push_back(hWnd);
    CString strText;
    ::EnumChildWindows(hWnd, &CollectStaticText, reinterpret_cast<LPARAM>(&strText));
    m_texts.push_back(strText);
    ::PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(m_nAnswer, BN_CLICKED), 0);
}

} // namespace WindowTest
