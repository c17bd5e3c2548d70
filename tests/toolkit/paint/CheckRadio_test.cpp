/*
 * Checks how the managers size, place and draw check boxes, radio buttons and group boxes by
 * reading pixels back from a surface. The fixture keeps a hidden button window, and Record wraps
 * it with a rectangle, text, state and alignment; tests then change single fields. The full paint
 * calls store the box they chose in m_rcBox, so it is read after them, whereas the box-only calls
 * need it set beforehand. Whether a box takes the visual style depends on the record's source,
 * which one test verifies with a recording style.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/RecordingVisualStyle.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

#include <vsstyle.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;
using Data = CVzPaintManager::PAINTCHECKRADIOBUTTONDATA;

// A hidden button window, as the toolkit's check boxes pass themselves.
class CheckRadioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Created without WS_VISIBLE, so it never shows. Records refer to it, so it has to stay
        // alive until TearDown.
        m_hWnd = ::CreateWindowExW(0, L"BUTTON", L"", WS_POPUP | BS_AUTOCHECKBOX, 0, 0, 10, 10, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_hWnd, nullptr);
    }
    void TearDown() override { ::DestroyWindow(m_hWnd); }

    Data Record(const RECT& rect, LPCWSTR text, int nBoxState = 1, int nAlignment = 8)
    {
        // FromHandle may hand out a temporary object that MFC frees during idle time, so the
        // record is meant for use within the test. The font is a stock object and needs no
        // deletion.
        return Data(CWnd::FromHandle(m_hWnd), nBoxState, false, false, rect, text, false, false, true, false,
                    nAlignment, HFONT(::GetStockObject(DEFAULT_GUI_FONT)), false);
    }

    HWND m_hWnd = nullptr;
};

TEST_F(CheckRadioTest, BoxIsPlacedByTheVerticalAlignmentAndOnTheRightWhenAsked)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    // Alignment 4 is top, 8 middle and 16 bottom; 2 adds right. In a height of 40 the 13-pixel box
    // starts at 1, at 27 / 2 = 13 rounded down, or at 40 - 2 - 13 = 25.
    const struct
    {
        const char* name;
        int alignment;
        bool leftText;
        int boxTop;
        bool atRight;
    } rows[] = {
        {"top", 4, false, 1, false},     {"middle", 8, false, (40 - 13) / 2, false},
        {"bottom", 16, false, 40 - 2 - 13, false}, {"right", 2 | 8, true, (40 - 13) / 2, true},
    };
    for (const auto& row : rows) {
        Surface surface(120, 40);
        Data data = Record({0, 0, 120, 40}, L"Label", 1, row.alignment);
        data.m_bLeftText = row.leftText;
        RECT box;
        // Draws the label and just works out the box, so the painted bounds below belong to the
        // text alone.
        theme->PaintCheckRadioButtonText(surface.Dc(), data, 13, 13, box);
        EXPECT_EQ(box.top, row.boxTop) << row.name;
        EXPECT_EQ(box.bottom - box.top, 13) << row.name;
        EXPECT_EQ(box.left, row.atRight ? 120 - 13 : 0) << row.name;
        // The label keeps 4 pixels after a box on the left, and ends 2 pixels (plus its margin) before
        // a box on the right.
        const CRect text = surface.PaintedBounds();
        ASSERT_FALSE(text.IsRectEmpty()) << row.name;
        // In numbers: the right-hand box starts at 107, so the text's bounds end by 104; the
        // left-hand box ends at 13, so the text starts at 18 or later.
        if (row.atRight)
            EXPECT_LE(text.right, box.left - 2 - 1) << row.name;
        else
            EXPECT_GE(text.left, box.right + 4 + 1) << row.name;
    }
}

TEST_F(CheckRadioTest, DisabledControlNeverDrawsFocusAndEmptyLabelPaintsOnlyTheBox)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    for (bool radio : {false, true}) {
        Surface focused(120, 24), plain(120, 24);
        // State 10 goes with a disabled control here; the test over several themes likewise pairs
        // 9 to 11 with disabled.
        Data withFocus = Record({0, 0, 120, 24}, L"Label", 10);
        withFocus.m_bEnabled = 0;
        withFocus.m_bDrawFocusRect = 1;
        Data without = Record({0, 0, 120, 24}, L"Label", 10);
        without.m_bEnabled = 0;
        radio ? theme->PaintRadioButton(focused.Dc(), withFocus) : theme->PaintCheckButton(focused.Dc(), withFocus);
        radio ? theme->PaintRadioButton(plain.Dc(), without) : theme->PaintCheckButton(plain.Dc(), without);
        EXPECT_EQ(focused.Picture(0, 0, 120, 24, {}), plain.Picture(0, 0, 120, 24, {})) << radio;

        Surface empty(120, 24);
        Data noText = Record({0, 0, 120, 24}, L"");
        radio ? theme->PaintRadioButton(empty.Dc(), noText) : theme->PaintCheckButton(empty.Dc(), noText);
        // Nothing but the box: the classic radio's circle leaves the box's corner pixels as they were.
        const CRect painted = empty.PaintedBounds();
        CRect inside;
        inside.IntersectRect(painted, &noText.m_rcBox);
        EXPECT_FALSE(painted.IsRectEmpty()) << radio;
        // The intersection equals the painted area just when that area lies wholly in the box. An
        // empty area could pass as well, hence the check before.
        EXPECT_EQ(inside, painted) << radio << ": painted " << painted.left << "," << painted.top << "-" << painted.right << ","
            << painted.bottom;
        // One pixel is allowed for the circle's missing edge; a much smaller area would mean that
        // the mark was drawn without its box.
        EXPECT_GE(painted.Width(), CRect(noText.m_rcBox).Width() - 1) << radio;
        EXPECT_FALSE(::IsRectEmpty(&noText.m_rcBox)) << radio;
    }
}

TEST_F(CheckRadioTest, LabelColourFollowsTheStateAndTheRecordsColours)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    const COLORREF normal = RGB(0, 0, 200), hover = RGB(0, 150, 0), pressed = RGB(200, 0, 0);
    // The pressed row also has hover set, so pushed must win over hover. The disabled row expects
    // 1017 although the record forces three other colours.
    const struct
    {
        const char* name;
        bool enabled, hover, pushed;
        COLORREF expected;
    } rows[] = {
        {"normal", true, false, false, normal},
        {"hover", true, true, false, hover},
        {"pressed", true, true, true, pressed},
        {"disabled", false, false, false, theme->ColorByIndex(1017)},
    };
    for (const auto& row : rows) {
        Surface surface(120, 24);
        Data data = Record({0, 0, 120, 24}, L"WWW");
        data.m_bEnabled = row.enabled;
        data.m_bHover = row.hover;
        data.m_bPushed = row.pushed;
        data.m_clrForceTextNormal = normal;
        data.m_clrForceTextHover = hover;
        data.m_clrForceTextPressed = pressed;
        RECT box;
        theme->PaintCheckRadioButtonText(surface.Dc(), data, 13, 13, box);
        // One pixel of the exact colour is enough, since smoothed letter edges may hold blends.
        bool found = false;
        for (int y = 0; y < 24 && !found; ++y)
            for (int x = 0; x < 120 && !found; ++x)
                found = surface.Pixel(x, y) == row.expected;
        EXPECT_TRUE(found) << row.name;
    }
}

TEST_F(CheckRadioTest, BoxSizeIsThirteenPixelsScaledWithoutASource)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    Surface surface(8, 8);
    Data data = Record({0, 0, 100, 20}, L"");
    data.m_pSource = nullptr;
    // 144 dpi is 1.5 times 96: 13 * 1.5 = 19.5, rounded to 20. The override needs a name to last
    // until the end of the test.
    const theme_test::DpiOverride dpi(144, 144);
    SIZE size;
    EXPECT_EQ(theme->GetCheckButtonBoxSize(size, surface.Dc(), data).cx, 20);
    EXPECT_EQ(size.cy, 20);
    EXPECT_EQ(theme->GetRadioButtonBoxSize(size, surface.Dc(), data).cx, 20);
    // Without a source the box itself is not drawn: the label only.
    data.m_rcBox = {0, 0, 13, 13};
    // The 13-pixel box covers the whole 8 x 8 surface, so any drawing would show.
    theme->PaintCheckButtonBox(surface.Dc(), data);
    EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty());
}

// Only a window (or, for a check box, a bar button's bar) takes the visual style: any other source gets
// the plain 13 x 13 size; its check box is the classic frame control and its radio button is not drawn.
TEST_F(CheckRadioTest, OnlyAWindowSourceTakesTheVisualStyle)
{
    if (!RecordingVisualStyle::Available())
        GTEST_SKIP() << "no visual-style library";
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    // The button takes its bar at construction, so the bar is declared first and outlives it.
    CVzToolControlBar bar;
    CVzBarButton button(&bar);
    enum Look
    {
        Styled,
        FrameControl,
        Nothing
    };
    const struct
    {
        const char* name;
        CObject* source;
        bool radio;
        Look look;
    } rows[] = {
        {"check box of a window", CWnd::FromHandle(m_hWnd), false, Styled},
        {"check box of a bar button", &button, false, Styled},
        {"check box of a theme object", theme.get(), false, FrameControl},
        {"radio button of a window", CWnd::FromHandle(m_hWnd), true, Styled},
        {"radio button of a bar button", &button, true, Nothing},
        {"radio button of a theme object", theme.get(), true, Nothing},
    };
    const theme_test::DpiOverride dpi(144, 144);
    for (const auto& row : rows) {
        // A new recorder for each row, so its counts start afresh and cover the size query as well
        // as the painting.
        RecordingVisualStyle style;
        Surface surface(40, 40), expected(40, 40);
        Data data = Record({0, 0, 40, 40}, L"");
        data.m_pSource = row.source;
        SIZE size;
        if (row.radio)
            theme->GetRadioButtonBoxSize(size, surface.Dc(), data);
        else
            theme->GetCheckButtonBoxSize(size, surface.Dc(), data);
        const SIZE plain = {20, 20};
        const SIZE want = row.look == Styled ? RecordingVisualStyle::kPartSize : plain;
        EXPECT_EQ(size.cx, want.cx) << row.name;
        EXPECT_EQ(size.cy, want.cy) << row.name;
        data.m_rcBox = {0, 0, 20, 20};
        if (row.radio)
            theme->PaintRadioButtonBox(surface.Dc(), data);
        else
            theme->PaintCheckButtonBox(surface.Dc(), data);
        // One part, although the style also supplied the size, so m_parts counts drawings.
        EXPECT_EQ(style.m_parts.size(), row.look == Styled ? 1u : 0u) << row.name;
        if (row.look == Styled) {
            EXPECT_EQ(style.m_parts[0].nPart, row.radio ? BP_RADIOBUTTON : BP_CHECKBOX) << row.name;
            EXPECT_EQ(surface.Pixel(10, 10), RecordingVisualStyle::kStyled) << row.name;
            continue;
        }
        EXPECT_EQ(style.m_nOpened, 0) << row.name << ": no style is opened for no window";
        if (row.look == FrameControl) {
            // DrawFrameControl takes a non-const rectangle, so it gets a copy. Record's default
            // box state of 1 is drawn as checked.
            RECT box = data.m_rcBox;
            expected.Dc().DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
        }
        // For a row that expects nothing, the expected surface is still blank, so zero differences
        // mean that the painter drew nothing.
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                differing += surface.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(differing, 0) << row.name;
        EXPECT_EQ(surface.PaintedBounds().IsRectEmpty(), row.look == Nothing) << row.name;
    }
}

TEST_F(CheckRadioTest, EveryThemePaintsTheBoxInsideItsRectangle)
{
    std::vector<std::unique_ptr<CVzPaintManager>> themes;
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerXP>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerNativeXP>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerStudio2005>());
    for (auto& theme : themes)
        for (int state = 0; state < 12; ++state) {
            Surface surface(40, 30);
            Data data = Record({0, 0, 40, 30}, L"", state);
            // States 0 to 8 are painted enabled and 9 to 11 disabled.
            data.m_bEnabled = state < 9;
            theme->PaintCheckButton(surface.Dc(), data);
            EXPECT_FALSE(surface.PaintedBounds().IsRectEmpty()) << state;
            // The point tested is the first painted column and row; PtInRect counts the box's left
            // and top edges as inside.
            EXPECT_TRUE(CRect(data.m_rcBox).PtInRect(surface.PaintedBounds().TopLeft())) << state;
        }
}

TEST(GroupBoxTest, FrameIsEtchedOrRoundedAndTextTakesItsColour)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    // The answer depends on the desktop the test runs on and selects which frame is expected
    // below.
    const bool styled = g_PaintManagerHolder.m_uxTheme.IsControlsThemed(false);
    const COLORREF given = RGB(200, 0, 100);
    Surface surface(60, 40);
    EXPECT_TRUE(theme->PaintGroupBoxFrame(surface.Dc(), RECT{0, 0, 60, 40}, given, nullptr));
    EXPECT_EQ(surface.Pixel(30, 0), given);
    if (styled)
        EXPECT_EQ(surface.Pixel(0, 0), kBackground); // rounded corner
    else {
        // The etched frame pairs two lines: the given colour in row 0 and the window colour below
        // it. At the bottom the given colour is in row 38, the last but one of 40.
        EXPECT_EQ(surface.Pixel(30, 1), theme->ColorByIndex(COLOR_WINDOW));
        EXPECT_EQ(surface.Pixel(30, 38), given);
    }
    Surface text(60, 20);
    EXPECT_TRUE(theme->PaintGroupBoxText(text.Dc(), L"WWW", given, HFONT(::GetStockObject(DEFAULT_GUI_FONT)),
                                         DT_SINGLELINE, true, RECT{0, 0, 60, 20}, nullptr));
    bool found = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            found |= text.Pixel(x, y) == given;
    EXPECT_TRUE(found);
    CDC& dc = text.Dc();
    // COLORREF(-1) has its high byte set, so it is no RGB colour and can be told from a real one.
    EXPECT_EQ(theme->GetControlTextColor(dc, true, false, false, false, nullptr), COLORREF(-1));
}

} // namespace
