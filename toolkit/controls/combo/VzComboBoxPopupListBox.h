// CVzComboBoxPopupListBox: the wrapper of a toolkit combo box's own list window (the drop-down list, or
// the list of a simple combo). Used as CVzNCSB<CVzComboBoxPopupListBox>, it gives the list toolkit
// scroll bars, paints owner-drawn items double-buffered through the combo's item drawing, keeps
// disabled items from the mouse and the keyboard, and hides the system's opening animation.
#pragma once

#include "framework/include/afxwin.h"

class CVzComboBoxBase;

class CVzComboBoxPopupListBox : public CWnd
{
    DECLARE_DYNAMIC(CVzComboBoxPopupListBox)
public:
    // Posted to itself after the first print: back to the saved place.
    static constexpr UINT kMsgMoveBack = WM_USER + 555;
    static constexpr BYTE kFlagFirstPrintPending = 0x01, kFlagSimpleList = 0x02;
    // Where the list waits, unseen, while the system's opening animation runs.
    static constexpr int kOffScreen = -32000;

    CVzComboBoxPopupListBox() = default;

    HWND m_hWndOwnerCombo = NULL;
    // Not owned; the combo clears it when it goes first.
    CVzComboBoxBase* m_pOwnerCombo = nullptr;
    BYTE m_nListFlags = kFlagFirstPrintPending;
    CRect m_rcSaved;

protected:
    void PreSubclassWindow() override;
    // The wrapper goes with its window.
    void PostNcDestroy() override { delete this; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool IsOwnerAlive() const;
    bool IsOwnerDrawnList() const { return (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    void PaintOwnerDrawn();
    // True when the mouse message is consumed: below the last item, over a disabled one, or ownerless.
    bool ConsumesMouse(LPARAM lParam);
    // True when the key was handled here.
    bool OnKeyDown(UINT nVirtKey);
    void NotifyOwner(UINT nCode);
};
