// CVzPPVW_PropertyGridForm: collecting the rows, measuring them on the printer, paginating and
// recording the pages.
#include "toolkit/grid/property/print/VzPPVW_PropertyGridForm.h"

#include "framework/include/afxext.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"
#include "toolkit/grid/property/model/VzPropertyCategory.h"
#include "toolkit/grid/property/model/VzPropertyStore.h"
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"
#include "toolkit/grid/tree/VzTreeGridCellNode.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>
#include <memory>

namespace {
constexpr DWORD kMeasureFlags = 0x1C00;
// DrawText honours DT_VCENTER only together with DT_SINGLELINE.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;
constexpr DWORD kValueArea = 512;
// The page number fields of PRINTDLG are 16 bits wide, which makes this the highest page.
constexpr int kMaxPages = 65535;
constexpr int kBoldWeight = 900;

bool IsCategory(const CVzPropertyItem* pItem)
{
    return pItem && const_cast<CVzPropertyItem*>(pItem)->IsKindOf(RUNTIME_CLASS(CVzPropertyCategory));
}

// The paint manager's normal font and the same at heavy weight, for the rendering's life.
struct PrintFonts
{
    // Borrowed from the paint manager and not freed here. fontBold is owned and deleted with the
    // struct, so it must not stay selected in a DC.
    HFONT hNormal = NULL;
    CFont fontBold;
    PrintFonts()
    {
        CFont& fontNormal = g_PaintManagerHolder.GetPaintManager()->fontNormal;
        hNormal = static_cast<HFONT>(fontNormal.GetSafeHandle());
        LOGFONT lf = {};
        // If the font can't be read, fontBold stays empty and For gives categories the normal
        // font.
        if (hNormal && ::GetObject(hNormal, sizeof(lf), &lf)) {
            lf.lfWeight = kBoldWeight;
            fontBold.CreateFontIndirect(&lf);
        }
    }
    HFONT For(const CVzPropertyItem* pItem) const
    {
        return IsCategory(pItem) && fontBold.GetSafeHandle() ? static_cast<HFONT>(fontBold.GetSafeHandle())
                                                             : hNormal;
    }
};
} // namespace

// ---- Capabilities ----

bool CVzPPVW_PropertyGridForm::CanPrint()
{
    // Adds the grid control's own window to the base conditions.
    return CVzPPVW_Printable::CanPrint() && GetPrintPropertyGrid().GetSafeHwnd();
}

bool CVzPPVW_PropertyGridForm::HasPrintableContent()
{
    CVzPropertyStore* pStore = GetPrintPropertyGrid().GetPropertyStore();
    return pStore && pStore->GetChildCount() > 0;
}

// The old font isn't put back here; PreparePrintJob saves the DC before this call and restores it
// at the end.
void CVzPPVW_PropertyGridForm::PrepareDC(CDC* pDC, CPrintInfo*)
{
    if (pDC && pDC->GetSafeHdc())
        ::SelectObject(pDC->GetSafeHdc(), g_PaintManagerHolder.GetPaintManager()->fontNormal.GetSafeHandle());
}

// ---- Rows ----

void CVzPPVW_PropertyGridForm::CollectPrintItems(std::vector<CVzPropertyItem*>& items)
{
    // The result stays empty when the control has no window, no store or no active grid, and
    // PreparePrintJob then refuses the job.
    items.clear();
    CVzPropertyGridCtrl& ctrl = GetPrintPropertyGrid();
    if (!ctrl.GetSafeHwnd() || !ctrl.GetPropertyStore())
        return;
    CVzPropertyGridWnd* pGrid = ctrl.GetActiveGridWnd();
    if (!pGrid)
        return;
    CVzTreeGridCellNode* pNode = pGrid->GetRootNode();
    // The walk steps on from the root before the first lookup, so the root gets no row of its own;
    // nodes without an item are passed over.
    while ((pNode = pGrid->GetNextNodeInWalk(pNode, false, false, false)) != nullptr)
        if (CVzPropertyItem* pItem = pGrid->FindItemOfNode(pNode))
            items.push_back(pItem);
}

int CVzPPVW_PropertyGridForm::GetPrintItemIndent(CDC&, CVzPropertyItem* pItem)
{
    int nIndent = 0;
    // The store adds no step: a category directly in it has indent 0, a value in that category one
    // kIndentPerLevel, and a value inside a compound there two.
    for (CVzPropertyItem* pParent = pItem ? pItem->GetParent() : nullptr;
         pParent && !pParent->IsKindOf(RUNTIME_CLASS(CVzPropertyStore)); pParent = pParent->GetParent())
        nIndent += kIndentPerLevel;
    return nIndent;
}

// ---- Drawing one row ----

void CVzPPVW_PropertyGridForm::PrintCategoryText(CDC& dc, CVzPropertyItem*, const CRect& rcText,
                                                 const CString& strText, int)
{
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CRect rc = rcText;
    dc.DrawText(strText, strText.GetLength(), &rc, kTextFormat);
}

void CVzPPVW_PropertyGridForm::PrintItemText(CDC& dc, CVzPropertyItem*, const CRect& rcText,
                                             const CString& strText, int)
{
    // The fill comes before the text and the frame after it, or the fill would cover both.
    if (m_nPropertyPrintOptions & kOptFillWhite)
        stat_FillOrFrame(dc, rcText, true);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CRect rc = rcText;
    dc.DrawText(strText, strText.GetLength(), &rc, kTextFormat);
    // The frame starts at 0 instead of at the indent, so the boxes of all levels line up on the
    // left: a text from 20 to 120 gets a box from 0 to 120.
    if (m_nPropertyPrintOptions & kOptFrameBlack)
        stat_FillOrFrame(dc, CRect(0, rcText.top, rcText.right, rcText.bottom), false);
}

void CVzPPVW_PropertyGridForm::PrintValueCell(CVzGridWnd& grid, CDC& dc, CVzGridCell* pCell, int nColumn,
                                              int nRow, const CRect& rcCell, DWORD dwArea, DWORD dwPaintFlags)
{
    if (m_nPropertyPrintOptions & kOptFillWhite)
        stat_FillOrFrame(dc, rcCell, true);
    // A printed cell is not scrolled, so shown and real indexes are equal and the whole rectangle
    // counts as visible.
    GridCellPlace place;
    place.pGrid = &grid;
    place.nShownColumn = place.nColumn = nColumn;
    place.nShownRow = place.nRow = nRow;
    place.rcExtra = place.rcCell = place.rcVisible = rcCell;
    place.dwArea = dwArea;
    place.dwPaintFlags = dwPaintFlags;
    pCell->PaintBackground(dc, place);
    pCell->Paint(dc, place);
    if (m_nPropertyPrintOptions & kOptFrameBlack)
        stat_FillOrFrame(dc, rcCell, false);
}

// ---- Rendering ----

void CVzPPVW_PropertyGridForm::MeasureItems(CDC& dc, CVzGridWnd& grid,
                                            const std::vector<CVzPropertyItem*>& items, Measures& measures)
{
    // Fills one height per item at the same index, and the widest category name, value name and
    // value, which RecordPages uses as column edges on every page.
    const PrintFonts fonts;
    measures.heights.assign(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        VzPrintProgress progress;
        progress.nItemIndex = int(i);
        progress.nItemCount = int(items.size());
        // Checked before a font is selected, so stopping here leaves none of these fonts in the
        // DC.
        if (!ReportProgress(progress))
            throw RenderingStopped();
        CVzPropertyItem* pItem = items[i];
        const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), fonts.For(pItem));
        const int nIndent = GetPrintItemIndent(dc, pItem);
        int nHeight = 0;
        const CString strName = pItem->GetName();
        if (!strName.IsEmpty()) {
            RECT rcText = {};
            CVzPaintManager::stat_CalcTextRect(rcText, dc, fonts.For(pItem), strName,
                                               DT_CALCRECT | DT_SINGLELINE);
            int& nWidest = IsCategory(pItem) ? measures.nWidestCategoryName : measures.nWidestValueName;
            // The indent is part of the width because RecordPages draws from the indent to this
            // edge: indent 20 and text 100 give 120, which leaves 100 for the text.
            nWidest = std::max(nWidest, int(rcText.right - rcText.left) + nIndent);
            nHeight = std::max(0, int(rcText.bottom - rcText.top));
        }
        if (CVzGridCell* pCell = pItem->GetValueCell()) {
            const CSize size = pCell->MeasureCellInWnd(nullptr, dc, kMeasureFlags);
            measures.nWidestValue = std::max(measures.nWidestValue, int(size.cx) + nIndent);
            // The row is as tall as the taller part: name 16 and value 22 give 22. With neither a
            // name nor a value cell it is 0.
            nHeight = std::max(nHeight, int(size.cy));
        }
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
        measures.heights[i] = nHeight;
    }
}

// Collects the rows, measures them on the printer DC, splits them into pages and records each
// page. A stop or an MFC exception on the way meets the successful path at the same closing steps,
// which release the DC and end the recording.
bool CVzPPVW_PropertyGridForm::PreparePrintJob(CPrintInfo* pInfo)
{
    CVzPropertyGridCtrl& ctrl = GetPrintPropertyGrid();
    if (!ctrl.GetSafeHwnd())
        return false;
    std::vector<CVzPropertyItem*> items;
    CollectPrintItems(items);
    // In this order, an empty grid ends the call before the base prepares a job.
    if (items.empty() || !CVzPPVW_Printable::PreparePrintJob(pInfo))
        return false;
    ctrl.BeginWaitCursor();
    std::unique_ptr<CVzGridWnd> pTemporaryGrid;
    CVzGridWnd* pGrid = ctrl.GetActiveGridWnd();
    if (!pGrid) {
        pTemporaryGrid = std::make_unique<CVzGridWnd>();
        pGrid = pTemporaryGrid.get();
    }
    CDC dcPrinter;
    // The DC belongs to the print info. It must be detached before dcPrinter goes out of scope, as
    // the CDC destructor deletes an attached DC.
    dcPrinter.Attach(pInfo->m_pPD->m_pd.hDC);
    CSize sizePage;
    CRect rcFrame;
    const bool bPageArea = MeasurePageArea(dcPrinter, sizePage, rcFrame);
    const int nSaved = dcPrinter.SaveDC();
    PrepareDC(&dcPrinter, nullptr);
    OnRenderingBegin();
    bool bSuccess = false, bRecording = false;
    try {
        Measures measures;
        MeasureItems(dcPrinter, *pGrid, items, measures);
        if (!bPageArea)
            throw RenderingStopped();
        // Each band holds the first and last row of a page, both included. Bands 0 to 9 and 10 to
        // 14 make two pages, the second starting with row 10.
        const std::vector<VzPrintBand> pages = VzSplitIntoBands(measures.heights, sizePage.cy);
        if (pages.empty() || pages.size() > size_t(kMaxPages) || !BeginRecording(int(pages.size())))
            throw RenderingStopped();
        // Set only once recording has begun, so EndRecording is called just in that case.
        bRecording = true;
        if (!RecordPages(dcPrinter, pInfo, *pGrid, items, measures, pages, rcFrame))
            throw RenderingStopped();
        stat_SetRecordedPageRange(pInfo, UINT(pages.size()));
        bSuccess = true;
    } catch (const RenderingStopped&) {
    } catch (CException* pException) {
        pException->Delete();
    }
    dcPrinter.RestoreDC(nSaved);
    dcPrinter.Detach();
    if (bRecording)
        EndRecording(bSuccess);
    // The argument is inverted: true tells of a failed or stopped rendering.
    OnRenderingEnd(!bSuccess);
    ctrl.EndWaitCursor();
    return bSuccess;
}

bool CVzPPVW_PropertyGridForm::RecordPages(CDC& dcPrinter, CPrintInfo* pInfo, CVzGridWnd& grid,
                                           const std::vector<CVzPropertyItem*>& items,
                                           const Measures& measures, const std::vector<VzPrintBand>& pages,
                                           const CRect& rcFrame)
{
    const PrintFonts fonts;
    const DWORD dwPaintFlags = RenderingPaintFlags() | kPaintPrintedCell;
    const int nPages = int(pages.size());
    for (int nPage = 0; nPage < nPages; ++nPage) {
        const VzPrintBand& band = pages[size_t(nPage)];
        // Refers to the loop's variables, so it must not be kept beyond this pass. Rows are placed
        // from the top of each page, as y starts at 0 again.
        const auto DrawPage = [&](CDC& dcPage) {
            int y = 0;
            for (int nRow = band.first; nRow <= band.second; ++nRow) {
                // Asked before the row's font is selected, so giving up here leaves the DC with
                // its old font.
                if (!ReportRowProgress(nPage, nPages, 1, nRow, int(items.size()), band))
                    return false;
                CVzPropertyItem* pItem = items[size_t(nRow)];
                const int nHeight = measures.heights[size_t(nRow)];
                const HGDIOBJ hOldFont = ::SelectObject(dcPage.GetSafeHdc(), fonts.For(pItem));
                const int nIndent = GetPrintItemIndent(dcPage, pItem);
                const CString strName = pItem->GetName();
                // Categories print only their name, over their own width; a value cell of theirs
                // is measured but not drawn.
                if (IsCategory(pItem)) {
                    if (!strName.IsEmpty())
                        PrintCategoryText(dcPage, pItem,
                                          CRect(nIndent, y, measures.nWidestCategoryName, y + nHeight), strName,
                                          nIndent);
                } else {
                    if (!strName.IsEmpty())
                        PrintItemText(dcPage, pItem, CRect(nIndent, y, measures.nWidestValueName, y + nHeight),
                                      strName, nIndent);
                    // Values start at the widest value name and so form one column: name edge 120
                    // and value width 80 give 120 to 200.
                    if (CVzGridCell* pCell = pItem->GetValueCell())
                        PrintValueCell(grid, dcPage, pCell, 0, nRow,
                                       CRect(measures.nWidestValueName, y,
                                             measures.nWidestValueName + measures.nWidestValue, y + nHeight),
                                       kValueArea, dwPaintFlags);
                }
                ::SelectObject(dcPage.GetSafeHdc(), hOldFont);
                y += nHeight;
            }
            return true;
        };
        if (!RecordPage(dcPrinter, pInfo, nPage, rcFrame, DrawPage))
            return false;
    }
    return true;
}
