// The toolkit message box run modally through ShowVzMsgBox and ended by posted keys and clicks: button
// sets and default rules, Escape and closing, Enter on Help and Copy, remembered answers in the
// profile, copying, the countdown and the layout of short, long and scrolling texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "tests/toolkit/controls/msgbox/MsgBoxDriver.h"
#include "toolkit/controls/msgbox/VzShowMsgBox.h"
#include "tests/support/WindowTestHarness.h"

using namespace msgbox_test;

namespace {

// No beeps while the tests run.
constexpr UINT kQuiet = CVzMsgBox::kStyleNoSound;

std::vector<int> ButtonIds(const CVzMsgBox& box)
{
    std::vector<int> ids;
    for (INT_PTR i = 0; i < box.GetButtonCount(); ++i)
        ids.push_back(box.GetButton(i)->m_nId);
    return ids;
}

// Gives the child's rectangle in the box's client coordinates, so it can be compared with
// GetClientRect. Both corners are mapped in one call as two points.
CRect ChildRect(const CVzMsgBox& box, HWND hWndChild)
{
    CRect rc;
    ::GetWindowRect(hWndChild, &rc);
    ::MapWindowPoints(NULL, box.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// A null entry name removes the whole section, so answers left by an earlier test or an earlier
// run cannot suppress a box.
void ClearRememberedAnswers()
{
    AfxGetApp()->WriteProfileString(CVzMsgBox::kProfileSection, NULL, NULL);
}

// Runs the work on a worker thread to its end; this thread keeps its messages moving while it waits.
bool RunOnWorker(const std::function<void()>& work)
{
    // A manual-reset event that starts unsignalled; it stays set once the work is done, however
    // late this thread looks at it.
    const HANDLE hDone = ::CreateEvent(NULL, TRUE, FALSE, NULL);
    if (hDone == NULL)
        return false;
    std::thread worker([&] {
        work();
        ::SetEvent(hDone);
    });
    // The second result value means that messages are waiting, not that the work is done. They
    // have to be pumped because the worker may send messages to windows of this thread and would
    // otherwise block while this thread waits for it. Any other result leaves the loop, and join
    // still waits for the thread's real end.
    while (::MsgWaitForMultipleObjects(1, &hDone, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        WindowTest::PumpUntilIdle();
    worker.join();
    ::CloseHandle(hDone);
    return true;
}

// ---- button sets ----

struct ButtonSetCase
{
    const char* name;
    UINT nStyle;
    UINT nStyleEx;
    std::vector<int> ids;
    // The id Enter should give at first. MB_DEFBUTTONn counts positions in the finished button
    // list, so a Copy button placed first shifts it: with MB_DEFBUTTON2 the list Copy, OK, Cancel
    // yields OK.
    int nDefaultId;
    // The id for Escape and closing: Cancel where the set has it, OK where that is the only
    // answer, and -1 where neither applies, as with Yes and No.
    int nEscapeId;
    bool bIcon;
};

TEST(MsgBox, ButtonSetsDefaultsAndIconsFollowTheStyle)
{
    const ButtonSetCase cases[] = {
        {"style 0 gets the exclamation icon", 0, 0, {IDOK}, IDOK, IDOK, true},
        {"no default icon", 0, CVzMsgBox::kExNoDefaultIcon, {IDOK}, IDOK, IDOK, false},
        {"ok cancel", MB_OKCANCEL, 0, {IDOK, IDCANCEL}, IDOK, IDCANCEL, true},
        {"abort retry ignore has no default icon",
         MB_ABORTRETRYIGNORE,
         0,
         {IDABORT, IDRETRY, IDIGNORE},
         IDABORT,
         -1,
         false},
        {"yes no", MB_YESNO, 0, {IDYES, IDNO}, IDYES, -1, true},
        {"yes no with the to-all buttons",
         MB_YESNO | CVzMsgBox::kStyleYesToAll | CVzMsgBox::kStyleNoToAll,
         0,
         {IDYES, CVzMsgBox::kIdYesToAll, IDNO, CVzMsgBox::kIdNoToAll},
         IDYES,
         -1,
         true},
        {"yes no cancel, second default",
         MB_YESNOCANCEL | MB_DEFBUTTON2,
         0,
         {IDYES, IDNO, IDCANCEL},
         IDNO,
         IDCANCEL,
         true},
        {"fourth default of two keeps the set's",
         MB_OKCANCEL | MB_DEFBUTTON4,
         0,
         {IDOK, IDCANCEL},
         IDOK,
         IDCANCEL,
         true},
        {"unknown default bits choose the first",
         MB_OKCANCEL | 0x600,
         CVzMsgBox::kExCopyButton,
         {IDOK, IDCANCEL, CVzMsgBox::kIdCopy},
         IDOK,
         IDCANCEL,
         true},
        {"copy first counts in the default index",
         MB_OKCANCEL | MB_DEFBUTTON2,
         CVzMsgBox::kExCopyButton | CVzMsgBox::kExCopyButtonFirst,
         {CVzMsgBox::kIdCopy, IDOK, IDCANCEL},
         IDOK,
         IDCANCEL,
         true},
        {"help then copy last",
         MB_OK | MB_HELP,
         CVzMsgBox::kExCopyButton,
         {IDOK, IDHELP, CVzMsgBox::kIdCopy},
         IDOK,
         IDOK,
         true},
        {"retry cancel", MB_RETRYCANCEL | MB_ICONHAND, 0, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL, true},
        {"cancel try continue",
         MB_CANCELTRYCONTINUE,
         0,
         {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
         IDCANCEL,
         IDCANCEL,
         false},
        {"continue abort", 7, 0, {IDCONTINUE, IDABORT}, IDCONTINUE, -1, false},
        {"skip",
         8 | MB_ICONINFORMATION,
         0,
         {CVzMsgBox::kIdSkip, CVzMsgBox::kIdSkipAll, IDCANCEL},
         CVzMsgBox::kIdSkip,
         IDCANCEL,
         true},
        {"ignore", 9, 0, {IDIGNORE, CVzMsgBox::kIdIgnoreAll, IDCANCEL}, IDIGNORE, IDCANCEL, false},
        {"kind 12 is a plain OK", 12, 0, {IDOK}, IDOK, IDOK, false},
    };
    for (const ButtonSetCase& row : cases) {
        SCOPED_TRACE(row.name);
        CVzMsgBox box(NULL, _T("Which one?"), _T("Test"), row.nStyle, 0, NULL, row.nStyleEx);
        // Builds only the button list and icon, without running the box modally, so the style
        // rules are checked without a driver.
        box.InitButtonsAndIcon();
        EXPECT_EQ(ButtonIds(box), row.ids);
        EXPECT_EQ(box.GetDefaultId(), row.nDefaultId);
        EXPECT_EQ(box.GetEscapeId(), row.nEscapeId);
        EXPECT_EQ(!box.GetIconImage().IsEmpty(), row.bIcon);
    }
}

TEST(MsgBox, EnterEndsWithTheDefaultButton)
{
    // The driver has to exist before the box is shown, because ShowVzMsgBox does not return until
    // the box has ended. The steps run inside that call.
    CMsgBoxDriver driver({[&](CVzMsgBox& box) {
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(box.m_hWnd, IDNO)) << "the default button has the focus";
        PostKey(box, VK_RETURN);
    }});
    EXPECT_EQ(ShowVzMsgBox(NULL, _T("Which one?"), NULL, MB_YESNOCANCEL | MB_DEFBUTTON2 | kQuiet), IDNO);
    EXPECT_EQ(driver.BoxesShown(), 1);
}

// ---- closing ----

TEST(MsgBox, WithoutEscapeIdOnlyAButtonEndsTheBox)
{
    UINT nCloseState = 0;
    bool bOpenAfterClosing = false;
    CMsgBoxDriver driver({[&](CVzMsgBox& box) {
                              nCloseState = box.GetSystemMenu(FALSE)->GetMenuState(SC_CLOSE, MF_BYCOMMAND);
                              // Tries three ways out at once: the key, the close message and the
                              // system command. They are queued ahead of the message for the
                              // second step, so that step sees the box after all three were
                              // handled.
                              PostKey(box, VK_ESCAPE);
                              box.PostMessage(WM_CLOSE);
                              box.PostMessage(WM_SYSCOMMAND, SC_CLOSE);
                          },
                          [&](CVzMsgBox& box) {
                              bOpenAfterClosing = box.IsWindowVisible() != FALSE;
                              PostClick(box, IDNO);
                          }});
    EXPECT_EQ(ShowVzMsgBox(NULL, _T("Keep the log?"), NULL, MB_YESNO | kQuiet), IDNO);
    EXPECT_EQ(driver.StepsRun(), 2u);
    // The flag starts false, so this also fails if the box ended before the second step could run.
    EXPECT_TRUE(bOpenAfterClosing);
    EXPECT_TRUE(nCloseState & MF_GRAYED);
}

TEST(MsgBox, EscapeAndClosingEndWithTheEscapeId)
{
    for (const bool bEscapeKey : {true, false}) {
        SCOPED_TRACE(bEscapeKey ? "escape" : "close");
        // Built anew in each pass, so the previous driver's hook is removed before the next box
        // appears.
        CMsgBoxDriver driver({[&](CVzMsgBox& box) {
            if (bEscapeKey)
                PostKey(box, VK_ESCAPE);
            else
                box.PostMessage(WM_CLOSE);
        }});
        EXPECT_EQ(ShowVzMsgBox(NULL, _T("Save?"), NULL, MB_YESNOCANCEL | kQuiet), IDCANCEL);
    }
}

// ---- threads ----

TEST(MsgBox, BoxOnAWorkerThreadBelongsToThatThread)
{
    // The main thread has a main window; a box of a worker thread must not take it as its owner, which
    // would tie the two threads' input together and disable the main window from the worker.
    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, AfxRegisterWndClass(0), _T("Main"), WS_POPUP | WS_VISIBLE, 10, 10, 100,
                                 60, NULL, NULL));
    const HWND hWndMain = mainWnd.m_hWnd;
    CWinApp* pApp = AfxGetApp();
    CWnd* pOldMain = pApp->m_pMainWnd;
    // Makes the test window the application's main window, the one a box without a given parent
    // could be tempted to use as owner.
    pApp->m_pMainWnd = &mainWnd;

    DWORD dwBoxThread = 0, dwWorker = 0;
    HWND hWndOwner = NULL;
    int nResult = 0;
    bool bMainEnabled = false;
    const bool bRan = RunOnWorker([&] {
        dwWorker = ::GetCurrentThreadId();
        // Built inside the worker because the hook covers only the thread that installs it. The
        // step stores its findings in outer variables, which are checked after the worker has been
        // joined.
        CMsgBoxDriver driver({[&](CVzMsgBox& box) {
            dwBoxThread = ::GetWindowThreadProcessId(box.m_hWnd, NULL);
            hWndOwner = ::GetWindow(box.m_hWnd, GW_OWNER);
            bMainEnabled = ::IsWindowEnabled(hWndMain) != FALSE;
            PostClick(box, IDOK);
        }});
        nResult = ShowVzMsgBox(NULL, _T("Logging stopped."), NULL, MB_OK | kQuiet);
    });
    // Put back before the first fatal assertion, which would leave the test early with the
    // application still pointing at a local window.
    pApp->m_pMainWnd = pOldMain;
    mainWnd.DestroyWindow();

    ASSERT_TRUE(bRan);
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dwBoxThread, dwWorker);
    EXPECT_NE(hWndOwner, hWndMain);
    // A box with no owner is accepted too; if there is one, it must belong to the worker's own
    // thread.
    if (hWndOwner != NULL) {
        EXPECT_EQ(::GetWindowThreadProcessId(hWndOwner, NULL), dwWorker);
    }
    EXPECT_TRUE(bMainEnabled) << "the main window stays enabled";
}

// Worker threads that showed a box end cleanly, one after another: the box's dialog leaves nothing of
// its making for the thread's end.
TEST(MsgBox, WorkersThatShowedABoxEndOneAfterAnother)
{
    for (int nRound = 0; nRound < 3; ++nRound) {
        int nResult = 0;
        ASSERT_TRUE(RunOnWorker([&] {
            // The driver is local to the work, so its hook and helper window are removed on the
            // worker before that thread ends.
            CMsgBoxDriver driver({[](CVzMsgBox& box) { PostClick(box, IDOK); }});
            nResult = ShowVzMsgBox(NULL, _T("Logging stopped."), NULL, MB_OK | kQuiet);
        }));
        EXPECT_EQ(nResult, IDOK) << "round " << nRound;
    }
}

// ---- copy and help ----

// Enter on a focused Help or Copy button ends the box with that id, like any other button; the box
// asks to remember its answer, but a remembered 9 or 20 would end every later box with an id no caller
// handles, so the same question is asked again.
TEST(MsgBox, EnterOnHelpOrCopyEndsTheBoxButIsNeverRemembered)
{
    const struct
    {
        const char* name;
        UINT nStyle;
        UINT nStyleEx;
        int nFocusId;
        // Used twice: it ends the first box if Enter failed to, which keeps the test from hanging,
        // and it answers the second box.
        int nOtherId;
        bool bKeyToBox; // the key-down addressed to the box itself rather than to the focused button
    } rows[] = {
        {"copy", MB_OKCANCEL, CVzMsgBox::kExCopyButton, CVzMsgBox::kIdCopy, IDOK, false},
        {"help", MB_YESNO | MB_HELP, 0, IDHELP, IDNO, false},
        {"copy, key to the box", MB_OKCANCEL, CVzMsgBox::kExCopyButton, CVzMsgBox::kIdCopy, IDOK, true},
        {"help, key to the box", MB_YESNO | MB_HELP, 0, IDHELP, IDNO, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share text, help id and unique id, and the key under which an answer is stored
        // is built from just these. Without clearing, an answer from one row could hide the box in
        // the next.
        ClearRememberedAnswers();
        const CString strText = _T("Calibrate now?");
        const UINT nStyle = row.nStyle | CVzMsgBox::kStyleRemember | kQuiet;
        {
            // The scope removes the first driver before the second one is built; with both alive
            // the box count below would be doubled.
            bool bChecked = false;
            CMsgBoxDriver driver({[&](CVzMsgBox& box) {
                                      bChecked = ::IsDlgButtonChecked(box.m_hWnd, CVzMsgBox::kIdCheckBox) ==
                                                 BST_CHECKED;
                                      ::SetFocus(::GetDlgItem(box.m_hWnd, row.nFocusId));
                                      // PostKey picks the window with the focus, which was just
                                      // set to the button. Posting to the box directly tests the
                                      // other route, where the box itself has to find out which
                                      // button is focused.
                                      if (row.bKeyToBox)
                                          ::PostMessage(box.m_hWnd, WM_KEYDOWN, VK_RETURN, 1);
                                      else
                                          PostKey(box, VK_RETURN);
                                  },
                                  // Only reached when Enter left the box open.
                                  [&](CVzMsgBox& box) { PostClick(box, row.nOtherId); }});
            EXPECT_EQ(ShowVzMsgBox(NULL, strText, NULL, nStyle, 5, _T("enter"), row.nStyleEx), row.nFocusId);
            EXPECT_EQ(driver.StepsRun(), 1u) << "Enter on the focused button ends the box";
            EXPECT_TRUE(bChecked) << "the box asked to remember its answer";
        }
        // Had the first answer been stored, this call would return it at once, without a box and
        // without running the step. Both the result and the box count would then differ.
        CMsgBoxDriver again({[&](CVzMsgBox& box) { PostClick(box, row.nOtherId); }});
        EXPECT_EQ(ShowVzMsgBox(NULL, strText, NULL, nStyle, 5, _T("enter"), row.nStyleEx), row.nOtherId);
        EXPECT_EQ(again.BoxesShown(), 1) << "the same question is asked again";
    }
    ClearRememberedAnswers();
}

// Enter with the "do not show again" check box focused ends the box with the default button and leaves
// the check as it was, so the answer is remembered as checked.
TEST(MsgBox, EnterOnTheCheckBoxEndsWithTheDefaultAndKeepsTheCheck)
{
    ClearRememberedAnswers();
    const CString strText = _T("Restart the logger?");
    CMsgBoxDriver driver({[&](CVzMsgBox& box) {
                              ::SetFocus(::GetDlgItem(box.m_hWnd, CVzMsgBox::kIdCheckBox));
                              // Goes to the check box, which has the focus. A plain button press
                              // there would toggle the check, and the stored value read further
                              // down would be missing.
                              PostKey(box, VK_RETURN);
                          },
                          // Only reached when Enter left the box open.
                          [&](CVzMsgBox& box) { PostClick(box, IDNO); }});
    EXPECT_EQ(
        ShowVzMsgBox(NULL, strText, NULL, MB_YESNO | CVzMsgBox::kStyleRemember | kQuiet, 0, _T("check")),
        IDYES);
    EXPECT_EQ(driver.StepsRun(), 1u) << "Enter ends the box";
    // Never shown; it only computes the storage key. Style and caption are not part of the key, so
    // zero and null do here, but text, help id and unique id must match the box above.
    CVzMsgBox probe(NULL, strText, NULL, 0, 0, _T("check"), 0);
    EXPECT_EQ(int(AfxGetApp()->GetProfileInt(CVzMsgBox::kProfileSection, probe.BuildRememberKey(), -1)),
              IDYES)
        << "the check box stayed checked";
    ClearRememberedAnswers();
}

TEST(MsgBox, ControlCCopiesUnlessSwitchedOff)
{
    for (const bool bKeysOff : {false, true}) {
        SCOPED_TRACE(bKeysOff ? "keys off" : "keys on");
        // A known text in the clipboard makes "nothing was copied" visible: with the keys switched
        // off it must still be there afterwards.
        ASSERT_TRUE(SetClipboardText(_T("before")));
        CString strCopied;
        CMsgBoxDriver driver({[&](CVzMsgBox& box) {
                                  // Ctrl must be down in the key state when the posted C is
                                  // handled, not merely when it is posted. It is therefore
                                  // released in the next step, which runs after that, and before
                                  // Enter is posted.
                                  SetControlKeyDown(true);
                                  PostKey(box, 'C');
                              },
                              [&](CVzMsgBox& box) {
                                  SetControlKeyDown(false);
                                  strCopied = ClipboardText();
                                  PostKey(box, VK_RETURN);
                              }});
        ShowVzMsgBox(NULL, _T("Line one\nLine two"), NULL, MB_OK | kQuiet, 0, NULL,
                     bKeysOff ? CVzMsgBox::kExNoCopyKeys : 0);
        EXPECT_EQ(strCopied, bKeysOff ? CString(_T("before")) : CString(_T("Line one\nLine two")));
    }
}

// A box whose help operation only counts, as a subclass replaces it.
class CCountingHelpBox : public CVzMsgBox
{
public:
    using CVzMsgBox::CVzMsgBox;
    // Replaces the help operation, so the test can count requests without opening any help.
    void ShowHelp() override { ++m_nHelpCalls; }
    int m_nHelpCalls = 0;
};

TEST(MsgBox, HelpComesFromTheHelpButtonAndFromF1OnlyWhenAskedFor)
{
    struct Case
    {
        const char* name;
        UINT nStyleEx;
        bool bClickHelp;
        int nHelpCalls;
    };
    const Case cases[] = {
        {"F1 without the help key", 0, false, 0},
        {"F1 with the help key", CVzMsgBox::kExHelpKey, false, 1},
        {"a click on Help", 0, true, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Made directly because the test needs its own subclass, which ShowVzMsgBox could not
        // supply. The class declares no runtime class of its own and so passes the driver's check
        // as a CVzMsgBox.
        CCountingHelpBox box(NULL, _T("Zero the sensor?"), NULL, MB_YESNO | MB_HELP | kQuiet, 7, NULL,
                             row.nStyleEx);
        // Starts at -1, a value no row expects, so a second step that did not run cannot pass for
        // "no help calls".
        int nCallsWhileOpen = -1;
        CMsgBoxDriver driver({[&](CVzMsgBox& shown) {
                                  if (row.bClickHelp)
                                      PostClick(shown, IDHELP);
                                  else
                                      PostKey(shown, VK_F1);
                              },
                              [&](CVzMsgBox& shown) {
                                  // Read while the box is still open, which ties the count to the
                                  // key or click of the first step and not to the closing.
                                  nCallsWhileOpen = box.m_nHelpCalls;
                                  PostClick(shown, IDNO);
                              }});
        EXPECT_EQ(box.DoModal(), IDNO);
        EXPECT_EQ(driver.StepsRun(), 2u) << "help does not end the box";
        EXPECT_EQ(nCallsWhileOpen, row.nHelpCalls);
    }
}

// ---- remembered answers ----

TEST(MsgBox, RememberedAnswerIsReturnedWithoutABox)
{
    ClearRememberedAnswers();
    const CString strText = _T("Overwrite the meter's settings?");
    {
        CMsgBoxDriver driver({[&](CVzMsgBox& box) {
            // With kStyleRemember the check box starts checked, so the answer is stored without
            // any further action by the user.
            EXPECT_EQ(::IsDlgButtonChecked(box.m_hWnd, CVzMsgBox::kIdCheckBox), UINT(BST_CHECKED));
            PostClick(box, IDNO);
        }});
        EXPECT_EQ(
            ShowVzMsgBox(NULL, strText, NULL, MB_YESNO | CVzMsgBox::kStyleRemember | kQuiet, 7, _T("write")),
            IDNO);
        EXPECT_EQ(driver.BoxesShown(), 1);
    }
    // The rows change one part of the key at a time. Turning the final "?" at index 30 into "!"
    // lowers the checksum by 30 * (63 - 33) = 900, so the question counts as a new one.
    const struct
    {
        const char* name;
        CString strText;
        UINT nHelpId;
        int nBoxes;
    } rows[] = {
        {"same question", strText, 7, 0},
        {"other help id", strText, 8, 1},
        {"one character changed", _T("Overwrite the meter's settings!"), 7, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Answers Yes where the stored answer is No, so the result alone tells whether a box was
        // shown. The step does not run for the remembered question.
        CMsgBoxDriver driver({[&](CVzMsgBox& box) { PostClick(box, IDYES); }});
        const int nResult = ShowVzMsgBox(
            NULL, row.strText, NULL, MB_YESNO | CVzMsgBox::kStyleRemember | kQuiet, row.nHelpId, _T("write"));
        EXPECT_EQ(driver.BoxesShown(), row.nBoxes);
        EXPECT_EQ(nResult, row.nBoxes == 0 ? IDNO : IDYES);
    }
}

TEST(MsgBox, UncheckedBoxRemembersNothing)
{
    ClearRememberedAnswers();
    CMsgBoxDriver driver({[&](CVzMsgBox& box) {
        EXPECT_EQ(::IsDlgButtonChecked(box.m_hWnd, CVzMsgBox::kIdCheckBox), UINT(BST_UNCHECKED));
        PostClick(box, IDOK);
    }});
    EXPECT_EQ(ShowVzMsgBox(NULL, _T("Done."), NULL, MB_OK | CVzMsgBox::kStyleRememberQuestion | kQuiet, 0,
                           NULL, CVzMsgBox::kExCheckBoxUnchecked),
              IDOK);
    CVzMsgBox probe(NULL, _T("Done."), NULL, 0, 0, NULL, 0);
    // The default of -1 comes back only when no entry was written under this key.
    EXPECT_EQ(int(AfxGetApp()->GetProfileInt(CVzMsgBox::kProfileSection, probe.BuildRememberKey(), -1)), -1);
}

TEST(MsgBox, RememberKeyText)
{
    // Sum of index times code unit, wrapping in 32 bits: a second computation in 64 bits.
    const auto peerChecksum = [](const CString& strText) {
        int64_t nSum = 0;
        // Indexes count from 0, so the first character adds nothing: "abc" gives 0 * 97 + 1 * 98 +
        // 2 * 99 = 296, the number in the first expected key.
        for (int i = 0; i < strText.GetLength(); ++i)
            nSum = (nSum + int64_t(i) * int64_t(WORD(strText[i]))) & 0xFFFFFFFF;
        // Reads the low 32 bits as a signed number: from 0x80000000 on, 2^32 is subtracted, so
        // 0xFFFFFFFF becomes -1.
        return nSum >= 0x80000000 ? int(nSum - 0x100000000) : int(nSum);
    };
    // Large code units at high indexes make the sum pass 2^32 many times, which a short text could
    // not do. The check below makes sure that the result is negative, so the key's sign is tested
    // as well.
    CString strLong;
    for (int i = 0; i < 3000; ++i)
        strLong += wchar_t(0xFFF0 + i % 15);
    ASSERT_LT(peerChecksum(strLong), 0) << "the long text must wrap into the negative range";
    // A null and an empty unique id give the same key, and an empty text has the checksum 0. The
    // caption passed to the box must not show up in any key.
    const struct
    {
        LPCTSTR lpszText;
        LPCTSTR lpszUniqueId;
        UINT nHelpId;
        CString strKey;
    } rows[] = {
        {_T("abc"), NULL, 0, _T("msgbox-not-unique-helpid-0-chksum-296")},
        {_T("abc"), _T(""), 0, _T("msgbox-not-unique-helpid-0-chksum-296")},
        {_T(""), _T("port"), 12, _T("msgbox-port-helpid-12-chksum-0")},
        {strLong, _T("long"), 1,
         _T("msgbox-long-helpid-1-chksum-") +
             [&] {
                 CString s;
                 s.Format(_T("%d"), peerChecksum(strLong));
                 return s;
             }()},
    };
    for (const auto& row : rows) {
        CVzMsgBox box(NULL, row.lpszText, _T("ignored caption"), 0, row.nHelpId, row.lpszUniqueId, 0);
        EXPECT_EQ(box.BuildRememberKey(), row.strKey);
    }
}

// ---- countdown ----

TEST(MsgBox, CountdownEndsWithTheDefaultButton)
{
    std::vector<CString> captions;
    const auto tick = [&](CVzMsgBox& box) {
        // Sent and not posted, so the box has dealt with the tick before the caption is read on
        // the next line.
        box.SendMessage(WM_TIMER, CVzMsgBox::kTimeoutTimerId);
        if (HWND hWnd = ::GetDlgItem(box.m_hWnd, IDNO))
            captions.push_back(WindowTextOf(hWnd));
    };
    CMsgBoxDriver driver({[&](CVzMsgBox& box) {
                              // The test gives the ticks itself.
                              box.KillTimer(CVzMsgBox::kTimeoutTimerId);
                              captions.push_back(WindowTextOf(::GetDlgItem(box.m_hWnd, IDNO)));
                          },
                          tick, tick, tick, [&](CVzMsgBox&) { captions.push_back(_T("still open")); }});
    // Three ticks to go, with No as the default. The caption gets its number only from the first
    // tick on: "&No", then 2, then 1, and the third tick restores the plain text and ends the box.
    // If it stayed open, the last step would add a fifth entry and the comparison would fail.
    EXPECT_EQ(ShowVzMsgBox(NULL, _T("Reconnect?"), NULL, MB_YESNO | MB_DEFBUTTON2 | kQuiet, 0, NULL, 0, 3),
              IDNO);
    const std::vector<CString> expected = {_T("&No"), _T("&No = 2"), _T("&No = 1"), _T("&No")};
    EXPECT_EQ(captions, expected);
}

TEST(MsgBox, LockedCountdownIgnoresKeysAndClosingThenUnlocks)
{
    bool bLockedDisabled = false, bStillOpen = false, bUnlocked = false;
    const auto tick = [](CVzMsgBox& box) { box.SendMessage(WM_TIMER, CVzMsgBox::kTimeoutTimerId); };
    CMsgBoxDriver driver({[&](CVzMsgBox& box) {
                              box.KillTimer(CVzMsgBox::kTimeoutTimerId);
                              bLockedDisabled = !::IsWindowEnabled(::GetDlgItem(box.m_hWnd, IDOK)) &&
                                                !::IsWindowEnabled(::GetDlgItem(box.m_hWnd, IDCANCEL));
                              // Posted while the buttons are locked. These messages are handled
                              // before the first tick's step, so they meet the full lock.
                              PostKey(box, VK_ESCAPE);
                              PostKey(box, VK_RETURN);
                              box.PostMessage(WM_CLOSE);
                          },
                          tick, tick,
                          [&](CVzMsgBox& box) {
                              // Read before the third tick. The final result cannot replace this
                              // check, because an Escape that got through would return IDCANCEL
                              // just like the later click.
                              bStillOpen = box.IsWindowVisible() != FALSE;
                              // The third tick ends the lock and not the box: the buttons become
                              // enabled and the caption loses its number. Only the click in the
                              // last step closes it.
                              tick(box);
                              bUnlocked = ::IsWindowEnabled(::GetDlgItem(box.m_hWnd, IDOK)) &&
                                          WindowTextOf(::GetDlgItem(box.m_hWnd, IDOK)) == _T("&OK");
                          },
                          [&](CVzMsgBox& box) { PostClick(box, IDCANCEL); }});
    EXPECT_EQ(ShowVzMsgBox(NULL, _T("Read this first."), NULL, MB_OKCANCEL | kQuiet, 0, NULL, 0, 3, true),
              IDCANCEL);
    EXPECT_TRUE(bLockedDisabled);
    EXPECT_TRUE(bStillOpen);
    EXPECT_TRUE(bUnlocked);
}

// ---- layout ----

TEST(MsgBox, LayoutOfShortAndLongTexts)
{
    CString strLong;
    // 120 times 19 characters make 2280, too many for a single line within the width limit below.
    for (int i = 0; i < 120; ++i)
        strLong += _T("value out of range ");
    // The widest text area accepted, which depends on the screen: at 1920 pixels it is 960 + 100 =
    // 1060.
    const int nMaxWidth = ::GetSystemMetrics(SM_CXSCREEN) / 2 + 100;
    const struct
    {
        const char* name;
        CString strText;
        UINT nStyle;
        UINT nStyleEx;
        // For the rows in edit mode this also says whether a vertical scroll bar is expected.
        bool bWraps;
    } rows[] = {
        {"short", _T("Done."), 0, 0, false},
        {"long wraps, buttons on the right", strLong, CVzMsgBox::kStyleRightButtons, 0, true},
        {"edit, one line", _T("Done."), 0, CVzMsgBox::kExEditMode, false},
        {"edit, long with scroll bar", strLong, 0, CVzMsgBox::kExEditMode | CVzMsgBox::kExEditScrollBar,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CRect rcClient, rcText, rcIcon, rcOk, rcCancel;
        DWORD dwTextStyle = 0;
        CMsgBoxDriver driver({[&](CVzMsgBox& box) {
            // Measured inside the step because the windows no longer exist once ShowVzMsgBox has
            // returned. The rectangles share the box's client coordinates and can be compared
            // directly.
            box.GetClientRect(&rcClient);
            rcText = ChildRect(box, box.GetTextWindow().m_hWnd);
            dwTextStyle = box.GetTextWindow().GetStyle();
            rcOk = ChildRect(box, ::GetDlgItem(box.m_hWnd, IDOK));
            rcCancel = ChildRect(box, ::GetDlgItem(box.m_hWnd, IDCANCEL));
            PostKey(box, VK_ESCAPE);
        }});
        ShowVzMsgBox(NULL, row.strText, NULL, MB_OKCANCEL | MB_ICONINFORMATION | row.nStyle | kQuiet, 0, NULL,
                     row.nStyleEx);
        // The text stands right of the icon, the buttons in one row beneath it.
        EXPECT_GT(rcText.left, 32);
        EXPECT_LE(rcText.Width(), nMaxWidth);
        EXPECT_EQ(rcOk.top, rcCancel.top);
        EXPECT_EQ(rcOk.Size(), rcCancel.Size());
        EXPECT_GT(rcOk.top, rcText.bottom);
        // Compares the free space on both sides of the button row. Right-aligned means more space
        // on the left; centred allows one pixel of difference, since an odd remainder such as 101
        // splits into 50 and 51.
        if (row.nStyle & CVzMsgBox::kStyleRightButtons)
            EXPECT_GT(rcOk.left - rcClient.left, rcClient.right - rcCancel.right)
                << "the row is right-aligned";
        else
            EXPECT_NEAR(rcOk.left - rcClient.left, rcClient.right - rcCancel.right, 1)
                << "the row is centred";
        EXPECT_GE(rcClient.right, rcText.right);
        if (row.nStyleEx & CVzMsgBox::kExEditMode) {
            // In edit mode the height does not follow the text: a long text keeps a fixed height
            // and scrolls.
            EXPECT_EQ(rcText.Height(), row.bWraps ? 80 : 32);
            EXPECT_EQ((dwTextStyle & WS_VSCROLL) != 0, row.bWraps);
            EXPECT_TRUE(dwTextStyle & ES_READONLY);
        } else if (row.bWraps) {
            // The height of a button serves as the measure, so the check does not depend on the
            // font's exact size.
            EXPECT_GT(rcText.Height(), 3 * rcOk.Height()) << "a long text wraps into many lines";
        } else {
            EXPECT_LT(rcText.Height(), rcOk.Height());
        }
    }
}

} // namespace
