// A dialog whose option asks for it gets its plain children replaced by self-deleting toolkit controls
// after initialisation; what the dialog bound itself stays its own, and closing frees every wrapper.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/dialogs/VzDynamicControls.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/controls/dialogs/VzSubclassChildControls.h"
#include "tests/support/WindowTestHarness.h"

#include <filesystem>

using namespace dialog_test;

namespace {

// Asks for the replacement and also binds one group box to a member of its own, so the test can
// tell children the toolkit wraps from one that already has a C++ object.
class CPlainChildrenDialog : public CVzResizableDialog
{
public:
    // Set in the constructor, so the option is already in place when the window is created and
    // initialised.
    CPlainChildrenDialog() { m_bSubclassChildren = true; }

    CVzGroupBox m_wndBoundGroup;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CVzResizableDialog::OnInitDialog();
        // A window handle can belong to only one permanent CWnd, so the replacement has to leave
        // this group box to the member; the test checks that the member still owns it.
        m_wndBoundGroup.SubclassDlgItem(IDC_PLAIN_BOUND_GROUP, this);
        return bResult;
    }
};

// GW_CHILD gives the top child in z-order and GW_HWNDLAST goes from there to the bottom sibling.
// Without children the result is NULL.
HWND LastChild(HWND hWndParent)
{
    return ::GetWindow(::GetWindow(hWndParent, GW_CHILD), GW_HWNDLAST);
}

TEST(SubclassChildren, PlainChildrenBecomeToolkitControlsUntilTheDialogCloses)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_Blue));
    // Wrappers are counted relative to this figure, so any that are alive before the test do not
    // matter.
    const int nLiveBefore = CVzDynamicControl::stat_GetLiveCount();
    DialogPtr<CPlainChildrenDialog> pDialog = CreateShown<CPlainChildrenDialog>(IDD_PLAIN_CHILDREN);
    ASSERT_TRUE(pDialog);

    const struct
    {
        UINT nId;
        CRuntimeClass* pClass;
    } replaced[] = {
        {IDC_PLAIN_GROUP, RUNTIME_CLASS(CVzGroupBoxDynamic)},
        {IDC_PLAIN_LABEL, RUNTIME_CLASS(CVzLabelDynamic)},
        {IDC_PLAIN_EDIT, RUNTIME_CLASS(CVzEditDynamic)},
        {IDC_PLAIN_COMBO, RUNTIME_CLASS(CVzComboBoxDynamic)},
        {IDC_PLAIN_CHECK, RUNTIME_CLASS(CVzCheckBoxDynamic)},
        {IDC_PLAIN_CHECK_CASED, RUNTIME_CLASS(CVzCheckBoxDynamic)},
        {IDC_PLAIN_RADIO, RUNTIME_CLASS(CVzRadioButtonDynamic)},
        {IDC_PLAIN_PROGRESS, RUNTIME_CLASS(CVzProgressWndDynamic)},
        {IDC_PLAIN_SCROLL, RUNTIME_CLASS(CVzScrollBarDynamic)},
        {IDC_PLAIN_EDIT_CASED, RUNTIME_CLASS(CVzEditDynamic)},
        {IDC_PLAIN_SPIN, RUNTIME_CLASS(CVzSpinWndDynamic)},
        {IDC_PLAIN_PUSH, RUNTIME_CLASS(CVzButtonDynamic)},
        {IDOK, RUNTIME_CLASS(CVzButtonDynamic)},
    };
    for (const auto& child : replaced) {
        // FromHandlePermanent finds only objects really attached to the handle, whereas FromHandle
        // would make a temporary wrapper and hide a child that was not replaced.
        CWnd* pWnd = CWnd::FromHandlePermanent(::GetDlgItem(pDialog->m_hWnd, child.nId));
        ASSERT_NE(pWnd, nullptr) << child.nId;
        EXPECT_TRUE(pWnd->IsKindOf(child.pClass)) << child.nId << " is " << pWnd->GetRuntimeClass()->m_lpszClassName;
    }
    // The table has 13 rows, so exactly 13 new wrappers must exist; an extra one would mean that a
    // child outside the table was replaced too.
    EXPECT_EQ(CVzDynamicControl::stat_GetLiveCount(), nLiveBefore + int(std::size(replaced)));

    // Owner-drawn and split buttons are left as they are, without any wrapper.
    for (UINT nId : {IDC_PLAIN_OWNERDRAW, IDC_PLAIN_SPLIT})
        EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(pDialog->m_hWnd, nId)), nullptr) << nId;
    HWND hWndBound = ::GetDlgItem(pDialog->m_hWnd, IDC_PLAIN_BOUND_GROUP);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndBound), &pDialog->m_wndBoundGroup);

    // Both group boxes end beneath every other child, in their template order.
    HWND hWndGroup = ::GetDlgItem(pDialog->m_hWnd, IDC_PLAIN_GROUP);
    EXPECT_EQ(LastChild(pDialog->m_hWnd), hWndBound);
    // GW_HWNDPREV is the sibling just above, so the lowest two children are the plain group and,
    // beneath it, the bound one.
    EXPECT_EQ(::GetWindow(hWndBound, GW_HWNDPREV), hWndGroup);

    // A second call reaches nothing new and keeps the order.
    SubclassChildControls(pDialog->m_hWnd);
    // Still 13 above the start; wrapping the same children again would have raised the count.
    EXPECT_EQ(CVzDynamicControl::stat_GetLiveCount(), nLiveBefore + int(std::size(replaced)));
    EXPECT_EQ(LastChild(pDialog->m_hWnd), hWndBound);
    // A NULL parent must be tolerated; the call only has to return.
    SubclassChildControls(NULL);

    // The text, progress position and check mark give the picture some content; the checks above
    // do not depend on them.
    pDialog->SetDlgItemText(IDC_PLAIN_EDIT, _T("Sensor 7"));
    pDialog->SendDlgItemMessage(IDC_PLAIN_PROGRESS, PBM_SETPOS, 60);
    pDialog->CheckDlgButton(IDC_PLAIN_CHECK, BST_CHECKED);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(pDialog->m_hWnd, capture, TRUE));
    const std::filesystem::path path =
        zem8test::BinaryPath("tests/toolkit/controls/pictures/subclassed_children_office2007.png");
    // The picture's folder may not exist yet in a fresh build tree, and it has to be there before
    // the file is written.
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));

    pDialog->DestroyWindow();
    // Only the window is gone here, while pDialog still holds the C++ object, so the wrappers must
    // have deleted themselves along with their windows.
    EXPECT_EQ(CVzDynamicControl::stat_GetLiveCount(), nLiveBefore);
    // The theme is global to the process, so the XP one is left in place for whatever test runs
    // next.
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP);
}

} // namespace
