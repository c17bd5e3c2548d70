// A dialog holding every kind of themed control, pictured in two themes under the build tree
// (tests/toolkit/controls/pictures), with the states that make each kind's look visible.
#include "tests/toolkit/controls/buttons/ControlTestDialog.h"
#include "toolkit/controls/buttons/VzCheckBox.h"
#include "toolkit/controls/statics/VzGroupBox.h"
#include "toolkit/controls/buttons/VzIconButton.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/controls/ranges/VzProgressWnd.h"
#include "toolkit/controls/buttons/VzRadioButton.h"
#include "toolkit/controls/ranges/VzSliderWnd.h"
#include "toolkit/controls/ranges/VzSpinWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using WindowTest::CDialogTemplateBuilder;

// Ids run on from 700, so the edit is 711 and the last one 715. The spin takes kIdEdit + 100,
// which is 811, well clear of them; keep that gap when adding ids.
enum : UINT
{
    kIdGroup = 700,
    kIdLabel,
    kIdBoldLabel,
    kIdOk,
    kIdPush,
    kIdDisabled,
    kIdCheck,
    kIdCheckTri,
    kIdRadio1,
    kIdRadio2,
    kIdIcon,
    kIdEdit,
    kIdProgress,
    kIdProgressBlocks,
    kIdSlider,
    kIdIconPush
};

// Replaces the placeholder static by a control the template cannot hold.
template <class Control, class Create> bool ReplacePlaceholder(CDialog& dialog, UINT nId, Control& control, Create create)
{
    CWnd* pPlace = dialog.GetDlgItem(int(nId));
    if (!pPlace)
        return false;
    RECT rect;
    // The window's rectangle is already in pixels, converted from the template's dialog units. It
    // comes in screen coordinates, while a child is created in client ones, hence the conversion.
    // It has to be read before the placeholder is destroyed.
    pPlace->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    pPlace->DestroyWindow();
    return create(control, rect);
}

class ControlsPictureTest : public ::testing::TestWithParam<const char*>
{
protected:
    // Runs after a failed ASSERT too, so the picture's theme does not leak into later tests. The
    // test body has returned by then, and its dialog and controls are gone.
    void TearDown() override { g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP); }
};

TEST_P(ControlsPictureTest, EveryKindOfControlPaintsThroughTheTheme)
{
    const std::string themeName = GetParam();
    // Any name but "office2007" gets the base paint manager. The theme is set before the dialog
    // exists, so the controls never paint with the previous one.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(themeName == "office2007"
                                                         ? static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_Blue)
                                                         : new CVzPaintManager));
    CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 250, 150, L"Controls", L"MS Shell Dlg");
    const DWORD child = WS_CHILD | WS_VISIBLE;
    builder.AddItem(CDialogTemplateBuilder::kButton, kIdOk, child | WS_TABSTOP | BS_DEFPUSHBUTTON, 190, 8, 50, 14, L"OK");
    builder.AddItem(CDialogTemplateBuilder::kButton, kIdPush, child | WS_TABSTOP, 190, 26, 50, 14, L"&Apply");
    builder.AddItem(CDialogTemplateBuilder::kButton, kIdDisabled, child | WS_DISABLED, 190, 44, 50, 14, L"Disabled");
    builder.AddItem(CDialogTemplateBuilder::kButton, kIdIcon, child, 190, 62, 24, 20);
    // A push button showing only its icon: the icon centred.
    builder.AddItem(CDialogTemplateBuilder::kButton, kIdIconPush, child | BS_ICON, 216, 62, 24, 20, L"Icon");
    builder.AddItem(CDialogTemplateBuilder::kStatic, kIdLabel, child | SS_LEFT, 14, 18, 80, 10, L"A &label:");
    builder.AddItem(CDialogTemplateBuilder::kStatic, kIdBoldLabel, child | SS_LEFT, 96, 18, 80, 10, L"Bold italic");
    builder.AddItem(CDialogTemplateBuilder::kButton, kIdCheck, child | BS_AUTOCHECKBOX, 14, 32, 70, 10, L"Checked");
    builder.AddItem(CDialogTemplateBuilder::kButton, kIdCheckTri, child | BS_AUTO3STATE, 96, 32, 80, 10, L"Mixed");
    // WS_GROUP opens a radio group that lasts until the next item with that style, the edit added
    // last, so the two radios form one group.
    builder.AddItem(CDialogTemplateBuilder::kButton, kIdRadio1, child | WS_GROUP | BS_AUTORADIOBUTTON, 14, 46, 70, 10,
                    L"Radio one");
    builder.AddItem(CDialogTemplateBuilder::kButton, kIdRadio2, child | BS_AUTORADIOBUTTON, 96, 46, 70, 10,
                    L"Radio two");
    // The next three statics only reserve places in dialog units; the bars and the slider take
    // them over once the dialog is open.
    builder.AddItem(CDialogTemplateBuilder::kStatic, kIdProgress, child, 14, 84, 160, 10);
    builder.AddItem(CDialogTemplateBuilder::kStatic, kIdProgressBlocks, child, 14, 98, 160, 10);
    builder.AddItem(CDialogTemplateBuilder::kStatic, kIdSlider, child, 14, 114, 160, 20);
    // The frame reaches x = 6 + 176 = 182 and y = 4 + 140 = 144. That takes in the slider, which
    // ends at 174 and 134, and leaves out the button column starting at 190.
    builder.AddItem(CDialogTemplateBuilder::kButton, kIdGroup, child | BS_GROUPBOX, 6, 4, 176, 140, L"Group");
    // Last, so that the spin made next takes it as its buddy.
    builder.AddItem(CDialogTemplateBuilder::kEdit, kIdEdit, child | WS_BORDER | WS_GROUP, 14, 62, 40, 14, L"7");

    // Declared before the controls, so at the end of the scope the control objects go first and
    // the dialog, whose destructor destroys its window, goes last.
    CControlTestDialog dialog;
    ASSERT_TRUE(dialog.Open(builder));
    CVzButton ok, push, disabled, iconPush;
    CVzIconButton icon;
    CVzLabel label, boldLabel;
    CVzCheckBox check, checkTri;
    CVzRadioButton radio1, radio2;
    CVzGroupBox group;
    CVzSpinWnd spin;
    CVzProgressWnd progress, progressBlocks;
    CVzSliderWnd slider;
    // Subclassing needs the windows that Open created, and it keeps the styles given in the
    // template.
    ASSERT_TRUE(ok.SubclassDlgItem(kIdOk, &dialog));
    ASSERT_TRUE(push.SubclassDlgItem(kIdPush, &dialog));
    ASSERT_TRUE(disabled.SubclassDlgItem(kIdDisabled, &dialog));
    ASSERT_TRUE(icon.SubclassDlgItem(kIdIcon, &dialog));
    ASSERT_TRUE(iconPush.SubclassDlgItem(kIdIconPush, &dialog));
    ASSERT_TRUE(label.SubclassDlgItem(kIdLabel, &dialog));
    ASSERT_TRUE(boldLabel.SubclassDlgItem(kIdBoldLabel, &dialog));
    ASSERT_TRUE(check.SubclassDlgItem(kIdCheck, &dialog));
    ASSERT_TRUE(checkTri.SubclassDlgItem(kIdCheckTri, &dialog));
    ASSERT_TRUE(radio1.SubclassDlgItem(kIdRadio1, &dialog));
    ASSERT_TRUE(radio2.SubclassDlgItem(kIdRadio2, &dialog));
    ASSERT_TRUE(group.SubclassDlgItem(kIdGroup, &dialog));
    // Must come before the placeholders are replaced: auto-buddy takes the window just before the
    // spin in z-order, which is the edit only while nothing else has been created after it.
    // UDS_ALIGNRIGHT then moves the spin to the edit's right edge, so the position given here does
    // not matter.
    ASSERT_TRUE(spin.Create(child | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT, CRect(0, 0, 16, 20), &dialog,
                            kIdEdit + 100));
    ASSERT_TRUE(ReplacePlaceholder(dialog, kIdProgress, progress, [&](CVzProgressWnd& bar, const RECT& rect) {
        return bar.Create(child | PBS_SMOOTH, rect, &dialog, kIdProgress) != FALSE;
    }));
    // Without PBS_SMOOTH the classic bar fills in separate blocks, so the two bars show both
    // styles.
    ASSERT_TRUE(ReplacePlaceholder(dialog, kIdProgressBlocks, progressBlocks, [&](CVzProgressWnd& bar, const RECT& rect) {
        return bar.Create(child, rect, &dialog, kIdProgressBlocks) != FALSE;
    }));
    ASSERT_TRUE(ReplacePlaceholder(dialog, kIdSlider, slider, [&](CVzSliderWnd& bar, const RECT& rect) {
        return bar.Create(child | TBS_AUTOTICKS, rect, &dialog, kIdSlider) != FALSE;
    }));
    // The group box goes behind everything placed on it.
    group.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    boldLabel.m_nFontStyle = CVzLabel::kFontBold | CVzLabel::kFontItalic;
    check.SetCheck(BST_CHECKED);
    // The mixed state needs a three-state button, which is why the template gives this one
    // BS_AUTO3STATE.
    checkTri.SetCheck(BST_INDETERMINATE);
    radio2.SetCheck(BST_CHECKED);
    // Icons loaded from the system are shared, so the test does not destroy them.
    icon.SetIconsFromHandles(nullptr, ::LoadIconW(nullptr, IDI_INFORMATION), nullptr, nullptr);
    iconPush.SetIconsFromHandles(nullptr, ::LoadIconW(nullptr, IDI_WARNING), nullptr, nullptr);
    spin.SetRange32(0, 10);
    progress.SetRange32(0, 100);
    progress.SetPos(60);
    progressBlocks.SetRange32(0, 100);
    progressBlocks.SetPos(45);
    // With TBS_AUTOTICKS the range of 0 to 10 gives a tick for each step, and position 3 puts the
    // thumb three tenths of the way along.
    slider.SetRange(0, 10, TRUE);
    slider.SetPos(3);
    push.SetFocus();
    // A pushed look on one button, through the Space key.
    dialog.Post(kIdPush, WM_KEYDOWN, VK_SPACE);
    // Ending the animation at its pressed state keeps the picture from depending on how much time
    // has passed since the key went down.
    push.StopAnimation(&push);
    push.FinishAnimationSteps(CVzButton::kAnimToPressed);

    // The mask ignores other state bits, such as those for focus or hover. EXPECT lets the test go
    // on after a mismatch, so the key is still released below.
    EXPECT_EQ(push.GetStateBits() & CVzButton::kStatePushed, CVzButton::kStatePushed);
    // The theme name keeps the cases apart: controls-classic.png and controls-office2007.png.
    EXPECT_TRUE(dialog.WritePicture("controls-" + themeName));
    dialog.Post(kIdPush, WM_KEYUP, VK_SPACE);
    // A button clicks when Space is released, not when it goes down, so the whole key stroke must
    // leave exactly one BN_CLICKED for this id in the dialog's log.
    EXPECT_EQ(dialog.ClickCount(kIdPush), 1);
}

// Each value both picks the theme and names the picture. A new one needs its own branch in the
// test body, or it is pictured with the base paint manager.
INSTANTIATE_TEST_SUITE_P(Themes, ControlsPictureTest, ::testing::Values("classic", "office2007"));

} // namespace
