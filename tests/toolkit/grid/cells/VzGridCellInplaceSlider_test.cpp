// In-place slider cells: the largest position and the layout of caption, arrows, track, page areas
// and thumb for each setting, the range lowering the position, the caption as the cell's text, and the
// archive form (the variant, the caption, then range, page size, button and slider extents).
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "toolkit/grid/cells/numbers/VzGridCellInplaceSlider.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <string>
#include <vector>

namespace {

using Slider = CVzGridCellInplaceSlider;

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
        int nButton, nSliderExtent;
        UINT nPosition;
        bool bVertical;
        CRect rcCell;
        UINT nSpan;
        CRect rcThumb, rcPageBefore, rcPageAfter, rcArrowFirst, rcCaption;
    };
    const CRect none;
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
            cell.ModifyStyleEx(kVzCellStyleExVerticalSlider, 0);
            cell.SetButtonHeight(c.nButton);
            cell.SetSliderHeight(c.nSliderExtent);
        } else {
            cell.SetButtonWidth(c.nButton);
            cell.SetSliderWidth(c.nSliderExtent);
        }
        EXPECT_EQ(c.nSpan, cell.GetRangeSpan()) << c.name;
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
    EXPECT_FALSE(cell.StepUp(place)) << "at the largest position";
    EXPECT_FALSE(cell.CanStepUp(place));
    EXPECT_TRUE(cell.StepDown(place));
    EXPECT_EQ(29u, cell.GetPosition());
    EXPECT_TRUE(cell.CanStepUp(place));

    VARIANT other;
    ::VariantInit(&other);
    other.vt = VT_I4;
    other.lVal = 12;
    cell.AssignVariant(other);
    EXPECT_EQ(0u, cell.GetPosition()) << "another type reads as 0";
    EXPECT_FALSE(cell.CanStepDown(place));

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
    slider.SetPosition(77);
    slider.SetText(_T("Level"), false);

    Slider copy;
    copy.Assign(slider);
    EXPECT_EQ(77u, copy.GetPosition());
    EXPECT_EQ(25u, copy.GetPageSize());
    EXPECT_EQ(90, copy.GetSliderWidth());
    EXPECT_STREQ(_T("Level"), copy.GetCaption());
    copy.Assign(CVzGridCellString());
    EXPECT_EQ(0u, copy.GetRangeMax()) << "another kind gives no range";
    EXPECT_TRUE(copy.GetCaption().IsEmpty());

    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { slider.Serialize(ar); });
    const std::vector<BYTE> tail = CellBytes().Text(L"Level").Dwords({200, 25, 14, 12, 90, 30}).Get();
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(tail, std::vector<BYTE>(bytes.end() - tail.size(), bytes.end()));
    Slider loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(77u, loaded.GetPosition());
    EXPECT_EQ(200u, loaded.GetRangeMax());
    EXPECT_EQ(12, loaded.GetButtonHeight());
    EXPECT_EQ(30, loaded.GetSliderHeight());
    EXPECT_STREQ(_T("Level"), loaded.GetCaption());
}

} // namespace

TEST(VzGridCellInplaceSlider, TwoPixelsAroundTheIcon)
{
    EXPECT_EQ(CRect(2, 2, 2, 2), CVzGridCellInplaceSlider().GetIconMargins(GridCellPlace()));
}
