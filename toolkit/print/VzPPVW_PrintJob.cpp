// CVzPPVW_Printable::DoPrint: the print job. It asks for the output file (print to file) and the
// printer when asked, shows the status dialog, disables the main window, and plays the pages of the
// range onto the printer, stopping between pages when the user cancels.
#include "toolkit/print/VzPPVW_Printable.h"

#include "framework/include/AfxPrinting.h"
#include "framework/include/afxdlgs.h"
#include "framework/include/afxext.h"
#include "framework/include/afxres.h"
#include "toolkit/controls/msgbox/VzShowMsgBox.h"
#include "toolkit/print/VzPPVW_HostWnd.h"
#include "toolkit/print/VzPPVW_PrintingDialog.h"
#include "toolkit/shell/dialogs/VzShellDialogFile.h"

#include <algorithm>

namespace {
// As the last page of the range, this value means that the loop has no computed end.
constexpr UINT kOpenEndedPage = 0xFFFF;
constexpr DWORD kPrintDialogFlags = PD_HIDEPRINTTOFILE | PD_DISABLEPRINTTOFILE |
                                    PD_USEDEVMODECOPIESANDCOLLATE | PD_ENABLESETUPHOOK | PD_ENABLEPRINTHOOK |
                                    PD_RETURNDC | PD_COLLATE | PD_NOSELECTION;

// The filter entry (0 based) whose patterns hold the extension; 0 when none does.
int FindFilterEntry(const CString& strFilter, const CString& strExtension)
{
    // The filter alternates labels and patterns, so patterns sit at odd positions, and position 3
    // belongs to entry 1. The whole pattern is compared, ignoring case, so an entry listing
    // several patterns does not match.
    const CString strPattern = _T("*.") + strExtension;
    int nStart = 0, nPart = 0;
    for (CString strToken = strFilter.Tokenize(_T("|"), nStart); !strToken.IsEmpty();
         strToken = strFilter.Tokenize(_T("|"), nStart), ++nPart) {
        if (nPart % 2 == 1 && strToken.CompareNoCase(strPattern) == 0)
            return nPart / 2;
    }
    return 0;
}

// The file the job prints into, chosen in the toolkit's file dialog; false when cancelled.
bool ChooseOutputFile(CString& strFile)
{
    CString strFilter, strExtension;
    strFilter.LoadString(AFX_IDS_PRINTFILTER);
    strExtension.LoadString(AFX_IDS_PRINTDEFAULTEXT);
    CVzShellDialogFile dialog(CVzShellDialogFile::SaveAs, nullptr);
    dialog.m_strFilter = strFilter;
    dialog.m_nInitialFilterIndex = FindFilterEntry(strFilter, strExtension);
    dialog.m_bPathMustExist = true;
    dialog.m_bPromptOverwrite = true;
    dialog.m_bFileMustExist = false;
    // On cancel or an empty result the caller's string stays as it was.
    if (dialog.DoModal() != IDOK || dialog.m_arrResultPaths.GetSize() < 1)
        return false;
    strFile = dialog.m_arrResultPaths[0];
    return true;
}

// The from and to pages of the dialog data, kept within its minimum and maximum.
UINT ClampPage(UINT nPage, const PRINTDLG& pd)
{
    // With a range of 1 to 10, page 0 becomes 1 and 0xFFFF becomes 10. An open end survives only
    // when the maximum is itself 0xFFFF.
    return std::min(std::max(nPage, UINT(pd.nMinPage)), UINT(pd.nMaxPage));
}
} // namespace

bool CVzPPVW_Printable::DoPrint(bool bShowPrintDialog)
{
    CPrintInfo* pInfo = m_pHost ? m_pHost->GetPrintInfo() : nullptr;
    // A job without pages has nothing to send: the printer never gets an empty document.
    if (!pInfo || GetPageCount() == 0)
        return false;
    return RunPrintJob(bShowPrintDialog);
}

// Reads the host without checking it, so it has to be entered through DoPrint. Once the printing
// option is set, every way out must pass through EndJob, which restores the window, the DC and the
// option.
bool CVzPPVW_Printable::RunPrintJob(bool bShowPrintDialog)
{
    CPrintInfo* pInfo = m_pHost->GetPrintInfo();
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    CWnd* pPrintable = GetPrintableWnd();

    CString strOutput;
    // The file is chosen before anything is set up, so a cancel only has to end the preview.
    if ((pd.Flags & PD_PRINTTOFILE) && !pInfo->m_bDocObject && !ChooseOutputFile(strOutput)) {
        EndPrintPreview();
        return false;
    }
    CString strTitle;
    GetDocumentTitle(strTitle);
    DOCINFO docInfo = {sizeof(DOCINFO)};
    docInfo.lpszDocName = strTitle;
    CString strPort;
    if (!strOutput.IsEmpty()) {
        docInfo.lpszOutput = strOutput;
        TCHAR szTitle[MAX_PATH] = {};
        ::GetFileTitle(strOutput, szTitle, MAX_PATH);
        strPort = szTitle;
    } else {
        strPort = pInfo->m_pPD->GetPortName();
    }

    if (bShowPrintDialog) {
        CPrintDialog dialog(FALSE, kPrintDialogFlags, pPrintable);
        const DWORD dwKeep = dialog.m_pd.Flags;
        dialog.m_pd = pd;
        // Adds the dialog's own flags to the current settings and drops PD_PRINTSETUP, which would
        // bring up the setup dialog instead of the print dialog.
        dialog.m_pd.Flags = (pd.Flags & ~PD_PRINTSETUP) | dwKeep;
        dialog.m_pd.hDC = NULL;
        dialog.m_pd.lpfnPrintHook = dialog.m_pd.lpfnSetupHook = NULL;
        dialog.m_pd.hInstance = AfxGetInstanceHandle();
        if (CVzPPVW_Printable::stat_DoPrintDialog(&dialog) != IDOK) {
            // The blocks were copied from pd, which still holds them; clearing the copies leaves
            // pd as their holder. Nothing of the job has started yet.
            dialog.m_pd.hDevMode = dialog.m_pd.hDevNames = NULL;
            return false;
        }
        // The old DC is deleted before pd is overwritten, since that would lose its handle. As pd
        // refers to the data inside the print info, the code below sees the new choice.
        if (pd.hDC != NULL && pd.hDC != dialog.m_pd.hDC)
            ::DeleteDC(pd.hDC);
        pd = dialog.m_pd;
        // The job owns the DC from now on; the blocks stay the application's.
        dialog.m_pd.hDC = NULL;
        dialog.m_pd.hDevMode = dialog.m_pd.hDevNames = NULL;
    }

    m_nOptions |= kOptPrinting;
    CDC dcPrint;
    if (!pInfo->m_bDocObject) {
        dcPrint.Attach(pd.hDC);
        dcPrint.m_bPrinting = TRUE;
    }
    OnBeginJob(&dcPrint, pInfo);
    if (!pInfo->m_bDocObject)
        ::SetAbortProc(dcPrint.GetSafeHdc(), AfxAbortProc);

    // The abort procedure dispatches messages during the job, so the window is disabled to keep
    // the user from acting on it meanwhile.
    CWnd* pDisable = GetWndToDisable();
    if (pDisable)
        pDisable->EnableWindow(FALSE);
    _PrintingDialog dlgStatus(pPrintable);
    CString strPortLine;
    AfxFormatString1(strPortLine, strOutput.IsEmpty() ? AFX_IDS_PRINTONPORT : AFX_IDS_PRINTTOFILE, strPort);
    if (dlgStatus.IsCreated()) {
        dlgStatus.SetDlgItemText(_PrintingDialog::kDocumentId, strTitle);
        dlgStatus.SetDlgItemText(_PrintingDialog::kPrinterId, pInfo->m_pPD->GetDeviceName());
        dlgStatus.SetDlgItemText(_PrintingDialog::kPortId, strPortLine);
        dlgStatus.ShowWindow(SW_SHOW);
        dlgStatus.UpdateWindow();
    }

    const auto EndJob = [&]() {
        // Enabled before the status dialog is destroyed, so that Windows can give activation back
        // to it. The window may have gone away during the job, hence the check.
        if (pDisable && ::IsWindow(pDisable->GetSafeHwnd()))
            pDisable->EnableWindow(TRUE);
        OnEndJob(&dcPrint, pInfo);
        if (dlgStatus.GetSafeHwnd())
            dlgStatus.DestroyWindow();
        // The handle stays in pd.hDC. Without the detach, the destructor of dcPrint would delete
        // it. OnEndJob runs earlier because it is still passed the attached DC.
        if (!pInfo->m_bDocObject)
            dcPrint.Detach();
        m_nOptions &= BYTE(~kOptPrinting);
    };
    if (!pInfo->m_bDocObject && dcPrint.StartDoc(&docInfo) <= 0) {
        // The job is closed before the message box appears, so the box does not come up behind a
        // disabled window and a leftover status dialog.
        EndJob();
        ShowVzMsgBoxByIds(pPrintable ? pPrintable->GetSafeHwnd() : NULL, AFX_IDP_FAILED_TO_START_PRINT, 0,
                          MB_OK | MB_ICONEXCLAMATION);
        EndPrintPreview();
        return false;
    }

    const UINT nStart = ClampPage(pd.nFromPage, pd), nEnd = ClampPage(pd.nToPage, pd);
    // A range given backwards prints backwards: from 5 to 3 the step is -1 and the stop value 2,
    // so pages 5, 4 and 3 are printed.
    const int nStep = nEnd < nStart ? -1 : 1;
    // The stop value lies one step past the last page. An open-ended range ends when
    // m_bContinuePrinting is cleared or an error occurs.
    const UINT nStop = nEnd == kOpenEndedPage ? kOpenEndedPage : UINT(int(nEnd) + nStep);
    CString strPageFormat;
    strPageFormat.LoadString(AFX_IDS_PRINTPAGENUM);
    bool bError = false;
    for (pInfo->m_nCurPage = nStart; pInfo->m_nCurPage != nStop;
         pInfo->m_nCurPage = UINT(int(pInfo->m_nCurPage) + nStep)) {
        // Called before StartPage so that the printable can end the job by clearing
        // m_bContinuePrinting without a blank page having been opened. That exit is not an error,
        // and the document is completed normally.
        PrepareDC(&dcPrint, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        CString strPage;
        strPage.Format(strPageFormat, pInfo->m_nCurPage);
        if (dlgStatus.GetSafeHwnd())
            dlgStatus.SetDlgItemText(_PrintingDialog::kPageId, strPage);
        pInfo->m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&pInfo->m_rectDraw);
        if (dcPrint.StartPage() <= 0) {
            bError = true;
            break;
        }
        // Prepared again because StartPage can reset the DC's attributes, which would lose the
        // mapping set by the first call.
        PrepareDC(&dcPrint, pInfo);
        PrintPage(&dcPrint, pInfo);
        // AfxAbortProc handles waiting messages and returns FALSE once the user has cancelled. A
        // cancel therefore takes the error path, and the document is aborted below.
        if (dcPrint.EndPage() <= 0 || !AfxAbortProc(dcPrint.GetSafeHdc(), 0)) {
            bError = true;
            break;
        }
    }
    if (!pInfo->m_bDocObject) {
        if (bError)
            dcPrint.AbortDoc();
        else
            dcPrint.EndDoc();
    }
    EndJob();
    // An aborted document printed nothing the user asked for.
    return !bError;
}
