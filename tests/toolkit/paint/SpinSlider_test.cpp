// Spin buttons and slider parts in the themes: a disabled spin button ignores hover and press, a pressed
// classic button is sunken, a hot-tracked arrow is navy, the visual style is opened for the spin's window
// or a bar button's bar, and the slider's tick marks are always the control's own.
#include "tests/toolkit/paint/FloatingToolBar.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/ops/VzSpinArrowFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using PaintTest::Surface;

std::vector<COLORREF> Pixels(const Surface& surface)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

std::vector<COLORREF> PaintSpin(CVzPaintManager& theme, bool bEnabled, bool bPressed, bool bHover)
{
    Surface surface(17, 17);
    theme.PaintSpinButton(surface.Dc(), RECT{0, 0, 17, 17}, true, false, bEnabled, false, true, bPressed, bHover,
                          true, nullptr);
    return Pixels(surface);
}

TEST(SpinButtonPaint, ADisabledButtonLooksTheSameHoveredOrPressedInEveryTheme)
{
    const std::unique_ptr<CVzPaintManager> themes[] = {
        theme_test::MakeInstalled<CVzPaintManager>(), theme_test::MakeInstalled<CVzPaintManagerXP>(),
        theme_test::MakeInstalled<CVzPaintManagerOffice2003>(),
        theme_test::MakeInstalled<CVzPaintManagerOffice2007_Blue>()};
    for (const auto& theme : themes) {
        const char* name = theme->GetRuntimeClass()->m_lpszClassName;
        const auto plain = PaintSpin(*theme, false, false, false);
        EXPECT_EQ(PaintSpin(*theme, false, true, true), plain) << name;
        EXPECT_NE(PaintSpin(*theme, true, false, false), plain) << name << ": the enabled arrow differs";
    }
}

// The skinned looks draw the spin's body with a push-button record left at its defaults but for the
// button's own state: not horizontal.
class SpinBodyRecordingTheme : public CVzPaintManagerOffice2007_Blue
{
public:
    std::vector<bool> m_horizontal;
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override
    {
        m_horizontal.push_back(data.m_bHorz);
        CVzPaintManagerOffice2007_Blue::PaintPushButton(dc, data);
    }
};

TEST(SpinButtonPaint, SkinnedLooksDrawTheBodyWithAPushButtonRecordThatIsNotHorizontal)
{
    auto theme = theme_test::MakeInstalled<SpinBodyRecordingTheme>();
    for (const bool bHorz : {false, true}) {
        Surface surface(17, 17);
        theme->PaintSpinButton(surface.Dc(), RECT{0, 0, 17, 17}, true, bHorz, true, false, true, false, true,
                               false, nullptr);
    }
    EXPECT_EQ(theme->m_horizontal, (std::vector<bool>{false, false}));
}

TEST(SpinButtonPaint, ClassicPressedButtonIsSunkenAndHotTrackedArrowIsNavy)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    Surface pressed(17, 17), hot(17, 17);
    theme->PaintSpinButton(pressed.Dc(), RECT{0, 0, 17, 17}, true, false, true, false, true, true, false, false,
                           nullptr);
    EXPECT_EQ(pressed.Pixel(0, 0), theme->ColorByIndex(1010)) << "dark edge at the top left";
    EXPECT_EQ(pressed.Pixel(16, 16), theme->ColorByIndex(1007));
    theme->PaintSpinButton(hot.Dc(), RECT{0, 0, 17, 17}, true, false, true, false, true, false, true, true, nullptr);
    int navy = 0;
    for (COLORREF pixel : Pixels(hot))
        navy += pixel == RGB(0, 0, 128);
    EXPECT_GT(navy, 0);
}

// The arrow font is a point font compensated for the screen's DPI: the same pixel height on every screen
// (within the rounding of tenths of a point), where a plain point size would grow with the DPI.
TEST(SpinButtonPaint, ArrowFontKeepsItsPixelHeightAtEveryDpi)
{
    const struct
    {
        int points, dpiX, dpiY, height;
    } rows[] = {{6, 96, 96, -8},     {6, 120, 120, -8},   {6, 144, 144, -8}, {10, 96, 96, -13},
                {10, 144, 144, -13}, {10, 192, 192, -13}, {12, 120, 96, -13}};
    for (const auto& row : rows)
        EXPECT_EQ(VzSpinArrowFont::Height(row.points, row.dpiX, row.dpiY), row.height)
            << row.points << " points at " << row.dpiX << " x " << row.dpiY;
}

// A visual style for controls that opens any class and keeps the window each class was opened for.
// Put back when it goes.
class WindowRecordingStyle
{
    static auto Functions()
    {
        CVzUxTheme& ux = g_PaintManagerHolder.m_uxTheme;
        return std::tie(ux.m_pfnIsThemeActive, ux.m_pfnGetThemeAppProperties, ux.m_pfnOpenThemeData,
                        ux.m_pfnCloseThemeData, ux.m_pfnDrawThemeBackground);
    }

public:
    WindowRecordingStyle() : m_saved(Functions())
    {
        s_windows.clear();
        g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
        Functions() = std::make_tuple(Yes, AllowControls, Open, Close, Draw);
    }
    WindowRecordingStyle(const WindowRecordingStyle&) = delete;
    WindowRecordingStyle& operator=(const WindowRecordingStyle&) = delete;
    ~WindowRecordingStyle()
    {
        g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
        Functions() = m_saved;
    }

    static inline std::vector<HWND> s_windows;

private:
    static BOOL WINAPI Yes() { return TRUE; }
    static DWORD WINAPI AllowControls() { return STAP_ALLOW_CONTROLS; }
    static HTHEME WINAPI Open(HWND hWnd, LPCWSTR)
    {
        s_windows.push_back(hWnd);
        return reinterpret_cast<HTHEME>(INT_PTR(1));
    }
    static HRESULT WINAPI Close(HTHEME) { return S_OK; }
    static HRESULT WINAPI Draw(HTHEME, HDC, int, int, const RECT*, const RECT*) { return S_OK; }

    std::tuple<decltype(CVzUxTheme::m_pfnIsThemeActive), decltype(CVzUxTheme::m_pfnGetThemeAppProperties),
               decltype(CVzUxTheme::m_pfnOpenThemeData), decltype(CVzUxTheme::m_pfnCloseThemeData),
               decltype(CVzUxTheme::m_pfnDrawThemeBackground)>
        m_saved;
};

// Under visual styles the spin's part is drawn for the window the source stands for: its own window, or
// the bar that holds a bar button.
TEST(SpinButtonPaint, NativeXpOpensTheSpinStyleForTheSourcesWindowOrABarButtonsBar)
{
    PaintTest::FloatingToolBar<> host;
    ASSERT_TRUE(host.Created());
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    CVzBarButton onBar(&host.Bar()), away;
    const struct
    {
        const char* name;
        CObject* pSource;
        HWND expected;
    } rows[] = {
        {"a window", &host.Bar(), host.Bar().m_hWnd},
        {"a bar button", &onBar, host.Bar().m_hWnd},
        {"a bar button without a bar", &away, nullptr},
    };
    WindowRecordingStyle style;
    for (const auto& row : rows) {
        WindowRecordingStyle::s_windows.clear();
        Surface surface(17, 17);
        EXPECT_TRUE(native->PaintSpinButton(surface.Dc(), RECT{0, 0, 17, 17}, true, false, true, false, true,
                                            false, false, false, row.pSource))
            << row.name;
        EXPECT_EQ(WindowRecordingStyle::s_windows, std::vector<HWND>{row.expected}) << row.name;
    }
}

TEST(SliderPaint, TicksAreLeftToTheControlAndTheClassicChannelIsFramed)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    Surface surface(40, 10);
    EXPECT_FALSE(theme->PaintSliderTicks(surface.Dc(), RECT{0, 0, 40, 10}, true, true, nullptr));
    EXPECT_EQ(surface.PaintedBounds().IsRectEmpty(), TRUE);
    EXPECT_TRUE(theme->PaintSliderChannel(surface.Dc(), RECT{0, 2, 40, 6}, true, true, nullptr));
    EXPECT_EQ(surface.Pixel(0, 2), theme->ColorByIndex(1009));
    EXPECT_EQ(surface.Pixel(5, 4), theme->ColorByIndex(1000));
    EXPECT_EQ(surface.Pixel(5, 7), PaintTest::kBackground);
}

} // namespace
