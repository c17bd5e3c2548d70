// Commands dragged with OLE drag and drop in customize mode, as a user does it: a button moved from
// one bar to another, a button dragged off its bar, a button dropped on its own edges to start and end
// a group, and a command copied from the customize dialog's command list onto a bar; a picture of a
// drag in progress with its drop mark; a command list's drag starts from its item's rectangle. Drag data that is not the running drag's is refused. The steps
// inside the drag loops run from the fixture's step timer.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include "framework/include/afxole.h"
#include "tests/support/PngWriter.h"
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/VzCustomizeForm.h"
#include "toolkit/bars/customize/VzCustomizePageCommands.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

class CommandDragTest : public CustomizeModeTest
{
protected:
    int IndexOf(const CVzToolControlBar& bar, UINT nCmdId) const { return bar.CommandToIndex(nCmdId); }
};

TEST_F(CommandDragTest, AButtonMovesToAnotherBarAndOffTheBarIsDeleted)
{
    Open();
    const std::vector<UINT> firstBefore = BarIds(*m_pFirst);
    // Read, dropped on the right quarter of the second bar's Connect, lands after it.
    const int nRead = IndexOf(*m_pFirst, ID_BARS_READ);
    const CRect rcConnect = m_pSecond->GetButton(2)->GetRect();
    const CPoint ptAfterConnect = ButtonPoint(*m_pSecond, 2, rcConnect.Width() / 2 - 2);
    int nMarkSide = 0;
    Drag(ButtonPoint(*m_pFirst, nRead),
         {MoveTo(ptAfterConnect), MoveTo(ptAfterConnect), [&] {
              nMarkSide = m_pSecond->GetDropSide();
              m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
              WindowTest::CCapture capture;
              ASSERT_TRUE(WindowTest::CaptureScreen(m_hWndFrame, capture));
              EXPECT_TRUE(WindowTest::WritePng(capture, PicturePath("drag_over_bar.png").wstring()));
              WindowTest::CCapture bar;
              ASSERT_TRUE(WindowTest::CaptureWindow(m_pSecond->m_hWnd, bar, TRUE));
              EXPECT_TRUE(WindowTest::WritePng(bar, PicturePath("drag_over_bar_print.png").wstring()));
          },
          DropAt(ptAfterConnect)});
    EXPECT_EQ(nMarkSide, CVzToolControlBar::kDropAfter);
    EXPECT_EQ(BarIds(*m_pSecond), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_CONNECT, ID_BARS_READ}));
    EXPECT_EQ(TreeIds(*m_pSecond), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_CONNECT, ID_BARS_READ}));
    std::vector<UINT> firstAfter = firstBefore;
    firstAfter.erase(firstAfter.begin() + nRead);
    EXPECT_EQ(BarIds(*m_pFirst), firstAfter) << "a move takes the button away";
    EXPECT_EQ(TreeIds(*m_pFirst), firstAfter);

    // Dragged off every bar onto the frame's client area, the second bar's first button goes with
    // the separator it leaves at the front.
    CRect rcClient;
    m_pFrame->GetClientRect(rcClient);
    CPoint ptOff(rcClient.CenterPoint().x, rcClient.bottom - 20);
    m_pFrame->ClientToScreen(&ptOff);
    Drag(ButtonPoint(*m_pSecond, 0), {MoveTo(ptOff), MoveTo(ptOff), DropAt(ptOff)});
    EXPECT_EQ(BarIds(*m_pSecond), (std::vector<UINT>{ID_BARS_CONNECT, ID_BARS_READ}));
    EXPECT_EQ(TreeIds(*m_pSecond), (std::vector<UINT>{ID_BARS_CONNECT, ID_BARS_READ}));
}

TEST_F(CommandDragTest, DropsOnTheDraggedButtonItselfStartAndEndAGroup)
{
    Open();
    std::vector<UINT> base = BarIds(*m_pFirst);
    std::vector<UINT> grouped = base;
    grouped.insert(grouped.begin() + 1, 0);
    struct Row
    {
        const char* pszName;
        UINT nCmdId;
        int nSide; // -1 the near quarter, 0 the middle, +1 the far quarter
        std::vector<UINT> ids;
    } rows[] = {
        {"the far quarter starts a group", ID_BARS_OPEN, 1, grouped},
        {"the middle changes nothing", ID_BARS_OPEN, 0, grouped},
        {"the near quarter ends it", ID_BARS_OPEN, -1, base},
        {"the first button starts no group", ID_BARS_NEW, 1, base},
    };
    for (const Row& row : rows) {
        const int nButton = IndexOf(*m_pFirst, row.nCmdId);
        const CRect rc = m_pFirst->GetButton(nButton)->GetRect();
        const CPoint pt = ButtonPoint(*m_pFirst, nButton, row.nSide * (rc.Width() / 2 - 2));
        Drag(pt, {MoveTo(pt), MoveTo(pt), DropAt(pt)});
        EXPECT_EQ(BarIds(*m_pFirst), row.ids) << row.pszName;
        EXPECT_EQ(TreeIds(*m_pFirst), row.ids) << row.pszName;
    }
}

TEST_F(CommandDragTest, ACommandFromTheDialogIsCopiedOntoABar)
{
    Open();
    auto* pForm = static_cast<CVzCustomizeForm*>(CWnd::FromHandlePermanent(m_pSite->GetCustomizeFormWnd()));
    ASSERT_NE(pForm, nullptr);
    pForm->SetActivePage(1);
    WindowTest::PumpUntilIdle();
    auto* pPage = dynamic_cast<CVzCustomizePageCommands*>(pForm->GetActivePage());
    ASSERT_NE(pPage, nullptr);
    CVzCustomizeCommandListBox& commands = pPage->GetCommandList();
    ASSERT_GE(commands.GetCount(), 4);
    CRect rcItem;
    commands.GetItemRect(3, rcItem);
    CPoint ptItem = rcItem.CenterPoint();
    commands.ClientToScreen(&ptItem);
    const CPoint ptTarget = ButtonPoint(*m_pSecond, 0, -(m_pSecond->GetButton(0)->GetRect().Width() / 2 - 2));
    const std::vector<UINT> firstBefore = BarIds(*m_pFirst);
    bool bDragging = false;
    Drag(ptItem, {MoveTo(ptTarget), [&] { bDragging = m_pSite->IsDragRunning(); }, MoveTo(ptTarget), DropAt(ptTarget)});
    EXPECT_TRUE(bDragging);
    CRect rcItemScreen = rcItem;
    commands.ClientToScreen(rcItemScreen);
    EXPECT_EQ(m_pSite->m_dragStarts, std::vector<CRect>{rcItemScreen})
        << "the drag begins once the pointer leaves the item";

    EXPECT_EQ(BarIds(*m_pSecond), (std::vector<UINT>{ID_BARS_LOG, ID_BARS_NEW, 0, ID_BARS_CONNECT}));
    EXPECT_EQ(TreeIds(*m_pSecond), (std::vector<UINT>{ID_BARS_LOG, ID_BARS_NEW, 0, ID_BARS_CONNECT}));
    EXPECT_EQ(BarIds(*m_pFirst), firstBefore);
    EXPECT_EQ(commands.GetCount(), 5) << "the list keeps its command";
}

TEST_F(CommandDragTest, DataThatIsNotTheRunningDragsIsRefused)
{
    const CLIPFORMAT cfFormat = m_pSite->GetCommandDragFormat();
    ASSERT_NE(cfFormat, 0);
    CVzCustomizeCmdTreeNode* pTree = nullptr;
    m_pSite->GetBarInfo(m_pFirst, &pTree, nullptr, nullptr, nullptr);
    ASSERT_NE(pTree, nullptr);
    // A record naming a live node, in the site's own format, but written by no drag of the site.
    struct Row
    {
        const char* pszName;
        size_t nBytes;
    } rows[] = {{"a whole record", 20}, {"an old 8-byte record", 8}, {"no bytes", 0}};
    for (const Row& row : rows) {
        HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, row.nBytes ? row.nBytes : 1);
        if (auto* pBytes = static_cast<BYTE*>(::GlobalLock(hData))) {
            const DWORD nSerial = 1;
            const UINT64 nNode = UINT64(UINT_PTR(pTree->GetNodeAt(0)));
            BYTE record[20] = {};
            memcpy(record, &nSerial, 4);
            memcpy(record + 12, &nNode, 8);
            memcpy(pBytes, record, std::min<size_t>(row.nBytes, sizeof(record)));
            ::GlobalUnlock(hData);
        }
        COleDataSource source;
        source.CacheGlobalData(cfFormat, hData);
        COleDataObject data;
        data.Attach(source.GetIDataObject(), FALSE);
        EXPECT_TRUE(m_pSite->ReadDragRecord(&data).IsEmpty()) << row.pszName;
    }
    EXPECT_FALSE(m_pSite->IsDragRunning());
}

// A node puts itself into a command list (a node without a command as a separator) and, asked to,
// its subtree after it, at the place given.
TEST_F(CommandDragTest, ANodeAddsItselfAndItsSubtreeToACommandList)
{
    Open();
    auto* pForm = static_cast<CVzCustomizeForm*>(CWnd::FromHandlePermanent(m_pSite->GetCustomizeFormWnd()));
    ASSERT_NE(pForm, nullptr);
    pForm->SetActivePage(1);
    WindowTest::PumpUntilIdle();
    auto* pPage = dynamic_cast<CVzCustomizePageCommands*>(pForm->GetActivePage());
    ASSERT_NE(pPage, nullptr);
    CVzCustomizeCommandListBox& commands = pPage->GetCommandList();
    commands.ResetList();
    CVzCustomizeCmdTreeNode open(ID_BARS_OPEN, ID_BARS_OPEN);
    auto* pGroup = new CVzCustomizeCmdTreeNode(0, 0);
    open.AppendNode(pGroup);
    pGroup->AppendNode(new CVzCustomizeCmdTreeNode(ID_BARS_SAVE, ID_BARS_SAVE));
    CVzCustomizeCmdTreeNode log(ID_BARS_LOG, ID_BARS_LOG);
    EXPECT_EQ(log.AddToListBox(commands, -1, true, false), -1);
    EXPECT_EQ(open.AddToListBox(commands, 0, true, true), 3);
    ASSERT_EQ(commands.GetCount(), 4);
    EXPECT_EQ(commands.GetNode(0), &open);
    EXPECT_EQ(commands.GetNode(1), nullptr) << "the node without a command";
    EXPECT_EQ(commands.GetNode(2), pGroup->GetNodeAt(0));
    EXPECT_EQ(commands.GetNode(3), &log);
    EXPECT_EQ(open.AddToListBox(commands, -1, false, false), -1);
    EXPECT_EQ(commands.GetCount(), 4) << "neither the node nor its subtree";
    commands.ResetList();
}

// Over the chevron nothing may be dropped: no button is marked and the drag is refused there.
TEST_F(CommandDragTest, NothingIsDroppedOnTheChevron)
{
    Open();
    const CVzBarButton* pChevron = m_pFirst->GetContentExpandButton();
    ASSERT_NE(pChevron, nullptr);
    ASSERT_TRUE(pChevron->IsVisible());
    ASSERT_FALSE(pChevron->GetRect().IsRectEmpty());
    const CPoint pt = pChevron->GetRect().CenterPoint();
    EXPECT_EQ(m_pFirst->OnCommandDragOver(CVzCustomizeSite::DragRecord(), pt, 0),
              DROPEFFECT(DROPEFFECT_NONE));
    EXPECT_EQ(m_pFirst->GetDropTargetButton(), nullptr);
    EXPECT_EQ(m_pFirst->GetDropSide(), CVzToolControlBar::kDropNone);
    m_pFirst->OnCommandDragLeave();
}

// A theme that counts the drop marks it paints.
class CMarkCountingTheme : public CVzPaintManager
{
public:
    static int s_nInsertionMarks, s_nSourceFrames;
    void PaintDragInsertionMarker(CDC& dc, const RECT& rcItem, bool bBefore, bool bHorzLayout) override
    {
        ++s_nInsertionMarks;
        CVzPaintManager::PaintDragInsertionMarker(dc, rcItem, bBefore, bHorzLayout);
    }
    void PaintDragSourceFrame(CDC& dc, const RECT& rect) override
    {
        ++s_nSourceFrames;
        CVzPaintManager::PaintDragSourceFrame(dc, rect);
    }
};
int CMarkCountingTheme::s_nInsertionMarks = 0;
int CMarkCountingTheme::s_nSourceFrames = 0;

// A command dragged with Alt outside customize mode shows the insertion mark where it would land.
TEST_F(CommandDragTest, AnAltDragOutsideCustomizeModeShowsTheInsertionMark)
{
    ASSERT_FALSE(m_pSite->IsCustomizeMode());
    struct ThemeBack
    {
        ~ThemeBack() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } themeBack;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CMarkCountingTheme));
    WindowTest::PumpUntilIdle();
    const CRect rcConnect = m_pSecond->GetButton(2)->GetRect();
    const CPoint ptBefore(rcConnect.left + 1, rcConnect.CenterPoint().y);
    EXPECT_EQ(m_pSecond->OnCommandDragOver(CVzCustomizeSite::DragRecord(), ptBefore, 0),
              DROPEFFECT(DROPEFFECT_MOVE));
    EXPECT_EQ(m_pSecond->GetDropSide(), CVzToolControlBar::kDropBefore);
    CMarkCountingTheme::s_nInsertionMarks = 0;
    m_pSecond->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(CMarkCountingTheme::s_nInsertionMarks, 0);
    m_pSecond->OnCommandDragLeave();
}

} // namespace
