/*
 * Checks the frames that paint managers draw round edits and combo boxes by painting on a Surface
 * and reading pixels back. The painting tests fill a frame data record with the control's state,
 * hand it to a theme, and compare the result with palette colours, with a reference painting or
 * with the untouched background. Two small subclasses help: a combo box that reports a fixed
 * background colour, and a theme that records the rectangle of the drop-down button on its way to
 * the XP painting. The last test paints nothing and compares the themes' metrics, partly under a
 * changed DPI.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/controls/combo/VzComboBoxBase.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/pickers/partedit/VzDateTimeWnd.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using PaintTest::Surface;

TEST(ControlFrameTest, EditRingsByStateInTheBaseAndXpThemes)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    // This surface is never painted on. Its device context rounds the computed colours to ones it
    // can show, so that they compare equal to pixels read back later.
    Surface probe(1, 1);
    const COLORREF window = base->ColorByIndex(COLOR_WINDOW);
    // The middle one of the three HLS offsets is -0.1 and the others are 0, so this is the face
    // colour slightly darkened. The XP rows use the same step from another base colour.
    const COLORREF darkFace = probe.Dc().GetNearestColor(
        CVzPaintManager::stat_AdjustColorHLS(base->ColorByIndex(COLOR_3DFACE), 0, -0.1, 0));
    const COLORREF xpDark =
        probe.Dc().GetNearestColor(CVzPaintManager::stat_AdjustColorHLS(xp->ColorByIndex(1000), 0, -0.1, 0));
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        bool hover, focus, enabled;
        COLORREF outermost, second; // the frame's left column, at x 0 and 1
    } rows[] = {
        {"base cold", base.get(), false, false, true, darkFace, window},
        {"base hot and focused", base.get(), true, true, true, base->ColorByIndex(COLOR_3DSHADOW),
         base->ColorByIndex(COLOR_3DDKSHADOW)},
        {"base focused", base.get(), false, true, true, base->ColorByIndex(1000), base->ColorByIndex(COLOR_3DSHADOW)},
        {"base disabled", base.get(), false, false, false, base->ColorByIndex(1000), window},
        {"xp cold", xp.get(), false, false, true, xpDark, window},
        {"xp hot and focused", xp.get(), true, true, true, xp->ColorByIndex(2004), xp->ColorByIndex(2004)},
        {"xp hot", xp.get(), true, false, true, xp->ColorByIndex(1000), xp->ColorByIndex(2004)},
    };
    for (const auto& row : rows) {
        Surface surface(40, 20);
        // The constructor takes hover, enabled, focus, while the table lists hover, focus,
        // enabled. All are bools, so a mix-up compiles silently.
        CVzPaintManager::PAINTCONTROLFRAMEDATA data(nullptr, RECT{0, 0, 40, 20}, true, row.hover, row.enabled,
                                                    row.focus, false);
        row.theme->PaintControlFrame(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(0, 10), row.outermost) << row.name;
        EXPECT_EQ(surface.Pixel(1, 10), row.second) << row.name;
        EXPECT_EQ(surface.Pixel(20, 10), PaintTest::kBackground) << row.name; // the field stays untouched
    }
}

// The Studio looks frame an edit as XP does: the rings alone, nothing repainted round them.
TEST(ControlFrameTest, StudioLooksFrameEditsTheXpWay)
{
    // The element type is the XP theme rather than the base, because the loop calls that class's
    // own PaintControlFrame on each object.
    std::vector<std::unique_ptr<CVzPaintManagerXP>> themes;
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerStudio2005>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerStudio2010>());
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme->GetRuntimeClass()->m_lpszClassName);
        const struct
        {
            const char* name;
            bool bHover, bFocus;
        } states[] = {{"cold", false, false}, {"hot", true, false}, {"focused", false, true}, {"both", true, true}};
        for (const auto& state : states) {
            Surface drawn(40, 20), expected(40, 20);
            CVzPaintManager::PAINTCONTROLFRAMEDATA data(nullptr, RECT{0, 0, 40, 20}, true, state.bHover, true,
                                                        state.bFocus, false);
            theme->PaintControlFrame(drawn.Dc(), data);
            // The qualified name bypasses virtual dispatch: the XP code runs on the same Studio
            // object, with that object's colours. Painting with a separate XP theme would also
            // bring in the differences between the palettes.
            theme->CVzPaintManagerXP::PaintControlFrame(expected.Dc(), data);
            int nDiffering = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 40; ++x)
                    nDiffering += drawn.Pixel(x, y) != expected.Pixel(x, y);
            EXPECT_EQ(nDiffering, 0) << state.name;
            // Two surfaces left blank would agree as well, so the outer ring must really have been
            // painted.
            EXPECT_NE(drawn.Pixel(0, 10), PaintTest::kBackground) << "the outer ring, " << state.name;
        }
    }
}

// A duration or date-time field given a background of its own shows it in its frame's inner ring.
TEST(ControlFrameTest, ADurationFieldsOwnBackgroundIsTheInnerRing)
{
    constexpr COLORREF kOwn = RGB(250, 240, 200);
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    CVzDurationWnd duration;
    CVzDateTimeWnd dateTime;
    // The cast gives both entries one pointer type, without which the braced list could not be
    // deduced.
    for (CVzDurationWnd* pField : {&duration, static_cast<CVzDurationWnd*>(&dateTime)}) {
        const char* name = pField->GetRuntimeClass()->m_lpszClassName;
        Surface surface(40, 20);
        CVzPaintManager::PAINTCONTROLFRAMEDATA data(pField, RECT{0, 0, 40, 20}, true, false, true, false, false);
        xp->PaintControlFrame(surface.Dc(), data);
        // Before SetBkColor the field has no colour to offer and the inner ring falls back to the
        // window colour.
        EXPECT_EQ(surface.Pixel(1, 10), xp->ColorByIndex(COLOR_WINDOW)) << name << ": none of its own";
        pField->SetBkColor(kOwn);
        // The data record is not rebuilt. It still points at the field, so the new colour has to
        // be fetched while painting, and the second frame goes over the first on the same surface.
        xp->PaintControlFrame(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(1, 10), kOwn) << name;
    }
}

TEST(ControlFrameTest, ComboButtonLiesAtTheEndOrAtTheStartWhenMirrored)
{
    std::vector<std::unique_ptr<CVzPaintManager>> themes;
    themes.push_back(theme_test::MakeInstalled<CVzPaintManager>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerXP>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerOffice2003>());
    for (auto& theme : themes)
        for (bool mirrored : {false, true}) {
            Surface surface(100, 22);
            CVzPaintManager::PAINTCOMBOFRAMEDATA data(nullptr, RECT{0, 0, 100, 22}, false, false, true, mirrored);
            theme->PaintComboFrame(surface.Dc(), data);
            // The arrow: the darkest pixels of the middle row.
            int darkest = 0;
            // Columns are compared by red plus green, without blue. The comparison is strict, so
            // of several equally dark pixels the leftmost is kept.
            for (int x = 1; x < 99; ++x)
                if (GetRValue(surface.Pixel(x, 10)) + GetGValue(surface.Pixel(x, 10)) <
                    GetRValue(surface.Pixel(darkest, 10)) + GetGValue(surface.Pixel(darkest, 10)))
                    darkest = x;
            // With an extent of 15, the mirrored arrow must lie left of column 16 and the ordinary
            // one at column 84 or later; the outermost column on each side is the frame's.
            const int extent = theme->GetDropDownButtonExtent();
            if (mirrored)
                EXPECT_LT(darkest, 1 + extent) << theme->GetRuntimeClass()->m_lpszClassName;
            else
                EXPECT_GE(darkest, 99 - extent) << theme->GetRuntimeClass()->m_lpszClassName;
            // The field between stays as it was.
            EXPECT_EQ(surface.Pixel(50, 10), PaintTest::kBackground);
        }
}

// A combo box with a background colour of its own.
class CColouredCombo : public CVzComboBoxBase
{
public:
    // The theme reaches this through the combo pointer in the frame data, so the test needs no
    // window for the combo.
    COLORREF GetBkColor() const override { return RGB(10, 200, 30); }
};

TEST(ControlFrameTest, ColdComboButtonIsFramedInTheCombosOwnBackground)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    CColouredCombo combo;
    const struct
    {
        // With a button extent of 15, the right inner edge at 99 gives 99 - 15 = 84 for XP, and
        // the classic frame starts one further in, at 85.
        CVzPaintManager* theme;
        int buttonLeft; // the classic button frame lies one pixel inside the button
    } rows[] = {{base.get(), 85}, {xp.get(), 84}};
    for (const auto& row : rows) {
        Surface surface(100, 22);
        CVzPaintManager::PAINTCOMBOFRAMEDATA data(&combo, RECT{0, 0, 100, 22}, false, false, true, false);
        row.theme->PaintComboFrame(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(row.buttonLeft, 10), RGB(10, 200, 30))
            << row.theme->GetRuntimeClass()->m_lpszClassName;
    }
}

// Keeps the rectangle the drop-down button is painted in.
class CButtonSpyTheme : public CVzPaintManagerXP
{
public:
    // Notes the rectangle and then forwards to the XP painting, so the spy changes nothing in the
    // pixels that the test also reads.
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override
    {
        m_rcButton = data.m_rcButton;
        CVzPaintManagerXP::PaintPushButton(dc, data);
    }
    // Holds the rectangle of the latest call. The two rows of the test expect different
    // rectangles, so one left over from the cold row cannot pass for the hot one.
    RECT m_rcButton = {};
};

TEST(ControlFrameTest, XpMenuFieldRingsItsWholeRectangleAndItsColdButtonKeepsOffTheRing)
{
    CButtonSpyTheme theme;
    theme_test::Install(theme);
    if (theme.IsHighContrast())
        GTEST_SKIP() << "high contrast takes the classic combo";
    CVzPopupMenuWnd menu;
    const struct
    {
        const char* name;
        bool hot;
        COLORREF edge;
        // Cold, the button keeps one pixel away from the top, right and bottom edges and leaves
        // the ring visible, 14 pixels wide. Hot, it covers those edges and is 15 wide. The left
        // edge is 85 in both.
        CRect button;
    } rows[] = {
        {"cold", false, theme.ColorByIndex(2001), CRect(85, 1, 99, 21)},
        {"hot", true, theme.ColorByIndex(2004), CRect(85, 0, 100, 22)},
    };
    for (const auto& row : rows) {
        Surface surface(100, 22);
        CVzPaintManager::PAINTCOMBOFRAMEDATA data(&menu, RECT{0, 0, 100, 22}, row.hot, false, true, false);
        // The constructor call does not carry this flag, so it has to be set before painting for
        // the menu field's frame to be drawn.
        data.m_bInMenuItem = 1;
        theme.PaintComboFrame(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(0, 10), row.edge) << row.name;
        // The ring is a single pixel wide; the second column already belongs to the untouched
        // field.
        EXPECT_EQ(surface.Pixel(1, 10), PaintTest::kBackground) << row.name;
        EXPECT_EQ(CRect(theme.m_rcButton), row.button) << row.name;
    }
}

TEST(ControlFrameTest, MetricsScaleWithTheDpiAndLineHeightIgnoresTheFlag)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    EXPECT_EQ(base->GetDropDownButtonExtent(), 15);
    EXPECT_EQ(base->GetDropDownArrowExtent(), 15);
    {
        // 15 * 144 / 96 is 22.5, which rounds up to 23. The braces end the override, so the
        // metrics below are measured at the previous DPI again.
        const theme_test::DpiOverride dpi(144, 96);
        EXPECT_EQ(base->GetDropDownButtonExtent(), 23);
    }
    RECT margins;
    // The method fills the record passed in and also returns it, which lets the call stand
    // directly inside the comparison.
    EXPECT_EQ(CRect(base->GetControlContentMargins(margins)), CRect(0, 3, 3, 3));
    EXPECT_EQ(CRect(native->GetControlContentMargins(margins)), CRect(0, 1, 1, 1));
    EXPECT_EQ(native->GetDropDownArrowExtent(), native->GetDropDownButtonExtent());
    // The flag must make no difference to the height; the next check rules out two equal but
    // useless values such as 0.
    EXPECT_EQ(base->GetTextLineHeight(false), base->GetTextLineHeight(true));
    EXPECT_GT(base->GetTextLineHeight(false), 2);
}

} // namespace
