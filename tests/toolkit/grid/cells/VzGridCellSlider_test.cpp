// Slider cells: the position as a VT_I4, the steps and range taken only from other slider cells, and
// the archive form (the variant, then line step, page step, minimum and maximum).
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "toolkit/grid/cells/numbers/VzGridCellSlider.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <vector>

namespace {

TEST(VzGridCellSlider, DefaultsCopyingAndArchive)
{
    CVzGridCellSlider slider;
    EXPECT_EQ(VT_I4, slider.GetValue().vt);
    EXPECT_EQ(0, slider.GetPosition());
    EXPECT_EQ(1, slider.GetLineSize());
    EXPECT_EQ(20, slider.GetPageSize());
    EXPECT_EQ(0, slider.GetMinimum());
    EXPECT_EQ(100, slider.GetMaximum());

    slider.SetSteps(2, 10);
    slider.SetRange(-50, 50);
    // Each store answers the position it replaced; a value of another type counts as 0.
    slider.AssignDouble(2.5);
    EXPECT_EQ(0, slider.SetPosition(3));
    EXPECT_EQ(3, slider.SetPosition(-7));
    EXPECT_EQ(-7, slider.GetPosition());
    CVzGridCellSlider copy;
    copy.Assign(slider);
    EXPECT_EQ(-7, copy.GetPosition());
    EXPECT_EQ(10, copy.GetPageSize());
    EXPECT_EQ(-50, copy.GetMinimum());
    copy.Assign(CVzGridCellString());
    EXPECT_EQ(20, copy.GetPageSize()) << "another kind gives the defaults";
    EXPECT_EQ(100, copy.GetMaximum());

    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { slider.Serialize(ar); });
    const std::vector<BYTE> tail = CellBytes().Dwords({2, 10, DWORD(-50), 50}).Get();
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(tail, std::vector<BYTE>(bytes.end() - tail.size(), bytes.end()));
    CVzGridCellSlider loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(-7, loaded.GetPosition());
    EXPECT_EQ(2, loaded.GetLineSize());
    EXPECT_EQ(50, loaded.GetMaximum());
}

} // namespace
