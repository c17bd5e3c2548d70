/*
 * Runs a callback over the stored cells of one range argument. The constructor shifts the range
 * into provider coordinates, Run hands it to the data access, and OnCell turns each reported
 * position back before reading the value. The first code other than kFormulaOk is recorded and
 * ends the walk, and Run returns it.
 */
#include "toolkit/formula/VzFormulaFunctionForEach.h"

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaDataAccess.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaValue.h"

CVzFormulaFunction::for_each_FF_t::for_each_FF_t(void* pContext, CVzFormulaDataAccess* pData,
                                                  CVzFormulaItem* pCall, int nArgument,
                                                  const GridRangeSet& ranges, Callback pfnCallback,
                                                  void* pAccumulator)
    : m_pContext(pContext), m_pData(pData), m_pCall(pCall), m_ranges(ranges), m_pfnCallback(pfnCallback),
      m_pAccumulator(pAccumulator), m_nArgument(nArgument)
{
    m_pData->GetHeaderCounts(m_nOuterColumns, m_nOuterRows);
    m_ranges.Offset((int)m_nOuterColumns, (int)m_nOuterRows);
}

int CVzFormulaFunction::for_each_FF_t::Run()
{
    if (m_pData->WalkStoredCells(m_ranges, *this))
        return kFormulaOk;
    // A walk can stop before OnCell has blamed anything, so the argument itself is named here.
    if (!m_pFailing)
        m_pFailing = m_pCall->GetChild(m_nArgument);
    return m_nCode != kFormulaOk ? m_nCode : kFormulaDependency;
}

bool CVzFormulaFunction::for_each_FF_t::OnCell(LPARAM, CVzGridCell*, ULONG nVisit, ULONG nColumn, ULONG nRow,
                                               const GridRangeSet&)
{
    m_nVisit = nVisit;
    // Undoes the constructor's offset: with one header column, provider column 4 becomes column 3.
    m_nColumn = int(nColumn - m_nOuterColumns);
    m_nRow = int(nRow - m_nOuterRows);
    CVzFormulaItem* pArgument = m_pCall->GetChild(m_nArgument);
    CVzFormulaValue value;
    if (!m_pData->GetCellValue(m_pContext, m_nColumn, m_nRow, value, pArgument))
        m_nCode = kFormulaDependency;
    else
        m_nCode = m_pfnCallback(*this, value);
    if (m_nCode == kFormulaOk)
        return true;
    // A successful cell leaves the failing item null, as GetFailingItem promises.
    m_pFailing = pArgument;
    return false;
}
