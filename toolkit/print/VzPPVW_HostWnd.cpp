// CVzPPVW_HostWnd, the index of its sections across files: construction, the job, showing pages and
// display modes (here); page layout and painting (VzPPVW_HostWndLayout.cpp); messages and commands
// (VzPPVW_HostWndCommands.cpp).
#include "toolkit/print/VzPPVW_HostWnd.h"

#include "toolkit/core/resources/VzRawCursor.h"

#include "framework/include/afxdlgs.h"
#include "framework/include/afxpriv.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/print/VzPPVW_Printable.h"
#include "toolkit/print/VzPPVW_ToolBar.h"

#include <algorithm>

// Runs the life of a preview job and its display modes. InitPreview has the printable prepare the
// job, binds the printer and preview DCs to it and ends in ShowPage. ShowPage and SetDisplayMode
// mark the page slots as unplaced, so that layout computes them afresh, and then refresh the
// scroll bars, the page label and the window. RebuildPreview swaps one job for another by running
// ReleaseJob before InitPreview, while the display mode stays in the members.
IMPLEMENT_DYNCREATE(CVzPPVW_HostWnd, CScrollView)

namespace {
// Pages shown, columns and rows of each page mode.
struct PageModeLayout
{
    int nPages, nColumns, nRows;
};
// Indexed by page mode 0 to 6. Modes 3 and 4 both show four pages, in one row or as two by two.
// The largest count must not exceed kPageCapacity, the size of m_pages.
constexpr PageModeLayout kPageModes[] = {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1},
                                         {4, 2, 2}, {6, 3, 2}, {8, 4, 2}};
} // namespace

// ---- Construction ----

CVzPPVW_HostWnd::CVzPPVW_HostWnd()
{
    RegisterBridge(true);
    m_hCursorMagnify = stat_LoadPreviewCursor(kCursorMagnify);
    m_hCursorLimit = stat_LoadPreviewCursor(kCursorLimit);
    SetCenter(TRUE);
}

CVzPPVW_HostWnd::~CVzPPVW_HostWnd()
{
    // Null when WM_DESTROY has already deleted the tool bar; this covers a host that never had a
    // window.
    delete m_pToolBar;
    UnregisterBridge();
    ReleaseJob();
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    // The arrow is set first because a cursor must not be destroyed while it is in use.
    if (m_hCursorMagnify)
        ::DestroyCursor(m_hCursorMagnify);
    if (m_hCursorLimit)
        ::DestroyCursor(m_hCursorLimit);
}

HCURSOR CVzPPVW_HostWnd::stat_LoadPreviewCursor(UINT nId)
{
    // The toolkit keeps these cursors as raw cursor images (see res/make_print_art.py).
    return LoadRawCursorResource(nId);
}

void CVzPPVW_HostWnd::SetPreviewState(CPrintPreviewState* pState)
{
    // The host owns the state. Passing the pointer it already holds must not delete it.
    if (m_pPreviewState != pState)
        delete m_pPreviewState;
    m_pPreviewState = pState;
}

// ---- The job ----

bool CVzPPVW_HostWnd::InitPreview(CVzPPVW_Printable* pPrintable, HDC hPrinterDC)
{
    m_pPrintable = pPrintable;
    delete m_pPrintInfo;
    m_pPrintInfo = new CPrintInfo;
    // The print dialog data owns the DC from here on.
    m_pPrintInfo->m_pPD->m_pd.hDC = hPrinterDC;
    m_pPrintInfo->m_pPD->SetHelpID(kPrintSetupHelpId);
    // PD_PRINTSETUP opens the dialog as printer setup; without PD_RETURNDC it does not hand back a
    // DC of its own.
    m_pPrintInfo->m_pPD->m_pd.Flags = (m_pPrintInfo->m_pPD->m_pd.Flags | PD_PRINTSETUP) & ~PD_RETURNDC;
    m_pPrintInfo->m_bPreview = TRUE;
    delete m_pPreviewDC;
    m_pPreviewDC = new CPreviewDC;
    // On failure the print information and preview DC stay allocated until ReleaseJob or the next
    // InitPreview deletes them.
    if (!m_pPrintable || !m_pPrintable->PreparePrintJob(m_pPrintInfo))
        return false;
    // A job that recorded no pages has no range to show or print.
    if (m_pPrintable->GetPageCount() == 0)
        m_pPrintInfo->SetMaxPage(0);
    // The handle is read only after PreparePrintJob. m_dcPrinter merely borrows it, which is why
    // ReleaseJob detaches instead of deleting.
    m_dcPrinter.Attach(m_pPrintInfo->m_pPD->m_pd.hDC);
    m_pPreviewDC->SetAttribDC(m_pPrintInfo->m_pPD->m_pd.hDC);
    m_pPreviewDC->m_bPrinting = TRUE;
    m_dcPrinter.m_bPrinting = TRUE;
    // Undoes whatever OnBeginJob selects into or sets on the printer DC, so the settings do not
    // leak into later use.
    const int nSaved = m_dcPrinter.SaveDC();
    if (m_hWnd) {
        HDC hOutput = ::GetDC(m_hWnd);
        // The window's DC is lent to the preview DC for OnBeginJob alone and must be taken out
        // again before it is released.
        m_pPreviewDC->SetOutputDC(hOutput);
        m_pPrintable->OnBeginJob(m_pPreviewDC, m_pPrintInfo);
        m_pPreviewDC->ReleaseOutputDC();
        ::ReleaseDC(m_hWnd, hOutput);
    } else {
        m_pPrintable->OnBeginJob(m_pPreviewDC, m_pPrintInfo);
    }
    m_dcPrinter.RestoreDC(nSaved);
    m_sizePrinterDpi.SetSize(m_dcPrinter.GetDeviceCaps(LOGPIXELSX), m_dcPrinter.GetDeviceCaps(LOGPIXELSY));
    m_nPagesShown = m_nPagesShown == 0 ? 1 : std::min(m_nPagesShown, int(kPageCapacity));
    m_nPagesPerScreen = 1;
    if (m_hWnd)
        SetScrollSizes(MM_TEXT, CSize(1, 1));
    ShowPage(int(m_pPrintInfo->m_nCurPage), true);
    m_pPrintable->UpdatePreviewScrollBar();
    return true;
}

void CVzPPVW_HostWnd::ReleaseJob()
{
    // Detach comes first: the print information deletes the DC with itself, and an attached
    // m_dcPrinter would delete the handle a second time.
    if (m_dcPrinter.GetSafeHdc())
        m_dcPrinter.Detach();
    delete m_pPrintInfo;
    m_pPrintInfo = nullptr;
    delete m_pPreviewState;
    m_pPreviewState = nullptr;
    delete m_pPreviewDC;
    m_pPreviewDC = nullptr;
}

bool CVzPPVW_HostWnd::RebuildPreview()
{
    if (!m_pPrintInfo || !m_pPrintInfo->m_pPD)
        return false;
    m_sizePrinterDpi.SetSize(m_dcPrinter.GetDeviceCaps(LOGPIXELSX), m_dcPrinter.GetDeviceCaps(LOGPIXELSY));
    // The state belongs to the preview, not to the job: it survives the rebuild.
    CPrintPreviewState* pState = m_pPreviewState;
    // Cleared so that ReleaseJob deletes nothing here, and put back before InitPreview so that a
    // failed start keeps the state too.
    m_pPreviewState = nullptr;
    ReleaseJob();
    m_pPreviewState = pState;
    if (!InitPreview(m_pPrintable))
        return false;
    ShowPage(int(m_pPrintInfo->m_nCurPage), true);
    return true;
}

// ---- Pages and display modes ----

CString CVzPPVW_HostWnd::FormatPageNumberText() const
{
    if (!m_pPrintInfo)
        return CString();
    const int nMin = int(m_pPrintInfo->GetMinPage()), nMax = int(m_pPrintInfo->GetMaxPage());
    CString strText;
    // The last page is capped: with pages 1 to 10, four per screen and page 9 current, the text is
    // "9-10/1-10".
    strText.Format(_T("%d-%d/%d-%d"), m_nCurrentPage, std::min(nMax, m_nCurrentPage + m_nPagesPerScreen - 1),
                   nMin, nMax);
    return strText;
}

void CVzPPVW_HostWnd::ShowPage(int nPage, bool bReposition)
{
    // The minimum is applied last, so a job without pages (maximum 0, minimum 1) still gives page
    // 1.
    if (m_pPrintInfo)
        nPage = std::max(std::min(nPage, int(m_pPrintInfo->GetMaxPage())), int(m_pPrintInfo->GetMinPage()));
    m_nCurrentPage = nPage;
    if (bReposition)
        InvalidateAllSlots();
    // In FitSize the vertical bar's position is the page number itself.
    if (m_hWnd && m_nViewMode == FitSize && GetScrollPos(SB_VERT) != nPage)
        SetScrollPos(SB_VERT, nPage, FALSE);
    if (m_pPrintable && m_pToolBar && m_pToolBar->GetSafeHwnd()) {
        if (CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(m_pPrintable->GetCommandProfileName(),
                                                        CVzPPVW_Printable::kCmdPageNumber))
            pItem->m_sToolbarText = pItem->m_sMenuText = FormatPageNumberText();
        m_pPrintable->UpdatePreviewScrollBar();
        m_pToolBar->RecalcButtonLayout();
        m_pToolBar->Invalidate();
    }
    if (m_pPrintable)
        m_pPrintable->UpdatePreviewScrollBar();
    if (m_hWnd) {
        Invalidate();
        PostMessage(WM_IDLEUPDATECMDUI);
    }
}

void CVzPPVW_HostWnd::SetDisplayMode(int nPageMode, int nViewMode, int nZoomLevel)
{
    // Compared before clamping: zoom 20 at level 14 passes this test, is cut back to 14 and
    // redraws.
    if (nPageMode == m_nPageMode && nViewMode == m_nViewMode && nZoomLevel == m_nZoomLevel)
        return;
    nPageMode = std::max(0, std::min(nPageMode, int(std::size(kPageModes)) - 1));
    m_nPageMode = nPageMode;
    m_nViewMode = nViewMode;
    m_nZoomLevel = std::max(0, std::min(nZoomLevel, int(kMaxZoomLevel)));
    m_nPagesShown = kPageModes[nPageMode].nPages;
    m_nColumns = kPageModes[nPageMode].nColumns;
    m_nRows = kPageModes[nPageMode].nRows;
    // FitSize uses this bar to choose pages. UpdateScrollBars below hides it again when the pages
    // fit on one screen.
    if (nViewMode == FitSize && m_pPrintable && GetParent())
        if (CScrollBar* pBar = GetParent()->GetScrollBarCtrl(SB_VERT)) {
            pBar->EnableWindow(TRUE);
            pBar->ShowWindow(SW_SHOW);
        }
    ShowPage(m_nCurrentPage, true);
    if ((m_nStyle & kStyleZoomSlider) && nViewMode == Magnify && m_pToolBar && m_pToolBar->HasZoomSlider() &&
        m_pToolBar->GetZoomSlider().GetScrollPosition(false) != m_nZoomLevel)
        m_pToolBar->GetZoomSlider().SetScrollPosition(m_nZoomLevel, false, true, false);
    UpdateScrollBars();
    if (m_pPrintable)
        m_pPrintable->UpdatePreviewScrollBar();
}

void CVzPPVW_HostWnd::InvalidateAllSlots()
{
    // A zero cx is the mark that IsPlaced tests; the other fields keep their old values.
    for (PageRecord& page : m_pages)
        page.ratioScale.cx = 0;
}

void CVzPPVW_HostWnd::UpdateScrollBars()
{
    if (!m_hWnd)
        return;
    ::EnableScrollBar(m_hWnd, SB_BOTH, ESB_ENABLE_BOTH);
    CWnd* pParent = GetParent();
    if (CScrollBar* pBar = pParent ? pParent->GetScrollBarCtrl(SB_HORZ) : nullptr) {
        const bool bShow = m_nViewMode != FitSize && pBar->IsWindowEnabled();
        if (bShow != (pBar->IsWindowVisible() != FALSE)) {
            pBar->EnableWindow(bShow);
            pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        }
        // Only enabled here: the next pass finds the bar enabled but hidden, and shows it.
        if (m_nViewMode == Magnify && !pBar->IsWindowVisible())
            pBar->EnableWindow(TRUE);
    }
    if (CScrollBar* pBar = pParent ? pParent->GetScrollBarCtrl(SB_VERT) : nullptr) {
        const int nRange =
            m_pPrintInfo ? int(m_pPrintInfo->GetMaxPage()) - int(m_pPrintInfo->GetMinPage()) : 0;
        // The range is one less than the page count: pages 1 to 4 give 3, which hides the bar at
        // four per screen, while 1 to 5 give 4 and show it.
        const bool bShow =
            m_nViewMode == FitSize ? nRange >= m_nPagesPerScreen : pBar->IsWindowEnabled() != FALSE;
        if (bShow != (pBar->IsWindowVisible() != FALSE)) {
            pBar->EnableWindow(bShow);
            pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        }
    }
    PostMessage(WM_IDLEUPDATECMDUI);
}

void CVzPPVW_HostWnd::OnClosePreview()
{
    // Stored first, so that EndPrintPreview finds the last shown page in the print information.
    if (m_pPrintInfo)
        m_pPrintInfo->m_nCurPage = UINT(m_nCurrentPage);
    if (m_pPrintable)
        m_pPrintable->EndPrintPreview();
}
