// CVzPopupListBoxMenuWnd: the control menu that hosts a CVzPopupInplaceListBox. Its owner fills the
// hooks and cookies below before tracking; the menu copies them into the list it creates.
#pragma once

#include "toolkit/pickers/VzPopupControlMenuWnd.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

class CVzPopupListBoxMenuWnd : public CVzPopupControlMenuWnd
{
    DECLARE_DYNCREATE(CVzPopupListBoxMenuWnd)
public:
    // The list's style when the menu is created by run-time class: child, visible, vertical scroll
    // bar, no integral height, strings, variable owner-drawn entries.
    static constexpr DWORD kDefaultListStyle = 0x50200160;
    using SizeHook = SIZE* (*)(SIZE& size, CVzPopupInplaceListBox& list, LPVOID pCookie);
    // Option bit: a list that goes without having ended clears the hooks (off unless the owner sets it).
    static constexpr BYTE kResetHooksWhenAsked = 0x01;

    CVzPopupListBoxMenuWnd() : CVzPopupListBoxMenuWnd(0, kDefaultListStyle) {}
    CVzPopupListBoxMenuWnd(LPARAM lNotifyParam, DWORD dwListStyle);
    ~CVzPopupListBoxMenuWnd() override = default;

    virtual void SetNotifyParamAndStyle(LPARAM lNotifyParam, DWORD dwListStyle);
    // The hosted list; null while none exists.
    CVzPopupInplaceListBox* GetListBox() const;
    // Clears every hook of the menu and of its list.
    void ResetHooks();

    void OnHostedListReset() override;
    HWND CreateControl(const RECT& rect) override;
    SIZE GetControlSize() override;
    bool HandleKeyboard(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn) override;
    BOOL DestroyWindow() override;

    CVzPopupInplaceListBox::SelectionHook m_pSelectionHook = nullptr;
    LPVOID m_pSelectionCookie = nullptr;
    CVzPopupInplaceListBox::ListHook m_pItemClickHook = nullptr;
    LPVOID m_pItemClickCookie = nullptr;
    CVzPopupInplaceListBox::ListHook m_pInitContentHook = nullptr;
    LPVOID m_pInitContentCookie = nullptr;
    CVzPopupInplaceListBox::DrawHook m_pDrawItemHook = nullptr;
    CVzPopupInplaceListBox::MeasureHook m_pMeasureItemHook = nullptr;
    LPVOID m_pItemHookCookie = nullptr;
    CVzPopupInplaceListBox::MessageHook m_pMessageHook = nullptr;
    LPVOID m_pMessageCookie = nullptr;
    SizeHook m_pSizeHook = nullptr;
    LPVOID m_pSizeCookie = nullptr;
    BYTE m_nListOptions = 0;

protected:
    LPARAM m_lNotifyParam;
    DWORD m_dwListStyle;
};
