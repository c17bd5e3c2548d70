// CVzPopupUndoRedoListBox: the action list of the undo/redo drop-down. Its selection is always a run
// of items from item 0; the pointer, the keys and scrolling extend or shorten the run, and a press
// held above or below the list scrolls it the faster the farther away the pointer is.
#pragma once

#include "toolkit/pickers/VzPopupInplaceListBox.h"

class CVzPopupUndoRedoListBox : public CVzPopupInplaceListBox
{
    DECLARE_DYNCREATE(CVzPopupUndoRedoListBox)
public:
    static constexpr UINT_PTR kTimerScrollUp = 2, kTimerScrollDown = 3;

    CVzPopupUndoRedoListBox() = default;
    ~CVzPopupUndoRedoListBox() override = default;

    // Selects items 0 .. nLast alone and reports the change.
    void SelectRun(int nLast);
    // The first item from the top index whose bottom reaches the client bottom (the first one not
    // wholly visible), else the last item.
    int GetBottomItem() const;
    // The auto-scroll step period for a pointer this many pixels outside the list.
    static UINT stat_GetScrollPeriod(int nDistance);
    // The auto-scroll timer runs and its period, 0 while it stands still.
    UINT GetScrollTimerPeriod(UINT_PTR nTimer) const;

    void OnSelChange() override;
    // A key handed over by the pop-up; the run keys move the run, others go as in the plain list.
    LRESULT HandleRunKey(UINT nVirtKey, UINT nRepeat, UINT nFlags);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static constexpr BYTE kScrollUpRunning = 0x01, kScrollDownRunning = 0x02;
    static constexpr BYTE kPressedInside = 0x01;
    void OnMouseMoveRun(CPoint pt);
    void RunScrollTimer(UINT_PTR nTimer, UINT nPeriod);
    void StopScrollTimers();
    void OnScrollTimer(UINT_PTR nTimer);
    // Scrolling by the bar or a wheel turn, with the run following what shows.
    LRESULT ScrollWithRun(UINT message, WPARAM wParam, LPARAM lParam);
    void FollowScroll(bool bDown);

    BYTE m_nTimerFlags = 0;
    UINT m_nScrollUpPeriod = 0;
    UINT m_nScrollDownPeriod = 0;
    BYTE m_nPressFlags = 0;
};
