/*
 * Builds the window the ribbon tests run against and measures how its caption is drawn. Open makes
 * a node tree, a frame, a command profile and a bar, in that order, and Close takes them down with
 * the tree last, because the bar was filled from it. The caption check paints the frame and the
 * bar separately into memory bitmaps, captures the screen, and compares the pictures part by part
 * in the bar's client coordinates. QuickAccessState instead reads the toolbar's buttons directly,
 * without painting.
 */
#include "tests/toolkit/ribbon/RibbonFrameFixture.h"

#include "toolkit/controls/frame/VzNcFrameImpl.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"

#include <functional>
#include <sstream>

namespace ribbon_test {

// Each node receives its parent in its constructor, so dropped pointers are still placed in the
// tree under root. The command ids used here must match kCommands, since Open gives menu texts to
// exactly those ids.
RibbonTree::RibbonTree()
{
    auto* pFile = new CVzRibbonNodeFile(&root);
    pFile->SetToolbarText(L"File");
    new CVzRibbonNode(501, 501, pFile, 0, L"New");
    pQuick = new CVzRibbonNodeQuickAccessButtonsCollection(&root);
    new CVzRibbonNode(900, 900, pQuick, 0, L"Save");
    new CVzRibbonNode(901, 901, pQuick, 0, L"Undo");
    new CVzRibbonNode(902, 902, pQuick, 0, L"Redo");
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    auto* pHome = new CVzRibbonNodeTabPage(10, pTabs, L"Home");
    auto* pClipboard = new CVzRibbonNodeGroup(100, pHome, 0, L"Clipboard");
    new CVzRibbonNode(101, 101, pClipboard, 0, L"Paste");
    new CVzRibbonNode(102, 102, pClipboard, 0, L"Cut");
    new CVzRibbonNode(103, 103, pClipboard, 0, L"Copy");
    auto* pInsert = new CVzRibbonNodeTabPage(20, pTabs, L"Insert");
    new CVzRibbonNode(201, 201, new CVzRibbonNodeGroup(200, pInsert, 0, L"Tables"), 0, L"Table");
    pTabs->SetSelectedTabPage(0);
}

namespace {

// A picture of the given size painted by the callback into a 32-bit bitmap, rows top-down.
bool PaintPicture(const CSize& size, const std::function<void(CDC&)>& paint, WindowTest::CCapture& picture)
{
    void* pBits = nullptr;
    const HBITMAP hBitmap = CreateDibSection32(nullptr, size.cx, size.cy, &pBits, true);
    CDC dc;
    // The bitmap is tested first, so a failure at any step leaves only hBitmap to delete.
    if (!hBitmap || !pBits || !dc.CreateCompatibleDC(nullptr)) {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        return false;
    }
    // The previous bitmap is kept to be selected back before hBitmap is deleted: GDI does not
    // delete a bitmap still selected into a device context.
    const HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
    // GDI may batch drawing calls, so the flush must follow the painting before pBits is read
    // directly.
    paint(dc);
    ::GdiFlush();
    const DWORD* pPixels = static_cast<const DWORD*>(pBits);
    picture.nWidth = size.cx;
    picture.nHeight = size.cy;
    // Rows of 32-bit pixels need no padding, so the whole picture is one run of width times height
    // values.
    picture.pixels.assign(pPixels, pPixels + size_t(size.cx) * size_t(size.cy));
    // Clears the top byte, which GDI drawing does not keep consistent, so that only colour takes
    // part in comparisons.
    for (DWORD& pixel : picture.pixels)
        pixel &= 0x00FFFFFF;
    ::SelectObject(dc.m_hDC, hOld);
    ::DeleteObject(hBitmap);
    return true;
}

// A picture seen through a window onto it: the part's point p is the picture's point p - origin.
struct View
{
    // Held by reference: the capture must outlive the view.
    const WindowTest::CCapture& picture;
    CPoint ptOrigin;
    COLORREF At(int x, int y) const { return picture.Pixel(x - ptOrigin.x, y - ptOrigin.y); }
    CRect Bounds() const { return CRect(ptOrigin, CSize(picture.nWidth, picture.nHeight)); }
};

// "name: n of m pixels differ; " when more than a tenth of the part differs (room for a skin's soft
// edge, far less than a part painted over), "" otherwise.
std::string Compare(const char* name, CRect rc, const View& a, const View& b)
{
    // Only the area both pictures cover is compared, which also keeps At inside their pixels.
    rc.IntersectRect(rc, a.Bounds());
    rc.IntersectRect(rc, b.Bounds());
    // A part with no common area counts as a difference, so a missing part cannot pass as equal.
    if (rc.IsRectEmpty())
        return std::string(name) + " is not shown; ";
    int nDiffering = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            nDiffering += a.At(x, y) != b.At(x, y);
    // Multiplying avoids rounding: in a 20 by 10 part, 20 differing pixels give 200 <= 200 and
    // pass, while 21 are reported.
    if (nDiffering * 10 <= rc.Width() * rc.Height())
        return std::string();
    std::ostringstream out;
    out << name << ": " << nDiffering << " of " << rc.Width() * rc.Height() << " pixels differ; ";
    return out.str();
}

} // namespace

std::string CaptionDifference(CVzRibbonBar& bar)
{
    CVzNcFrameImpl* pFrame = bar.GetNcFrameImpl();
    const HWND hWndFrame = pFrame ? pFrame->GetFrameHwnd() : nullptr;
    if (!hWndFrame || !bar.IsCaptionIntegrated())
        return "the bar does not share its frame's caption";
    // Everything in the bar's client coordinates.
    CRect rcWindow, rcBar;
    ::GetWindowRect(hWndFrame, &rcWindow);
    bar.GetClientRect(&rcBar);
    CPoint ptBar(0, 0);
    bar.ClientToScreen(&ptBar);
    WindowTest::CCapture frameAlone, barAlone, screen;
    if (!PaintPicture(rcWindow.Size(), [&](CDC& dc) { pFrame->PaintNcArea(dc, true); }, frameAlone) ||
        !PaintPicture(rcBar.Size(), [&](CDC& dc) { bar.DoPaint(&dc); }, barAlone))
        return "the frame or the bar could not be painted alone";
    // A maximised frame's borders lie off the screen; the bar does not.
    CRect rcShown(ptBar, rcBar.Size());
    rcShown.IntersectRect(rcShown, CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
    if (!WindowTest::CaptureScreenRect(rcShown, screen))
        return "the screen could not be read";
    // Each origin is the picture's top left relative to the bar's client corner. With the window
    // at (40, 40) and the bar at (48, 70), the frame's origin is (-8, -30), so bar point (0, 0)
    // reads frame pixel (8, 30).
    const View frameView{frameAlone, rcWindow.TopLeft() - ptBar}, barView{barAlone, CPoint(0, 0)},
        screenView{screen, rcShown.TopLeft() - ptBar};
    // The frame's parts, from its window coordinates.
    const auto framePart = [&](CRect rc) {
        rc.OffsetRect(rcWindow.TopLeft() - ptBar);
        return rc;
    };
    const auto captionButton = [&](UINT nCommand) {
        CRect rc;
        pFrame->GetCaptionButtonRect(rc, nCommand);
        return framePart(rc);
    };
    std::string difference;
    difference += Compare("the minimise button", captionButton(SC_MINIMIZE), barView, frameView);
    // A maximised frame has its restore button in this place, so the command asked for follows the
    // frame's state.
    difference += Compare("the maximise button", captionButton(::IsZoomed(hWndFrame) ? SC_RESTORE : SC_MAXIMIZE),
                          barView, frameView);
    difference += Compare("the close button", captionButton(SC_CLOSE), barView, frameView);
    difference += Compare("the title", framePart(bar.GetCaptionTextRect()), barView, frameView);
    if (CVzRibbonButtonFile* pFile = bar.GetFileButton())
        difference += Compare("the file button on the screen", pFile->GetRect(), screenView, barView);
    for (int i = 0; i < bar.GetQuickAccessButtonCount(true); ++i) {
        CVzBarButton* pButton = bar.GetQuickAccessButton(i, true);
        // Hidden or unplaced buttons are skipped; Compare would report their empty rectangles as
        // not shown.
        if (pButton->IsVisible() && !pButton->GetRect().IsRectEmpty())
            difference += Compare("a quick access button on the screen", pButton->GetRect(), screenView, barView);
    }
    return difference;
}

// Keeps the toolbar's button order: with Undo hidden, the fixture's tree gives {900, -901, 902}.
std::vector<int> QuickAccessState(const CVzRibbonBar& bar)
{
    std::vector<int> state;
    for (int i = 0; i < bar.GetQuickAccessButtonCount(false); ++i) {
        const CVzBarButton* pButton = bar.GetQuickAccessButton(i, false);
        // The expand button belongs to the toolbar itself and stands for no command of the tree.
        if (pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonQuickAccessContentExpand)))
            continue;
        const int nId = int(pButton->GetCmdID());
        state.push_back((pButton->GetStyle() & CVzBarButton::kStyleHidden) ? -nId : nId);
    }
    return state;
}

void RibbonFrameTest::SetUp()
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
}

void RibbonFrameTest::TearDown()
{
    // The frame goes before the theme is reset, so no test window is left to paint during the
    // change.
    Close();
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

// A failed ASSERT returns from this function only; the calling test carries on unless it checks
// for the failure.
void RibbonFrameTest::Open(DWORD dwExStyle)
{
    m_tree = std::make_unique<RibbonTree>();
    m_pFrame = new CRibbonFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Ribbon frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(40, 40, 700, 300),
                                 nullptr, nullptr, dwExStyle));
    // The profile is tied to the frame's window handle, so the frame must be created first.
    ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kProfile, m_pFrame->m_hWnd));
    // Runs parallel to kCommands: index 3, for example, pairs 201 with Table. A change to one list
    // needs the same change in the other.
    const LPCTSTR texts[] = {L"Paste", L"Cut", L"Copy", L"Table", L"New", L"Save", L"Undo", L"Redo"};
    for (size_t i = 0; i < std::size(kCommands); ++i)
        g_CmdManager->CmdAllocPtr(kProfile, kCommands[i])->m_sMenuText = texts[i];
    ASSERT_TRUE(Bar().CreateBar(nullptr, m_pFrame, AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    Bar().SetButtonsFromNode(&m_tree->root);
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    // Real keys and clicks follow: the frame of an earlier test or case must have let go of the focus.
    ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd)) << "the ribbon frame did not become the foreground window";
}

void CloseFrame(CWnd* pFrame, LPCTSTR lpszProfile)
{
    // Menus and pressed buttons are released while the frame still exists, and the message pump
    // lets their pending messages finish before its window is destroyed.
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    CVzToolControlBar::stat_ReleasePressedButtons();
    WindowTest::PumpUntilIdle();
    if (pFrame && ::IsWindow(pFrame->m_hWnd))
        pFrame->DestroyWindow();
    WindowTest::PumpUntilIdle();
    g_CmdManager->ProfileDestroy(lpszProfile, true);
}

void RibbonFrameTest::Close()
{
    CloseFrame(m_pFrame, kProfile);
    // The frame object was deleted along with its window. Clearing the pointer makes the Close in
    // TearDown skip the window step when a test has already closed its frame.
    m_pFrame = nullptr;
    m_tree.reset();
}

// Searches in button order and returns the first match, or null when no button has the command.
CVzBarButton* RibbonFrameTest::ButtonOf(UINT nCmdId)
{
    for (int i = 0; i < Bar().GetButtonCount(); ++i)
        if (Bar().GetButton(i)->GetCmdID() == nCmdId)
            return Bar().GetButton(i);
    return nullptr;
}

} // namespace ribbon_test
