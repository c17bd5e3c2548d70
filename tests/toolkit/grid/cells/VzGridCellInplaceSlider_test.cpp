// In-place slider cells: the largest position and the layout of caption, arrows, track, page areas
// and thumb for each setting, the range lowering the position, the caption as the cell's text, and the
// archive form (the variant, the caption, then range, page size, button and slider extents).
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "toolkit/grid/cells/numbers/VzGridCellInplaceSlider.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <string>
#include <vector>

namespace {

using Slider = CVzGridCellInplaceSlider;

// Turns a rectangle into text so that a failed comparison is readable. Empty rectangles all give
// the same word, so an absent part matches whatever its coordinates are.
std::string Show(const CRect& rc)
{
    return rc.IsRectEmpty() ? "empty"
                            : "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
                                  std::to_string(rc.right) + "," + std::to_string(rc.bottom) + ")";
}

TEST(VzGridCellInplaceSlider, LayoutAndLargestPosition)
{
    struct Case
    {
        const char* name;
        UINT nRange, nPage;
        // Widths for a horizontal slider and heights for a vertical one; the loop picks the
        // matching setters.
        int nButton, nSliderExtent;
        UINT nPosition;
        bool bVertical;
        CRect rcCell;
        // The largest position. In the rows with arrows the page is taken off the range, 100 - 10
        // = 90 and 60 - 20 = 40, while the rows without arrows keep the full range, 100 even with
        // a page of 10 or 50.
        UINT nSpan;
        CRect rcThumb, rcPageBefore, rcPageAfter, rcArrowFirst, rcCaption;
    };
    const CRect none;
    // The third case in numbers: 200 less two arrows of 16 leaves a track of 168. The thumb is 168
    // * 10 / 100 = 16.8, rounded to 17. Position 45 of 90 is half of the free 151 pixels, 75.5
    // rounded to 76, so the thumb runs from 16 + 76 = 92 to 109. In the vertical case the track is
    // 80 and the thumb 80 * 20 / 60, rounded to 27; at the largest position it ends at the lower
    // arrow, from 63 to 90.
    const Case cases[] = {
        {"new cell: no range, no thumb", 0, 0, 0, 0, 0, false, {0, 0, 200, 20}, 0, none, none, none, none, none},
        {"a tenth of the track, at least 6", 100, 10, 0, 0, 0, false, {0, 0, 200, 20}, 100, {0, 0, 20, 20}, none,
         {20, 0, 200, 20}, none, none},
        {"arrows take their width at each end", 100, 10, 16, 0, 45, false, {0, 0, 200, 20}, 90,
         {92, 0, 109, 20}, {16, 0, 92, 20}, {109, 0, 184, 20}, {0, 0, 16, 20}, none},
        {"no page: the thumb is an arrow long", 100, 0, 16, 0, 0, false, {0, 0, 200, 20}, 100, {16, 0, 32, 20},
         none, {32, 0, 184, 20}, {0, 0, 16, 20}, none},
        {"no page, no arrows: 6 pixels", 100, 0, 0, 0, 100, false, {0, 0, 200, 20}, 100, {194, 0, 200, 20},
         {0, 0, 194, 20}, none, none, none},
        {"a track under 6 pixels has no thumb", 100, 10, 0, 0, 50, false, {0, 0, 5, 20}, 100, none, none, none,
         none, none},
        {"the slider at the right, the caption beside it", 100, 50, 0, 120, 0, false, {0, 0, 200, 20}, 100,
         {80, 0, 140, 20}, none, {140, 0, 200, 20}, none, {0, 0, 80, 20}},
        {"vertical with arrows at top and bottom", 60, 20, 10, 0, 40, true, {0, 0, 20, 100}, 40, {0, 63, 20, 90},
         {0, 10, 20, 63}, none, {0, 0, 20, 10}, none},
        {"a position past the end stays at the end", 100, 10, 0, 0, 500, false, {0, 0, 200, 20}, 100,
         {180, 0, 200, 20}, {0, 0, 180, 20}, none, none, none},
    };
    for (const Case& c : cases) {
        Slider cell;
        cell.SetRangeMax(c.nRange);
        cell.SetPageSize(c.nPage);
        cell.SetPosition(c.nPosition);
        if (c.bVertical) {
            // The vertical style makes the layout use the height settings, so a vertical case must
            // set those and not the widths.
            cell.ModifyStyleEx(kVzCellStyleExVerticalSlider, 0);
            cell.SetButtonHeight(c.nButton);
            cell.SetSliderHeight(c.nSliderExtent);
        } else {
            cell.SetButtonWidth(c.nButton);
            cell.SetSliderWidth(c.nSliderExtent);
        }
        EXPECT_EQ(c.nSpan, cell.GetRangeSpan()) << c.name;
        // One rectangle for each part, filled by CalcSliderLayout and read by the part constants;
        // parts that do not appear come back empty.
        CRect rects[Slider::kPartCount];
        cell.CalcSliderLayout(c.rcCell, rects);
        EXPECT_EQ(Show(c.rcThumb), Show(rects[Slider::kPartThumb])) << c.name;
        EXPECT_EQ(Show(c.rcPageBefore), Show(rects[Slider::kPartPageBefore])) << c.name;
        EXPECT_EQ(Show(c.rcPageAfter), Show(rects[Slider::kPartPageAfter])) << c.name;
        EXPECT_EQ(Show(c.rcArrowFirst), Show(rects[Slider::kPartArrowFirst])) << c.name;
        EXPECT_EQ(Show(c.rcCaption), Show(rects[Slider::kPartCaption])) << c.name;
    }
}

TEST(VzGridCellInplaceSlider, ValueCaptionAndSteps)
{
    Slider cell;
    EXPECT_EQ(VT_UI4, cell.GetValue().vt);
    // A slider without a position or caption still counts as filled; it takes a call to Empty, as
    // at the end of this test, to make it empty.
    EXPECT_FALSE(cell.IsEmpty());
    cell.SetRangeMax(50);
    cell.SetPosition(40);
    EXPECT_EQ(50u, cell.SetRangeMax(30)) << "the setter answers the old range";
    EXPECT_EQ(30u, cell.GetPosition()) << "a smaller range lowers the position";

    cell.SetText(_T("Gain"), false);
    CString strText;
    cell.GetText(strText);
    EXPECT_STREQ(_T("Gain"), strText) << "the cell shows its caption, not its number";
    EXPECT_EQ(30u, cell.GetPosition());

    GridCellPlace place;
    // There is no page and there are no arrows, so the largest position is the range itself, 30,
    // and the cell already stands there. A step that cannot be taken answers false and leaves the
    // position alone.
    EXPECT_FALSE(cell.StepUp(place)) << "at the largest position";
    EXPECT_FALSE(cell.CanStepUp(place));
    EXPECT_TRUE(cell.StepDown(place));
    EXPECT_EQ(29u, cell.GetPosition());
    EXPECT_TRUE(cell.CanStepUp(place));

    VARIANT other;
    ::VariantInit(&other);
    // The value is the same kind of number but signed, and it is not converted: 12 as VT_I4 gives
    // position 0, not 12.
    other.vt = VT_I4;
    other.lVal = 12;
    cell.AssignVariant(other);
    EXPECT_EQ(0u, cell.GetPosition()) << "another type reads as 0";
    EXPECT_FALSE(cell.CanStepDown(place));

    // Emptying takes the range and the caption away along with the value, and with a range of 0
    // there is no step up left.
    cell.Empty();
    EXPECT_EQ(0u, cell.GetRangeMax());
    EXPECT_TRUE(cell.GetCaption().IsEmpty());
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_FALSE(cell.CanStepUp(place));
}

TEST(VzGridCellInplaceSlider, CopyingAndArchive)
{
    Slider slider;
    slider.SetRangeMax(200);
    slider.SetPageSize(25);
    slider.SetButtonWidth(14);
    slider.SetButtonHeight(12);
    slider.SetSliderWidth(90);
    slider.SetSliderHeight(30);
    // Fits the limits set before it: with arrows the largest position is 200 - 25 = 175.
    slider.SetPosition(77);
    slider.SetText(_T("Level"), false);

    Slider copy;
    copy.Assign(slider);
    EXPECT_EQ(77u, copy.GetPosition());
    EXPECT_EQ(25u, copy.GetPageSize());
    EXPECT_EQ(90, copy.GetSliderWidth());
    EXPECT_STREQ(_T("Level"), copy.GetCaption());
    // Assigning from a cell that is no slider resets the range and the caption instead of keeping
    // the old ones.
    copy.Assign(CVzGridCellString());
    EXPECT_EQ(0u, copy.GetRangeMax()) << "another kind gives no range";
    EXPECT_TRUE(copy.GetCaption().IsEmpty());

    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { slider.Serialize(ar); });
    // The six numbers all differ, so two fields written in the wrong order would be noticed:
    // range, page, button width and height, slider width and height.
    const std::vector<BYTE> tail = CellBytes().Text(L"Level").Dwords({200, 25, 14, 12, 90, 30}).Get();
    // Must come before the next line, which steps back from the end by the length of the tail and
    // would leave the buffer if that were shorter.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(tail, std::vector<BYTE>(bytes.end() - tail.size(), bytes.end()));
    Slider loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    // The position is not among the numbers of the tail; it comes back from the variant stored
    // ahead of the caption.
    EXPECT_EQ(77u, loaded.GetPosition());
    EXPECT_EQ(200u, loaded.GetRangeMax());
    EXPECT_EQ(12, loaded.GetButtonHeight());
    EXPECT_EQ(30, loaded.GetSliderHeight());
    EXPECT_STREQ(_T("Level"), loaded.GetCaption());
}

TEST(VzGridCellInplaceSlider, TwoPixelsAroundTheIcon)
{
    // The rectangle carries four separate margins here, not an area.
    EXPECT_EQ(CRect(2, 2, 2, 2), CVzGridCellInplaceSlider().GetIconMargins(GridCellPlace()));
}

// A theme that notes the push buttons it paints (without drawing them), gives the glyph colours apart and
// moves pressed content by (2, 1).
class CButtonNotingTheme : public CVzPaintManager
{
public:
    // Three different colours that are looked up by exact match, so the colour found on the
    // surface tells which state the glyph was painted for.
    static constexpr COLORREF kNormal = RGB(1, 2, 250), kHot = RGB(250, 2, 1), kDisabled = RGB(2, 250, 1);
    struct Button
    {
        CRect rc;
        bool bHover, bPushed, bEnabled;
    };
    // Keeps copies of the fields and paints nothing, so what is found on the surface afterwards
    // was drawn by the slider part itself.
    void PaintPushButton(CDC&, PAINTPUSHBUTTONDATA& data) override
    {
        m_buttons.push_back(
            {data.m_rcButton, bool(data.m_bHover), bool(data.m_bPushed), bool(data.m_bEnabled)});
    }
    // Replaces just the three glyph colours; any other index still goes to the base theme, so the
    // rest of the painting gets its usual colours.
    COLORREF ColorByIndex(int nIndex, CObject* pSource, LPARAM lParam) const override
    {
        switch (nIndex) {
        case 1015:
            return kNormal;
        case 1016:
            return kHot;
        case 1017:
            return kDisabled;
        default:
            return CVzPaintManager::ColorByIndex(nIndex, pSource, lParam);
        }
    }
    // The two distances differ, so mixing up the directions would show in the moved glyph.
    CSize GetPushedContentOffset() const override { return CSize(2, 1); }
    std::vector<Button> m_buttons;
};

// The bounding box of the pixels of one colour; empty when there are none.
CRect PixelsOf(const PaintTest::Surface& surface, COLORREF color)
{
    // Right and bottom lie one past the last pixel: a single pixel at (3, 4) gives (3, 4, 4, 5),
    // which is not empty. The first match replaces the empty start value and later ones widen the
    // box.
    CRect box(0, 0, 0, 0);
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) == color)
                box = box.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : (box | CRect(x, y, x + 1, y + 1));
    return box;
}

TEST(VzGridCellInplaceSlider, ArrowsAndThumbArePushButtonsOfTheThemeWithItsGlyphColours)
{
    // The test keeps this pointer to read the noted buttons and does not delete the theme itself.
    auto* pTheme = new CButtonNotingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    struct CDefaultThemeAfter
    {
        // Runs on every way out, including the early return of a failed ASSERT, so later tests do
        // not paint with this theme. Being declared before the slider, it is destroyed after it.
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    Slider slider;
    slider.SetRangeMax(100);
    // A page smaller than the range leaves 100 - 10 = 90 positions, which the enabled rows need.
    slider.SetPageSize(10);
    slider.SetButtonWidth(16);
    const CRect rcArrow(0, 0, 16, 16);
    struct Row
    {
        const char* name;
        int nPart;
        bool bEnabled, bHot, bPressed;
        // The colour the glyph must have; -1 marks a part that has none.
        COLORREF glyph;
    };
    // The order matters: the hot row notes where the last arrow's glyph lies at rest, and the
    // pressed row after it compares against that. A pressed arrow uses the hot colour even when it
    // is not hot.
    const Row rows[] = {
        {"normal", Slider::kPartArrowFirst, true, false, false, CButtonNotingTheme::kNormal},
        {"hot", Slider::kPartArrowLast, true, true, false, CButtonNotingTheme::kHot},
        {"pressed", Slider::kPartArrowLast, true, false, true, CButtonNotingTheme::kHot},
        {"disabled", Slider::kPartArrowFirst, false, false, false, CButtonNotingTheme::kDisabled},
        {"thumb", Slider::kPartThumb, true, true, false, COLORREF(-1)},
    };
    CRect rcGlyphAtRest;
    for (const Row& row : rows) {
        PaintTest::Surface surface(16, 16);
        // Drops the notes of the previous row, so the count below stands for this one call.
        pTheme->m_buttons.clear();
        slider.PaintSliderPart(surface.Dc(), row.nPart, rcArrow, row.bEnabled, row.bHot, row.bPressed,
                               GridCellPlace());
        ASSERT_EQ(1u, pTheme->m_buttons.size()) << row.name;
        const CButtonNotingTheme::Button& button = pTheme->m_buttons[0];
        EXPECT_EQ(rcArrow, button.rc) << row.name;
        EXPECT_EQ(row.bHot, button.bHover) << row.name;
        EXPECT_EQ(row.bPressed, button.bPushed) << row.name;
        EXPECT_EQ(row.bEnabled, button.bEnabled) << row.name;
        if (row.glyph == COLORREF(-1)) {
            for (COLORREF color : {CButtonNotingTheme::kNormal, CButtonNotingTheme::kHot})
                EXPECT_TRUE(PixelsOf(surface, color).IsRectEmpty()) << "the thumb carries no glyph";
            continue;
        }
        const CRect rcGlyph = PixelsOf(surface, row.glyph);
        ASSERT_FALSE(rcGlyph.IsRectEmpty()) << row.name;
        // Taken from the last arrow alone, because the first arrow's glyph points the other way
        // and its box cannot serve for comparison.
        if (row.nPart == Slider::kPartArrowLast && !row.bPressed)
            rcGlyphAtRest = rcGlyph;
        if (row.bPressed) {
            CRect rcMoved = rcGlyphAtRest;
            rcMoved.OffsetRect(2, 1);
            EXPECT_EQ(rcMoved, rcGlyph) << "moved by the pushed offset";
        }
    }
    // A range that one page holds leaves the parts disabled.
    slider.SetPageSize(100);
    PaintTest::Surface surface(16, 16);
    slider.PaintSliderPart(surface.Dc(), Slider::kPartArrowFirst, rcArrow, true, false, false,
                           GridCellPlace());
    EXPECT_FALSE(PixelsOf(surface, CButtonNotingTheme::kDisabled).IsRectEmpty());
}

} // namespace
