// The grid's OLE drop source and drop target objects: the source draws its own cursor for no drop,
// copy and move and leaves other effects to the grid, remembers a drag ended with Escape and asks the
// grid before the framework; the target registers its grid once and revokes only what it registered.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "framework/include/afxole.h"
#include "toolkit/core/resources/VzRawCursor.h"
#include "toolkit/grid/windows/VzGridOleDropTarget.h"

namespace {

class GridOleDrop : public ProviderGridFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
};

TEST_F(GridOleDrop, TheSourceShowsItsCursorsAndRemembersEscape)
{
    CVzGridOleDropSource source(MakeGrid());
    struct Row
    {
        const char* name;
        DROPEFFECT effect;
        SCODE expected;
        HCURSOR hCursor; // null: the cursor is left to the system
    };
    const Row rows[] = {
        {"move", DROPEFFECT_MOVE, S_OK, ::LoadCursor(nullptr, IDC_SIZEALL)},
        {"link", DROPEFFECT_LINK, DRAGDROP_S_USEDEFAULTCURSORS, nullptr},
    };
    for (const Row& row : rows) {
        ::SetCursor(nullptr);
        EXPECT_EQ(source.GiveFeedback(row.effect), row.expected) << row.name;
        EXPECT_EQ(source.GetLastEffect(), row.effect) << row.name;
        if (row.hCursor) {
            EXPECT_EQ(::GetCursor(), row.hCursor) << row.name;
        }
    }

    // No drop shows the toolkit's remove cursor, known by its hot spot.
    ::SetCursor(nullptr);
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_NONE), S_OK);
    const HCURSOR hNoDrop = ::GetCursor();
    ASSERT_NE(hNoDrop, nullptr);
    EXPECT_NE(hNoDrop, ::LoadCursor(nullptr, IDC_NO));
    const HCURSOR hRemove = LoadRawCursorResource(CVzGridOleDropSource::kCursorNoDrop);
    ASSERT_NE(hRemove, nullptr);
    ICONINFO shown = {}, remove = {};
    ASSERT_TRUE(::GetIconInfo(hNoDrop, &shown));
    ASSERT_TRUE(::GetIconInfo(hRemove, &remove));
    EXPECT_EQ(CPoint(shown.xHotspot, shown.yHotspot), CPoint(remove.xHotspot, remove.yHotspot));
    for (const ICONINFO& info : {shown, remove}) {
        ::DeleteObject(info.hbmMask);
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
    }
    ::DestroyCursor(hRemove);

    EXPECT_EQ(source.QueryContinueDrag(FALSE, 0), DRAGDROP_S_CANCEL) << "no button held, no drag started";
    EXPECT_FALSE(source.WasCancelledByEscape());
    EXPECT_EQ(source.QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
    EXPECT_TRUE(source.WasCancelledByEscape());
}

TEST_F(GridOleDrop, TheTargetRegistersItsGridOnce)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridOleDropTarget target(grid);
    target.Revoke();
    EXPECT_FALSE(target.IsRegistered()) << "revoking what was never registered does nothing";
    ASSERT_TRUE(target.RegisterOnce());
    EXPECT_TRUE(target.RegisterOnce()) << "a second registration is the first";
    EXPECT_EQ(target.m_hWnd, grid.m_hWnd);
    EXPECT_EQ(target.OnDragScroll(&grid, 0, CPoint(5, 5)), DROPEFFECT_NONE);
    EXPECT_EQ(target.OnDropEx(&grid, nullptr, DROPEFFECT_MOVE, DROPEFFECT_MOVE, CPoint(5, 5)), DROPEFFECT(-1))
        << "the drop is left to OnDrop";
    target.Revoke();
    EXPECT_FALSE(target.IsRegistered());
    EXPECT_EQ(target.m_hWnd, nullptr);
}

// The accept-drops style set before the window exists takes effect when the window is made.
TEST_F(GridOleDrop, AGridMadeToAcceptDropsRegistersItsWindow)
{
    CVzGridWnd grid;
    grid.ModifyGridStyle3(CVzGridWnd::kAcceptDrops, 0, false);
    ASSERT_TRUE(grid.Create(CWnd::FromHandle(m_hParent), CRect(0, 0, 100, 100), kGridId + 1,
                            CVzGridBaseWnd::kSelectCells, WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(::RevokeDragDrop(grid.m_hWnd), S_OK) << "the window was registered as a drop target";
    grid.DestroyWindow();
}

} // namespace
