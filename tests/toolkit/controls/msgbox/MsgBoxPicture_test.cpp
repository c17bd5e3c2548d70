// Pictures of the message box in two themes, painted through WM_PRINT and left under the build tree:
// an icon, a wrapped text, the don't-ask-again check box and a Copy button; and a scrolling text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/toolkit/controls/msgbox/MsgBoxDriver.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/controls/msgbox/VzShowMsgBox.h"
#include "tests/support/WindowTestHarness.h"

using namespace msgbox_test;

namespace {

// Share of the pixels of a row segment that are pure black.
double BlackShare(const WindowTest::CCapture& capture, int y, int xFrom, int xTo)
{
    int nBlack = 0;
    for (int x = xFrom; x < xTo; ++x)
        nBlack += capture.Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
    return double(nBlack) / double(xTo - xFrom);
}

TEST(MsgBoxPicture, TwoThemesAndAScrollingText)
{
    const struct
    {
        const char* name;
        std::function<CVzPaintManager*()> make;
        UINT nStyleEx;
    } rows[] = {
        {"xp", [] { return new CVzPaintManagerXP(); }, CVzMsgBox::kExCopyButton},
        {"office2007", [] { return new CVzPaintManagerOffice2007_Blue(); }, CVzMsgBox::kExCopyButton},
        {"office2007_edit", [] { return new CVzPaintManagerOffice2007_Blue(); },
         CVzMsgBox::kExEditMode | CVzMsgBox::kExEditScrollBar},
    };
    CString strText = _T("The meter did not answer on COM3 at 19200 baud. Check the cable and the meter's ")
                      _T("address, then try again.\n\nLast answer: none within 200 ms.");
    for (int i = 0; i < 3; ++i)
        strText += _T("\nRetry ") + CString(wchar_t(L'1' + i)) + _T(" timed out.");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(row.make()));
        // The answer of the row before is not remembered.
        AfxGetApp()->WriteProfileString(CVzMsgBox::kProfileSection, NULL, NULL);
        WindowTest::CCapture capture;
        CRect rcClientInWindow;
        SCROLLINFO textScroll = {sizeof(SCROLLINFO), SIF_ALL};
        CMsgBoxDriver driver({[&](CVzMsgBox& box) {
            box.ShowWindow(SW_SHOWNORMAL);
            ::RedrawWindow(box.m_hWnd, NULL, NULL,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            WindowTest::CaptureWindow(box.m_hWnd, capture);
            ::GetScrollInfo(box.GetTextWindow().m_hWnd, SB_VERT, &textScroll);
            CRect rcWindow;
            box.GetWindowRect(&rcWindow);
            box.GetClientRect(&rcClientInWindow);
            box.ClientToScreen(&rcClientInWindow);
            rcClientInWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
            PostClick(box, IDCANCEL);
        }});
        ShowVzMsgBox(NULL, strText, _T("Connection"),
                     MB_RETRYCANCEL | MB_ICONHAND | CVzMsgBox::kStyleRememberQuestion |
                         CVzMsgBox::kStyleNoSound,
                     0, NULL, row.nStyleEx);
        ASSERT_GT(capture.nWidth, 0);
        if (row.nStyleEx & CVzMsgBox::kExEditMode) {
            EXPECT_GT(textScroll.nMax - textScroll.nMin + 1, int(textScroll.nPage))
                << "the long text scrolls";
        }
        const std::string path =
            zem8test::BinaryPath(std::string("tests/toolkit/controls/msgbox_") + row.name + ".png");
        EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
        // The frame the window paints for itself shows in the picture: caption and borders are not black.
        const int nCaptionY = rcClientInWindow.top / 2;
        EXPECT_LT(BlackShare(capture, nCaptionY, 0, capture.nWidth), 0.5) << "caption";
        EXPECT_LT(BlackShare(capture, capture.nHeight - 1, 0, capture.nWidth), 0.5) << "bottom border";
    }
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

} // namespace
