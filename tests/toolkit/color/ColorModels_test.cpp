// The colour models laid out for a 400 x 300 control and painted into a 32-bit picture: pixel to colour
// and colour to position, table by table, against references written with colorsys
// (make_model_references.py); then the strips, cubes and planes, and the sizes below the minimum.
#include "toolkit/color/models/VzColorCellModels.h"
#include "toolkit/color/models/VzColorCubeModels.h"
#include "toolkit/color/models/VzColorPanelModels.h"
#include "tests/TestPaths.h"
#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/VzPaintManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The pixel coordinates in the reference tables hold for this control size only, so another size
// here needs new tables.
constexpr int kWidth = 400, kHeight = 300;
// The margin links two coordinate systems: a point of a panel's own bitmap appears in the control
// that much further right and down, so bitmap (1, 200) is painted at (kMargin + 1, kMargin + 200).
constexpr int kMargin = CVzColorCtrl::hsl_panel_data_t::kMargin;

// A 32-bit top-down picture with a memory DC, white at first.
class CCanvas
{
public:
    // Builds the memory DC first and then a DIB section whose bits the process can read directly,
    // so that Pixel reads memory instead of calling GDI for each point.
    CCanvas(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        BITMAPINFO info = {};
        // The negative height puts row 0 at the top, which the index in Pixel relies on. At 32
        // bits a row needs no padding, so a row is exactly nWidth DWORDs long.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB};
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        // The bits belong to the DIB section: the pointer is good only until the destructor
        // deletes the bitmap and must not be freed by itself.
        m_pBits = static_cast<DWORD*>(pBits);
        // The DC's first bitmap is kept so that the destructor can select it back.
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        Clear();
    }
    // The order matters: a bitmap should not be deleted while it is selected into a DC, so the old
    // one goes back first. The DC itself goes last, as a member, after this body has run.
    ~CCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hBitmap);
    }
    void Clear() { m_dc.FillSolidRect(0, 0, m_nWidth, m_nHeight, RGB(255, 255, 255)); }
    CDC* DC() { return &m_dc; }
    // Flushes GDI before the read, because GDI may batch drawing calls and the memory could still
    // hold the earlier picture. The coordinates are not checked, so callers must stay inside the
    // canvas.
    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        const DWORD pixel = m_pBits[y * m_nWidth + x];
        // A DIB pixel has red in bits 16 to 23 while a COLORREF has it in the low byte, so the
        // channels are swapped: 0x00FF8000 becomes RGB(255, 128, 0).
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

private:
    int m_nWidth, m_nHeight;
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};

// The rows of a reference table, each a list of integers.
std::vector<std::vector<long long>> ReadTable(const char* pszName)
{
    // A file that cannot be opened gives no rows rather than an error, which is what SetUp tests
    // for.
    std::ifstream file(zem8test::BinaryPath(std::string("tests/toolkit/color/references/") + pszName));
    std::vector<std::vector<long long>> rows;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::vector<long long> row;
        long long value = 0;
        while (fields >> value)
            row.push_back(value);
        // A blank line adds an empty row too, and the tests index the columns without a check, so
        // each line of a table must hold its full set of numbers.
        rows.push_back(row);
    }
    return rows;
}

// Equal, or one step apart in each channel where the reference flags a truncation on a whole number.
::testing::AssertionResult ColoursMatch(COLORREF actual, long long r, long long g, long long b, bool bLoose)
{
    // With the loose flag a channel of 127 passes against 128 and 126 fails; without it only 128
    // does.
    const int tolerance = bLoose ? 1 : 0;
    if (std::abs(GetRValue(actual) - int(r)) <= tolerance && std::abs(GetGValue(actual) - int(g)) <= tolerance &&
        std::abs(GetBValue(actual) - int(b)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << int(GetRValue(actual)) << "," << int(GetGValue(actual)) << ","
                                         << int(GetBValue(actual)) << " expected " << r << "," << g << "," << b;
}

// Layout comes first because the models get their geometry from it, and its last argument is false
// so that nothing of an earlier layout is kept. The canvas is cleared before Paint so that no
// pixel of a model painted earlier can pass for one of this model's.
template <class TModel> void LayOut(TModel& model, CCanvas& canvas, COLORREF colour)
{
    model.Layout(canvas.DC(), nullptr, kWidth, kHeight, false);
    model.SetColor(colour);
    canvas.Clear();
    model.Paint(canvas.DC(), nullptr);
}

// The display depth the models see for one test; the screen's own afterwards.
class DisplayDepth
{
public:
    // The override is shared by the whole process, so an instance must exist before the model is
    // laid out and painted. The destructor's 0 hands the depth back to the screen.
    explicit DisplayDepth(int nBits) { CVzPaintManager::stat_SetScreenBitsPerPixelOverride(nBits); }
    ~DisplayDepth() { CVzPaintManager::stat_SetScreenBitsPerPixelOverride(0); }
    // A copy's destructor would lift the override while the first object still needs it.
    DisplayDepth(const DisplayDepth&) = delete;
    DisplayDepth& operator=(const DisplayDepth&) = delete;
};

// GoogleTest builds a new fixture for each test, so each starts with a white canvas, but models
// painted within one test share it.
class ColorModelsTest : public ::testing::Test
{
protected:
    // Most checks run in loops over table rows, and a loop over an empty table would pass without
    // checking anything. A fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(ReadTable("hexagon.txt").empty()) << "reference tables missing"; }
    CCanvas canvas{kWidth, kHeight};
};

} // namespace

// ---- The model interface ----

// A model may replace the end of a drag and the taking of the second colour, like every other step.
TEST_F(ColorModelsTest, AModelReplacesTheDragsEndAndTheSecondColour)
{
    // Each override notes its name and then calls the base class, so the test can see both that
    // the call arrived and that the normal effect still took place.
    class CRecordingModel : public CVzColorCtrl::diff_data_t
    {
    public:
        void OnMouseUp(UINT nFlags, int x, int y) override
        {
            m_calls.push_back("up");
            diff_data_t::OnMouseUp(nFlags, x, y);
        }
        void SetSecondColor(COLORREF colour) override
        {
            m_calls.push_back("second");
            diff_data_t::SetSecondColor(colour);
        }
        std::vector<std::string> m_calls;
    } model;
    // The calls go through a reference to the interface, so they reach the overrides only if both
    // functions are virtual there.
    CVzColorCtrl::any_picker_data_t& base = model;
    // A part other than 0 stands for a drag in progress, so the 0 expected further down has to
    // come from OnMouseUp.
    base.m_nTrackingPart = 1;
    base.OnMouseUp(MK_LBUTTON, 1, 1);
    base.SetSecondColor(RGB(1, 2, 3));
    EXPECT_EQ(model.m_calls, (std::vector<std::string>{"up", "second"}));
    EXPECT_EQ(base.GetTrackingPart(), 0);
    EXPECT_EQ(base.GetSecondColor(), RGB(1, 2, 3));
}

// ---- Basic colours ----

TEST_F(ColorModelsTest, TheHoneycombsCellsShowAndPickTheirColours)
{
    CVzColorCtrl::cell_based_data_t model;
    // This colour matches no cell, so no selection frame lies over the pixels compared below.
    LayOut(model, canvas, RGB(1, 2, 3));
    const auto rows = ReadTable("hexagon.txt");
    // The sizes are fatal checks because the loop uses the table's index on the cells. The grey
    // row starts at index 127, which leaves 17 of the 144 cells from there on.
    ASSERT_EQ(rows.size(), 144u);
    ASSERT_EQ(model.GetCells().size(), 144u);
    for (const auto& row : rows) {
        // The columns are the cell's index, a point inside it, its red, green and blue, and the
        // flag for a loose match.
        const int nIndex = int(row[0]), x = int(row[1]), y = int(row[2]);
        const bool bLoose = row[6] != 0;
        SCOPED_TRACE(testing::Message() << "cell " << nIndex);
        EXPECT_TRUE(ColoursMatch(model.GetCells()[nIndex].m_color, row[3], row[4], row[5], bLoose));
        // The painted pixel is compared with the model's own colour, not with the table's, so it
        // must be equal even where the reference allows one step.
        EXPECT_EQ(canvas.Pixel(x, y), model.GetCells()[nIndex].m_color) << "painted";
        EXPECT_EQ(model.HitTestCells({x, y}), nIndex);
        model.OnMouseDown(MK_LBUTTON, x, y);
        EXPECT_EQ(model.GetColor(), model.GetCells()[nIndex].m_color) << "picked";
    }
    // Keeping the cells on a resize moves them and keeps every colour.
    const COLORREF clrFirstRing = model.GetCells()[1].m_color;
    model.Layout(canvas.DC(), nullptr, kWidth / 2, kHeight / 2, true);
    EXPECT_EQ(model.GetCells()[1].m_color, clrFirstRing);
    // Point 1 is the cell's top corner, which lies on the vertical line through its centre. In a
    // control 200 wide the middle is at 100, which is kWidth / 4.
    EXPECT_EQ(model.GetCells()[0].m_points[1].x, kWidth / 4) << "the centre moved";
}

TEST_F(ColorModelsTest, WhiteIsMarkedTwiceAndAnOtherColourNowhere)
{
    CVzColorCtrl::cell_based_data_t model;
    const auto rows = ReadTable("hexagon.txt");
    LayOut(model, canvas, RGB(1, 2, 3));
    // The second picture differs from the first only in the selected colour, so a pixel that
    // differs between them belongs to a selection frame.
    CCanvas white(kWidth, kHeight);
    model.SetColor(RGB(255, 255, 255));
    model.Paint(white.DC(), nullptr);
    // Around a cell's top corner the selection frame shows as a change.
    auto marked = [&](int nIndex) {
        // Five pixels are compared, from four above the corner down to the corner itself; one
        // difference is enough to call the cell marked.
        const POINT top = model.GetCells()[nIndex].m_points[1];
        for (int dy = -4; dy <= 0; ++dy)
            if (white.Pixel(top.x, top.y + dy) != canvas.Pixel(top.x, top.y + dy))
                return true;
        return false;
    };
    EXPECT_TRUE(marked(0)) << "centre";
    EXPECT_TRUE(marked(127)) << "start of the grey row";
    // Cell 1 belongs to the first ring, next to the marked centre, so this also shows that the
    // centre's frame does not reach a neighbour's top corner.
    EXPECT_FALSE(marked(1));
    EXPECT_FALSE(marked(143)) << "black";
}

// ---- Panels and bars ----

// The pictures hold the reference colours, and they are painted at the margin.
TEST_F(ColorModelsTest, PanelsBarsAndTheWheelShowTheReferenceColours)
{
    CVzColorCtrl::hsl_panel_data_t mixer;
    LayOut(mixer, canvas, RGB(10, 200, 30));
    // The table's points are relative to the panel's own bitmap, so no margin is added here; the
    // painted position is checked separately after the loop.
    for (const auto& row : ReadTable("panel1.txt"))
        EXPECT_TRUE(ColoursMatch(mixer.GetPanelBitmap().GetPixel(int(row[0]), int(row[1])), row[2], row[3], row[4],
                                 row[5] != 0))
            << "mixer panel " << row[0] << "," << row[1];
    EXPECT_EQ(canvas.Pixel(kMargin + 1, kMargin + 200), mixer.GetPanelBitmap().GetPixel(1, 200));

    CVzColorCtrl::hsl_basic_hue_data_t basicHue;
    LayOut(basicHue, canvas, RGB(10, 200, 30));
    // The bar's table gives only x, as its colour changes along x alone. Row 3 stands for the
    // whole height.
    for (const auto& row : ReadTable("bar2.txt"))
        EXPECT_TRUE(ColoursMatch(basicHue.GetBarBitmap().GetPixel(int(row[0]), 3), row[1], row[2], row[3], row[4] != 0))
            << "basic hue bar " << row[0];
    // The bar lies below the panel with one margin above the panel and one between the two, hence
    // twice the margin in y.
    EXPECT_EQ(canvas.Pixel(kMargin + 1, basicHue.m_nPanelHeight + 2 * kMargin + 1), basicHue.GetBarBitmap().GetPixel(1, 1));
    // 0xFFFFFFFF is no RGB value, so the first row is bound to set its colour.
    COLORREF clrLaidOut = COLORREF(-1);
    for (const auto& row : ReadTable("panel2.txt")) {
        // This panel depends on the current colour, so the model is set and painted again when a
        // row's colour differs from the one before. Painting before the read also covers a panel
        // that is redrawn only in Paint.
        if (COLORREF(row[0]) != clrLaidOut) {
            clrLaidOut = COLORREF(row[0]);
            basicHue.SetColor(clrLaidOut);
            basicHue.Paint(canvas.DC(), nullptr);
        }
        EXPECT_TRUE(ColoursMatch(basicHue.GetPanelBitmap().GetPixel(int(row[1]), int(row[2])), row[3], row[4], row[5],
                                 row[6] != 0))
            << "basic hue panel of " << std::hex << row[0] << std::dec << " at " << row[1] << "," << row[2];
    }

    CVzColorCtrl::hsl_roller_data_t wheel;
    LayOut(wheel, canvas, RGB(10, 200, 30));
    for (const auto& row : ReadTable("wheel.txt"))
        EXPECT_TRUE(ColoursMatch(wheel.GetPanelBitmap().GetPixel(int(row[0]), int(row[1])), row[2], row[3], row[4],
                                 row[5] != 0))
            << "wheel " << row[0] << "," << row[1];
    // The wheel is round and its bitmap is a rectangle, so the corner lies outside the wheel.
    EXPECT_EQ(wheel.GetPanelBitmap().GetPixel(0, 0), RGB(255, 255, 255)) << "white outside the wheel";
}

TEST_F(ColorModelsTest, AColourIsMarkedWhereThePanelAndTheBarShowIt)
{
    CVzColorCtrl::hsl_panel_data_t mixer;
    CVzColorCtrl::hsl_basic_hue_data_t basicHue;
    CVzColorCtrl::hsl_roller_data_t wheel;
    // The order is part of the table's format: its model numbers 1, 2 and 3 mean mixer, basic hue
    // and wheel, and the loop subtracts 1 to get the index.
    CVzColorCtrl::hsl_panel_data_t* models[] = {&mixer, &basicHue, &wheel};
    for (CVzColorCtrl::hsl_panel_data_t* pModel : models)
        LayOut(*pModel, canvas, 0);
    for (const auto& row : ReadTable("markers.txt")) {
        CVzColorCtrl::hsl_panel_data_t& model = *models[row[1] - 1];
        model.SetColor(COLORREF(row[0]));
        // A position flagged in the table may be one pixel off, since a result right at a whole
        // number can be truncated to either side.
        const int tolerance = row[5] != 0 ? 1 : 0;
        const POINT panel = model.GetPanelMarkerPoint(), bar = model.GetBarMarkerPoint();
        SCOPED_TRACE(testing::Message() << "model " << row[1] << " colour " << std::hex << row[0]);
        EXPECT_NEAR(panel.x, row[2], tolerance);
        EXPECT_NEAR(panel.y, row[3], tolerance);
        // The bar marker moves only along x, so the table has no y for it.
        EXPECT_NEAR(bar.x, row[4], tolerance);
    }
}

TEST_F(ColorModelsTest, APressOnAPanelOrABarPicksTheColourShownThere)
{
    CVzColorCtrl::hsl_panel_data_t mixer;
    CVzColorCtrl::hsl_basic_hue_data_t basicHue;
    CVzColorCtrl::hsl_panel_data_t* models[] = {&mixer, &basicHue};
    for (CVzColorCtrl::hsl_panel_data_t* pModel : models)
        LayOut(*pModel, canvas, 0);
    for (const auto& row : ReadTable("clicks.txt")) {
        CVzColorCtrl::hsl_panel_data_t& model = *models[row[1] - 1];
        // The starting colour is part of each row and is set again each time, so that a row does
        // not depend on what the previous press picked.
        model.SetColor(COLORREF(row[0]));
        model.OnMouseDown(0, int(row[2]), int(row[3]));
        EXPECT_TRUE(ColoursMatch(model.GetColor(), row[4], row[5], row[6], row[7] != 0))
            << "model " << row[1] << " from " << std::hex << row[0] << std::dec << " at " << row[2] << "," << row[3];
        // Ends the drag, so that the next row's press starts with no part being tracked.
        model.OnMouseUp(0, 0, 0);
    }
}

TEST_F(ColorModelsTest, CtrlAndShiftHoldTheMixersDragToOneAxis)
{
    CVzColorCtrl::hsl_panel_data_t mixer;
    LayOut(mixer, canvas, 0);
    // The drag starts at (100, 50) in the panel. Both moves that follow change x and y together,
    // so a value that stays put was held by the key and not by the pointer.
    mixer.OnMouseDown(MK_LBUTTON, kMargin + 100, kMargin + 50);
    const double hue = mixer.m_hue, saturation = mixer.m_saturation;
    mixer.OnMouseTrack(MK_LBUTTON | MK_CONTROL, kMargin + 300, kMargin + 150);
    EXPECT_DOUBLE_EQ(mixer.m_hue, hue) << "Ctrl: only the saturation";
    EXPECT_NE(mixer.m_saturation, saturation);
    // The Ctrl move has changed the saturation, so the Shift move must be compared with this new
    // value and not with the one from the press.
    const double saturationNow = mixer.m_saturation;
    mixer.OnMouseTrack(MK_LBUTTON | MK_SHIFT, kMargin + 20, kMargin + 10);
    EXPECT_DOUBLE_EQ(mixer.m_saturation, saturationNow) << "Shift: only the hue";
    EXPECT_NE(mixer.m_hue, hue);
}

TEST_F(ColorModelsTest, JustOutsideTheWheelAPressGivesFullSaturation)
{
    CVzColorCtrl::hsl_roller_data_t wheel;
    // A grey has no saturation, so the 1.0 expected below can only come from the press.
    LayOut(wheel, canvas, RGB(128, 128, 128));
    // The point lies 10 pixels to the right of the wheel's edge at the height of its centre. The
    // distance gives more than full saturation there, and the result has to stop at 1.
    const int x = kMargin + wheel.m_nCenterX + wheel.m_nRadius + 10, y = kMargin + wheel.m_nCenterY;
    wheel.OnMouseDown(0, x, y);
    EXPECT_EQ(wheel.GetTrackingPart(), CVzColorCtrl::hsl_panel_data_t::kPartPanel);
    EXPECT_DOUBLE_EQ(wheel.m_saturation, 1.0);
    wheel.OnMouseUp(0, 0, 0);
    // At 30 pixels the press is outside the ring that 10 pixels was still in. The release before
    // it matters, as the part tracked from the first press would otherwise remain.
    wheel.OnMouseDown(0, kMargin + wheel.m_nCenterX + wheel.m_nRadius + 30, y);
    EXPECT_EQ(wheel.GetTrackingPart(), 0) << "beyond the hit ring";
}

// On a palette display (8 bits per pixel or less) the wheel shows 4 x 4 blocks of the colours at the
// points whose coordinates are multiples of 4, cut to the wheel's ellipse; deeper displays get every
// pixel's own colour.
TEST_F(ColorModelsTest, OnAPaletteDisplayTheWheelShowsBlocksCutToTheWheel)
{
    for (const int nBits : {8, 32}) {
        SCOPED_TRACE(testing::Message() << nBits << " bits per pixel");
        // Declared inside the loop and before the wheel, so each round builds its wheel under its
        // own depth and the override ends with the round.
        const DisplayDepth depth(nBits);
        CVzColorCtrl::hsl_roller_data_t wheel;
        LayOut(wheel, canvas, RGB(255, 0, 0));
        const CVzColorPixmap& panel = wheel.GetPanelBitmap();
        const int cx = wheel.m_nCenterX, cy = wheel.m_nCenterY, r = wheel.m_nRadius;
        ASSERT_GT(r, 40);
        // Dividing by 4 and multiplying again rounds down to a multiple of 4: 157 becomes 156. The
        // point is about 0.7 of the radius from the centre, so with a radius above 40 its whole
        // block is inside the wheel.
        const int i = (cx + r / 2) / 4 * 4, j = (cy - r / 2) / 4 * 4;
        bool bBlock = true;
        // The block has its sample point in the middle: for i = 156 it covers 154 to 157.
        for (int y = j - 2; y < j + 2; ++y)
            for (int x = i - 2; x < i + 2; ++x)
                bBlock = bBlock && panel.GetPixel(x, y) == panel.GetPixel(i, j);
        // Checks both ways: at 8 bits all 16 pixels must be equal, and at 32 bits at least one
        // must differ.
        EXPECT_EQ(bBlock, nBits <= 8);
        if (nBits > 8)
            continue;
        CRgn ellipse;
        ASSERT_TRUE(ellipse.CreateEllipticRgn(cx - r, cy - r, cx + r, cy + r));
        int nOutside = 0;
        for (int y = 0; y < panel.GetHeight(); ++y)
            for (int x = 0; x < panel.GetWidth(); ++x)
                nOutside += panel.GetPixel(x, y) != RGB(255, 255, 255) &&
                            !::PtInRegion(HRGN(ellipse.GetSafeHandle()), x, y);
        EXPECT_EQ(nOutside, 0) << "pixels painted outside the wheel";
    }
}

// ---- Strips, cubes and planes ----

TEST_F(ColorModelsTest, StripsChangeOneChannelAndMarkOnlyGreys)
{
    CVzColorCtrl::rgb_mixer_data_t rgb;
    LayOut(rgb, canvas, RGB(10, 20, 30));
    // Rows overlap below 2 pixels a level: the row's last line belongs to it alone.
    const RECT red200 = rgb.GetCells()[200].m_rect;
    // The cells of a channel are in order of level, so index 200 is red 200. A press there must
    // leave green 20 and blue 30 as they were.
    rgb.OnMouseDown(0, (red200.left + red200.right) / 2, red200.bottom - 1);
    EXPECT_EQ(rgb.GetColor(), RGB(200, 20, 30));

    CVzColorCtrl::cmy_mixer_data_t cmy;
    LayOut(cmy, canvas, RGB(10, 20, 30));
    EXPECT_EQ(cmy.GetCells()[5].m_color, RGB(250, 255, 255)) << "cyan 5";
    // Each channel has 256 cells, so yellow begins at 512. Yellow is the complement of blue, so
    // level 100 gives 255 - 100 = 155.
    const RECT yellow100 = cmy.GetCells()[512 + 100].m_rect;
    cmy.OnMouseDown(0, (yellow100.left + yellow100.right) / 2, yellow100.bottom - 1);
    EXPECT_EQ(cmy.GetColor(), RGB(10, 20, 155)) << "yellow 100 is blue 155";

    CVzColorCtrl::grayscale_mixer_data_t grey;
    LayOut(grey, canvas, RGB(10, 20, 30));
    CCanvas marked(kWidth, kHeight);
    grey.SetColor(RGB(90, 90, 90));
    grey.Paint(marked.DC(), nullptr);
    const RECT row90 = grey.GetCells()[90].m_rect;
    // The frame reaches past the row's left edge, so 3 pixels outside the row tell a marked row
    // from a plain one. The canvas still has the picture for the unequal colour and serves as the
    // comparison.
    EXPECT_EQ(marked.Pixel(row90.left - 3, row90.top), RGB(0, 0, 0)) << "a grey is framed";
    EXPECT_NE(canvas.Pixel(row90.left - 3, row90.top), RGB(0, 0, 0)) << "an unequal colour marks none";
}

TEST_F(ColorModelsTest, TheCubeShowsItsFacesAndPicksByHandleOrFace)
{
    CVzColorCtrl::rgb_cube_data_t cube;
    LayOut(cube, canvas, RGB(0, 0, 0));
    const CRect square = cube.m_rcSquare;
    for (const auto& row : ReadTable("cube.txt"))
        EXPECT_EQ(cube.m_bitmap.GetPixel(int(row[0]), int(row[1])), RGB(row[2], row[3], row[4]))
            << "picture " << row[0] << "," << row[1];
    // After the colour, each row gives x and y of the red, green and blue handles. The match is
    // exact, with no loose flag.
    for (const auto& row : ReadTable("handles.txt")) {
        cube.SetColor(COLORREF(row[0]));
        SCOPED_TRACE(testing::Message() << "colour " << std::hex << row[0]);
        EXPECT_EQ(cube.m_ptHandleR.x, row[1]);
        EXPECT_EQ(cube.m_ptHandleR.y, row[2]);
        EXPECT_EQ(cube.m_ptHandleG.x, row[3]);
        EXPECT_EQ(cube.m_ptHandleG.y, row[4]);
        EXPECT_EQ(cube.m_ptHandleB.x, row[5]);
        EXPECT_EQ(cube.m_ptHandleB.y, row[6]);
    }
    // A drag of the red handle to the top gives full red and keeps green and blue.
    cube.SetColor(RGB(0, 40, 80));
    cube.OnMouseDown(0, cube.m_ptHandleR.x, cube.m_ptHandleR.y);
    EXPECT_EQ(cube.GetTrackingPart(), CVzColorCtrl::rgb_cube_data_t::kPartFirst);
    // The pointer goes 50 pixels above the square, so the red has to be limited to 255 and not run
    // past it.
    cube.OnMouseTrack(MK_LBUTTON, cube.m_ptHandleR.x, square.top - 50);
    EXPECT_EQ(cube.GetColor(), RGB(255, 40, 80));
    cube.OnMouseUp(0, 0, 0);
    // A press on the upper-left face takes the pixel; with Ctrl the blue of the colour stays.
    const POINT face = {cube.m_ptO.x - square.Width() / 6, cube.m_ptO.y - square.Height() / 8};
    // The press uses control coordinates and the bitmap starts at the square's corner, so that
    // corner is subtracted to read the same pixel.
    const COLORREF shown = cube.m_bitmap.GetPixel(face.x - square.left, face.y - square.top);
    // This face spreads red and green with blue at 0, which is what lets the Ctrl case tell a kept
    // blue of 3 from a picked one.
    ASSERT_EQ(GetBValue(shown), 0);
    cube.SetColor(RGB(1, 2, 3));
    cube.OnMouseDown(0, face.x, face.y);
    EXPECT_EQ(cube.GetColor(), shown);
    cube.SetColor(RGB(1, 2, 3));
    cube.OnMouseDown(MK_CONTROL, face.x, face.y);
    EXPECT_EQ(cube.GetColor(), RGB(GetRValue(shown), GetGValue(shown), 3));

    // The CMY cube shows the same faces inverted.
    CVzColorCtrl::cmy_cube_data_t cmyCube;
    LayOut(cmyCube, canvas, RGB(255, 255, 255));
    for (const auto& row : ReadTable("cube.txt")) {
        const COLORREF rgbPixel = RGB(row[2], row[3], row[4]);
        // White in the table is the background around the cube and stays white; a face colour such
        // as RGB(255, 40, 80) becomes RGB(0, 215, 175).
        const COLORREF expected = rgbPixel == RGB(255, 255, 255) ? rgbPixel : InvertRgb(rgbPixel);
        EXPECT_EQ(cmyCube.m_bitmap.GetPixel(int(row[0]), int(row[1])), expected) << row[0] << "," << row[1];
    }
    EXPECT_EQ(cmyCube.m_ptHandleR.y, cmyCube.m_ptO.y) << "white: no cyan";
}

// A palette display's cube shows blocks, not the colours at the points: a press on a face changes
// nothing there, while a handle still drags.
TEST_F(ColorModelsTest, OnAPaletteDisplayACubeFacePressChangesNothing)
{
    for (const int nBits : {8, 32}) {
        SCOPED_TRACE(testing::Message() << nBits << " bits per pixel");
        const DisplayDepth depth(nBits);
        CVzColorCtrl::rgb_cube_data_t cube;
        LayOut(cube, canvas, RGB(1, 2, 3));
        const CRect square = cube.m_rcSquare;
        cube.OnMouseDown(0, cube.m_ptO.x - square.Width() / 6, cube.m_ptO.y - square.Height() / 8);
        // One comparison covers both depths: the colour must stay at 8 bits and must change at 32.
        EXPECT_EQ(cube.GetColor() == RGB(1, 2, 3), nBits <= 8);
        cube.OnMouseUp(0, 0, 0);
        cube.OnMouseDown(0, cube.m_ptHandleR.x, cube.m_ptHandleR.y);
        EXPECT_EQ(cube.GetTrackingPart(), CVzColorCtrl::rgb_cube_data_t::kPartFirst);
        cube.OnMouseUp(0, 0, 0);
    }
}

TEST_F(ColorModelsTest, TheRedAxisBarSetsRedAndRedrawsThePlane)
{
    CVzColorCtrl::xyz_plain_data_t redAxis(0);
    LayOut(redAxis, canvas, RGB(0, 0, 0));
    // The panel's top left corner has green 0 and blue 0, so it shows the bar's red alone, which
    // is black at red 0.
    EXPECT_EQ(canvas.Pixel(kMargin, kMargin), RGB(0, 0, 0));
    const int barY = redAxis.m_nPanelHeight + 2 * kMargin + 5;
    // The far end of the bar stands for 255, while green and blue stay at 0.
    redAxis.OnMouseDown(0, kMargin + redAxis.m_nBarWidth, barY);
    EXPECT_EQ(redAxis.GetColor(), RGB(255, 0, 0));
    canvas.Clear();
    redAxis.Paint(canvas.DC(), nullptr);
    EXPECT_EQ(canvas.Pixel(kMargin, kMargin), RGB(255, 0, 0)) << "the plane for the new red";
    redAxis.OnMouseUp(0, 0, 0);
    // The panel spreads green along x and blue along y.
    redAxis.OnMouseDown(0, kMargin + redAxis.m_nPanelWidth, kMargin + redAxis.m_nPanelHeight);
    // Green and blue are both 255 at the panel's far corner, and the 255 set on the bar before is
    // kept as red.
    EXPECT_EQ(redAxis.GetColor(), RGB(255, 255, 255));

    CVzColorCtrl::xyz_plain_data_t yellowAxis(5);
    LayOut(yellowAxis, canvas, RGB(255, 255, 255));
    EXPECT_EQ(yellowAxis.AxisColorAt(yellowAxis.m_nBarWidth), RGB(255, 255, 0));
    // White has yellow 0, so the right end of the top row holds full cyan and nothing else, which
    // is RGB(0, 255, 255).
    EXPECT_EQ(yellowAxis.ColorAt(yellowAxis.m_nPanelWidth, 0), RGB(0, 255, 255)) << "cyan 255";
}

// Below the minimum sizes the models would divide by zero: they draw and pick nothing instead.
TEST_F(ColorModelsTest, ModelsBelowTheirMinimumSizesDrawAndPickNothing)
{
    std::vector<std::unique_ptr<CVzColorCtrl::any_picker_data_t>> models;
    models.push_back(std::make_unique<CVzColorCtrl::rgb_cube_data_t>());
    models.push_back(std::make_unique<CVzColorCtrl::cmy_cube_data_t>());
    models.push_back(std::make_unique<CVzColorCtrl::hsl_panel_data_t>());
    models.push_back(std::make_unique<CVzColorCtrl::hsl_basic_hue_data_t>());
    models.push_back(std::make_unique<CVzColorCtrl::hsl_roller_data_t>());
    for (int axis = 0; axis < 6; ++axis)
        models.push_back(std::make_unique<CVzColorCtrl::xyz_plain_data_t>(axis));
    // The sizes lie on both sides of 9 x 13; 8 x 32, for instance, fails by one pixel of width
    // alone.
    const SIZE sizes[] = {{0, 0}, {1, 1}, {8, 32}, {9, 32}, {13, 13}, {200, 13}, {9, 33}};
    for (const SIZE& size : sizes) {
        // The same models go through all the sizes in turn, so each Layout also has to replace
        // what the size before it left behind.
        for (size_t i = 0; i < models.size(); ++i) {
            CVzColorCtrl::any_picker_data_t& model = *models[i];
            SCOPED_TRACE(testing::Message() << "model " << i << " at " << size.cx << " x " << size.cy);
            model.Layout(canvas.DC(), nullptr, size.cx, size.cy, false);
            model.SetColor(RGB(10, 20, 30));
            model.Paint(canvas.DC(), nullptr);
            // The points include one with a negative x and one below most of the heights, so
            // presses outside the control are covered as well.
            for (const POINT point : {POINT{0, 0}, POINT{4, 4}, POINT{5, 40}, POINT{-3, 7}}) {
                model.OnMouseDown(MK_LBUTTON, point.x, point.y);
                model.OnMouseTrack(MK_LBUTTON, point.x + 1, point.y + 1);
                model.OnMouseUp(0, 0, 0);
            }
            // Only 0 x 0, 1 x 1 and 8 x 32 come in here. At the other sizes a press may pick a
            // colour, and the models just have to get through the calls.
            if (size.cx < 9 || size.cy < 13) {
                EXPECT_EQ(model.GetColor(), RGB(10, 20, 30));
            }
        }
    }
}
