// CVzWRB: gives a resizable dialog a one-pixel border drawn by the current theme in place of the
// system's. The main frame holds its graph window through it.
#pragma once

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

template <class T> class CVzWRB : public T
{
public:
    using T::T;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_NCCALCSIZE:
            // The proposed client rectangle comes first in both forms of the message.
            ::InflateRect(reinterpret_cast<RECT*>(lParam), -kBorderWidth, -kBorderWidth);
            return 0;
        case WM_NCPAINT:
            PaintBorder();
            return 0;
        default:
            return T::WindowProc(message, wParam, lParam);
        }
    }

private:
    static constexpr int kBorderWidth = 1;

    void PaintBorder()
    {
        CRect rcWindow, rcClient;
        this->GetWindowRect(&rcWindow);
        this->GetClientRect(&rcClient);
        this->ClientToScreen(&rcClient);
        if (rcWindow == rcClient)
            return;
        rcClient.OffsetRect(-rcWindow.TopLeft());
        rcWindow.OffsetRect(-rcWindow.TopLeft());
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        if (pTheme == nullptr)
            return;
        CWindowDC dc(this);
        dc.ExcludeClipRect(&rcClient);
        pTheme->PaintThinControlBorder(dc, rcWindow, this);
    }
};
