/*
 * Gives the shell tests a throwaway folder on disk, a window that collects posted messages, a host
 * window that counts location notices, PNG pictures of windows and a hook that answers message
 * boxes. The folder, the sink and the answerer do their setup in the constructor and undo it in
 * the destructor, so their scope in a test sets how long they last. The folder's helpers take
 * names relative to its path and report failure through their result. The answerer shares one
 * file-wide pointer with its hook procedure, so only one can work at a time.
 */
#include "tests/toolkit/shell/ShellTestSupport.h"

#include "toolkit/controls/msgbox/VzMsgBox.h"

#include <objbase.h>
#include <shlobj.h>

namespace ShellTest {

CTempFolder::CTempFolder()
{
    WCHAR szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    GUID guid{};
    ::CoCreateGuid(&guid);
    // GetTempPath ends its result with a backslash, so none is added. Parts of a new GUID keep
    // parallel runs from sharing a folder.
    m_strPath.Format(_T("%szem8-shell-%08lx%04x"), szTemp, guid.Data1, guid.Data2);
    ::CreateDirectoryW(m_strPath, nullptr);
}

CTempFolder::~CTempFolder()
{
    RemoveTree(m_strPath);
}

CString CTempFolder::PathOf(LPCTSTR lpszRelative) const
{
    return m_strPath + _T("\\") + lpszRelative;
}

bool CTempFolder::MakeFile(LPCTSTR lpszRelative, DWORD nBytes) const
{
    HANDLE hFile = ::CreateFileW(PathOf(lpszRelative), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    std::vector<BYTE> bytes(nBytes, 'x');
    DWORD nWritten = 0;
    // An empty file needs no write. Otherwise a short write counts as failure too, as the tests
    // rely on exact sizes.
    const bool bOk = nBytes == 0 || (::WriteFile(hFile, bytes.data(), nBytes, &nWritten, nullptr) && nWritten == nBytes);
    ::CloseHandle(hFile);
    return bOk;
}

bool CTempFolder::MakeFolder(LPCTSTR lpszRelative) const
{
    return ::CreateDirectoryW(PathOf(lpszRelative), nullptr) != FALSE;
}

bool CTempFolder::MakeShortcut(LPCTSTR lpszRelative, LPCTSTR lpszTarget) const
{
    const HRESULT hrCom = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* pLink = nullptr;
    HRESULT hr = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&pLink));
    if (SUCCEEDED(hr)) {
        IPersistFile* pFile = nullptr;
        pLink->SetPath(PathOf(lpszTarget));
        hr = pLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pFile));
        if (SUCCEEDED(hr)) {
            hr = pFile->Save(PathOf(lpszRelative), TRUE);
            pFile->Release();
        }
        pLink->Release();
    }
    // Only a successful CoInitializeEx may be undone. It fails if the thread already uses another
    // COM mode, and then COM belongs to someone else.
    if (SUCCEEDED(hrCom))
        ::CoUninitialize();
    return SUCCEEDED(hr);
}

// Deletes the contents first, going down into subfolders, because RemoveDirectory takes only empty
// folders.
bool RemoveTree(const CString& strPath)
{
    WIN32_FIND_DATAW data{};
    HANDLE hFind = ::FindFirstFileW(strPath + _T("\\*"), &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            const CString strName = data.cFileName;
            // Following these two entries would lead back to this folder or its parent and never
            // end.
            if (strName == _T(".") || strName == _T(".."))
                continue;
            const CString strChild = strPath + _T("\\") + strName;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(strChild);
            else
                ::DeleteFileW(strChild);
        } while (::FindNextFileW(hFind, &data));
        ::FindClose(hFind);
    }
    return ::RemoveDirectoryW(strPath) != FALSE;
}

CMessageSink::CMessageSink()
    : m_hWnd(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
{
}

CMessageSink::~CMessageSink()
{
    if (m_hWnd != NULL)
        ::DestroyWindow(m_hWnd);
}

std::vector<MSG> CMessageSink::TakeQueued(UINT nMsg) const
{
    std::vector<MSG> messages;
    MSG msg;
    while (::PeekMessageW(&msg, m_hWnd, nMsg, nMsg, PM_REMOVE))
        messages.push_back(msg);
    return messages;
}

// Returns as soon as one matching message is there, or an empty vector once the time is up. The
// wait wakes for any posted message, so each round looks again with the time that is left.
std::vector<MSG> CMessageSink::WaitFor(UINT nMsg, DWORD nBoundMs) const
{
    const ULONGLONG nEnd = ::GetTickCount64() + nBoundMs;
    for (;;) {
        std::vector<MSG> messages = TakeQueued(nMsg);
        const ULONGLONG nNow = ::GetTickCount64();
        if (!messages.empty() || nNow >= nEnd)
            return messages;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(nEnd - nNow), QS_POSTMESSAGE);
    }
}

} // namespace ShellTest

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"

#include <filesystem>

namespace ShellTest {

bool CHostWindow::CreateShown(int nWidth, int nHeight)
{
    if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_BTNFACE + 1)),
                  _T("Shell test"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, nWidth, nHeight), nullptr, 0))
        return false;
    return WindowTest::Activate(m_hWnd);
}

LRESULT CHostWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Zero means no message was chosen; without this test WM_NULL would be counted.
    if (message != 0 && message == m_nLocationMessage)
        ++m_nLocationNotices;
    return CWnd::WindowProc(message, wParam, lParam);
}

bool WriteWindowPng(HWND hWnd, const char* lpszName, bool bFromScreen)
{
    WindowTest::CCapture capture;
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    if (!(bFromScreen ? WindowTest::CaptureScreen(hWnd, capture) : WindowTest::CaptureWindow(hWnd, capture, FALSE)))
        return false;
    const std::filesystem::path path =
        zem8test::BinaryPath(std::string("tests/toolkit/shell/") + lpszName + ".png");
    std::filesystem::create_directories(path.parent_path());
    return WindowTest::WritePng(capture, path.wstring()) != FALSE;
}

namespace {
// A hook procedure gets no user data, so it finds the current answerer through this pointer.
CVzMsgBoxAnswerer* g_pAnswerer = nullptr;
} // namespace

CVzMsgBoxAnswerer::CVzMsgBoxAnswerer(UINT nAnswer) : m_nAnswer(nAnswer)
{
    g_pAnswerer = this;
    m_hHook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, CallWndRetProc, nullptr, ::GetCurrentThreadId());
}

CVzMsgBoxAnswerer::~CVzMsgBoxAnswerer()
{
    if (m_hHook != NULL)
        ::UnhookWindowsHookEx(m_hHook);
    g_pAnswerer = nullptr;
}

// This hook type runs after the window has handled the message, so the box has finished its own
// setup when its text is read. The answer is posted, not sent, and so is handled once the box
// takes messages.
LRESULT CALLBACK CVzMsgBoxAnswerer::CallWndRetProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pMsg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (nCode == HC_ACTION && g_pAnswerer != nullptr && pMsg->message == WM_INITDIALOG) {
        // Looks only at windows that already have a lasting C++ object and makes no temporary one,
        // so the class check is meaningful.
        CWnd* pWnd = CWnd::FromHandlePermanent(pMsg->hwnd);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVzMsgBox))) {
            g_pAnswerer->m_texts.push_back(static_cast<CVzMsgBox*>(pWnd)->GetMsgBoxText());
            ::PostMessageW(pMsg->hwnd, WM_COMMAND, g_pAnswerer->m_nAnswer, 0);
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

} // namespace ShellTest
