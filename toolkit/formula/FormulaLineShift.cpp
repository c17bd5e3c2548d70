#include "toolkit/formula/FormulaLineShift.h"

#include "toolkit/formula/VzFormulaAlphabet.h"
#include "toolkit/formula/VzFormulaDataAccess.h"
#include "toolkit/formula/VzFormulaItem.h"

#include <algorithm>

namespace
{
class CReferenceMover
{
public:
    CReferenceMover(CVzFormulaDataAccess& data, CString& strFormula, const FormulaLineChange& change)
        : m_data(data), m_alphabet(data.GetAlphabet()), m_strFormula(strFormula), m_change(change)
    {
    }

    // Last to first, so that a rewrite never moves the text positions of a node still to come.
    void Visit(const CVzFormulaItem& item)
    {
        if (item.m_nKind == CVzFormulaItem::kRange && MoveRange(item))
            return;
        for (auto it = item.m_children.rbegin(); it != item.m_children.rend(); ++it)
            Visit(**it);
        if (item.m_nKind == CVzFormulaItem::kName)
            MoveCell(item);
    }

private:
    // A cell reference node's column and row; false for named ranges, functions and other names.
    bool ParseCell(const CVzFormulaItem& item, int& nColumn, int& nRow) const
    {
        if (item.m_nKind != CVzFormulaItem::kName || m_data.LookupNamedRange(item.m_strText))
            return false;
        CString strUpper = item.m_strText;
        strUpper.MakeUpper();
        return m_alphabet.ParseCellRef(strUpper, nColumn, nRow);
    }

    // The first and the last line of a span after the change; false when all of it was removed.
    bool MoveSpan(int& nFirst, int& nLast) const
    {
        const int nPos = m_change.nPos, nCount = m_change.nCount;
        if (nCount > 0) {
            nFirst += nFirst >= nPos ? nCount : 0;
            nLast += nLast >= nPos ? nCount : 0;
            return true;
        }
        const int nEnd = nPos - nCount;
        if (nFirst >= nPos && nLast < nEnd)
            return false;
        nFirst = nFirst < nPos ? nFirst : (nFirst >= nEnd ? nFirst + nCount : nPos);
        nLast = nLast < nPos ? nLast : (nLast >= nEnd ? nLast + nCount : nPos - 1);
        return true;
    }

    int& Axis(int& nColumn, int& nRow) const { return m_change.bColumns ? nColumn : nRow; }

    // The reference text of a moved cell, with the "$" marker the node was written with; empty when
    // the cell left the alphabet's range.
    CString CellText(const CVzFormulaItem& item, int nColumn, int nRow) const
    {
        CString strText = m_alphabet.CellRefToText(nColumn, nRow);
        if (!strText.IsEmpty() && !item.m_strText.IsEmpty() && m_alphabet.IsAbsoluteMarker(item.m_strText[0]))
            strText.Insert(0, item.m_strText[0]);
        return strText;
    }

    void Replace(int nStart, int nEnd, const CString& strText)
    {
        if (nStart < 0 || nStart > nEnd || nEnd > m_strFormula.GetLength())
            return;
        m_strFormula = m_strFormula.Left(nStart) + strText + m_strFormula.Mid(nEnd);
    }

    void MoveCell(const CVzFormulaItem& item)
    {
        int nColumn = 0, nRow = 0;
        if (!ParseCell(item, nColumn, nRow))
            return;
        int& nLine = Axis(nColumn, nRow);
        int nLast = nLine;
        CString strText = MoveSpan(nLine, nLast) ? CellText(item, nColumn, nRow) : CString();
        Replace(item.m_nStart, item.m_nEnd, strText.IsEmpty() ? CString(kFormulaDeletedReference) : strText);
    }

    // Both corners move as one span, so that a range keeps what is left of it; false when the range is
    // not made of two cell references (whole columns or rows keep their text).
    bool MoveRange(const CVzFormulaItem& range)
    {
        if (range.m_children.size() != 2)
            return false;
        const CVzFormulaItem& first = *range.m_children[0];
        const CVzFormulaItem& second = *range.m_children[1];
        int nColumn1 = 0, nRow1 = 0, nColumn2 = 0, nRow2 = 0;
        if (!ParseCell(first, nColumn1, nRow1) || !ParseCell(second, nColumn2, nRow2))
            return false;
        int& nLine1 = Axis(nColumn1, nRow1);
        int& nLine2 = Axis(nColumn2, nRow2);
        // The corners may be written in either order; the span runs from the smaller to the larger.
        const bool bReversed = nLine1 > nLine2;
        int nFirst = std::min(nLine1, nLine2), nLast = std::max(nLine1, nLine2);
        CString strFirst, strSecond;
        if (MoveSpan(nFirst, nLast)) {
            nLine1 = bReversed ? nLast : nFirst;
            nLine2 = bReversed ? nFirst : nLast;
            strFirst = CellText(first, nColumn1, nRow1);
            strSecond = CellText(second, nColumn2, nRow2);
        }
        if (strFirst.IsEmpty() || strSecond.IsEmpty()) {
            Replace(first.m_nStart, second.m_nEnd, kFormulaDeletedReference);
            return true;
        }
        Replace(second.m_nStart, second.m_nEnd, strSecond);
        Replace(first.m_nStart, first.m_nEnd, strFirst);
        return true;
    }

    CVzFormulaDataAccess& m_data;
    CVzFormulaAlphabet& m_alphabet;
    CString& m_strFormula;
    const FormulaLineChange& m_change;
};
} // namespace

CString MoveFormulaReferences(const CVzFormulaItem& root, CVzFormulaDataAccess& data, const CString& strFormula,
                              const FormulaLineChange& change)
{
    CString strMoved = strFormula;
    if (change.nCount != 0)
        CReferenceMover(data, strMoved, change).Visit(root);
    return strMoved;
}
