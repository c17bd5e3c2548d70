// The value editors (hot key, IP address, slider) among the grid's keys: Tab hands the focus to the
// next control of the grid's dialog and the focus loss stores the value; the arrows leave the IP-address
// and slider editors for the neighbouring cell where the grid allows it, while the hot-key editor
// captures them; the grid's checks of each kind can refuse a value while editing and at the end.
#include "tests/toolkit/grid/provider/DialogStandIn.h"
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "toolkit/grid/cells/text/VzGridCellHotKey.h"
#include "toolkit/grid/cells/text/VzGridCellIPAddress.h"
#include "toolkit/grid/cells/numbers/VzGridCellSlider.h"
#include "toolkit/grid/editors/VzGridInplaceEditIPAddress.h"
#include "toolkit/grid/editors/VzGridInplaceHotKey.h"
#include "toolkit/grid/editors/VzGridInplaceSlider.h"

#include <commctrl.h>

namespace {

// The kind picks the cell class in Place, the input in ChangeValue and the expected numbers in
// Start and Changed, so one test body can run for several editors.
enum class Kind { HotKey, Address, Slider };

const char* Name(Kind kind)
{
    return kind == Kind::HotKey ? "hot key" : kind == Kind::Address ? "IP address" : "slider";
}

constexpr LONGLONG kStartAddress = 0x0A000001, kChangedAddress = 0xC0A80114;
constexpr int kStartPosition = 30, kChangedPosition = 70;
// The packed value has the virtual key in its low word. Ctrl+A and plain F5 differ both in key and
// in modifiers, so a stored F5 cannot be mistaken for the start value.
const LONGLONG kStartKey = CVzGridCellHotKey::stat_MakeValue('A', FVIRTKEY | FCONTROL);
const LONGLONG kChangedKey = CVzGridCellHotKey::stat_MakeValue(VK_F5, FVIRTKEY);

// The tests share one order of calls: make the grid, place a scripted cell, queue the steps with
// Script, then double-click the cell. The steps run while that edit is open, so the checks after
// DoubleClick see the state once editing is over.
class GridEditorKeys : public ProviderGridFixture
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(CScriptedCell::g_nCancels, 0) << "an editing loop outlived its script";
        ProviderGridFixture::TearDown();
    }

    // Puts a scripted cell of the wanted kind, holding its start value, at one inner position. The
    // function returns void because ASSERT_TRUE needs that; a failed assertion leaves only this
    // function, not the calling test.
    void Place(Kind kind, int nColumn, int nRow)
    {
        bool bPlaced = false;
        switch (kind) {
        case Kind::HotKey: {
            CScripted<CVzGridCellHotKey> cell;
            cell.SetValue(DWORD(kStartKey));
            bPlaced = Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false);
            break;
        }
        case Kind::Address: {
            CScripted<CVzGridCellIPAddress> cell;
            cell.SetValue(DWORD(kStartAddress));
            bPlaced = Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false);
            break;
        }
        case Kind::Slider: {
            CScripted<CVzGridCellSlider> cell;
            cell.SetPosition(kStartPosition);
            bPlaced = Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false);
            break;
        }
        }
        ASSERT_TRUE(bPlaced) << Name(kind);
    }

    // Finds the value by the cell's real class; the kind only words the failure. A null cell fails
    // the three casts too and ends in the failure branch, where -1 matches neither the addresses
    // nor the slider positions used here.
    LONGLONG Value(Kind kind, int nColumn, int nRow)
    {
        CVzGridCell* pCell = Grid().GetCell(nColumn, nRow);
        if (auto* pHotKey = dynamic_cast<CVzGridCellHotKey*>(pCell))
            return pHotKey->GetValue();
        if (auto* pAddress = dynamic_cast<CVzGridCellIPAddress*>(pCell))
            return pAddress->GetValue();
        if (auto* pSlider = dynamic_cast<CVzGridCellSlider*>(pCell))
            return pSlider->GetPosition();
        ADD_FAILURE() << Name(kind) << ": no such cell";
        return -1;
    }

    // Changes the editor's value the way its user would (the hot key by a key, the others directly).
    void ChangeValue(Kind kind)
    {
        // The window is looked up at the time of the call, so this must run inside a script step,
        // while an editor is open.
        const HWND hWnd = Grid().GetActiveEditorWindow();
        switch (kind) {
        // The key is posted so that it passes through the message loop like typed input. In the
        // key-up, 0xC0000001 is a repeat count of 1 plus the two top bits, which mark a key that
        // was down and is now released.
        case Kind::HotKey:
            ::PostMessage(hWnd, WM_KEYDOWN, VK_F5, 1);
            ::PostMessage(hWnd, WM_KEYUP, VK_F5, 0xC0000001);
            break;
        // Sent rather than posted: the control holds the new address as soon as the call returns.
        case Kind::Address:
            ::SendMessage(hWnd, IPM_SETADDRESS, 0, LPARAM(kChangedAddress));
            break;
        case Kind::Slider:
            ::SendMessage(hWnd, TBM_SETPOS, TRUE, kChangedPosition);
            break;
        }
    }

    // Changed and Start give the value expected after an edit that stored and after one that did
    // not. The int slider positions widen to LONGLONG here, matching what Value returns.
    static LONGLONG Changed(Kind kind)
    {
        return kind == Kind::HotKey ? kChangedKey : kind == Kind::Address ? kChangedAddress : kChangedPosition;
    }
    static LONGLONG Start(Kind kind)
    {
        return kind == Kind::HotKey ? kStartKey : kind == Kind::Address ? kStartAddress : kStartPosition;
    }
};

TEST_F(GridEditorKeys, TabMovesToTheDialogsNextControlAndTheFocusLossStoresTheValue)
{
    for (const Kind kind : {Kind::HotKey, Kind::Address, Kind::Slider})
        for (const bool bShift : {false, true}) {
            MakeGrid();
            Place(kind, 2, 3);
            DialogStandIn dialog(m_hParent, Grid().GetSafeHwnd());
            // The change and the Tab are separate steps, so that the posted F5 is handled before
            // the Tab arrives.
            Script([&] { ChangeValue(kind); });
            Script([&] { PostKey(VK_TAB, false, bShift); });
            DoubleClick(CellCenter(2, 3));
            // 0 for Tab and 1 for Shift+Tab follow the convention of WM_NEXTDLGCTL, where zero
            // means the next control and nonzero the previous one.
            EXPECT_EQ(DialogStandIn::s_nNextControl, bShift ? 1 : 0) << Name(kind) << " shift " << bShift;
            EXPECT_EQ(Value(kind, 2, 3), Changed(kind)) << Name(kind) << " shift " << bShift;
            EXPECT_EQ(Grid().GetActiveEditorWindow(), nullptr) << Name(kind);
        }
}

TEST_F(GridEditorKeys, ArrowsLeaveTheAddressAndSliderEditorsButAreKeysToTheHotKeyEditor)
{
    struct Case
    {
        Kind kind;
        int nColumn;
        UINT nKey;
        bool bLeaves;
    };
    const Case cases[] = {
        {Kind::Slider, 1, VK_RIGHT, true},   {Kind::Slider, 2, VK_LEFT, true},
        {Kind::Slider, 1, VK_DOWN, true},    {Kind::Address, 1, VK_RIGHT, true},
        {Kind::Address, 2, VK_UP, true},     {Kind::HotKey, 1, VK_RIGHT, false},
        {Kind::HotKey, 1, VK_DOWN, false},
        // From the first and the last column the arrow moves the thumb instead.
        {Kind::Slider, kColumns - 1, VK_RIGHT, false}, {Kind::Slider, 0, VK_LEFT, false},
    };
    for (const Case& c : cases) {
        MakeGrid();
        // Both leave styles are on in each case, so a hot-key editor that stays does so by its own
        // handling of the arrows and not because the grid forbids leaving.
        Grid().ModifyGridStyle(CVzGridWnd::kEditorLeavesLeftRight | CVzGridWnd::kEditorLeavesUpDown, 0, false);
        Place(c.kind, c.nColumn, 3);
        // The point holds a column and a row, not pixels: right from column 1 gives (2,3), down
        // gives (1,4). It is compared only in the cases that leave.
        const CPoint ptNext(c.nColumn + (c.nKey == VK_RIGHT ? 1 : c.nKey == VK_LEFT ? -1 : 0),
                            3 + (c.nKey == VK_DOWN ? 1 : c.nKey == VK_UP ? -1 : 0));
        // No cell has this position, so a second step that did not run fails the check in either
        // branch.
        CPoint ptEdited(-1, -1);
        // Every step posts input: the editor runs the next step only once that is handled.
        Script([&] {
            // A slider that is to stay keeps its start position of 30, so that the effect of the
            // single arrow can be read from the result.
            if (c.kind != Kind::Slider || c.bLeaves)
                ChangeValue(c.kind);
            PostKey(c.nKey);
        });
        // By now the arrow has been handled and the edited position is final. Escape closes the
        // neighbour's editor without storing, while Enter stores what the arrow did in the cell
        // that was not left.
        Script([&] {
            ptEdited = Grid().GetEditedCellPosition();
            PostKey(c.bLeaves ? VK_ESCAPE : VK_RETURN);
        });
        DoubleClick(CellCenter(c.nColumn, 3));
        const std::string row = std::string(Name(c.kind)) + " column " + std::to_string(c.nColumn) + " key " +
                                std::to_string(c.nKey);
        if (c.bLeaves) {
            EXPECT_EQ(ptEdited, ptNext) << row << ": editing goes on in the neighbouring cell";
            EXPECT_EQ(Value(c.kind, c.nColumn, 3), Changed(c.kind)) << row << ": leaving stores the value";
        } else {
            EXPECT_EQ(ptEdited, CPoint(c.nColumn, 3)) << row;
            // The arrow replaces the F5 captured before it and carries no modifier. For the
            // slider, left from 30 gives 29 and right gives 31.
            const LONGLONG expected = c.kind == Kind::HotKey
                                          ? CVzGridCellHotKey::stat_MakeValue(WORD(c.nKey), FVIRTKEY)
                                          : kStartPosition + (c.nKey == VK_LEFT ? -1 : 1);
            EXPECT_EQ(Value(c.kind, c.nColumn, 3), expected) << row;
        }
    }
}

TEST_F(GridEditorKeys, AValueTheGridRefusesAtTheEndIsNotStored)
{
    for (const Kind kind : {Kind::HotKey, Kind::Address, Kind::Slider}) {
        MakeGrid();
        Place(kind, 1, 2);
        std::vector<bool> checks;
        // Accepts values while editing and refuses the final one, so the change does reach the
        // editor and only the storing fails. The recorded flags show which kind of check came
        // last.
        Grid().m_acceptValue = [&](LONGLONG, bool bEnding) {
            checks.push_back(bEnding);
            return !bEnding;
        };
        Script([&] { ChangeValue(kind); });
        Script([&] { PostKey(VK_RETURN); });
        DoubleClick(CellCenter(1, 2));
        EXPECT_EQ(Value(kind, 1, 2), Start(kind)) << Name(kind);
        // This has to be fatal, since back() on an empty vector is undefined.
        ASSERT_FALSE(checks.empty()) << Name(kind);
        EXPECT_TRUE(checks.back()) << Name(kind) << ": the last check is the final one";
        // A refusal at the end still closes the editor; it does not hold the user in the cell.
        EXPECT_EQ(Grid().GetActiveEditorWindow(), nullptr) << Name(kind);
    }
}

// A value cell that counts the editor window's WM_DESTROY it is offered: the last message, which the
// window gets while its edit is ending.
template <class TCell> class CDestroyWatchingCell : public CScripted<TCell>
{
public:
    // Counts first and then hands the message to the value cell's own handler, whose result is
    // returned unchanged, so the editor behaves as it would without the counting.
    bool OnEditorWindowProc(const GridCellPlace& place, LRESULT& lResult, UINT message, WPARAM wParam,
                            LPARAM lParam, HWND hWndEditor) override
    {
        if (message == WM_DESTROY)
            ++g_nDestroysSeen;
        return TCell::OnEditorWindowProc(place, lResult, message, wParam, lParam, hWndEditor);
    }
    // Cloning through *this keeps the watching class, so that a clone counts as well.
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return CVzGridCell::stat_CloneAs(*this, pMalloc); }
    // Being static, the counter can be read without a cell object. Each TCell gets its own, so
    // address and slider counts do not mix.
    static inline int g_nDestroysSeen = 0;
};

TEST_F(GridEditorKeys, TheSliderAndAddressCellsHearTheirEditorToItsLastMessage)
{
    for (const Kind kind : {Kind::Address, Kind::Slider}) {
        // Enter and Escape cover both ends of an edit, the storing and the cancelling one.
        for (const UINT nKey : {UINT(VK_RETURN), UINT(VK_ESCAPE)}) {
            MakeGrid();
            int nSeen = 0;
            if (kind == Kind::Address) {
                CDestroyWatchingCell<CVzGridCellIPAddress> cell;
                ASSERT_TRUE(Grid().RangeAssignCells(1, 2, &cell, 1, 1, 0, 0, false));
                // The counter outlives the grids, so without this reset the Escape pass would add
                // to the count of the Enter pass.
                CDestroyWatchingCell<CVzGridCellIPAddress>::g_nDestroysSeen = 0;
            } else {
                CDestroyWatchingCell<CVzGridCellSlider> cell;
                ASSERT_TRUE(Grid().RangeAssignCells(1, 2, &cell, 1, 1, 0, 0, false));
                CDestroyWatchingCell<CVzGridCellSlider>::g_nDestroysSeen = 0;
            }
            Script([&] { ChangeValue(kind); });
            Script([&] { PostKey(nKey); });
            DoubleClick(CellCenter(1, 2));
            EXPECT_EQ(Grid().GetActiveEditorWindow(), nullptr) << Name(kind);
            nSeen = kind == Kind::Address ? CDestroyWatchingCell<CVzGridCellIPAddress>::g_nDestroysSeen
                                          : CDestroyWatchingCell<CVzGridCellSlider>::g_nDestroysSeen;
            // Exactly one: 0 would mean the cell was cut off before the window went, 2 that the
            // message was offered twice.
            EXPECT_EQ(1, nSeen) << Name(kind) << " key " << nKey;
        }
    }
}

TEST_F(GridEditorKeys, ValuesTheGridRefusesWhileEditingAreNotTaken)
{
    MakeGrid();
    Place(Kind::HotKey, 1, 1);
    Place(Kind::Slider, 2, 1);
    // F5 and slider positions above 40 are refused.
    Grid().m_acceptValue = [](LONGLONG value, bool) {
        // One check serves both cells. The upper bound confines the second condition to slider
        // positions, so the larger packed value of F6 still passes.
        return value != kChangedKey && !(value > 40 && value <= CVzGridCellSlider::kDefaultMaximum);
    };
    Script([&] { ChangeValue(Kind::HotKey); });
    // F6 after the refused F5 shows that a refusal leaves the editor open and able to capture
    // another key.
    Script([&] {
        const HWND hWnd = Grid().GetActiveEditorWindow();
        ::PostMessage(hWnd, WM_KEYDOWN, VK_F6, 1);
        ::PostMessage(hWnd, WM_KEYUP, VK_F6, 0xC0000001);
    });
    Script([&] {
        WritePicture("hot_key_editor");
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 1));
    EXPECT_EQ(Value(Kind::HotKey, 1, 1), CVzGridCellHotKey::stat_MakeValue(VK_F6, FVIRTKEY));

    int nAfterPage = -1;
    Script([&] {
        ::PostMessage(Grid().GetActiveEditorWindow(), WM_KEYDOWN, VK_NEXT, 1);
    });
    Script([&] {
        // The position is read one step after the page key, when any putting back is done. The
        // arrow then starts from the restored 30 and reaches 31, which is below the limit; from 50
        // it would reach 51 and be refused.
        nAfterPage = int(::SendMessage(Grid().GetActiveEditorWindow(), TBM_GETPOS, 0, 0));
        ::PostMessage(Grid().GetActiveEditorWindow(), WM_KEYDOWN, VK_RIGHT, 1);
    });
    Script([&] { PostKey(VK_RETURN); });
    DoubleClick(CellCenter(2, 1));
    EXPECT_EQ(nAfterPage, kStartPosition) << "a page step to 50 is put back";
    EXPECT_EQ(Value(Kind::Slider, 2, 1), kStartPosition + 1);
}

TEST_F(GridEditorKeys, AnAddressEditorInANarrowCellIsWideEnoughAndStaysInTheGrid)
{
    MakeGrid();
    // The last column, narrow: the editor grows to the right and is moved back into the grid.
    Grid().GetTopOuterCell(kColumns - 1, 0)->SetExtent(40, 0);
    Place(Kind::Address, kColumns - 1, 2);
    CRect rcCell, rcEditor, rcClient;
    ASSERT_TRUE(Grid().GetCellRects(kColumns - 1, 2, 0, 0, &rcCell));
    Grid().GetClientRect(rcClient);
    // The editor window exists only during the edit, so it is measured in a step and compared
    // after Escape has closed it.
    Script([&] {
        const HWND hWnd = Grid().GetActiveEditorWindow();
        ::GetWindowRect(hWnd, rcEditor);
        // GetWindowRect yields screen coordinates, while the client rectangle it is compared with
        // is in the grid's client coordinates.
        Grid().ScreenToClient(rcEditor);
        WritePicture("ip_address_editor_narrow_cell");
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(kColumns - 1, 2));
    EXPECT_GT(rcEditor.Width(), rcCell.Width() + 40) << "room for 000 . 000 . 000 . 000";
    EXPECT_LE(rcEditor.right, rcClient.right);
    EXPECT_GE(rcEditor.left, rcClient.left);
}

} // namespace

namespace {

// A suite of its own for tests that need the hot-key editor object; the tests of GridEditorKeys
// are not run again through it.
class GridHotKeyEditor : public GridEditorKeys
{
protected:
    // FromHandlePermanent returns only an object already attached to the window and creates no
    // temporary one. With no editor open, or one of another class, the result is null, so callers
    // test it.
    CVzGridInplaceHotKey* Editor()
    {
        return dynamic_cast<CVzGridInplaceHotKey*>(CWnd::FromHandlePermanent(Grid().GetActiveEditorWindow()));
    }
};

TEST_F(GridHotKeyEditor, EnterEndsTheEditUnlessCtrlEnterIsAKeyOfACellThatTakesLineBreaks)
{
    struct Case
    {
        const char* name;
        DWORD dwStyleEx;
        bool bCtrl;
        bool bShift;
        bool bEnds;
    };
    // Ctrl+Enter is captured only where the cell's style admits several lines; plain Enter ends
    // the edit even there.
    const Case cases[] = {
        {"Enter", 0, false, false, true},
        {"Ctrl+Enter in a single-line cell", 0, true, false, true},
        {"Shift+Enter", 0, false, true, true},
        {"Enter in a multi-line cell", kVzCellStyleExMultiLine, false, false, true},
        {"Ctrl+Enter in a multi-line cell", kVzCellStyleExMultiLine, true, false, false},
        {"Ctrl+Enter in a word-breaking cell", kVzCellStyleExWordBreak, true, false, false},
    };
    for (const Case& c : cases) {
        MakeGrid();
        Place(Kind::HotKey, 1, 2);
        Grid().GetCell(1, 2)->ModifyStyleEx(c.dwStyleEx, 0);
        bool bStillEditing = false;
        DWORD dwCaptured = 0;
        Script([&] { ChangeValue(Kind::HotKey); });
        Script([&] { PostKey(VK_RETURN, c.bCtrl, c.bShift); });
        // This step is reached only if Enter did not end the edit. It must then post Escape
        // itself, or the editing loop would have nothing left to end it.
        Script([&] {
            if (CVzGridInplaceHotKey* pEditor = Editor()) {
                bStillEditing = true;
                dwCaptured = pEditor->GetKeyValue();
                PostKey(VK_ESCAPE);
            }
        });
        DoubleClick(CellCenter(1, 2));
        // An edit that Enter ended leaves the last step unused.
        CScriptedCell::g_script.clear();
        EXPECT_EQ(bStillEditing, !c.bEnds) << c.name;
        if (c.bEnds) {
            EXPECT_EQ(Value(Kind::HotKey, 1, 2), kChangedKey) << c.name << ": the key is stored";
        } else {
            // Only the low word, the key, is compared; the modifier flags are left out.
            EXPECT_EQ(LOWORD(dwCaptured), VK_RETURN) << c.name << ": Enter is the captured key";
            EXPECT_EQ(Value(Kind::HotKey, 1, 2), kStartKey) << c.name << ": Escape then stores nothing";
        }
        EXPECT_EQ(Grid().GetActiveEditorWindow(), nullptr) << c.name;
    }
}

TEST_F(GridHotKeyEditor, TheEditIsStyledAndColouredAsTheCellsTextEditor)
{
    constexpr COLORREF kText = RGB(0, 0, 160), kBack = RGB(255, 250, 215);
    MakeGrid();
    Place(Kind::HotKey, 2, 2);
    CVzGridCell* pCell = Grid().GetCell(2, 2);
    // The mask clears the old horizontal alignment before the right-aligned bit is set.
    pCell->ModifyStyle(kVzCellStyleAlignRight, kVzCellStyleAlignHorzMask);
    pCell->SetTextColor(0, kText);
    pCell->SetBkColor(0, kBack);
    Place(Kind::HotKey, 1, 4);
    Grid().GetCell(1, 4)->ModifyStyleEx(kVzCellStyleExMultiLine, 0);

    DWORD dwStyle = 0;
    // CLR_INVALID equals neither expected colour, so the checks fail if no hot-key editor was
    // found.
    COLORREF clrText = CLR_INVALID, clrBack = CLR_INVALID;
    Script([&] {
        dwStyle = DWORD(::GetWindowLongW(Grid().GetActiveEditorWindow(), GWL_STYLE));
        if (CVzGridInplaceHotKey* pEditor = Editor()) {
            clrText = pEditor->GetTextColor();
            clrBack = pEditor->GetBackgroundColor();
        }
        WritePicture("hot_key_editor_right_aligned");
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(2, 2));
    EXPECT_TRUE(dwStyle & ES_RIGHT);
    EXPECT_FALSE(dwStyle & (ES_MULTILINE | ES_READONLY));
    EXPECT_EQ(clrText, kText);
    EXPECT_EQ(clrBack, kBack);

    // The second edit overwrites dwStyle, which is why the right-aligned cell was checked before
    // it.
    Script([&] {
        dwStyle = DWORD(::GetWindowLongW(Grid().GetActiveEditorWindow(), GWL_STYLE));
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(1, 4));
    EXPECT_TRUE(dwStyle & ES_MULTILINE);
}

TEST_F(GridHotKeyEditor, AnEditorTheGridAsksToBeReadOnlyCapturesNoKey)
{
    MakeGrid();
    Place(Kind::HotKey, 1, 1);
    // Set before the double-click, because the editor is asked for at that moment.
    Grid().m_bEditorsReadOnly = true;
    DWORD dwStyle = 0, dwShown = 0;
    Script([&] { ChangeValue(Kind::HotKey); });
    Script([&] {
        dwStyle = DWORD(::GetWindowLongW(Grid().GetActiveEditorWindow(), GWL_STYLE));
        if (CVzGridInplaceHotKey* pEditor = Editor())
            dwShown = pEditor->GetKeyValue();
        // Enter rather than Escape: the edit ends by storing, so an unchanged cell proves that F5
        // was not captured and not merely that the edit was cancelled.
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 1));
    EXPECT_TRUE(dwStyle & ES_READONLY);
    EXPECT_EQ(dwShown, DWORD(kStartKey));
    EXPECT_EQ(Value(Kind::HotKey, 1, 1), kStartKey);
}

} // namespace
