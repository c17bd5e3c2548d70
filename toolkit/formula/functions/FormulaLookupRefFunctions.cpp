// The lookup built-in CHOOSE.
#include "toolkit/formula/functions/FormulaFunctionTexts.h"

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaValue.h"

// Evaluates the index first and then only the value it picks, so the other values are not
// evaluated and cannot make the call fail. The picked child writes its result straight into value,
// over the index held there.
FORMULA_BUILTIN(LookupRef, CHOOSE, CVzFormulaFunction, 2, -1, kCategoryLookupRef, FORMULA_EVALUATE_MEMBER,
                {L"Chooses a value from a list of values, based on an index number.",
                 {L"index_num", L"value%d"},
                 {L"Number parameter.", L"Value parameter."}});

FORMULA_ON_EVALUATE(LookupRef, CHOOSE)
{
    CVzFormulaItem* pIndex = pCall->GetChild(0);
    const int nCode = EvaluateArg(pContext, pData, pIndex, ppFailing, value, VT_I4, kFormulaIntConversion);
    if (nCode != kFormulaOk)
        return nCode;
    const long nIndex = value.GetLong();
    // Child 0 is the index itself, so index n is child n. CHOOSE(2, "a", "b") has three children:
    // 2 gives "b", 3 fails.
    if (nIndex < 1 || nIndex >= pCall->GetChildCount()) {
        BlameFormulaItem(ppFailing, pIndex);
        return kFormulaOutOfRange;
    }
    return pCall->GetChild((int)nIndex)->Evaluate(pContext, value, pData, ppFailing);
}

std::vector<std::unique_ptr<CVzFormulaFunction>> CreateLookupRefFunctions()
{
    std::vector<std::unique_ptr<CVzFormulaFunction>> functions;
    functions.emplace_back(new CVzFormulaFunctionSet::FF_LookupRef_CHOOSE);
    return functions;
}
