// CVzFormulaFunction: the contract of a function a formula can call (name, category, argument limits,
// descriptions) and its checked entry; CFFP fixes the limits and category of a built-in.
#pragma once

#include "framework/include/afx.h"

#include <memory>
#include <vector>

class CVzFormulaDataAccess;
class CVzFormulaItem;
class CVzFormulaValue;

enum FormulaCategory : int
{
    kCategoryLogical = 0,
    kCategoryMathTrig = 1,
    kCategoryStatistical = 2,
    kCategoryText = 3,
    kCategoryDateTime = 4,
    kCategoryLookupRef = 5,
    kCategoryInfo = 6,
    kCategoryUnknown = 1000,
};

class CVzFormulaFunction
{
public:
    // Walks a range argument's stored cells for a function (VzFormulaFunctionForEach.h).
    class for_each_FF_t;

    virtual ~CVzFormulaFunction() = default;

    virtual LPCTSTR GetName() const = 0;
    virtual int GetCategory() const { return kCategoryUnknown; }
    virtual LPCTSTR GetCategoryName() const;
    // Only a function of no arguments may be written as a bare name.
    virtual bool AllowsNameForm() const { return GetFixedArgCount() == 0; }
    virtual int GetMinArgCount() const { return 0; }
    // -1: any number.
    virtual int GetMaxArgCount() const { return 0; }
    virtual bool IsArgCountValid(int nCount) const;
    virtual bool AcceptsRanges() const { return false; }
    virtual bool AcceptsAnyArgs() const { return false; }
    // 0 the description, 1..n a parameter's hint, -1..-n a parameter's name; else empty.
    virtual void GetDescription(int nIndex, CString& strText) const { strText.Empty(); }
    // Checks the call's form and arguments, then runs OnEvaluate.
    virtual int Evaluate(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                         CVzFormulaItem* pCall, CVzFormulaItem** ppFailing);

    // The minimum when both limits are equal, else -1.
    int GetFixedArgCount() const;

protected:
    virtual int OnEvaluate(void* pContext, CVzFormulaValue& value, CVzFormulaDataAccess* pData,
                           CVzFormulaItem* pCall, CVzFormulaItem** ppFailing) = 0;

    // Evaluates every argument into its own value in order, converting each to vt unless it is
    // VT_EMPTY (a failed conversion gives nConversionError on the argument); stops at the first error.
    static int EvaluateArgs(void* pContext, CVzFormulaDataAccess* pData, CVzFormulaItem* pCall,
                            CVzFormulaItem** ppFailing, std::vector<std::unique_ptr<CVzFormulaValue>>& values,
                            VARTYPE vt, int nConversionError);
    // Evaluates one argument and converts it to vt (VT_EMPTY: no conversion).
    static int EvaluateArg(void* pContext, CVzFormulaDataAccess* pData, CVzFormulaItem* pArgument,
                           CVzFormulaItem** ppFailing, CVzFormulaValue& value, VARTYPE vt,
                           int nConversionError);
};

// A built-in's fixed limits and category.
template <class Base, int nMin, int nMax, int nCategory> class CFFP : public Base
{
public:
    int GetMinArgCount() const override { return nMin; }
    int GetMaxArgCount() const override { return nMax; }
    int GetCategory() const override { return nCategory; }
};
