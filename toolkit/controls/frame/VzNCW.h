// CVzNCW: puts the themed non-client frame in front of a window class's whole message chain. Over
// CFrameWnd it is the base of main frames; over CVzResizableDialog the base of pop-up dialogs.
#pragma once

#include <type_traits>

#include "toolkit/controls/frame/VzNcFrameImpl.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

// The window class under the frame. Over the resizable dialog the anchoring layer's size limits become
// the frame's followed by the anchoring layer's own, wherever the dialog asks for them.
template <class T, bool = std::is_base_of_v<CVzResizableDialog, T>> class CVzNCWWindow : public T
{
public:
    using T::T;
};

template <class T> class CVzNCWWindow<T, true> : public T
{
public:
    using T::T;

    bool FillMinMaxInfo(MINMAXINFO* pInfo) override
    {
        const bool bAnswered = FillFrameMinMaxInfo(*pInfo);
        return T::FillMinMaxInfo(pInfo) || bAnswered;
    }

protected:
    virtual bool FillFrameMinMaxInfo(MINMAXINFO& info) = 0;
};

template <class T> class CVzNCW : public CVzNCWWindow<T>, public CVzNcFrameImpl
{
public:
    using CVzNCWWindow<T>::CVzNCWWindow;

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

    // Over the resizable dialog the same combination as the dialog's own limits.
    bool GetMinMaxInfo(MINMAXINFO& info) override
    {
        if constexpr (std::is_base_of_v<CVzResizableDialog, T>)
            return this->FillMinMaxInfo(&info);
        else
            return CVzNcFrameImpl::GetMinMaxInfo(info);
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

    // The frame's own limits, whatever a derived window adds to GetMinMaxInfo (dialogs only).
    bool FillFrameMinMaxInfo(MINMAXINFO& info) { return CVzNcFrameImpl::GetMinMaxInfo(info); }
};
