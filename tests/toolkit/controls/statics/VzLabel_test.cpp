// Labels: the text the label keeps for itself and hands out, the DrawText flags of each static kind,
// the colours of the disabled state and the image that replaces the text.
#include "tests/toolkit/controls/buttons/ControlTestDialog.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using WindowTest::CDialogTemplateBuilder;

constexpr UINT kIdLabel = 301;

class LabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 160, 50, L"Labels", L"MS Shell Dlg");
        builder.AddItem(CDialogTemplateBuilder::kStatic, kIdLabel, WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 120, 20,
                        L"First");
        ASSERT_TRUE(m_dialog.Open(builder));
        ASSERT_TRUE(m_label.SubclassDlgItem(kIdLabel, &m_dialog));
    }

    CControlTestDialog m_dialog;
    CVzLabel m_label;
};

TEST_F(LabelTest, NewTextIsTheLabelsOwnAndTheSystemStaticKeepsItsText)
{
    CString text;
    m_label.GetWindowText(text);
    EXPECT_EQ(text, L"First");
    m_label.SetWindowText(L"Hello");
    m_label.GetWindowText(text);
    EXPECT_EQ(text, L"Hello");
    // Calling DefWindowProcW directly bypasses the label's own handling and reads the text the
    // system stores for the window.
    WCHAR system[16] = {};
    ::DefWindowProcW(m_label.m_hWnd, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(system));
    EXPECT_STREQ(system, L"First");

    // A short buffer takes what fits and a terminating zero; the length stays the whole text's.
    WCHAR buffer[6] = {L'#', L'#', L'#', L'#', L'#', L'#'};
    // The size 4 counts the terminating zero, so three characters fit and the zero lands at index
    // 3; index 4 is the first that must stay untouched.
    EXPECT_EQ(m_label.SendMessage(WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, L"Hel");
    EXPECT_EQ(buffer[4], L'#') << "nothing beyond the buffer";
    EXPECT_EQ(m_label.SendMessage(WM_GETTEXTLENGTH), 5);
    // With a size of 0 there is no room even for the zero, and nothing is reported as copied.
    EXPECT_EQ(m_label.SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
}

TEST(LabelFormat, EachStaticKindDrawsWithItsFlags)
{
    // The kinds in the low bits of the style are values and not single flags, so a row combines
    // one kind with modifiers such as SS_CENTERIMAGE. The tab in the text is what adds
    // DT_EXPANDTABS. A centred image or an ellipsis replaces the word break by a single line.
    const struct
    {
        const char* name;
        DWORD style;
        LPCWSTR text;
        UINT format;
    } rows[] = {
        {"left", SS_LEFT, L"a", DT_LEFT | DT_WORDBREAK},
        {"centre", SS_CENTER, L"a", DT_CENTER | DT_WORDBREAK},
        {"right with tab", SS_RIGHT, L"a\tb", DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS},
        {"simple", SS_SIMPLE, L"a", DT_LEFT | DT_SINGLELINE},
        {"no word wrap", SS_LEFTNOWORDWRAP, L"a", DT_LEFT},
        {"centred image", SS_LEFT | SS_CENTERIMAGE, L"a", DT_LEFT | DT_SINGLELINE | DT_VCENTER},
        {"word ellipsis", SS_LEFT | SS_WORDELLIPSIS, L"a",
         DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_PATH_ELLIPSIS},
        {"no prefix", SS_CENTER | SS_NOPREFIX, L"a", DT_CENTER | DT_WORDBREAK | DT_NOPREFIX},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CVzLabel::TextFormatForStyle(row.style, row.text), row.format) << row.name;
}

// A theme that records the objects whose painting it hears the end of.
class CAfterPaintTheme : public CVzPaintManager
{
public:
    // Notices go to separate lists so that the test can tell a call of this hook from a call of
    // the other one.
    void OnPaintSessionComplete(CWnd* pWnd, LPARAM) override { m_painted.push_back(pWnd); }
    void NotifyAfterPaint(CObject* pObject, LPARAM) override { m_barHooks.push_back(pObject); }
    std::vector<CObject*> m_painted;
    // The bars' after-paint hook, which no label calls.
    std::vector<CObject*> m_barHooks;
};

// Each kind of label painting ends with the theme's notice, text and icon kinds alike.
TEST_F(LabelTest, TheThemeHearsTheEndOfEveryLabelPainting)
{
    auto* pTheme = new CAfterPaintTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    CClientDC dcScreen(nullptr);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen) && bitmap.CreateCompatibleBitmap(&dcScreen, 200, 40));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    for (const DWORD dwKind : {DWORD(SS_LEFT), DWORD(SS_CENTER), DWORD(SS_ICON)}) {
        // The whole type field is cleared before the new kind is set, because the kinds overlap in
        // their bits; SS_LEFT is 0 and comes from the clearing alone.
        m_label.ModifyStyle(SS_TYPEMASK, dwKind);
        pTheme->m_painted.clear();
        m_label.SendMessage(WM_PRINTCLIENT, WPARAM(dc.m_hDC), PRF_CLIENT);
        EXPECT_EQ(std::count(pTheme->m_painted.begin(), pTheme->m_painted.end(), &m_label), 1)
            << "style " << dwKind;
        EXPECT_TRUE(pTheme->m_barHooks.empty()) << "style " << dwKind;
    }
    dc.SelectObject(pOld);
    // The fixture does not reset the theme, so the test has to do it itself before later tests
    // run.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
}

TEST_F(LabelTest, DisabledLabelWithoutColoursTakesTheThemesDisabledText)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pTheme, nullptr);
    // No disabled colour has been set yet, so the theme's colour is used; once one is set, it wins
    // over the theme.
    EXPECT_EQ(m_label.GetEffectiveTextColor(false), pTheme->ColorByIndex(1017));
    m_label.SetTextColor(false, RGB(1, 2, 3));
    EXPECT_EQ(m_label.GetEffectiveTextColor(false), RGB(1, 2, 3));
}

TEST_F(LabelTest, ABackgroundImageReplacesTheTextInEveryMode)
{
    constexpr COLORREF kBackground = RGB(255, 255, 255), kImage = RGB(0, 128, 0);
    m_label.SetBackgroundColor(kBackground);
    m_label.SetTextColor(true, RGB(0, 0, 0));
    // Wide black letters on white give black pixels when the text is painted, and the image
    // contains none.
    m_label.SetWindowText(L"WWWWWWWWWW");
    CVzBitmap image;
    ASSERT_TRUE(image.CreateFilled(kImage, SIZE{4, 4}));
    ASSERT_TRUE(m_label.SetBitmap(&image));
    // Mode 7 is none of the named options: neither the image nor the text may appear then.
    for (int mode : {CVzLabel::kImageNatural, CVzLabel::kImageTiled, CVzLabel::kImageStretched, CVzLabel::kImageFit,
                     CVzLabel::kImageCover, 7}) {
        m_label.SetBitmapOption(mode);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_label.m_hWnd, capture, TRUE));
        int black = 0, green = 0;
        for (DWORD pixel : capture.pixels) {
            black += (pixel & 0xFFFFFF) == 0;
            // The mask removes the top byte, which is not part of the colour. 0x008000 reads the
            // same in RGB and BGR order, so the byte order of the capture does not matter.
            green += (pixel & 0xFFFFFF) == 0x008000;
        }
        EXPECT_EQ(black, 0) << "mode " << mode;
        EXPECT_EQ(green > 0, mode != 7) << "mode " << mode;
    }
    // Without the image the same label has to show black again; otherwise the zero counts above
    // could come from a text that never paints black.
    m_label.SetBitmap(nullptr);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_label.m_hWnd, capture, TRUE));
    int black = 0;
    for (DWORD pixel : capture.pixels)
        black += (pixel & 0xFFFFFF) == 0;
    EXPECT_GT(black, 0) << "the text is back";
}

} // namespace
