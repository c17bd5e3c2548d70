// CVzRibbonGalleryInplaceScrollBar: the three-part bar at the right of an in-place gallery: line up,
// line down and the pop-up part that drops the gallery down. A pressed line part steps the view one
// pixel at a time on a 10 ms timer and, once released, goes on until the view rests on a row of items.
#pragma once

#include "toolkit/grid/scroll/VzScrollBar.h"

class CVzRibbonGalleryWnd;

class CVzRibbonGalleryInplaceScrollBar : public CVzScrollBar
{
    DECLARE_DYNCREATE(CVzRibbonGalleryInplaceScrollBar)
public:
    // Parts and their states.
    static constexpr int kPartUp = 0, kPartDown = 1, kPartPopup = 2, kPartNone = 3;
    static constexpr int kStateDisabled = 0, kStateNormal = 1, kStateHot = 2, kStatePressed = 3;
    // Timers 432 to 434 belong to the parts 0 to 2.
    static constexpr UINT_PTR kFirstTimerId = 432;
    static constexpr UINT kTimerPeriodMs = 10;
    static constexpr int kStepsPerTick = 5;
    static constexpr int kBarWidth = 15;

    CVzRibbonGalleryInplaceScrollBar();

    // The client rectangle cut into three stacked parts; empty for another index or without a window.
    CRect GetPartRect(int nPart) const;
    // The part under the client point (a negative coordinate: the cursor's); kPartNone outside.
    int HitTestPart(CPoint point) const;
    int GetPartState(int nPart) const { return nPart >= 0 && nPart < 3 ? m_arrPartStates[nPart] : kStateDisabled; }
    int GetActivePart() const { return m_nActivePart; }
    // Every part normal (hot and pressed ones kept unless reset), then the line parts disabled at the
    // ends of the range.
    void UpdatePartStates(bool bResetHot, bool bResetPressed);
    // Sets the position with redraw and has the part states re-evaluated.
    void SetScrollPosAndNotify(int nPos);
    // Whether the gallery's view, moved down by the delta, starts at the top of an item row.
    bool IsRowBoundary(int nDelta);
    // The highest position the stepping reaches.
    int GetUpperLimit() const;
    CVzRibbonGalleryWnd* GetGallery() const;

    void MeasureMetrics() override;
    void PaintThemed(CDC& dc) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnMouseMove(CPoint point);
    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnRButtonDown(CPoint point);
    void OnCancelMode();
    void OnLineTimer(int nPart);
    void KillPartTimers();

    bool m_bPressed = false;
    int m_nActivePart = kPartNone;
    int m_arrPartStates[3] = {kStateDisabled, kStateDisabled, kStateDisabled};
    bool m_bSkipRowBoundary = false;
    bool m_bInCancelMode = false;
};
