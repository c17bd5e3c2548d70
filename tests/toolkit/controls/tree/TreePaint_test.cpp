/*
 * Paints real tree windows, captures their pixels and compares colours inside the rectangles the
 * tree reports for its parts. A test creates a tree, gives items or the control strong colours,
 * brings about a state such as selection, hover or an insert mark, and then counts matching pixels
 * in a capture. The order matters: colours, focus and item data must be set before the capture
 * that is meant to show them. Part rectangles index the capture directly, so both must share one
 * origin. The last test paints one mixed tree under two themes and also writes pictures to disk.
 */
#include "tests/toolkit/controls/tree/TreeTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "tests/support/WindowTestHarness.h"

#include <functional>

using TreeTest::TreeFixture;
using Tree = CVzTreeCtrl;
using Record = CVzTreeCtrl::TREEITEMINFO_t;

namespace {

// Adds pixel helpers to the common tree fixture. The theme holder is global to the process, so the
// fixture also puts the theme back after a test.
class TreePaintTest : public TreeFixture
{
protected:
    // The base class destroys the tree window first, so the theme is not exchanged under a live
    // tree. The fresh XP manager keeps a theme chosen by one test from reaching the next.
    void TearDown() override
    {
        TreeFixture::TearDown();
        g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP);
    }

    // A failed capture is recorded with EXPECT because a fatal gtest assertion cannot be used in a
    // function that returns a value. The test therefore runs on with whatever the capture holds.
    WindowTest::CCapture Capture()
    {
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureWindow(tree.m_hWnd, capture, TRUE));
        return capture;
    }

    // The rectangle starts as zeros. If the tree has no such part and leaves it untouched, pixel
    // counts over it are 0, and the recorded failure names the part.
    RECT Part(HTREEITEM item, int part)
    {
        RECT rect = {};
        EXPECT_TRUE(tree.GetItemPartRect(item, rect, part)) << "part " << part;
        return rect;
    }

    // The rectangle is half-open and is clipped to the capture, so a part that runs past the
    // window's edge counts its visible pixels only, and an empty or fully outside one gives 0.
    // Each match adds 1 because a bool converts to 0 or 1.
    static int CountPixels(const WindowTest::CCapture& capture, const RECT& rect,
                           const std::function<bool(COLORREF)>& match)
    {
        int count = 0;
        for (int y = std::max(0, int(rect.top)); y < std::min(capture.nHeight, int(rect.bottom)); ++y)
            for (int x = std::max(0, int(rect.left)); x < std::min(capture.nWidth, int(rect.right)); ++x)
                count += match(capture.Pixel(x, y));
        return count;
    }
    // The match is exact, so a pixel blended by text smoothing does not count. That is why checks
    // on text ask for more than 0 pixels and not for a fixed number.
    static int CountColor(const WindowTest::CCapture& capture, const RECT& rect, COLORREF clr)
    {
        return CountPixels(capture, rect, [clr](COLORREF pixel) { return pixel == clr; });
    }
};

// Distinct colours let a pixel be traced to the one setting that was given that colour in a test.
constexpr COLORREF kRed = RGB(220, 0, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 200),
                   kGrey = RGB(90, 90, 90), kYellow = RGB(250, 240, 120);

} // namespace

TEST_F(TreePaintTest, SelectionBackgroundCoversTheLabelOrTheWholeRow)
{
    // The same expectations run in both modes, and the flag itself is the expected result: outside
    // the label, the selection's colours must appear with full-row selection and be absent without
    // it.
    for (bool fullRow : {false, true}) {
        ASSERT_TRUE(CreateTree(kBaseStyle | (fullRow ? TVS_FULLROWSELECT : 0)));
        const HTREEITEM parentItem = Add(L"Parent"), item = Add(L"Selected item", parentItem);
        tree.Expand(parentItem, TVE_EXPAND);
        Info(item).m_clrSelectedBackground = kGreen;
        Info(item).m_clrSelectedText = kYellow;
        tree.FocusItem(item, true, true, false);
        // The tree needs the keyboard focus here, since a selection can paint differently in a
        // tree without it, as the next test shows.
        Focus();
        const WindowTest::CCapture capture = Capture();
        // The label must be filled in both modes. The areas to its right and in its indent are
        // what tell the two modes apart.
        const RECT label = Part(item, Tree::partLabel), right = Part(item, Tree::partRight),
                   indent = Part(item, Tree::partIndent);
        EXPECT_GT(CountColor(capture, label, kGreen), 0) << fullRow;
        EXPECT_GT(CountColor(capture, label, kYellow), 0) << fullRow << ": the label text";
        EXPECT_EQ(CountColor(capture, right, kGreen) > 0, fullRow) << fullRow;
        // Lines and buttons take the selection's text colour in full-row mode.
        EXPECT_EQ(CountColor(capture, indent, kYellow) > 0, fullRow) << fullRow;
        // The next pass creates a window on the same tree object, which must have none by then.
        tree.DestroyWindow();
    }
}

// Two backgrounds compete for one item. Green, the selection's, wins when the tree has the focus
// or always shows its selection; grey, the disabled one, shows only when neither holds.
TEST_F(TreePaintTest, ADisabledSelectedItemShowsItsDisabledBackgroundWhenTheSelectionIsHidden)
{
    struct Case
    {
        const char* name;
        DWORD style;
        bool focused;
        COLORREF expected;
    } cases[] = {
        {"unfocused, selection hidden", 0, false, kGrey},
        {"unfocused, selection always shown", TVS_SHOWSELALWAYS, false, kGreen},
        {"focused", 0, true, kGreen},
    };
    for (const Case& row : cases) {
        // The style bit is first cleared from the base style, so that the row alone decides
        // whether an unfocused tree shows its selection.
        ASSERT_TRUE(CreateTree((kBaseStyle & ~TVS_SHOWSELALWAYS) | row.style));
        Add(L"Other");
        const HTREEITEM item = Add(L"Disabled");
        Record& info = Info(item);
        info.SetFlag(Record::kDisabled, true);
        info.m_clrDisabledBackground = kGrey;
        info.m_clrSelectedBackground = kGreen;
        tree.MarkItemSelected(item, true);
        // The unfocused rows move the focus to the parent explicitly, so the result does not
        // depend on where an earlier row left it.
        if (row.focused)
            Focus();
        else
            parent.SetFocus();
        const RECT label = Part(item, Tree::partLabel);
        const WindowTest::CCapture capture = Capture();
        // One pixel in from the corner samples the fill, clear of the part's outermost edge and
        // ahead of the text.
        EXPECT_EQ(capture.Pixel(label.left + 1, label.top + 1), row.expected) << row.name;
        tree.DestroyWindow();
    }
}

// The bar's length is (value - minimum) / (maximum - minimum). A value outside the range draws no
// bar at all, so 101 of 0 to 100 is empty and not full, and a range of 5 to 5 is empty too.
TEST_F(TreePaintTest, OwnProgressBarsFillByTheValueWithinTheRange)
{
    ASSERT_TRUE(CreateTree());
    tree.m_clrProgressFrame = kBlue;
    tree.m_clrProgressBackground = kYellow;
    tree.m_clrProgressBar = kRed;
    // The limits are loose where the shape calls for it: solid bars get 2 percent either way at
    // half, while blocks leave gaps and so cover less than the same solid bar would. The full
    // case, 20 in 10 to 20, must reach exactly 100.
    struct Case
    {
        const char* name;
        int kind, minimum, maximum, value;
        int minBar, maxBar; // bar pixels as a share of the inner area, in percent
    } cases[] = {
        {"solid half", Tree::editorSolidProgress, 0, 100, 50, 48, 52},
        {"solid full", Tree::editorSolidProgress, 10, 20, 20, 100, 100},
        {"solid below range", Tree::editorSolidProgress, 0, 100, -5, 0, 0},
        {"solid above range", Tree::editorSolidProgress, 0, 100, 101, 0, 0},
        {"empty range", Tree::editorSolidProgress, 5, 5, 5, 0, 0},
        {"blocks half", Tree::editorBlockProgress, 0, 100, 50, 25, 50},
        {"moving block", Tree::editorMovingBlockProgress, 0, 100, 0, 15, 40},
    };
    for (const Case& row : cases) {
        const HTREEITEM item = Add(L"Level");
        Record& info = Info(item);
        info.m_nEditorKind = row.kind;
        info.m_nValueWidth = 100;
        info.m_nProgressMinimum = row.minimum;
        info.m_nProgressMaximum = row.maximum;
        info.m_nProgressValue = row.value;
        // The rectangle is read after the value width is set, since that width shapes the part.
        const RECT value = Part(item, Tree::partValue);
        const WindowTest::CCapture capture = Capture();
        EXPECT_GT(CountColor(capture, value, kBlue), 0) << row.name << ": the frame is always drawn";
        // The middle row of the bar: the inner area is the value part less a frame and a margin.
        const int y = (value.top + 1 + value.bottom - 2) / 2;
        // One pixel row is enough to measure the length. If the part is 100 pixels wide, the row
        // is 96, so 48 red pixels give 50 percent. The division drops the fraction: 47 pixels give
        // 48 and still pass, 46 give 47 and fail.
        const RECT middle = {value.left + 2, y, value.right - 2, y + 1};
        const int share = CountColor(capture, middle, kRed) * 100 / (middle.right - middle.left);
        EXPECT_GE(share, row.minBar) << row.name;
        EXPECT_LE(share, row.maxBar) << row.name;
        // One tree serves all the cases, so each item goes before the next is added and a row is
        // always measured alone.
        tree.DeleteItem(item);
    }
}

// A button must appear for an item that has children and leave no trace for a leaf, whichever of
// the three shapes is chosen.
TEST_F(TreePaintTest, ExpandButtonsOnlyForItemsWithChildren)
{
    for (int shape : {0, 1, 2}) {
        ASSERT_TRUE(CreateTree());
        tree.m_nExpandButtonShape = shape;
        // The glyph and the bitmaps are both red, so a single count works for drawn shapes and for
        // bitmaps.
        tree.m_clrButtonGlyph = kRed;
        // Shape 2 draws the caller's bitmaps.
        for (CVzBitmap& bitmap : tree.m_bmpExpand)
            ASSERT_TRUE(bitmap.CreateFilled(kRed, SIZE{9, 9}));
        const HTREEITEM withChildren = Add(L"Folder"), leaf = Add(L"Leaf");
        Add(L"Child", withChildren);
        const WindowTest::CCapture capture = Capture();
        const auto buttonPixels = [&](HTREEITEM item) {
            return CountColor(capture, Part(item, Tree::partButton), kRed);
        };
        // More than 8 pixels asks for a real glyph and not a stray dot, yet stays far below the 81
        // of a whole 9 by 9 bitmap.
        EXPECT_GT(buttonPixels(withChildren), 8) << "shape " << shape;
        EXPECT_EQ(buttonPixels(leaf), 0) << "shape " << shape;
        tree.DestroyWindow();
    }
}

TEST_F(TreePaintTest, HoverColoursAndUnderlinesTheLabelUnderTheMouse)
{
    ASSERT_TRUE(CreateTree(kBaseStyle | TVS_TRACKSELECT));
    Add(L"First");
    const HTREEITEM item = Add(L"Hovered");
    const CPoint point = PartCentre(item, Tree::partLabel);
    // The hover handler is called directly with client coordinates, so the test does not depend on
    // where the real cursor is.
    tree.OnTrackHover(0, point.x, point.y);
    EXPECT_EQ(tree.GetHoverItem(), item);
    EXPECT_EQ(tree.GetHoverHit(), Tree::kHitLabel);
    // Addresses are compared: the item must use the tree's own underline font object, not merely
    // one that looks alike.
    EXPECT_EQ(tree.GetItemFont(item), &tree.GetTreeFont(Tree::kFontUnderline));
    const WindowTest::CCapture capture = Capture();
    // Nothing in the test sets this blue, so it is the colour the tree itself gives a hovered
    // label.
    EXPECT_GT(CountColor(capture, Part(item, Tree::partLabel), RGB(0, 0, 255)), 0);
    // A point near the left edge and well below the two rows ends the hover. The item, the mouse
    // capture and the font must all be given up; a null font means the item has no special one
    // left.
    tree.OnTrackHover(0, 2, 200);
    EXPECT_EQ(tree.GetHoverItem(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr) << "the capture ends with the hover";
    EXPECT_EQ(tree.GetItemFont(item), nullptr);
}

TEST_F(TreePaintTest, AClippedLabelShowsInFullUnderTheMouse)
{
    // At 120 pixels wide the tree holds the short label but not the long one, which gives both
    // outcomes in one window.
    ASSERT_TRUE(CreateTree(kBaseStyle | TVS_TRACKSELECT | TVS_INFOTIP, 120, 100));
    const HTREEITEM shortItem = Add(L"Short"), longItem = Add(L"A label far too long for this narrow tree");
    CPoint point = PartCentre(shortItem, Tree::partLabel);
    tree.OnTrackHover(0, point.x, point.y);
    EXPECT_FALSE(tree.GetContentExpandWnd().IsShown()) << "a label that fits needs no tip";
    const RECT label = Part(longItem, Tree::partLabel);
    // The point is 10 pixels into the label and not at its centre, because the centre of so long a
    // label can lie beyond the narrow tree's right edge.
    point = CPoint(label.left + 10, (label.top + label.bottom) / 2);
    tree.OnTrackHover(0, point.x, point.y);
    ASSERT_TRUE(tree.GetContentExpandWnd().IsShown());
    RECT shown = {};
    tree.GetContentExpandWnd().GetWindowRect(&shown);
    // The window rectangle comes in screen coordinates and the label's in client ones, so it is
    // converted before the right edges are compared.
    tree.ScreenToClient(&shown);
    EXPECT_GE(shown.right, label.right) << "the tip reaches past the control to the label's end";
    WindowTest::PumpUntilIdle();
    // This point is below both rows, so the tip has no label to belong to and must go.
    tree.OnTrackHover(0, 2, 90);
    EXPECT_FALSE(tree.GetContentExpandWnd().IsShown());
}

// Checks the geometry to the pixel: the insert mark's bar and end column, then the connecting line
// in its solid and dotted styles.
TEST_F(TreePaintTest, InsertMarkAndTreeLines)
{
    ASSERT_TRUE(CreateTree());
    tree.m_clrLines = kBlue;
    const HTREEITEM first = Add(L"First"), middle = Add(L"Middle"), last = Add(L"Last");
    tree.SendMessage(TVM_SETINSERTMARKCOLOR, 0, kRed);
    // TRUE in the first parameter puts the mark after the given item, so it is looked for around
    // the middle row's bottom edge.
    tree.SendMessage(TVM_SETINSERTMARK, TRUE, reinterpret_cast<LPARAM>(middle));
    WindowTest::CCapture capture = Capture();
    const RECT row = Part(middle, Tree::partRow), label = Part(middle, Tree::partLabel);
    const RECT edge = {label.left, row.bottom - 1, row.right, row.bottom + 1};
    EXPECT_EQ(CountColor(capture, edge, kRed), (row.right - label.left) * 2)
        << "a 2-pixel bar after the item";
    // The column spans 8 rows centred on the row's bottom edge. With a bottom of 40 it covers rows
    // 36 to 43, while the bar covers just 39 and 40.
    const RECT leftEnd = {label.left, row.bottom - 4, label.left + 1, row.bottom + 4};
    EXPECT_EQ(CountColor(capture, leftEnd, kRed), 8) << "the end column is 6 pixels taller than the bar";
    EXPECT_EQ(CountColor(capture, Part(first, Tree::partRow), kRed), 0);

    // The vertical line through the middle item's cell: whole when solid, every other pixel when dotted.
    const RECT button = Part(middle, Tree::partButton);
    // The middle item has siblings on both sides and no children, so the line crosses its whole
    // cell and no button interrupts it.
    const int cx = (button.left + button.right) / 2;
    const RECT column = {cx, button.top, cx + 1, button.bottom};
    const int height = button.bottom - button.top;
    tree.m_nLineStyle = 0;
    tree.Invalidate();
    capture = Capture();
    EXPECT_EQ(CountColor(capture, column, kBlue), height);
    tree.m_nLineStyle = 1;
    capture = Capture();
    // The tolerance of 1 allows for an odd height and for which pixel the dots start on: a height
    // of 17 gives 8 by division, but 8 or 9 drawn pixels.
    EXPECT_NEAR(CountColor(capture, column, kBlue), height / 2, 1);
    const RECT lastButton = Part(last, Tree::partButton);
    const int lastCy = (lastButton.top + lastButton.bottom) / 2;
    // The area starts one pixel below the centre, so the branch to the last item's label at the
    // centre is left out.
    const RECT belowLast = {cx, lastCy + 1, cx + 1, lastButton.bottom};
    EXPECT_EQ(CountColor(capture, belowLast, kBlue), 0) << "no line down from the last sibling";
}

TEST_F(TreePaintTest, AnEmptyLabelStillShowsTheFocusRectangle)
{
    ASSERT_TRUE(CreateTree());
    Add(L"Named");
    const HTREEITEM empty = Add(L"");
    Focus();
    tree.FocusItem(empty, false, true, false);
    const RECT label = Part(empty, Tree::partLabel);
    // With no text to measure, the label still keeps 6 pixels of width, which is the room the
    // focus rectangle is drawn in.
    EXPECT_EQ(label.right - label.left, 6);
    const WindowTest::CCapture capture = Capture();
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    // The focus rectangle's colour is not assumed; anything that differs from the window
    // background counts.
    EXPECT_GT(CountPixels(capture, label, [window](COLORREF pixel) { return pixel != window; }), 4);
}

// Inherits the pixel helpers and the theme reset, and takes the theme's name as its parameter.
class TreePictureTest : public TreePaintTest, public ::testing::WithParamInterface<const char*>
{
};

// The trees the application shows: options with check boxes, a radio group, values with editors and
// progress, and one value editor open.
TEST_P(TreePictureTest, ChecksRadiosAndValuesPaintThroughTheTheme)
{
    const std::string themeName = GetParam();
    // The theme is installed before the tree exists, so the tree is never painted with the
    // previous one. The cast gives both branches of the conditional a common pointer type.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(
        themeName == "office2007" ? static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_Blue)
                                  : new CVzPaintManagerXP));
    ASSERT_TRUE(CreateTree(kBaseStyle, 380, 260));
    tree.m_dwTreeStyleEx |= Tree::kExStyleHotCheckBoxes;
    const HTREEITEM outputs = Add(L"Outputs"), channel = Add(L"Channel 1", outputs), relays = Add(L"Relays");
    const HTREEITEM modes = Add(L"Mode");
    // A 0 for the editor or the check kind means the row has none; the state matters only to rows
    // with a check.
    struct Value
    {
        HTREEITEM parentItem;
        LPCWSTR label, value;
        int editor, check, state;
    } rows[] = {
        {channel, L"Enabled", L"", 0, Tree::checkBox, 1},
        {channel, L"Alarm level", L"1000 ppm", Tree::editorEdit, 0, 0},
        {channel, L"Output", L"4-20 mA", Tree::editorDropDownList, 0, 0},
        {channel, L"Signal", L"", Tree::editorSolidProgress, 0, 0},
        {channel, L"Sensor", L"", Tree::editorThemedProgress, 0, 0},
        {relays, L"Relay 1", L"", 0, Tree::checkThreeState, 2},
        {relays, L"Relay 2", L"", 0, Tree::checkBox, 0},
        {modes, L"Continuous", L"", 0, Tree::checkRadio, 1},
        {modes, L"Triggered", L"", 0, Tree::checkRadio, 0},
    };
    HTREEITEM output = nullptr;
    for (const Value& row : rows) {
        const HTREEITEM item = Add(row.label, row.parentItem);
        Record& info = Info(item);
        info.m_nCheckKind = row.check;
        info.m_nCheckState = row.state;
        info.m_nEditorKind = row.editor;
        info.m_strValue = row.value;
        // The progress value and the radio group are set on every row for simplicity; they show
        // only where the editor or check kind uses them. The shared group name is what ties the
        // two radio rows together.
        info.m_nProgressValue = 60;
        info.m_strRadioGroup = L"mode";
        if (row.editor)
            info.m_nValueWidth = 110;
        if (row.editor == Tree::editorDropDownList) {
            // The drop-down row is kept because its editor is opened at the end of the test.
            output = item;
            for (LPCWSTR entry : {L"0-10 V", L"4-20 mA", L"0-20 mA"})
                info.AddComboItem(Tree::COMBOBOXITEMDATA_t(entry));
        }
    }
    Info(relays).m_nFlags |= Record::kBold;
    Info(modes).m_nFlags |= Record::kBold;
    // The parents are expanded only now that their children exist, since a tree item without
    // children has nothing to expand.
    for (HTREEITEM item : {outputs, channel, relays, modes})
        tree.Expand(item, TVE_EXPAND);
    const HTREEITEM disabled = Add(L"Service only", relays);
    Info(disabled).m_nCheckKind = Tree::checkBox;
    Info(disabled).SetFlag(Record::kDisabled, true);
    Focus();
    tree.FocusItem(channel, true, true, false);
    WindowTest::PumpUntilIdle();

    const WindowTest::CCapture capture = Capture();
    // Rows are appended in order, so the channel's first child is the checked "Enabled" row.
    const RECT check = Part(tree.GetChildItem(channel), Tree::partCheck);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    EXPECT_GT(CountPixels(capture, check, [window](COLORREF pixel) { return pixel != window; }), 20)
        << "the theme drew the check box";
    EXPECT_FALSE(
        TreeTest::WritePicture(tree.m_hWnd, L"tree-" + std::wstring(themeName.begin(), themeName.end()))
            .empty());

    // A press on the value opens the editor, and the pump lets its window appear before the handle
    // is tested and the second picture taken.
    Press(output, Tree::partValue, WM_LBUTTONDOWN, MK_LBUTTON);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(::IsWindow(tree.GetEditorWindow()));
    EXPECT_FALSE(TreeTest::WritePicture(tree.m_hWnd,
                                        L"tree-editor-" + std::wstring(themeName.begin(), themeName.end()))
                     .empty());
    Chord({VK_ESCAPE});
}

// A name other than "office2007" selects the XP manager, so a further theme needs its own branch
// in the test as well as a name here.
INSTANTIATE_TEST_SUITE_P(Themes, TreePictureTest, ::testing::Values("xp", "office2007"));
