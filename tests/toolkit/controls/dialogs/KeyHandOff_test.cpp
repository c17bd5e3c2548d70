// A page dialog hands its keys other than Tab to an auto-hide slider it sits in before it translates them
// itself; any other parent gets nothing.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "tests/support/WindowTestHarness.h"

#include <vector>

using namespace dialog_test;

namespace {

// Records the keys offered to it and takes them when asked to.
template <class TBase> class CKeyRecordingParent : public TBase
{
public:
    std::vector<WPARAM> m_keys;
    bool m_bTake = true;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        m_keys.push_back(pMsg->wParam);
        return m_bTake;
    }
};

template <class TParent> void CheckHandOff(bool bExpectOffered)
{
    // The slider is a child of its frame, here a dialog, and the page sits in it.
    auto pOuter = CreateShown(IDD_OUTER);
    ASSERT_TRUE(pOuter);
    TParent parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_CONTROLPARENT, AfxRegisterWndClass(0), _T("Key parent"),
                                WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 160), pOuter.get(), 0));
    auto pPage = CreateShown(IDD_MNEMONIC_PAGE, &parent);
    ASSERT_TRUE(pPage);
    WindowTest::PumpUntilIdle();
    const HWND hTarget = pPage->GetDlgItem(IDC_MNEMONIC_LIST)->m_hWnd;
    MSG key = {hTarget, WM_KEYDOWN, 'Q', 1};
    const bool bTaken = pPage->PreTranslateMessage(&key) != FALSE;
    MSG tab = {hTarget, WM_KEYDOWN, VK_TAB, 1};
    pPage->PreTranslateMessage(&tab);
    EXPECT_EQ(parent.m_keys, bExpectOffered ? std::vector<WPARAM>{'Q'} : std::vector<WPARAM>{})
        << "Tab is never offered";
    if (bExpectOffered) {
        EXPECT_TRUE(bTaken) << "a key the slider takes ends there";
    }

    // A key the slider leaves goes on to the page's own translation.
    parent.m_bTake = false;
    parent.m_keys.clear();
    pPage->PreTranslateMessage(&key);
    EXPECT_EQ(parent.m_keys.size(), bExpectOffered ? 1u : 0u);
    pPage.reset();
    parent.DestroyWindow();
}

TEST(PageKeyHandOff, AnAutoHideSliderIsOfferedThePagesKeys)
{
    CheckHandOff<CKeyRecordingParent<CVzDynAutoHideSlider>>(true);
}

TEST(PageKeyHandOff, AnyOtherParentIsNot)
{
    CheckHandOff<CKeyRecordingParent<CWnd>>(false);
}

} // namespace
