// Drives toolkit message boxes shown by the code under test: a thread hook notices each box once its
// initialisation is done, and a helper window then runs the test's steps one by one through the box's
// own modal loop, each step after the messages the previous one posted.
#pragma once

#include "framework/include/afxwin.h"

#include <functional>
#include <vector>

#include "toolkit/controls/msgbox/VzMsgBox.h"

namespace msgbox_test {

class CMsgBoxDriver
{
public:
    using Step = std::function<void(CVzMsgBox& box)>;

    explicit CMsgBoxDriver(std::vector<Step> steps);
    CMsgBoxDriver(const CMsgBoxDriver&) = delete;
    CMsgBoxDriver& operator=(const CMsgBoxDriver&) = delete;
    ~CMsgBoxDriver();

    // Boxes that were initialised while the driver lived.
    int BoxesShown() const { return m_nBoxesShown; }
    // Steps that ran; a box that ended early leaves the rest.
    size_t StepsRun() const { return m_nNextStep; }

private:
    static LRESULT CALLBACK CallWndRetProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK HelperProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void RunNextStep();

    std::vector<Step> m_steps;
    size_t m_nNextStep = 0;
    int m_nBoxesShown = 0;
    HWND m_hWndBox = NULL;
    HWND m_hWndHelper = NULL;
    HHOOK m_hHook = NULL;
};

// ---- steps' helpers ----
// Posts a key press to the window with the focus (or the box), with the given modifiers held in the
// thread's key state while it is handled.
void PostKey(CVzMsgBox& box, UINT nVirtKey);
// Holds or releases Ctrl in this thread's key state (posted keys carry no modifier state).
void SetControlKeyDown(bool bDown);
// Posts a click to the button with the id (BM_CLICK, the programmatic press).
void PostClick(CVzMsgBox& box, int nId);
// The window texts of the box's buttons, in order of their ids in the box's list.
CString WindowTextOf(HWND hWnd);
// The clipboard's text, empty when none.
CString ClipboardText();
bool SetClipboardText(const CString& strText);

} // namespace msgbox_test
