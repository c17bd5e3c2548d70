// The Office looks' edit and combo frames: the colours controls and dialogs supply, the field rings by
// state, and the skinned drop-down button.
#include "tests/support/DialogTemplateBuilder.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/ops/frames/VzControlFrameColors.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::Surface;

// The template item and SubclassDlgItem must use the same id, or the edit object never attaches to
// its control.
constexpr WORD kIdEdit = 100;
// Two distinct colours let one sampled pixel tell whether the dialog or the edit supplied it.
constexpr COLORREF kDialogColor = RGB(200, 40, 90), kEditColor = RGB(250, 250, 200);

// A hidden dialog of the class given holding one toolkit edit.
template <class Dialog> struct DialogWithEdit
{
    Dialog dialog;
    CVzEdit edit;

    // The dialog has to exist before its edit can be subclassed, and the && keeps that order: when
    // CreateIndirect fails, SubclassDlgItem is not called. The style lacks WS_VISIBLE, which keeps
    // the dialog hidden.
    bool Create()
    {
        WindowTest::CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION, 0, 0, 120, 40, L"Frames", L"MS Shell Dlg");
        builder.AddItem(WindowTest::CDialogTemplateBuilder::kEdit, kIdEdit, WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5,
                        100, 14);
        return dialog.CreateIndirect(builder.Get(), nullptr) && edit.SubclassDlgItem(kIdEdit, &dialog);
    }
    // The edit is detached while its window still exists, because destroying the dialog destroys
    // its child controls too. The handle checks let the destructor run after a Create that failed
    // at either step.
    ~DialogWithEdit()
    {
        if (edit.GetSafeHwnd())
            edit.UnsubclassWindow();
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
    }
};

TEST(OfficeFramesTest, EditFramesTakeTheControlAndDialogColours)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    {
        DialogWithEdit<CVzResizableDialog> resizable;
        ASSERT_TRUE(resizable.Create());
        // COLORREF(-1) stands for no colour supplied. The resizable dialog answers it until
        // m_clrBackground is set, after which the same call returns that colour.
        EXPECT_EQ(VzControlFrameColors::ParentDialogOf(&resizable.edit), COLORREF(-1)) << "the theme paints it";
        resizable.dialog.m_clrBackground = kDialogColor;
        resizable.edit.SetBackgroundColor(kEditColor);
        EXPECT_EQ(VzControlFrameColors::ParentDialogOf(&resizable.edit), kDialogColor);
        EXPECT_EQ(VzControlFrameColors::BackgroundOf(&resizable.edit), kEditColor);
        // A cold frame shows the inner ring inside its middle one; a focused one its outer ring outermost.
        for (bool focused : {false, true}) {
            // Each state is sampled in a different column. Unfocused, column 1 carries the edit's
            // own colour; focused, column 0 carries the dialog's, so the two passes together prove
            // that both sources reach the painted frame.
            Surface surface(40, 20);
            CVzPaintManager::PAINTCONTROLFRAMEDATA data(&resizable.edit, RECT{0, 0, 40, 20}, true, false, true,
                                                        focused, false);
            base->PaintControlFrame(surface.Dc(), data);
            if (focused)
                EXPECT_EQ(surface.Pixel(0, 10), kDialogColor) << "outer ring";
            else
                EXPECT_EQ(surface.Pixel(1, 10), kEditColor) << "inner ring";
        }
    }
    // The same edit in a plain CDialog gets the system button face and not -1. The last two lines
    // cover the cases with no answer: a null control, and a window that is not the toolkit edit.
    DialogWithEdit<CDialog> plain;
    ASSERT_TRUE(plain.Create());
    EXPECT_EQ(VzControlFrameColors::ParentDialogOf(&plain.edit), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(VzControlFrameColors::ParentDialogOf(nullptr), COLORREF(-1));
    EXPECT_EQ(VzControlFrameColors::BackgroundOf(&plain.dialog), COLORREF(-1));
}

TEST(OfficeFramesTest, SkinnedEditRingsByState)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    // Entry 1 is the colour the combo test expects for its hot state, yet the edit shows it in its
    // middle ring even when cold. Being hot and focused adds the same colour in the outer ring.
    const COLORREF hotFrame = theme->m_arrRibbonFieldFrameColors[1];
    const COLORREF window = theme->ColorByIndex(COLOR_WINDOW), face = theme->ColorByIndex(COLOR_3DFACE);
    const struct
    {
        const char* name;
        bool hover, focus, enabled;
        // The rings lie in columns 0, 1 and 2 from the left edge. kBackground as the outer value
        // means that column is not painted at all, which is the case for cold and disabled.
        // Disabled also shifts the colours: the middle ring takes the window colour and the inner
        // one the face colour.
        COLORREF outer, middle, inner;
    } rows[] = {
        {"cold", false, false, true, PaintTest::kBackground, hotFrame, window},
        {"hot and focused", true, true, true, hotFrame, hotFrame, window},
        {"disabled", false, false, false, PaintTest::kBackground, window, face},
    };
    for (const auto& row : rows) {
        Surface surface(40, 20);
        // No control is passed, so neither an edit nor a dialog can supply a colour and the rings
        // show the theme's own.
        CVzPaintManager::PAINTCONTROLFRAMEDATA data(nullptr, RECT{0, 0, 40, 20}, true, row.hover, row.enabled,
                                                    row.focus, false);
        theme->PaintControlFrame(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(0, 10), row.outer) << row.name;
        EXPECT_EQ(surface.Pixel(1, 10), row.middle) << row.name;
        EXPECT_EQ(surface.Pixel(2, 10), row.inner) << row.name;
        // The middle of the rectangle must stay untouched: the frame painter draws rings only and
        // does not fill the field.
        EXPECT_EQ(surface.Pixel(20, 10), PaintTest::kBackground) << row.name;
    }
}

TEST(OfficeFramesTest, SkinnedComboFrameByState)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    // The button checks below mean something only with the skin loaded, so an empty bitmap stops
    // the test here.
    ASSERT_FALSE(theme->m_bmpComboButton.IsEmpty());
    CComboBox combo;
    const struct
    {
        const char* name;
        bool hover, pushed, enabled;
        // This index selects the expected ring colour and also the slot where the button's sampled
        // pixel is kept for the comparisons after the loop.
        int frame;
    } rows[] = {
        {"normal", false, false, true, 0},
        {"hot", true, false, true, 1},
        {"pushed", true, true, true, 2},
        {"disabled", false, false, false, 3},
    };
    // Samples are stored by frame index and not by loop position, so reordering the rows does not
    // change what is compared.
    COLORREF buttonCentres[4] = {};
    for (const auto& row : rows) {
        Surface surface(100, 22);
        CVzPaintManager::PAINTCOMBOFRAMEDATA data(&combo, RECT{0, 0, 100, 22}, row.hover, row.pushed, row.enabled,
                                                  false);
        theme->PaintComboFrame(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(1, 11), theme->m_arrRibbonFieldFrameColors[row.frame]) << row.name;
        EXPECT_EQ(surface.Pixel(0, 11), PaintTest::kBackground) << row.name << ": no host behind a plain combo";
        EXPECT_EQ(surface.Pixel(50, 11), PaintTest::kBackground) << row.name << ": the field is the control's";
        // The button fills the last 15 pixels inside the field ring.
        const int extent = theme->GetDropDownButtonExtent();
        EXPECT_EQ(extent, 15);
        EXPECT_NE(surface.Pixel(98 - extent + 3, 6), PaintTest::kBackground) << row.name;
        buttonCentres[row.frame] = surface.Pixel(98 - extent + 3, 6);
    }
    EXPECT_NE(buttonCentres[0], buttonCentres[1]) << "hot takes the second skin row";
    EXPECT_NE(buttonCentres[1], buttonCentres[2]) << "pushed takes the third";
}

TEST(OfficeFramesTest, Office2003ComboFrameRingsAndFallback)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    Surface probe(1, 1);
    // The expected colour is the face colour with its lightness lowered by 0.1. GetNearestColor
    // then maps it to what a device context can really show, so the exact comparison with a
    // painted pixel also holds at lower colour depths. The 1 x 1 surface is there only to supply
    // that context.
    const COLORREF darkFace =
        probe.Dc().GetNearestColor(CVzPaintManager::stat_AdjustColorHLS(theme->ColorByIndex(1000), 0, -0.1, 0));
    CComboBox combo;
    const struct
    {
        const char* name;
        bool hover, enabled;
        // Cold paints the darkened face in column 0 and the window colour in column 1. Hot leaves
        // column 0 unpainted and puts colour 2004 in column 1.
        COLORREF outermost, field;
    } rows[] = {
        {"cold", false, true, darkFace, theme->ColorByIndex(COLOR_WINDOW)},
        {"hot", true, true, PaintTest::kBackground, theme->ColorByIndex(2004)},
    };
    for (const auto& row : rows) {
        Surface surface(100, 22);
        CVzPaintManager::PAINTCOMBOFRAMEDATA data(&combo, RECT{0, 0, 100, 22}, row.hover, false, row.enabled, false);
        theme->PaintComboFrame(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(0, 11), row.outermost) << row.name;
        EXPECT_EQ(surface.Pixel(1, 11), row.field) << row.name;
        EXPECT_EQ(surface.Pixel(50, 11), PaintTest::kBackground) << row.name;
    }
    // A custom colour leaves the frame to XP's steps, whose ring lies one pixel in.
    Surface surface(100, 22);
    CVzPaintManager::PAINTCOMBOFRAMEDATA data(&combo, RECT{0, 0, 100, 22}, false, false, true, false);
    // The colour is set on the record after construction and must be there before painting. State
    // and size match the cold row, which has the window colour in column 1, so finding RGB(1, 2,
    // 3) there shows that the forced colour changed the path.
    data.m_clrForceFrame = RGB(1, 2, 3);
    theme->PaintComboFrame(surface.Dc(), data);
    EXPECT_EQ(surface.Pixel(1, 11), RGB(1, 2, 3));
}

} // namespace
