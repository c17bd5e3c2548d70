// CVzPPVW_Printable, the index of its sections across files: construction, capabilities, preparing a
// job and recording pages, progress and playing a page (here); commands and messages the window hands
// over (VzPPVW_PrintableCommands.cpp); starting and ending a preview (VzPPVW_PrintablePreview.cpp);
// the print job (VzPPVW_PrintJob.cpp).
#include "toolkit/print/VzPPVW_Printable.h"

#include "framework/include/AfxPrinting.h"
#include "framework/include/afxdlgs.h"
#include "framework/include/afxext.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/print/VzPPVW_ContainerWnd.h"
#include "toolkit/print/VzPPVW_HostWnd.h"

namespace {
// Records a window's pages as metafiles and plays them back onto a printer or a preview.
// PreparePrintJob must run first: it empties the page cache and obtains the printer DC against
// which MeasurePageArea works out sizes. RecordPage then makes one metafile DC per page, lets the
// caller's function draw on it and hands the result to the cache. PrintPage later takes a page
// from that cache and plays it inside the margins, and OnEndJob drops the pages. The margins are
// held in HIMETRIC, so the two helpers below convert them for whichever device is in use.
constexpr double kHalfPercent = 50.0;

// A HIMETRIC unit is 0.01 mm, so an inch of 25.4 mm holds 2540 of them.
constexpr int kHimetricInch = 2540;

// Printing keeps MM_TEXT: logical units are the printer's pixels, measured in its logical inch.
void ToHimetric(const CDC& dc, CSize& size)
{
    // MulDiv multiplies in 64 bits and rounds to the nearest unit, so large pixel counts do not
    // overflow: 600 pixels at 600 dpi give 2540.
    size.cx = ::MulDiv(size.cx, kHimetricInch, dc.GetDeviceCaps(LOGPIXELSX));
    size.cy = ::MulDiv(size.cy, kHimetricInch, dc.GetDeviceCaps(LOGPIXELSY));
}

// The reverse conversion, also rounded: a margin of 1000 at 600 dpi is 236.2 and becomes 236
// pixels.
void FromHimetric(const CDC& dc, CSize& size)
{
    size.cx = ::MulDiv(size.cx, dc.GetDeviceCaps(LOGPIXELSX), kHimetricInch);
    size.cy = ::MulDiv(size.cy, dc.GetDeviceCaps(LOGPIXELSY), kHimetricInch);
}

} // namespace

// ---- Construction ----

CVzPPVW_Printable::CVzPPVW_Printable()
{
    // The object's address makes the name unique among printables alive at the same time; the
    // destructor closes the profile by the same string.
    m_strPpvCommandProfileName.Format(_T("CVzPPVW_Printable::m_strPpvCommandProfileName = %p"),
                                      static_cast<void*>(this));
    g_CmdManager->OpenCommandProfile(m_strPpvCommandProfileName);
}

CVzPPVW_Printable::~CVzPPVW_Printable()
{
    // A window destroyed during a preview has taken the container and host windows with it; objects
    // without windows are still ours.
    if (m_pHost && !m_pHost->GetSafeHwnd())
        delete m_pHost;
    if (m_pContainer && !m_pContainer->GetSafeHwnd())
        delete m_pContainer;
    g_CmdManager->ProfileDestroy(m_strPpvCommandProfileName, true);
}

// ---- Capabilities ----

bool CVzPPVW_Printable::QueryPrinterAvailable()
{
    // A chosen printer answers at once; the default is asked for only when none is held.
    if (AfxGetPrinterState()->hDevNames != NULL)
        return true;
    PRINTDLG pd = {};
    pd.lStructSize = sizeof(pd);
    return stat_GetPrinterDeviceDefaults(&pd) != FALSE;
}

bool CVzPPVW_Printable::CanPrint()
{
    // The option is tested first, so a window that may not print never causes a printer query.
    return (m_nOptions & kOptPrintingAllowed) && QueryPrinterAvailable();
}

CWnd* CVzPPVW_Printable::GetWndToDisable()
{
    return AfxGetMainWnd();
}

void CVzPPVW_Printable::GetDocumentTitle(CString& strTitle)
{
    // Emptied first, so without a window the caller gets an empty title and not its old text.
    strTitle.Empty();
    if (CWnd* pWnd = GetPrintableWnd(); pWnd && pWnd->GetSafeHwnd())
        pWnd->GetWindowText(strTitle);
}

// ---- Preparing a job ----

bool CVzPPVW_Printable::PreparePrintJob(CPrintInfo* pInfo)
{
    // The pages go before any check, so a preparation that fails cannot leave those of an earlier
    // job to be played.
    Clear();
    if (!pInfo || !pInfo->m_pPD)
        return false;
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    // A job that arrives with a DC keeps it, and the application's printer is not consulted.
    if (pd.hDC != NULL)
        return true;
    // A printer removed since it was chosen leaves blocks that no longer lock.
    AFX_PRINTER_STATE* pPrinter = AfxGetPrinterState();
    if (pPrinter->hDevMode != NULL) {
        if (::GlobalLock(pPrinter->hDevMode) == NULL) {
            ::GlobalFree(pPrinter->hDevMode);
            if (pPrinter->hDevNames != NULL)
                ::GlobalFree(pPrinter->hDevNames);
            // Both handles are cleared together, so neither the query below nor a later job meets
            // freed memory.
            pPrinter->hDevMode = pPrinter->hDevNames = NULL;
        } else {
            ::GlobalUnlock(pPrinter->hDevMode);
        }
    }
    if (!stat_GetPrinterDeviceDefaults(&pd))
        return false;
    // The DC stays in the job's print dialog data. DoPrintPreview looks at the same field after a
    // failed start to tell a printer that could not be opened from a job without pages.
    pd.hDC = AfxCreateDC(pd.hDevNames, pd.hDevMode);
    return pd.hDC != NULL;
}

DWORD CVzPPVW_Printable::RenderingPaintFlags() const
{
    return m_dwPaintFlags | (m_pHost ? kPaintForPreview : kPaintForPrinter);
}

bool CVzPPVW_Printable::MeasurePageArea(CDC& dcPrinter, CSize& sizePage, CRect& rcFrame) const
{
    // Worked example: 4800 printer pixels at 600 dpi are 768 pixels on a 96 dpi screen. Margins of
    // 1000 take 38 off each side, leaving a page 692 wide, while the frame stays at the full 20320
    // HIMETRIC.
    const int nDpiX = dcPrinter.GetDeviceCaps(LOGPIXELSX), nDpiY = dcPrinter.GetDeviceCaps(LOGPIXELSY);
    const int nHorzRes = dcPrinter.GetDeviceCaps(HORZRES), nVertRes = dcPrinter.GetDeviceCaps(VERTRES);
    // The resolutions are divisors in everything below, and MulDiv answers a zero divisor with -1,
    // which would pass for a size.
    if (nDpiX <= 0 || nDpiY <= 0)
        return false;
    const int nScreenX = stat_ScreenPixelsPerInch(LOGPIXELSX),
              nScreenY = stat_ScreenPixelsPerInch(LOGPIXELSY);
    // HIMETRIC to printer pixels to screen pixels.
    const auto MarginX = [&](int nHimetric) {
        // Rounded at both steps: 1000 becomes 236 printer pixels at 600 dpi, then 38 screen pixels
        // at 96 dpi.
        return ::MulDiv(::MulDiv(nHimetric, nDpiX, kHimetricInch), nScreenX, nDpiX);
    };
    const auto MarginY = [&](int nHimetric) {
        return ::MulDiv(::MulDiv(nHimetric, nDpiY, kHimetricInch), nScreenY, nDpiY);
    };
    sizePage.cx =
        ::MulDiv(nHorzRes, nScreenX, nDpiX) - MarginX(m_rcMargins.left) - MarginX(m_rcMargins.right);
    sizePage.cy =
        ::MulDiv(nVertRes, nScreenY, nDpiY) - MarginY(m_rcMargins.top) - MarginY(m_rcMargins.bottom);
    // The margins are not taken off the frame; PrintPage applies them by shrinking the rectangle
    // it plays into.
    rcFrame.SetRect(0, 0, ::MulDiv(nHorzRes, kHimetricInch, nDpiX), ::MulDiv(nVertRes, kHimetricInch, nDpiY));
    // Margins that use up the whole page count as having no page.
    return sizePage.cx >= 1 && sizePage.cy >= 1;
}

HDC CVzPPVW_Printable::CreatePageDC(CDC& dcPrinter, int nPage, const CRect& rcFrame, CString& strFile)
{
    // An empty name is the sign of memory mode: it becomes a NULL file here, and StoreRecordedPage
    // reads it the same way.
    strFile.Empty();
    if (IsFileMode())
        strFile = MakePageFileName(nPage);
    LPCTSTR lpszFile = strFile.IsEmpty() ? NULL : LPCTSTR(strFile);
    // Only the enhanced format takes the printer as reference and the frame; a plain metafile
    // carries neither.
    HDC hPageDC = IsEnhancedFormat() ? ::CreateEnhMetaFile(dcPrinter.GetSafeHdc(), lpszFile, &rcFrame, NULL)
                                     : ::CreateMetaFile(lpszFile);
    if (hPageDC == NULL)
        return NULL;
    ::SetBkMode(hPageDC, TRANSPARENT);
    return hPageDC;
}

bool CVzPPVW_Printable::StoreRecordedPage(int nPage, HDC hPageDC, const CString& strFile)
{
    // Closing ends the DC's life, so the caller must not use hPageDC after this call.
    HANDLE hMetafile =
        IsEnhancedFormat() ? HANDLE(::CloseEnhMetaFile(hPageDC)) : HANDLE(::CloseMetaFile(hPageDC));
    if (hMetafile == NULL) {
        // A recording that could not be closed may leave a partial file behind.
        if (!strFile.IsEmpty())
            ::DeleteFile(strFile);
        return false;
    }
    if (StorePage(nPage, hMetafile, strFile.IsEmpty() ? NULL : LPCTSTR(strFile)))
        return true;
    // Memory mode leaves a refused handle with the caller.
    if (!IsFileMode())
        DeleteMetafileHandle(hMetafile);
    return false;
}

bool CVzPPVW_Printable::RecordPage(CDC& dcPrinter, CPrintInfo* pInfo, int nPage, const CRect& rcFrame,
                                   const std::function<bool(CDC& dcPage)>& drawPage)
{
    CString strFile;
    HDC hPageDC = CreatePageDC(dcPrinter, nPage, rcFrame, strFile);
    if (!hPageDC)
        return false;
    CDC dcPage;
    dcPage.Attach(hPageDC);
    // Queries such as resolution and text metrics are answered by the printer, while the output
    // goes into the metafile.
    dcPage.SetAttribDC(dcPrinter.GetSafeHdc());
    // Saved before PrepareDC, so whatever that call and drawPage select or map is undone before
    // the DC is closed.
    const int nSaved = dcPage.SaveDC();
    PrepareDC(&dcPage, pInfo);
    const bool bDrawn = drawPage(dcPage);
    dcPage.RestoreDC(nSaved);
    dcPage.SetAttribDC(NULL);
    // Detached so that the CDC destructor does not delete the handle, which StoreRecordedPage
    // still has to close.
    dcPage.Detach();
    // Storing stands first on purpose: with the operands swapped, a cancelled drawing would skip
    // it and leave the metafile DC open.
    return StoreRecordedPage(nPage, hPageDC, strFile) && bDrawn;
}

bool CVzPPVW_Printable::ReportRowProgress(int nPage, int nPageCount, int nPagesAcross, int nRow, int nRowCount,
                                          const VzPrintBand& band)
{
    VzPrintProgress progress;
    // Phase 1 is drawing, which puts the percentage in the upper half.
    progress.nPhase = 1;
    progress.nPageIndex = nPage;
    progress.nPageCount = nPageCount;
    progress.nPagesAcross = nPagesAcross;
    progress.nItemIndex = nRow;
    progress.nItemCount = nRowCount;
    progress.nFirstItem = band.first;
    progress.nLastItem = band.second;
    return ReportProgress(progress);
}

BOOL CVzPPVW_Printable::stat_GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetPrinterDeviceDefaults(pPrintDlg) : AfxGetPrinterDeviceDefaults(pPrintDlg);
}

INT_PTR CVzPPVW_Printable::stat_DoPrintDialog(CPrintDialog* pPD)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->DoPrintDialog(pPD) : AfxDoPrintDialog(pPD);
}

void CVzPPVW_Printable::stat_FilePrintSetup()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->OnFilePrintSetup();
    else
        AfxFilePrintSetup();
}

int CVzPPVW_Printable::stat_ScreenPixelsPerInch(int nIndex)
{
    HDC hScreen = ::GetDC(NULL);
    const int nPixels = ::GetDeviceCaps(hScreen, nIndex);
    ::ReleaseDC(NULL, hScreen);
    return nPixels;
}

void CVzPPVW_Printable::stat_FillOrFrame(CDC& dc, const CRect& rc, bool bFill)
{
    CGdiObject* pOldPen = dc.SelectStockObject(bFill ? NULL_PEN : BLACK_PEN);
    CGdiObject* pOldBrush = dc.SelectStockObject(bFill ? WHITE_BRUSH : NULL_BRUSH);
    // Rectangle leaves out its right and bottom edges; the added one puts the frame of a rectangle
    // ending at 10 on pixel 10.
    dc.Rectangle(rc.left, rc.top, rc.right + 1, rc.bottom + 1);
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
}

void CVzPPVW_Printable::stat_SetRecordedPageRange(CPrintInfo* pInfo, UINT nPages)
{
    pInfo->m_nNumPreviewPages = nPages;
    // Pages are numbered from 1, so the last number equals the count; PrintPage subtracts the
    // minimum to get back to the cache's index.
    pInfo->SetMinPage(1);
    pInfo->m_pPD->m_pd.nFromPage = 1;
    pInfo->SetMaxPage(nPages);
    pInfo->m_pPD->m_pd.nToPage = WORD(nPages);
}

// ---- Progress ----

double CVzPPVW_Printable::ComputeProgressPercent(const VzPrintProgress& progress)
{
    if (progress.nKind != 2)
        return kHalfPercent;
    int nIndex = progress.nItemIndex, nCount = progress.nItemCount;
    // Without an item count the pages serve as the measure.
    if (nCount < 0 && progress.nPageCount > 0) {
        nIndex = progress.nPageIndex;
        nCount = progress.nPageCount;
    }
    // Also catches a count of zero, which would otherwise be the divisor below.
    if (nIndex < 0 || nIndex >= nCount)
        return kHalfPercent;
    // Each phase fills one half: item 25 of 100 gives 12.5 while measuring and 62.5 while drawing.
    const double dPart = double(nIndex) * kHalfPercent / double(nCount);
    return progress.nPhase <= 0 ? dPart : dPart + kHalfPercent;
}

bool CVzPPVW_Printable::ReportProgress(const VzPrintProgress& progress)
{
    return OnProgress(progress, ComputeProgressPercent(progress));
}

// ---- Playing a page ----

bool CVzPPVW_Printable::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    if (GetPageCount() == 0 || !pDC || !pInfo)
        return false;
    // Page 3 of a job starting at 1 is index 2 in the cache.
    const int nPage = int(pInfo->m_nCurPage) - int(pInfo->GetMinPage());
    HANDLE hMetafile = GetPageMetafile(nPage);
    if (hMetafile == NULL)
        return false;
    // Pages are recorded at screen size on the printer's frame: scaled up by the printer's resolution.
    CRect rcTarget(pInfo->m_rectDraw.TopLeft(),
                   CSize(::MulDiv(pInfo->m_rectDraw.Width(), pDC->GetDeviceCaps(LOGPIXELSX),
                                  stat_ScreenPixelsPerInch(LOGPIXELSX)),
                         ::MulDiv(pInfo->m_rectDraw.Height(), pDC->GetDeviceCaps(LOGPIXELSY),
                                  stat_ScreenPixelsPerInch(LOGPIXELSY))));
    // For a drawing rectangle 4800 wide from 0, at 600 dpi against a 96 dpi screen, the target is
    // 30000 wide. Margins of 1000 then move its sides to 236 and 29764. The subtraction is done in
    // HIMETRIC, the unit of the margins.
    CSize sizeTopLeft(rcTarget.left, rcTarget.top), sizeBottomRight(rcTarget.right, rcTarget.bottom);
    ToHimetric(*pDC, sizeTopLeft);
    ToHimetric(*pDC, sizeBottomRight);
    sizeTopLeft += CSize(m_rcMargins.left, m_rcMargins.top);
    sizeBottomRight -= CSize(m_rcMargins.right, m_rcMargins.bottom);
    FromHimetric(*pDC, sizeTopLeft);
    FromHimetric(*pDC, sizeBottomRight);
    rcTarget.SetRect(sizeTopLeft.cx, sizeTopLeft.cy, sizeBottomRight.cx, sizeBottomRight.cy);
    if (IsEnhancedFormat())
        ::PlayEnhMetaFile(pDC->GetSafeHdc(), static_cast<HENHMETAFILE>(hMetafile), &rcTarget);
    else
        ::PlayMetaFile(pDC->GetSafeHdc(), static_cast<HMETAFILE>(hMetafile));
    // Released only after playing, since the handle must stay valid until then; the method's
    // result is that of the release.
    const bool bReleased = ReleasePage(nPage);
    if ((m_nOptions & kOptMarginLines) && m_pHost)
        DrawMarginLines(*pDC, *pInfo);
    return bReleased;
}

void CVzPPVW_Printable::DrawMarginLines(CDC& dc, CPrintInfo& info)
{
    // The margins are converted at the resolution of the host's printer, not that of dc.
    CDC& dcPrinter = m_pHost->GetPrinterDC();
    CSize sizeLeftTop(m_rcMargins.left, m_rcMargins.top),
        sizeRightBottom(m_rcMargins.right, m_rcMargins.bottom);
    FromHimetric(dcPrinter, sizeLeftTop);
    FromHimetric(dcPrinter, sizeRightBottom);
    CRect rcDraw = info.m_rectDraw;
    const CRect rcInner(rcDraw.left + sizeLeftTop.cx, rcDraw.top + sizeLeftTop.cy,
                        rcDraw.right - sizeRightBottom.cx, rcDraw.bottom - sizeRightBottom.cy);
    CPen pen(PS_DOT, 1, ::GetSysColor(COLOR_WINDOWFRAME));
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    // Each line runs the full length of the drawing rectangle, so the four cross at the corners of
    // the inner one.
    for (int x : {rcInner.left, rcInner.right}) {
        dc.MoveTo(x, rcDraw.top);
        dc.LineTo(x, rcDraw.bottom);
    }
    for (int y : {rcInner.top, rcInner.bottom}) {
        dc.MoveTo(rcDraw.left, y);
        dc.LineTo(rcDraw.right, y);
    }
    // The old pen goes back before the local one is destroyed, as GDI does not delete a pen that
    // is still selected.
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
}

void CVzPPVW_Printable::OnEndJob(CDC*, CPrintInfo*)
{
    // Pages serve one job only; the next one records its own.
    Clear();
}
