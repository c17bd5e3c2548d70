// The information built-ins: predicates on one value, TYPE and N.
#include "toolkit/formula/functions/FormulaFunctionTexts.h"

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaValue.h"

#include <cmath>

namespace {

// The codes TYPE returns. Its description text spells out the same numbers for the user, so the
// two must change together.
constexpr long kTypeNumber = 1;
constexpr long kTypeText = 2;
constexpr long kTypeLogical = 4;
constexpr long kTypeError = 16;
constexpr long kTypeArray = 64;

// A VT_HRESULT of 0 is S_OK and so no error; a VT_ERROR counts whatever its code.
bool IsErrorValue(const CVzFormulaValue& value)
{
    return value.GetType() == VT_ERROR || (value.GetType() == VT_HRESULT && value.GetVariant().lVal != 0);
}

} // namespace

// A predicate on the value of its one argument; an argument that fails returns its code unless the
// predicate answers for failures itself.
class CVzFormulaFunctionSet::FF_Info__impl_check_1 : public CVzFormulaFunction
{
protected:
    // Called just for an argument that evaluated without failure, with the argument's value still
    // untouched.
    virtual bool Check(const CVzFormulaValue& value) const = 0;
    // The result for an argument whose evaluation failed; the code by default.
    virtual int OnArgError(int nCode, CVzFormulaValue&) const { return nCode; }

    // The argument is evaluated into the result variable itself, which Check then reads before
    // SetBool overwrites it.
    int OnEvaluate(FORMULA_EVALUATE_ARGS) override
    {
        // The failing item is gathered locally so that ppFailing stays as it was when OnArgError
        // turns the failure into a result.
        CVzFormulaItem* pArgumentFailing = nullptr;
        const int nCode = pCall->GetChild(0)->Evaluate(pContext, value, pData, &pArgumentFailing);
        if (nCode != kFormulaOk) {
            const int nResult = OnArgError(nCode, value);
            // The item the argument's evaluation named is the more exact one to blame; the
            // argument as a whole stands in when none was named.
            if (nResult != kFormulaOk)
                BlameFormulaItem(ppFailing, pArgumentFailing ? pArgumentFailing : pCall->GetChild(0));
            return nResult;
        }
        value.SetBool(Check(value));
        return kFormulaOk;
    }
};

// Declares Check alone; INFO_CHECK supplies the body, while ISERROR uses the macro next to a
// second member and writes its bodies by hand.
#define FORMULA_CHECK_MEMBER bool Check(const CVzFormulaValue& value) const override;
// Makes the class and the body of Check in one go. The expression is pasted into that body, so it
// can use the parameter under the name value.
#define INFO_CHECK(NAME, description, expression)                                                            \
    FORMULA_BUILTIN(Info, NAME, CVzFormulaFunctionSet::FF_Info__impl_check_1, 1, 1, kCategoryInfo,           \
                    FORMULA_CHECK_MEMBER, {description, {L"value"}, {L"Value parameter."}});                 \
    bool CVzFormulaFunctionSet::FF_Info_##NAME::Check(const CVzFormulaValue& value) const                    \
    {                                                                                                        \
        return (expression);                                                                                 \
    }
// The description comes last in the call but first in the texts. Name and hint get their own
// braces because they fill arrays.
#define INFO_FUNCTION(NAME, name, hint, ...)                                                                 \
    FORMULA_BUILTIN(Info, NAME, CVzFormulaFunction, 1, 1, kCategoryInfo, FORMULA_EVALUATE_MEMBER,            \
                    {__VA_ARGS__, {name}, {hint}})

// The two parity functions differ just in the flag they pass to EvaluateParityIs.
INFO_FUNCTION(ISEVEN, L"number", L"Number parameter.", L"Returns TRUE if the number is even.");
INFO_FUNCTION(ISODD, L"number", L"Number parameter.", L"Returns TRUE if the number is odd.");

namespace {

// ISEVEN and ISODD: the lowest bit of the integer part of the absolute value.
int IntegerParity(CVzFormulaValue& value, CVzFormulaItem* pArgument, CVzFormulaItem** ppFailing, bool& bOdd)
{
    // The fraction is cut off here because an OLE conversion to an integer would round: 2.7
    // becomes 2.0 and is even, where rounding would make it 3 and odd. Taking the absolute value
    // first lets -2.7 go the same way.
    if (value.GetType() == VT_R4 || value.GetType() == VT_R8) {
        double dValue = value.GetType() == VT_R4 ? value.GetVariant().fltVal : value.GetDouble();
        dValue = std::fabs(dValue);
        value.SetDouble(dValue - std::fmod(dValue, 1.0));
    }
    // Values that are not reals, text among them, arrive here unchanged and depend on this
    // conversion alone; one that can't become a 32-bit integer is blamed on the argument.
    if (!value.ChangeType(VT_I4)) {
        BlameFormulaItem(ppFailing, pArgument);
        return kFormulaIntConversion;
    }
    // Negative integers skip the absolute value above, but the lowest bit is right for them too:
    // -3 & 1 is 1.
    bOdd = (value.GetLong() & 1) != 0;
    return kFormulaOk;
}

// Evaluates the single argument and answers whether its parity is the one asked for.
int EvaluateParityIs(bool bOddWanted, void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                     CVzFormulaItem* pCall, CVzFormulaItem** ppFailing)
{
    // One variable serves three steps: it takes the argument, is converted in place by
    // IntegerParity and ends as the logical result.
    int nCode = pCall->GetChild(0)->Evaluate(pContext, value, pData, ppFailing);
    bool bOdd = false;
    if (nCode == kFormulaOk)
        nCode = IntegerParity(value, pCall->GetChild(0), ppFailing, bOdd);
    if (nCode != kFormulaOk)
        return nCode;
    // For 3, bOdd is true: ISODD wants true and yields TRUE, ISEVEN wants false and yields FALSE.
    value.SetBool(bOdd == bOddWanted);
    return kFormulaOk;
}

} // namespace

FORMULA_ON_EVALUATE(Info, ISEVEN)
{
    return EvaluateParityIs(false, pContext, value, pData, pCall, ppFailing);
}

FORMULA_ON_EVALUATE(Info, ISODD)
{
    return EvaluateParityIs(true, pContext, value, pData, pCall, ppFailing);
}

INFO_CHECK(ISLOGICAL,
           L"Checks whether a value is a logical value (TRUE or FALSE), and returns TRUE or FALSE.",
           value.GetType() == VT_BOOL)
// The VARIANT's error and result codes are integers and count as numbers here.
INFO_CHECK(
    ISNUMBER, L"Checks whether a value is a number, and returns TRUE or FALSE.",
    value.m_nKind == CVzFormulaValue::kScalar && [&] {
        // The switch sits in a lambda called on the spot because the macro needs a single
        // expression. The test of the kind comes first, so a range never gets this far. VT_BOOL
        // and VT_BSTR end in the default: TRUE is not a number, a date is.
        switch (value.GetType()) {
        case VT_I2:
        case VT_I4:
        case VT_R4:
        case VT_R8:
        case VT_DATE:
        case VT_ERROR:
        case VT_HRESULT:
        case VT_DECIMAL:
        case VT_UI2:
        case VT_UI4:
        case VT_I8:
        case VT_UI8:
        case VT_INT:
        case VT_UINT:
            return true;
        default:
            return false;
        }
    }())
INFO_CHECK(ISTEXT, L"Checks whether a value is text, and returns TRUE or FALSE.", value.GetType() == VT_BSTR)
INFO_CHECK(ISBLANK, L"Checks whether a reference is to an empty cell, and returns TRUE or FALSE.",
           value.m_cell.IsEmpty())
INFO_CHECK(ISNOTEXT, L"Checks whether a value is empty or an empty text, and returns TRUE or FALSE.",
           value.m_cell.IsEmpty() || (value.GetType() == VT_BSTR && value.GetString().IsEmpty()))

#define FORMULA_ERROR_CHECK_MEMBER                                                                           \
    FORMULA_CHECK_MEMBER                                                                                     \
    int OnArgError(int nCode, CVzFormulaValue& value) const override;
FORMULA_BUILTIN(Info, ISERROR, CVzFormulaFunctionSet::FF_Info__impl_check_1, 1, 1, kCategoryInfo,
                FORMULA_ERROR_CHECK_MEMBER,
                {L"Checks whether a value is an error, and returns TRUE or FALSE.",
                 {L"value"},
                 {L"Value parameter."}});

// Covers the argument that evaluated without failure but whose value is itself an error;
// OnArgError covers the evaluation that failed.
bool CVzFormulaFunctionSet::FF_Info_ISERROR::Check(const CVzFormulaValue& value) const
{
    return IsErrorValue(value);
}

int CVzFormulaFunctionSet::FF_Info_ISERROR::OnArgError(int, CVzFormulaValue& value) const
{
    // A failed evaluation is the error this function looks for.
    value.SetBool(true);
    // This code makes the base class return at once, without blaming an item and without calling
    // Check.
    return kFormulaOk;
}

FORMULA_BUILTIN(Info, ISERR, CVzFormulaFunctionSet::FF_Info_ISERROR, 1, 1, kCategoryInfo, ,
                {L"Checks whether a value is an error, and returns TRUE or FALSE.",
                 {L"value"},
                 {L"Value parameter."}});
FORMULA_BUILTIN(Info, ISNA, CVzFormulaFunctionSet::FF_Info_ISERROR, 1, 1, kCategoryInfo, ,
                {L"Checks whether a value is an error, and returns TRUE or FALSE.",
                 {L"value"},
                 {L"Value parameter."}});

INFO_FUNCTION(
    TYPE, L"value", L"Value parameter.",
    L"Returns an integrer representing the data type of a value: number = 1; text = 2; logical value = 4; "
    L"error value = 16; array = 64.");
// Always succeeds: a failed evaluation is an answer here, code 16, and its failing item goes to a
// local variable so that ppFailing isn't touched.
FORMULA_ON_EVALUATE(Info, TYPE)
{
    // Number is what remains when no test below matches, so dates and the integer and real types
    // come out as 1.
    long nType = kTypeNumber;
    CVzFormulaItem* pIgnored = nullptr;
    if (pCall->GetChild(0)->Evaluate(pContext, value, pData, &pIgnored) != kFormulaOk)
        nType = kTypeError;
    else if (value.m_nKind == CVzFormulaValue::kRange)
        nType = kTypeArray;
    else if (value.m_nKind == CVzFormulaValue::kNone || value.GetType() == VT_BSTR)
        nType = kTypeText;
    else if (IsErrorValue(value))
        nType = kTypeError;
    else if (value.GetType() == VT_BOOL)
        nType = kTypeLogical;
    // Clears what the evaluation left behind, such as a range, before the code is stored.
    value.Reset();
    value.SetLong(nType);
    return kFormulaOk;
}

INFO_FUNCTION(
    N, L"value", L"Value parameter.",
    L"Converts non-number value to a number, dates to serial numbers, TRUE to 1, anything else to 0 (zero).");
// Works on the value in place: each step either finishes the conversion and returns or leaves the
// value for the next one.
FORMULA_ON_EVALUATE(Info, N)
{
    CVzFormulaItem* pArgument = pCall->GetChild(0);
    const int nCode = pArgument->Evaluate(pContext, value, pData, ppFailing);
    if (nCode != kFormulaOk)
        return nCode;
    // A range or a value of no kind has no single number to give, so it counts as 0 and is no
    // error. The test must precede the switch, which deals with scalars.
    if (value.m_nKind != CVzFormulaValue::kScalar) {
        value.Reset();
        value.SetLong(0);
        return kFormulaOk;
    }
    // True means the value was a date and is finished, so the switch sees just what DateToNumber
    // declined.
    if (value.DateToNumber())
        return kFormulaOk;
    switch (value.GetType()) {
    case VT_BOOL:
        // TRUE is 1 here, not the VARIANT's -1.
        value.SetDouble(value.GetBool() ? 1.0 : 0.0);
        return kFormulaOk;
    case VT_BSTR:
        if (!value.ChangeType(VT_R8)) {
            BlameFormulaItem(ppFailing, pArgument);
            return kFormulaRealConversion;
        }
        return kFormulaOk;
    case VT_ERROR:
    case VT_DECIMAL:
    case VT_INT:
    case VT_UINT:
    case VT_HRESULT:
        if (!value.ChangeType(VT_I4)) {
            BlameFormulaItem(ppFailing, pArgument);
            return kFormulaIntConversion;
        }
        return kFormulaOk;
    // Types such as VT_I4 and VT_R8 hold a number already and pass through unchanged.
    default:
        return kFormulaOk;
    }
}

// The caller owns the objects. The shared base of the predicates is abstract and so has no entry;
// a new built-in is not created until it gets one.
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateInfoFunctions()
{
    using Set = CVzFormulaFunctionSet;
    std::vector<std::unique_ptr<CVzFormulaFunction>> functions;
    functions.emplace_back(new Set::FF_Info_ISEVEN);
    functions.emplace_back(new Set::FF_Info_ISODD);
    functions.emplace_back(new Set::FF_Info_ISLOGICAL);
    functions.emplace_back(new Set::FF_Info_ISNUMBER);
    functions.emplace_back(new Set::FF_Info_ISTEXT);
    functions.emplace_back(new Set::FF_Info_ISBLANK);
    functions.emplace_back(new Set::FF_Info_ISNOTEXT);
    functions.emplace_back(new Set::FF_Info_ISERROR);
    functions.emplace_back(new Set::FF_Info_ISERR);
    functions.emplace_back(new Set::FF_Info_ISNA);
    functions.emplace_back(new Set::FF_Info_TYPE);
    functions.emplace_back(new Set::FF_Info_N);
    return functions;
}
