// The logical built-ins: FALSE, TRUE, OR, AND, IF, IFERROR, NOT.
#include "toolkit/formula/functions/FormulaFunctionTexts.h"

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaValue.h"

// FORMULA_BUILTIN is called directly: the system headers define FALSE and TRUE as macros, which a
// forwarding macro would expand.

FORMULA_BUILTIN(Logical, FALSE, CVzFormulaFunction, 0, 0, kCategoryLogical, FORMULA_EVALUATE_MEMBER,
                {L"Returns the logical value FALSE.", {}, {}});
FORMULA_BUILTIN(Logical, TRUE, CVzFormulaFunction, 0, 0, kCategoryLogical, FORMULA_EVALUATE_MEMBER,
                {L"Returns the logical value TRUE.", {}, {}});
// The maximum of -1 goes with an argument list of open length: the evaluation walks over as many
// children as the call has, and a single name pattern describes them all.
FORMULA_BUILTIN(Logical, OR, CVzFormulaFunction, 1, -1, kCategoryLogical, FORMULA_EVALUATE_MEMBER,
                {L"Checks whether any of the arguments are TRUE, and returns TRUE or FALSE.",
                 {L"logical%d"},
                 {L"Boolean parameter."}});
FORMULA_BUILTIN(Logical, AND, CVzFormulaFunction, 1, -1, kCategoryLogical, FORMULA_EVALUATE_MEMBER,
                {L"Checks whether all arguments are TRUE, and returns TRUE if all arguments are TRUE.",
                 {L"logical%d"},
                 {L"Boolean parameter."}});
// The third argument is optional; the evaluation tells the two forms apart by the child count.
FORMULA_BUILTIN(
    Logical, IF, CVzFormulaFunction, 2, 3, kCategoryLogical, FORMULA_EVALUATE_MEMBER,
    {L"Checks whether condition is met, and returns one value if TRUE, and another value if FALSE.",
     {L"logical_test", L"value_if_true", L"value_if_false"},
     {L"Condition parameter.", L"Return value if true.", L"Return value if false."}});
FORMULA_BUILTIN(Logical, IFERROR, CVzFormulaFunction, 2, 2, kCategoryLogical, FORMULA_EVALUATE_MEMBER,
                {L"Returns value_if_error if the expression is an error and the value of the expression "
                 L"itself otherwise.",
                 {L"value", L"value_if_error"},
                 {L"Value to check error.", L"Return value on error."}});
FORMULA_BUILTIN(Logical, NOT, CVzFormulaFunction, 1, 1, kCategoryLogical, FORMULA_EVALUATE_MEMBER,
                {L"Changes FALSE to TRUE, or TRUE to FALSE.", {L"logical"}, {L"Boolean parameter."}});

// FORMULA_ON_EVALUATE pastes the name into a longer token, which keeps the system's FALSE macro
// from being expanded; the same holds for TRUE below.
FORMULA_ON_EVALUATE(Logical, FALSE)
{
    value.SetBool(false);
    return kFormulaOk;
}

FORMULA_ON_EVALUATE(Logical, TRUE)
{
    value.SetBool(true);
    return kFormulaOk;
}

namespace {

// AND stops at the first FALSE, OR at the first TRUE; an argument's error ends either at once.
int EvaluateLogicalChain(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                         CVzFormulaItem* pCall, CVzFormulaItem** ppFailing, bool bStopValue)
{
    // Arguments are evaluated left to right, and those after the deciding one are not evaluated at
    // all: OR(TRUE, 1/0) is TRUE, whereas OR(1/0, TRUE) ends with the error.
    for (CVzFormulaItem* pArgument : pCall->m_children) {
        // Each argument gets a fresh value, so the caller's result is written just once, when the
        // answer is known.
        CVzFormulaValue argument;
        const int nCode = pArgument->Evaluate(pContext, argument, pData, ppFailing);
        if (nCode != kFormulaOk) {
            BlameFormulaItem(ppFailing, pArgument);
            return nCode;
        }
        // An argument that can't be read as a logical value ends the chain as an error; it isn't
        // skipped.
        if (!argument.ChangeType(VT_BOOL)) {
            BlameFormulaItem(ppFailing, pArgument);
            return kFormulaBoolConversion;
        }
        // For OR the stop value is TRUE, for AND it is FALSE, and in both cases it is also the
        // result.
        if (argument.GetBool() == bStopValue) {
            value.SetBool(bStopValue);
            return kFormulaOk;
        }
    }
    // No argument matched the stop value, so the answer is its opposite: AND(TRUE, TRUE) gets here
    // with FALSE as the stop value and returns TRUE.
    value.SetBool(!bStopValue);
    return kFormulaOk;
}

} // namespace

FORMULA_ON_EVALUATE(Logical, OR)
{
    return EvaluateLogicalChain(pContext, value, pData, pCall, ppFailing, true);
}

FORMULA_ON_EVALUATE(Logical, AND)
{
    return EvaluateLogicalChain(pContext, value, pData, pCall, ppFailing, false);
}

// The condition is converted to a logical value in the result variable, which the chosen branch
// then overwrites.
FORMULA_ON_EVALUATE(Logical, IF)
{
    const int nCode =
        EvaluateArg(pContext, pData, pCall->GetChild(0), ppFailing, value, VT_BOOL, kFormulaBoolConversion);
    if (nCode != kFormulaOk)
        return nCode;
    // Just the chosen branch is evaluated, so an error in the other one does no harm: IF(TRUE, 1,
    // 1/0) is 1. The branch's own return code becomes that of the whole call.
    if (value.GetBool())
        return pCall->GetChild(1)->Evaluate(pContext, value, pData, ppFailing);
    if (pCall->GetChildCount() == 3)
        return pCall->GetChild(2)->Evaluate(pContext, value, pData, ppFailing);
    // With two arguments a false condition yields FALSE, not an empty value.
    value.SetBool(false);
    return kFormulaOk;
}

FORMULA_ON_EVALUATE(Logical, IFERROR)
{
    // The first argument's failure is the condition here, not an error to report.
    CVzFormulaItem* pIgnored = nullptr;
    // On success the value already holds the result and the second argument is never evaluated.
    if (pCall->GetChild(0)->Evaluate(pContext, value, pData, &pIgnored) == kFormulaOk)
        return kFormulaOk;
    // The replacement gets the real ppFailing, so if it fails as well, its error is the one
    // reported.
    return pCall->GetChild(1)->Evaluate(pContext, value, pData, ppFailing);
}

// The argument is converted to a logical value in place and then inverted; one that can't be
// converted returns kFormulaBoolConversion.
FORMULA_ON_EVALUATE(Logical, NOT)
{
    const int nCode =
        EvaluateArg(pContext, pData, pCall->GetChild(0), ppFailing, value, VT_BOOL, kFormulaBoolConversion);
    if (nCode != kFormulaOk)
        return nCode;
    value.SetBool(!value.GetBool());
    return kFormulaOk;
}

// The caller owns the objects. The prefixed class names are single tokens, so the system's FALSE
// and TRUE macros don't affect them.
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateLogicalFunctions()
{
    std::vector<std::unique_ptr<CVzFormulaFunction>> functions;
    functions.emplace_back(new CVzFormulaFunctionSet::FF_Logical_FALSE);
    functions.emplace_back(new CVzFormulaFunctionSet::FF_Logical_TRUE);
    functions.emplace_back(new CVzFormulaFunctionSet::FF_Logical_OR);
    functions.emplace_back(new CVzFormulaFunctionSet::FF_Logical_AND);
    functions.emplace_back(new CVzFormulaFunctionSet::FF_Logical_IF);
    functions.emplace_back(new CVzFormulaFunctionSet::FF_Logical_IFERROR);
    functions.emplace_back(new CVzFormulaFunctionSet::FF_Logical_NOT);
    return functions;
}
