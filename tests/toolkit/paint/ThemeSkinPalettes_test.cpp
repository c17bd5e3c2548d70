// Every skinned look draws from skins of its own colours: the caption band of each variant's frame skin
// is blue, silver grey or black as its name says, not a copy of another variant's.
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

enum class Tone
{
    Blue,
    Grey,
    Dark
};

const char* ToneName(Tone tone)
{
    return tone == Tone::Blue ? "blue" : tone == Tone::Grey ? "grey" : "dark";
}

Tone ToneOf(COLORREF color)
{
    const int red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    if ((red + green + blue) / 3 < 128)
        return Tone::Dark;
    return blue - red > 15 ? Tone::Blue : Tone::Grey;
}

template <class T> std::unique_ptr<CVzPaintManagerOffice2007_Impl> Make()
{
    return std::make_unique<T>();
}

TEST(ThemeSkinPalettes, EachVariantsFrameSkinHasItsOwnColour)
{
    // A point in the caption band, below the frame skin's top gradient.
    constexpr int kX = 60, kY = 30;
    const struct
    {
        const char* name;
        std::unique_ptr<CVzPaintManagerOffice2007_Impl> (*make)();
        Tone tone;
    } rows[] = {
        {"2007 Luna blue", Make<CVzPaintManagerOffice2007_R2_LunaBlue>, Tone::Blue},
        {"2007 Obsidian", Make<CVzPaintManagerOffice2007_R2_Obsidian>, Tone::Dark},
        {"2007 Silver", Make<CVzPaintManagerOffice2007_R2_Silver>, Tone::Grey},
        {"2007 R3 Obsidian", Make<CVzPaintManagerOffice2007_R3_Obsidian>, Tone::Dark},
        {"2007 R3 Silver", Make<CVzPaintManagerOffice2007_R3_Silver>, Tone::Grey},
        {"2010 blue", Make<CVzPaintManagerOffice2010_R2_Blue>, Tone::Blue},
        {"2010 silver", Make<CVzPaintManagerOffice2010_R2_Silver>, Tone::Grey},
        {"2010 black", Make<CVzPaintManagerOffice2010_R2_Black>, Tone::Dark},
    };
    for (const auto& row : rows) {
        const auto theme = row.make();
        for (const CVzBitmap* frame : {&theme->m_bmpNcFrameActive, &theme->m_bmpNcFrameInactive}) {
            ASSERT_FALSE(frame->IsEmpty()) << row.name;
            BYTE alpha = 0;
            const COLORREF color = frame->GetPixelColor(kX, kY, &alpha);
            EXPECT_EQ(255, alpha) << row.name;
            EXPECT_STREQ(ToneName(row.tone), ToneName(ToneOf(color)))
                << row.name << " " << std::hex << color;
        }
    }
}

} // namespace
