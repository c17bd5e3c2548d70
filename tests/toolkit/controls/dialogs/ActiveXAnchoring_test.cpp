// ActiveX controls among a resizable dialog's anchored children: found by their site's id, and told
// their new extent, object rectangles and place after a resize.
#include <gtest/gtest.h>

#include "framework/include/afxole.h"

#include <string>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/toolkit/controls/ole/TestOleControl.h"
#include "tests/support/WindowTestHarness.h"

using namespace dialog_test;

namespace {

// Checks with a live test control that an ActiveX child is laid out like an ordinary anchored one.
// The first test creates the control, anchors it, resizes the dialog and compares the window, the
// calls the control recorded and the rectangle its site keeps, then closes the dialog and looks at
// what is left. The second asks for an unregistered class and expects a container without sites.
// Both use the same id, which belongs to the control's site and not to its window.
constexpr UINT kControlId = 4711;

TEST(ActiveXAnchoringTest, ControlSiteFollowsTheResize)
{
    ASSERT_TRUE(AfxOleInit());
    // Has to outlive the dialog: the control object is still read after the dialog has closed it.
    ole_test::CTestOleControlClass controlClass;
    ASSERT_TRUE(controlClass.IsRegistered());
    DialogPtr<> pDialog = CreateShown(IDD_RESIZABLE);
    ASSERT_TRUE(pDialog);
    // Sets the base the growth is measured from, so it must come before the anchoring.
    SetClientSize(*pDialog, 500, 400);

    CWnd control;
    ASSERT_TRUE(control.CreateControl(ole_test::CLSID_TestOleControl, L"", WS_VISIBLE,
                                      CRect(10, 200, 110, 260), pDialog.get(), kControlId));
    ASSERT_EQ(controlClass.GetObjects().size(), 1u);
    ole_test::CTestOleControl& object = *controlClass.GetObjects().back();
    ASSERT_EQ(control.m_hWnd, object.m_hWnd);
    EXPECT_NE(pDialog->m_nFlags & WF_OLECTLCONTAINER, 0u);
    EXPECT_EQ(::GetDlgItem(pDialog->m_hWnd, int(kControlId)), nullptr) << "the control's window has no id";
    EXPECT_EQ(control.GetControlUnknown(), static_cast<IOleObject*>(&object));

    ASSERT_TRUE(pDialog->AnchorControlById(kControlId, {0, 0}, {100, 100})) << "found through the container";
    // Creation already made such calls; they are dropped so that the counts below cover the resize
    // alone.
    object.m_extents.clear();
    object.m_objectRects.clear();
    SetClientSize(*pDialog, 700, 451);

    // The client grows by 200 x 51. The left-top corner is pinned at 0 % and the right-bottom
    // follows at 100 %: 110 + 200 = 310 and 260 + 51 = 311.
    const CRect expected(10, 200, 310, 311);
    EXPECT_EQ(ChildRect(control.m_hWnd), expected);
    SIZEL himetric = {expected.Width(), expected.Height()};
    HDC hDC = ::GetDC(control.m_hWnd);
    // Converts in place, with the resolution of the device context. At 96 DPI the 300 pixels of
    // width become about 7938 units, well above the 6000 asked for below.
    AfxPixelsToHimetric(hDC, himetric);
    ::ReleaseDC(control.m_hWnd, hDC);
    EXPECT_GT(himetric.cx, expected.Width() * 20) << "HIMETRIC units, not pixels";
    ASSERT_FALSE(object.m_extents.empty());
    EXPECT_EQ(object.m_extents.back().cx, himetric.cx);
    EXPECT_EQ(object.m_extents.back().cy, himetric.cy);
    // Once by the layout, once more by the site answering its change of place.
    ASSERT_EQ(object.m_objectRects.size(), 2u);
    for (const auto& rects : object.m_objectRects) {
        EXPECT_EQ(CRect(rects.rcPos), expected);
        // The clip rectangle is the dialog's whole new client area, not the control's own
        // rectangle.
        EXPECT_EQ(CRect(rects.rcClip), CRect(0, 0, 700, 451));
    }
    ASSERT_NE(control.m_pCtrlSite, nullptr);
    EXPECT_EQ(control.m_pCtrlSite->m_rect, expected) << "the site heard of the new place";

    // What the screen shows: the control's own window stretched with the dialog.
    pDialog->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The capture reads the screen, so the dialog is raised above other windows and painted at
    // once with its children.
    pDialog->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(pDialog->m_hWnd, capture));
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/activex_anchored.png");
    // The picture is for looking at; the test checks that it was written and compares no pixels.
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;

    // Released by hand, before the end of the scope, so that the control's wrapper is still there
    // to show its cleared handle and site.
    pDialog.reset();
    EXPECT_TRUE(object.m_bClosed) << "the dialog's container closes its controls";
    EXPECT_EQ(control.m_hWnd, nullptr);
    EXPECT_EQ(control.m_pCtrlSite, nullptr);
}

TEST(ActiveXAnchoringTest, ControlThatCannotBeCreatedLeavesNoSite)
{
    ASSERT_TRUE(AfxOleInit());
    DialogPtr<> pDialog = CreateShown(IDD_RESIZABLE);
    ASSERT_TRUE(pDialog);
    // A class nobody registered.
    const CLSID kUnknown = {0x0badc1a5, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
    CWnd control;
    EXPECT_FALSE(
        control.CreateControl(kUnknown, L"", WS_VISIBLE, CRect(10, 10, 50, 50), pDialog.get(), kControlId));
    EXPECT_EQ(control.m_hWnd, nullptr);
    // The failed attempt still leaves the dialog a container; what must not stay behind is a site
    // in it.
    ASSERT_NE(pDialog->m_pCtrlCont, nullptr);
    EXPECT_TRUE(pDialog->m_pCtrlCont->m_siteMap.IsEmpty());
    EXPECT_EQ(pDialog->m_nFlags & WF_OLECTLCONTAINER, 0u) << "no ActiveX child, no special layout";
    EXPECT_FALSE(pDialog->AnchorControlById(kControlId, {0, 0}, {100, 100}));
}

} // namespace
