// The template layer that gives an edit-based control the themed non-client border with a hover
// look, its printing, and the joint frame of a docked spin. Hover is followed by timer 1.
#pragma once

#include "toolkit/controls/edits/VzEditBase.h"

#include "framework/include/AfxWindowsX.h"

// Wraps an edit window class so that its border is painted by CVzEditBase's static painters with
// the current enabled and hover state. Mouse movement reported by WM_SETCURSOR starts a timer; its
// ticks compare the cursor with the window rectangle, set or clear the hover bit, and redraw only
// on a change. Focus changes redraw the frame after the base has handled them. For printing, the
// base draws the client part first and the border is added after it.
template <class TBase> class CVzED : public TBase
{
public:
    static constexpr UINT_PTR kHoverTimerId = 1;
    static constexpr UINT kHoverTimerMs = 100;

    bool IsHover() const { return (m_nHoverFlags & 1) != 0; }

    virtual void PaintNcBorder(CDC& dc)
    {
        CVzEditBase::stat_PaintNcBorder(this->QueryEnabled(), IsHover(), this, this, dc);
    }
    virtual void RedrawFrame()
    {
        if (this->GetSafeHwnd() != NULL)
            ::RedrawWindow(this->m_hWnd, NULL, NULL,
                           RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW |
                               RDW_FRAME);
    }
    virtual void PaintFrame(const RECT& rcFrame, CDC* pDC)
    {
        CVzEditBase::stat_PaintFrame(this->QueryEnabled(), IsHover(), this, this, rcFrame, pDC);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_NCPAINT: {
            CWindowDC dc(this);
            PaintNcBorder(dc);
            return 0;
        }
        case WM_SETCURSOR:
            // In WM_SETCURSOR the high word of lParam is the mouse message behind it, so button
            // presses do not start the timer.
            if (HIWORD(lParam) == WM_MOUSEMOVE && IsMessagePointInside()) {
                this->SetTimer(kHoverTimerId, kHoverTimerMs, NULL);
                // A tick sent by hand shows the hover look at once instead of after the first 100
                // ms.
                this->SendMessage(WM_TIMER, kHoverTimerId);
            }
            break;
        case WM_TIMER:
            if (wParam != kHoverTimerId)
                break;
            OnHoverTimer();
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            const LRESULT lResult = TBase::WindowProc(message, wParam, lParam);
            RedrawFrame();
            return lResult;
        }
        case WM_PRINT:
        case WM_PRINTCLIENT: {
            // The non-client bit is taken out because stat_PrintWindow paints the themed border,
            // and the visibility check so that a hidden edit prints too. PRF_NONCLIENT |
            // PRF_CHILDREN thus reaches the base as PRF_CHILDREN | PRF_CLIENT | PRF_ERASEBKGND.
            const LPARAM nClientFlags =
                (lParam & ~LPARAM(PRF_CHECKVISIBLE | PRF_NONCLIENT)) | PRF_CLIENT | PRF_ERASEBKGND;
            PrintClientInPlace(message, reinterpret_cast<HDC>(wParam), nClientFlags,
                               (lParam & PRF_NONCLIENT) != 0);
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            // Takes the unchanged lParam: its PRF_NONCLIENT bit, masked out for the base, decides
            // here whether the border is painted.
            return CVzEditBase::stat_PrintWindow(this->QueryEnabled(), IsHover(), message, lParam, this, this,
                                                 *pDC);
        }
        default:
            break;
        }
        return TBase::WindowProc(message, wParam, lParam);
    }

private:
    // The client part at its place inside the border when the DC holds the whole window: printed
    // without its frame, the edit would draw at the window's corner and leave the far edges unpainted.
    void PrintClientInPlace(UINT message, HDC hDC, LPARAM nClientFlags, bool bWholeWindow)
    {
        if (!bWholeWindow) {
            TBase::WindowProc(message, reinterpret_cast<WPARAM>(hDC), nClientFlags);
            return;
        }
        CRect rcWindow, rcClient;
        this->GetWindowRect(&rcWindow);
        this->GetClientRect(&rcClient);
        POINT ptClient = {0, 0};
        ::ClientToScreen(this->m_hWnd, &ptClient);
        // The shifted origin and the clipping must be undone before stat_PrintWindow, which counts
        // from the window's corner.
        const int nSaved = ::SaveDC(hDC);
        ::OffsetViewportOrgEx(hDC, ptClient.x - rcWindow.left, ptClient.y - rcWindow.top, NULL);
        ::IntersectClipRect(hDC, 0, 0, rcClient.right, rcClient.bottom);
        TBase::WindowProc(message, reinterpret_cast<WPARAM>(hDC), nClientFlags);
        ::RestoreDC(hDC, nSaved);
    }

    bool IsMessagePointInside() const
    {
        const DWORD dwPos = ::GetMessagePos();
        // The signed macros matter on a monitor left of or above the primary one: x = -10 arrives
        // as 65526 in the low word and has to become -10 again.
        const POINT pt = {GET_X_LPARAM(dwPos), GET_Y_LPARAM(dwPos)};
        CRect rcWindow;
        this->GetWindowRect(&rcWindow);
        return rcWindow.PtInRect(pt) != FALSE;
    }

    void OnHoverTimer()
    {
        POINT ptCursor;
        // Returns with the timer still running, so a later tick tries again.
        if (!this->IsWindowVisible() || !::GetCursorPos(&ptCursor))
            return;
        const BYTE nOld = m_nHoverFlags;
        CRect rcWindow;
        this->GetWindowRect(&rcWindow);
        if (rcWindow.PtInRect(ptCursor)) {
            // A window covering the edit leaves the look as it is.
            if (::WindowFromPoint(ptCursor) == this->m_hWnd)
                m_nHoverFlags |= 1;
        } else {
            // Leaving the rectangle ends the timer; the next mouse move over the edit starts it
            // again.
            this->KillTimer(kHoverTimerId);
            m_nHoverFlags &= ~1;
        }
        // Without this comparison the frame would be repainted on every tick while the mouse rests
        // on the edit.
        if (nOld != m_nHoverFlags)
            RedrawFrame();
    }

    BYTE m_nHoverFlags = 0;
};
