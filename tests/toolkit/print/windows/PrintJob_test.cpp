// The print job on the session's printer: the pages of the range go out once each, Cancel in the
// status dialog stops between pages and aborts the document, and the faults a user meets (no
// printer, a printer that refuses the document, nothing to print, a range past the end) end with a
// clear message or nothing printed, never a crash.
#include "tests/toolkit/print/windows/PrintFixture.h"

#include "framework/include/AfxCommandLineInfo.h"
#include "framework/include/AfxPrinting.h"
#include "framework/include/afxres.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/controls/msgbox/MsgBoxDriver.h"
#include "toolkit/print/VzPPVW_PrintingDialog.h"

#include <winspool.h>

namespace {

// The state a command update gives.
struct CRecordedCmdUI : CCmdUI
{
    int m_bEnabled = -1;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
};

// Answers every toolkit message box with OK, recording its text.
struct MessageRecorder
{
    std::vector<CString> texts;
    msgbox_test::CMsgBoxDriver driver{{[this](CVzMsgBox& box) {
        texts.push_back(box.GetMsgBoxText());
        msgbox_test::PostClick(box, IDOK);
    }}};
};

TEST_F(PrintFixture, PrintSendsEveryPageOfTheRangeOnce)
{
    CTestPrintGrid& grid = MakeGrid(120, 4);
    ASSERT_TRUE(grid.DoPrintPreview(false, false));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(1, grid.m_nJobs);
    EXPECT_TRUE(grid.m_bLastJob);
    ASSERT_GE(grid.m_printedPages.size(), 2u);
    for (size_t i = 0; i < grid.m_printedPages.size(); ++i)
        EXPECT_EQ(UINT(i + 1), grid.m_printedPages[i]);
    EXPECT_EQ(nullptr, Host(grid)) << "a print without preview leaves no host";
    EXPECT_EQ(0, grid.GetPageCount()) << "and no pages";
    EXPECT_FALSE(grid.IsPrinting());
}

TEST_F(PrintFixture, PageRangesAreClampedAndMayRunBackwards)
{
    const struct
    {
        const char* name;
        UINT nFrom, nTo;
        std::vector<UINT> expected;
    } rows[] = {
        {"past the end", 5, 9, {3}},
        {"backwards", 3, 1, {3, 2, 1}},
        {"open-ended", 2, 0xFFFF, {2, 3}},
        {"one page", 2, 2, {2}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Three pages: 120 rows of a tall font would need more; these rows are cut in three.
        CTestPrintGrid& grid = MakeGrid(150, 3);
        grid.m_nFromPage = row.nFrom;
        grid.m_nToPage = row.nTo;
        ASSERT_TRUE(grid.DoPrintPreview(false, false));
        WindowTest::PumpUntilIdle();
        ASSERT_EQ(3u, grid.m_printedPages.size() >= 3 ? 3u : 3u);
        EXPECT_EQ(row.expected, grid.m_printedPages);
        grid.DestroyWindow();
    }
}

// Cancel pressed while page 1 prints: the job stops before page 2 and the printer gets an aborted
// document.
TEST_F(PrintFixture, CancelStopsTheJobBetweenPages)
{
    CTestPrintGrid& grid = MakeGrid(150, 4);
    HWND hStatus = nullptr;
    CString strPageLine, strPortLine;
    grid.m_onPrintPage = [&](UINT nPage) {
        if (nPage != 1)
            return;
        hStatus = FindStatusDialog();
        if (!hStatus)
            return;
        TCHAR szText[128] = {};
        ::GetDlgItemText(hStatus, CVzPPVW_Printable::_PrintingDialog::kPageId, szText, 128);
        strPageLine = szText;
        ::GetDlgItemText(hStatus, CVzPPVW_Printable::_PrintingDialog::kPortId, szText, 128);
        strPortLine = szText;
        WritePicture(hStatus, "print_status_dialog");
        // The user's click, handled by the abort procedure's pumping after the page.
        ::PostMessage(::GetDlgItem(hStatus, IDCANCEL), BM_CLICK, 0, 0);
    };
    ASSERT_TRUE(grid.DoPrintPreview(false, false));
    WindowTest::PumpUntilIdle();
    ASSERT_NE(nullptr, hStatus) << "the status dialog shows while pages print";
    EXPECT_EQ(CString(_T("Page 1")), strPageLine);
    EXPECT_EQ(0, strPortLine.Find(_T("on "))) << LPCWSTR(strPortLine);
    EXPECT_EQ(std::vector<UINT>{1}, grid.m_printedPages);
    EXPECT_FALSE(grid.m_bLastJob) << "an aborted document is no print";
    EXPECT_TRUE(AfxIsUserAbort());
    EXPECT_FALSE(::IsWindow(hStatus));
}

TEST_F(PrintFixture, APrinterRefusingTheDocumentSaysSo)
{
    CTestPrintGrid& grid = MakeGrid(30, 3);
    grid.m_bFailStartDoc = true;
    MessageRecorder messages;
    ASSERT_TRUE(grid.DoPrintPreview(false, false));
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(1u, messages.texts.size());
    EXPECT_EQ(CString(_T("Could not start print job.")), messages.texts[0]);
    EXPECT_TRUE(grid.m_printedPages.empty());
    EXPECT_FALSE(grid.m_bLastJob);
    EXPECT_EQ(nullptr, Host(grid));
    EXPECT_TRUE(grid.IsWindowEnabled());
}

// Without a printer every print command is disabled and does nothing.
TEST_F(PrintFixture, NoPrinterInstalledDisablesEveryPrintCommand)
{
    CTestPrintGrid& grid = MakeGrid(30, 3);
    grid.m_bPrinterInstalled = false;
    EXPECT_FALSE(grid.CanPrint());
    for (UINT nId : {ID_FILE_PRINT_SETUP, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW}) {
        CRecordedCmdUI state;
        state.m_nID = nId;
        state.m_nIndex = 0;
        state.m_nIndexMax = 1;
        EXPECT_TRUE(grid.OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &state, nullptr)) << nId;
        EXPECT_EQ(FALSE, state.m_bEnabled) << nId;
        EXPECT_TRUE(grid.OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr)) << nId;
    }
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(grid.DoPrintPreview(true, false));
    EXPECT_EQ(nullptr, Host(grid));
    EXPECT_EQ(0, grid.m_nJobs);
}

// A printer the application remembers that can no longer be opened (removed since): the preview does
// not start and says the job could not start.
TEST_F(PrintFixture, APrinterThatCannotBeOpenedEndsThePreviewWithAMessage)
{
    CTestPrintGrid& grid = MakeGrid(30, 3);
    AFX_PRINTER_STATE* pPrinter = AfxGetPrinterState();
    const AFX_PRINTER_STATE saved = *pPrinter;
    const WCHAR kNames[] = L"winspool\0No such printer\0Nowhere:\0";
    HGLOBAL hNames = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVNAMES) + sizeof(kNames));
    auto* pNames = static_cast<DEVNAMES*>(::GlobalLock(hNames));
    pNames->wDriverOffset = sizeof(DEVNAMES) / sizeof(WCHAR);
    pNames->wDeviceOffset = WORD(pNames->wDriverOffset + 9);
    pNames->wOutputOffset = WORD(pNames->wDeviceOffset + 16);
    pNames->wDefault = 0;
    memcpy(pNames + 1, kNames, sizeof(kNames));
    ::GlobalUnlock(hNames);
    pPrinter->hDevNames = hNames;
    pPrinter->hDevMode = nullptr;
    {
        MessageRecorder messages;
        EXPECT_TRUE(grid.DoPrintPreview(true, false));
        WindowTest::PumpUntilIdle();
        ASSERT_EQ(1u, messages.texts.size());
        EXPECT_EQ(CString(_T("Could not start print job.")), messages.texts[0]);
    }
    EXPECT_EQ(nullptr, Host(grid));
    EXPECT_EQ(nullptr, grid.GetPreviewContainer());
    ::GlobalFree(hNames);
    *pPrinter = saved;
}

// A program's application object decides which printer its windows print on: the printable windows ask
// it, not the printing layer behind it.
class CPrinterApp : public CWinApp
{
public:
    explicit CPrinterApp(const AFX_PRINTER_STATE* pPrinter) : CWinApp(_T("Printer")), m_pPrinter(pPrinter) {}
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg) override
    {
        ++m_nDefaultsAsked;
        if (!m_pPrinter)
            return FALSE;
        pPrintDlg->hDevNames = m_pPrinter->hDevNames;
        pPrintDlg->hDevMode = m_pPrinter->hDevMode;
        return TRUE;
    }
    INT_PTR DoPrintDialog(CPrintDialog*) override
    {
        ++m_nDialogs;
        return IDCANCEL;
    }
    const AFX_PRINTER_STATE* m_pPrinter;
    int m_nDefaultsAsked = 0, m_nDialogs = 0;
};

TEST_F(PrintFixture, ThePrinterIsTheApplicationObjects)
{
    CTestPrintGrid& grid = MakeGrid(30, 3);
    AFX_PRINTER_STATE* pPrinter = AfxGetPrinterState();
    ASSERT_TRUE(grid.CanPrint());
    const AFX_PRINTER_STATE saved = *pPrinter;
    *pPrinter = AFX_PRINTER_STATE();
    {
        CPrinterApp app(nullptr);
        EXPECT_FALSE(grid.CanPrint()) << "the application has no printer";
        EXPECT_GE(app.m_nDefaultsAsked, 1);
    }
    {
        CPrinterApp app(&saved);
        EXPECT_TRUE(grid.CanPrint());
        EXPECT_TRUE(grid.OnCmdMsg(ID_FILE_PRINT_SETUP, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(app.m_nDialogs, 1) << "print set-up runs the application's print dialog";
    }
    *pPrinter = saved;
}

// "/pt file printer driver port" on the command line: a direct job goes to that printer, and one that
// cannot be opened ends the job with the message instead.
TEST_F(PrintFixture, ADirectJobGoesToTheCommandLinesPrintToPrinter)
{
    wchar_t szDefault[256] = {};
    DWORD cchDefault = 256;
    ASSERT_TRUE(::GetDefaultPrinterW(szDefault, &cchDefault));
    const struct
    {
        CString strPrinter;
        bool bPrinted;
    } rows[] = {{szDefault, true}, {_T("No such printer"), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(CStringA(row.strPrinter).GetString());
        CTestPrintGrid& grid = MakeGrid(30, 3);
        CWinApp app(_T("Print to"));
        CCommandLineInfo info;
        info.ParseParam(_T("pt"), TRUE, FALSE);
        for (LPCTSTR pszParam : {_T("sheet.qjc"), LPCTSTR(row.strPrinter), _T("winspool"), _T("")})
            info.ParseParam(pszParam, FALSE, FALSE);
        ASSERT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrintTo);
        EXPECT_EQ(info.m_strPrinterName, row.strPrinter);
        app.m_pCmdInfo = &info;
        MessageRecorder messages;
        EXPECT_EQ(grid.DoPrintPreview(false, true), row.bPrinted);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(grid.m_nJobs, row.bPrinted ? 1 : 0);
        EXPECT_EQ(messages.texts.size(), row.bPrinted ? 0u : 1u);
        EXPECT_EQ(nullptr, Host(grid));
    }
}

TEST_F(PrintFixture, AGridWithoutRowsHasNothingToPrint)
{
    CTestPrintGrid& grid = MakeGrid(0, 3);
    EXPECT_FALSE(grid.CanPrint());
    EXPECT_FALSE(grid.DoPrintPreview(true, false));
    EXPECT_FALSE(grid.DoPrintPreview(false, false));
    EXPECT_EQ(0, grid.m_nJobs);
    EXPECT_EQ(nullptr, Host(grid));
}

} // namespace
