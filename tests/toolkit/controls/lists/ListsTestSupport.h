// What the list tests share: a top-most framework window that parents the controls under test (so
// that owner-draw and notification messages come back to them) and records what they tell it, and the
// message helpers that drive them as a user would.
#pragma once

#include "framework/include/afxcmn.h"

#include <string>
#include <vector>

namespace ListsTest {

struct Notice
{
    UINT code;
    int item, button;
    int width; // -1 when the notice carried no width
};

class CRecordingParent : public CWnd
{
public:
    // A visible top-most pop-up at the screen's origin, the foreground window; false when it was not
    // made or did not come to the foreground.
    bool CreateShown(int nWidth = 480, int nHeight = 320);
    // Forgets what was recorded and answers as when new.
    void Reset();

    std::vector<Notice> notices;
    std::vector<std::pair<WORD, WORD>> commands; // control id (or command), code
    std::vector<WPARAM> nextControls;            // WM_NEXTDLGCTL's wParam
    std::vector<std::pair<UINT, CPoint>> mouse;  // button messages and where they arrived
    std::vector<std::pair<WPARAM, LPARAM>> buttonClicks;
    // Answer to HDN_BEGINDRAG (non-zero vetoes the drag).
    LRESULT beginDragAnswer = 0;
    // Whether it paints a content-expand pop-up's item (green) when asked, and where it did.
    bool paintsItems = false;
    RECT paintedRect = {};

    int Count(UINT code) const;
    const Notice* Last(UINT code) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The parent every test shares: hiding an active window costs Wine two seconds of waiting for a window
// manager that Xvfb does not have, so it is made once and lives as long as the test program.
CRecordingParent& SharedParent();

// Posts (or sends) a mouse message with the client point.
void PostMouse(CWnd& wnd, UINT message, int x, int y, WPARAM keys = 0);
LRESULT SendMouse(CWnd& wnd, UINT message, int x, int y, WPARAM keys = 0);
// Holds a key down in this thread's keyboard state while it lives.
class CHeldKey
{
public:
    explicit CHeldKey(BYTE nVirtualKey);
    ~CHeldKey();

private:
    BYTE m_nKey;
};
// The window's picture written as <build>/tests/toolkit/controls/pictures/<name>.png; answers the path.
std::wstring WritePicture(HWND hWnd, const std::wstring& name);

} // namespace ListsTest
