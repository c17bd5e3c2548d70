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
        DestroyOther();
        ProviderGridFixture::TearDown();
    }
    void DestroyOther()
    {
        if (m_pOther && m_pOther->m_hWnd)
            m_pOther->DestroyWindow();
        m_pOther.reset();
        if (m_hOtherParent)
            ::DestroyWindow(m_hOtherParent);
        m_hOtherParent = nullptr;
    }

    // The fixture's grid drags out; a second grid beside it takes drops (or not). Made again, both
    // grids start afresh.
    void MakeGrids(bool bOtherAccepts)
    {
        DestroyOther();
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
    EXPECT_EQ(Grid().m_rcDropRangesAtBegin, CRect(1, 1, 1, 1))
        << "a grid that takes drops starts with its own";
    // The dropped cell is offered the drop at its new place.
    ASSERT_EQ(CScriptedCell::g_hooks.size(), 1u);
    const CScriptedCell::Hook& hook = CScriptedCell::g_hooks[0];
    EXPECT_EQ(hook.dwOperation, DWORD(kVzClipboardDragPaste));
    EXPECT_EQ(hook.ptCell, CPoint(3, 5));
    EXPECT_EQ(hook.offset, CSize(2, 4));
    EXPECT_EQ(hook.rcRanges, CRect(3, 5, 3, 5));
}

// A moved block that would not land whole, in the same grid or in another, is not moved: the cells
// past the last column or row would be lost, so both grids keep what they had and the drop reports no
// move (the source clears nothing).
TEST_F(GridDragDrop, AMoveThatWouldLeaveCellsPastTheEdgeIsRefused)
{
    struct Case
    {
        const char* pszName;
        bool bIntoOther;
        CRect rcBlock;
        CPoint ptTarget;
    };
    const Case cases[] = {
        {"past the last column of its own grid", false, CRect(2, 1, 3, 1), CPoint(kColumns - 1, 5)},
        {"past the last row of another grid", true, CRect(1, 5, 1, 6), CPoint(2, kRows - 1)},
    };
    for (const Case& c : cases) {
        MakeGrids(true);
        Grid().SetFocusCell(nullptr, c.rcBlock.TopLeft(), false, false, true, true);
        ASSERT_TRUE(Grid().AddToSelection(c.rcBlock, true, false, true)) << c.pszName;
        WindowTest::PumpUntilIdle();
        CVzGridWnd& target = c.bIntoOther ? static_cast<CVzGridWnd&>(*m_pOther) : Grid();
        const POINT ptTarget = ScreenCenter(target, c.ptTarget.x, c.ptTarget.y);
        Drag(ScreenCenter(Grid(), c.rcBlock.left, c.rcBlock.top),
             {[&] { SendMouse(ptTarget, 0); }, [&] { SendMouse(ptTarget, 0); },
              [&] { SendMouse(ptTarget, MOUSEEVENTF_LEFTUP); }});
        for (int r = c.rcBlock.top; r <= c.rcBlock.bottom; ++r)
            for (int col = c.rcBlock.left; col <= c.rcBlock.right; ++col)
                EXPECT_EQ(Text(col, r), L"r" + std::to_wstring(r) + L"c" + std::to_wstring(col))
                    << c.pszName << ": the source keeps its cells";
        if (c.bIntoOther)
            EXPECT_EQ(OtherText(c.ptTarget.x, c.ptTarget.y), L"") << c.pszName;
        else
            EXPECT_EQ(Text(c.ptTarget.x, c.ptTarget.y), L"r5c3") << c.pszName << ": nothing lands";
        EXPECT_EQ(Grid().GetDragFlags(), 0u) << c.pszName;
    }
}

} // namespace

namespace {

// Drag data made by hand: the three leading words, origin, bounds, and a block of the ranges given
// without cells.
HGLOBAL DragData(INT32 nSecondWord, CPoint ptOrigin = CPoint(1, 1), const std::vector<CRect>& ranges = {})
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE);
    {
        CArchive ar(&file, CArchive::store);
        ar << INT32(0) << nSecondWord << INT32(0) << INT32(ptOrigin.x) << INT32(ptOrigin.y);
        ar << INT32(1) << INT32(1) << INT32(1) << INT32(1);
        ar << INT32(ranges.size());
        for (const CRect& rc : ranges)
            ar << INT32(rc.left) << INT32(rc.right) << INT32(rc.top) << INT32(rc.bottom);
        ar << INT32(0);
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

// The drop itself checks what tracking checked: a move that would not land whole is refused even when
// the drop comes without a tracking step that saw it as one; a copy lands what fits, and only that part
// is selected, however far the data's ranges reach.
TEST_F(GridDragDrop, TheDropRefusesAMoveThatWouldNotLandWholeAndClipsACopy)
{
    MakeGrids(true);
    CPoint ptClient = ScreenCenter(*m_pOther, kColumns - 1, 2);
    m_pOther->ScreenToClient(&ptClient);
    const std::vector<CRect> ranges = {CRect(1, 1, 2, 1), CRect(0, 5, 2000000000, 6)};
    const int nRangesBefore = m_pOther->GetSelectionRangeCount();
    for (const DWORD dwEffect : {DWORD(DROPEFFECT_MOVE), DWORD(DROPEFFECT_COPY)}) {
        COleDataSource source;
        source.CacheGlobalData(CLIPFORMAT(m_pOther->GridClipboardFormat()),
                               DragData(0, CPoint(1, 1), ranges));
        COleDataObject data;
        data.Attach(source.GetIDataObject(), FALSE);
        // Tracked as a copy, so the drop has a place.
        ASSERT_EQ(DWORD(DROPEFFECT_COPY),
                  m_pOther->OnDropTargetDragOver(m_pOther.get(), &data, MK_CONTROL, ptClient));
        EXPECT_EQ(DWORD(DROPEFFECT_NONE), m_pOther->OnDropTargetDragOver(m_pOther.get(), &data, 0, ptClient))
            << "tracking shows no move";
        ASSERT_EQ(DWORD(DROPEFFECT_COPY),
                  m_pOther->OnDropTargetDragOver(m_pOther.get(), &data, MK_CONTROL, ptClient));
        const bool bDropped = m_pOther->OnDropTargetDrop(m_pOther.get(), &data, dwEffect, ptClient);
        if (dwEffect == DROPEFFECT_MOVE) {
            EXPECT_FALSE(bDropped) << "a move that would lose cells reports none";
            EXPECT_EQ(m_pOther->GetSelectionRangeCount(), nRangesBefore);
            continue;
        }
        ASSERT_TRUE(bDropped);
        ASSERT_EQ(m_pOther->GetSelectionRangeCount(), 2);
        EXPECT_EQ(m_pOther->GetSelectionRange(true, 0), CRect(kColumns - 1, 2, kColumns - 1, 2));
        EXPECT_EQ(m_pOther->GetSelectionRange(true, 1), CRect(kColumns - 2, 6, kColumns - 1, kRows - 1));
    }
}

} // namespace
