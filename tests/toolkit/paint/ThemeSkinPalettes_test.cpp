// No skinned look draws from another variant's skins: the blue looks find their blue frame skins, and the
// black and silver looks of both families find theirs absent and run without them rather than on a copy.
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

bool IsBlue(COLORREF color)
{
    const int red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    return (red + green + blue) / 3 >= 128 && blue - red > 15;
}

template <class T> std::unique_ptr<CVzPaintManagerOffice2007_Impl> Make()
{
    return std::make_unique<T>();
}

TEST(ThemeSkinPalettes, OnlyTheBlueLooksFindFrameSkinsAndTheirsAreBlue)
{
    // A point in the caption band, below the frame skin's top gradient.
    constexpr int kX = 60, kY = 30;
    const struct
    {
        const char* name;
        std::unique_ptr<CVzPaintManagerOffice2007_Impl> (*make)();
        bool bPresent;
    } rows[] = {
        {"2007 Luna blue", Make<CVzPaintManagerOffice2007_R2_LunaBlue>, true},
        {"2007 R3 Luna blue", Make<CVzPaintManagerOffice2007_R3_LunaBlue>, true},
        {"2007 Obsidian", Make<CVzPaintManagerOffice2007_R2_Obsidian>, false},
        {"2007 Silver", Make<CVzPaintManagerOffice2007_R2_Silver>, false},
        {"2007 R3 Obsidian", Make<CVzPaintManagerOffice2007_R3_Obsidian>, false},
        {"2007 R3 Silver", Make<CVzPaintManagerOffice2007_R3_Silver>, false},
        {"2010 blue", Make<CVzPaintManagerOffice2010_R2_Blue>, false},
        {"2010 silver", Make<CVzPaintManagerOffice2010_R2_Silver>, false},
        {"2010 black", Make<CVzPaintManagerOffice2010_R2_Black>, false},
    };
    for (const auto& row : rows) {
        const auto theme = row.make();
        for (const CVzBitmap* frame : {&theme->m_bmpNcFrameActive, &theme->m_bmpNcFrameInactive}) {
            ASSERT_EQ(frame->IsEmpty(), !row.bPresent) << row.name;
            if (!row.bPresent)
                continue;
            BYTE alpha = 0;
            const COLORREF color = frame->GetPixelColor(kX, kY, &alpha);
            EXPECT_EQ(255, alpha) << row.name;
            EXPECT_TRUE(IsBlue(color)) << row.name << " " << std::hex << color;
        }
    }
}

} // namespace
