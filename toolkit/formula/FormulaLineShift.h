// References that follow inserted and removed columns or rows. Every formula of the grid is rewritten,
// not only those inside the moved area: a formula left of an insertion may still read cells right of
// it. A reference to removed cells becomes "#REF!", which no longer parses, so the cell fails with
// the syntax error instead of silently reading a neighbour; a range loses only its removed part.
#pragma once

#include "framework/include/afx.h"

class CVzFormulaDataAccess;
class CVzFormulaItem;

// The text every reference to removed cells is replaced by.
constexpr LPCTSTR kFormulaDeletedReference = _T("#REF!");

// One change of lines: nCount lines inserted before nPos (nCount > 0) or removed from nPos on
// (nCount < 0), as columns or rows.
struct FormulaLineChange
{
    bool bColumns = true;
    int nPos = 0;
    int nCount = 0;
};

// The formula text of the parsed tree with its references moved; references that the change does not
// touch keep their text (and their "$" marker).
CString MoveFormulaReferences(const CVzFormulaItem& root, CVzFormulaDataAccess& data, const CString& strFormula,
                              const FormulaLineChange& change);
