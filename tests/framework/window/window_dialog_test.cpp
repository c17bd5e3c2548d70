// Dialogs: a modal dialog from an in-memory template, data exchange keeping a dialog open on a bad
// field, dialog-init data from resources, and template font handling.
#include "framework/include/afxwin.h"
#include "framework/include/afxpriv.h"

#include <gtest/gtest.h>

#include "tests/support/DialogTemplateBuilder.h"
#include "tests/support/MessageBoxCloser.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/framework/window/WindowTestResources.h"

namespace {

// Runs real dialogs and checks what comes back from their modal loops, data exchange and
// templates. The modal dialog with controls drives itself: OnInitDialog posts IDOK, OnOK runs the
// exchange, and after a refused field it writes a good value and posts IDOK once more, so DoModal
// returns without a user. EmptyTemplate supplies the control-less template those tests run on.
// Public members of the dialog carry what happened inside the loop out to the test body, because
// the window is gone once DoModal returns.
const UINT kEditId = 2001;
const UINT kButtonId = 2002;

// Creates its controls in OnInitDialog and ends itself through a posted OK.
class CChildCreatingDialog : public CDialog
{
public:
    // Written by DDX_Text before the range check runs, so a refused "101" has already landed here;
    // only the second exchange turns it into 42.
    int m_nValue = 0;
    bool m_bChildrenExisted = false;
    int m_nOkCount = 0;
    bool m_bStillOpenAfterFailure = false;
    bool m_bFocusOnFieldAfterFailure = false;
    CString m_strFirstText = _T("17");

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(5, 5, 80, 25), this,
                           kEditId) ||
            !m_button.Create(_T("OK"), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(5, 30, 80, 50), this,
                             kButtonId))
            return FALSE;
        // The first exchange found no edit control and wrote nothing, so the starting text is put
        // in by hand.
        m_edit.SetWindowText(m_strFirstText);
        // Posted, not sent: the command waits in the queue until the modal loop runs, so OnOK is
        // entered after initialisation has finished.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        if (::GetDlgItem(m_hWnd, kEditId) == NULL)
            return; // the controls come in OnInitDialog, after the first exchange
        DDX_Text(pDX, kEditId, m_nValue);
        // Has to follow the DDX call for the same control, since a failed check returns the focus
        // to the control last prepared by a DDX call.
        DDV_MinMaxInt(pDX, m_nValue, 0, 100);
    }
    void OnOK() override
    {
        m_nOkCount++;
        m_bChildrenExisted = ::IsWindow(m_edit.m_hWnd) && ::IsWindow(m_button.m_hWnd);
        // The base ends the dialog only when the exchange succeeds; after a refused field it
        // returns with the dialog still running.
        CDialog::OnOK();
        // ContinueModal is still true only if the base did not end the loop, which tells a refused
        // field from an accepted one. The count limits the retry to the first OK.
        if (m_nOkCount == 1 && ContinueModal()) {
            // The field failed: try again with a good value.
            m_bStillOpenAfterFailure = ::IsWindowVisible(m_hWnd) || ::IsWindow(m_hWnd);
            m_bFocusOnFieldAfterFailure = ::GetFocus() == m_edit.m_hWnd;
            m_edit.SetWindowText(_T("42"));
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }

    CEdit m_edit;
    CButton m_button;
};

WindowTest::CDialogTemplateBuilder EmptyTemplate()
{
    return WindowTest::CDialogTemplateBuilder(WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 120, 60,
                                              L"test dialog", L"MS Shell Dlg");
}

TEST(ModalDialog, InMemoryTemplateWithChildrenEndsOnPostedCommand)
{
    WindowTest::CDialogTemplateBuilder dialogTemplate = EmptyTemplate();
    CChildCreatingDialog dlg;
    dlg.InitModalIndirect(dialogTemplate.Get());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bChildrenExisted);
    EXPECT_EQ(dlg.m_nValue, 17);
    EXPECT_EQ(dlg.m_nOkCount, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(ModalDialog, BadIntegerKeepsTheDialogOpenWithFocusOnTheField)
{
    WindowTest::CDialogTemplateBuilder dialogTemplate = EmptyTemplate();
    WindowTest::CMessageBoxCloser closer;
    // "abc" has no number at all, "12x" has one with text left behind it, and "101" parses but
    // lies one above the maximum.
    const struct
    {
        const TCHAR* pszText;
        const TCHAR* pszPrompt;
    } cases[] = {
        {_T("abc"), _T("Please enter an integer.")},
        {_T("12x"), _T("Please enter an integer.")},
        {_T("101"), _T("Please enter an integer between 0 and 100.")},
    };
    for (const auto& row : cases) {
        // The closer serves all the rows and its list keeps growing, so each row is measured
        // against the count it started from.
        const size_t nBoxesBefore = closer.Texts().size();
        CChildCreatingDialog dlg;
        dlg.m_strFirstText = row.pszText;
        dlg.InitModalIndirect(dialogTemplate.Get());
        EXPECT_EQ(dlg.DoModal(), IDOK) << row.pszText;
        // One OK for the refused text and one for the 42 that OnOK puts in its place.
        EXPECT_EQ(dlg.m_nOkCount, 2) << row.pszText;
        EXPECT_TRUE(dlg.m_bStillOpenAfterFailure) << row.pszText;
        EXPECT_TRUE(dlg.m_bFocusOnFieldAfterFailure) << row.pszText;
        EXPECT_EQ(dlg.m_nValue, 42) << row.pszText;
        ASSERT_EQ(closer.Texts().size(), nBoxesBefore + 1) << row.pszText;
        EXPECT_EQ(closer.Texts().back(), row.pszPrompt) << row.pszText;
    }
}

// Ends before any modal loop has started; the result 77 has to be kept until DoModal can return
// it.
class CEndingDialog : public CDialog
{
public:
    BOOL OnInitDialog() override
    {
        EndDialog(77);
        return FALSE;
    }
};

TEST(ModalDialog, EndDuringInitialisationAnswersItsResult)
{
    WindowTest::CDialogTemplateBuilder dialogTemplate = EmptyTemplate();
    CEndingDialog dlg;
    dlg.InitModalIndirect(dialogTemplate.Get());
    EXPECT_EQ(dlg.DoModal(), 77);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(ModalDialog, NoTemplateAnswersMinusOne)
{
    // The first dialog names no template, the second an id that has no dialog resource; both fail
    // before a window exists.
    CDialog dlg;
    EXPECT_EQ(dlg.DoModal(), -1);
    CDialog missing(UINT(4242));
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST(ModelessDialog, ResourceTemplateRunsItsDialogInitData)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DLGINIT));
    CComboBox* pCombo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COMBO));
    CListBox* pList = static_cast<CListBox*>(dlg.GetDlgItem(IDC_LIST));
    ASSERT_NE(pCombo, nullptr);
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pCombo->GetCount(), 2);
    CString strItem;
    pCombo->GetLBText(1, strItem);
    EXPECT_EQ(strItem, _T("Two"));
    ASSERT_EQ(pList->GetCount(), 1);
    pList->GetText(0, strItem);
    EXPECT_EQ(strItem, _T("Three"));
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(DialogTemplate, FontIsReadAndReplaced)
{
    WindowTest::CDialogTemplateBuilder withFont(WS_POPUP, 0, 0, 50, 20, L"t", L"MS Sans Serif", 8);
    withFont.AddItem(WindowTest::CDialogTemplateBuilder::kButton, 7, BS_PUSHBUTTON, 1, 1, 20, 10, L"Go");
    CString strFace;
    WORD wSize = 0;
    ASSERT_TRUE(CDialogTemplate::GetFont(withFont.Get(), strFace, wSize));
    EXPECT_EQ(strFace, _T("MS Sans Serif"));
    EXPECT_EQ(wSize, 8);

    CDialogTemplate dlgTemp(withFont.Get());
    // The new face name has 21 characters against 13, so the item data behind the font has to move
    // by 16 bytes.
    ASSERT_TRUE(dlgTemp.SetFont(_T("Tahoma Long Face Name"), 10));
    ASSERT_TRUE(dlgTemp.GetFont(strFace, wSize));
    EXPECT_EQ(strFace, _T("Tahoma Long Face Name"));
    EXPECT_EQ(wSize, 10);
    // The items survive the move: the rebuilt template makes its button.
    HWND hWnd =
        ::CreateDialogIndirectParam(NULL, static_cast<LPCDLGTEMPLATE>(dlgTemp.m_hTemplate), NULL, NULL, 0);
    ASSERT_NE(hWnd, nullptr);
    TCHAR szText[8] = {};
    ::GetDlgItemText(hWnd, 7, szText, 8);
    EXPECT_STREQ(szText, _T("Go"));
    ::DestroyWindow(hWnd);

    WindowTest::CDialogTemplateBuilder withoutFont(WS_POPUP, 0, 0, 50, 20, L"t");
    // Built without a face name, the template has no font to report.
    EXPECT_FALSE(CDialogTemplate::GetFont(withoutFont.Get(), strFace, wSize));
    CDialogTemplate systemFont(withoutFont.Get());
    ASSERT_TRUE(systemFont.SetSystemFont());
    EXPECT_TRUE(systemFont.HasFont());
    EXPECT_TRUE(systemFont.m_bSystemFont);
}

} // namespace

namespace {

TEST(ModelessDialog, HelpButtonHidesWithoutApplicationHelp)
{
    WindowTest::CDialogTemplateBuilder dialogTemplate(WS_POPUP | WS_CAPTION, 0, 0, 120, 60, L"help",
                                                      L"MS Shell Dlg");
    dialogTemplate.AddItem(WindowTest::CDialogTemplateBuilder::kButton, ID_HELP, BS_PUSHBUTTON, 5, 5, 40, 14,
                           L"Help");
    ASSERT_FALSE(AfxHelpEnabled());
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(dialogTemplate.Get()));
    HWND hWndHelp = ::GetDlgItem(dlg.m_hWnd, ID_HELP);
    ASSERT_NE(hWndHelp, nullptr);
    // The style bit is read because IsWindowVisible would also depend on whether the dialog itself
    // is shown.
    EXPECT_FALSE(::GetWindowLongPtr(hWndHelp, GWL_STYLE) & WS_VISIBLE);
    dlg.DestroyWindow();
}

} // namespace
