// What the tab tests share: a top-level host window, a tab strip whose item sizes, gaps and button size
// are fixed so that layouts can be checked against tables, and the helpers that drive and picture them.
#pragma once

#include "tests/support/WindowTestHarness.h"
#include "toolkit/bars/tabs/VzTabWnd.h"

#include <ostream>
#include <string>
#include <vector>

// Rectangles in failure messages.
inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

namespace TabTest {

// Fixed metrics of CFixedTabWnd.
constexpr int kStartGap = 4, kEndGap = 2, kEdgeGap = 2, kButton = 14, kItemThickness = 20;

// Items measure their extra data along the strip (kItemThickness across); the paint manager is not asked
// for gaps or sizes. Records what the strip tells its owner.
class CFixedTabWnd : public CVzTabWnd
{
public:
    void OnMeasureItemAdjust(TAB_ITEM_INFO* pItem, CDC& dc, CSize& size) override;
    void QueryItemLayout(int& nStartGap, int& nEndGap, int& nEdgeGap) override;
    CSize GetButtonSize(CDC* pDC, int nLargestThickness) const override;
    int GetEdgeMargin(int nOrientation) override { return 6; }
    void OnItemCloseButtonClick(int nIndex) override { closeClicks.push_back(nIndex); }
    bool OnButtonClick(int nCode, bool bDown, int nButton, UINT nFlags) override;

    // Appends an item of the given length along the strip.
    TAB_ITEM_INFO* Add(LPCTSTR lpszText, int nLength, DWORD dwStyle = 0);

    std::vector<int> closeClicks;
    std::vector<int> buttonUps;
};

// A page: a child window that fills itself with the window colour and shows its text in the middle.
class CPageWnd : public CWnd
{
public:
    bool Create(CWnd* pParent, LPCTSTR lpszText, UINT nId);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A visible top-level window at the screen's origin that hosts the windows under test.
CWnd& Host(int nWidth = 420, int nHeight = 300);

// Client-coordinate mouse messages sent to the window as the system would deliver them.
void Click(CWnd& wnd, CPoint point, UINT nDown = WM_LBUTTONDOWN, UINT nUp = WM_LBUTTONUP);
void Press(CWnd& wnd, CPoint point, UINT nDown = WM_LBUTTONDOWN);
void Release(CWnd& wnd, CPoint point, UINT nUp = WM_LBUTTONUP);

// Writes the capture as tests/toolkit/bars/tabs/NAME.png under the build tree.
bool WriteCapture(const WindowTest::CCapture& capture, const std::string& name);
// Paints the window (WM_PRINT) and writes it as tests/toolkit/bars/tabs/NAME.png under the build tree.
bool WritePicture(HWND hWnd, const std::string& name);
// The same from what the screen shows of the window (non-client parts drawn by hooks included).
bool WriteScreenPicture(HWND hWnd, const std::string& name);
// Whether the screen shows the window exactly as it prints itself now (WM_PRINT), once the queue is
// worked off: its last paint reached the screen and drew its current state. The window's top-level
// parent is raised above other test programs' windows for the capture; the screen's picture is
// written as NAME.png.
bool ScreenShowsWhatItPrints(HWND hWnd, const std::string& name);

} // namespace TabTest
