// The application theme: its colours over the Luna-Blue family's, its caption with the logo, and its document
// background.
#include "tests/app/AppTestSupport.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "app/theme/VzPaintManagerQj.h"

#include <algorithm>

namespace apptest {
namespace {

// Five of these ids share RGB(166, 198, 58), the green that the tests below look for in the logo's
// pixels.
TEST(AppThemeTest, ColourIdsTakeTheApplicationsColours)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerQj));
    CVzPaintManager* theme = g_PaintManagerHolder.GetPaintManager();
    // The static_cast further down rests on this check of the real type.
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
    // The id goes into the failure message, since the loop gives the rows one source line between
    // them.
    for (const auto& row : rows)
        EXPECT_EQ(theme->ColorByIndex(row.id), row.colour) << row.id;
    const auto* qj = static_cast<CVzPaintManagerQj*>(theme);
    EXPECT_EQ(qj->m_arrPushButtonMetrics[0], 70);
    EXPECT_EQ(qj->m_arrPushButtonMetrics[1], 62);
    const SIZE logo = qj->GetCaptionLogo().GetSize();
    EXPECT_EQ(logo.cx, 65);
    EXPECT_EQ(logo.cy, 13);
}

// The family paints the whole frame, the caption icon included; the logo goes over it at its place.
TEST(AppThemeTest, TheFramePaintsTheCaptionIconAndThenTheLogo)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerQj));
    // The negative height makes the bitmap top-down, so the first DWORD behind ppBits is the top
    // left pixel. At 32 bits a pixel the rows need no padding.
    const auto dib = [](int width, int height, void** ppBits) {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
        return ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, ppBits, nullptr, 0);
    };
    void* pIconBits = nullptr;
    const HBITMAP hColour = dib(16, 16, &pIconBits);
    ASSERT_NE(hColour, nullptr);
    std::fill_n(static_cast<DWORD*>(pIconBits), 16 * 16, 0xFFFF0000u); // opaque red
    // Zero bits in an icon's mask mean that the colour bitmap shows. A row of 16 one-bit pixels
    // takes 2 bytes, hence 32 bytes for 16 rows.
    const BYTE opaque[16 * 2] = {};
    const HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, opaque);
    ICONINFO iconInfo = {TRUE, 0, 0, hMask, hColour};
    // The system copies both bitmaps into the icon, so hMask and hColour remain the test's own and
    // are deleted at the end.
    const HICON hIcon = ::CreateIconIndirect(&iconInfo);
    ASSERT_NE(hIcon, nullptr);
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.AssignFromHIcon(hIcon, true));

    void* pFrameBits = nullptr;
    const HBITMAP hFrame = dib(240, 60, &pFrameBits);
    const HDC hMemory = ::CreateCompatibleDC(nullptr);
    // The previous bitmap is kept to be selected back later: GDI does not delete a bitmap while a
    // DC still holds it.
    const HGDIOBJ previous = ::SelectObject(hMemory, hFrame);
    // An icon right of the logo, so that only the icon can colour its place.
    const RECT frame = {0, 0, 240, 60}, client = {4, 30, 236, 56}, iconRect = {100, 6, 116, 22},
               text = {120, 4, 180, 26}, none = {0, 0, 0, 0};
    g_PaintManagerHolder.GetPaintManager()->PaintNcFrame(*CDC::FromHandle(hMemory), &icon, L"", 0, frame, client,
                                                         iconRect, text, none, none, none, none, true, true, false,
                                                         1, 1, 1, 1, nullptr);
    // The middle of iconRect: 100 + 8 across and 6 + 8 down. The text rectangle begins at 120,
    // right of the icon's edge at 116.
    EXPECT_EQ(::GetPixel(hMemory, 108, 14), RGB(255, 0, 0)) << "the caption icon";
    // Finding the logo as well as the icon in one paint shows that neither replaced the other.
    EXPECT_EQ(::GetPixel(hMemory, CVzPaintManagerQj::kLogoOrigin.x + 3, CVzPaintManagerQj::kLogoOrigin.y + 6),
              RGB(166, 198, 58))
        << "the logo";
    ::SelectObject(hMemory, previous);
    ::DeleteDC(hMemory);
    ::DeleteObject(hFrame);
    ::DestroyIcon(hIcon);
    ::DeleteObject(hMask);
    ::DeleteObject(hColour);
}

// Checks the caption on the shared frame's captured window, but the pane's background by calling
// the theme directly on a bitmap of the pane's client size, so the pane's own contents cannot
// cover the points looked at.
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
    // Made compatible with the screen, not with the memory DC: a new memory DC holds a 1 by 1
    // monochrome bitmap and would yield a monochrome one.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    ::ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    EXPECT_TRUE(g_PaintManagerHolder.GetPaintManager()->PaintDocumentBackground(*CDC::FromHandle(memory), pane));
    // Five rows above the lower edge, which needs a pane taller than the picture to be white.
    EXPECT_EQ(::GetPixel(memory, client.Width() / 2, client.Height() - 5), RGB(255, 255, 255));
    EXPECT_NE(::GetPixel(memory, client.Width() / 2, 5), RGB(255, 255, 255)) << "the picture at the top";
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

} // namespace
} // namespace apptest
