#include "toolkit/formula/FormulaParameterTip.h"

#include "toolkit/formula/VzFormulaFunction.h"

#include <algorithm>

namespace
{
// The label of the 1-based parameter: past the fixed parameters of a function without maximum, the
// last fixed one's name pattern is used again with the running number.
CString ParameterLabel(const CVzFormulaFunction& function, int nParameter, int nNumber)
{
    const int nMin = function.GetMinArgCount(), nMax = function.GetMaxArgCount();
    int nAsked = nParameter;
    if (nMax >= 0)
        nAsked = std::min(nAsked, nMax);
    else if (nMin > 0 && nMin < nAsked)
        nAsked = nMin;
    CString strPattern;
    function.GetDescription(-nAsked, strPattern);
    if (strPattern.IsEmpty())
        strPattern = _T("parm%d");
    // The pattern holds at most this one number; replacing it keeps any other '%' as written.
    CString strNumber;
    strNumber.Format(_T("%d"), nNumber);
    strPattern.Replace(_T("%d"), strNumber);
    return strPattern;
}
} // namespace

FormulaParameterTip BuildFormulaParameterTip(const CVzFormulaFunction& function, int nArgumentIndex,
                                             int nWritten)
{
    const int nMin = function.GetMinArgCount(), nMax = function.GetMaxArgCount();
    int nShown = nMax >= 0 ? nMax : nArgumentIndex + 1;
    nShown = std::max(nShown, nMin);
    if (nShown < nWritten)
        nShown = nMax > 0 ? std::min(nWritten, nMax) : nWritten;

    FormulaParameterTip tip;
    const CString strName = function.GetName();
    tip.strText = strName + _T("(");
    if (nShown > 0)
        tip.strText += _T(" ");
    if (nArgumentIndex == 0)
        tip.nBoldEnd = strName.GetLength();

    int nNumber = nMin > 0 ? 2 - nMin : 0;
    for (int nParameter = 1; nParameter <= nShown; ++nParameter, ++nNumber) {
        if (nParameter > 1)
            tip.strText += _T(", ");
        const bool bOptional = nParameter > nMin;
        if (bOptional)
            tip.strText += _T("[");
        const CString strLabel = ParameterLabel(function, nParameter, nNumber);
        if (nParameter == nArgumentIndex) {
            tip.nBoldStart = tip.strText.GetLength();
            tip.nBoldEnd = tip.nBoldStart + strLabel.GetLength();
        }
        tip.strText += strLabel;
        if (bOptional)
            tip.strText += _T("]");
    }
    if (nMax < 0)
        tip.strText += nShown > 0 ? _T(", ...") : _T("...");
    tip.strText += nShown > 0 ? _T(" )") : _T(")");
    return tip;
}
