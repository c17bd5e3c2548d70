// The tool bar's text fields as members of their bar: hovering tells the frame (which may keep the tip
// away), which fields take part in the bar's menu tracking, the hot look of the field a menu bar selects
// from the keyboard, and the context-menu key over a field.
#include "tests/toolkit/pickers/toolfields/ToolFieldsTestFrame.h"

#include "framework/include/afxres.h"

#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

namespace {

using namespace ToolFieldsTest;

constexpr int kFieldWidth = 120;

// Remembers the hot flag each painting of the watched field carried.
class CHotRecordingTheme : public CVzPaintManagerXP
{
public:
    // Notes the flag first and then paints as the base theme does, so the picture written with
    // this theme shows a real field.
    void PaintToolBarTextField(CDC& dc, PAINTTOOLBARTEXTFIELDDATA& data) override
    {
        // The theme paints the other fields of the frame as well; comparing the source keeps their
        // flags out of the record.
        if (data.m_pSource == m_pWatched)
            m_hotFlags.push_back(data.m_bHover != 0);
        CVzPaintManagerXP::PaintToolBarTextField(dc, data);
    }

    // Set by the test once the frame has been laid out and its messages have been handled, so
    // those early paintings are not recorded for the field.
    CObject* m_pWatched = nullptr;
    std::vector<bool> m_hotFlags;
};

// A plain field and a combo of the same width stand side by side, so a difference between them
// comes from their kind. The tests drive the bar through its hover, style and keyboard state
// directly and read the outcome from the bar, the field and the frame that records the
// notifications.
class FieldInBarTest : public FieldBarTest
{
protected:
    void SetUp() override
    {
        FieldBarTest::SetUp();
        m_pText = new CVzBarTextFieldButton(false, kFieldWidth, m_pBar, kTextFieldCmd);
        AddButton(m_pText);
        m_pCombo = new CVzBarTextFieldButton(true, kFieldWidth, m_pBar, kComboFieldCmd);
        AddButton(m_pCombo);
        m_pText->SetFieldTextNoVerify(_T("COM3"));
    }
    void TearDown() override
    {
        // The flag is static and outlives the fixture, so it is cleared here for the tests that
        // follow, also when a test ended early.
        CVzToolControlBar::g_bMenuTracking = false;
        FieldBarTest::TearDown();
    }
    // The offset moves the point to the right by some pixels. The small ones used here stay inside
    // a text that is 120 pixels wide, so the same field is hit at a new point.
    CPoint TextPoint(CVzBarTextFieldButton* pField, int nOffset = 0) const
    {
        return pField->GetTextRect(pField->GetRect()).CenterPoint() + CPoint(nOffset, 0);
    }

    CVzBarTextFieldButton* m_pText = nullptr;
    CVzBarTextFieldButton* m_pCombo = nullptr;
};

TEST_F(FieldInBarTest, HoverTellsTheFrameWhichMayKeepTheTipAway)
{
    // The tip text belongs to the command, not to the field, so the command has to exist in the
    // profile before the tip can be asked for.
    CVzCmdItem* pItem = g_CmdManager->CmdAllocPtr(CVzCmdManager::kDefaultProfileName, kTextFieldCmd);
    ASSERT_NE(pItem, nullptr);
    pItem->m_sTipTool = _T("Serial port");
    struct Case
    {
        const char* pszName;
        bool bSuppress;
        bool bMenuTracking;
        bool bNotified;
        // The expected answer to the tool hit test: the command's ID where a tip may show, or -1,
        // which in MFC means that there is no tool at the point.
        INT_PTR nTool;
    };
    const Case cases[] = {
        {"tip allowed", false, false, true, INT_PTR(kTextFieldCmd)},
        {"tip kept away", true, false, true, -1},
        // The bar's menu tracking is no hover of the field's: the frame hears nothing, the tip stays.
        {"menu tracking", true, true, false, INT_PTR(kTextFieldCmd)},
    };
    int nOffset = 0;
    for (const Case& c : cases) {
        m_pFrame->m_coverings.clear();
        // Both flags have to stand before the hover, because the frame is told, and gives its
        // answer, while TrackHover runs.
        m_pFrame->m_bSuppressTips = c.bSuppress;
        CVzToolControlBar::g_bMenuTracking = c.bMenuTracking;
        // A new point each time: the bar makes nothing hot again where the mouse has not moved.
        const CPoint ptText = TextPoint(m_pText, nOffset++);
        // The hover comes before the hit test: what the frame answered to it decides whether the
        // hit test gives the command or -1.
        m_pBar->TrackHover(ptText);
        EXPECT_EQ(m_pBar->GetHotButton(), m_pBar->FindButtonIndex(m_pText)) << c.pszName;
        EXPECT_EQ(m_pText->OnToolHitTest(ptText, nullptr), c.nTool) << c.pszName;
        // A point far outside the bar stands for the mouse leaving it.
        m_pBar->TrackHover(CPoint(CVzToolControlBar::kNoLimit, CVzToolControlBar::kNoLimit));
        // Cleared after the mouse has left, so in the tracking case neither entering nor leaving
        // is notified, and before the assertion below, which may end the test.
        CVzToolControlBar::g_bMenuTracking = false;

        // One notice for entering and one for leaving. The assertion is fatal because the first
        // and second entries are read below.
        ASSERT_EQ(m_pFrame->m_coverings.size(), c.bNotified ? 2u : 0u) << c.pszName;
        if (!c.bNotified)
            continue;
        for (const auto& covering : m_pFrame->m_coverings) {
            EXPECT_EQ(covering.pButton, m_pText) << c.pszName;
            EXPECT_TRUE(covering.bAsBarButton) << c.pszName;
        }
        using Data = CVzPopupMenuWnd::ItemCoveringNotificationData;
        EXPECT_EQ(m_pFrame->m_coverings[0].nEvent, Data::kEventCurrent) << c.pszName;
        EXPECT_EQ(m_pFrame->m_coverings[1].nEvent, Data::kEventLeft) << c.pszName;
    }
    // Once the mouse left, the tip is no longer held back.
    m_pFrame->m_bSuppressTips = false;
    // nOffset is 3 here, since the three cases used 0, 1 and 2, so this too is a point the bar has
    // not seen. It is not raised, so that the hit test asks at the same point.
    m_pBar->TrackHover(TextPoint(m_pText, nOffset));
    EXPECT_EQ(m_pText->OnToolHitTest(TextPoint(m_pText, nOffset), nullptr), INT_PTR(kTextFieldCmd));
}

TEST_F(FieldInBarTest, AHotFieldHoldsTheMouseForTheBarUntilItIsLeft)
{
    m_pBar->TrackHover(TextPoint(m_pText, 0));
    ASSERT_EQ(m_pBar->GetHotButton(), m_pBar->FindButtonIndex(m_pText));
    EXPECT_EQ(::GetCapture(), m_pBar->m_hWnd) << "so that the move leaving the bar still reaches it";
    // Leaving must give the mouse back, or the bar would go on taking the clicks meant for other
    // windows of the thread.
    m_pBar->TrackHover(CPoint(CVzToolControlBar::kNoLimit, CVzToolControlBar::kNoLimit));
    EXPECT_NE(::GetCapture(), m_pBar->m_hWnd);
}

TEST_F(FieldInBarTest, WhileTheBarHoldsTheMouseTheHotFieldSetsItsCursor)
{
    // Holding the mouse keeps WM_SETCURSOR away, so the bar's hover itself must set the cursor.
    const HCURSOR hBeam = ::LoadCursor(nullptr, IDC_IBEAM);
    // Two pixels from the right edge lies on the arrow, as the combo's text ends at the arrow's
    // left side. The assertion makes sure of it, since on the text the step would expect the beam.
    const CRect rcCombo = m_pCombo->GetRect();
    const CPoint ptComboArrow(rcCombo.right - 2, rcCombo.CenterPoint().y);
    ASSERT_FALSE(m_pCombo->GetTextRect(rcCombo).PtInRect(ptComboArrow));
    struct Step
    {
        const char* pszName;
        CPoint point;
        bool bBeam;
    };
    // The order matters, because each step starts from the cursor the one before has left. The
    // arrow comes straight after the text field, so the beam must be taken away and not merely
    // left unset.
    const Step steps[] = {
        {"text field", TextPoint(m_pText), true},
        {"combo arrow", ptComboArrow, false},
        {"combo text", TextPoint(m_pCombo), true},
        {"text field from the combo", TextPoint(m_pText, 1), true},
    };
    for (const Step& step : steps) {
        m_pBar->TrackHover(step.point);
        ASSERT_EQ(::GetCapture(), m_pBar->m_hWnd) << step.pszName;
        // Comparing handles is enough: LoadCursor gives the same shared handle each time for a
        // system cursor.
        EXPECT_EQ(::GetCursor() == hBeam, step.bBeam) << step.pszName;
    }
    // Leaves the bar so that it does not keep the mouse after the test.
    m_pBar->TrackHover(CPoint(CVzToolControlBar::kNoLimit, CVzToolControlBar::kNoLimit));
}

TEST_F(FieldInBarTest, FieldsShownAsFieldsTakePartInTheBarsMenuTracking)
{
    // Plain or combo alike on a bar docked at the top; only the combo shows an arrow.
    EXPECT_TRUE(m_pText->IsAbleToTrackMenu());
    EXPECT_TRUE(m_pCombo->IsAbleToTrackMenu());
    EXPECT_FALSE(m_pText->IsDropDownArrowShown());
    EXPECT_TRUE(m_pCombo->IsDropDownArrowShown());

    const DWORD dwStyle = m_pBar->GetBarStyle();
    // The whole alignment mask is cleared before the left side is set; otherwise the bar would
    // carry the top and the left flag together.
    m_pBar->SetBarStyle((dwStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_LEFT);
    EXPECT_FALSE(m_pText->IsAbleToTrackMenu()) << "a plain button in a vertical bar";
    m_pText->SetCtrlVisibleVertically(true);
    EXPECT_TRUE(m_pText->IsAbleToTrackMenu()) << "a field kept in vertical layouts";
    m_pBar->SetBarStyle(dwStyle);

    // Given no bar, the field has no window in which a menu could be tracked, although it is a
    // combo.
    CVzBarTextFieldButton loose(true, kFieldWidth);
    EXPECT_FALSE(loose.IsAbleToTrackMenu()) << "without a bar window";
}

TEST_F(FieldInBarTest, AMenuBarShowsTheFieldItSelectsFromTheKeyboardAsHot)
{
    // The pointer is kept because the test names the watched field and reads the recorded flags
    // while the theme is in force.
    auto* pTheme = new CHotRecordingTheme;
    SetTheme(pTheme);
    auto* pMenuBar = new CVzMenuControlBar;
    ASSERT_TRUE(pMenuBar->CreateBar(nullptr, m_pFrame, AFX_IDW_TOOLBAR + 5,
                                    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
    auto* pField = new CVzBarTextFieldButton(true, kFieldWidth, pMenuBar, kDateFieldCmd);
    ASSERT_TRUE(pMenuBar->InsertButtonObject(-1, pField, true));
    pField->SetFieldTextNoVerify(_T("Sensor 2"));
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    // Looked up, as the field was inserted with -1 and not at a known place. The keyboard
    // selection below is set by this index.
    const int nIndex = pMenuBar->FindButtonIndex(pField);
    ASSERT_GE(nIndex, 0);
    pTheme->m_pWatched = pField;

    struct Case
    {
        const char* pszName;
        bool bKeyboardMode;
        int nSelection;
        bool bHot;
    };
    const Case cases[] = {
        {"not selected", false, -1, false},
        {"selected from the keyboard", true, nIndex, true},
        {"keyboard mode on another button", true, nIndex + 1, false},
    };
    // The field is painted by a direct call between clearing the flags and reading them, which is
    // why exactly one flag can be expected in each case.
    CClientDC dc(pMenuBar);
    for (const Case& c : cases) {
        // Mode and selection are both set before painting, for the field is hot only when they
        // agree: the last case has the mode on but selects nIndex + 1, and the field stays cold.
        pMenuBar->SetKeyboardModeFlag(c.bKeyboardMode);
        pMenuBar->SetKeyboardSelection(c.nSelection);
        pTheme->m_hotFlags.clear();
        pField->Paint(dc);
        ASSERT_EQ(pTheme->m_hotFlags.size(), 1u) << c.pszName;
        EXPECT_EQ(pTheme->m_hotFlags[0], c.bHot) << c.pszName;
    }

    // The last case left the selection on another index, so the field is selected again for the
    // picture.
    pMenuBar->SetKeyboardModeFlag(true);
    pMenuBar->SetKeyboardSelection(nIndex);
    // RDW_UPDATENOW paints before the call returns, so the picture does not show the state from
    // before the selection.
    pMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(WritePicture("toolfields_menubar_selected_field"));
    pMenuBar->SetKeyboardModeFlag(false);
    pMenuBar->SetKeyboardSelection(-1);
}

TEST_F(FieldInBarTest, TheContextMenuKeyOverAFieldOpensItsClipboardMenu)
{
    // The key reaches the bar as (-1, -1); the field under the cursor takes it.
    ::SetCursorPos(ScreenPoint(TextPoint(m_pText)).x, ScreenPoint(TextPoint(m_pText)).y);
    UINT nSecondCmd = 0;
    int nItems = 0;
    // SendMessage returns only after the menu has closed, so the menu is looked at, and closed
    // with Escape, in a step that runs meanwhile.
    RunWithSteps([this] { m_pBar->SendMessage(WM_CONTEXTMENU, WPARAM(m_pBar->m_hWnd), MAKELPARAM(-1, -1)); },
                 {[&] {
                     if (CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::GetSite().GetTopMenu()) {
                         // Both values start at 0, so the checks below fail if no menu came up.
                         // Items count from 0, which makes item 1 the second one, Copy.
                         nItems = pMenu->ItemGetCount();
                         nSecondCmd = pMenu->ItemGetCmdID(1);
                     }
                     TypeKeys({VK_ESCAPE});
                 }});
    EXPECT_EQ(nItems, 3);
    EXPECT_EQ(nSecondCmd, UINT(ID_EDIT_COPY));
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    // Escape must close the menu without running one of its commands on the text.
    EXPECT_STREQ(m_pText->GetFieldText(), _T("COM3"));
}

} // namespace
