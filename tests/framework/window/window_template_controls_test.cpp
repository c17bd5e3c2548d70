// ActiveX controls named by dialog templates: made through the dialog's control container before
// OnInitDialog, in their tab-order place, while the container is switched on; a template naming one is
// refused while it is off, and a control that cannot be made ends the dialog.
#include <gtest/gtest.h>

#include "framework/include/afxole.h"
#include "framework/include/ole/AfxDialogControls.h"

#include <memory>
#include <vector>

#include "tests/framework/window/WindowTestResources.h"
#include "tests/support/DialogTemplateBuilder.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/controls/ole/TestOleControl.h"

namespace {

const wchar_t kTestControlClass[] = L"{CD7D5267-E207-42EA-9589-01B6ECE139FE}";

// Records whether its control exists when OnInitDialog runs.
class CControlDialog : public CDialog
{
public:
    BOOL OnInitDialog() override
    {
        m_bControlAtInit = m_pCtrlCont != nullptr && m_pCtrlCont->FindItem(IDC_ACTIVEX_CONTROL) != nullptr;
        return CDialog::OnInitDialog();
    }
    bool m_bControlAtInit = false;
};

// The same dialog as IDD_ACTIVEX in a plain (not extended) template.
WindowTest::CDialogTemplateBuilder PlainTemplate()
{
    WindowTest::CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION, 0, 0, 160, 100, L"ActiveX items",
                                               L"MS Shell Dlg", 8);
    builder.AddItem(WindowTest::CDialogTemplateBuilder::kButton, IDC_ACTIVEX_BEFORE, WS_TABSTOP, 5, 5, 50, 14,
                    L"Before");
    builder.AddNamedItem(kTestControlClass, IDC_ACTIVEX_CONTROL, WS_TABSTOP, 10, 30, 100, 40);
    builder.AddItem(WindowTest::CDialogTemplateBuilder::kButton, IDC_ACTIVEX_AFTER, WS_TABSTOP, 5, 80, 50, 14,
                    L"After");
    return builder;
}

class TemplateControlsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
    void TearDown() override
    {
        if (m_dialog.GetSafeHwnd() != nullptr)
            m_dialog.DestroyWindow();
        AfxEnableControlContainer(FALSE);
    }

    // Creates the dialog from the resource (extended) or the built (plain) template.
    bool Create(bool bExtended)
    {
        if (bExtended)
            return m_dialog.Create(IDD_ACTIVEX) != FALSE;
        return m_dialog.CreateIndirect(m_plain.Get(), nullptr) != FALSE;
    }

    WindowTest::CDialogTemplateBuilder m_plain = PlainTemplate();
    CControlDialog m_dialog;
};

} // namespace

TEST_F(TemplateControlsTest, TheContainerMakesTheNamedControlInItsPlaceBeforeInitialisation)
{
    AfxEnableControlContainer();
    for (const bool bExtended : {true, false}) {
        SCOPED_TRACE(bExtended ? "extended template" : "plain template");
        ole_test::CTestOleControlClass controlClass;
        ASSERT_TRUE(controlClass.IsRegistered());
        ASSERT_TRUE(Create(bExtended));
        EXPECT_TRUE(m_dialog.m_bControlAtInit);
        ASSERT_EQ(controlClass.GetObjects().size(), 1u);
        ole_test::CTestOleControl& object = *controlClass.GetObjects().back();
        ASSERT_NE(object.m_hWnd, nullptr);
        EXPECT_EQ(::GetParent(object.m_hWnd), m_dialog.m_hWnd);
        EXPECT_TRUE(::IsWindowVisible(object.m_hWnd) || !::IsWindowVisible(m_dialog.m_hWnd));
        EXPECT_EQ(m_dialog.m_pCtrlCont->GetDlgItem(IDC_ACTIVEX_CONTROL)->GetSafeHwnd(), object.m_hWnd);

        CRect expected(10, 30, 110, 70);
        m_dialog.MapDialogRect(&expected);
        CRect placed;
        ::GetWindowRect(object.m_hWnd, &placed);
        m_dialog.ScreenToClient(&placed);
        EXPECT_EQ(placed, expected) << "the item's place in dialog units";

        // The template's order is the tab order.
        std::vector<HWND> order;
        for (HWND hChild = ::GetWindow(m_dialog.m_hWnd, GW_CHILD); hChild;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            order.push_back(hChild);
        const std::vector<HWND> expectedOrder = {m_dialog.GetDlgItem(IDC_ACTIVEX_BEFORE)->GetSafeHwnd(),
                                                 object.m_hWnd,
                                                 m_dialog.GetDlgItem(IDC_ACTIVEX_AFTER)->GetSafeHwnd()};
        EXPECT_EQ(order, expectedOrder);

        m_dialog.DestroyWindow();
        EXPECT_TRUE(object.m_bClosed) << "the dialog's container closes its control";
    }
}

// Off, a template naming a control makes no dialog, though the control could be made; on, a control
// that cannot be made (its class is registered nowhere) ends the dialog. Either way no window is left
// and a modal run answers -1.
TEST_F(TemplateControlsTest, ATemplateWhoseControlCannotBeMadeMakesNoDialog)
{
    for (const bool bEnabled : {false, true}) {
        AfxEnableControlContainer(bEnabled);
        std::unique_ptr<ole_test::CTestOleControlClass> pControlClass;
        if (!bEnabled)
            pControlClass = std::make_unique<ole_test::CTestOleControlClass>();
        for (const bool bExtended : {true, false}) {
            SCOPED_TRACE(std::string(bEnabled ? "control unknown" : "container off") +
                         (bExtended ? ", extended template" : ", plain template"));
            EXPECT_FALSE(Create(bExtended));
            EXPECT_EQ(m_dialog.GetSafeHwnd(), nullptr);
            EXPECT_EQ(::FindWindowW(nullptr, L"ActiveX items"), nullptr);
            if (pControlClass) {
                EXPECT_TRUE(pControlClass->GetObjects().empty()) << "nothing made while off";
            }
            CDialog modal(IDD_ACTIVEX);
            EXPECT_EQ(modal.DoModal(), -1);
        }
    }
}
