/*
 * Checks that the derived themes keep the base theme's fonts and DPI scaling, and that repeated
 * system change notices leave their tables stable. Themes are created by class name through the
 * MFC runtime class list and installed before use. The font test compares each one with a base
 * theme built under the same DPI override; the rebuild test compares a theme with its own earlier
 * answers.
 */
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003NoThemes.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace theme_test;

// GetObjectW returns the number of bytes copied, so a bad handle is reported here and a zeroed
// LOGFONTW is returned. EXPECT is required, as ASSERT cannot be used in a function that returns a
// value.
LOGFONTW LogFontOf(const CFont& font)
{
    LOGFONTW logFont = {};
    EXPECT_EQ(::GetObjectW(font.GetSafeHandle(), sizeof(logFont), &logFont), int(sizeof(logFont)));
    return logFont;
}

const char* const kThemeNames[] = {"CVzPaintManagerOffice2003", "CVzPaintManagerOffice2003NoThemes",
                                   "CVzPaintManagerStudio2005", "CVzPaintManagerStudio2008",
                                   "CVzPaintManagerStudio2010", "CVzPaintManagerNativeXP"};

std::unique_ptr<CVzPaintManager> CreateInstalled(const char* name)
{
    // The cast is unchecked, so a listed name must belong to a class derived from CVzPaintManager.
    // An unknown name yields null, which callers must test for.
    std::unique_ptr<CVzPaintManager> theme(static_cast<CVzPaintManager*>(CRuntimeClass::CreateObject(name)));
    if (theme)
        Install(*theme);
    return theme;
}

// The classic themes share the base theme's fonts and scaling: at 96 DPI and at 144 DPI each font of each
// theme matches the base theme's, and sizes scale by half again.
TEST(ThemeFontsTest, FontsAndScalingAt96And144Dpi)
{
    const struct
    {
        int dpi;
        // Expected result of scaling 16 from 96 DPI: at 144 DPI, 16 * 144 / 96 = 24.
        int scaled16;
    } rows[] = {{96, 16}, {144, 24}};
    for (const auto& row : rows) {
        // Must come before the reference and the themes, so that both create their fonts at this
        // DPI.
        DpiOverride dpi(row.dpi, row.dpi);
        auto reference = MakeInstalled<CVzPaintManager>();
        const struct
        {
            const char* name;
            // A pointer to member lets one table entry pick the same font from the tested theme
            // and from the reference.
            CFont CVzPaintManager::*font;
        } fonts[] = {
            {"normal", &CVzPaintManager::fontNormal},
            {"bold", &CVzPaintManager::fontBold},
            {"caption", &CVzPaintManager::fontCaption},
            {"caption bold up", &CVzPaintManager::fontCaptionBoldVertLeft},
            {"caption 2 down", &CVzPaintManager::fontCaption2VertRight},
            {"extra", &CVzPaintManager::fontExtra3},
            {"Marlett", &CVzPaintManager::fontMarlett},
        };
        for (const char* name : kThemeNames) {
            SCOPED_TRACE(testing::Message() << name << " at " << row.dpi << " DPI");
            auto theme = CreateInstalled(name);
            ASSERT_NE(theme, nullptr);
            for (const auto& font : fonts) {
                const LOGFONTW actual = LogFontOf((*theme).*font.font),
                               expected = LogFontOf((*reference).*font.font);
                // Converted to strings because comparing the two arrays directly would compare
                // their addresses.
                EXPECT_EQ(std::wstring(actual.lfFaceName), std::wstring(expected.lfFaceName)) << font.name;
                EXPECT_EQ(actual.lfHeight, expected.lfHeight) << font.name;
                EXPECT_EQ(actual.lfWeight, expected.lfWeight) << font.name;
                EXPECT_EQ(actual.lfEscapement, expected.lfEscapement) << font.name;
            }
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_EQ(theme->ScaleForDpi(16, axis), row.scaled16) << "axis " << axis;
        }
    }
}

// System changes rebuild every table in place: the colour table keeps its size and the answers stay.
TEST(ThemeFontsTest, SystemChangesRebuildWithoutGrowingTheTables)
{
    for (const char* name : kThemeNames) {
        SCOPED_TRACE(name);
        auto theme = CreateInstalled(name);
        ASSERT_NE(theme, nullptr);
        const int size = theme->GetColorTableSize();
        const COLORREF face = theme->ColorByIndex(COLOR_3DFACE), menu = theme->ColorByIndex(3015),
                       taskPane = theme->ColorByIndex(1027);
        // Several rounds, so a table that appended entries instead of replacing them would grow
        // visibly.
        for (int i = 0; i < 3; ++i) {
            theme->OnSysColorChange();
            theme->OnSettingChange(0, nullptr);
        }
        EXPECT_EQ(theme->GetColorTableSize(), size);
        EXPECT_EQ(theme->ColorByIndex(COLOR_3DFACE), face);
        EXPECT_EQ(theme->ColorByIndex(3015), menu);
        EXPECT_EQ(theme->ColorByIndex(1027), taskPane);
        EXPECT_NE(theme->fontNormal.GetSafeHandle(), nullptr);
    }
}

} // namespace
