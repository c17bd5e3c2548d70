// The tear-off of a menu: pressing its tear-off bar asks the menu's command target, through
// g_nMsgTearOff, for a window standing for the floating copy, then follows the mouse in a modal loop
// until a button goes up or a key is pressed. The record carries the whole exchange and watches the
// target window's messages to keep the menus' shadows right while it moves.
#pragma once

#include "toolkit/core/hooks/VzHookSink.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

class CVzControlBar;

// Posted to the menu by a press on its tear-off bar: the tear-off's own loop starts once the press has
// left the input hooks, which take no further input while they are busy with it.
constexpr UINT kMsgStartTearOff = 0x463;

struct CVzPopupMenuWnd::TEAROFFNOTIFICATON : public CVzHookSink
{
    static constexpr int kDragThreshold = 5;
    // The floating bar's frame stands this far left of and above the cursor.
    static constexpr int kFloatOffsetX = 30, kFloatOffsetY = 10;
    // How far above and below the tear-off bar the cursor still counts as near it.
    static constexpr int kNearBarMargin = 15;
    // State bits.
    static constexpr BYTE kStateLeftBar = 0x01, kStateSkipHookedInShadows = 0x02, kStateEnded = 0x04,
                          kStateStopRequested = 0x08;
    // Stages the command target is told of.
    static constexpr int kStageStart = 0, kStageTracking = 1, kStageEnd = 2;

    TEAROFFNOTIFICATON(CVzPopupMenuWnd* pMenu, POINT ptStart);
    ~TEAROFFNOTIFICATON() override;

    // Asks the command target for its window (stage 0) and tracks when it gave one; true when the user
    // ended the tear-off.
    virtual bool Start();
    virtual bool DoTrack();
    virtual void TrackStep(bool bStop);
    // Inside the start square, or over the tear-off bar widened by kNearBarMargin above and below.
    virtual bool IsNearTearOffBar(POINT ptScreen);
    // The site's hooks hand input here while the record is g_CurrentTearOff; true swallows it.
    virtual bool OnHookMouseWheel();
    virtual bool OnHookMouseMove();
    virtual bool OnHookMouseClick(UINT message);
    virtual bool OnHookKey();
    bool OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam, LPARAM& lParam) override;

    // Dispatches the waiting messages; a quit request ends the tear-off and is posted again so that the
    // application still ends. With bRunIdle the thread's idle processing runs afterwards until it wants
    // no more.
    void PumpPendingMessages(bool bRunIdle = false);

    // Chosen by the receiver of the stage-0 notification; null until then.
    HWND m_hWndTarget = nullptr;
    HWND m_hWndMenu = nullptr;
    HWND m_hWndHooked = nullptr;
    CVzPopupMenuWnd* m_pMenu = nullptr;
    // The target window when it is a toolkit control bar with a dock site: the bar that floats.
    CVzControlBar* m_pTargetBar = nullptr;
    POINT m_ptStart = {};
    SIZE m_sizeDragThreshold = {kDragThreshold, kDragThreshold};
    RECT m_rcStart = {};
    // Announced by a floating frame through g_nMsgCustomFloatPos; empty otherwise.
    RECT m_rcCustomFloat = {};
    BYTE m_nState = 0;
    int m_nStage = kStageStart;

private:
    void Notify(int nStage);
    // The cursor back near the tear-off bar: the floating bar hides and the menu shows again.
    void ShowMenuAgain(CVzControlBar& bar);
    // The cursor away from the tear-off bar: the menu hides and the bar floats at the cursor.
    void FloatBarAt(CVzControlBar& bar, POINT ptCursor);
    // Lets the menus of the chain paint their bitmap shadows again over what is now beneath them.
    void RepaintBitmapShadows();
    // Input met in the queue goes to the hook handlers; true when one took it.
    bool OnInputMessage(UINT message);
};
