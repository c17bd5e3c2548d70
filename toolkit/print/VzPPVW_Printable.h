// CVzPPVW_Printable: the print side a window class gains through the template CVzPPVW<T>. It renders
// the window's content once per job into its page metafile cache, then either previews the pages in a
// container laid over the window's own client area (preview host, tool bar) or replays them onto a
// printer (the print job with its status dialog). Print, print direct, print set-up and print
// preview arrive as ordinary commands routed to the window.
#pragma once

#include "framework/include/afxwin.h"
#include "toolkit/print/VzPPVW_MetafileCache.h"
#include "toolkit/print/VzPrintBands.h"

#include <functional>

class CPrintDialog;
class CPrintInfo;
struct CPrintPreviewState;
class CVzPPVW_ContainerWnd;
class CVzPPVW_HostWnd;

// Where a renderer stands while it measures (phase 0) or draws (phase 1) its pages; kind 2 counts
// items (rows); -1 where a value does not apply.
struct VzPrintProgress
{
    int nPhase = 0, nKind = 2;
    int nPageIndex = -1, nPageCount = -1, nPagesAcross = -1;
    int nItemIndex = -1, nItemCount = -1, nFirstItem = -1, nLastItem = -1;
};

class CVzPPVW_Printable : public CVzPPVW_MetafileCache
{
public:
    // ---- option bits (m_nOptions) ----
    static constexpr BYTE kOptPrintingAllowed = 0x01, kOptPreviewToggles = 0x02, kOptMarginLines = 0x04,
                          kOptPreviewActive = 0x08, kOptDialogFromWindow = 0x10, kOptDialogFromPreview = 0x20,
                          kOptPrinting = 0x40;
    static constexpr BYTE kDefaultOptions = kOptPrintingAllowed | kOptPreviewToggles;
    // ---- hidden-bars bits ----
    static constexpr BYTE kHiddenHorzBar = 0x01, kHiddenVertBar = 0x02;
    // ---- paint flags the renderers add ----
    static constexpr DWORD kPaintForPrinter = 0x400, kPaintForPreview = 0x800, kPaintPrintedCell = 0x1000;
    // Page margins in HIMETRIC units (0.01 mm).
    static constexpr int kDefaultMargin = 1000;
    // The pane id of the preview's container and host.
    static constexpr UINT kPaneId = 0xE900;
    // The preview tool bar: its resource, bar id and the commands it carries.
    static constexpr UINT kToolBarResourceId = 30548, kToolBarId = 0xE805;
    static constexpr UINT kCmdPreviousPage = 30549, kCmdPageNumber = 30550, kCmdNextPage = 30551,
                          kCmdPageModeLabel = 30552, kCmdOnePage = 30553, kCmdEightPages = 30559,
                          kCmdViewModeLabel = 30560, kCmdFitWidth = 30561, kCmdFitHeight = 30562,
                          kCmdFitSize = 30563, kCmdMagnify = 30564, kCmdZoomLabel = 30565, kCmdZoomIn = 30566,
                          kCmdZoomOut = 30567, kCmdMargins = 30568, kCmdOptions = 30569, kCmdPrint = 30570,
                          kCmdClose = 30571, kCmdZoomPage = 30572, kCmdQuickPrint = 30576,
                          kCmdPrintPreview = 30577;

    CVzPPVW_Printable();
    ~CVzPPVW_Printable() override;

    // ---- Capabilities ----
    virtual bool HasPreviewHost() const { return m_pHost != nullptr; }
    // The application holds a printer, or can take the system's default one.
    virtual bool QueryPrinterAvailable();
    virtual bool CanPrint();
    // Whether there is anything to print or preview (print set-up needs nothing).
    virtual bool HasPrintableContent() { return true; }

    // ---- Rendering ----
    // Base: clears the pages and gives the job's print dialog a DC of the application's printer. The
    // renderers call it first, then record the pages.
    virtual bool PreparePrintJob(CPrintInfo* pInfo);
    virtual void OnRenderingBegin() {}
    virtual double ComputeProgressPercent(const VzPrintProgress& progress);
    virtual bool ReportProgress(const VzPrintProgress& progress);
    // False makes the renderer stop and drop the job.
    virtual bool OnProgress(const VzPrintProgress& progress, double dPercent) { return true; }
    virtual void OnRenderingEnd(bool bFailed) {}

    // ---- The job ----
    virtual void OnBeginJob(CDC* pDC, CPrintInfo* pInfo) {}
    // Plays the print information's current page inside the margins.
    virtual bool PrintPage(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndJob(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPreviewStarting(bool bPreview) {}
    virtual void EndPrintPreview();
    virtual void PrepareDC(CDC* pDC, CPrintInfo* pInfo) {}
    virtual CWnd* GetPrintableWnd() = 0;
    virtual CWnd* GetWndToDisable();
    virtual void GetDocumentTitle(CString& strTitle);
    virtual void UpdatePreviewScrollBar();
    // Starts a preview (bPreview) or a print through a host of the class given (CVzPPVW_HostWnd when
    // null); the host owns the state given or a new one.
    virtual bool DoPrintPreview(bool bPreview, bool bDirect, CRuntimeClass* pHostClass = nullptr,
                                CPrintPreviewState* pState = nullptr);
    // Sends the prepared pages to the printer; false when nothing was printed.
    virtual bool DoPrint(bool bShowPrintDialog);
    virtual bool RefreshPreview();
    virtual void CreatePreviewToolBar();

    // ---- For the templates ----
    // The print commands (57606 to 57609): update or run one; false for other ids.
    bool HandlePrintCommand(UINT nID, int nCode, void* pExtra);
    // Routes a command to the open preview's container; false when no preview is open.
    bool RouteToPreview(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo, BOOL& bResult);
    // Messages the window hands over while a preview exists; true when answered here.
    bool HandlePreviewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    BOOL PreviewPreTranslate(MSG* pMsg);
    // Closes an open preview through its host's close command.
    void ClosePreviewHost();
    // The open host's own scroll bars enabled and placed again, and its commands' states renewed.
    void UpdateHostScrollBars();

    const CString& GetCommandProfileName() const { return m_strPpvCommandProfileName; }
    CVzPPVW_HostWnd* GetPreviewHost() const { return m_pHost; }
    CVzPPVW_ContainerWnd* GetPreviewContainer() const { return m_pContainer; }
    bool IsPrinting() const { return (m_nOptions & kOptPrinting) != 0; }

    BYTE m_nOptions = kDefaultOptions;
    DWORD m_dwPaintFlags = 0;
    CRect m_rcMargins{kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};

    class _PrintingDialog;

    // ---- For the renderers ----
    // The four dotted margin lines of the preview across the drawing rectangle.
    void DrawMarginLines(CDC& dc, CPrintInfo& info);
    // The page area of the job in screen pixels (printer page less the margins) and the metafile
    // frame in HIMETRIC; false when the printer has no page.
    bool MeasurePageArea(CDC& dcPrinter, CSize& sizePage, CRect& rcFrame) const;
    // A new page's metafile DC recording against the printer (into rcFrame, HIMETRIC), with the file
    // it goes into in file mode; null when it cannot be made.
    HDC CreatePageDC(CDC& dcPrinter, int nPage, const CRect& rcFrame, CString& strFile);
    // Closes the page's DC and stores it; false when it cannot be stored.
    bool StoreRecordedPage(int nPage, HDC hPageDC, const CString& strFile);
    // Records page nPage: drawPage paints it on a prepared metafile DC, returning false to cancel the
    // job; the page is stored either way. False when the page cannot be made or stored, or on a cancel.
    bool RecordPage(CDC& dcPrinter, CPrintInfo* pInfo, int nPage, const CRect& rcFrame,
                    const std::function<bool(CDC& dcPage)>& drawPage);
    // Reports drawing row nRow of page nPage, whose rows are band; false when the report cancels.
    bool ReportRowProgress(int nPage, int nPageCount, int nPagesAcross, int nRow, int nRowCount,
                           const VzPrintBand& band);
    // The paint flags of a rendering: the printable's with the preview or printer flag.
    DWORD RenderingPaintFlags() const;
    // After a rendering: the job's range is the pages recorded, so the print dialog offers exactly them.
    static void stat_SetRecordedPageRange(CPrintInfo* pInfo, UINT nPages);
    // Thrown inside a rendering when a step fails or the progress report cancels: the job then has
    // no pages.
    struct RenderingStopped
    {
    };
    // Fills a printed rectangle white (widened by one to the right and bottom), or frames it black.
    static void stat_FillOrFrame(CDC& dc, const CRect& rc, bool bFill);
    static int stat_ScreenPixelsPerInch(int nIndex);
    // The application's printer, asked of the application object (whose members a program may
    // override), or of the printing layer in a program without one.
    static BOOL stat_GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    static INT_PTR stat_DoPrintDialog(CPrintDialog* pPD);
    static void stat_FilePrintSetup();

protected:
    CString m_strPpvCommandProfileName;
    CVzPPVW_ContainerWnd* m_pContainer = nullptr;
    CVzPPVW_HostWnd* m_pHost = nullptr;
    BYTE m_nHiddenBars = 0;
    DWORD m_dwRemovedStyle = 0;

private:
    void HidePrintableScrollBars();
    void RestorePrintableScrollBars();
    bool RunPrintJob(bool bShowPrintDialog);
};
