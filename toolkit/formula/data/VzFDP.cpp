/*
 * Finds the cells of the spreadsheet grid and makes missing ones on request. GetCell takes inner
 * coordinates, shifts them by the outer reserve and passes them to CellGet, which works in
 * provider coordinates, where the outer columns and rows come first. CellGet picks the class of a
 * new cell by its position, and CreateHeader sizes, styles and labels a header. The extent members
 * are read only at that moment, so changing them later does not resize headers already made.
 */
#include "toolkit/formula/data/VzFDP.h"

#include "toolkit/formula/VzFormulaAlphabet.h"

IMPLEMENT_DYNAMIC(CVzFDP, CVzGridDataProviderSparse)

using Sparse = CVzGDPJ<CVzGridDataProviderSparse>;

namespace
{
constexpr DWORD kHeaderNamedStyle = 0x3;
constexpr DWORD kHeaderPlainStyle = 0x82;

int ScaleForDpi(int nPixels, int nDpi)
{
    // Negative values pass unscaled, which keeps -1 as the mark for no maximum; at 144 DPI, 64
    // pixels become 96.
    return nPixels < 0 ? nPixels : MulDiv(nPixels, nDpi, 96);
}
} // namespace

CVzFDP::CVzFDP(CRuntimeClass* pHeaderClass, CRuntimeClass* pDataClass)
    : CVzGDPJ<CVzGridDataProviderSparse>(nullptr, nullptr, kCellBlock), m_pHeaderClass(pHeaderClass),
      m_pDataClass(pDataClass)
{
}

CVzFDP::~CVzFDP() = default;

bool CVzFDP::GetCell(int nColumn, int nRow, CVzGridCell*& pCell, CRuntimeClass* pClass, bool bAutoCreate,
                     bool bUseDefault)
{
    pCell = nullptr;
    // Tested before the cast to ULONG: -1 plus an outer reserve of 1 would wrap to 0 and reach a
    // header.
    if (nColumn < 0 || nRow < 0)
        return false;
    ULONG nOuterColumns = 0, nOuterRows = 0;
    GetOuterCellReserve(&nOuterColumns, &nOuterRows);
    const ULONG nProviderColumn = (ULONG)nColumn + nOuterColumns, nProviderRow = (ULONG)nRow + nOuterRows;
    if (nProviderColumn >= GetColumnTotal() || nProviderRow >= GetRowTotal())
        return false;
    pCell = CellGet(nProviderColumn, nProviderRow, pClass, bAutoCreate, bUseDefault);
    // True only says that the position lies inside the grid; pCell is still null when no cell was
    // found or made.
    return true;
}

CVzGridCell* CVzFDP::CellGet(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass, bool bAutoCreate,
                             bool bUseDefault)
{
    if (!pClass) {
        // This first lookup allows neither creation nor defaults, so a stored cell is found before
        // a default can be answered.
        if (CVzGridCell* pCell = Sparse::LookupCell(nColumn, nRow, nullptr, false, false))
            return pCell;
    }
    CVzGridCell* pCell = Sparse::LookupCell(nColumn, nRow, bAutoCreate ? pClass : nullptr, bUseDefault, false);
    if (pCell || pClass || !bAutoCreate)
        return pCell;
    ULONG nOuterColumns = 0, nOuterRows = 0;
    GetOuterCellReserve(&nOuterColumns, &nOuterRows);
    if ((nColumn >= nOuterColumns && nRow >= nOuterRows) || !m_pHeaderClass)
        return Sparse::LookupCell(nColumn, nRow, m_pDataClass, false, false);
    if (nColumn == 0 && nRow >= nOuterRows)
        return CreateHeader(nColumn, nRow, true, (int)(nRow - nOuterRows));
    // With one outer column and row, the corner (0, 0) also ends here with inner index -1, so it
    // gets a style but no text.
    if (nRow == 0)
        return CreateHeader(nColumn, nRow, false, (int)nColumn - (int)nOuterColumns);
    return nullptr;
}

// A header shows the alphabet's name of its inner index on the axis the alphabet names with letters.
CVzGridCell* CVzFDP::CreateHeader(ULONG nColumn, ULONG nRow, bool bRowHeader, int nInnerIndex)
{
    CVzGridCell* pHeader = Sparse::LookupCell(nColumn, nRow, m_pHeaderClass, false, false);
    if (!pHeader)
        return nullptr;
    const int nDpi = CWindowDC(nullptr).GetDeviceCaps(bRowHeader ? LOGPIXELSY : LOGPIXELSX);
    pHeader->SetExtent(ScaleForDpi(bRowHeader ? m_nRowHeaderHeight : m_nColumnHeaderWidth, nDpi), 0);
    pHeader->SetExtent(ScaleForDpi(bRowHeader ? m_nRowHeaderMinimum : m_nColumnHeaderMinimum, nDpi), -1);
    const int nMaximum = bRowHeader ? m_nRowHeaderMaximum : m_nColumnHeaderMaximum;
    if (nMaximum >= 0)
        pHeader->SetExtent(ScaleForDpi(nMaximum, nDpi), 1);
    const bool bNamed = GetAlphabet().IsRowFirst() == bRowHeader;
    pHeader->ModifyStyle(bNamed ? kHeaderNamedStyle : kHeaderPlainStyle, 0);
    if (bNamed && nInnerIndex >= 0)
        pHeader->SetText(GetAlphabet().ColumnToText(nInnerIndex), false);
    return pHeader;
}
