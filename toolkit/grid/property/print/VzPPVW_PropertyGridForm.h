// CVzPPVW_PropertyGridForm: the property grid's renderer. Each page is a list of rows, one per
// property item in the order of the active grid window's node walk: categories as headings in a bold
// font, values as a name column and a value column painted by the value's own cell. The columns are
// as wide as their widest entry on the whole job.
#pragma once

#include "toolkit/print/VzPPVW_Printable.h"
#include "toolkit/print/VzPrintBands.h"

#include <vector>

class CVzGridCell;
class CVzGridWnd;
class CVzPropertyGridCtrl;
class CVzPropertyItem;

class CVzPPVW_PropertyGridForm : public CVzPPVW_Printable
{
public:
    // Options: fill each printed label and value white, frame them black. The tree-line bits of the
    // original form are left out: nothing sets them.
    static constexpr BYTE kOptFillWhite = 0x01, kOptFrameBlack = 0x02;
    static constexpr int kIndentPerLevel = 20;
    static constexpr DWORD kPropertyPaintFlags = 0xE000;

    CVzPPVW_PropertyGridForm() { m_dwPaintFlags = kPropertyPaintFlags; }

    bool CanPrint() override;
    bool HasPrintableContent() override;
    void PrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    bool PreparePrintJob(CPrintInfo* pInfo) override;

    // The items of the active grid window's rows, in walk order.
    virtual void CollectPrintItems(std::vector<CVzPropertyItem*>& items);
    virtual int GetPrintItemIndent(CDC& dc, CVzPropertyItem* pItem);
    virtual void PrintValueCell(CVzGridWnd& grid, CDC& dc, CVzGridCell* pCell, int nColumn, int nRow,
                                const CRect& rcCell, DWORD dwArea, DWORD dwPaintFlags);
    virtual void PrintCategoryText(CDC& dc, CVzPropertyItem* pItem, const CRect& rcText,
                                   const CString& strText, int nIndent);
    virtual void PrintItemText(CDC& dc, CVzPropertyItem* pItem, const CRect& rcText, const CString& strText,
                               int nIndent);

    virtual CVzPropertyGridCtrl& GetPrintPropertyGrid() = 0;

    BYTE m_nPropertyPrintOptions = 0;

private:
    struct Measures
    {
        std::vector<int> heights;
        int nWidestValueName = 0, nWidestCategoryName = 0, nWidestValue = 0;
    };
    void MeasureItems(CDC& dc, CVzGridWnd& grid, const std::vector<CVzPropertyItem*>& items,
                      Measures& measures);
    bool RecordPages(CDC& dcPrinter, CPrintInfo* pInfo, CVzGridWnd& grid,
                     const std::vector<CVzPropertyItem*>& items, const Measures& measures,
                     const std::vector<VzPrintBand>& pages, const CRect& rcFrame);
};
