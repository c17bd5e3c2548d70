/*
 * Runs one function call of a formula. Evaluate checks the call's form, its argument count and its
 * argument kinds in that order, then clears the result and hands over to OnEvaluate. EvaluateArg
 * and EvaluateArgs compute argument nodes and convert them to a requested type. A failure travels
 * back as an error code, with the node at fault passed to BlameFormulaItem.
 */
#include "toolkit/formula/VzFormulaFunction.h"

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaValue.h"

#include <new>

LPCTSTR CVzFormulaFunction::GetCategoryName() const
{
    static constexpr LPCTSTR kNames[] = {L"Logical",     L"Math & Trig",        L"Statistical", L"Text",
                                         L"Date & Time", L"Lookup & Reference", L"Information"};
    const int nCategory = GetCategory();
    // The category number is the position in kNames, so reordering the list renames categories;
    // numbers outside 0 to 6 give "Unknown".
    return nCategory >= 0 && nCategory < (int)std::size(kNames) ? kNames[nCategory] : L"Unknown";
}

int CVzFormulaFunction::GetFixedArgCount() const
{
    return GetMinArgCount() == GetMaxArgCount() ? GetMinArgCount() : -1;
}

bool CVzFormulaFunction::IsArgCountValid(int nCount) const
{
    if (nCount < 0)
        return false;
    const int nFixed = GetFixedArgCount();
    if (nFixed >= 0)
        return nCount == nFixed;
    // A negative bound means no limit on that side: with minimum 1 and maximum -1, no arguments is
    // refused while 1 or 50 pass.
    if (GetMinArgCount() >= 0 && nCount < GetMinArgCount())
        return false;
    return GetMaxArgCount() < 0 || nCount <= GetMaxArgCount();
}

int CVzFormulaFunction::Evaluate(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                                 CVzFormulaItem* pCall, CVzFormulaItem** ppFailing)
{
    if (pCall->m_nKind == CVzFormulaItem::kName && !AllowsNameForm()) {
        BlameFormulaItem(ppFailing, pCall);
        return kFormulaFunctionAsName;
    }
    if (!IsArgCountValid(pCall->GetChildCount())) {
        BlameFormulaItem(ppFailing, pCall);
        return kFormulaArgCount;
    }
    // Either permission skips both tests below, leaving empty and range arguments to OnEvaluate.
    // Only direct arguments are looked at, not nodes nested inside them.
    if (!AcceptsRanges() && !AcceptsAnyArgs()) {
        for (const CVzFormulaItem* pArgument : pCall->m_children) {
            if (pArgument->m_nKind == CVzFormulaItem::kToken) {
                BlameFormulaItem(ppFailing, pCall);
                return kFormulaEmptyArgument;
            }
            if (pArgument->m_nKind == CVzFormulaItem::kRange ||
                pArgument->m_nKind == CVzFormulaItem::kIntersection) {
                BlameFormulaItem(ppFailing, pCall);
                return kFormulaRangeArgument;
            }
        }
    }
    // Reached only after the checks pass, so a refused call leaves value as it was.
    value.Reset();
    return OnEvaluate(pContext, value, pData, pCall, ppFailing);
}

int CVzFormulaFunction::EvaluateArg(void* pContext, CVzFormulaDataAccess* pData, CVzFormulaItem* pArgument,
                                    CVzFormulaItem** ppFailing, CVzFormulaValue& value, VARTYPE vt,
                                    int nConversionError)
{
    const int nCode = pArgument->Evaluate(pContext, value, pData, ppFailing);
    if (nCode != kFormulaOk) {
        BlameFormulaItem(ppFailing, pArgument);
        return nCode;
    }
    // VT_EMPTY keeps the type the argument produced. A failed conversion returns the caller's
    // nConversionError, so the caller decides which message appears.
    if (vt != VT_EMPTY && !value.ChangeType(vt)) {
        BlameFormulaItem(ppFailing, pArgument);
        return nConversionError;
    }
    return kFormulaOk;
}

int CVzFormulaFunction::EvaluateArgs(void* pContext, CVzFormulaDataAccess* pData, CVzFormulaItem* pCall,
                                     CVzFormulaItem** ppFailing,
                                     std::vector<std::unique_ptr<CVzFormulaValue>>& values, VARTYPE vt,
                                     int nConversionError)
{
    try {
        // Every slot is made before the first argument is evaluated, so values[i] exists for each
        // child, and running out of memory here becomes an error code instead of an exception.
        values.clear();
        for (int i = 0; i < pCall->GetChildCount(); ++i)
            values.push_back(std::make_unique<CVzFormulaValue>());
    } catch (const std::bad_alloc&) {
        BlameFormulaItem(ppFailing, pCall);
        return kFormulaNoMemory;
    }
    for (int i = 0; i < pCall->GetChildCount(); ++i) {
        const int nCode =
            EvaluateArg(pContext, pData, pCall->GetChild(i), ppFailing, *values[i], vt, nConversionError);
        // Arguments run left to right and the first failure ends the loop; later slots stay as
        // constructed.
        if (nCode != kFormulaOk)
            return nCode;
    }
    return kFormulaOk;
}
