// The themed edit: Alt+digits entry, clipboard keys in read-only and writable edits, cue text, theme
// colours, the standard edit commands' states, the tool tip, and the frame under an open toolkit menu.
#include "tests/toolkit/controls/edits/EditTestSupport.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/TestPaths.h"

#include "framework/include/afxres.h"
#include <gtest/gtest.h>

namespace {

using EditTest::TextOf;

using KeySequence = std::vector<std::pair<WORD, bool>>;

// Builds key events as pairs of key and down flag: digits 6 and 5 give six events, Alt down, 6
// down and up, 5 down and up, Alt up.
KeySequence AltWith(std::initializer_list<WORD> digits)
{
    KeySequence keys = {{VK_MENU, true}};
    for (WORD nKey : digits) {
        keys.emplace_back(nKey, true);
        keys.emplace_back(nKey, false);
    }
    // Alt is released last, because the digits count as a character code only while it is held.
    keys.emplace_back(VK_MENU, false);
    return keys;
}

TEST(AltCodeTest, CodesStopGrowingPastTheLastCharacter)
{
    UINT nCode = 0;
    // Ten nines already exceed a 32-bit UINT, so forty would wrap around many times if the code
    // kept growing.
    for (int i = 0; i < 40; ++i)
        nCode = CVzEditBase::AccumulateAltCode(nCode, 9);
    // The result must stay above 0xFFFF, so that a code that is too long can still be told from a
    // real character.
    EXPECT_GT(nCode, 0xFFFFu);
    // A code of at most 0xFFFF may take one more digit, so the largest possible value is 65535 *
    // 10 + 9 = 655359, just under this bound. Nines pass the limit at 99999.
    EXPECT_LT(nCode, 0xFFFFu * 10 + 10) << "no wrap-around after many digits";
    // Digits come in from the left: 0 * 10 + 6 = 6, then 6 * 10 + 5 = 65, the code of "A".
    EXPECT_EQ(CVzEditBase::AccumulateAltCode(CVzEditBase::AccumulateAltCode(0, 6), 5), 65u);
    EXPECT_EQ(CVzEditBase::AltEntryDigit(VK_NUMPAD7, true), 7);
    EXPECT_EQ(CVzEditBase::AltEntryDigit(VK_HOME, false), 7) << "keypad Home with Num Lock off";
    // With the flag set, Home is no digit and gives -1, while the keypad 7 and the top-row 3 above
    // and below are digits even then.
    EXPECT_EQ(CVzEditBase::AltEntryDigit(VK_HOME, true), -1);
    EXPECT_EQ(CVzEditBase::AltEntryDigit('3', true), 3);
}

TEST(EditBaseInputTest, AltDigitsEnterACharacter)
{
    struct AltRow
    {
        const char* pszName;
        KeySequence keys;
        bool bReadOnly;
        bool bEntryEnabled;
        LPCTSTR lpszExpected;
    };
    // Code 65 enters "A" only in a writable edit with the entry enabled. Code 0 enters nothing,
    // and neither do eleven nines, which must not be cut down to some character within the range.
    const std::vector<AltRow> rows = {
        {"Alt 6 5", AltWith({VK_NUMPAD6, VK_NUMPAD5}), false, true, _T("A")},
        {"Alt 0", AltWith({VK_NUMPAD0}), false, true, _T("")},
        {"read-only", AltWith({VK_NUMPAD6, VK_NUMPAD5}), true, true, _T("")},
        {"entry off", AltWith({VK_NUMPAD6, VK_NUMPAD5}), false, false, _T("")},
        {"past the last character",
         AltWith({VK_NUMPAD9, VK_NUMPAD9, VK_NUMPAD9, VK_NUMPAD9, VK_NUMPAD9, VK_NUMPAD9, VK_NUMPAD9,
                  VK_NUMPAD9, VK_NUMPAD9, VK_NUMPAD9, VK_NUMPAD9}),
         false, true, _T("")},
    };
    // A new host and edit for each row, so that no text or option carries over to the next.
    for (const AltRow& row : rows) {
        EditTest::CHost host;
        CVzEdit edit;
        ASSERT_TRUE(host.Add(edit, 0, row.bReadOnly ? ES_READONLY : 0));
        // The first argument names the options to take away, the second those to add.
        if (!row.bEntryEnabled)
            edit.ModifyOptions(CVzEditBase::kOptAltNumEntry, 0);
        EditTest::FocusForInput(edit);
        WindowTest::SendKeys(row.keys);
        EXPECT_EQ(TextOf(edit), CString(row.lpszExpected)) << row.pszName;
        // This handle is shared by all the edits. It must be cleared even where the entry was
        // refused, or it would outlive this row's edit.
        EXPECT_EQ(CVzEditBase::g_hWndAltNumEntry, HWND(NULL)) << row.pszName;
    }
}

TEST(EditBaseInputTest, ReadOnlyEditsCopyButNeverChange)
{
    EditTest::CHost host;
    CVzEdit readOnly, writable;
    ASSERT_TRUE(host.Add(readOnly, 0, ES_READONLY, _T("fixed")));
    ASSERT_TRUE(host.Add(writable, 1, 0, _T("moving")));

    EditTest::FocusForInput(readOnly);
    readOnly.SetSel(0, -1);
    // Differs from the edit's text, so that "fixed" on the clipboard can come only from the
    // Ctrl+X.
    ASSERT_TRUE(EditTest::SetClipboardText(_T("other")));
    WindowTest::SendChord({VK_CONTROL, 'X'});
    EXPECT_EQ(EditTest::GetClipboardText(), CString(_T("fixed"))) << "Ctrl+X copies";
    EXPECT_EQ(TextOf(readOnly), CString(_T("fixed")));
    WindowTest::SendChord({'Q'});
    WindowTest::SendChord({VK_SHIFT, VK_INSERT});
    WindowTest::SendChord({VK_SHIFT, VK_DELETE});
    EXPECT_EQ(TextOf(readOnly), CString(_T("fixed")));

    // The clipboard still holds "fixed" from the Ctrl+X, so it is set anew before Ctrl+C is tried.
    ASSERT_TRUE(EditTest::SetClipboardText(_T("other")));
    // Characters 1 and 2 of "fixed", which are "ix".
    readOnly.SetSel(1, 3);
    WindowTest::SendChord({VK_CONTROL, 'C'});
    EXPECT_EQ(EditTest::GetClipboardText(), CString(_T("ix")));

    EditTest::FocusForInput(writable);
    writable.SetSel(0, 2);
    WindowTest::SendChord({VK_CONTROL, 'X'});
    EXPECT_EQ(EditTest::GetClipboardText(), CString(_T("mo")));
    EXPECT_EQ(TextOf(writable), CString(_T("ving")));
    // The cut left the caret at the start of "ving", so pasting "mo" there restores "moving".
    WindowTest::SendChord({VK_SHIFT, VK_INSERT});
    EXPECT_EQ(TextOf(writable), CString(_T("moving")));
}

// Pixels of the theme's grey text inside the edit's client area, as the screen shows them.
int CueTextPixels(CVzEdit& edit)
{
    ::RedrawWindow(edit.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    // ASSERT_TRUE returns without a value, which a function returning int can't do, so a failed
    // capture is only recorded here.
    EXPECT_TRUE(WindowTest::CaptureScreen(edit.m_hWnd, capture));
    // Only exact matches count. Pixels blended by font smoothing are missed, so the callers
    // compare the count with 0 and not with a fixed number.
    const COLORREF clrGrey = g_PaintManagerHolder.GetPaintManager()->ColorByIndex(COLOR_GRAYTEXT);
    int nCount = 0;
    for (int y = 0; y < capture.nHeight; ++y)
        for (int x = 0; x < capture.nWidth; ++x)
            nCount += capture.Pixel(x, y) == clrGrey;
    return nCount;
}

TEST(EditBaseLookTest, CueTextShowsOnlyWhileEmptyAndUnfocused)
{
    EditTest::CHost host;
    // The second edit is there to take the focus away from the first.
    CVzEdit edit, other;
    ASSERT_TRUE(host.Add(edit, 0));
    ASSERT_TRUE(host.Add(other, 1));
    edit.SetCueText(_T("Search here"));
    EditTest::FocusForInput(other);
    EXPECT_GT(CueTextPixels(edit), 0);
    EditTest::FocusForInput(edit);
    EXPECT_EQ(CueTextPixels(edit), 0) << "focused";
    // Sent straight to the edit to give it text. Once the focus has moved away, holding text is
    // all that differs from the first check, where the cue showed.
    edit.SendMessage(WM_CHAR, 'x', 1);
    EditTest::FocusForInput(other);
    EXPECT_EQ(CueTextPixels(edit), 0) << "holding text";
}

TEST(EditBaseLookTest, CueTextKeepsItsLineBreaksFromTheTopOfTheEdit)
{
    EditTest::CHost host;
    CVzEdit edit, other;
    ASSERT_TRUE(host.Add(edit, 0, ES_MULTILINE));
    ASSERT_TRUE(host.Add(other, 6));
    // Makes the edit tall enough for both lines, and for a centred text to start clearly lower
    // than one at the top.
    edit.MoveWindow(8, 8, 220, 120);
    edit.SetCueText(_T("First line\r\nSecond line"));
    EditTest::FocusForInput(other);
    ::RedrawWindow(edit.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    WindowTest::PumpUntilIdle();

    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(edit.m_hWnd, capture));
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/edits_cue_lines.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
    // The capture starts at the window's corner, so the client area's offset within the window is
    // needed to find its pixels.
    CRect rcWindow, rcClient;
    edit.GetWindowRect(&rcWindow);
    edit.GetClientRect(&rcClient);
    edit.ClientToScreen(&rcClient);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    const COLORREF clrGrey = pTheme->ColorByIndex(COLOR_GRAYTEXT);
    // The first and last client rows with a grey pixel; -1 means none was found.
    int nFirstRow = -1, nLastRow = -1;
    for (int y = 0; y < rcClient.Height(); ++y) {
        for (int x = 0; x < rcClient.Width(); ++x) {
            if (capture.Pixel(rcClient.left - rcWindow.left + x, rcClient.top - rcWindow.top + y) != clrGrey)
                continue;
            // The first row is set once, while the last is overwritten by each later row that has
            // grey in it.
            nFirstRow = nFirstRow < 0 ? y : nFirstRow;
            nLastRow = y;
            // One grey pixel settles the row.
            break;
        }
    }
    // Measures the theme's normal font in italics, the font the expected line height is based on.
    // A cue text drawn in another font would shift the limits below.
    LOGFONT lf = {};
    pTheme->fontNormal.GetLogFont(&lf);
    lf.lfItalic = TRUE;
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CClientDC dc(&edit);
    CFont* pOld = dc.SelectObject(&font);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    // The DC gets its own font back, so that neither it nor the font is released while the two are
    // still joined.
    dc.SelectObject(pOld);
    // The text starts one pixel below the client area's top edge.
    const int nSecondLineTop = 1 + tm.tmHeight;
    // Must come first: a row of -1 would pass the next check.
    ASSERT_GE(nFirstRow, 0) << "no cue text painted";
    // With a line height of 16, for example, the second line starts at row 17: the first grey row
    // must lie above it, and the last from 17 to 32. Two lines centred in an edit of this height
    // would start near row 40.
    EXPECT_LT(nFirstRow, nSecondLineTop) << "the first line starts at the top, not centred";
    EXPECT_GE(nLastRow, nSecondLineTop) << "the line break starts a second line";
    EXPECT_LT(nLastRow, nSecondLineTop + tm.tmHeight);
}

TEST(EditBaseLookTest, ColoursComeFromTheThemeUnlessSet)
{
    EditTest::CHost host;
    CVzEdit edit;
    ASSERT_TRUE(host.Add(edit, 0, 0, _T("text")));
    // Windows asks the parent for a disabled edit's colours with WM_CTLCOLORSTATIC, the message
    // sent below.
    edit.EnableWindow(FALSE);
    CClientDC dc(&edit);
    // Asks the parent as the system does before painting. The answer comes in two parts: the brush
    // is returned, and the text and background colours are set on the DC.
    const auto ask = [&]() {
        return reinterpret_cast<HBRUSH>(host.Window().SendMessage(WM_CTLCOLORSTATIC,
                                                                  reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                                  reinterpret_cast<LPARAM>(edit.m_hWnd)));
    };
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    // This call also sets the DC's colours, which the next two checks read.
    ASSERT_NE(ask(), HBRUSH(NULL));
    EXPECT_EQ(dc.GetBkColor(), pTheme->ColorByIndex(1000));
    EXPECT_EQ(dc.GetTextColor(), pTheme->ColorByIndex(1017));

    edit.SetBackgroundColor(RGB(1, 2, 3));
    const HBRUSH hBrush = ask();
    EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
    // A new brush at each request would use up GDI handles as the edit repaints.
    EXPECT_EQ(ask(), hBrush) << "the brush is made once per colour";
    LOGBRUSH logBrush = {};
    ::GetObject(hBrush, sizeof(logBrush), &logBrush);
    EXPECT_EQ(logBrush.lbColor, RGB(1, 2, 3));
}

// Records what a command handler asks of the item.
class CRecordingCmdUI : public CCmdUI
{
public:
    // Only notes the state. The base class would act on a menu or control, and the test attaches
    // none.
    void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
    // Stays -1 when no handler sets a state, so that it matches neither enabled nor disabled.
    int m_nEnabled = -1;
};

TEST(EditBaseCommandTest, EditCommandStatesFollowSelectionReadOnlyAndClipboard)
{
    struct StateRow
    {
        UINT nID;
        bool bReadOnly;
        int nStart;
        int nEnd;
        bool bExpected;
    };
    // The edit holds "text". Copy needs a selection; cut needs a writable edit as well. Paste
    // needs a writable edit and text on the clipboard. Select All is off when 0 to 4, the whole
    // text, is already selected, and Undo is off because nothing has been changed yet.
    const StateRow rows[] = {
        {ID_EDIT_COPY, true, 0, 2, true},        {ID_EDIT_COPY, false, 1, 1, false},
        {ID_EDIT_CUT, true, 0, 2, false},        {ID_EDIT_CUT, false, 0, 2, true},
        {ID_EDIT_CLEAR, false, 2, 2, false},     {ID_EDIT_PASTE, true, 0, 0, false},
        {ID_EDIT_PASTE, false, 0, 0, true},      {ID_EDIT_SELECT_ALL, false, 0, 4, false},
        {ID_EDIT_SELECT_ALL, false, 1, 2, true}, {ID_EDIT_UNDO, false, 0, 0, false},
    };
    // Without text on the clipboard, the row that expects paste to be enabled would fail.
    ASSERT_TRUE(EditTest::SetClipboardText(_T("clip")));
    EditTest::CHost host;
    CVzEdit edit;
    ASSERT_TRUE(host.Add(edit, 0, 0, _T("text")));
    for (const StateRow& row : rows) {
        edit.SetReadOnly(row.bReadOnly);
        edit.SetSel(row.nStart, row.nEnd);
        CRecordingCmdUI state;
        state.m_nID = row.nID;
        // The command's own route: the handler is found by the ID and fills in the state object.
        // TRUE means that one was found.
        ASSERT_TRUE(edit.OnCmdMsg(row.nID, int(CN_UPDATE_COMMAND_UI), &state, NULL));
        EXPECT_EQ(state.m_nEnabled, row.bExpected ? 1 : 0) << "command " << std::hex << row.nID;
    }
    edit.SetReadOnly(FALSE);
    edit.SetSel(0, 2);
    // CN_COMMAND carries the command out instead of asking for its state: cutting "te" leaves
    // "xt", and Select All then gives 0 to 2. It comes after the rows, since a change to the text
    // would upset the Undo row.
    ASSERT_TRUE(edit.OnCmdMsg(ID_EDIT_CUT, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(TextOf(edit), CString(_T("xt")));
    ASSERT_TRUE(edit.OnCmdMsg(ID_EDIT_SELECT_ALL, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(EditTest::SelectionOf(edit), std::make_pair(0, 2));

    // With the option off, OnCmdMsg returns FALSE, which leaves the command to other handlers.
    edit.ModifyOptions(CVzEditBase::kOptEditCommands, 0);
    CRecordingCmdUI state;
    state.m_nID = ID_EDIT_COPY;
    EXPECT_FALSE(edit.OnCmdMsg(ID_EDIT_COPY, int(CN_UPDATE_COMMAND_UI), &state, NULL)) << "commands off";
}

TEST(EditBaseLookTest, TooltipHoldsOneToolAndWrapsMultiLineTexts)
{
    EditTest::CHost host;
    CVzEdit edit;
    ASSERT_TRUE(host.Add(edit, 0));
    edit.SetTooltipText(_T(""));
    // No tool tip window is made until there is a text to show.
    EXPECT_EQ(edit.GetTooltip().GetSafeHwnd(), HWND(NULL)) << "an empty text does nothing";
    edit.SetTooltipText(_T("one line"));
    // The second text must replace the first; adding it as another tool would make the count below
    // 2.
    edit.SetTooltipText(_T("two\r\nlines"));
    ASSERT_NE(edit.GetTooltip().GetSafeHwnd(), HWND(NULL));
    EXPECT_EQ(edit.GetTooltip().GetToolCount(), 1);
    // A tool tip control breaks its text into lines only once a maximum width is set.
    EXPECT_EQ(edit.GetTooltip().GetMaxTipWidth(), CVzEditBase::kTooltipMaxWidth);
    CString strText;
    edit.GetTooltip().GetText(strText, &edit, CVzEditBase::kTooltipId);
    EXPECT_EQ(strText, CString(_T("two\r\nlines")));
}

} // namespace

namespace {

// Remembers the focus flag of the last control frame it painted.
class CFrameRecordingTheme : public CVzPaintManagerXP
{
public:
    // Static, so that the test can read it without keeping a pointer to the theme.
    static inline int s_nLastFocus = -1;

    void PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data) override
    {
        // Noted before the base class gets the data, which is passed by reference and could be
        // changed.
        s_nLastFocus = data.m_bFocus;
        CVzPaintManagerXP::PaintControlFrame(dc, data);
    }
};

TEST(EditBaseLookTest, AnOpenToolkitMenuTakesTheFocusedLookAway)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CFrameRecordingTheme));
    EditTest::CHost host;
    CVzEdit edit;
    ASSERT_TRUE(host.Add(edit, 0));
    EditTest::FocusForInput(edit);
    CRect rcFrame;
    edit.GetWindowRect(&rcFrame);
    // Moves the rectangle to the origin and keeps its size, as window coordinates are measured
    // from the window's own corner.
    rcFrame.OffsetRect(-rcFrame.left, -rcFrame.top);
    CClientDC dc(&edit);
    const auto FocusLook = [&] {
        // Reset each time, so that a call that never reaches the theme gives -1 and not the flag
        // of the call before.
        CFrameRecordingTheme::s_nLastFocus = -1;
        // The arguments are the same in all three calls, so only the menu can change the result.
        CVzEditBase::stat_PaintFrame(true, false, &edit, &edit, rcFrame, &dc);
        return CFrameRecordingTheme::s_nLastFocus;
    };
    EXPECT_EQ(FocusLook(), 1);
    CVzPopupMenuWnd* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(edit.m_hWnd));
    ASSERT_TRUE(pMenu->ItemInsertSpecial(1, -1, _T("Item")));
    // Returns while the menu is still open, so the checks below run with it on the screen.
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_NO_ANIMATION, 100, 100));
    // Rules out a lost focus as the reason for the change in look.
    EXPECT_EQ(::GetFocus(), edit.m_hWnd) << "the menu leaves the focus where it was";
    EXPECT_EQ(FocusLook(), 0);
    // Closing the menu must bring the focused look back, with no new focus change to cause it.
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    EXPECT_EQ(FocusLook(), 1);
    // The theme is global, so the recording one is taken out again before other tests paint.
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

} // namespace
