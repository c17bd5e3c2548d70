// CVzNSB<T>: a toolkit scroll window whose own scroll bars are replaced by two toolkit scroll bars,
// child windows made the first time the window asks for its bar controls and linked to each other, so
// the vertical bar leaves the corner to the horizontal one. The bars place themselves in the window's
// layout pass and are destroyed with it.
#pragma once

#include "toolkit/grid/scroll/VzScrollBar.h"

template <class T> class CVzNSB : public T
{
public:
    static constexpr UINT kIdVertBar = 1, kIdHorzBar = 2;
    // Child, visible, clipping; aligned at the bottom and at the right.
    static constexpr DWORD kHorzBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                           SBS_HORZ | SBS_BOTTOMALIGN;
    static constexpr DWORD kVertBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                           SBS_VERT | SBS_RIGHTALIGN;

    CScrollBar* GetScrollBarCtrl(int nBar) const override
    {
        if ((nBar != SB_HORZ && nBar != SB_VERT) || !CreateScrollBars())
            return nullptr;
        CVzScrollBar& bar = nBar == SB_HORZ ? m_wndScrollBarH : m_wndScrollBarV;
        return bar.m_hWnd ? &bar : nullptr;
    }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        if (!T::PreCreateWindow(cs))
            return FALSE;
        cs.style &= ~(WS_HSCROLL | WS_VSCROLL);
        return TRUE;
    }

private:
    // Made once per window: a window being destroyed, whose bars are gone already, gets no new ones.
    bool CreateScrollBars() const
    {
        if (!this->m_hWnd || !::IsWindow(this->m_hWnd))
            return false;
        if (m_hWndBarsParent == this->m_hWnd)
            return m_wndScrollBarH.m_hWnd && m_wndScrollBarV.m_hWnd;
        m_hWndBarsParent = this->m_hWnd;
        using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
        m_wndScrollBarH.m_eOrientation = Bar::kSideBottom;
        m_wndScrollBarV.m_eOrientation = Bar::kSideRight;
        CWnd* pParent = const_cast<CVzNSB*>(this);
        const CRect rcEmpty(0, 0, 0, 0);
        if (!m_wndScrollBarH.Create(kHorzBarStyle, rcEmpty, pParent, kIdHorzBar) ||
            !m_wndScrollBarV.Create(kVertBarStyle, rcEmpty, pParent, kIdVertBar)) {
            if (m_wndScrollBarH.m_hWnd)
                m_wndScrollBarH.DestroyWindow();
            return false;
        }
        m_wndScrollBarH.SyncSiblingBar(&m_wndScrollBarV);
        m_wndScrollBarV.SyncSiblingBar(&m_wndScrollBarH);
        return true;
    }

    mutable CVzScrollBar m_wndScrollBarH;
    mutable CVzScrollBar m_wndScrollBarV;
    mutable HWND m_hWndBarsParent = nullptr;
};
