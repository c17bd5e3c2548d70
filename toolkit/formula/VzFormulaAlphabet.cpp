/*
 * Converts between 0-based column and row numbers and the text of cell references and ranges, in
 * both directions. ParseCellRef reads the lettered part with ParseColumn, which leaves the cursor
 * where ParseRow must find nothing but digits; ParseRange tries cells first, then whole columns,
 * then whole rows. Letters, limits and axis order come through virtual calls, so a derived
 * alphabet changes reading and writing alike.
 */
#include "toolkit/formula/VzFormulaAlphabet.h"

#include "toolkit/formula/VzFormulaDataAccess.h"

#include <cwctype>

bool CVzFormulaAlphabet::MakeUpperChar(TCHAR& ch) const
{
    const TCHAR upper = (TCHAR)towupper(ch);
    if (upper == ch)
        return false;
    ch = upper;
    return true;
}

int CVzFormulaAlphabet::GetLetterIndex(TCHAR ch) const
{
    MakeUpperChar(ch);
    LPCTSTR pszLetters = GetLetters();
    const TCHAR first = pszLetters[0];
    const TCHAR last = pszLetters[GetLetterCount() - 1];
    // The index is the distance from the first letter, so GetLetters must list consecutive
    // character codes in ascending order; "C" gives 2.
    if (ch < first || ch > last)
        return -1;
    return ch - first;
}

void CVzFormulaAlphabet::SkipSpaces(LPCTSTR& pszCursor) const
{
    while (*pszCursor && IsSpace(*pszCursor))
        ++pszCursor;
}

int CVzFormulaAlphabet::ParseColumn(LPCTSTR& pszCursor) const
{
    if (!pszCursor || !*pszCursor)
        return -1;
    long long nValue = 0;
    int nLetters = 0;
    bool bFirst = true;
    for (;; ++pszCursor, bFirst = false) {
        const TCHAR ch = *pszCursor;
        const int nIndex = ch ? GetLetterIndex(ch) : -1;
        if (nIndex >= 0) {
            if (++nLetters > GetMaxColumnLetters())
                return -1;
            // Letters are digits in base GetLetterCount, the first letter being 0: "BC" gives 1 *
            // 26 + 2 = 28.
            nValue = nValue * GetLetterCount() + nIndex;
            if (nValue > GetMaxColumn())
                return -1;
            continue;
        }
        // The absolute marker is accepted only as the first character. Later it ends the column
        // like any other non-letter, so in "B$3" the cursor stops at "$" and ParseRow refuses the
        // rest.
        if (bFirst) {
            if (!IsAbsoluteMarker(ch))
                return -1;
            continue;
        }
        return (int)nValue;
    }
}

int CVzFormulaAlphabet::ParseRow(LPCTSTR pszText) const
{
    if (!pszText || !*pszText)
        return -1;
    long long nValue = 0;
    for (; *pszText; ++pszText) {
        if (*pszText < L'0' || *pszText > L'9')
            return -1;
        nValue = nValue * 10 + (*pszText - L'0');
        // Tested after each digit, so a long run of digits is refused before nValue can overflow.
        if (nValue > GetMaxRow())
            return -1;
    }
    // Text rows start at 1: "12" gives 11, and "0" is refused.
    return nValue == 0 ? -1 : (int)(nValue - 1);
}

bool CVzFormulaAlphabet::ParseCellRef(LPCTSTR pszText, int& nColumn, int& nRow) const
{
    nColumn = nRow = -1;
    if (!pszText)
        return false;
    SkipSpaces(pszText);
    const int nFirst = ParseColumn(pszText);
    if (nFirst < 0)
        return false;
    const int nSecond = ParseRow(pszText);
    if (nSecond < 0)
        return false;
    // In a row-first alphabet the letters name the row, so "B3" is column 2, row 1 instead of
    // column 1, row 2.
    nColumn = IsRowFirst() ? nSecond : nFirst;
    nRow = IsRowFirst() ? nFirst : nSecond;
    return true;
}

void CVzFormulaAlphabet::ParseRange(CRect& rect, LPCTSTR pszText1, LPCTSTR pszText2, bool& bBad1, bool& bBad2,
                                    const CVzFormulaDataAccess* pData) const
{
    bBad1 = bBad2 = false;
    rect.SetRect(-1, -1, -1, -1);
    bBad1 = !pszText1 || !*pszText1;
    bBad2 = !pszText2 || !*pszText2;
    if (bBad1 || bBad2)
        return;
    int nColumn1 = 0, nRow1 = 0, nColumn2 = 0, nRow2 = 0;
    // Once the first corner reads as a cell, the second must too; a mixed form such as A1:C blames
    // the second corner.
    if (ParseCellRef(pszText1, nColumn1, nRow1)) {
        if (ParseCellRef(pszText2, nColumn2, nRow2))
            rect.SetRect(nColumn1, nRow1, nColumn2, nRow2);
        else
            bBad2 = true;
        return;
    }
    int nLastColumn = -1, nLastRow = -1;
    // Whole columns and rows take their open sides from the grid's last cell; without one the
    // first corner is blamed.
    if (!pData || !pData->GetLastCell(nLastColumn, nLastRow)) {
        bBad1 = true;
        return;
    }
    LPCTSTR pszCursor1 = pszText1;
    LPCTSTR pszCursor2 = pszText2;
    SkipSpaces(pszCursor1);
    SkipSpaces(pszCursor2);
    // A whole-column corner is letters alone: nothing may follow them.
    LPCTSTR pszAfter1 = pszCursor1;
    // This moves a copy, because ParseRow below still needs pszCursor1 at the start of the text.
    nColumn1 = ParseColumn(pszAfter1);
    if (nColumn1 >= 0 && !*pszAfter1) {
        LPCTSTR pszAfter2 = pszCursor2;
        nColumn2 = ParseColumn(pszAfter2);
        // A:C on a grid whose last row is 9 gives columns 0 to 2 and rows 0 to 9.
        if (nColumn2 >= 0 && !*pszAfter2)
            rect.SetRect(nColumn1, 0, nColumn2, nLastRow);
        else
            bBad2 = true;
        return;
    }
    nRow1 = ParseRow(pszCursor1);
    if (nRow1 >= 0) {
        nRow2 = ParseRow(pszCursor2);
        if (nRow2 >= 0)
            rect.SetRect(0, nRow1, nLastColumn, nRow2);
        else
            bBad2 = true;
        return;
    }
    bBad1 = true;
}

void CVzFormulaAlphabet::GetMaxCell(int& nColumn, int& nRow) const
{
    nColumn = GetMaxColumn();
    nRow = GetMaxRow();
}

CString CVzFormulaAlphabet::ColumnToText(int nColumn) const
{
    CString strText;
    if (nColumn < 0 || nColumn > GetMaxColumn())
        return strText;
    LPCTSTR pszLetters = GetLetters();
    const int nBase = GetLetterCount();
    // The lowest digit comes out first, so each letter goes in front: 28 gives "C", then "BC".
    // Testing at the end lets column 0 still write "A".
    do {
        strText.Insert(0, pszLetters[nColumn % nBase]);
        nColumn /= nBase;
    } while (nColumn != 0);
    return strText;
}

CString CVzFormulaAlphabet::CellRefToText(int nColumn, int nRow) const
{
    // A cell outside the grid has no text: a shifted reference must not turn into a bare number.
    const int nLettered = IsRowFirst() ? nRow : nColumn;
    const int nNumbered = IsRowFirst() ? nColumn : nRow;
    const CString strLetters = ColumnToText(nLettered);
    // The row limit is exclusive because the text shows the number plus one, and ParseRow accepts
    // at most GetMaxRow.
    if (strLetters.IsEmpty() || nNumbered < 0 || nNumbered >= GetMaxRow())
        return CString();
    CString strNumber;
    strNumber.Format(L"%d", nNumbered + 1);
    return strLetters + strNumber;
}

CString CVzFormulaAlphabet::RangeToText(const CRect& rect, const CVzFormulaDataAccess* pData) const
{
    int nLastColumn = -1, nLastRow = -1;
    if (pData && pData->GetLastCell(nLastColumn, nLastRow)) {
        CString strText;
        // Full width is tested first, so a range over the whole grid is written as rows, such as
        // "1:10".
        if (rect.left == 0 && rect.right == nLastColumn) {
            strText.Format(L"%d:%d", rect.top + 1, rect.bottom + 1);
            return strText;
        }
        if (rect.top == 0 && rect.bottom == nLastRow)
            return ColumnToText(rect.left) + L":" + ColumnToText(rect.right);
    }
    return CellRefToText(rect.left, rect.top) + L":" + CellRefToText(rect.right, rect.bottom);
}
