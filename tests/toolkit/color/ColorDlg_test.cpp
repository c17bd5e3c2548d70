// The colour dialog run modally with scripts: a pick with the mouse fills every edit and OK returns it,
// Cancel keeps the caller's colour, the edits convert against colorsys, out-of-range values are
// refused with the message, the colour model is remembered, and pictures in two themes.
#include "tests/toolkit/color/ColorTestSupport.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/TestPaths.h"
#include "toolkit/color/VzColorDlg.h"
#include "toolkit/color/models/VzColorCellModels.h"
#include "toolkit/color/models/VzColorPanelModels.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using CScriptedDialog = ColorTest::CScripted<CVzColorDlg>;
// Only the test of remembered settings gives its dialog a section; the others leave the member as
// constructed.
constexpr TCHAR kSection[] = _T("ColorDialog-for-Tests");

// Empty text, or text that does not start with a number, reads as 0.
int EditValue(CVzColorDlg& dialog, int nEdit)
{
    CString strText;
    dialog.m_wndEdits[nEdit].GetWindowText(strText);
    return _ttoi(strText);
}

// Nine values in index order: red, green, blue, then cyan, magenta, yellow, then hue, saturation,
// luminance, all on a scale of 0 to 255.
std::vector<int> EditValues(CVzColorDlg& dialog)
{
    std::vector<int> values;
    for (int i = 0; i < CVzColorDlg::kEditCount; ++i)
        values.push_back(EditValue(dialog, i));
    return values;
}

// An edit control also reports text set this way to its parent, so the dialog converts it as if it
// had been typed. Pending messages are worked off before the caller reads any result.
void SetEdit(CVzColorDlg& dialog, int nEdit, LPCTSTR pszText)
{
    dialog.m_wndEdits[nEdit].SetWindowText(pszText);
    WindowTest::PumpUntilIdle();
}

// Each line becomes a row of whitespace-separated integers, and reading a line stops at the first
// field that is not a number. A missing file gives an empty table, so callers must check for that
// before looping.
std::vector<std::vector<int>> ReadTable(const char* pszName)
{
    std::ifstream file(zem8test::BinaryPath(std::string("tests/toolkit/color/references/") + pszName));
    std::vector<std::vector<int>> rows;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::vector<int> row;
        int value = 0;
        while (fields >> value)
            row.push_back(value);
        rows.push_back(row);
    }
    return rows;
}

class ColorDlgTest : public ::testing::Test
{
protected:
    // Removes what a dialog may have stored, so that no test opens with the position or model of
    // an earlier one.
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zem8Tests");
    }
};

} // namespace

TEST_F(ColorDlgTest, APickFillsEveryEditAndOkReturnsIt)
{
    // The first colour is the initial one, the second the new one that the edits show on opening.
    CScriptedDialog dialog(RGB(255, 0, 0), RGB(0, 0, 255));
    COLORREF clrPicked = 0;
    std::vector<int> shown;
    // The script runs inside DoModal, so the locals captured by reference are still alive. It has
    // to end with OK or Cancel, or the modal loop would go on.
    dialog.m_script = [&](CScriptedDialog& d) {
        // Blue's complements are 255, 255 and 0. Its hue of 240 degrees becomes 240 / 360 * 255 =
        // 170, full saturation 255, and a luminance of one half 127.5, rounded to 128.
        EXPECT_EQ(EditValues(d), (std::vector<int>{0, 0, 255, 255, 255, 0, 170, 255, 128})) << "the new colour";
        EXPECT_EQ(d.m_wndSwatch.GetActiveModel().GetColor(), RGB(255, 0, 0)) << "the swatch starts initial";
        EXPECT_EQ(d.m_wndModel.GetCount(), CVzColorCtrl::kChoosableModelCount);
        // A real click on a cell of the honeycomb.
        auto& model = static_cast<CVzColorCtrl::cell_based_data_t&>(d.m_wndPicker.GetActiveModel());
        const CVzColorCtrl::cell_t& cell = model.GetCells()[40];
        ColorTest::ClickAt(d.m_wndPicker, {cell.m_points[1].x, (cell.m_points[1].y + cell.m_points[4].y) / 2});
        clrPicked = cell.m_color;
        shown = EditValues(d);
        EXPECT_EQ(d.m_wndSwatch.m_colors.current, clrPicked) << "the swatch's upper half";
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_clrNew, clrPicked);
    // Checked before indexing, as the list stays empty if the script never got that far.
    ASSERT_EQ(shown.size(), size_t(CVzColorDlg::kEditCount));
    EXPECT_EQ(shown[0], GetRValue(clrPicked));
    EXPECT_EQ(shown[1], GetGValue(clrPicked));
    EXPECT_EQ(shown[2], GetBValue(clrPicked));
    EXPECT_EQ(shown[3], 255 - GetRValue(clrPicked));
}

TEST_F(ColorDlgTest, CancelEndsWithoutAChoiceAndTheLowerSwatchBringsTheInitialColourBack)
{
    CScriptedDialog dialog(RGB(10, 20, 30), RGB(10, 20, 30));
    dialog.m_script = [&](CScriptedDialog& d) {
        // Only red is replaced; green and blue keep their 20 and 30.
        SetEdit(d, 0, _T("200"));
        EXPECT_EQ(d.m_clrNew, RGB(200, 20, 30));
        CRect rcSwatch;
        d.m_wndSwatch.GetClientRect(&rcSwatch);
        // Three quarters down is the middle of the lower half: 30 for a height of 40.
        ColorTest::ClickAt(d.m_wndSwatch, {rcSwatch.Width() / 2, rcSwatch.Height() * 3 / 4});
        EXPECT_EQ(d.m_clrNew, RGB(10, 20, 30));
        EXPECT_EQ(EditValue(d, 0), 10);
        // Leaves a changed colour pending, so that Cancel has something to discard.
        SetEdit(d, 0, _T("99"));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ColorDlgTest, TheEditsConvertLikeColorsys)
{
    const auto hslRows = ReadTable("dialog_hsl.txt");
    const auto rgbRows = ReadTable("dialog_rgb.txt");
    ASSERT_FALSE(hslRows.empty());
    ASSERT_FALSE(rgbRows.empty());
    CScriptedDialog dialog(0, 0);
    dialog.m_script = [&](CScriptedDialog& d) {
        // A row holds red, green, blue and then the expected hue, saturation and luminance. Each
        // edit converts at once, so the colour passes through mixtures of old and new channels and
        // is compared only after the third.
        for (const auto& row : hslRows) {
            SetEdit(d, 0, std::to_wstring(row[0]).c_str());
            SetEdit(d, 1, std::to_wstring(row[1]).c_str());
            SetEdit(d, 2, std::to_wstring(row[2]).c_str());
            EXPECT_EQ(d.m_clrNew, RGB(row[0], row[1], row[2]));
            const std::vector<int> values = EditValues(d);
            // The values from index 3 on are the three complements to 255, followed by the HSL
            // columns of the table.
            EXPECT_EQ(std::vector<int>(values.begin() + 3, values.end()),
                      (std::vector<int>{255 - row[0], 255 - row[1], 255 - row[2], row[3], row[4], row[5]}))
                << "RGB " << row[0] << "," << row[1] << "," << row[2];
        }
        // Here hue, saturation and luminance come first, then the expected red, green and blue,
        // then a flag.
        for (const auto& row : rgbRows) {
            SetEdit(d, 6, std::to_wstring(row[0]).c_str());
            SetEdit(d, 7, std::to_wstring(row[1]).c_str());
            SetEdit(d, 8, std::to_wstring(row[2]).c_str());
            // A row with a non-zero flag may be off by one in each channel; the others must match
            // exactly.
            const int tolerance = row[6] != 0 ? 1 : 0;
            SCOPED_TRACE(testing::Message() << "HSL " << row[0] << "," << row[1] << "," << row[2]);
            EXPECT_NEAR(GetRValue(d.m_clrNew), row[3], tolerance);
            EXPECT_NEAR(GetGValue(d.m_clrNew), row[4], tolerance);
            EXPECT_NEAR(GetBValue(d.m_clrNew), row[5], tolerance);
            EXPECT_EQ(EditValue(d, 0), GetRValue(d.m_clrNew)) << "the RGB edits follow";
            // Recomputing HSL from the resulting RGB would overwrite the user's typing: a hue of
            // 100 with saturation 0 gives a grey, from which that hue cannot be recovered.
            EXPECT_EQ(EditValue(d, 6), row[0]) << "the HSL edits stay as typed";
        }
        // The CMY group: yellow 255 takes the blue away.
        SetEdit(d, 3, _T("0"));
        SetEdit(d, 4, _T("0"));
        SetEdit(d, 5, _T("255"));
        // Each channel is 255 minus its complement: 255 - 0, 255 - 0 and 255 - 255.
        EXPECT_EQ(d.m_clrNew, RGB(255, 255, 0));
        // An empty edit reads 0.
        SetEdit(d, 0, _T(""));
        // Clearing the red edit takes red from 255 to 0 and leaves green and blue alone.
        EXPECT_EQ(d.m_clrNew, RGB(0, 255, 0));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(ColorDlgTest, TypingAValueAbove255IsRefusedAndTheFocusGoesBack)
{
    // Created before the dialog runs, so that the message box raised by the refused value is
    // recorded here.
    ColorTest::CMsgBoxAnswers answers;
    CScriptedDialog dialog(RGB(1, 2, 3), RGB(1, 2, 3));
    dialog.m_script = [&](CScriptedDialog& d) {
        d.m_wndEdits[0].SetFocus();
        // With everything selected, the first key replaces the old value instead of adding to it.
        d.m_wndEdits[0].SetSel(0, -1);
        // Typed digit by digit the edit passes through 3 and 30, which are taken over, before 300
        // is refused.
        for (const WORD key : {WORD('3'), WORD('0'), WORD('0')})
            WindowTest::SendKeys({{key, true}, {key, false}});
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(d.m_clrNew, RGB(30, 2, 3)) << "the colour stays at 30";
        EXPECT_EQ(::GetFocus(), d.m_wndEdits[0].m_hWnd);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Exactly one message: going back to the edit must not raise a second one.
    ASSERT_EQ(answers.m_texts.size(), 1u);
    EXPECT_EQ(answers.m_texts[0], CString(_T("Value must be in range 0..255")));
}

TEST_F(ColorDlgTest, PositionAndModelAreRememberedEvenOnCancelUnlessTheModelsEntryIsThePositions)
{
    // With its own entry the model comes back as 7. When both settings name the same entry, the
    // dialog reopens with model 0.
    const struct
    {
        const char* name;
        LPCTSTR pszModelEntry;
        int nReopened;
    } cases[] = {{"own entry", _T("ColorModel"), 7}, {"entry of the position", _T("Position"), 0}};
    for (const auto& c : cases) {
        // The first run leaves values behind and the second checks what it opens with. The stored
        // tree is deleted after both, so the next case starts afresh.
        for (int nRun = 0; nRun < 2; ++nRun) {
            CScriptedDialog dialog(0, 0);
            dialog.m_strSection = kSection;
            dialog.m_strEntryPosition = _T("Position");
            dialog.m_strEntryColorModel = c.pszModelEntry;
            // Stays -1 if the script does not run, which matches neither expected model.
            int nOpenedWith = -1;
            CRect rcOpenedAt;
            dialog.m_script = [&](CScriptedDialog& d) {
                // Read before the script changes anything, so these are the values the dialog
                // opened with.
                nOpenedWith = d.m_wndPicker.m_nModelIndex;
                d.GetWindowRect(&rcOpenedAt);
                d.SetWindowPos(nullptr, 33, 44, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                // Selecting from code sends no notification, so the command a user's choice would
                // cause is sent by hand.
                d.m_wndModel.SetCurSel(7);
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VZ_COLOR_MODEL, CBN_SELENDOK), LPARAM(d.m_wndModel.m_hWnd));
                EXPECT_EQ(d.m_wndPicker.m_nModelIndex, 7);
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            };
            dialog.DoModal();
            if (nRun == 1) {
                EXPECT_EQ(nOpenedWith, c.nReopened) << c.name;
                // The position has to survive in both cases, also when the model names the same
                // entry.
                EXPECT_EQ(rcOpenedAt.TopLeft(), CPoint(33, 44)) << c.name << ": reopened where it was left";
            }
        }
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zem8Tests");
    }
}

// As a user works: the dialog maximised, the models switched through quickly with the keyboard, then
// a real drag on the bar of the mixer, which the edits follow.
TEST_F(ColorDlgTest, MaximisedAndSwitchedQuicklyItStillPicks)
{
    CScriptedDialog dialog(RGB(120, 60, 30), RGB(120, 60, 30));
    dialog.m_script = [&](CScriptedDialog& d) {
        CRect rcNormal;
        d.m_wndPicker.GetClientRect(&rcNormal);
        d.ShowWindow(SW_MAXIMIZE);
        WindowTest::PumpUntilIdle();
        CRect rcPicker;
        d.m_wndPicker.GetClientRect(&rcPicker);
        EXPECT_GT(rcPicker.Width(), rcNormal.Width());
        EXPECT_EQ(d.m_wndPicker.GetActiveModel().m_nWidth, rcPicker.Width()) << "laid out for its new size";
        d.m_wndModel.SetFocus();
        // From model 0, one step fewer than the count reaches the last model; the loop after it
        // goes up one step less and stops at 1. With 10 models that is 9 down and 8 up.
        for (int i = 0; i < CVzColorCtrl::kChoosableModelCount - 1; ++i)
            WindowTest::SendKeys({{VK_DOWN, true}, {VK_DOWN, false}});
        EXPECT_EQ(d.m_wndPicker.m_nModelIndex, CVzColorCtrl::kChoosableModelCount - 1);
        for (int i = 0; i < CVzColorCtrl::kChoosableModelCount - 2; ++i)
            WindowTest::SendKeys({{VK_UP, true}, {VK_UP, false}});
        // Asserted because the cast below is valid only for this model.
        ASSERT_EQ(d.m_wndPicker.m_nModelIndex, 1) << "the mixer";
        const auto& mixer = static_cast<const CVzColorCtrl::hsl_panel_data_t&>(d.m_wndPicker.GetActiveModel());
        const POINT bar = mixer.GetBarMarkerPoint();
        // Pressing on the marker makes the drag start on the bar and not on the colour field.
        ColorTest::MouseAt(d.m_wndPicker, bar, MOUSEEVENTF_LEFTDOWN);
        // The point lies 100 pixels past the picker's right edge, at the bar's height; the drag
        // must hold on there and stop at the bar's end.
        ColorTest::MouseAt(d.m_wndPicker, {rcPicker.right + 100, bar.y}, MOUSEEVENTF_MOVE);
        ColorTest::MouseAt(d.m_wndPicker, {rcPicker.right + 100, bar.y}, MOUSEEVENTF_LEFTUP);
        EXPECT_EQ(d.m_clrNew, RGB(255, 255, 255)) << "lightness 1 at the bar's right end";
        // White has no complement left, hue and saturation read 0, and luminance is 255.
        EXPECT_EQ(EditValues(d), (std::vector<int>{255, 255, 255, 0, 0, 0, 0, 0, 255}));
        EXPECT_TRUE(ColorTest::WritePicture(d.m_hWnd, "dialog-maximised-mixer", false));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_clrNew, RGB(255, 255, 255));
}

TEST_F(ColorDlgTest, PicturesInTwoThemesAfterResizing)
{
    for (const auto& theme : ColorTest::kPictureThemes) {
        // Set before the dialog is constructed, so that it is built and painted under the theme
        // being pictured.
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make())) << theme.name;
        CScriptedDialog dialog(RGB(200, 40, 40), RGB(40, 90, 200));
        dialog.m_script = [&](CScriptedDialog& d) {
            CRect rcPicker, rcOk, rcWindow;
            d.m_wndPicker.GetWindowRect(&rcPicker);
            d.GetWindowRect(&rcWindow);
            // Grows the window by 120 by 80; the picker must take up the whole growth in both
            // directions, not share it with the other controls.
            d.SetWindowPos(nullptr, 0, 0, rcWindow.Width() + 120, rcWindow.Height() + 80, SWP_NOMOVE | SWP_NOZORDER);
            WindowTest::PumpUntilIdle();
            CRect rcGrown;
            d.m_wndPicker.GetWindowRect(&rcGrown);
            EXPECT_EQ(rcGrown.Width(), rcPicker.Width() + 120) << theme.name;
            EXPECT_EQ(rcGrown.Height(), rcPicker.Height() + 80) << theme.name;
            for (const int nModel : {0, 3}) {
                d.m_wndModel.SetCurSel(nModel);
                // Sent by hand because SetCurSel alone does not tell the dialog, and the picture
                // would still show the old model.
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VZ_COLOR_MODEL, CBN_SELENDOK), LPARAM(d.m_wndModel.m_hWnd));
                const std::string name = std::string("dialog-") + theme.name + "-model-" + std::to_string(nModel);
                EXPECT_TRUE(ColorTest::WritePicture(d.m_hWnd, name.c_str(), false));
            }
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        };
        EXPECT_EQ(dialog.DoModal(), IDOK) << theme.name;
    }
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}
