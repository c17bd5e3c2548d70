// The caption row of a ribbon bar in a themed frame without the glass: the frame paints its top border
// and caption into one buffer of the row, mirrored with a right-to-left frame, the theme adds its skins
// there without the title, and the screen shows the frame's caption as the frame paints it.
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/ribbon/RibbonFrameFixture.h"
#include "toolkit/controls/frame/VzNcFrameImpl.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

using ribbon_test::RibbonFrameTest;

// Room for the soft edge of the theme's skins behind the quick access toolbar.
constexpr int kQuickAccessSkinAllowance = 4;

// What the bar hands the theme for the caption, and the DC it paints into as the theme finds it.
class CRecordingCaptionTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    struct Call
    {
        bool bGlass = true;
        CRect rcText;
        CString strText;
        CSize bitmapSize;
        bool bMirrored = false;
        COLORREF clrProbe = CLR_INVALID;
    };
    void PaintRibbonFrameCaption(CDC& dc, bool bActive, int nWidth, bool bGlass, const RECT& rcText,
                                 const CString& strText, CVzRibbonBar* pBar, LPARAM lParam) override
    {
        Call call;
        call.bGlass = bGlass;
        call.rcText = rcText;
        call.strText = strText;
        BITMAP bitmap = {};
        if (const HGDIOBJ hBitmap = ::GetCurrentObject(dc.m_hDC, OBJ_BITMAP))
            ::GetObjectW(hBitmap, sizeof(bitmap), &bitmap);
        call.bitmapSize = CSize(bitmap.bmWidth, bitmap.bmHeight);
        call.bMirrored = (::GetLayout(dc.m_hDC) & LAYOUT_RTL) != 0;
        if (m_bProbe)
            call.clrProbe = dc.GetPixel(m_ptProbe);
        calls.push_back(call);
        CVzPaintManagerOffice2007_R2_LunaBlue::PaintRibbonFrameCaption(dc, bActive, nWidth, bGlass, rcText, strText,
                                                                        pBar, lParam);
    }
    std::vector<Call> calls;
    bool m_bProbe = false;
    CPoint m_ptProbe;
};

class RibbonCaptionRow : public RibbonFrameTest
{
protected:
    HWND Frame() const { return m_pFrame->m_hWnd; }
    // The frame's picture of itself in its window coordinates, unmirrored as the screen shows it.
    WindowTest::CCapture FramePicture()
    {
        CRect rcWindow;
        ::GetWindowRect(Frame(), &rcWindow);
        WindowTest::CCapture picture;
        void* pBits = nullptr;
        const HBITMAP hBitmap = CreateDibSection32(nullptr, rcWindow.Width(), rcWindow.Height(), &pBits, true);
        CDC dc;
        if (!hBitmap || !pBits || !dc.CreateCompatibleDC(nullptr)) {
            if (hBitmap)
                ::DeleteObject(hBitmap);
            return picture;
        }
        const HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
        Bar().GetNcFrameImpl()->PaintNcArea(dc, true);
        ::GdiFlush();
        const DWORD* pPixels = static_cast<const DWORD*>(pBits);
        picture.nWidth = rcWindow.Width();
        picture.nHeight = rcWindow.Height();
        picture.pixels.assign(pPixels, pPixels + size_t(picture.nWidth) * size_t(picture.nHeight));
        ::SelectObject(dc.m_hDC, hOld);
        ::DeleteObject(hBitmap);
        return picture;
    }
    // The close button's centre in the frame's window coordinates.
    CPoint CloseCentre()
    {
        CRect rc;
        Bar().GetNcFrameImpl()->GetCaptionButtonRect(rc, SC_CLOSE);
        return rc.CenterPoint();
    }
    // The frame's left border width, from its client's left.
    int BorderWidth()
    {
        CRect rcWindow;
        ::GetWindowRect(Frame(), &rcWindow);
        ::MapWindowPoints(nullptr, Frame(), reinterpret_cast<POINT*>(&rcWindow), 2);
        return -std::min(rcWindow.left, rcWindow.right);
    }
};

// With either layout the frame paints into one buffer of the caption row and the frame's side borders,
// the theme then paints into that same buffer (the frame's close button already there) with no title
// of its own to draw; the buffer keeps the bar's left-to-right layout in a right-to-left frame too.
TEST_F(RibbonCaptionRow, TheFramePaintsTheCaptionRowIntoOneBufferThatTheThemeCompletes)
{
    for (const DWORD dwExStyle : {DWORD(0), DWORD(WS_EX_LAYOUTRTL)}) {
        SCOPED_TRACE(dwExStyle ? "right to left" : "left to right");
        auto* pTheme = new CRecordingCaptionTheme;
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
        Open(dwExStyle);
        ASSERT_TRUE(Bar().IsCaptionIntegrated());
        ASSERT_FALSE(Bar().IsCaptionComposited());
        const WindowTest::CCapture frame = FramePicture();
        ASSERT_FALSE(frame.pixels.empty());
        const CPoint ptClose = CloseCentre();
        CRect rcWindow;
        ::GetWindowRect(Frame(), &rcWindow);
        CPoint ptProbe(rcWindow.left + ptClose.x, rcWindow.top + ptClose.y);
        Bar().ScreenToClient(&ptProbe);
        pTheme->m_ptProbe = ptProbe;
        pTheme->m_bProbe = true;
        pTheme->calls.clear();
        Bar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        WindowTest::PumpUntilIdle();
        ASSERT_FALSE(pTheme->calls.empty()) << "the bar painted no caption";
        int nBorder = 0;
        const int nCaption = Bar().GetCaptionHeight(&nBorder);
        CRect rcBar;
        Bar().GetClientRect(&rcBar);
        const CRecordingCaptionTheme::Call& call = pTheme->calls.back();
        EXPECT_FALSE(call.bGlass);
        EXPECT_TRUE(call.strText.IsEmpty());
        EXPECT_TRUE(call.rcText.IsRectEmpty());
        EXPECT_EQ(call.bitmapSize, CSize(rcBar.Width() + 2 * BorderWidth(), nCaption + nBorder));
        EXPECT_FALSE(call.bMirrored);
        EXPECT_EQ(call.clrProbe, frame.Pixel(ptClose.x, ptClose.y))
            << "the frame's close button is in the buffer before the theme paints";
        pTheme->m_bProbe = false;
        Close();
    }
}

// A right-to-left frame lays out its caption itself: the screen shows its caption right of the quick
// access toolbar (the title, the icon and the sizing edge) as the frame paints it, the title readable
// and not turned round with the bar's row.
TEST_F(RibbonCaptionRow, ARightToLeftFramesCaptionShowsAsTheFramePaintsIt)
{
    Open(WS_EX_LAYOUTRTL);
    ASSERT_TRUE(Bar().IsCaptionIntegrated());
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WindowTest::PumpUntilIdle();
    WindowTest::WaitForQuietDisplay();
    const WindowTest::CCapture frame = FramePicture();
    ASSERT_FALSE(frame.pixels.empty());
    CRect rcWindow;
    ::GetWindowRect(Frame(), &rcWindow);
    WindowTest::CCapture screen;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcWindow, screen));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/ribbon/bar_caption_right_to_left.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(screen, path.wstring()));
    // The caption rows the bar shows, in the frame's window coordinates, right of the quick access
    // toolbar and its skins.
    int nBorder = 0;
    const int nCaption = Bar().GetCaptionHeight(&nBorder);
    const CRect rcQuickAccess = Bar().GetCaptionQuickAccessRect();
    ASSERT_FALSE(rcQuickAccess.IsRectEmpty());
    CPoint ptRowStart(rcQuickAccess.right + kQuickAccessSkinAllowance, nCaption + nBorder);
    Bar().ClientToScreen(&ptRowStart);
    const CRect rcRow(ptRowStart.x - rcWindow.left, ptRowStart.y - rcWindow.top, rcWindow.Width(),
                      ptRowStart.y - rcWindow.top + nCaption);
    ASSERT_FALSE(rcRow.IsRectEmpty());
    int nDiffering = 0;
    for (int y = rcRow.top; y < rcRow.bottom; ++y)
        for (int x = rcRow.left; x < rcRow.right; ++x)
            nDiffering += screen.Pixel(x, y) != frame.Pixel(x, y);
    // A fiftieth: room for the skins' soft edges, far less than a title turned round.
    EXPECT_LE(nDiffering * 50, rcRow.Width() * rcRow.Height())
        << nDiffering << " of " << rcRow.Width() * rcRow.Height() << " pixels differ from the frame's caption";
}

} // namespace
