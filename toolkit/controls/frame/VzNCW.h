// CVzNCW: puts the themed non-client frame in front of a window class's whole message chain. Over
// CFrameWnd it is the base of main frames; over CVzResizableDialog the base of pop-up dialogs.
#pragma once

#include <type_traits>

#include "toolkit/controls/frame/VzNcFrameImpl.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

template <class T> class CVzNCW : public T, public CVzNcFrameImpl
{
public:
    using T::T;

    HWND GetFrameHwnd() const override { return this->m_hWnd; }

    void PreSubclassWindow() override
    {
        T::PreSubclassWindow();
        OnSubclassFrame();
    }

    void PostNcDestroy() override
    {
        OnPostNcDestroyFrame();
        T::PostNcDestroy();
    }

    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0) override
    {
        CalcFrameWindowRect(*lpClientRect, nAdjustType);
    }

    // Over the resizable dialog the frame's limits come first, the anchoring layer's after them.
    bool GetMinMaxInfo(MINMAXINFO& info) override
    {
        bool bAnswered = CVzNcFrameImpl::GetMinMaxInfo(info);
        if constexpr (std::is_base_of_v<CVzResizableDialog, T>)
            bAnswered = T::FillMinMaxInfo(&info) || bAnswered;
        return bAnswered;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT lResult = 0;
        if (PreFilterMessage(lResult, message, wParam, lParam) || this->m_hWnd == nullptr)
            return lResult;
        if (!IsThemedFrameEnabled())
            return T::WindowProc(message, wParam, lParam);
        if (PreHandleMessage(lResult, message, wParam, lParam))
            return lResult;
        const HWND hWnd = this->m_hWnd;
        lResult = T::WindowProc(message, wParam, lParam);
        if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
            PostHandleMessage(lResult, message, wParam, lParam);
        return lResult;
    }

    LRESULT DefaultFrameProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return T::DefWindowProc(message, wParam, lParam);
    }
};
