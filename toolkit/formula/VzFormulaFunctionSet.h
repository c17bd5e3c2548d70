// CVzFormulaFunctionSet: the functions a formula can call, by exact (upper-case) name. It owns its
// functions; ResetToDefaults registers the built-ins category by category.
#pragma once

#include "toolkit/formula/VzFormulaFunction.h"

#include <memory>
#include <vector>

class CVzFormulaFunctionSet
{
public:
    static constexpr int kCategoryCount = 7;

    CVzFormulaFunctionSet() = default;
    CVzFormulaFunctionSet(const CVzFormulaFunctionSet&) = delete;
    CVzFormulaFunctionSet& operator=(const CVzFormulaFunctionSet&) = delete;
    virtual ~CVzFormulaFunctionSet() { RemoveAll(); }

    // Null for a null or unknown name.
    virtual CVzFormulaFunction* Lookup(LPCTSTR pszName) const;
    // Takes the function when stored. A name already present stores nothing: true unless strict (the
    // function then stays with the caller).
    virtual bool Add(CVzFormulaFunction* pFunction, bool bStrict);
    virtual bool Remove(LPCTSTR pszName);
    virtual void RemoveAll() { m_functions.clear(); }
    // -1 counts every function.
    virtual int GetCount(int nCategory) const;
    // -1 before the first entry, 0 when the set is empty.
    virtual INT_PTR GetStartPosition() const { return m_functions.empty() ? 0 : -1; }
    // The next function of the category (-1 any); the position becomes 0 when no further one follows.
    virtual CVzFormulaFunction* GetNext(INT_PTR& nPosition, int nCategory) const;
    // A category above the last registers nothing and succeeds.
    virtual bool RegisterCategory(int nCategory, bool bStrict);
    virtual bool RegisterAll(bool bStrict);
    virtual void ResetToDefaults();

    // The built-ins, one class each, defined with their category, and the families they share.
    class FF_MathTrig__impl0;
    class FF_MathTrig__impl1;
    class FF_MathTrig__impl2;
    class FF_Info__impl_check_1;
    // Logical
    class FF_Logical_FALSE;
    class FF_Logical_TRUE;
    class FF_Logical_OR;
    class FF_Logical_AND;
    class FF_Logical_IF;
    class FF_Logical_IFERROR;
    class FF_Logical_NOT;
    // MathTrig
    class FF_MathTrig_PI;
    class FF_MathTrig_RAND;
    class FF_MathTrig_RANDBETWEEN;
    class FF_MathTrig_ABS;
    class FF_MathTrig_SIN;
    class FF_MathTrig_COS;
    class FF_MathTrig_TAN;
    class FF_MathTrig_ASIN;
    class FF_MathTrig_ACOS;
    class FF_MathTrig_ATAN;
    class FF_MathTrig_SINH;
    class FF_MathTrig_COSH;
    class FF_MathTrig_TANH;
    class FF_MathTrig_SQRT;
    class FF_MathTrig_SQRTPI;
    class FF_MathTrig_SIGN;
    class FF_MathTrig_DEGREES;
    class FF_MathTrig_RADIANS;
    class FF_MathTrig_EXP;
    class FF_MathTrig_LN;
    class FF_MathTrig_LOG;
    class FF_MathTrig_LOG10;
    class FF_MathTrig_FACT;
    class FF_MathTrig_POWER;
    class FF_MathTrig_EVEN;
    class FF_MathTrig_INT;
    class FF_MathTrig_ODD;
    class FF_MathTrig_MOD;
    class FF_MathTrig_TRUNC;
    class FF_MathTrig_ROUND;
    class FF_MathTrig_ROUNDDOWN;
    class FF_MathTrig_ROUNDUP;
    class FF_MathTrig_CEILING;
    class FF_MathTrig_FLOOR;
    // Statistical
    class FF_Statistical_MIN;
    class FF_Statistical_MAX;
    class FF_Statistical_SUM;
    class FF_Statistical_AVERAGE;
    // Text
    class FF_Text_CHAR;
    class FF_Text_CODE;
    class FF_Text_CONCATENATE;
    class FF_Text_EXACT;
    class FF_Text_LEFT;
    class FF_Text_MID;
    class FF_Text_RIGHT;
    class FF_Text_TRIM;
    class FF_Text_LOWER;
    class FF_Text_UPPER;
    class FF_Text_LEN;
    class FF_Text_REPT;
    class FF_Text_FIND;
    class FF_Text_REPLACE;
    class FF_Text_SEARCH;
    class FF_Text_SUBSTITUTE;
    class FF_Text_T;
    // DateTime
    class FF_DateTime_DATE;
    class FF_DateTime_DATEVALUE;
    class FF_DateTime_DAY;
    class FF_DateTime_MONTH;
    class FF_DateTime_YEAR;
    class FF_DateTime_TIME;
    class FF_DateTime_TIMEVALUE;
    class FF_DateTime_HOUR;
    class FF_DateTime_MINUTE;
    class FF_DateTime_SECOND;
    class FF_DateTime_NOW;
    class FF_DateTime_TODAY;
    class FF_DateTime_WEEKDAY;
    class FF_DateTime_WEEKNUM;
    // LookupRef
    class FF_LookupRef_CHOOSE;
    // Info
    class FF_Info_ISEVEN;
    class FF_Info_ISODD;
    class FF_Info_ISLOGICAL;
    class FF_Info_ISNUMBER;
    class FF_Info_ISTEXT;
    class FF_Info_ISBLANK;
    class FF_Info_ISNOTEXT;
    class FF_Info_ISERROR;
    class FF_Info_ISERR;
    class FF_Info_ISNA;
    class FF_Info_TYPE;
    class FF_Info_N;

private:
    // Sorted by name for the lookups.
    std::vector<std::unique_ptr<CVzFormulaFunction>> m_functions;
};

// The built-ins of one category in registration order, newly created; defined with the category.
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateLogicalFunctions();
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateMathTrigFunctions();
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateStatisticalFunctions();
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateTextFunctions();
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateDateTimeFunctions();
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateLookupRefFunctions();
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateInfoFunctions();
