// The page container with the notebook-look strip: coloured page tabs (refused by a plain container),
// the inherited background its pages ask for, plain or as a gradient, and a picture.
#include "tests/toolkit/bars/tabs/TabTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/bars/tabs/VzTabOneNoteWnd.h"
#include "toolkit/bars/tabs/VzTabPageContainerOneNoteWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Tests a page container whose tab strip gives each page a colour pair, and whose pages can ask it
// to paint their background in the selected tab's colours. The fixture creates the container and
// keeps the page objects alive. RequestBackground plays the part of a page: it sends the
// inherited-background message with a memory DC and hands the resulting pixels to the test. What
// the container answers depends on m_nPageBackgroundOptions, which the background test switches on
// step by step.
constexpr UINT kContainerId = 1001;

class TabPageContainerOneNoteTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
        // The container is 400 by 280 inside the host, and orientation 0 puts the strip at the
        // top; the gradient check relies on that.
        ASSERT_TRUE(m_container.Create(&TabTest::Host(420, 300), CRect(10, 10, 410, 290), kContainerId));
        m_container.SetOrientation(0);
    }

    void TearDown() override
    {
        // The container goes first because destroying it also destroys its child page windows; the
        // page objects are released once their windows are gone.
        if (m_container.m_hWnd)
            m_container.DestroyWindow();
        m_pages.clear();
    }

    // Pages are held by pointer, so the address returned stays valid when the vector grows. The
    // check is an EXPECT because googletest's ASSERT macros cannot be used in a function that
    // returns a value.
    CWnd* NewPage(CWnd& parent, LPCTSTR lpszText)
    {
        m_pages.push_back(std::make_unique<TabTest::CPageWnd>());
        EXPECT_TRUE(m_pages.back()->Create(&parent, lpszText, 0));
        return m_pages.back().get();
    }

    // Gives null when the container's tab window is of another class, so the first test checks
    // this before using the item colours.
    CVzTabOneNoteWnd* Strip() { return DYNAMIC_DOWNCAST(CVzTabOneNoteWnd, m_container.GetSafeTabWindow()); }

    // Asks the container, as a page would, to paint the page's background into a bitmap of its size;
    // answers whether it painted, the capture holding the bitmap.
    bool RequestBackground(CWnd* pTarget, WindowTest::CCapture& capture)
    {
        CRect rcClient;
        pTarget->GetClientRect(rcClient);
        CClientDC dcScreen(nullptr);
        CDC dc;
        CBitmap bitmap;
        // The bitmap is made compatible with the screen DC, since a new memory DC holds a
        // monochrome bitmap and would yield one without colour.
        if (!dc.CreateCompatibleDC(&dcScreen) ||
            !bitmap.CreateCompatibleBitmap(&dcScreen, rcClient.Width(), rcClient.Height()))
            return false;
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // A marker colour no test expects, so a background left unpainted cannot pass for a
        // painted one.
        dc.FillSolidRect(rcClient, RGB(1, 2, 3));
        CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA request(true, dc, pTarget);
        // SendMessage returns only after the message is handled, so the request can live on the
        // stack and its painted flag can be read below.
        m_container.SendMessage(CVzPaintManager::g_nMsgPaintInheritedBackground, WPARAM(&request), 0);
        capture.nWidth = rcClient.Width();
        capture.nHeight = rcClient.Height();
        capture.pixels.assign(size_t(capture.nWidth) * size_t(capture.nHeight), 0);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = capture.nWidth;
        // A negative height asks for rows from the top down, so row 0 of the capture is the top of
        // the page. At 32 bits a pixel the rows need no padding.
        info.bmiHeader.biHeight = -capture.nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        // GetDIBits requires that the bitmap is not selected into a DC, so it is taken out before
        // the pixels are read.
        dc.SelectObject(pOld);
        ::GetDIBits(dc.m_hDC, HBITMAP(bitmap.GetSafeHandle()), 0, UINT(capture.nHeight),
                    capture.pixels.data(), &info, DIB_RGB_COLORS);
        return request.m_bPainted != 0;
    }

    CVzTabPageContainerOneNoteWnd m_container;
    std::vector<std::unique_ptr<TabTest::CPageWnd>> m_pages;
};

// Compares channel by channel, because the outermost rows of a gradient need not hit the end
// colours exactly. A red of 120 matches 128 but not 129.
bool Near(COLORREF a, COLORREF b)
{
    constexpr int kTolerance = 8;
    return std::abs(GetRValue(a) - GetRValue(b)) <= kTolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= kTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= kTolerance;
}

TEST_F(TabPageContainerOneNoteTest, PagesGetColouredTabsOnlyOnANotebookStrip)
{
    ASSERT_NE(Strip(), nullptr);
    CWnd* pFirst = NewPage(m_container, _T("First"));
    CWnd* pSecond = NewPage(m_container, _T("Second"));
    ASSERT_TRUE(m_container.InsertPageByCWnd(pFirst, CVzCmdIcon(), _T("First"), -1, true, RGB(10, 20, 30),
                                             RGB(40, 50, 60)));
    ASSERT_TRUE(m_container.InsertPageOneNote(pSecond->m_hWnd, CVzCmdIcon(), _T("Second"), -1, false,
                                              COLORREF(-1), COLORREF(-1)));
    // Plain insertion on this container takes sequence colours too.
    CWnd* pThird = NewPage(m_container, _T("Third"));
    ASSERT_TRUE(m_container.InsertPage(pThird->m_hWnd, CVzCmdIcon(), _T("Third")));
    ASSERT_EQ(m_container.GetPageCount(), 3);
    EXPECT_EQ(Strip()->GetOneNoteItemAt(0)->m_clrFill2, RGB(40, 50, 60));
    // The first page brought both its colours and used no step, so the second page gets the first
    // pair of the sequence and the third page the next one.
    EXPECT_EQ(Strip()->GetOneNoteItemAt(1)->m_clrFill2, COLORREF(0xE4A88A));
    EXPECT_EQ(Strip()->GetOneNoteItemAt(2)->m_clrFill2, COLORREF(0x69D8FF));
    // Page windows are numbered from kFirstPageId by position, so the second page has offset 1.
    EXPECT_EQ(::GetDlgCtrlID(pSecond->m_hWnd), int(CVzTabPageContainerWnd::kFirstPageId) + 1);

    CVzTabPageContainerWnd plain;
    ASSERT_TRUE(plain.Create(&TabTest::Host(), CRect(0, 0, 200, 100), kContainerId + 1));
    CWnd* pPlainPage = NewPage(plain, _T("Plain"));
    // The refusal must also leave nothing behind, hence the page count of 0 afterwards.
    EXPECT_FALSE(plain.InsertPageOneNote(pPlainPage->m_hWnd, CVzCmdIcon(), _T("Plain"), -1, true,
                                         COLORREF(-1), COLORREF(-1)));
    EXPECT_EQ(plain.GetPageCount(), 0);
    plain.DestroyWindow();
}

TEST_F(TabPageContainerOneNoteTest, PagesInheritTheSelectedTabsColours)
{
    CWnd* pPage = NewPage(m_container, _T("Page"));
    ASSERT_TRUE(m_container.InsertPageOneNote(pPage->m_hWnd, CVzCmdIcon(), _T("Page"), -1, true,
                                              RGB(250, 240, 200), RGB(120, 60, 20)));
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    // Without the option the request passes on unanswered.
    EXPECT_FALSE(RequestBackground(pPage, capture));

    // The option is read when a request arrives, so setting the field is enough; no repaint or new
    // layout is needed in between.
    m_container.m_nPageBackgroundOptions = CVzTabPageContainerOneNoteWnd::kPageBackgroundTabColor;
    ASSERT_TRUE(RequestBackground(pPage, capture));
    EXPECT_EQ(capture.Pixel(capture.nWidth / 2, capture.nHeight / 2), RGB(120, 60, 20));
    // The container's own background is never the pages'.
    EXPECT_FALSE(RequestBackground(&m_container, capture));

    // A gradient from the dark colour by the strip to the light one at the far edge.
    m_container.m_nPageBackgroundOptions |= CVzTabPageContainerOneNoteWnd::kPageBackgroundGradient;
    // The gradient bit is added to the tab colour bit, not put in its place. Row 0 lies next to
    // the strip and should be dark, the last row light.
    ASSERT_TRUE(RequestBackground(pPage, capture));
    EXPECT_TRUE(Near(capture.Pixel(capture.nWidth / 2, 0), RGB(120, 60, 20)));
    EXPECT_TRUE(Near(capture.Pixel(capture.nWidth / 2, capture.nHeight - 1), RGB(250, 240, 200)));
}

TEST_F(TabPageContainerOneNoteTest, Picture)
{
    for (LPCTSTR text : {_T("&Readings"), _T("&Log"), _T("&Settings")})
        ASSERT_TRUE(m_container.InsertPageOneNote(NewPage(m_container, text)->m_hWnd, CVzCmdIcon(), text, -1,
                                                  false, COLORREF(-1), COLORREF(-1)));
    // The pages were inserted with the select argument false, so the middle one is chosen here to
    // show a selected tab with a neighbour on each side.
    m_container.SelectPage(1);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(TabTest::WritePicture(m_container.m_hWnd, "tab-page-container-onenote"));
}

} // namespace
