// The application theme: its colours over the Luna-Blue family's, and its document background.
#include "tests/app/AppTestSupport.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "app/theme/VzPaintManagerQj.h"

namespace apptest {
namespace {

TEST(AppThemeTest, ColourIdsTakeTheApplicationsColours)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerQj));
    CVzPaintManager* theme = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(dynamic_cast<CVzPaintManagerQj*>(theme), nullptr);
    const struct
    {
        int id;
        COLORREF colour;
    } rows[] = {{3000, RGB(255, 255, 255)}, {3001, RGB(245, 252, 255)}, {1032, RGB(166, 198, 58)},
                {1033, RGB(0, 138, 201)},   {3015, RGB(235, 235, 235)}, {3020, RGB(235, 235, 235)},
                {3021, RGB(73, 192, 246)},  {3044, RGB(255, 255, 255)}, {2008, RGB(0, 138, 201)},
                {2004, RGB(166, 198, 58)},  {2005, RGB(166, 198, 58)},  {1001, RGB(253, 255, 245)},
                {2011, RGB(166, 198, 58)},  {2012, RGB(166, 198, 58)}};
    for (const auto& row : rows)
        EXPECT_EQ(theme->ColorByIndex(row.id), row.colour) << row.id;
    const auto* qj = static_cast<CVzPaintManagerQj*>(theme);
    EXPECT_EQ(qj->m_arrPushButtonMetrics[0], 70);
    EXPECT_EQ(qj->m_arrPushButtonMetrics[1], 62);
    const SIZE logo = qj->GetCaptionLogo().GetSize();
    EXPECT_EQ(logo.cx, 65);
    EXPECT_EQ(logo.cy, 13);
}

TEST_F(MainFrameTest, TheCaptionShowsTheLogoAndPanesTheBackgroundPicture)
{
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_hFrame, capture));
    // Inside the logo's green at (4, 11) of the window, left of its text.
    EXPECT_EQ(capture.Pixel(CVzPaintManagerQj::kLogoOrigin.x + 3, CVzPaintManagerQj::kLogoOrigin.y + 6),
              RGB(166, 198, 58));
    // The document background of a pane taller than the picture: the picture at the top, white below.
    CWnd* pane = m_pFrame->GetOuterSplitter().GetPane(0, 0);
    ASSERT_NE(pane, nullptr);
    CRect client;
    pane->GetClientRect(&client);
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    ::ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    EXPECT_TRUE(g_PaintManagerHolder.GetPaintManager()->PaintDocumentBackground(*CDC::FromHandle(memory), pane));
    EXPECT_EQ(::GetPixel(memory, client.Width() / 2, client.Height() - 5), RGB(255, 255, 255));
    EXPECT_NE(::GetPixel(memory, client.Width() / 2, 5), RGB(255, 255, 255)) << "the picture at the top";
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

} // namespace
} // namespace apptest
