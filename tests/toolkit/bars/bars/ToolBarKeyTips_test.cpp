// Key tips of a tool bar: the key-tip value's matching, the tips shown below the buttons of a bar that
// allows them, typed characters that filter the tips and invoke a button, and the bar's picture with
// its key tips.
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "tests/toolkit/bars/bars/BarsTestSupport.h"

#include "tests/TestPaths.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

// Key tips are objects of their own (not copied): a pair made from two texts.
struct KeyTipPair
{
    // Each member is filled in place from its text, so no key tip is copied into or out of the
    // pair.
    KeyTipPair(LPCTSTR lpszFirst, LPCTSTR lpszSecond)
    {
        first.SetFromText(lpszFirst);
        second.SetFromText(lpszSecond);
    }
    CVzCustomizeCmdKeyTip first, second;
};

// Edits one value step by step, so each expectation depends on the edits before it. The prefix and
// equality checks then use fresh pairs.
TEST(CustomizeCmdKeyTip, KeysAreInsertedRemovedAndMatched)
{
    CVzCustomizeCmdKeyTip keyTip;
    keyTip.SetFromText(_T("BC"));
    // Index 0 puts the key in front, while -1 and an index beyond the end both append. BC becomes
    // ABC, then ABCD, then ABCDE.
    keyTip.InsertKeyAt(0, _T('A'));
    keyTip.InsertKeyAt(-1, _T('D'));
    keyTip.InsertKeyAt(99, _T('E'));
    EXPECT_EQ(keyTip.GetText(), CString(_T("ABCDE")));
    EXPECT_EQ(keyTip.GetText(3), CString(_T("DE")));
    // Index 5 is one past the last of the five keys and answers 0 instead of failing.
    EXPECT_EQ(keyTip.GetKeyAt(5), 0u);
    // The count is cut to what is there: from index 3 only D and E remain, so asking for 100
    // removes 2. A second call at index 3 then finds itself at the end and removes nothing.
    EXPECT_EQ(keyTip.RemoveKeys(3, 100), 2);
    EXPECT_EQ(keyTip.RemoveKeys(3, 1), 0);
    EXPECT_EQ(keyTip.RemoveKeys(0, 0), 0);
    EXPECT_EQ(keyTip.GetText(), CString(_T("ABC")));

    struct Case
    {
        LPCTSTR lpszTip;
        LPCTSTR lpszOther;
        // With -1 the whole other tip must match. A positive count compares just that many keys,
        // and the other tip must have at least that many.
        INT_PTR nCount;
        bool bStarts;
    };
    const Case cases[] = {
        {_T("AB"), _T("ABC"), -1, false},   {_T("ABCD"), _T("ABC"), -1, true}, {_T("ABCD"), _T("ABX"), 2, true},
        {_T("ABCD"), _T("ABX"), -1, false}, {_T("AB"), _T(""), -1, true},      {_T("AB"), _T("A"), 2, false},
    };
    // ABCD against ABX passes with a count of 2, since only A and B are compared, and fails with
    // -1, where X meets C. An empty other tip is a prefix of AB, but the one key of A cannot
    // satisfy a count of 2.
    for (const Case& c : cases) {
        const KeyTipPair tips(c.lpszTip, c.lpszOther);
        EXPECT_EQ(tips.first.StartsWith(tips.second, c.nCount), c.bStarts)
            << CStringA(c.lpszTip).GetString() << " / " << CStringA(c.lpszOther).GetString() << " / " << c.nCount;
    }
    // Equality needs the same length too: AB is a prefix of ABC and still not equal to it.
    const KeyTipPair same(_T("AB"), _T("AB")), longer(_T("AB"), _T("ABC"));
    EXPECT_TRUE(same.first.IsEqual(same.second));
    EXPECT_FALSE(longer.first.IsEqual(longer.second));
    keyTip.SetFromText(_T(""));
    EXPECT_TRUE(keyTip.IsEmpty());
}

// A button with its own key tip, as a command node would give it.
class CKeyTipButton : public CVzBarButton
{
public:
    CKeyTipButton(CVzToolControlBar* pBar, UINT nCmdId, LPCTSTR lpszKeyTip) : CVzBarButton(pBar, nCmdId)
    {
        m_keyTip.SetFromText(lpszKeyTip);
    }
    // The address of the button's own member, so the pointer is good only as long as the button
    // lives.
    const CVzCustomizeCmdKeyTip* GetKeyTipObject() const override { return &m_keyTip; }

    CVzCustomizeCmdKeyTip m_keyTip;
};

class ToolBarKeyTipsTest : public BarsFrameTest
{
protected:
    void SetUp() override
    {
        BarsFrameTest::SetUp();
        // With this on, MFC disables menu items whose command has no handler.
        m_pFrame->m_bAutoMenuEnable = FALSE;
        m_pBar = new CVzToolControlBar;
        ASSERT_TRUE(m_pBar->CreateBar(nullptr, m_pFrame, IDR_BARS_TEST_TOOLBAR, kAppToolBarStyle));
        ASSERT_TRUE(m_pBar->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
        // The first buttons get key tips: N, O, and the two-letter AB and AC of Connect and Disconnect.
        const struct
        {
            int nIndex;
            UINT nCmdId;
            LPCTSTR lpszKeyTip;
        } keyTips[] = {{0, ID_BARS_NEW, _T("N")},
                       {1, ID_BARS_OPEN, _T("O")},
                       {4, ID_BARS_CONNECT, _T("AB")},
                       {5, ID_BARS_DISCONNECT, _T("AC")}};
        for (const auto& k : keyTips) {
            // Taking out and putting back at the same index leaves the other buttons where they
            // were, so the later indexes in the table, and those in the tests, still fit.
            ASSERT_TRUE(m_pBar->RemoveButton(k.nIndex, false));
            ASSERT_TRUE(m_pBar->InsertButtonObject(k.nIndex, new CKeyTipButton(m_pBar, k.nCmdId, k.lpszKeyTip), false));
        }
        // Without this flag ShowKeyTips does not enter the key-tip mode, as the test of the
        // missing permission checks.
        m_pBar->m_nBarFlags |= CVzToolControlBar::kBarKeyTipsAllowed;
        m_pFrame->RecalcLayout();
        m_pFrame->SetWindowPos(&CWnd::wndTopMost, 20, 20, 400, 200, SWP_SHOWWINDOW);
        // The tests need the frame to be active, so the set-up stops here if Windows refuses the
        // foreground.
        ASSERT_TRUE(WindowTest::Activate(m_hWndFrame)) << "the frame did not become the foreground window";
    }

    // A button without a tip window, a tip object without a window and a hidden window all count
    // as not shown.
    bool IsKeyTipShown(int nIndex) const
    {
        const CVzPopupKeyTipWnd* pWnd = m_pBar->GetButton(nIndex)->GetKeyTipWnd();
        return pWnd && pWnd->m_hWnd && pWnd->IsWindowVisible();
    }

    // Types the characters as the bar's owner would: each offered to the bar, then the tips filtered.
    int Type(LPCTSTR lpszKeys, bool& bExecuted)
    {
        // Only the last character's answer is returned: AX gives 4 for A and then -1 for X, so the
        // result is -1. An empty text gives -1 as well.
        int nIndex = -1;
        for (; *lpszKeys; ++lpszKeys) {
            // The bar's key tip is fetched anew for the filter, which thus works with whatever the
            // character left in it.
            nIndex = m_pBar->KeyTipTranslateChar(*lpszKeys, m_pBar->GetKeyTip(), true, bExecuted);
            m_pBar->KeyTipFilter(m_pBar->GetKeyTip());
        }
        return nIndex;
    }

    CVzToolControlBar* m_pBar = nullptr;
};

TEST_F(ToolBarKeyTipsTest, KeyTipsShowBelowTheButtonsThatHaveThem)
{
    ASSERT_EQ(::GetActiveWindow(), m_hWndFrame);
    m_pBar->ShowKeyTips();
    ASSERT_TRUE(m_pBar->IsKeyTipMode());
    std::vector<HWND> tips;
    for (int i = 0; i < m_pBar->GetButtonCount(); ++i) {
        // The indexes that SetUp replaced with key-tip buttons.
        const bool bHasKeyTip = i == 0 || i == 1 || i == 4 || i == 5;
        ASSERT_EQ(IsKeyTipShown(i), bHasKeyTip) << i;
        if (!bHasKeyTip)
            continue;
        CVzPopupKeyTipWnd* pWnd = m_pBar->GetButton(i)->GetKeyTipWnd();
        // The tips are windows of their own, so the picture needs their handles besides the bar's.
        tips.push_back(pWnd->m_hWnd);
        CRect rcButton = m_pBar->GetButtonRect(i);
        // The button's rectangle is in client coordinates and the tip's in screen coordinates;
        // they can be compared only after this.
        m_pBar->ClientToScreen(rcButton);
        CRect rcTip;
        pWnd->GetWindowRect(rcTip);
        EXPECT_EQ(rcTip.CenterPoint().x, rcButton.CenterPoint().x) << i << ": centred below the button";
        // Together with the next check this makes the tip touch or straddle the button's lower
        // edge, without fixing its height.
        EXPECT_LE(rcTip.top, rcButton.bottom) << i;
        EXPECT_GE(rcTip.bottom, rcButton.bottom) << i;
        EXPECT_EQ(pWnd->m_nAlpha, 255) << i << ": an enabled command's tip is opaque";
    }
    EXPECT_EQ(m_pBar->GetButton(4)->GetKeyTipWnd()->GetText(), CString(_T("AB")));

    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/bars/tool_bar_key_tips.png");
    // The picture's folder has to exist before a file can be written into it.
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WritePictureWithPopups(m_pBar->m_hWnd, tips, path));

    m_pBar->HideKeyTips();
    EXPECT_FALSE(m_pBar->IsKeyTipMode());
    // Hiding gives up the tip windows; the buttons no longer answer one at all.
    for (int i : {0, 1, 4, 5})
        EXPECT_EQ(m_pBar->GetButton(i)->GetKeyTipWnd(), nullptr) << i;
}

TEST_F(ToolBarKeyTipsTest, TypedKeysFilterTheTipsAndInvokeTheButton)
{
    struct Case
    {
        const char* pszName;
        LPCTSTR lpszKeys;
        // The button answered for the last character typed; -1 when no tip takes it.
        int nLastIndex;
        std::vector<int> shown;
        std::vector<UINT> commands;
    };
    // A fits AB and AC, so the first of them, button 4, is answered and nothing runs. B then
    // leaves button 4 alone and runs its command. A refused X leaves the tips as the characters
    // before it had filtered them.
    const Case cases[] = {
        {"A keeps both A tips", _T("A"), 4, {4, 5}, {}},
        {"A then X is not taken", _T("AX"), -1, {4, 5}, {}},
        {"A then B invokes Connect", _T("AB"), 4, {4}, {ID_BARS_CONNECT}},
        {"A then C invokes Disconnect", _T("AC"), 5, {5}, {ID_BARS_DISCONNECT}},
        {"N invokes New at once", _T("N"), 0, {0}, {ID_BARS_NEW}},
        {"X is taken by none", _T("X"), -1, {0, 1, 4, 5}, {}},
    };
    for (const Case& c : cases) {
        // The frame gathers commands over all cases, so each case starts from an empty list.
        m_pFrame->m_commands.clear();
        m_pBar->ShowKeyTips();
        // Starts as true, so the check for false also shows that the call wrote it.
        bool bExecuted = true;
        EXPECT_EQ(Type(c.lpszKeys, bExecuted), c.nLastIndex) << c.pszName;
        EXPECT_FALSE(bExecuted) << c.pszName << ": no menu opened";
        for (int i : {0, 1, 4, 5}) {
            const bool bShown = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
            EXPECT_EQ(IsKeyTipShown(i), bShown) << c.pszName << ", button " << i;
        }
        // Compares the whole list, so a command sent twice would fail too.
        EXPECT_EQ(m_pFrame->m_commands, c.commands) << c.pszName;
        m_pBar->HideKeyTips();
    }
}

TEST_F(ToolBarKeyTipsTest, NoKeyTipsWithoutPermissionOrForADisabledOrHiddenButton)
{
    m_pBar->SetButtonStyle(1, CVzBarButton::kStyleHidden);
    m_pBar->SetButtonStyle(4, CVzBarButton::kStyleDisabled);
    m_pBar->ShowKeyTips();
    EXPECT_TRUE(IsKeyTipShown(0));
    EXPECT_FALSE(IsKeyTipShown(1)) << "hidden";
    ASSERT_TRUE(IsKeyTipShown(4)) << "a disabled command shows its tip";
    EXPECT_EQ(m_pBar->GetButton(4)->GetKeyTipWnd()->m_nAlpha, CVzPopupKeyTipWnd::kDisabledAlpha);
    bool bExecuted = false;
    EXPECT_EQ(Type(_T("AB"), bExecuted), -1) << "but is not invoked";
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    m_pBar->HideKeyTips();

    // Only the flag changes, with no new layout: ShowKeyTips itself has to look at it.
    m_pBar->m_nBarFlags &= ~CVzToolControlBar::kBarKeyTipsAllowed;
    m_pBar->ShowKeyTips();
    EXPECT_FALSE(m_pBar->IsKeyTipMode());
    for (int i = 0; i < m_pBar->GetButtonCount(); ++i)
        EXPECT_FALSE(IsKeyTipShown(i)) << i;
}

// A deactivation of the application waiting in the queue keeps the tips off; an activation does not, nor
// does a quit, which a peek answers whatever range it asks for.
TEST_F(ToolBarKeyTipsTest, OnlyAQueuedDeactivationOfTheApplicationKeepsTheTipsOff)
{
    const struct
    {
        const char* pszName;
        UINT nMsg;
        WPARAM wParam;
        bool bShown;
    } cases[] = {{"application left", WM_ACTIVATEAPP, FALSE, false},
                 {"application activated", WM_ACTIVATEAPP, TRUE, true},
                 {"quit", WM_QUIT, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A quit is a state of the thread's queue set by PostQuitMessage, not an ordinary posted
        // message.
        if (c.nMsg == WM_QUIT)
            ::PostQuitMessage(int(c.wParam));
        else
            ASSERT_TRUE(::PostMessage(m_hWndFrame, c.nMsg, c.wParam, 0));
        // Nothing pumps messages in between, so the message is still waiting when the bar decides.
        m_pBar->ShowKeyTips();
        EXPECT_EQ(m_pBar->IsKeyTipMode(), c.bShown);
        EXPECT_EQ(IsKeyTipShown(0), c.bShown);
        m_pBar->HideKeyTips();
        // Taken out undispatched: the frame is not to act on it.
        MSG msg = {};
        // Succeeds only if ShowKeyTips left the message in the queue. A quit left behind here
        // would end the next message loop of the thread.
        EXPECT_TRUE(::PeekMessage(&msg, nullptr, c.nMsg, c.nMsg, PM_REMOVE));
        EXPECT_EQ(msg.message, c.nMsg);
    }
}

} // namespace
