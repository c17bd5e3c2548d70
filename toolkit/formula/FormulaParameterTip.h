// The text of the formula editor's parameter tip: a function's name with its parameter list, the
// optional ones in brackets, and the part to show in bold (the name while the caret is on it, else the
// parameter the caret is in). The tip window shows it; the tests check it without a window.
#pragma once

#include "framework/include/afx.h"

class CVzFormulaFunction;

struct FormulaParameterTip
{
    CString strText;
    // Character range [start, end) shown in bold; equal when nothing is.
    int nBoldStart = 0;
    int nBoldEnd = 0;
};

// nArgumentIndex: 0 on the function name, else the 1-based argument the caret is in; nWritten: the
// arguments the formula has.
FormulaParameterTip BuildFormulaParameterTip(const CVzFormulaFunction& function, int nArgumentIndex,
                                             int nWritten);
