/*
 * Picks one text of a built-in by index: 0 the description, n the hint and -n the name of
 * parameter n; past the last parameter the text stays empty.
 */
#include "toolkit/formula/functions/FormulaFunctionTexts.h"

void DescribeFormulaFunction(const FormulaFunctionTexts& texts, int nIndex, CString& strText)
{
    strText.Empty();
    if (nIndex == 0) {
        strText = texts.pszDescription;
        return;
    }
    const int nParameter = nIndex > 0 ? nIndex : -nIndex;
    if (nParameter > FormulaFunctionTexts::kMaxParameters || !texts.pszNames[nParameter - 1])
        return;
    strText = nIndex > 0 ? texts.pszHints[nParameter - 1] : texts.pszNames[nParameter - 1];
}
