// Documents, templates and scroll views: a single-document template making its document, frame and
// view; titles; routing view -> document -> frame; saving and reopening through Serialize; a failed
// open; the document going with its last view; scroll sizes, positions, pages, the wheel, centring
// and scrolling through a splitter's shared bars.
#include "tests/framework/frame/SampleFrameFixture.h"

#include "tests/support/MessageBoxCloser.h"
#include "tests/TestPaths.h"

#include <vector>

namespace {

// Only the document handles the first command, while view and document both handle the second. The
// routing test needs the pair to tell "passed on" from "stopped at the view".
#define ID_DOC_CMD 32201
#define ID_SHARED_DOC_CMD 32202

// Counts its live instances, because the framework deletes the document itself and a test has no
// other way to see it go. The two command counters show which handler a routed command reached.
class CSampleDoc : public CDocument
{
    DECLARE_DYNCREATE(CSampleDoc)
public:
    CSampleDoc() { s_nLive++; }
    ~CSampleDoc() override { s_nLive--; }
    // Both branches must keep the same order, value and then name, since the archive stores no
    // field names.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nValue << m_strName;
        else
            ar >> m_nValue >> m_strName;
    }
    // The single-document template reuses one document object, so old data has to be cleared here
    // before a new or opened document fills it. The failed-open test relies on this reset. The
    // command counters are left alone.
    void DeleteContents() override
    {
        m_nValue = 0;
        m_strName.Empty();
    }

    static int s_nLive;
    int m_nValue = 0;
    CString m_strName;
    int m_nDocCommands = 0;
    int m_nSharedCommands = 0;

protected:
    afx_msg void OnDocCommand() { m_nDocCommands++; }
    afx_msg void OnSharedCommand() { m_nSharedCommands++; }
    DECLARE_MESSAGE_MAP()
};
int CSampleDoc::s_nLive = 0;
IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)
BEGIN_MESSAGE_MAP(CSampleDoc, CDocument)
ON_COMMAND(ID_DOC_CMD, OnDocCommand)
ON_COMMAND(ID_SHARED_DOC_CMD, OnSharedCommand)
END_MESSAGE_MAP()

class CSampleScrollView : public CScrollView
{
    DECLARE_DYNCREATE(CSampleScrollView)
public:
    // CView leaves this pure virtual; the tests look at positions and origins, not at drawn
    // content.
    void OnDraw(CDC*) override {}
    // Records each hint before the base class acts on it. The initial update also lands here, so a
    // test that compares hints clears the list first.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        m_hints.push_back(lHint);
        CScrollView::OnUpdate(pSender, lHint, pHint);
    }
    std::vector<LPARAM> m_hints;
    int m_nSharedCommands = 0;

protected:
    afx_msg void OnSharedCommand() { m_nSharedCommands++; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSampleScrollView, CScrollView)
BEGIN_MESSAGE_MAP(CSampleScrollView, CScrollView)
ON_COMMAND(ID_SHARED_DOC_CMD, OnSharedCommand)
END_MESSAGE_MAP()

class CDocFrame : public CFrameWnd
{
    // Adds no handlers, so a command sent to the frame is counted only if routing carries it on to
    // the view or the document.
    DECLARE_DYNCREATE(CDocFrame)
};
IMPLEMENT_DYNCREATE(CDocFrame, CFrameWnd)

class DocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture keeps ownership of the template and deletes it in TearDown.
        m_pTemplate = new CSingleDocTemplate(IDR_SAMPLEFRAME, RUNTIME_CLASS(CSampleDoc),
                                             RUNTIME_CLASS(CDocFrame), RUNTIME_CLASS(CSampleScrollView));
        // A NULL path asks for a new, empty document, and FALSE keeps the frame hidden.
        m_pDoc = static_cast<CSampleDoc*>(m_pTemplate->OpenDocumentFile(NULL, FALSE));
        ASSERT_NE(m_pDoc, nullptr);
        POSITION pos = m_pDoc->GetFirstViewPosition();
        m_pView = static_cast<CSampleScrollView*>(m_pDoc->GetNextView(pos));
        ASSERT_NE(m_pView, nullptr);
        m_pFrame = m_pView->GetParentFrame();
        // The frame object deletes itself once its window is destroyed, which leaves m_pFrame
        // dangling. The saved handle can still be tested with IsWindow.
        m_hWndFrame = m_pFrame->m_hWnd;
        // A fixed size keeps the scrolling cases predictable: smaller than the 1000 by 800
        // document, larger than the 100 by 60 one.
        m_pFrame->SetWindowPos(NULL, 0, 0, 420, 340, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override
    {
        // Cleared first, because destroying the application's main window posts a quit message. It
        // also lets the next test's template install its own frame as the main window.
        AfxGetApp()->m_pMainWnd = NULL;
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
        // Deleted after the frame, since a dying document still removes itself from its template.
        delete m_pTemplate;
        // Runs after each test, so a document left alive anywhere fails the test that leaked it.
        EXPECT_EQ(CSampleDoc::s_nLive, 0);
        WindowTest::PumpUntilIdle();
    }

    CSingleDocTemplate* m_pTemplate = nullptr;
    CSampleDoc* m_pDoc = nullptr;
    CSampleScrollView* m_pView = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    HWND m_hWndFrame = NULL;
};

TEST_F(DocumentTest, TemplateMakesDocumentFrameAndViewTogether)
{
    EXPECT_EQ(m_pDoc->GetDocTemplate(), m_pTemplate);
    EXPECT_EQ(m_pView->GetDocument(), m_pDoc);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(m_pFrame->GetActiveDocument(), m_pDoc);
    // The template sets the main window only when there is none yet, which the reset in TearDown
    // ensures.
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, m_pFrame);
    POSITION pos = m_pTemplate->GetFirstDocPosition();
    EXPECT_EQ(m_pTemplate->GetNextDoc(pos), m_pDoc);
    EXPECT_EQ(pos, nullptr);
    // A new document is titled from the template's document name, before the frame's title.
    EXPECT_EQ(m_pDoc->GetTitle(), _T("Sample"));
    CString strTitle;
    m_pFrame->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, _T("Sample - Sample Frame"));
    // Setting the title also refreshes the frame's caption, with no further call.
    m_pDoc->SetTitle(_T("Readings"));
    m_pFrame->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, _T("Readings - Sample Frame"));
}

TEST_F(DocumentTest, CommandsRouteViewThenDocument)
{
    // A zero notification code and a zero window handle make this look like a menu command. The
    // active view has no handler for it, so the document gets it.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_DOC_CMD, 0), 0);
    EXPECT_EQ(m_pDoc->m_nDocCommands, 1);
    // The view comes first and handles this one, so routing stops there and the document's count
    // stays 0.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_SHARED_DOC_CMD, 0), 0);
    EXPECT_EQ(m_pView->m_nSharedCommands, 1);
    EXPECT_EQ(m_pDoc->m_nSharedCommands, 0);
}

TEST_F(DocumentTest, UpdateAllViewsSkipsTheSender)
{
    // Drops the hint left by the initial update made while the frame was opened.
    m_pView->m_hints.clear();
    m_pDoc->UpdateAllViews(NULL, 7);
    // The view is named as the sender and is skipped, so hint 8 never arrives and the list holds
    // just the 7.
    m_pDoc->UpdateAllViews(m_pView, 8);
    EXPECT_EQ(m_pView->m_hints, std::vector<LPARAM>{7});
}

TEST_F(DocumentTest, SavedDocumentOpensAgainThroughSerialize)
{
    const std::string strPath = zem8test::BinaryPath("tests/framework/frame/sample.doc");
    const CString path(strPath.c_str());
    m_pDoc->m_nValue = 42;
    m_pDoc->m_strName = _T("meter 7");
    // Set so that the clear flag after saving proves that the save reset it.
    m_pDoc->SetModifiedFlag();
    ASSERT_TRUE(m_pDoc->OnSaveDocument(path));
    EXPECT_FALSE(m_pDoc->IsModified());
    // Changed after the save, so the 42 found later can only come from the file. The modified flag
    // stays clear, so reopening does not stop to ask about saving.
    m_pDoc->m_nValue = 1;

    // The single template reuses its document for the file.
    CDocument* pOpened = m_pTemplate->OpenDocumentFile(path);
    EXPECT_EQ(pOpened, m_pDoc);
    EXPECT_EQ(m_pDoc->m_nValue, 42);
    EXPECT_EQ(m_pDoc->m_strName, _T("meter 7"));
    EXPECT_EQ(m_pDoc->GetPathName(), path);
    EXPECT_EQ(m_pDoc->GetTitle(), _T("sample.doc"));
    ::DeleteFile(path);
}

TEST_F(DocumentTest, FailedOpenIsReportedAndLeavesAnEmptyDocument)
{
    // A nonzero start shows that the failed open really emptied the document.
    m_pDoc->m_nValue = 5;
    // Answers the error box for the test; without it the modal box would wait for a user.
    WindowTest::CMessageBoxCloser closer;
    ASSERT_TRUE(closer.IsHooked());
    const std::string strPath = zem8test::BinaryPath("tests/framework/frame/no-such-file.doc");
    EXPECT_EQ(m_pTemplate->OpenDocumentFile(CString(strPath.c_str())), nullptr);
    EXPECT_EQ(closer.Texts().size(), 1u);
    EXPECT_EQ(m_pDoc->m_nValue, 0);
}

TEST_F(DocumentTest, DocumentGoesWithItsLastView)
{
    ASSERT_EQ(CSampleDoc::s_nLive, 1);
    AfxGetApp()->m_pMainWnd = NULL; // no quit message for the tests after this one
    // Destroying the window directly skips WM_CLOSE and its save question. The view goes with its
    // frame, and the document then deletes itself, so m_pDoc and m_pView must not be used
    // afterwards.
    m_pFrame->DestroyWindow();
    EXPECT_EQ(CSampleDoc::s_nLive, 0);
    EXPECT_EQ(m_pTemplate->m_pOnlyDoc, nullptr);
}

TEST_F(DocumentTest, ModifiedDocumentAsksBeforeItsFrameCloses)
{
    struct CloseCase
    {
        const char* pszName;
        BOOL bModified;
        UINT nAnswer;
        int nBoxes;
        bool bClosed;
    };
    // The order matters: the cancelled row leaves the frame open for the next one, and the closing
    // row must be last because it destroys the frame and the document that the loop uses.
    const CloseCase cases[] = {
        {"cancelled", TRUE, IDCANCEL, 1, false},
        {"unmodified closes without asking", FALSE, IDCANCEL, 0, true},
    };
    for (const CloseCase& row : cases) {
        m_pDoc->SetModifiedFlag(row.bModified);
        AfxGetApp()->m_pMainWnd = NULL;
        WindowTest::CMessageBoxCloser closer(row.nAnswer);
        m_pFrame->SendMessage(WM_CLOSE);
        // The second row expects no box, so its IDCANCEL answer is never used; if a question did
        // appear, the cancel would also keep the frame open and fail the next check.
        EXPECT_EQ(closer.Texts().size(), size_t(row.nBoxes)) << row.pszName;
        EXPECT_EQ(!::IsWindow(m_hWndFrame), row.bClosed) << row.pszName;
    }
    // The closed frame took its document with it.
    EXPECT_EQ(CSampleDoc::s_nLive, 0);
}

TEST_F(DocumentTest, ScrollViewScrollsWithinItsSizes)
{
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    CRect rectClient;
    m_pView->GetClientRect(rectClient);
    // The furthest position is the total less the visible part. The client area is measured after
    // the sizes are set, because the scroll bars that appear then take some of it.
    const int nLimitY = 800 - rectClient.Height();
    const int nLimitX = 1000 - rectClient.Width();
    EXPECT_TRUE(m_pView->GetStyle() & WS_VSCROLL);
    EXPECT_TRUE(m_pView->GetStyle() & WS_HSCROLL);
    struct ScrollCase
    {
        const char* pszName;
        int nKind; // 0 scroll by, 1 scroll code, 2 wheel
        CSize sizeBy;
        // The low byte is the horizontal code and the high byte the vertical one; 0xFF leaves that
        // axis alone.
        UINT nCode;
        short zDelta;
        CPoint ptExpected;
    };
    // Page: a tenth of the total (80 down, 100 across); line: a tenth of the page.
    const ScrollCase cases[] = {
        {"by 50 down", 0, CSize(0, 50), 0, 0, CPoint(0, 50)},
        {"page down", 1, CSize(), MAKEWORD(0xFF, SB_PAGEDOWN), 0, CPoint(0, 130)},
        {"line right", 1, CSize(), MAKEWORD(SB_LINEDOWN, 0xFF), 0, CPoint(10, 130)},
        {"wheel one notch down", 2, CSize(), 0, -WHEEL_DELTA, CPoint(10, 154)},
        {"past the end", 0, CSize(5000, 5000), 0, 0, CPoint(nLimitX, nLimitY)},
        {"top", 1, CSize(), MAKEWORD(0xFF, SB_TOP), 0, CPoint(nLimitX, 0)},
        {"before the start", 0, CSize(-5000, 0), 0, 0, CPoint(0, 0)},
    };
    // Positions accumulate from row to row. After 50, a page of 80 gives 130, and a wheel notch of
    // three lines of 8 gives 130 + 24 = 154. Oversized moves are clamped, and the last row returns
    // to (0, 0), which the check after the loop needs.
    for (const ScrollCase& row : cases) {
        if (row.nKind == 0)
            m_pView->OnScrollBy(row.sizeBy);
        else if (row.nKind == 1)
            m_pView->OnScroll(row.nCode, 0);
        else
            m_pView->DoMouseWheel(0, row.zDelta, CPoint(0, 0));
        EXPECT_EQ(m_pView->GetScrollPosition(), row.ptExpected) << row.pszName;
    }
    // Nothing to scroll: no move is reported.
    EXPECT_FALSE(m_pView->OnScrollBy(CSize(-10, 0)));
}

TEST_F(DocumentTest, SmallDocumentIsCentredWhenAsked)
{
    m_pView->SetScrollSizes(MM_TEXT, CSize(100, 60));
    EXPECT_FALSE(m_pView->GetStyle() & (WS_VSCROLL | WS_HSCROLL));
    CRect rectClient;
    m_pView->GetClientRect(rectClient);
    struct CentreCase
    {
        BOOL bCenter;
        CPoint ptOrigin;
    };
    // For a client area of 404 by 300, say, centring puts the origin at ((404 - 100) / 2, (300 -
    // 60) / 2) = (152, 120).
    const CentreCase cases[] = {
        {FALSE, CPoint(0, 0)},
        {TRUE, CPoint((rectClient.Width() - 100) / 2, (rectClient.Height() - 60) / 2)},
    };
    for (const CentreCase& row : cases) {
        m_pView->SetCenter(row.bCenter);
        // A new DC for each row starts with its origin at zero, so nothing carries over from the
        // row before.
        CClientDC dc(m_pView);
        m_pView->OnPrepareDC(&dc);
        CPoint ptOrigin;
        ::GetViewportOrgEx(dc.m_hDC, &ptOrigin);
        EXPECT_EQ(ptOrigin, row.ptOrigin) << row.bCenter;
    }
}

TEST(SplitterScrollTest, PanesOfARowShareTheVerticalBar)
{
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, AfxRegisterWndClass(0), _T("shared"), WS_POPUP, 0, 0, 400, 300, NULL, NULL));
    CSplitterWnd splitter;
    // Only WS_VSCROLL is asked for, so the splitter makes no shared horizontal bar and the SB_HORZ
    // query below answers null.
    ASSERT_TRUE(splitter.CreateStatic(&parent, 1, 2, WS_CHILD | WS_VISIBLE | WS_VSCROLL));
    // With no create context the views have no document, so their sizes are set by hand further
    // down.
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CSampleScrollView), CSize(150, 100), NULL));
    ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(CSampleScrollView), CSize(150, 100), NULL));
    splitter.MoveWindow(0, 0, 400, 300);
    CSampleScrollView* pLeft = static_cast<CSampleScrollView*>(splitter.GetPane(0, 0));
    CSampleScrollView* pRight = static_cast<CSampleScrollView*>(splitter.GetPane(0, 1));
    // The views scroll through the splitter's bar beside the row, not bars of their own.
    CScrollBar* pBar = pLeft->GetScrollBarCtrl(SB_VERT);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetDlgCtrlID(), AFX_IDW_VSCROLL_FIRST);
    EXPECT_EQ(pRight->GetScrollBarCtrl(SB_VERT), pBar);
    EXPECT_EQ(pLeft->GetScrollBarCtrl(SB_HORZ), nullptr);
    // A height of 1000 exceeds the 300 of the splitter, which gives both panes room to move by 40.
    pLeft->SetScrollSizes(MM_TEXT, CSize(100, 1000));
    pRight->SetScrollSizes(MM_TEXT, CSize(100, 1000));
    // Scrolling one pane vertically moves its whole row, so the right view and the shared bar must
    // also end at 40.
    EXPECT_TRUE(splitter.DoScrollBy(pLeft, CSize(0, 40)));
    EXPECT_EQ(pLeft->GetScrollPosition(), CPoint(0, 40));
    EXPECT_EQ(pRight->GetScrollPosition(), CPoint(0, 40));
    EXPECT_EQ(pBar->GetScrollPos(), 40);
    // Takes the splitter and both views with it. The views delete themselves, so pLeft and pRight
    // are invalid from here on.
    parent.DestroyWindow();
    WindowTest::PumpUntilIdle();
}

} // namespace
