// The tool bar's text fields: their place and parts in the bar, editing in place with Enter, Escape,
// verification and a click elsewhere, the drop-down list chosen by mouse and keys with the owner's
// notifications, the list's sizes and the clipboard menu.
#include "tests/toolkit/pickers/toolfields/ToolFieldsTestFrame.h"

#include "framework/include/afxres.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldInPlaceEditWnd.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

namespace {

using namespace ToolFieldsTest;

// The widths differ, so a check that mixes up the two fields fails.
constexpr int kTextWidth = 120, kComboWidth = 150;
// The number matters only in that it comes back unchanged as the LPARAM of the combo's list
// messages.
constexpr LPARAM kNotifyParam = 77;
// The tests count on this order: entry 1 is "19200" and entry 2 is "38400".
LPCTSTR const kBaudRates[] = {_T("9600"), _T("19200"), _T("38400"), _T("57600")};

// Refuses every text with a digit in it.
class CLettersOnlyField : public CVzBarTextFieldButton
{
public:
    using CVzBarTextFieldButton::CVzBarTextFieldButton;
    // Judges the whole new text and not the character just typed. FindOneOf gives -1 when no digit
    // is found, so an empty text passes as well.
    bool OnVerifyText(CInPlaceEditWnd*, LPCTSTR, LPCTSTR lpszNew) override
    {
        return CString(lpszNew).FindOneOf(_T("0123456789")) < 0;
    }
};

// Gives null unless the menu on top is a list popup, so it is called from steps that run while the
// list is open, and its result is checked there.
CVzPopupInplaceListBox* OpenList()
{
    auto* pMenu = dynamic_cast<CVzPopupListBoxMenuWnd*>(CVzPopupMenuWnd::GetSite().GetTopMenu());
    return pMenu ? pMenu->GetListBox() : nullptr;
}

// Gives an empty text both for a null list and for a list without a current entry, where GetCurSel
// answers -1 and there is no text to ask for.
CString CurrentEntry(CVzPopupInplaceListBox* pList)
{
    CString strText;
    if (pList && pList->GetCurSel() >= 0)
        pList->GetText(pList->GetCurSel(), strText);
    return strText;
}

// A plain field with "COM3" and a combo with four rates follow the bar's two plain buttons. Most
// tests click a field and hand over steps that run while the editor or list is open; a step notes
// what it sees in locals, because that state is gone once the click returns. ExpectIdle then makes
// sure that nothing of the edit or list was left behind.
class TextFieldTest : public FieldBarTest
{
protected:
    void SetUp() override
    {
        FieldBarTest::SetUp();
        m_pText = new CVzBarTextFieldButton(false, kTextWidth, m_pBar, kTextFieldCmd);
        AddButton(m_pText);
        m_pCombo = new CVzBarTextFieldButton(true, kComboWidth, m_pBar, kComboFieldCmd);
        for (LPCTSTR lpszRate : kBaudRates)
            m_pCombo->m_arrListStrings.Add(lpszRate);
        // Set before the list is first opened, so that the messages sent from it carry the number.
        m_pCombo->m_lNotifyParam = kNotifyParam;
        AddButton(m_pCombo);
        m_pText->SetFieldTextNoVerify(_T("COM3"));
        m_pCombo->SetFieldTextNoVerify(_T("9600"));
    }
    CPoint TextPoint(CVzBarTextFieldButton* pField) const
    {
        return pField->GetTextRect(pField->GetRect()).CenterPoint();
    }
    // Of use for a combo alone: the drop-down rectangle of a plain field has no width.
    CPoint ArrowPoint(CVzBarTextFieldButton* pField) const { return pField->GetDropDownRect().CenterPoint(); }
    // What must hold once an edit or a list has ended, in whatever way. The checks are not fatal,
    // so one run shows everything that was left behind, with pszWhen naming the case.
    void ExpectIdle(CVzBarTextFieldButton* pField, const char* pszWhen)
    {
        // The editing field and the edit window are static and shared by the fields, so a pointer
        // left here would reach beyond the field just used.
        EXPECT_EQ(CVzBarTextFieldButton::g_pEditingField, nullptr) << pszWhen;
        EXPECT_EQ(CVzBarTextFieldButton::g_pEditWnd, nullptr) << pszWhen;
        EXPECT_EQ(pField->CtrlGet(), nullptr) << pszWhen;
        EXPECT_FALSE(pField->IsListOpen()) << pszWhen;
        // The buffer holds text while an editor or a list is open. When that ends it must be
        // empty, whether the text was applied or dropped.
        EXPECT_TRUE(pField->GetEditBuffer().IsEmpty()) << pszWhen;
        EXPECT_EQ(m_pBar->GetPressedButton(), -1) << pszWhen;
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << pszWhen;
    }

    CVzBarTextFieldButton* m_pText = nullptr;
    CVzBarTextFieldButton* m_pCombo = nullptr;
};

TEST_F(TextFieldTest, FieldsTakeTheirWidthAndSplitIntoTextAndArrow)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // The arrow's width is asked from the theme and then pinned to 15, a number the size estimates
    // further down use without asking.
    const int nArrow = pPM->GetDropDownButtonExtent(m_pCombo);
    EXPECT_EQ(nArrow, 15);
    struct Case
    {
        const char* pszName;
        CVzBarTextFieldButton* pField;
        int nWidth;
        int nArrowWidth;
    };
    const Case cases[] = {{"plain", m_pText, kTextWidth, 0}, {"combo", m_pCombo, kComboWidth, nArrow}};
    for (const Case& c : cases) {
        const CRect rc = c.pField->GetRect();
        // The bar's default height wins over the text's.
        EXPECT_EQ(rc.Size(), CSize(c.nWidth + 4, CVzToolControlBar::kDefaultButtonHeight)) << c.pszName;
        // For the plain field this is 124 - 2 - 2 = 120 pixels, its set width. For the combo it is
        // 154 - 2 - 2 - 15 = 135, so the arrow is taken out of the set width and not added to it.
        EXPECT_EQ(c.pField->GetTextRect(rc),
                  CRect(rc.left + 2, rc.top + 2, rc.right - 2 - c.nArrowWidth, rc.bottom - 2))
            << c.pszName;
        const CRect rcArrow = c.pField->GetDropDownRect();
        // The arrow's rectangle takes in the border on its right: 15 + 2 = 17 pixels, so it begins
        // exactly where the text ends.
        EXPECT_EQ(rcArrow.Width(), c.nArrowWidth == 0 ? 0 : c.nArrowWidth + 2) << c.pszName;
        EXPECT_EQ(c.pField->IsDropDownArrowShown(), c.nArrowWidth != 0) << c.pszName;
    }
    // The fields follow the plain buttons in a row.
    EXPECT_EQ(m_pText->GetRect().left, m_pBar->GetButtonRect(1).right);
    EXPECT_EQ(m_pCombo->GetRect().left, m_pText->GetRect().right);

    // Placed vertically, a field that does not keep its field there is a plain button without parts.
    m_pCombo->SetVerticalPlacement(true);
    EXPECT_TRUE(m_pCombo->IsPlainButtonState());
    EXPECT_TRUE(m_pCombo->GetTextRect(m_pCombo->GetRect()).IsRectEmpty());
    EXPECT_TRUE(m_pCombo->GetDropDownRect().IsRectEmpty());
    m_pCombo->SetCtrlVisibleVertically(true);
    EXPECT_FALSE(m_pCombo->IsPlainButtonState());
    CClientDC dc(m_pBar);
    // Even in a vertical layout, and given a button size of 23 by 22, the kept field has its full
    // width of 150 + 4 = 154.
    EXPECT_EQ(m_pCombo->CalculateLayout(dc, CSize(23, 22), false).cx, kComboWidth + 4);

    // Measured as a ribbon group measures its buttons: the horizontal field one pixel lower, without
    // the bar's default height; a hidden field takes no room.
    const CSize sizeHorizontal = m_pText->CalculateLayout(dc, CSize(0, 0), true);
    EXPECT_EQ(sizeHorizontal.cx, kTextWidth + 4);
    EXPECT_EQ(m_pText->MeasureWithPaintManager(dc), CSize(kTextWidth + 4, sizeHorizontal.cy - 1));
    // The first argument adds styles and the second takes them away, the reverse of
    // CWnd::ModifyStyle. So this call hides the field and the one at the end shows it again.
    m_pText->ModifyStyle(CVzBarButton::kStyleHidden);
    EXPECT_EQ(m_pText->MeasureWithPaintManager(dc), CSize(0, 0));
    m_pText->ModifyStyle(0, CVzBarButton::kStyleHidden);
}

TEST_F(TextFieldTest, EnterAppliesTheTypedTextAndEscapeOrCancelModeKeepTheOld)
{
    struct Case
    {
        const char* pszName;
        // Ends the edit in its own way. It runs as part of the second step, while the editor is
        // still open.
        void (*pfnEnd)();
        LPCTSTR lpszExpected;
    };
    const Case cases[] = {
        {"Enter", [] { TypeKeys({VK_RETURN}); }, _T("ab")},
        {"Escape", [] { TypeKeys({VK_ESCAPE}); }, _T("COM3")},
        {"Alt", [] { TypeKeys({VK_MENU}); }, _T("COM3")},
        {"cancel mode", [] { CVzBarTextFieldButton::g_pEditWnd->PostMessage(WM_CANCELMODE); }, _T("COM3")},
    };
    for (const Case& c : cases) {
        // Set anew for each case, because the Enter case leaves "ab" in the field.
        m_pText->SetFieldTextNoVerify(_T("COM3"));
        bool bEditorOverText = false;
        CString strBuffer;
        ClickWithSteps(TextPoint(m_pText), {[] {
                                                TypeKeys({'A', 'B'});
                                            },
                                            [&] {
                                                CWnd* pEdit = m_pText->CtrlGet();
                                                // Without an editor the step stops here, and the
                                                // flag and the buffer keep their failing values. It
                                                // also keeps the cancel-mode case from using the
                                                // edit window's static pointer while it is null.
                                                if (!pEdit || !m_pText->IsEditing())
                                                    return;
                                                CRect rc;
                                                pEdit->GetWindowRect(rc);
                                                // The window rectangle is in screen coordinates and
                                                // the text rectangle in the bar's, so the one is
                                                // converted before they are compared.
                                                m_pBar->ScreenToClient(rc);
                                                bEditorOverText =
                                                    rc == m_pText->GetTextRect(m_pText->GetRect());
                                                // Read before the edit is ended, since ending it
                                                // empties the buffer.
                                                strBuffer = m_pText->GetEditBuffer();
                                                c.pfnEnd();
                                            }});
        EXPECT_TRUE(bEditorOverText) << c.pszName;
        // The editor opens with the text selected, so typing replaces it.
        EXPECT_STREQ(strBuffer, _T("ab")) << c.pszName;
        // Only Enter applies the buffer. The other three ways out drop "ab", although the buffer
        // held it a moment before.
        EXPECT_STREQ(m_pText->GetFieldText(), c.lpszExpected) << c.pszName;
        ExpectIdle(m_pText, c.pszName);
        EXPECT_EQ(::GetFocus(), m_hWndFrame) << c.pszName << ": the frame takes the focus back";
    }
    // A changed text is no command of the field's own.
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

TEST_F(TextFieldTest, RefusedCharactersNeverReachTheText)
{
    // A command ID of its own keeps this field apart from the fixture's text field on the same
    // bar.
    auto* pField = new CLettersOnlyField(false, kTextWidth, m_pBar, kTextFieldCmd + 10);
    AddButton(pField);
    // SetFieldText asks for verification and reports the refusal. The text stays empty and is not
    // cut down to the allowed "x".
    EXPECT_FALSE(pField->SetFieldText(_T("x1")));
    EXPECT_TRUE(pField->GetFieldText().IsEmpty());
    CString strShown;
    ClickWithSteps(pField->GetTextRect(pField->GetRect()).CenterPoint(),
                   {[] {
                        // "a" passes, "a1" is refused so the editor keeps "a", and "ab" passes.
                        // One refused key does not end the edit.
                        TypeKeys({'A', '1', 'B'});
                    },
                    [&] {
                        // Read from the editor's own window before Enter closes it, to show that
                        // the digit was not displayed either, rather than filtered out on
                        // applying.
                        if (pField->CtrlGet())
                            pField->CtrlGet()->GetWindowText(strShown);
                        TypeKeys({VK_RETURN});
                    }});
    EXPECT_STREQ(strShown, _T("ab"));
    EXPECT_STREQ(pField->GetFieldText(), _T("ab"));
    ExpectIdle(pField, "after Enter");
}

TEST_F(TextFieldTest, AClickElsewhereEndsTheEditWithoutApplying)
{
    CRect rcClient;
    m_pFrame->GetClientRect(rcClient);
    m_pFrame->ClientToScreen(rcClient);
    // The middle of the frame near its bottom edge, in screen coordinates: still inside the frame,
    // but well away from the bar at its top.
    const POINT ptAway = {rcClient.CenterPoint().x, rcClient.bottom - 10};
    // The point is captured by value, and the click on it is a step because it has to come while
    // the editor is open.
    ClickWithSteps(TextPoint(m_pText), {[] { TypeKeys({'X', 'Y'}); }, [ptAway] { ClickScreen(ptAway); }});
    EXPECT_STREQ(m_pText->GetFieldText(), _T("COM3"));
    ExpectIdle(m_pText, "after the click");
}

TEST_F(TextFieldTest, TheArrowOpensTheListAndAClickChoosesAnEntry)
{
    bool bOpenState = false;
    CString strBufferShown;
    ClickWithSteps(ArrowPoint(m_pCombo), {[&] {
                       CVzPopupInplaceListBox* pList = OpenList();
                       // The null check comes first and guards the count. The rest says that the
                       // arrow opened the list alone, with the combo pressed in the bar and no
                       // editor over its text.
                       bOpenState = pList && pList->GetCount() == 4 && m_pCombo->IsListOpen() &&
                                    m_pBar->GetPressedButton() == m_pBar->FindButtonIndex(m_pCombo) &&
                                    CVzBarTextFieldButton::g_pEditWnd == nullptr;
                       // Entries count from 0, so entry 2 is "38400". If the list did not open
                       // there is nothing to click, and bOpenState reports it.
                       if (pList)
                           ClickScreen(PickerTest::EntryCenter(*pList, 2));
                   }});
    EXPECT_TRUE(bOpenState);
    EXPECT_STREQ(m_pCombo->GetFieldText(), _T("38400"));
    // One click must tell the owner just once that a choice was made.
    EXPECT_EQ(m_pFrame->CountOf(CVzPopupInplaceListBox::g_nMsgPopupListBoxSelEndOK), 1);
    for (const auto& message : m_pFrame->m_messages) {
        // Other messages may have been recorded as well; the second member of the pair is the
        // LPARAM the message came with.
        if (message.first == CVzPopupInplaceListBox::g_nMsgPopupListBoxSelEndOK) {
            EXPECT_EQ(message.second, kNotifyParam);
        }
    }
    ExpectIdle(m_pCombo, "after the choice");
    EXPECT_EQ(PopupSteps::g_nForcedCloses, 0);
}

TEST_F(TextFieldTest, KeysInTheEditorOpenTheListWithTheTypedTextChosen)
{
    // Emptied first, so that the five typed digits are the whole text and match an entry.
    m_pCombo->SetFieldTextNoVerify(_T(""));
    CString strSelected, strFieldWhileOpen, strBufferAfterDown;
    ClickWithSteps(TextPoint(m_pCombo), {[] {
                                             TypeKeys({'1', '9', '2', '0', '0'});
                                         },
                                         [] { TypeKeys({VK_F4}); },
                                         [&] {
                                             // Looked at in the step after F4, when the list is
                                             // open. The entry is current because its text equals
                                             // the typed one.
                                             strSelected = CurrentEntry(OpenList());
                                             // No Enter has been pressed yet, so if the field
                                             // already holds "19200", opening the list has applied
                                             // it.
                                             strFieldWhileOpen = m_pCombo->GetFieldText();
                                             // Moves from "19200", entry 1, to "38400", entry 2.
                                             TypeKeys({VK_DOWN});
                                         },
                                         [&] {
                                             // Read before Enter: the buffer already shows the new
                                             // entry, while the choice is made only by the Enter
                                             // that follows.
                                             strBufferAfterDown = m_pCombo->GetEditBuffer();
                                             TypeKeys({VK_RETURN});
                                         }});
    EXPECT_STREQ(strFieldWhileOpen, _T("19200")) << "F4 applies the typed text first";
    EXPECT_STREQ(strSelected, _T("19200"));
    EXPECT_STREQ(strBufferAfterDown, _T("38400")) << "the field shows the current entry";
    EXPECT_STREQ(m_pCombo->GetFieldText(), _T("38400"));
    ExpectIdle(m_pCombo, "after Enter");
}

TEST_F(TextFieldTest, EscapeOrEnterWithoutAnEntryKeepTheText)
{
    struct Case
    {
        const char* pszName;
        std::vector<WORD> keys;
        // How many selection messages the owner should get: one for the Down that makes an entry
        // current, none for an Enter that finds no entry to choose.
        int nSelChanges;
    };
    // Opened by the arrow, the list has no current entry until a key chooses one.
    const Case cases[] = {{"Down, Escape", {VK_DOWN, VK_ESCAPE}, 1}, {"Enter on no entry", {VK_RETURN}, 0}};
    for (const Case& c : cases) {
        // Emptied for each case, so that the message from the first one does not count for the
        // second.
        m_pFrame->m_messages.clear();
        std::vector<std::function<void()>> steps;
        // One step for each key, so that Down has its own turn before Escape. The key is captured
        // by value, because the steps run after this loop has ended.
        for (WORD nKey : c.keys)
            steps.push_back([nKey] { TypeKeys({nKey}); });
        ClickWithSteps(ArrowPoint(m_pCombo), steps);
        // Both cases leave "9600" as it was, so the text need not be set again between them.
        EXPECT_STREQ(m_pCombo->GetFieldText(), _T("9600")) << c.pszName;
        EXPECT_EQ(m_pFrame->CountOf(CVzPopupInplaceListBox::g_nMsgPopupListBoxSelChange), c.nSelChanges)
            << c.pszName;
        ExpectIdle(m_pCombo, c.pszName);
    }
}

TEST_F(TextFieldTest, WithEditAfterListTheEditorOpensOnceTheListCloses)
{
    m_pCombo->SetEditAfterList(true);
    bool bEditingAfterList = false;
    CString strEditorText;
    // The list opens without a current entry, so the first Down reaches "9600" and the second
    // "19200". Enter chooses it and closes the list, and the fourth step finds the editor that
    // opened in its place.
    ClickWithSteps(ArrowPoint(m_pCombo),
                   {[] { TypeKeys({VK_DOWN}); }, [] { TypeKeys({VK_DOWN}); }, [] { TypeKeys({VK_RETURN}); },
                    [&] {
                        // Both conditions are needed: the editor has to come after the list, not
                        // over a list that is still open.
                        bEditingAfterList = m_pCombo->IsEditing() && !m_pCombo->IsListOpen();
                        if (m_pCombo->CtrlGet())
                            m_pCombo->CtrlGet()->GetWindowText(strEditorText);
                        TypeKeys({VK_ESCAPE});
                    }});
    EXPECT_TRUE(bEditingAfterList);
    EXPECT_STREQ(strEditorText, _T("19200"));
    // Escape ends just the edit. The choice from the list was applied before the editor opened, so
    // it stays.
    EXPECT_STREQ(m_pCombo->GetFieldText(), _T("19200"));
    ExpectIdle(m_pCombo, "after Escape");
}

TEST_F(TextFieldTest, AReadOnlyComboOpensItsListOnTheTextAndShowsNoIBeam)
{
    EXPECT_TRUE(m_pCombo->OnSetCursor(TextPoint(m_pCombo)));
    // Nothing can be typed into a read-only field, so it no longer answers for the cursor over its
    // text, as it did a line above.
    m_pCombo->SetReadOnly(true);
    EXPECT_FALSE(m_pCombo->OnSetCursor(TextPoint(m_pCombo)));
    bool bListWithoutEditor = false;
    // The same click on the text opens an editor in an editable combo; here it has to bring the
    // list.
    ClickWithSteps(TextPoint(m_pCombo), {[&] {
                       bListWithoutEditor = OpenList() != nullptr && m_pCombo->CtrlGet() == nullptr;
                       TypeKeys({VK_ESCAPE});
                   }});
    EXPECT_TRUE(bListWithoutEditor);
    ExpectIdle(m_pCombo, "after Escape");
}

TEST_F(TextFieldTest, ALongListIsCutAtTheDropDownHeight)
{
    // The four rates go first, so that the count of 40 is made up of the entries added here.
    m_pCombo->m_arrListStrings.RemoveAll();
    for (int i = 1; i <= 40; ++i) {
        CString strEntry;
        strEntry.Format(_T("Entry %d"), i);
        m_pCombo->m_arrListStrings.Add(strEntry);
    }
    CRect rcList;
    int nCount = 0;
    ClickWithSteps(ArrowPoint(m_pCombo), {[&] {
                       if (CVzPopupInplaceListBox* pList = OpenList()) {
                           pList->GetWindowRect(rcList);
                           nCount = pList->GetCount();
                       }
                       TypeKeys({VK_ESCAPE});
                   }});
    EXPECT_EQ(nCount, 40);
    EXPECT_LE(rcList.Height(), CVzBarTextFieldButton::kDefaultDropDownHeight);
    // The lower bound keeps the test from passing with a list that is cut far too short or was not
    // measured at all. With the default height of 250 the list must be higher than 125.
    EXPECT_GT(rcList.Height(), CVzBarTextFieldButton::kDefaultDropDownHeight / 2);
    // Width -2: as wide as the field.
    EXPECT_EQ(rcList.Width(), m_pCombo->GetRect().Width());
}

// As wide as the widest entry: an entry below the cut is measured as well.
TEST_F(TextFieldTest, AListAsWideAsItsEntriesMeasuresThoseBelowTheCut)
{
    m_pCombo->m_arrListStrings.RemoveAll();
    for (int i = 1; i <= 40; ++i)
        m_pCombo->m_arrListStrings.Add(_T("1"));
    const CString strWide(_T('W'), 60);
    // Added last, as entry 41, so it lies below the part of the list that fits into the drop-down
    // height.
    m_pCombo->m_arrListStrings.Add(strWide);
    m_pCombo->m_nDropDownWidth = CVzBarTextFieldButton::kDropDownWidthOfEntries;
    CRect rcList;
    ClickWithSteps(ArrowPoint(m_pCombo), {[&] {
                       if (CVzPopupInplaceListBox* pList = OpenList())
                           pList->GetWindowRect(rcList);
                       TypeKeys({VK_ESCAPE});
                   }});
    // An empty rectangle means that the list did not open. It would slip through the height check
    // below, so it is ruled out first.
    ASSERT_FALSE(rcList.IsRectEmpty());
    EXPECT_LE(rcList.Height(), CVzBarTextFieldButton::kDefaultDropDownHeight);
    // Sixty capitals are hundreds of pixels wide in any font, a digit a few.
    EXPECT_GT(rcList.Width(), 300);
}

// A site that keeps the field's text itself: a change is verified against, and handed on with, the text
// the site gives, not one the field held before.
class CTextKeepingSite : public CVzCustomizeSite
{
public:
    // What the site answers when the field's text is asked for. It differs from the "COM3" the
    // fixture puts into the field, so the test can tell whose text it gets.
    CString m_strKept = _T("COM7");
    CString m_strVerifiedOld, m_strChangedFrom;
    void QueryFieldText(CVzBarButton*, CVzCustomizeCmdTreeNode*, CString& strText) override
    {
        strText = m_strKept;
    }
    bool FieldVerifyText(CVzBarButton*, CVzCustomizeCmdTreeNode*, LPCTSTR lpszOld, LPCTSTR) override
    {
        // Keeps the old text as it was handed over, so the test can see which text the change was
        // measured against.
        m_strVerifiedOld = lpszOld;
        return true;
    }
    void SetCommandText(CVzBarButton*, CVzCustomizeCmdTreeNode*, CString& strFieldText, LPCTSTR lpszNew) override
    {
        // The string comes in with the old text and goes out with the new one, so the old one has
        // to be noted before it is overwritten.
        m_strChangedFrom = strFieldText;
        // The site's copy changes together with the field's; otherwise the next query would bring
        // the old text back.
        strFieldText = m_strKept = lpszNew;
    }
};

TEST_F(TextFieldTest, WithASiteAChangeStartsFromTheSitesText)
{
    CTextKeepingSite site;
    m_pBar->SetBarCustomizeSite(&site);
    EXPECT_EQ(m_pText->GetFieldText(), CString(_T("COM7")));
    // Changed behind the field's back: the field last saw "COM7". Finding "COM8" in both records
    // below proves that it asked the site again for the change.
    site.m_strKept = _T("COM8");
    EXPECT_TRUE(m_pText->SetFieldText(_T("COM9"), true));
    EXPECT_EQ(site.m_strVerifiedOld, CString(_T("COM8")));
    EXPECT_EQ(site.m_strChangedFrom, CString(_T("COM8")));
    EXPECT_EQ(m_pText->GetFieldText(), CString(_T("COM9")));
    // The site is a local, so the bar lets go of it before it is destroyed.
    m_pBar->SetBarCustomizeSite(nullptr);
}

TEST_F(TextFieldTest, InTheOverflowMenuAComboBringsItsListAndAPlainFieldItsCommand)
{
    // A menu lists only commands its profile holds.
    CVzCmdItem* pItem = g_CmdManager->CmdAllocPtr(CVzCmdManager::kDefaultProfileName, kTextFieldCmd);
    ASSERT_NE(pItem, nullptr);
    pItem->m_sMenuText = _T("Port");
    // Each item is tied to its button's command node.
    CVzCustomizeCmdTreeNode textNode(kTextFieldCmd, kTextFieldCmd), comboNode(kComboFieldCmd, kComboFieldCmd);
    // The nodes live on the stack and the fields hold their addresses just for the two calls that
    // put them into the menu.
    m_pText->SetCmdNode(&textNode);
    m_pCombo->SetCmdNode(&comboNode);
    auto* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_hWndFrame));
    // The results are kept and asserted later, so that the fields have let go of the nodes before
    // a failed assertion can end the test.
    const bool bTextPut = m_pText->PutToPopupMenu(pMenu), bComboPut = m_pCombo->PutToPopupMenu(pMenu);
    m_pText->SetCmdNode(nullptr);
    m_pCombo->SetCmdNode(nullptr);
    ASSERT_TRUE(bTextPut && bComboPut);
    ASSERT_EQ(pMenu->ItemGetCount(), 2);
    EXPECT_EQ(pMenu->ItemGetCmdID(0), kTextFieldCmd);
    EXPECT_EQ(pMenu->ItemGetSubMenu(0), nullptr);
    // The combo's item carries a popup of the list kind, while the plain field's item above has no
    // submenu and stands for its command.
    EXPECT_NE(dynamic_cast<CVzPopupListBoxMenuWnd*>(pMenu->ItemGetSubMenu(1)), nullptr);
    // The items still know their nodes after the fields gave them up, so each item was tied to its
    // node when it was put into the menu.
    EXPECT_EQ(pMenu->ItemGetInfo(0).m_pCmdNode, &textNode);
    EXPECT_EQ(pMenu->ItemGetInfo(1).m_pCmdNode, &comboNode);
    // The menu was built but not run, so the test itself has to delete it. It does so while the
    // nodes its items point to are still alive.
    delete pMenu;
}

// Runs without the bar fixture: the estimate needs no bar and no window, just the field's own
// settings and strings.
TEST(TextFieldSizes, FirstEstimateOfTheList)
{
    const int nArrow = 15, cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    // Freshly made, the field has a set height of 250 but no set width, so the width falls back to
    // 150. That this equals kComboWidth is chance: a set width of 200 replaces it below.
    CVzBarTextFieldButton field(true, kComboWidth);
    // Without strings: the set width and height, else 150 and 100.
    EXPECT_EQ(field.CalcDropDownSize(), CSize(150, 250));
    field.m_nDropDownWidth = 200;
    // A height of 0 counts as not set and falls back to 100.
    field.m_nDropDownHeight = 0;
    EXPECT_EQ(field.CalcDropDownSize(), CSize(200, 100));

    field.m_nDropDownWidth = CVzBarTextFieldButton::kDropDownWidthOfField;
    field.m_nDropDownHeight = CVzBarTextFieldButton::kDefaultDropDownHeight;
    field.m_arrListStrings.Add(_T("A rather wide entry"));
    field.m_arrListStrings.Add(_T("x"));
    // As wide as the field means 150 + 15 = 165 here, however wide the first entry is.
    EXPECT_EQ(field.CalcDropDownSize().cx, kComboWidth + nArrow);
    const int nShortHeight = field.CalcDropDownSize().cy;
    EXPECT_GT(nShortHeight, 2);
    // Two entries need less than the height limit, so the list shrinks to them instead of taking
    // the full 250.
    EXPECT_LT(nShortHeight, 250);

    // As wide as the entries: a list that had to be cut makes room for its scroll bar.
    field.m_nDropDownWidth = CVzBarTextFieldButton::kDropDownWidthOfEntries;
    // Measured while the list still fits. The strings added next are no wider than the widest one,
    // so growth after this comes from the scroll bar's room alone.
    const int nUncutWidth = field.CalcDropDownSize().cx;
    for (int i = 0; i < 40; ++i)
        field.m_arrListStrings.Add(_T("x"));
    // With 42 entries the height stops at 250, and the width grows by the sizing frame's width
    // plus the 15 pixels of the arrow.
    EXPECT_EQ(field.CalcDropDownSize(), CSize(nUncutWidth + cxFrame + nArrow, 250));
}

TEST_F(TextFieldTest, WithoutAnEditorTheClipboardMenuCopiesPastesAndCutsTheWholeText)
{
    // Emptied first, so that a text found on the clipboard later must have been put there by the
    // field.
    ASSERT_TRUE(::OpenClipboard(m_hWndFrame));
    ::EmptyClipboard();
    ::CloseClipboard();
    const CPoint ptText = TextPoint(m_pText);
    // No editor is open, so Copy has to take the field's text itself. The key chooses the item in
    // the menu that the call has opened.
    RunWithSteps([&] { m_pText->ShowContextMenu(ptText); }, {[] { TypeKeys({'C'}); }});
    ASSERT_TRUE(::OpenClipboard(m_hWndFrame));
    CString strCopied;
    // Without Unicode text on the clipboard the handle is null and strCopied stays empty. The text
    // is copied before the unlock, and the handle is not freed because it belongs to the
    // clipboard.
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        strCopied = static_cast<LPCWSTR>(::GlobalLock(hData));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    EXPECT_STREQ(strCopied, _T("COM3"));

    // Another text is put in, so that "COM3" can come back only through the Paste that follows,
    // and so that a paste appended to it would show.
    m_pText->SetFieldTextNoVerify(_T("old"));
    RunWithSteps([&] { m_pText->ShowContextMenu(ptText); }, {[] { TypeKeys({'P'}); }});
    EXPECT_STREQ(m_pText->GetFieldText(), _T("COM3"));
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());

    // Without an editor the whole text is the selection, and Cut takes it.
    RunWithSteps([&] { m_pText->ShowContextMenu(ptText); }, {[] { TypeKeys({'T'}); }});
    // Cut must leave the field empty, not merely put its text on the clipboard.
    EXPECT_TRUE(m_pText->GetFieldText().IsEmpty());
    // A read-only field takes nothing from the clipboard.
    m_pText->SetFieldTextNoVerify(_T("fixed"));
    m_pText->SetReadOnly(true);
    // The clipboard holds text, yet Paste must have no effect. P may therefore leave the menu
    // open, and the Escape in the second step closes it so that the call can return.
    RunWithSteps([&] { m_pText->ShowContextMenu(ptText); },
                 {[] { TypeKeys({'P'}); }, [] { TypeKeys({VK_ESCAPE}); }});
    EXPECT_STREQ(m_pText->GetFieldText(), _T("fixed"));
}

} // namespace
