// CVzFormulaAlphabet: the text forms of columns, cell references and ranges that formulas use
// (A1, $A1, A1:B2, A:C, 1:3). Columns and rows are 0-based inside the program, rows 1-based in text.
// Every step is virtual so that a derived alphabet can bring other letters or row-first references.
#pragma once

#include "framework/include/afx.h"

#include "framework/include/AfxRect.h"

class CVzFormulaDataAccess;

class CVzFormulaAlphabet
{
public:
    static constexpr int kMaxColumnLetters = 4;
    // The largest column that kMaxColumnLetters letters can write, so that every column written as
    // text reads back.
    static constexpr int kMaxColumn = 26 * 26 * 26 * 26 - 1;
    static constexpr int kMaxRow = 1073741822;

    virtual ~CVzFormulaAlphabet() = default;

    virtual int GetLetterCount() const { return 26; }
    virtual LPCTSTR GetLetters() const { return L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"; }
    // Upper-cases the character in place; answers whether it changed.
    virtual bool MakeUpperChar(TCHAR& ch) const;
    virtual bool IsAbsoluteMarker(TCHAR ch) const { return ch == L'$'; }
    virtual int GetLetterIndex(TCHAR ch) const;
    virtual bool IsLetter(TCHAR ch) const { return GetLetterIndex(ch) >= 0; }
    virtual int GetMaxColumnLetters() const { return kMaxColumnLetters; }
    virtual int GetMaxColumn() const { return kMaxColumn; }
    virtual int GetMaxRow() const { return kMaxRow; }
    // Column number or -1; the cursor is left after the letters.
    virtual int ParseColumn(LPCTSTR& pszCursor) const;
    // 0-based row or -1; the digits must end the text.
    virtual int ParseRow(LPCTSTR pszText) const;
    virtual bool IsSpace(TCHAR ch) const { return ch == L'\t' || ch == L'\n' || ch == L'\r' || ch == L' '; }
    virtual void SkipSpaces(LPCTSTR& pszCursor) const;
    // Both -1 (and false) when the text is not a cell reference.
    virtual bool ParseCellRef(LPCTSTR pszText, int& nColumn, int& nRow) const;
    // The rectangle as written (not normalised); whole-column and whole-row forms need the data access
    // for the grid's last row and column. The flags tell which corner text is invalid.
    virtual void ParseRange(CRect& rect, LPCTSTR pszText1, LPCTSTR pszText2, bool& bBad1, bool& bBad2,
                            const CVzFormulaDataAccess* pData) const;
    virtual void GetMaxCell(int& nColumn, int& nRow) const;
    virtual bool IsRowFirst() const { return false; }
    // Empty for a column outside 0 to the maximum.
    virtual CString ColumnToText(int nColumn) const;
    // Empty for a cell outside the maximum column or row.
    virtual CString CellRefToText(int nColumn, int nRow) const;
    virtual CString RangeToText(const CRect& rect, const CVzFormulaDataAccess* pData) const;
};
