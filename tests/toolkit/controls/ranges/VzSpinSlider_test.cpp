// Spins and sliders: a spin joined to its edit by the theme's margins, its pressed and hover bits while
// the mouse drags across its buttons and when the application loses the activation, and a slider whose
// background colour changes while it is disabled.
#include "tests/toolkit/controls/buttons/ControlTestDialog.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/controls/ranges/VzSliderWnd.h"
#include "toolkit/controls/ranges/VzSpinWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

namespace {

using WindowTest::CDialogTemplateBuilder;

constexpr UINT kIdEdit = 601, kIdSpin = 602, kIdSlider = 603, kIdOther = 604;

class SpinSliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 200, 80, L"Ranges", L"MS Shell Dlg");
        // The button comes before the edit in the template because UDS_AUTOBUDDY takes the window
        // just before the spin in the Z order; a control added after the edit would become the
        // buddy instead.
        builder.AddItem(CDialogTemplateBuilder::kButton, kIdOther, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 120, 10, 50,
                        14, L"Other");
        builder.AddItem(CDialogTemplateBuilder::kEdit, kIdEdit, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 10,
                        60, 14, L"5");
        ASSERT_TRUE(m_dialog.Open(builder));
        // Made after the edit, so the edit is the spin's auto buddy.
        ASSERT_TRUE(m_spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT,
                                  CRect(0, 0, 16, 22), &m_dialog, kIdSpin));
        m_spin.SetRange32(0, 10);
        ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(10, 60, 200, 90), &m_dialog,
                                    kIdSlider));
        WindowTest::PumpUntilIdle();
    }

    POINT FirstButton() const
    {
        RECT first, second;
        m_spin.CalcButtonRects(first, second);
        return {(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    }
    POINT SecondButton() const
    {
        RECT first, second;
        m_spin.CalcButtonRects(first, second);
        return {(second.left + second.right) / 2, (second.top + second.bottom) / 2};
    }

    CControlTestDialog m_dialog;
    CVzSpinWnd m_spin;
    CVzSliderWnd m_slider;
};

TEST_F(SpinSliderTest, ASpinBesideItsEditTakesTheThemesMarginsAsItsFrame)
{
    ASSERT_TRUE(m_spin.IsAttachedToEdit());
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    RECT expected;
    // The three flags are right, left and scroll bars, as in the rows of the next test: the spin
    // stands at the right of an edit without scroll bars.
    pTheme->GetSpinButtonNcMargins(expected, true, false, false);
    RECT rcWindow, rcClient;
    m_spin.GetWindowRect(&rcWindow);
    // In client coordinates the two rectangles can be subtracted directly; what is left on each
    // side is the non-client margin.
    m_spin.ScreenToClient(&rcWindow);
    m_spin.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.left - rcWindow.left, expected.left);
    EXPECT_EQ(rcWindow.bottom - rcClient.bottom, expected.bottom);
    EXPECT_EQ(rcWindow.right - rcClient.right, expected.right);
    // These fixed numbers keep the comparison above from passing with margins that are all zero.
    EXPECT_EQ(expected.top, 3);
    EXPECT_EQ(expected.right, 3);
    EXPECT_EQ(expected.left, 0);
}

TEST(SpinMargins, TheGapBesideAScrollingBuddyAndTheStyledFrame)
{
    CVzPaintManager classic;
    // The outer sides get 3 pixels. The side towards the buddy gets 0, or 2 when the buddy has
    // scroll bars: a spin at the right has that gap on its left, a spin at the left on its right.
    // With neither alignment both sides are 0, even when scroll bars are reported.
    const struct
    {
        bool right, left, scrollBars;
        RECT expected;
    } rows[] = {
        {true, false, true, {2, 3, 3, 3}},
        {true, false, false, {0, 3, 3, 3}},
        {false, true, true, {3, 3, 2, 3}},
        {false, false, true, {0, 3, 0, 3}},
    };
    for (const auto& row : rows) {
        RECT margins;
        classic.GetSpinButtonNcMargins(margins, row.right, row.left, row.scrollBars);
        EXPECT_TRUE(::EqualRect(&margins, &row.expected))
            << row.right << row.left << row.scrollBars << ": " << margins.left << "," << margins.top << ","
            << margins.right << "," << margins.bottom;
    }
}

TEST_F(SpinSliderTest, DraggingFromTheUpperButtonKeepsItPressedWhileTheHoverMoves)
{
    m_dialog.Mouse(kIdSpin, WM_LBUTTONDOWN, FirstButton());
    // The mask 0x1E takes bits 1 to 4 and leaves bit 0 out, so bit 0 may have either value here.
    EXPECT_EQ(m_spin.GetStateBits() & 0x1E, CVzSpinWnd::kStatePressedFirst | CVzSpinWnd::kStateHoverFirst);
    m_dialog.Mouse(kIdSpin, WM_MOUSEMOVE, SecondButton());
    EXPECT_EQ(m_spin.GetStateBits() & 0x1E, CVzSpinWnd::kStatePressedFirst | CVzSpinWnd::kStateHoverSecond);
    // The release comes over the other button, and still no pressed bit may remain.
    m_dialog.Mouse(kIdSpin, WM_LBUTTONUP, SecondButton());
    EXPECT_EQ(m_spin.GetStateBits() & CVzSpinWnd::kStatePressedBits, 0);
}

TEST_F(SpinSliderTest, LosingTheActivationClearsAHeldSpinButton)
{
    m_dialog.Mouse(kIdSpin, WM_LBUTTONDOWN, SecondButton());
    ASSERT_EQ(m_spin.GetStateBits() & CVzSpinWnd::kStatePressedSecond, CVzSpinWnd::kStatePressedSecond);
    // The message is sent straight to the spin, so the test needs no real switch to another
    // application.
    m_spin.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(m_spin.GetStateBits() & 0x1F, 0);
    // A spin that kept the mouse capture would go on taking mouse messages meant for other
    // windows.
    EXPECT_NE(::GetCapture(), m_spin.m_hWnd);
    m_dialog.Mouse(kIdSpin, WM_LBUTTONUP, SecondButton());
}

TEST_F(SpinSliderTest, ABackgroundChangeOnADisabledSliderKeepsItDisabledAndTheFocusWhereItWas)
{
    CWnd* pOther = m_dialog.GetDlgItem(kIdOther);
    // The focus is given to another control first; the check after the colour change then shows
    // that the slider did not pull it away from there.
    pOther->SetFocus();
    m_slider.EnableWindow(FALSE);
    EXPECT_EQ(m_slider.SetBackgroundColor(RGB(200, 0, 0)), COLORREF(-1));
    EXPECT_FALSE(m_slider.IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), pOther->m_hWnd);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_slider.m_hWnd, capture, TRUE));
    EXPECT_EQ(capture.Pixel(1, 1), RGB(200, 0, 0));
}

} // namespace
