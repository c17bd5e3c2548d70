// CVzTWPC<>: the tab strip of a page container. It takes a page window's disabled state for its tab,
// shows or hides itself with its tabs at layout time, and forwards clicks on its buttons, item close
// buttons, selection changes and moves to the container that owns it. It deletes itself after its
// window is destroyed.
#pragma once

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"
#include "toolkit/bars/tabs/VzTabStripMenu.h"

template <class TBase> class CVzTWPC : public TBase
{
public:
    using TAB_ITEM_INFO = typename TBase::TAB_ITEM_INFO;

    CVzTWPC() { this->m_bDockBySizeParent = true; }

    void OnQueryItemStyle(const TAB_ITEM_INFO* pItem, DWORD& dwStyle) const override
    {
        const HWND hWndPage = HWND(pItem->GetData());
        if (!::IsWindow(hWndPage))
            return;
        if (::GetWindowLong(hWndPage, GWL_STYLE) & WS_DISABLED)
            dwStyle |= CVzTabWnd::kItemDisabled;
        else
            dwStyle &= ~CVzTabWnd::kItemDisabled;
    }

    void OnSizeParentLayout() override
    {
        if (CVzTabPageContainerWnd* pContainer = Container())
            pContainer->OnTabWndSyncVisibility();
    }

    bool OnButtonClick(int nCode, bool bDown, int nButton, UINT nFlags) override
    {
        const bool bResult = TBase::OnButtonClick(nCode, bDown, nButton, nFlags);
        if (CVzTabPageContainerWnd* pContainer = Container())
            pContainer->OnTabWndButtonClick(nCode, bDown, nButton, nFlags);
        return bResult;
    }

    void OnItemCloseButtonClick(int nIndex) override
    {
        if (CVzTabPageContainerWnd* pContainer = Container())
            pContainer->OnTabWndItemCloseClick(nIndex);
    }

    bool OnSelectionChange(int nOldIndex, int nNewIndex, bool bBefore) override
    {
        if (!TBase::OnSelectionChange(nOldIndex, nNewIndex, bBefore))
            return false;
        CVzTabPageContainerWnd* pContainer = Container();
        return !pContainer || pContainer->OnTabWndSelectionChange(nOldIndex, nNewIndex, bBefore);
    }

    void OnItemMoved(int nIndexFrom, int nIndexTo) override
    {
        TBase::OnItemMoved(nIndexFrom, nIndexTo);
        if (CVzTabPageContainerWnd* pContainer = Container())
            pContainer->OnTabWndItemMoved(nIndexFrom, nIndexTo);
    }

    // The owner of the strip's context menu: the parent frame (its own parent frame for a mini frame),
    // else the parent window, or the parent's parent when the parent is a child window itself.
    virtual HWND GetMenuOwnerHwnd() const
    {
        if (CFrameWnd* pFrame = this->GetParentFrame()) {
            if (pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
                if (CFrameWnd* pOuter = pFrame->GetParentFrame())
                    return pOuter->GetSafeHwnd();
            return pFrame->GetSafeHwnd();
        }
        HWND hWndParent = ::GetParent(this->m_hWnd);
        if (hWndParent && (::GetWindowLong(hWndParent, GWL_STYLE) & WS_CHILD) && ::GetParent(hWndParent))
            return ::GetParent(hWndParent);
        return hWndParent;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            // The menu is the frame's; customize mode and help mode keep it away.
            if (const HWND hWndOwner = GetMenuOwnerHwnd(); hWndOwner && !IsTabStripInCustomizeMode(this->m_hWnd) &&
                                                            !CVzControlBar::stat_IsFrameInHelpMode(this))
                ShowTabStripMenu(*this, hWndOwner, CVzControlBar::POPUP_MENU_EVENT_DATA::kPageContainerMenu,
                                 CPoint(short(LOWORD(lParam)), short(HIWORD(lParam))));
            return 0;
        }
        return TBase::WindowProc(message, wParam, lParam);
    }

protected:
    void PostNcDestroy() override
    {
        TBase::PostNcDestroy();
        delete this;
    }

    CVzTabPageContainerWnd* Container() const
    {
        return DYNAMIC_DOWNCAST(CVzTabPageContainerWnd, CWnd::FromHandlePermanent(::GetParent(this->m_hWnd)));
    }
};
