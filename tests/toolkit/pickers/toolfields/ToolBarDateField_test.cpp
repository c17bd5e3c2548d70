// The tool bar's date field: a combo field whose arrow opens a one-month calendar; a picked day goes to
// the bar's owner and leaves the field text alone, while typed text round-trips like any field's; and
// pictures of a bar with the text, combo and date fields in two themes.
#include "tests/toolkit/pickers/toolfields/ToolFieldsTestFrame.h"

#include <string>

#include "tests/toolkit/pickers/calendar/CalendarTestSupport.h"
#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"
#include "toolkit/pickers/toolfields/VzBarDateFieldButton.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

using namespace ToolFieldsTest;

constexpr int kComboWidth = 110;

// It looks at the menu that is on top at the moment of the call, so it is of use in a step that
// runs while the popup is open. With no menu open, or with one of another kind, the cast gives
// null and the caller has to check for it.
CVzPopupInplaceDatePicker* OpenCalendar()
{
    auto* pMenu = dynamic_cast<CVzPopupDatePickerMenuWnd*>(CVzPopupMenuWnd::GetSite().GetTopMenu());
    return pMenu ? pMenu->GetDatePicker() : nullptr;
}

// Puts one date field behind the buttons of the base fixture's bar. The tests click it at points
// worked out from its own rectangles, and the steps handed to the click run while its editor or
// calendar is open. What they find is kept in locals and checked after the click has returned,
// when the popup is gone.
class DateFieldTest : public FieldBarTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below need its bar.
        FieldBarTest::SetUp();
        // Created through its runtime class, the field comes without a bar and without a command.
        // Both are set before it is added, where the text fields of the other tests get them from
        // the constructor.
        m_pDate =
            DYNAMIC_DOWNCAST(CVzBarDateFieldButton, RUNTIME_CLASS(CVzBarDateFieldButton)->CreateObject());
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null
        // field.
        ASSERT_NE(m_pDate, nullptr);
        m_pDate->SetBar(m_pBar);
        m_pDate->SetCmdID(kDateFieldCmd);
        AddButton(m_pDate);
    }
    // Worked out afresh at each call, so the points follow the field when a new theme or another
    // button moves it.
    CPoint TextPoint() const { return m_pDate->GetTextRect(m_pDate->GetRect()).CenterPoint(); }
    CPoint ArrowPoint() const { return m_pDate->GetDropDownRect().CenterPoint(); }

    // Holds today at 14 March 2025, the day the calendar is expected to open at. As a member it is
    // in force before SetUp and until the fixture is destroyed.
    CalendarTest::CFixedClock m_clock;
    CVzBarDateFieldButton* m_pDate = nullptr;
};

TEST_F(DateFieldTest, IsAComboFieldOfTheDefaultWidth)
{
    EXPECT_TRUE(m_pDate->IsComboField());
    // The field is four pixels wider than its set width, two on either side of the text and arrow.
    EXPECT_EQ(m_pDate->GetRect().Width(), CVzBarTextFieldButton::kDefaultFieldWidth + 4);
    EXPECT_FALSE(m_pDate->GetDropDownRect().IsRectEmpty());
    // A text field without strings still estimates a list of 150 by 250 here; the date field has
    // no list to measure.
    EXPECT_EQ(m_pDate->CalcDropDownSize(), CSize(0, 0));
}

TEST_F(DateFieldTest, TypedTextRoundTripsAndAPickedDayGoesToTheOwner)
{
    // "2025-03" is no complete date, so it shows that the field keeps typed text as it is. It also
    // differs from the day picked later, which makes an overwritten text easy to tell.
    ClickWithSteps(TextPoint(), {[] {
                                     TypeKeys({'2', '0', '2', '5', VK_OEM_MINUS, '0', '3'});
                                 },
                                 [] { TypeKeys({VK_RETURN}); }});
    EXPECT_STREQ(m_pDate->GetFieldText(), _T("2025-03"));

    int nMonths = 0;
    std::string strShown;
    ClickWithSteps(ArrowPoint(), {[&] {
                       // Without a calendar the step returns early, nMonths stays 0 and strShown
                       // empty, and the checks after the click fail instead of the step using a
                       // null pointer.
                       CVzPopupInplaceDatePicker* pPicker = OpenCalendar();
                       if (!pPicker)
                           return;
                       nMonths = pPicker->GetMonthCount();
                       strShown = CalendarTest::Text(pPicker->CurrentDateGet());
                       // The cell's centre is in the picker's own coordinates and has to be turned
                       // into screen coordinates before the click. The 20th lies in the month the
                       // calendar opens at, so no scrolling is needed first.
                       POINT pt = CalendarTest::CellCenter(*pPicker, CalendarTest::Day(2025, 3, 20));
                       pPicker->ClientToScreen(&pt);
                       ClickScreen(pt);
                   }});
    EXPECT_EQ(nMonths, 1);
    EXPECT_EQ(strShown, "2025-03-14") << "the calendar opens at today";
    EXPECT_STREQ(m_pDate->GetFieldText(), _T("2025-03"));
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_FALSE(m_pDate->IsListOpen());
    EXPECT_EQ(PopupSteps::g_nForcedCloses, 0);
    // The field prepares the calendar itself: no init-content message goes out.
    EXPECT_EQ(m_pFrame->CountOf(CVzPopupInplaceDatePicker::g_nMsgPopupDatePickerInitContent), 0);
    // Fatal, because the next line reads the first element. The exact count also rules out that
    // one click reports the day twice.
    ASSERT_EQ(m_pFrame->m_pickedDays.size(), 1u);
    EXPECT_EQ(CalendarTest::Text(m_pFrame->m_pickedDays[0]), "2025-03-20");
}

// A customize site that takes every list event of a field.
class CListTakingSite : public CVzCustomizeSite
{
public:
    bool OnPopupListBoxSelChange(CVzBarButton*, CVzCustomizeCmdTreeNode*, CListBox&) override { return true; }
    bool OnPopupListBoxSelEndCancel(CVzBarButton*, CVzCustomizeCmdTreeNode*, CListBox&) override { return true; }
    bool OnPopupListBoxClose(CVzBarButton*, CVzCustomizeCmdTreeNode*, CListBox&) override { return true; }
};

// The calendar field has no list: every list event answers nothing, even where the bar's site would take it
// for a text field.
TEST_F(DateFieldTest, ListEventsAnswerNothingWhateverTheSiteSays)
{
    // The site is a local and the bar is given its address, so the bar has to let go of it before
    // the test returns.
    CListTakingSite site;
    m_pBar->SetBarCustomizeSite(&site);
    auto* pText = new CVzBarTextFieldButton(true, kComboWidth, m_pBar, kTextFieldCmd);
    ASSERT_TRUE(m_pBar->InsertButtonObject(2, pText, false));
    // This list has no window; it merely serves as the argument the events ask for.
    CVzPopupInplaceListBox list;
    // The counter-check that gives the three false answers below their meaning: without it they
    // could come from a site that is not reached at all.
    EXPECT_TRUE(pText->OnListClosed(list)) << "the site is reached for a text field";
    EXPECT_FALSE(m_pDate->OnListClosed(list));
    EXPECT_FALSE(m_pDate->OnListSelChange(list));
    EXPECT_FALSE(m_pDate->OnListSelEndCancel(list));
    m_pBar->SetBarCustomizeSite(nullptr);
}

TEST_F(DateFieldTest, PicturesOfTheFieldsInTwoThemes)
{
    auto* pText = new CVzBarTextFieldButton(false, kComboWidth, m_pBar, kTextFieldCmd);
    auto* pCombo = new CVzBarTextFieldButton(true, kComboWidth, m_pBar, kComboFieldCmd);
    pCombo->m_arrListStrings.Add(_T("9600"));
    pCombo->m_arrListStrings.Add(_T("19200"));
    pCombo->m_arrListStrings.Add(_T("38400"));
    ASSERT_TRUE(m_pBar->InsertButtonObject(2, pText, false));
    ASSERT_TRUE(m_pBar->InsertButtonObject(3, pCombo, false));
    // Two fields were put in front of the date field, so the row is laid out again before points
    // are taken from the rectangles.
    m_pFrame->RecalcLayout();
    pText->SetFieldTextNoVerify(_T("COM3"));
    pCombo->SetFieldTextNoVerify(_T("19200"));
    m_pDate->SetFieldTextNoVerify(_T("14.03.2025"));
    struct Case
    {
        const char* pszName;
        // A function instead of a finished theme, so that a theme comes into being only when its
        // turn comes in the loop.
        CVzPaintManager* (*pfnTheme)();
    };
    const Case cases[] = {
        {"toolfields_xp", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerXP); }},
        {"toolfields_luna",
         [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }},
    };
    for (const Case& c : cases) {
        SetTheme(c.pfnTheme());
        // The bar at rest: the pointer away from it and no field hot.
        PickerTest::MoveTo(ScreenPoint(CPoint(4, 120)));
        m_pBar->TrackHover(CPoint(-1, -1), true);
        EXPECT_TRUE(WritePicture(c.pszName)) << c.pszName;
        // Taken after the theme is set, and anew in each pass, because the arrow's width is the
        // theme's to decide.
        const CPoint ptArrows[] = {pCombo->GetDropDownRect().CenterPoint(), ArrowPoint()};
        const char* const pszSuffixes[] = {"_list", "_calendar"};
        for (int i = 0; i < 2; ++i) {
            bool bWritten = false;
            const std::string strName = std::string(c.pszName) + pszSuffixes[i];
            ClickWithSteps(ptArrows[i], {[&] {
                               // The popup is a window of its own, so its handle goes along with
                               // the picture's name. If no menu is open, bWritten stays false and
                               // the check below names the picture, such as "toolfields_xp_list".
                               if (CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::GetSite().GetTopMenu())
                                   bWritten = WritePicture(strName.c_str(), {pMenu->m_hWnd});
                               // Escape is sent whether or not the picture was written, so that
                               // the popup does not stay open into the next picture.
                               TypeKeys({VK_ESCAPE});
                           }});
            EXPECT_TRUE(bWritten) << strName;
        }
        // The editor over the text field, with typed text.
        bool bWritten = false;
        const std::string strEditing = std::string(c.pszName) + "_editing";
        ClickWithSteps(pText->GetTextRect(pText->GetRect()).CenterPoint(),
                       {[] {
                            TypeKeys({'C', 'O', 'M', '1', '2'});
                        },
                        [&] {
                            // The picture is taken only if the editor is really open. Escape then
                            // drops "com12", so the next theme starts with "COM3" again.
                            bWritten = pText->IsEditing() && WritePicture(strEditing.c_str());
                            TypeKeys({VK_ESCAPE});
                        }});
        EXPECT_TRUE(bWritten) << strEditing;
    }
}

} // namespace
