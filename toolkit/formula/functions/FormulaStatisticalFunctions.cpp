// The statistical built-ins MIN, MAX, SUM and AVERAGE: the only ones that take ranges. Every argument is
// converted to a number as it is evaluated; ranges are then walked over their stored cells through the data
// access.
#include "toolkit/formula/functions/FormulaFunctionTexts.h"

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaDataAccess.h"
#include "toolkit/formula/VzFormulaFunctionForEach.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaValue.h"

namespace {

struct StatisticalTotals
{
    double dTotal = 0.0;
    int nCount = 0;
    bool bSeen = false;
    double dExtreme = 0.0;
};

} // namespace

// bNumbersOnly: strings and Booleans inside ranges are skipped (MIN, MAX) instead of converted.
template <bool bNumbersOnly> class CStatisticalFunction : public CVzFormulaFunction
{
public:
    bool AcceptsRanges() const override { return true; }

protected:
    virtual void Add(StatisticalTotals& totals, double dValue) const = 0;
    // Counts the cell or scalar; a code other than 0 is blamed on the call.
    virtual int Result(const StatisticalTotals& totals, double& dResult) const = 0;

    int OnEvaluate(FORMULA_EVALUATE_ARGS) override
    {
        // Each argument becomes a number as soon as it is evaluated, so a text fails before a later
        // argument is looked at. A date keeps its date-line number, TRUE is -1 and a range's own value is
        // empty, which converts harmlessly.
        std::vector<std::unique_ptr<CVzFormulaValue>> values;
        int nCode = EvaluateArgs(pContext, pData, pCall, ppFailing, values, VT_R8, kFormulaRealConversion);
        if (nCode != kFormulaOk)
            return nCode;
        StatisticalTotals totals;
        for (size_t i = 0; i < values.size(); ++i) {
            CVzFormulaItem* pArgument = pCall->GetChild((int)i);
            if (values[i]->m_nKind == CVzFormulaValue::kScalar) {
                Add(totals, values[i]->GetDouble());
            } else if (values[i]->m_nKind == CVzFormulaValue::kRange) {
                nCode = WalkRange(pContext, pData, pCall, (int)i, values[i]->m_ranges, totals);
                if (nCode != kFormulaOk) {
                    BlameFormulaItem(ppFailing, pArgument);
                    return nCode;
                }
            } else {
                BlameFormulaItem(ppFailing, pArgument);
                return kFormulaEmptyArgument;
            }
        }
        double dResult = 0.0;
        nCode = Result(totals, dResult);
        if (nCode != kFormulaOk) {
            BlameFormulaItem(ppFailing, pCall);
            return nCode;
        }
        value.SetDouble(dResult);
        return kFormulaOk;
    }

private:
    // A cell's date as a spreadsheet number, anything else as the VARIANT converts it (TRUE is -1).
    static bool ToNumber(CVzFormulaValue& value)
    {
        value.DateToNumber();
        return value.ChangeType(VT_R8);
    }

    // What a walk over a range argument adds to.
    struct RangeAccumulator
    {
        const CStatisticalFunction* pFunction;
        StatisticalTotals* pTotals;
    };

    // One stored cell of a range: a date as a spreadsheet number, anything else as the VARIANT converts
    // it (TRUE is -1); MIN and MAX skip Booleans and texts.
    static int AddRangeCell(for_each_FF_t& walker, CVzFormulaValue& cell)
    {
        const auto& accumulator = *static_cast<RangeAccumulator*>(walker.GetAccumulator());
        const VARTYPE vt = cell.GetType();
        if (bNumbersOnly && (vt == VT_BOOL || vt == VT_BSTR))
            return kFormulaOk;
        if (!ToNumber(cell))
            return kFormulaRealConversion;
        accumulator.pFunction->Add(*accumulator.pTotals, cell.GetDouble());
        return kFormulaOk;
    }

    int WalkRange(void* pContext, CVzFormulaDataAccess* pData, CVzFormulaItem* pCall, int nArgument,
                  const GridRangeSet& ranges, StatisticalTotals& totals) const
    {
        RangeAccumulator accumulator{this, &totals};
        for_each_FF_t walker(pContext, pData, pCall, nArgument, ranges, &AddRangeCell, &accumulator);
        return walker.Run();
    }
};

#define FORMULA_STATISTICAL_MEMBER                                                                           \
    void Add(StatisticalTotals& totals, double dValue) const override;                                       \
    int Result(const StatisticalTotals& totals, double& dResult) const override;
#define STATISTICAL(NAME, bNumbersOnly, description)                                                         \
    FORMULA_BUILTIN(Statistical, NAME, CStatisticalFunction<bNumbersOnly>, 1, -1, kCategoryStatistical,      \
                    FORMULA_STATISTICAL_MEMBER, {description, {L"number%d"}, {L"Number parameter."}})

STATISTICAL(MIN, true, L"Returns the smallest number in a set of values.");
STATISTICAL(MAX, true, L"Returns the largest number in a set of values.");
STATISTICAL(SUM, false, L"Adds all the numbers in a range of cells.");
STATISTICAL(AVERAGE, false, L"Returns the average (arithmetic mean) of its arguments.");

void CVzFormulaFunctionSet::FF_Statistical_MIN::Add(StatisticalTotals& totals, double dValue) const
{
    if (!totals.bSeen || dValue < totals.dExtreme)
        totals.dExtreme = dValue;
    totals.bSeen = true;
}

int CVzFormulaFunctionSet::FF_Statistical_MIN::Result(const StatisticalTotals& totals, double& dResult) const
{
    dResult = totals.bSeen ? totals.dExtreme : 0.0;
    return kFormulaOk;
}

void CVzFormulaFunctionSet::FF_Statistical_MAX::Add(StatisticalTotals& totals, double dValue) const
{
    if (!totals.bSeen || dValue > totals.dExtreme)
        totals.dExtreme = dValue;
    totals.bSeen = true;
}

int CVzFormulaFunctionSet::FF_Statistical_MAX::Result(const StatisticalTotals& totals, double& dResult) const
{
    dResult = totals.bSeen ? totals.dExtreme : 0.0;
    return kFormulaOk;
}

void CVzFormulaFunctionSet::FF_Statistical_SUM::Add(StatisticalTotals& totals, double dValue) const
{
    totals.dTotal += dValue;
}

int CVzFormulaFunctionSet::FF_Statistical_SUM::Result(const StatisticalTotals& totals, double& dResult) const
{
    dResult = totals.dTotal;
    return kFormulaOk;
}

void CVzFormulaFunctionSet::FF_Statistical_AVERAGE::Add(StatisticalTotals& totals, double dValue) const
{
    // Zeros count like any other value: the average of 0 and 2 is 1.
    totals.dTotal += dValue;
    ++totals.nCount;
}

int CVzFormulaFunctionSet::FF_Statistical_AVERAGE::Result(const StatisticalTotals& totals,
                                                          double& dResult) const
{
    if (totals.nCount == 0)
        return kFormulaDivisionByZero;
    dResult = totals.dTotal / totals.nCount;
    return kFormulaOk;
}

std::vector<std::unique_ptr<CVzFormulaFunction>> CreateStatisticalFunctions()
{
    std::vector<std::unique_ptr<CVzFormulaFunction>> functions;
    functions.emplace_back(new CVzFormulaFunctionSet::FF_Statistical_MIN);
    functions.emplace_back(new CVzFormulaFunctionSet::FF_Statistical_MAX);
    functions.emplace_back(new CVzFormulaFunctionSet::FF_Statistical_SUM);
    functions.emplace_back(new CVzFormulaFunctionSet::FF_Statistical_AVERAGE);
    return functions;
}
