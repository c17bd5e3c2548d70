// Cells dragged with OLE drag and drop: a selected cell dragged from one grid into another moves
// (or, with Control held, copies) there; dropped back onto its own place nothing changes; a grid that
// does not accept drops takes nothing, nor does any grid take data that is no grid's drag data. The gesture
// is real mouse input; the steps inside OLE's drag loop run from a thread timer (PopupSteps).
#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"
#include "tests/toolkit/grid/provider/ScriptedCell.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxSharedFile.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/support/WindowTestHarness.h"
#include "framework/include/afxole.h"

#include <filesystem>
#include <memory>

namespace {

using namespace PopupSteps;

class GridDragDrop : public ProviderGridFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }

    void SetUp() override
    {
        ProviderGridFixture::SetUp();
        g_nForcedCloses = 0;
    }
    void TearDown() override
    {
        StopSteps();
        if (m_pOther && m_pOther->m_hWnd)
            m_pOther->DestroyWindow();
        m_pOther.reset();
        if (m_hOtherParent)
            ::DestroyWindow(m_hOtherParent);
        ProviderGridFixture::TearDown();
    }

    // The fixture's grid drags out; a second grid beside it takes drops (or not).
    void MakeGrids(bool bOtherAccepts)
    {
        CTestProviderGrid& grid = MakeGrid();
        grid.ModifyGridStyle(0, CVzGridWnd::kEditOnPress | CVzGridWnd::kEditOnPressFocusedOnly, false);
        grid.ModifyGridStyle3(CVzGridWnd::kCellsDragOut | CVzGridWnd::kAcceptDrops, 0, false);
        CRect rcFirst;
        ::GetWindowRect(m_hParent, rcFirst);
        m_hOtherParent = ::CreateWindowExW(
            0, L"STATIC", L"", WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPCHILDREN, rcFirst.right + 10,
            rcFirst.top, kClientWidth + 2, kClientHeight + 2, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hOtherParent, nullptr);
        m_pOther = std::make_unique<CTestProviderGrid>();
        ASSERT_TRUE(m_pOther->Create(CWnd::FromHandle(m_hOtherParent),
                                     CRect(0, 0, kClientWidth, kClientHeight), kGridId,
                                     CVzGridBaseWnd::kSelectCells, WS_CHILD | WS_VISIBLE));
        EXPECT_TRUE(m_pOther->InsertColumns(0, kColumns, false));
        EXPECT_TRUE(m_pOther->InsertRows(0, kRows, false));
        if (bOtherAccepts)
            m_pOther->ModifyGridStyle3(CVzGridWnd::kAcceptDrops, 0, false);
        ASSERT_TRUE(WindowTest::Activate(m_hParent))
            << "the first grid's parent did not become the foreground window";
        grid.SetFocus();
        grid.SetFocusCell(nullptr, CPoint(1, 1), false, false, true, true);
        WindowTest::PumpUntilIdle();
    }
    POINT ScreenCenter(CVzGridWnd& grid, int nColumn, int nRow)
    {
        CRect rc;
        EXPECT_TRUE(grid.GetCellRects(nColumn, nRow, 0, 0, &rc));
        grid.ClientToScreen(rc);
        return rc.CenterPoint();
    }
    // Presses on the first grid's cell, moves past the drag threshold, then lets the drag loop take
    // the steps.
    void Drag(POINT ptFrom, std::initializer_list<std::function<void()>> steps)
    {
        g_steps.assign(steps.begin(), steps.end());
        StartSteps();
        ASSERT_NE(g_nTimer, 0u);
        SendMouse(ptFrom, 0);
        SendMouse(ptFrom, MOUSEEVENTF_LEFTDOWN);
        SendMouse({ptFrom.x + 12, ptFrom.y + 6}, 0);
        WindowTest::PumpUntilIdle();
        // Whatever is left of the gesture is released.
        SendMouse({ptFrom.x + 12, ptFrom.y + 6}, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
    }
    std::wstring OtherText(int nColumn, int nRow)
    {
        CString strText;
        if (CVzGridCell* pCell = m_pOther->GetCell(nColumn, nRow))
            pCell->GetText(strText);
        return std::wstring(LPCWSTR(strText));
    }

    HWND m_hOtherParent = nullptr;
    std::unique_ptr<CTestProviderGrid> m_pOther;
};

TEST_F(GridDragDrop, ACellMovesIntoAnotherGridAndCopiesWithControl)
{
    MakeGrids(true);
    const POINT ptTarget = ScreenCenter(*m_pOther, 2, 3);
    CPoint ptMarked(-1, -1);
    Drag(ScreenCenter(Grid(), 1, 1),
         {[&] { SendMouse(ptTarget, 0); }, [&] { SendMouse(ptTarget, 0); },
          [&] {
              // The drop's outline, as the other grid shows it under the drag.
              ptMarked = m_pOther->GetDropPosition();
              m_pOther->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
              WindowTest::CCapture capture;
              ASSERT_TRUE(WindowTest::CaptureScreen(m_hOtherParent, capture));
              const std::filesystem::path path =
                  zem8test::BinaryPath("tests/toolkit/grid/provider/cell_drag_over.png");
              std::filesystem::create_directories(path.parent_path());
              EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
              SendMouse(ptTarget, MOUSEEVENTF_LEFTUP);
          }});
    EXPECT_EQ(ptMarked, CPoint(2, 3));
    EXPECT_EQ(OtherText(2, 3), L"r1c1");
    EXPECT_EQ(Text(1, 1), L"") << "a move clears the source";
    EXPECT_EQ(m_pOther->GetFocusCell(), CPoint(2, 3));
    EXPECT_EQ(Grid().GetDragFlags(), 0u);

    Grid().SetFocusCell(nullptr, CPoint(0, 2), false, false, true, true);
    WindowTest::PumpUntilIdle();
    const POINT ptCopy = ScreenCenter(*m_pOther, 0, 0);
    // OLE reads the modifiers from the thread's key state, which the test holds down.
    const auto HoldControl = [](bool bDown) {
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_CONTROL] = bDown ? 0x80 : 0;
        ::SetKeyboardState(state);
    };
    Drag(ScreenCenter(Grid(), 0, 2), {[&] {
                                          HoldControl(true);
                                          SendMouse(ptCopy, 0);
                                      },
                                      [&] {
                                          HoldControl(true);
                                          SendMouse(ptCopy, 0);
                                      },
                                      [&] {
                                          HoldControl(true);
                                          SendMouse(ptCopy, MOUSEEVENTF_LEFTUP);
                                      }});
    HoldControl(false);
    EXPECT_EQ(OtherText(0, 0), L"r2c0");
    EXPECT_EQ(Text(0, 2), L"r2c0") << "a copy keeps the source";
}

// The dropped block stays selected where it landed, with the focus on the cell the drag started from.
TEST_F(GridDragDrop, ADroppedBlockIsSelectedAtItsNewPlace)
{
    MakeGrids(true);
    ASSERT_TRUE(Grid().AddToSelection(CRect(1, 1, 2, 1), true, false, true));
    WindowTest::PumpUntilIdle();
    const POINT ptTarget = ScreenCenter(*m_pOther, 1, 3);
    Drag(ScreenCenter(Grid(), 1, 1), {[&] { SendMouse(ptTarget, 0); }, [&] { SendMouse(ptTarget, 0); },
                                      [&] { SendMouse(ptTarget, MOUSEEVENTF_LEFTUP); }});
    EXPECT_EQ(OtherText(1, 3), L"r1c1");
    EXPECT_EQ(OtherText(2, 3), L"r1c2");
    ASSERT_EQ(m_pOther->GetSelectionRangeCount(), 1);
    EXPECT_EQ(m_pOther->GetSelectionRange(true, 0), CRect(1, 3, 2, 3));
    EXPECT_EQ(m_pOther->GetFocusCell(), CPoint(1, 3));
}

TEST_F(GridDragDrop, ADropOnItsOwnPlaceOrIntoAGridWithoutDropsChangesNothing)
{
    MakeGrids(false);
    const POINT ptFrom = ScreenCenter(Grid(), 1, 1);
    Drag(ptFrom, {[&] { SendMouse(ptFrom, 0); }, [&] { SendMouse(ptFrom, MOUSEEVENTF_LEFTUP); }});
    EXPECT_EQ(Text(1, 1), L"r1c1");

    const POINT ptTarget = ScreenCenter(*m_pOther, 2, 3);
    Drag(ptFrom, {[&] { SendMouse(ptTarget, 0); }, [&] { SendMouse(ptTarget, MOUSEEVENTF_LEFTUP); }});
    EXPECT_EQ(OtherText(2, 3), L"");
    EXPECT_EQ(Text(1, 1), L"r1c1");
}

TEST_F(GridDragDrop, ACellMovesInsideItsGrid)
{
    MakeGrids(false);
    const POINT ptTarget = ScreenCenter(Grid(), 3, 5);
    Drag(ScreenCenter(Grid(), 1, 1), {[&] { SendMouse(ptTarget, 0); }, [&] { SendMouse(ptTarget, 0); },
                                      [&] { SendMouse(ptTarget, MOUSEEVENTF_LEFTUP); }});
    EXPECT_EQ(Text(3, 5), L"r1c1");
    EXPECT_EQ(Text(1, 1), L"") << "the old place is cleared once";
    EXPECT_EQ(Grid().m_nDragBegins, 1) << "the grid's drop source asked the grid to begin";
    EXPECT_EQ(Grid().m_rcDropRangesAtBegin, CRect(1, 1, 1, 1)) << "a grid that takes drops starts with its own";
    // The dropped cell is offered the drop at its new place.
    ASSERT_EQ(CScriptedCell::g_hooks.size(), 1u);
    const CScriptedCell::Hook& hook = CScriptedCell::g_hooks[0];
    EXPECT_EQ(hook.dwOperation, DWORD(kVzClipboardDragPaste));
    EXPECT_EQ(hook.ptCell, CPoint(3, 5));
    EXPECT_EQ(hook.offset, CSize(2, 4));
    EXPECT_EQ(hook.rcRanges, CRect(3, 5, 3, 5));
}

} // namespace

namespace {

// Drag data made by hand: the three leading words, origin, bounds and an empty block.
HGLOBAL DragData(INT32 nSecondWord)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE);
    {
        CArchive ar(&file, CArchive::store);
        ar << INT32(0) << nSecondWord << INT32(0) << INT32(1) << INT32(1);
        ar << INT32(1) << INT32(1) << INT32(1) << INT32(1);
        ar << INT32(0) << INT32(0);
        ar.Close();
    }
    return file.Detach();
}

TEST_F(GridDragDrop, DataWithANonZeroSecondWordIsRefused)
{
    MakeGrids(true);
    CPoint ptClient = ScreenCenter(*m_pOther, 1, 1);
    m_pOther->ScreenToClient(&ptClient);
    for (const INT32 nSecond : {0, 7}) {
        COleDataSource source;
        source.CacheGlobalData(CLIPFORMAT(m_pOther->GridClipboardFormat()), DragData(nSecond));
        COleDataObject data;
        data.Attach(source.GetIDataObject(), FALSE);
        const DWORD dwEffect = m_pOther->OnDropTargetDragOver(m_pOther.get(), &data, 0, ptClient);
        EXPECT_EQ(nSecond == 0 ? DWORD(DROPEFFECT_MOVE) : DWORD(DROPEFFECT_NONE), dwEffect) << nSecond;
        EXPECT_EQ(m_pOther->GetDropPosition(), nSecond == 0 ? CPoint(1, 1) : CPoint(-1, -1));
        m_pOther->OnDropTargetDragLeave(m_pOther.get());
    }
}

} // namespace
