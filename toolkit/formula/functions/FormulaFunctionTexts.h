// The description texts of a built-in function and the class shape every built-in shares: a class
// nested in CVzFormulaFunctionSet over CFFP, answering its name and texts and doing its own work.
#pragma once

#include "toolkit/formula/VzFormulaFunction.h"
#include "toolkit/formula/VzFormulaFunctionSet.h"

struct FormulaFunctionTexts
{
    static constexpr int kMaxParameters = 4;
    LPCTSTR pszDescription;
    // Parameter names (GetDescription -1..-n) and hints (1..n); null past the last parameter.
    LPCTSTR pszNames[kMaxParameters];
    LPCTSTR pszHints[kMaxParameters];
};

void DescribeFormulaFunction(const FormulaFunctionTexts& texts, int nIndex, CString& strText);

// Declares the built-in class FF_Category_NAME over a base with its limits and category. Member is the
// one operation the built-in supplies beyond its name and texts (see the *_MEMBER macros below).
#define FORMULA_BUILTIN(Category, NAME, Base, nMin, nMax, nCategory, Member, ...)                            \
    class CVzFormulaFunctionSet::FF_##Category##_##NAME : public CFFP<Base, nMin, nMax, nCategory>           \
    {                                                                                                        \
    public:                                                                                                  \
        LPCTSTR GetName() const override { return L## #NAME; }                                               \
        void GetDescription(int nIndex, CString& strText) const override                                     \
        {                                                                                                    \
            static const FormulaFunctionTexts kTexts = __VA_ARGS__;                                          \
            DescribeFormulaFunction(kTexts, nIndex, strText);                                                \
        }                                                                                                    \
                                                                                                             \
    protected:                                                                                               \
        Member                                                                                               \
    }

#define FORMULA_EVALUATE_ARGS                                                                                \
    [[maybe_unused]] void *pContext, [[maybe_unused]] CVzFormulaValue &value,                                \
        [[maybe_unused]] CVzFormulaDataAccess *pData, [[maybe_unused]] CVzFormulaItem *pCall,                \
        [[maybe_unused]] CVzFormulaItem **ppFailing

#define FORMULA_EVALUATE_MEMBER int OnEvaluate(FORMULA_EVALUATE_ARGS) override;
#define FORMULA_ON_EVALUATE(Category, NAME)                                                                  \
    int CVzFormulaFunctionSet::FF_##Category##_##NAME::OnEvaluate(FORMULA_EVALUATE_ARGS)

// For the functions of no arguments that may not stand as a bare name.
#define FORMULA_NO_NAME_FORM                                                                                 \
public:                                                                                                      \
    bool AllowsNameForm() const override                                                                     \
    {                                                                                                        \
        return false;                                                                                        \
    }
