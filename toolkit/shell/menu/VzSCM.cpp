/*
 * Fetches the shell's context menu for folder items, merges it into an MFC menu and carries out
 * its commands. SetOwner belongs before the CreateFor methods, which pass the owner's window to
 * the shell; QueryContextMenu then records the id range that help texts and InvokeCommand depend
 * on. While hooked, the owner's window procedure finds the object through a window property,
 * offers it each message and passes on what HandleMenuMsg declines. The held interface lives until
 * it is replaced or the object is destroyed; the hook also ends with the window.
 */
#include "toolkit/shell/menu/VzSCM.h"

#include "toolkit/shell/pidl/VzPIDL.h"

namespace {
const LPCWSTR kPropertyName = L"ShellContextMenu";
constexpr int kHelpTextChars = MAX_PATH;
} // namespace

IContextMenu* GetContextMenuOfItems(IShellFolder* pFolder, UINT nCount, LPCITEMIDLIST* ppidlItems, HWND hWndOwner)
{
    if (pFolder == nullptr || nCount == 0 || ppidlItems == nullptr)
        return nullptr;
    // Each of these interfaces extends the next one in the list, so whichever is answered can be
    // handed out as an IContextMenu. The caller owns the reference.
    for (REFIID riid : {IID_IContextMenu3, IID_IContextMenu2, IID_IContextMenu}) {
        void* pMenu = nullptr;
        if (SUCCEEDED(pFolder->GetUIObjectOf(hWndOwner, nCount, ppidlItems, riid, nullptr, &pMenu)) && pMenu != nullptr)
            return static_cast<IContextMenu*>(pMenu);
    }
    return nullptr;
}

IContextMenu* GetContextMenuOfItem(IShellFolder* pFolder, LPCITEMIDLIST pidlRelative, HWND hWndOwner)
{
    return GetContextMenuOfItems(pFolder, 1, &pidlRelative, hWndOwner);
}

CVzSCM::~CVzSCM()
{
    // The window property holds a raw pointer to this object, so the window must get its own
    // procedure back before the object goes.
    UnhookOwner();
    if (m_pContextMenu != nullptr)
        m_pContextMenu->Release();
}

void CVzSCM::SetOwner(CWnd* pOwner)
{
    const HWND hNew = pOwner != nullptr ? pOwner->GetSafeHwnd() : NULL;
    const HWND hOld = m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : NULL;
    if (hNew == hOld && pOwner == m_pOwner)
        return;
    // UnhookOwner also clears m_pOwner, so the new owner can only be stored after it.
    UnhookOwner();
    m_pOwner = pOwner;
    HookOwner();
}

void CVzSCM::HookOwner()
{
    const HWND hWnd = m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : NULL;
    // A second hook would save ShellContextMenuWndProc itself as the procedure to fall back on,
    // and it would then call itself without end.
    if (hWnd == NULL || m_pfnSavedProc != nullptr)
        return;
    // The saved procedure and the property must be in place before the swap, since
    // ShellContextMenuWndProc needs both from its first message.
    m_pfnSavedProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    ::SetPropW(hWnd, kPropertyName, this);
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ShellContextMenuWndProc));
}

void CVzSCM::UnhookOwner()
{
    const HWND hWnd = m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : NULL;
    if (hWnd != NULL && m_pfnSavedProc != nullptr) {
        ::RemovePropW(hWnd, kPropertyName);
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSavedProc));
    }
    m_pfnSavedProc = nullptr;
    m_pOwner = nullptr;
}

bool CVzSCM::CreateForItems(IShellFolder* pFolder, LPCITEMIDLIST* ppidlItems, UINT nCount)
{
    return Hold(GetContextMenuOfItems(pFolder, nCount, ppidlItems, OwnerWindow()));
}

bool CVzSCM::CreateForItem(IShellFolder* pFolder, LPCITEMIDLIST pidl)
{
    // A folder knows its items by relative lists, so only the last item of a full list is passed;
    // a single-item list goes through unchanged.
    return Hold(GetContextMenuOfItem(pFolder, CVzPIDL::stat_GetLastItem(pidl), OwnerWindow()));
}

HWND CVzSCM::OwnerWindow() const
{
    return m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : NULL;
}

// The held menu gives way to the new one, also when no menu could be had.
bool CVzSCM::Hold(IContextMenu* pMenu)
{
    if (m_pContextMenu != nullptr)
        m_pContextMenu->Release();
    m_pContextMenu = pMenu;
    return m_pContextMenu != nullptr;
}

bool CVzSCM::QueryContextMenu(CMenu& menu, UINT nPosition, UINT nFirst, UINT nLast, UINT nFlags)
{
    if (m_pContextMenu == nullptr)
        return false;
    m_nFirst = nFirst;
    m_nLast = nLast;
    // With CMF_NODEFAULT the position read here is set again after the call. It is -1 when the
    // menu had no default, and setting that clears one made by the shell.
    const UINT nDefault = ::GetMenuDefaultItem(menu.GetSafeHmenu(), TRUE, GMDI_USEDISABLED);
    const HRESULT hr = m_pContextMenu->QueryContextMenu(menu.GetSafeHmenu(), nPosition, nFirst, nLast, nFlags);
    if (nFlags & CMF_NODEFAULT)
        ::SetMenuDefaultItem(menu.GetSafeHmenu(), nDefault, TRUE);
    if (FAILED(hr)) {
        m_nFirst = m_nLast = 0;
        return false;
    }
    // The success code carries the largest id offset used plus one. With nFirst 10000 a code of 25
    // ends the range at 10024, and a code of 0 gives 9999, an empty range that IsOwnCommand
    // refuses.
    m_nLast = nFirst + HRESULT_CODE(hr) - 1;
    return true;
}

bool CVzSCM::IsOwnCommand(UINT nId) const
{
    return m_pContextMenu != nullptr && nId >= m_nFirst && nId <= m_nLast && m_nLast >= m_nFirst;
}

bool CVzSCM::GetHelpText(UINT nId, CString& strText) const
{
    if (!IsOwnCommand(nId))
        return false;
    WCHAR szText[kHelpTextChars] = {};
    // The shell counts commands from zero, so id 10003 in a range from 10000 is asked for as 3.
    // The buffer, not the result code, decides whether the ANSI form is tried as well.
    HRESULT hr = m_pContextMenu->GetCommandString(nId - m_nFirst, GCS_HELPTEXTW, nullptr,
                                                  reinterpret_cast<LPSTR>(szText), kHelpTextChars);
    if (szText[0] != 0) {
        strText = szText;
        return SUCCEEDED(hr);
    }
    char szAnsi[kHelpTextChars] = {};
    hr = m_pContextMenu->GetCommandString(nId - m_nFirst, GCS_HELPTEXTA, nullptr, szAnsi, kHelpTextChars);
    if (szAnsi[0] != 0)
        strText = CString(CStringA(szAnsi));
    return SUCCEEDED(hr);
}

bool CVzSCM::InvokeCommand(UINT nId)
{
    if (!IsOwnCommand(nId))
        return false;
    CMINVOKECOMMANDINFO info{};
    info.cbSize = sizeof(info);
    info.hwnd = m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : NULL;
    // A verb with a zero high word is read as a command offset, not as a string pointer.
    info.lpVerb = MAKEINTRESOURCEA(nId - m_nFirst);
    info.nShow = SW_SHOWNORMAL;
    return m_pContextMenu->InvokeCommand(&info) == S_OK;
}

bool CVzSCM::HandleMenuMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    if (m_pContextMenu == nullptr)
        return false;
    switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // Both structures begin with the control type.
        if (*reinterpret_cast<const UINT*>(lParam) != ODT_MENU)
            return false;
        [[fallthrough]];
    case WM_INITMENUPOPUP: {
        lResult = message == WM_INITMENUPOPUP ? 0 : TRUE;
        IContextMenu2* pMenu2 = nullptr;
        // IContextMenu3 extends IContextMenu2, so either answer fits the pointer. A plain
        // IContextMenu has no HandleMenuMsg, and the message is left to the owner's own procedure.
        if (FAILED(m_pContextMenu->QueryInterface(IID_IContextMenu3, reinterpret_cast<void**>(&pMenu2))) &&
            FAILED(m_pContextMenu->QueryInterface(IID_IContextMenu2, reinterpret_cast<void**>(&pMenu2))))
            return false;
        const bool bHandled = pMenu2->HandleMenuMsg(message, wParam, lParam) == S_OK;
        pMenu2->Release();
        return bHandled;
    }
    case WM_MENUSELECT: {
        CFrameWnd* pFrame = m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != NULL ? m_pOwner->GetTopLevelFrame()
                                                                                 : nullptr;
        // A high word of 0xFFFF comes when the menu closes; that message is left to the owner.
        if (pFrame == nullptr || wParam >= 0xFFFF0000)
            return false;
        lResult = 0;
        UINT nId = LOWORD(wParam);
        const UINT nFlags = HIWORD(wParam);
        // For a popup the low word is a position, not an id, so the submenu's first item tells
        // whether the popup is the shell's.
        if (nFlags & MF_POPUP) {
            HMENU hSub = ::GetSubMenu(reinterpret_cast<HMENU>(lParam), nId);
            nId = hSub != NULL ? ::GetMenuItemID(hSub, 0) : 0;
        }
        // A separator clears the text; a command of the shell's shows its help, empty when it has none.
        CString strText;
        if (!(nFlags & MF_SEPARATOR)) {
            if (nId == 0 || !IsOwnCommand(nId))
                return false;
            GetHelpText(nId, strText);
        }
        pFrame->SetMessageText(strText);
        return true;
    }
    default:
        return false;
    }
}

LRESULT CALLBACK CVzSCM::ShellContextMenuWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto pThis = static_cast<CVzSCM*>(::GetPropW(hWnd, kPropertyName));
    if (pThis == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    LRESULT lResult = 0;
    if (pThis->HandleMenuMsg(message, wParam, lParam, lResult))
        return lResult;
    // Read before UnhookOwner, which clears the member.
    const WNDPROC pfnSaved = pThis->m_pfnSavedProc;
    // A window going away leaves with its own procedure and without the binding.
    if (message == WM_DESTROY)
        pThis->UnhookOwner();
    return ::CallWindowProcW(pfnSaved, hWnd, message, wParam, lParam);
}
