// A picture of every edit kind as the screen shows it, written under the build tree.
#include "tests/toolkit/controls/edits/EditTestSupport.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/edits/VzEditHotKeyBase.h"
#include "toolkit/controls/edits/VzEditMasked.h"
#include "toolkit/controls/edits/VzEditSystemCurrency.h"
#include "toolkit/controls/edits/VzEditSystemNumber.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

namespace {

// The English locale comes first because the expected texts have its separators and dollar sign.
// The host is declared before the edits, so the edits are destroyed while their parent window
// still exists.
TEST(EditGalleryTest, EveryEditKindPaints)
{
    EditTest::CScopedLocale english(0x0409);
    EditTest::CHost host;
    CVzEdit plain, cue, readOnly, disabled;
    CVzEditSystemNumber number;
    CVzEditSystemCurrency currency;
    CVzEditMasked masked;
    CVzEditHotKeyBase hotKey;
    ASSERT_TRUE(host.Add(plain, 0, 0, _T("Plain text")));
    ASSERT_TRUE(host.Add(cue, 1));
    cue.SetCueText(_T("Cue text"));
    ASSERT_TRUE(host.Add(readOnly, 2, ES_READONLY, _T("Read-only")));
    ASSERT_TRUE(host.Add(disabled, 3, 0, _T("Disabled")));
    disabled.EnableWindow(FALSE);
    ASSERT_TRUE(host.Add(number, 4));
    // With true the value is shown without trailing zeros: the text checked below ends in .5 and
    // not in .50.
    number.SetValue(-1234567.5, true);
    ASSERT_TRUE(host.Add(currency, 5));
    currency.SetValue(98765.43, true);
    ASSERT_TRUE(host.Add(masked, 6));
    masked.SetMask(_T("(###) ###-####"));
    // The caret goes behind the opening bracket, to the first place a digit can fill, so the
    // picture shows a partly filled mask.
    masked.SetSel(1, 1);
    masked.SendMessage(WM_CHAR, '5', 1);
    ASSERT_TRUE(host.Add(hotKey, 7));
    const ACCEL shortcut = {FVIRTKEY | FCONTROL | FSHIFT, VK_F5, 0};
    hotKey.SetAccel(shortcut);
    // Takes the focus away from the edits, so that no blinking caret can make one picture differ
    // from the next.
    host.Window().SetFocus();

    ::RedrawWindow(host.Window().m_hWnd, NULL, NULL,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // RDW_UPDATENOW has painted the windows already; this handles whatever messages are still
    // queued before the screen is read.
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(EditTest::TextOf(number), CString(_T("-1,234,567.5")));
    EXPECT_EQ(EditTest::TextOf(currency), CString(_T("$98,765.43")));
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(host.Window().m_hWnd, capture));
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/edits.png");
    ASSERT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end())));
}

} // namespace
