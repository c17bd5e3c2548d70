// Push buttons in a dialog: the notification log after each step of mouse, Space, Enter and mnemonic
// sequences, the default-button look and code as the focus moves, and the state the button keeps for
// itself.
#include "tests/toolkit/controls/buttons/ControlTestDialog.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/buttons/VzCheckBox.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using WindowTest::CDialogTemplateBuilder;

// Buttons that later tests add at run time take ids outside this set (103, 201, 202), so click
// counts asked for by id do not mix with those of the three template buttons.
constexpr UINT kIdOk = IDOK, kIdApply = 101, kIdOther = 102;
// Points are relative to the button's own top left corner: kInside falls within its face, while
// the negative coordinates of kOutside lie above and to the left of it.
const POINT kInside = {10, 8};
const POINT kOutside = {-30, -30};

// Every test built on this fixture gets a real dialog with three system buttons taken over by the
// toolkit class. Most of the work is done on m_apply; m_ok serves as the default button and
// m_other as a plain neighbour.
class PushButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Positions and sizes here are dialog units, not pixels, so the points used by the tests
        // stay well inside the smallest dimension of a button. OK alone is created as the default
        // push button, which the dialog-code test relies on.
        CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 200, 60, L"Buttons", L"MS Shell Dlg");
        builder.AddItem(CDialogTemplateBuilder::kButton, kIdOk, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                        10, 10, 50, 14, L"OK");
        // The ampersand makes K the mnemonic: the key rows and the Alt test depend on that letter,
        // and the bar test expects the text back with the ampersand in it.
        builder.AddItem(CDialogTemplateBuilder::kButton, kIdApply, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        70, 10, 50, 14, L"&Keep");
        builder.AddItem(CDialogTemplateBuilder::kButton, kIdOther, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        130, 10, 50, 14, L"Other");
        // These assertions are fatal, and googletest does not run the test body after a fatal
        // failure in SetUp, so no test works with a button that has no window. The dialog has to
        // be open first, because subclassing looks up existing child windows.
        ASSERT_TRUE(m_dialog.Open(builder));
        ASSERT_TRUE(m_ok.SubclassDlgItem(kIdOk, &m_dialog));
        ASSERT_TRUE(m_apply.SubclassDlgItem(kIdApply, &m_dialog));
        ASSERT_TRUE(m_other.SubclassDlgItem(kIdOther, &m_dialog));
        // Attaching a button leaves a posted WM_ENABLE in the queue; pumping here gets it handled
        // before the test starts to change states.
        WindowTest::PumpUntilIdle();
    }

    // Declared ahead of the buttons, so it is destroyed after them, as members go in reverse
    // order.
    CControlTestDialog m_dialog;
    CVzButton m_ok, m_apply, m_other;
};

// One step of a sequence and the number of clicks the parent has heard of after it.
struct Step
{
    // Selects the delivery: Mouse goes through the dialog's helper with pt, Key goes through its
    // Post helper with wParam, and Message is sent straight to the button. A field the chosen way
    // does not use is ignored.
    enum Kind
    {
        Mouse,
        Key,
        Message
    } kind;
    UINT message;
    WPARAM wParam;
    POINT pt;
    // A running total within the row, not an increment: the "enter" row expects 1 after the key
    // goes down and still 1 after it comes up.
    int clicksAfter;
};

// All rows drive the same button in turn, so each one has to leave it released and without the
// pointer for the next. The counts fix the moment of the click: Space clicks on key up (0, then
// 1), Enter on key down (1 at once), and a repeated Space key down still yields a single click.
TEST_F(PushButtonTest, ClicksArriveAtTheStepThatCompletesThemAndNeverElsewhere)
{
    const struct
    {
        const char* name;
        bool disabled;
        std::vector<Step> steps;
    } rows[] = {
        {"mouse click", false,
         {{Step::Mouse, WM_MOUSEMOVE, 0, kInside, 0},
          {Step::Mouse, WM_LBUTTONDOWN, 0, kInside, 0},
          {Step::Mouse, WM_LBUTTONUP, 0, kInside, 1}}},
        {"press, leave, release outside", false,
         {{Step::Mouse, WM_LBUTTONDOWN, 0, kInside, 0},
          {Step::Mouse, WM_MOUSEMOVE, 0, kOutside, 0},
          {Step::Mouse, WM_LBUTTONUP, 0, kOutside, 0}}},
        {"press, leave, come back, release", false,
         {{Step::Mouse, WM_LBUTTONDOWN, 0, kInside, 0},
          {Step::Mouse, WM_MOUSEMOVE, 0, kOutside, 0},
          {Step::Mouse, WM_MOUSEMOVE, 0, kInside, 0},
          {Step::Mouse, WM_LBUTTONUP, 0, kInside, 1}}},
        {"space", false, {{Step::Key, WM_KEYDOWN, VK_SPACE, {}, 0}, {Step::Key, WM_KEYUP, VK_SPACE, {}, 1}}},
        {"space auto-repeat", false,
         {{Step::Key, WM_KEYDOWN, VK_SPACE, {}, 0},
          {Step::Key, WM_KEYDOWN, VK_SPACE, {}, 0},
          {Step::Key, WM_KEYUP, VK_SPACE, {}, 1}}},
        {"enter", false, {{Step::Key, WM_KEYDOWN, VK_RETURN, {}, 1}, {Step::Key, WM_KEYUP, VK_RETURN, {}, 1}}},
        {"mnemonic released", false, {{Step::Key, WM_KEYUP, 'K', {}, 1}}},
        {"other letter", false, {{Step::Key, WM_KEYUP, 'X', {}, 0}}},
        {"BM_CLICK", false, {{Step::Message, BM_CLICK, 0, {}, 1}}},
        {"disabled: keys eaten", true,
         {{Step::Key, WM_KEYDOWN, VK_RETURN, {}, 0},
          {Step::Key, WM_KEYDOWN, VK_SPACE, {}, 0},
          {Step::Key, WM_KEYUP, VK_SPACE, {}, 0},
          {Step::Message, BM_CLICK, 0, {}, 0}}},
    };
    for (const auto& row : rows) {
        // Clearing comes before enabling and focusing, so a notification logged because of either
        // would also upset the "only clicks" check at the end of the row.
        m_dialog.m_log.clear();
        m_apply.EnableWindow(!row.disabled);
        m_apply.SetFocus();
        WindowTest::PumpUntilIdle();
        int index = 0;
        for (const Step& step : row.steps) {
            if (step.kind == Step::Mouse)
                m_dialog.Mouse(kIdApply, step.message, step.pt);
            else if (step.kind == Step::Key)
                m_dialog.Post(kIdApply, step.message, step.wParam);
            else
                m_apply.SendMessage(step.message, step.wParam);
            // Checked after each step rather than once per row, because a click that came too
            // early would give the same final total.
            EXPECT_EQ(m_dialog.ClickCount(kIdApply), step.clicksAfter) << row.name << ", step " << index;
            ++index;
        }
        // The log may hold nothing besides clicks: one further entry makes its size exceed the
        // click count.
        EXPECT_EQ(m_dialog.m_log.size(), size_t(m_dialog.ClickCount(kIdApply))) << row.name << ": only clicks";
        // A pushed or tracking bit left over would make the next row begin in the middle of a
        // press.
        EXPECT_EQ(m_apply.GetStateBits() & (CVzButton::kStatePushed | CVzButton::kStateTracking), 0)
            << row.name << ": released";
        // Rows such as "mouse click" end with the pointer over the button; moving it away keeps
        // that from carrying over into the next row.
        m_dialog.Mouse(kIdApply, WM_MOUSEMOVE, kOutside);
    }
    m_apply.EnableWindow(TRUE);
}

// The first half proves that the same mouse move does set the hover bit without a menu; otherwise
// the zero expected under the menu would prove nothing.
TEST_F(PushButtonTest, NoHoverWhileAToolkitMenuIsOpen)
{
    m_dialog.Mouse(kIdApply, WM_MOUSEMOVE, kInside);
    ASSERT_EQ(m_apply.GetStateBits() & CVzButton::kStateHover, CVzButton::kStateHover);
    m_dialog.Mouse(kIdApply, WM_MOUSEMOVE, kOutside);

    // A menu that gets tracked is not deleted by the test, which ends it through
    // stat_CloseOpenMenus. The bar test never tracks its menu and so holds it in a unique_ptr.
    CVzPopupMenuWnd* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_dialog.m_hWnd));
    ASSERT_TRUE(pMenu->ItemInsertSpecial(1, -1, L"Item"));
    // The call returns with the menu still open, which is what lets the test move the mouse
    // beneath it.
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_NO_ANIMATION, 600, 400));
    m_dialog.Mouse(kIdApply, WM_MOUSEMOVE, kInside);
    EXPECT_EQ(m_apply.GetStateBits() & CVzButton::kStateHover, 0);
    // An open menu suppresses hover for toolkit buttons, so it must not outlive this test.
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    m_dialog.Mouse(kIdApply, WM_MOUSEMOVE, kOutside);
}

// Separates three things that a press starts together: the pushed look follows the pointer out and
// back in, while the capture stays until the press ends or is cancelled.
TEST_F(PushButtonTest, PressShowsPushedOnlyWhileThePointerIsOverTheButton)
{
    m_dialog.Mouse(kIdApply, WM_LBUTTONDOWN, kInside);
    EXPECT_EQ(m_apply.GetStateBits() & CVzButton::kStatePushed, CVzButton::kStatePushed);
    // With the capture, Windows sends the button the moves and the release that happen outside its
    // area, so it can notice that the pointer left.
    EXPECT_EQ(::GetCapture(), m_apply.m_hWnd);
    m_dialog.Mouse(kIdApply, WM_MOUSEMOVE, kOutside);
    EXPECT_EQ(m_apply.GetStateBits() & (CVzButton::kStatePushed | CVzButton::kStateHover), 0);
    EXPECT_EQ(::GetCapture(), m_apply.m_hWnd) << "tracking keeps the capture";
    m_dialog.Mouse(kIdApply, WM_MOUSEMOVE, kInside);
    EXPECT_EQ(m_apply.GetStateBits() & CVzButton::kStatePushed, CVzButton::kStatePushed);
    m_apply.SendMessage(WM_CANCELMODE);
    // The mask is 0x04 | 0x08 | 0x10 | 0x20, one bit for each of the four states, so a single one
    // left set fails the check.
    EXPECT_EQ(m_apply.GetStateBits() & 0x3C, 0) << "cancel mode clears hover, pushed, tracking and Space";
    EXPECT_EQ(::GetCapture(), HWND(nullptr));
    // The release lands inside, where it would complete a live press; no click shows that
    // cancelling really ended the press and did not just hide it.
    m_dialog.Mouse(kIdApply, WM_LBUTTONUP, kInside);
    EXPECT_EQ(m_dialog.ClickCount(kIdApply), 0);
}

// Two notions of default are kept apart here: the dialog code, by which the dialog manager finds
// the button that Enter should press, and the look the button paints.
TEST_F(PushButtonTest, DefaultCodeFollowsTheFocusWhileTheDefaultLookStaysOnOk)
{
    EXPECT_EQ(m_ok.SendMessage(WM_GETDLGCODE), DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(m_other.SendMessage(WM_GETDLGCODE), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // Owner-draw and default push button are values of the same type field in the style, so the
    // window style cannot hold both. The button therefore has to answer WM_GETDLGCODE from state
    // of its own.
    EXPECT_EQ(m_ok.GetStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW)) << "the system button stays owner-drawn";

    m_dialog.GotoDlgCtrl(&m_other);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_other.SendMessage(WM_GETDLGCODE), DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(m_ok.SendMessage(WM_GETDLGCODE), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_TRUE(m_ok.IsDefault(true)) << "painted as default still";
    EXPECT_FALSE(m_other.IsDefault(true));
    EXPECT_EQ(m_ok.GetStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW));

    // Enter goes to the focused button even though OK still looks like the default, hence one
    // click for Other and none for OK.
    m_dialog.Post(kIdOther, WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(m_dialog.ClickCount(kIdOther), 1);
    EXPECT_EQ(m_dialog.ClickCount(kIdOk), 0);
}

// A button enabled or disabled while hidden (as pages set their buttons up before they are shown)
// shows that state once it is shown: the screen then shows what the button prints of itself.
TEST_F(PushButtonTest, StateChangedWhileHiddenShowsOnceShown)
{
    const HWND hDialog = m_dialog.m_hWnd;
    // These flags leave position, size and activation alone, so only the z-order changes. The
    // dialog is made topmost because the test reads pixels from the screen, where another window
    // could cover the button.
    constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(hDialog, HWND_TOPMOST, 0, 0, 0, 0, kKeep);
    // The button starts out enabled, so each of the three passes changes the state, and disabling
    // is tried both first and after a re-enable.
    for (const bool bEnable : {false, true, false}) {
        m_apply.ShowWindow(SW_HIDE);
        WindowTest::PumpUntilIdle();
        // Done between hiding and showing, so nothing on screen can be updated at the moment of
        // the change; the new state has to appear through the painting that follows showing.
        m_apply.EnableWindow(bEnable);
        m_apply.ShowWindow(SW_SHOWNA);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture screen, printed;
        // The screen holds what was last painted, while the other capture has the button draw
        // itself now. A stale picture on screen therefore shows up as a difference.
        ASSERT_TRUE(WindowTest::CaptureScreen(m_apply.m_hWnd, screen));
        ASSERT_TRUE(WindowTest::CaptureWindow(m_apply.m_hWnd, printed));
        EXPECT_TRUE(screen.pixels == printed.pixels) << (bEnable ? "enabled" : "disabled");
    }
    ::SetWindowPos(hDialog, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
}

// What the system button heard before the toolkit took it over.
WNDPROC g_pfnSystemButton = nullptr;
// Holds one entry per BM_SETSTYLE, whose lParam is the redraw flag.
std::vector<LPARAM> g_setStyleRedraw;

// Records and then passes each message on unchanged, so the system button behaves as usual. The
// original procedure sits in a global because a window procedure has no parameter for context.
LRESULT CALLBACK RecordSetStyle(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == BM_SETSTYLE)
        g_setStyleRedraw.push_back(lParam);
    return ::CallWindowProcW(g_pfnSystemButton, hWnd, message, wParam, lParam);
}

// A button attached while hidden (as pages attach theirs) is made owner-drawn with a redraw and is
// told its enabled state afterwards, as one attached while shown is.
TEST_F(PushButtonTest, AttachingRedrawsAndPostsTheEnabledStateHiddenOrShown)
{
    for (const bool bShown : {false, true}) {
        // Together with the outer loop this covers four cases, and the expectations on redraw are
        // the same in each; only the wParam of WM_ENABLE varies, with bEnabled.
        for (const bool bEnabled : {false, true}) {
            const HWND hSystem = ::CreateWindowExW(
                0, L"BUTTON", L"Late", WS_CHILD | BS_PUSHBUTTON | (bShown ? WS_VISIBLE : 0) | (bEnabled ? 0 : WS_DISABLED),
                10, 40, 50, 14, m_dialog.m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(103)), nullptr, nullptr);
            ASSERT_NE(hSystem, nullptr);
            // Empties the queue of what creating the window left there, so that the WM_ENABLE
            // found below comes from attaching.
            WindowTest::PumpUntilIdle();
            g_setStyleRedraw.clear();
            // The recorder goes in before SubclassWindow. The toolkit's procedure then sits above
            // it, and what the toolkit hands down to the system button passes through the
            // recorder.
            g_pfnSystemButton = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(hSystem, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordSetStyle)));
            CVzButton late;
            ASSERT_TRUE(late.SubclassWindow(hSystem));
            const char* const szCase = bShown ? (bEnabled ? "shown, enabled" : "shown, disabled")
                                              : (bEnabled ? "hidden, enabled" : "hidden, disabled");
            // Fatal, because the next line reads element 0; it also rules out a second style
            // change.
            ASSERT_EQ(g_setStyleRedraw.size(), 1u) << szCase;
            EXPECT_EQ(g_setStyleRedraw[0], TRUE) << szCase;
            MSG msg = {};
            // PeekMessage returns posted messages but never sent ones, so finding WM_ENABLE proves
            // that it was posted. PM_NOREMOVE leaves it queued for the pump below to deliver to
            // the button.
            ASSERT_TRUE(::PeekMessageW(&msg, hSystem, WM_ENABLE, WM_ENABLE, PM_NOREMOVE)) << szCase;
            EXPECT_EQ(msg.wParam, WPARAM(bEnabled ? TRUE : FALSE)) << szCase;
            WindowTest::PumpUntilIdle();
            // The window goes before the next pass creates another with id 103, and before late
            // itself leaves scope.
            late.DestroyWindow();
        }
    }
}

// The system tool tips of this thread.
std::vector<HWND> ThreadToolTips()
{
    // The callback has to be a plain function pointer, which only a lambda without captures
    // converts to, so the vector travels through lParam. Tool tips are top-level popups and are
    // therefore among the windows enumerated.
    std::vector<HWND> found;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            wchar_t szClass[64] = {};
            ::GetClassNameW(hWnd, szClass, 64);
            if (lstrcmpiW(szClass, TOOLTIPS_CLASSW) == 0)
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
            // TRUE continues the enumeration; FALSE would stop it at the first window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Both halves count tool tip windows against nBefore, since the thread may own some already:
// setting the tip on m_apply adds none, and on m_other exactly one.
TEST_F(PushButtonTest, OnlyAButtonWithoutTheSharedTipWindowMakesASystemToolTip)
{
    const size_t nBefore = ThreadToolTips().size();
    m_apply.SetTooltipText(L"Keep the readings", true);
    EXPECT_EQ(ThreadToolTips().size(), nBefore) << "the shared menu tip window shows this tip";

    // This puts the button off the shared tip window, and has to be set before the text, since the
    // tool tip is already expected right after SetTooltipText.
    m_other.m_nTipShapeKind = 0;
    m_other.SetTooltipText(L"Discard the readings\rand start again", true);
    const std::vector<HWND> tips = ThreadToolTips();
    ASSERT_EQ(tips.size(), nBefore + 1);
    // The enumeration does not tell which window is new, so one match among them is enough. The
    // test returns on it, and the failure below is reached only when none has both one tool and
    // the expected width.
    for (HWND hWnd : tips)
        if (::SendMessage(hWnd, TTM_GETTOOLCOUNT, 0, 0) == 1 &&
            ::SendMessage(hWnd, TTM_GETMAXTIPWIDTH, 0, 0) == CVzButton::kTipMaxWidth)
            return;
    ADD_FAILURE() << "no tool tip with one tool wrapping at the button's maximum width";
}

// Buttons whose hover bit the test sets without the pointer.
template <class TButton> class CHoverable : public TButton
{
public:
    void SetHover(bool bHover)
    {
        // The base is a template parameter, so its member is found only through this->. The cast
        // is needed because the bit operations widen the BYTE to int. Other state bits are left as
        // they were.
        this->m_nState = BYTE(bHover ? (this->m_nState | CVzButton::kStateHover)
                                     : (this->m_nState & ~CVzButton::kStateHover));
    }
};

// Compares three pictures of the same button: plain, hovered, and hovered under an open menu. The
// bit is forced in each case, so the test is about painting, whereas the earlier menu test is
// about whether mouse moves set the bit.
TEST_F(PushButtonTest, HoverShowsOnlyWhileNoToolkitMenuIsOpen)
{
    CHoverable<CVzButton> push;
    CHoverable<CVzCheckBox> check;
    ASSERT_TRUE(push.Create(L"Push", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 40, 90, 64), &m_dialog, 201));
    ASSERT_TRUE(
        check.Create(L"Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(100, 40, 190, 64), &m_dialog, 202));
    WindowTest::PumpUntilIdle();
    struct Row
    {
        const char* name;
        CVzButton& button;
        // SetHover belongs to two different template instantiations and cannot be reached through
        // CVzButton&, so each row brings a callable bound to its own button.
        std::function<void(bool)> setHover;
    } rows[] = {{"push button", push, [&](bool b) { push.SetHover(b); }},
                {"check box", check, [&](bool b) { check.SetHover(b); }}};
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        WindowTest::CCapture plain, hovered, hoveredUnderMenu;
        row.setHover(false);
        ASSERT_TRUE(WindowTest::CaptureWindow(row.button.m_hWnd, plain, TRUE));
        row.setHover(true);
        ASSERT_TRUE(WindowTest::CaptureWindow(row.button.m_hWnd, hovered, TRUE));
        // If the theme drew hover no differently from plain, the last comparison would hold
        // without proving anything.
        ASSERT_NE(hovered.pixels, plain.pixels) << "the theme shows hover";

        CVzPopupMenuWnd* pMenu = new CVzPopupMenuWnd;
        ASSERT_TRUE(pMenu->CreateRootMenu(m_dialog.m_hWnd));
        ASSERT_TRUE(pMenu->ItemInsertSpecial(1, -1, L"Item"));
        ASSERT_TRUE(pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_NO_ANIMATION, 600, 400));
        // Set again so that the bit is on during the capture, whatever opening the menu did to it.
        row.setHover(true);
        // The result is kept and asserted only after the menu is closed, because a failing ASSERT
        // returns at once and would leave the menu open.
        const BOOL bCaptured = WindowTest::CaptureWindow(row.button.m_hWnd, hoveredUnderMenu, TRUE);
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        row.setHover(false);
        ASSERT_TRUE(bCaptured);
        EXPECT_EQ(hoveredUnderMenu.pixels, plain.pixels) << "an open menu hides the hover look";
    }
}

// A system push button answers 0 to BM_GETCHECK, so the values read back here must come from the
// toolkit class.
TEST_F(PushButtonTest, CheckStateIsKeptByTheButton)
{
    m_other.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(m_other.SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(m_other.GetCheckState(), 1);
    // 2 is BST_INDETERMINATE; it must come back as 2 and not be reduced to checked or unchecked.
    m_other.SendMessage(BM_SETCHECK, 2);
    EXPECT_EQ(m_other.SendMessage(BM_GETCHECK), 2);
}

// The key goes down before the button exists, so the first key up belongs to a press that was not
// meant for it. The button is expected to drop that one and to obey the next.
TEST_F(PushButtonTest, AMnemonicHeldWhileTheButtonAppearsIsIgnoredOnce)
{
    CVzButton late;
    INPUT down = {};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = 'L';
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(::SendInput(1, &down, sizeof(INPUT)), 1u);
    WindowTest::PumpUntilIdle();
    // The high bit says whether the key is down at this moment. It is read before Create, because
    // the button can notice a held key only if the system reports it as held.
    const bool held = (::GetAsyncKeyState('L') & 0x8000) != 0;
    ASSERT_TRUE(late.Create(L"&Late", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 40, 60, 60), &m_dialog, 103));
    ::SendInput(1, &up, sizeof(INPUT));
    WindowTest::PumpUntilIdle();
    // Comes after the key up has been sent, so that a skipped run does not leave L pressed for
    // whatever runs next.
    if (!held)
        GTEST_SKIP() << "the key state of synthesized input is not visible here";
    // Drops what the synthesized key up may have logged, so the counts below (0, then 1) come from
    // the two posted messages.
    m_dialog.m_log.clear();
    m_dialog.Post(103, WM_KEYUP, 'L');
    EXPECT_EQ(m_dialog.ClickCount(103), 0);
    m_dialog.Post(103, WM_KEYUP, 'L');
    EXPECT_EQ(m_dialog.ClickCount(103), 1);
}

// The Alt key as the thread sees it, put back afterwards.
class CScopedAltKey
{
public:
    // SetKeyboardState changes the key table of the calling thread, not the physical state, and
    // 0x80 is the bit for a pressed key. The other 255 entries are written back as they were read.
    explicit CScopedAltKey(bool bDown)
    {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        memcpy(keys, m_saved, sizeof(keys));
        keys[VK_MENU] = bDown ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    ~CScopedAltKey() { ::SetKeyboardState(m_saved); }
    // A copy would restore the saved table a second time, at a moment of its own.
    CScopedAltKey(const CScopedAltKey&) = delete;
    CScopedAltKey& operator=(const CScopedAltKey&) = delete;

private:
    BYTE m_saved[256] = {};
};

// WM_SYSKEYUP is posted in all three passes, also with Alt up, so the recorded value has to come
// from the key state and not from the kind of message.
TEST_F(PushButtonTest, AMnemonicRecordsWhetherAltWasDown)
{
    for (const bool bAlt : {true, false, true}) {
        CScopedAltKey alt(bAlt);
        // Preset to the opposite of what is expected: with bAlt false the flag starts true and
        // must become false, so a handler that never writes it fails in each pass.
        CVzButton::g_bMnemonicWithAlt = !bAlt;
        m_dialog.m_log.clear();
        m_dialog.Post(kIdApply, WM_SYSKEYUP, 'K');
        EXPECT_EQ(m_dialog.ClickCount(kIdApply), 1) << "Alt " << bAlt;
        EXPECT_EQ(CVzButton::g_bMnemonicWithAlt, bAlt);
    }
    // The flag is static and outlives the fixture, so it is put back for later tests.
    CVzButton::g_bMnemonicWithAlt = false;
}

} // namespace

namespace {

TEST_F(PushButtonTest, ABarPutsTheButtonsMenuIntoItsOwnAsASubMenu)
{
    // The bar's menu has a command target of its own, in a profile other than the button's.
    CWnd barTarget;
    ASSERT_TRUE(
        barTarget.CreateEx(0, AfxRegisterWndClass(0), L"Bar", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const LPCTSTR kBarProfile = L"bar's menu", kButtonProfile = L"button's own";
    // Runs on early returns from failed assertions too. A local class cannot use the automatic
    // variables of its function, so the names are repeated as literals and must match the two
    // above. Being declared before popup, it destroys the profiles after the menu is gone.
    struct CProfilesAfter
    {
        ~CProfilesAfter()
        {
            g_CmdManager->ProfileDestroy(L"bar's menu", true);
            g_CmdManager->ProfileDestroy(L"button's own", true);
        }
    } profilesAfter;
    ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kBarProfile, barTarget.m_hWnd));
    ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kButtonProfile, m_dialog.m_hWnd));
    auto popup = std::make_unique<CVzPopupMenuWnd>();
    CVzPopupMenuWnd* pPopup = popup.get();
    ASSERT_TRUE(pPopup->CreateRootMenu(barTarget.m_hWnd));
    // The message answers 0 when nothing was added and 1 when an item was; at this point m_apply
    // has no menu yet.
    EXPECT_EQ(m_apply.SendMessage(CVzControlBar::g_nMsgPutToPopupMenu, reinterpret_cast<WPARAM>(pPopup)), 0)
        << "a button without a menu puts nothing";
    EXPECT_EQ(pPopup->ItemGetCount(), 0);

    // The source has two levels, a menu bar with one entry "Items" that holds First and Second.
    // The expected result drops the "Items" level: the new item carries the button's text, and its
    // sub-menu holds 201 and 202 directly.
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    HMENU hItems = ::CreatePopupMenu();
    ASSERT_TRUE(::AppendMenuW(hItems, MF_STRING, 201, L"First"));
    ASSERT_TRUE(::AppendMenuW(hItems, MF_STRING, 202, L"Second"));
    ASSERT_TRUE(::AppendMenuW(bar.m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hItems), L"Items"));
    // Detach hands the handle over, so bar does not destroy it on leaving scope. The popup hItems
    // already belongs to the bar it was appended to and goes with it in DestroyMenu below.
    m_apply.m_menu.Attach(bar.Detach());
    // Unbound for its own drop-down; the bar's menu takes the commands bound all the same.
    m_apply.m_bMenuUnbound = true;
    EXPECT_EQ(m_apply.SendMessage(CVzControlBar::g_nMsgPutToPopupMenu, reinterpret_cast<WPARAM>(pPopup)), 1);
    ASSERT_EQ(pPopup->ItemGetCount(), 1);
    EXPECT_EQ(pPopup->ItemGetText(0), CString(L"&Keep")) << "the button's own text without a command item";
    const CVzPopupMenuWnd* pSubMenu = pPopup->ItemGetSubMenu(0);
    ASSERT_NE(pSubMenu, nullptr);
    ASSERT_EQ(pSubMenu->ItemGetCount(), 2);
    EXPECT_EQ(pSubMenu->ItemGetCmdID(0), 201u);
    EXPECT_EQ(pSubMenu->ItemGetCmdID(1), 202u);
    EXPECT_FALSE(pSubMenu->ItemGetInfo(0).IsUnbound());
    EXPECT_FALSE(pSubMenu->ItemGetInfo(1).IsUnbound());
    // Binding shows in the profiles: the ids must be known to the profile opened for the bar's
    // window and unknown to the one opened for the dialog, the button's parent.
    for (const UINT nId : {201u, 202u}) {
        EXPECT_NE(g_CmdManager->CmdGetPtr(kBarProfile, nId), nullptr)
            << nId << ": bound in the bar's profile";
        EXPECT_EQ(g_CmdManager->CmdGetPtr(kButtonProfile, nId), nullptr)
            << nId << ": the button's profile learns of its commands only when its own drop-down opens";
    }
    m_apply.m_menu.DestroyMenu();
    popup.reset();
    barTarget.DestroyWindow();
}

} // namespace

namespace {

// A base theme that notes the push-button records it is given and may have a font of its own.
class CRecordNotingTheme : public CVzPaintManager
{
public:
    // Copies of the values of interest, because the record itself is only lent for the duration of
    // the paint call.
    struct Noted
    {
        bool bTransparent;
        int nIconAlignment;
        HFONT hFont;
    };
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override
    {
        // Noted before the base class paints, since it receives the record by non-const reference
        // and could alter it.
        m_noted.push_back({data.m_bTransparentBackground != 0, data.m_nIconAlignment, data.m_hFont});
        CVzPaintManager::PaintPushButton(dc, data);
    }
    void PaintCheckButton(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data) override
    {
        m_checkFonts.push_back(data.m_hFont);
        CVzPaintManager::PaintCheckButton(dc, data);
    }
    // Notes the asker whether or not a font is supplied. Returning false leaves hFont untouched;
    // that is the answer until a test sets m_hOwnFont.
    bool QueryControlFont(HFONT& hFont, CObject* pSource, LPARAM) override
    {
        m_fontAskers.push_back(pSource);
        if (m_hOwnFont == nullptr)
            return false;
        hFont = m_hOwnFont;
        return true;
    }
    std::vector<Noted> m_noted;
    std::vector<CObject*> m_fontAskers;
    std::vector<HFONT> m_checkFonts;
    HFONT m_hOwnFont = nullptr;
};

TEST(PushButtonPaintTest, TheRecordCarriesTheInMenuFlagTheLayoutForItsContentAndTheThemesFont)
{
    auto* pTheme = new CRecordNotingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    // Restores the default theme on early returns as well. It is declared before the host and the
    // buttons, so they are destroyed while the noting theme is still in place.
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, AfxRegisterWndClass(0), L"Buttons", WS_POPUP, CRect(0, 0, 300, 60), nullptr, 0));
    CVzButton text, iconOnly, laidOut;
    CVzCheckBox check;
    ASSERT_TRUE(
        check.Create(L"Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 30, 80, 54), &host, 4));
    ASSERT_TRUE(text.Create(L"Text", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 80, 24), &host, 1));
    ASSERT_TRUE(iconOnly.Create(L"Icon", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON,
                                CRect(90, 0, 170, 24), &host, 2));
    // LoadIcon returns a shared system icon, which must not be destroyed, so the button is given a
    // copy.
    iconOnly.SetIconsFromHandles(nullptr, ::CopyIcon(::LoadIcon(nullptr, IDI_APPLICATION)), nullptr, nullptr);
    ASSERT_TRUE(
        laidOut.Create(L"Laid out", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(180, 0, 260, 24), &host, 3));
    laidOut.m_nIconTextLayout = 4;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    // A new memory DC holds a one-pixel monochrome bitmap; this one matches the 80 by 24 size of
    // the buttons and has 32 bits per pixel.
    ASSERT_TRUE(bitmap.CreateBitmap(80, 24, 1, 32, nullptr));
    CGdiObject* pOld = dc.SelectObject(&bitmap);

    const struct
    {
        const char* name;
        CVzButton& button;
        bool bInMenu;
        bool bTransparent;
        // Content decides the value unless the button has its own: the text button gives 8 and the
        // icon button 9, although it has the window text "Icon", while laidOut passes on the 4 set
        // above.
        int nIconAlignment;
    } rows[] = {
        {"on its window", text, false, false, 8},
        {"into its drop-down menu", text, true, true, 8},
        {"an icon without text, centred", iconOnly, false, false, 9},
        {"a layout of its own", laidOut, false, false, 4},
    };
    for (const auto& row : rows) {
        pTheme->m_noted.clear();
        // The row's flag fills both arguments, so the in-menu case is tried only with both on, and
        // the record must then ask for a transparent background.
        row.button.PaintButton(dc, row.bInMenu, row.bInMenu);
        ASSERT_EQ(pTheme->m_noted.size(), 1u) << row.name;
        EXPECT_EQ(pTheme->m_noted[0].bTransparent, row.bTransparent) << row.name;
        EXPECT_EQ(pTheme->m_noted[0].nIconAlignment, row.nIconAlignment) << row.name;
    }

    // The theme is asked for a font, by the check box too; one it supplies is painted with and stays
    // the theme's.
    pTheme->m_fontAskers.clear();
    // All three lists are emptied, because the rows above have already added askers and records.
    pTheme->m_noted.clear();
    pTheme->m_checkFonts.clear();
    CFont ownFont;
    ASSERT_TRUE(ownFont.CreatePointFont(140, L"Courier New"));
    pTheme->m_hOwnFont = HFONT(ownFont.GetSafeHandle());
    text.PaintButton(dc, false, false);
    check.PaintButton(dc, false, false);
    // Compares order and number too: each button asks exactly once, the text button first, as
    // painted.
    EXPECT_EQ(pTheme->m_fontAskers, (std::vector<CObject*>{&text, &check}));
    ASSERT_EQ(pTheme->m_noted.size(), 1u);
    EXPECT_EQ(pTheme->m_noted[0].hFont, pTheme->m_hOwnFont);
    EXPECT_EQ(pTheme->m_checkFonts, std::vector<HFONT>{pTheme->m_hOwnFont});
    LOGFONT lf = {};
    // GetObject returns 0 for a handle that has been deleted, so a nonzero result shows that
    // painting left the font alive.
    EXPECT_NE(::GetObject(pTheme->m_hOwnFont, sizeof(lf), &lf), 0) << "the theme's font is not deleted";

    // The bitmap is destroyed before dc, being declared later, and GDI does not delete a bitmap
    // still selected into a DC, so the old one goes back first.
    dc.SelectObject(pOld);
    host.DestroyWindow();
}

} // namespace
