// The message-box driver's hook and step window.
#include "tests/toolkit/controls/msgbox/MsgBoxDriver.h"

namespace msgbox_test {

namespace {
// One slot per thread lets a worker drive its own box. Two drivers alive on one thread would both
// hook it and count each box twice into the newer one, so the first must be gone before the next
// is built.
thread_local CMsgBoxDriver* t_pDriver = nullptr;
constexpr UINT kRunStep = WM_APP + 1;
constexpr LPCTSTR kHelperClass = _T("Zem8MsgBoxDriverStep");
} // namespace

// Must run on the thread that will show the box, since hook and slot belong to the current thread.
// Registering the class again for a later driver fails without effect, and the window is made from
// the class already there.
CMsgBoxDriver::CMsgBoxDriver(std::vector<Step> steps) : m_steps(std::move(steps))
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = &HelperProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = kHelperClass;
    ::RegisterClass(&wc);
    m_hWndHelper =
        ::CreateWindow(kHelperClass, _T(""), 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
    m_hHook = ::SetWindowsHookEx(WH_CALLWNDPROCRET, &CallWndRetProc, NULL, ::GetCurrentThreadId());
    t_pDriver = this;
}

CMsgBoxDriver::~CMsgBoxDriver()
{
    if (m_hHook != NULL)
        ::UnhookWindowsHookEx(m_hHook);
    if (m_hWndHelper != NULL)
        ::DestroyWindow(m_hWndHelper);
    t_pDriver = nullptr;
}

LRESULT CALLBACK CMsgBoxDriver::CallWndRetProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CMsgBoxDriver* pDriver = t_pDriver;
    const auto* pMsg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // This hook type runs after the window procedure has returned, so the box's controls exist by
    // now. Other dialogs are filtered out by their runtime class.
    if (nCode == HC_ACTION && pDriver != nullptr && pMsg->message == WM_INITDIALOG) {
        CWnd* pWnd = CWnd::FromHandlePermanent(pMsg->hwnd);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVzMsgBox))) {
            ++pDriver->m_nBoxesShown;
            pDriver->m_hWndBox = pMsg->hwnd;
            // Every box starts again at the first step, so StepsRun speaks of the latest box only.
            pDriver->m_nNextStep = 0;
            ::PostMessage(pDriver->m_hWndHelper, kRunStep, 0, 0);
        }
    }
    return ::CallNextHookEx(pDriver != nullptr ? pDriver->m_hHook : NULL, nCode, wParam, lParam);
}

LRESULT CALLBACK CMsgBoxDriver::HelperProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunStep && t_pDriver != nullptr) {
        t_pDriver->RunNextStep();
        return 0;
    }
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

void CMsgBoxDriver::RunNextStep()
{
    // A step message can still be queued when its box is gone; the handle then has no permanent
    // object and the step is dropped.
    auto* pBox = static_cast<CVzMsgBox*>(CWnd::FromHandlePermanent(m_hWndBox));
    if (pBox == nullptr || !::IsWindow(m_hWndBox) || m_nNextStep >= m_steps.size())
        return;
    // The index moves on before the call, so a step that ends the box is still counted.
    m_steps[m_nNextStep++](*pBox);
    if (m_nNextStep < m_steps.size())
        ::PostMessage(m_hWndHelper, kRunStep, 0, 0);
}

void PostKey(CVzMsgBox& box, UINT nVirtKey)
{
    HWND hWnd = ::GetFocus();
    if (hWnd == NULL || (hWnd != box.m_hWnd && !::IsChild(box.m_hWnd, hWnd)))
        hWnd = box.m_hWnd;
    ::PostMessage(hWnd, WM_KEYDOWN, nVirtKey, 1);
    ::PostMessage(hWnd, WM_KEYUP, nVirtKey, LPARAM(0xC0000001));
}

void SetControlKeyDown(bool bDown)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = bDown ? 0x80 : 0;
    keys[VK_LCONTROL] = bDown ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

void PostClick(CVzMsgBox& box, int nId)
{
    ::PostMessage(::GetDlgItem(box.m_hWnd, nId), BM_CLICK, 0, 0);
}

CString WindowTextOf(HWND hWnd)
{
    CString strText;
    const int nLength = ::GetWindowTextLength(hWnd);
    ::GetWindowText(hWnd, strText.GetBufferSetLength(nLength), nLength + 1);
    strText.ReleaseBuffer();
    return strText;
}

CString ClipboardText()
{
    CString strText;
    if (!::OpenClipboard(NULL))
        return strText;
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        if (auto* pText = static_cast<LPCWSTR>(::GlobalLock(hData))) {
            strText = pText;
            ::GlobalUnlock(hData);
        }
    }
    ::CloseClipboard();
    return strText;
}

bool SetClipboardText(const CString& strText)
{
    if (!::OpenClipboard(NULL))
        return false;
    ::EmptyClipboard();
    // Counts the terminating null as well: "before" has 6 characters, so 7 * 2 = 14 bytes.
    const SIZE_T nBytes = SIZE_T(strText.GetLength() + 1) * sizeof(WCHAR);
    bool bPlaced = false;
    if (HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, nBytes)) {
        memcpy(::GlobalLock(hText), static_cast<LPCWSTR>(strText), nBytes);
        ::GlobalUnlock(hText);
        // On success the clipboard owns the memory; it is freed here only when the hand-over
        // failed.
        bPlaced = ::SetClipboardData(CF_UNICODETEXT, hText) != NULL;
        if (!bPlaced)
            ::GlobalFree(hText);
    }
    ::CloseClipboard();
    return bPlaced;
}

} // namespace msgbox_test
