// CVzWA: the anchoring layer of the toolkit's resizable dialog. It records, per anchored child, how
// its edges follow the client size (RDI_t), moves all anchored children in one deferred batch on every
// resize, and keeps the dialog from being made smaller than it was first sized.
#pragma once

#include "framework/include/afxtempl.h"

#include "toolkit/controls/dialogs/RDI_t.h"
#include "toolkit/controls/dialogs/VzWS.h"

template <class TBase> class CVzWA : public TBase
{
public:
    using TBase::TBase;

    // Both points are (x, y) percentages of the client size; a right-bottom point of (-1, -1) means
    // the left-top point. False for a left-top point of (-1, -1) or a window not inside the dialog.
    virtual bool AnchorControl(HWND hWndChild, POINT ptLeftTop, POINT ptRightBottom);
    // A negative size means the current client size.
    virtual void ArrangeAnchoredControls(int cx, int cy);
    virtual bool FillMinMaxInfo(MINMAXINFO* pInfo);

    bool LookupAnchor(HWND hWndChild, RDI_t& record) const
    {
        return m_anchors.Lookup(hWndChild, record) != FALSE;
    }
    INT_PTR GetAnchorCount() const { return m_anchors.GetCount(); }

    // Set from the first WM_SIZE; a derived dialog may set it itself with m_bMinTrackSizeValid.
    CSize m_sizeMinTrack{0, 0};
    CSize m_sizeMaxTrack{0, 0};
    CPoint m_ptMaxPosition{0, 0};
    CSize m_sizeMaxSize{0, 0};
    bool m_bMaxTrackSizeValid = false;
    bool m_bMinTrackSizeValid = false;
    bool m_bMaxRectValid = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool m_bLayoutInitialised = false;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    CMap<HWND, HWND, RDI_t, const RDI_t&> m_anchors;
};
