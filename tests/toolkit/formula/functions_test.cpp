// The built-in functions, one table per category, and the function set's contract.
#include "tests/toolkit/formula/FormulaExpect.h"

// Checks the function set on its own first, covering registration, counting, lookup, removal and
// descriptions, and then the functions through formulas evaluated on a FormulaTestSheet. The
// formula tests fill the cells they need, then run a table whose rows give a formula, the expected
// code and, on success, the type and value. Results that change from run to run, such as random
// numbers and the current time, are checked by bounds and properties instead of fixed values.
TEST(FormulaFunctionSet, RegistersTheBuiltInsByCategory)
{
    CVzFormulaFunctionSet set;
    set.ResetToDefaults();
    EXPECT_EQ(set.GetCount(-1), 89);
    // These add up to the 89 that GetCount(-1) reports over all categories, so a function added to
    // or removed from the defaults changes both numbers.
    const int counts[] = {7, 34, 4, 17, 14, 1, 12};
    for (int nCategory = 0; nCategory < 7; ++nCategory)
        EXPECT_EQ(set.GetCount(nCategory), counts[nCategory]) << nCategory;

    // Walking one category visits exactly its functions.
    int nVisited = 0;
    // GetStartPosition knows no category, so GetNext does the filtering and moves nPosition on. It
    // must set nPosition to 0 with the last statistical function, even if others follow; otherwise
    // one more call would have no function to return and the null check would fail.
    for (INT_PTR nPosition = set.GetStartPosition(); nPosition != 0;) {
        CVzFormulaFunction* pFunction = set.GetNext(nPosition, kCategoryStatistical);
        ASSERT_NE(pFunction, nullptr);
        EXPECT_EQ(pFunction->GetCategory(), kCategoryStatistical);
        EXPECT_STREQ(pFunction->GetCategoryName(), L"Statistical");
        ++nVisited;
    }
    EXPECT_EQ(nVisited, 4);

    // Lookup is case-sensitive, which is why =sum(1) evaluates to kFormulaUnknownFunction.
    EXPECT_EQ(set.Lookup(L"sum"), nullptr);
    CVzFormulaFunction* pSum = set.Lookup(L"SUM");
    ASSERT_NE(pSum, nullptr);
    EXPECT_TRUE(pSum->AcceptsRanges());
    EXPECT_TRUE(pSum->IsArgCountValid(30));
    EXPECT_FALSE(pSum->IsArgCountValid(0));

    // A second SUM is refused; the first stays.
    CVzFormulaFunctionSet other;
    other.RegisterCategory(kCategoryStatistical, true);
    EXPECT_FALSE(set.RegisterCategory(kCategoryStatistical, true));
    // With false the call succeeds but neither adds nor removes anything: SUM is still the same
    // object below, and the count after one removal is 89 - 1 = 88.
    EXPECT_TRUE(set.RegisterCategory(kCategoryStatistical, false));
    EXPECT_EQ(set.Lookup(L"SUM"), pSum);
    // The categories run from 0 to 6; 7 registers nothing and still counts as success.
    EXPECT_TRUE(set.RegisterCategory(7, true));

    EXPECT_TRUE(set.Remove(L"SUM"));
    // Remove reports whether the name was there, so the second call returns false.
    EXPECT_FALSE(set.Remove(L"SUM"));
    EXPECT_EQ(set.GetCount(-1), 88);
    set.RemoveAll();
    // An empty set starts at 0, the same value that ends a walk, so a loop like the one above runs
    // zero times.
    EXPECT_EQ(set.GetStartPosition(), 0);
}

TEST(FormulaFunctionSet, DescriptionsAndNameForms)
{
    CVzFormulaFunctionSet set;
    set.ResetToDefaults();
    CString strText;
    CVzFormulaFunction* pIf = set.Lookup(L"IF");
    // The sign of the index selects the text: -n is the name of parameter n, +n its description,
    // and 0 the description of the function itself.
    pIf->GetDescription(-3, strText);
    EXPECT_EQ(strText, CString(L"value_if_false"));
    pIf->GetDescription(2, strText);
    EXPECT_EQ(strText, CString(L"Return value if true."));
    // IF has three parameters. The string still holds the previous description, so an index past
    // the end has to clear it and not just leave it alone.
    pIf->GetDescription(5, strText);
    EXPECT_TRUE(strText.IsEmpty());
    set.Lookup(L"ISNA")->GetDescription(0, strText);
    EXPECT_EQ(strText, CString(L"Checks whether a value is an error, and returns TRUE or FALSE."));
    set.Lookup(L"CHOOSE")->GetDescription(-2, strText);
    // A repeating parameter keeps a pattern for its name; the caller puts in the number to get
    // value1, value2 and so on.
    EXPECT_EQ(strText, CString(L"value%d"));

    // The name form is a call without parentheses: =TRUE and =RAND evaluate, while =PI and =NOW
    // give kFormulaUnknownName.
    for (LPCWSTR pszName : {L"TRUE", L"FALSE", L"RAND"})
        EXPECT_TRUE(set.Lookup(pszName)->AllowsNameForm()) << pszName;
    for (LPCWSTR pszName : {L"PI", L"NOW", L"TODAY", L"ABS"})
        EXPECT_FALSE(set.Lookup(pszName)->AllowsNameForm()) << pszName;
}

TEST(FormulaFunctions, CallChecks)
{
    FormulaTestSheet sheet;
    // ABS refuses a range even when an intersection has narrowed it to the single cell A2. SUM
    // over empty cells is 0, not an error. TYPE refuses a range written as A1:A2, though it
    // accepts a named one and returns 64 for it.
    const FormulaCase cases[] = {
        {L"=IF(1)", kFormulaArgCount},           {L"=SUM()", kFormulaArgCount},
        {L"=ABS(A1:A3)", kFormulaRangeArgument}, {L"=ABS((A1:A3 A2))", kFormulaRangeArgument},
        {L"=SUM(A1:A3)", 0, VT_R8, 0},           {L"=TYPE(A1:A2)", kFormulaRangeArgument},
    };
    for (const FormulaCase& c : cases)
        ExpectFormula(sheet, c);
}

TEST(FormulaFunctions, Logical)
{
    FormulaTestSheet sheet;
    // AND and OR stop at the first argument that settles the result, so 1/0 is reached after TRUE
    // in AND but not after FALSE. IF without a third argument yields FALSE when the condition
    // fails. IF and IFERROR pass the chosen value on with its type, so 2 stays a VT_I4.
    const FormulaCase cases[] = {
        {L"=AND(TRUE, 1/0)", kFormulaDivisionByZero},
        {L"=AND(FALSE, 1/0)", 0, VT_BOOL, 0},
        {L"=OR(TRUE, 1/0)", 0, VT_BOOL, 1},
        {L"=OR(0, 0)", 0, VT_BOOL, 0},
        {L"=AND(1, \"x\")", kFormulaBoolConversion},
        {L"=IF(0, 1)", 0, VT_BOOL, 0},
        {L"=IF(1, 2, 3)", 0, VT_I4, 2},
        {L"=IF(0, 2, \"no\")", 0, VT_BSTR, 0, L"no"},
        {L"=IF(\"x\", 1)", kFormulaBoolConversion},
        {L"=IFERROR(1/0, 5)", 0, VT_I4, 5},
        {L"=IFERROR(4, 5)", 0, VT_I4, 4},
        {L"=NOT(TRUE)", 0, VT_BOOL, 0},
        {L"=FALSE()", 0, VT_BOOL, 0},
    };
    for (const FormulaCase& c : cases)
        ExpectFormula(sheet, c);
}

TEST(FormulaFunctions, MathAndTrig)
{
    FormulaTestSheet sheet;
    // The rounding functions differ below zero: ROUND takes halves away from zero (-2.5 to -3),
    // TRUNC cuts toward zero (-2.7 to -2), and ROUNDDOWN and INT go to the lower number (-2.7 to
    // -3, -1.5 to -2). EVEN and ODD move away from zero, so EVEN(-1) is -2, but ODD(0) is 1. A
    // negative digit count rounds left of the point: 1234.5 at -2 is 1200. FACT stops before 171,
    // whose factorial no longer fits a double.
    const FormulaCase cases[] = {
        {L"=ROUND(2.5, 0)", 0, VT_R8, 3},
        {L"=ROUND(-2.5, 0)", 0, VT_R8, -3},
        // The nearer whole number below zero too, not always the lower one.
        {L"=ROUND(-2.4, 0)", 0, VT_R8, -2},
        {L"=ROUND(1234.5, -2)", 0, VT_R8, 1200},
        {L"=ROUND(3.14159, 2)", 0, VT_R8, 3.14},
        {L"=TRUNC(-2.7, 0)", 0, VT_R8, -2},
        {L"=ROUNDDOWN(-2.7, 0)", 0, VT_R8, -3},
        {L"=ROUNDUP(2.1, 0)", 0, VT_R8, 3},
        {L"=EVEN(1.5)", 0, VT_R8, 2},
        {L"=EVEN(3)", 0, VT_R8, 4},
        {L"=EVEN(-1)", 0, VT_R8, -2},
        {L"=EVEN(0)", 0, VT_R8, 0},
        {L"=ODD(0)", 0, VT_R8, 1},
        {L"=ODD(-1.5)", 0, VT_R8, -3},
        {L"=FACT(171)", kFormulaFactorial},
        {L"=FACT(-1)", kFormulaFactorial},
        {L"=FACT(0)", 0, VT_R8, 1},
        {L"=FACT(5)", 0, VT_R8, 120},
        {L"=CEILING(2.5, 1)", 0, VT_R8, 3},
        {L"=CEILING(-2.5, 1)", kFormulaDivisionByNegative},
        {L"=CEILING(4, 2)", 0, VT_R8, 4},
        {L"=FLOOR(2.5, 1)", 0, VT_R8, 2},
        {L"=FLOOR(2.5, 0)", 0, VT_R8, 0},
        {L"=MOD(5, 0)", kFormulaDivisionByZero},
        {L"=MOD(5, 3)", 0, VT_R8, 2},
        {L"=MOD(-5, 3)", 0, VT_R8, 1},
        // From 0 up the remainder keeps the number's sign; below 0 it takes the divisor's.
        {L"=MOD(5, -3)", 0, VT_R8, 2},
        {L"=MOD(-5, -3)", 0, VT_R8, -2},
        {L"=ABS(-3)", 0, VT_R8, 3},
        {L"=SIGN(-0.5)", 0, VT_R8, -1},
        {L"=SQRT(16)", 0, VT_R8, 4},
        {L"=SQRTPI(1)", 0, VT_R8, 1.7724538509055159},
        {L"=DEGREES(PI())", 0, VT_R8, 180},
        {L"=RADIANS(180)", 0, VT_R8, 3.141592653589793},
        {L"=EXP(1)", 0, VT_R8, 2.718281828459045},
        {L"=LN(EXP(2))", 0, VT_R8, 2},
        {L"=LOG(1000)", 0, VT_R8, 3},
        {L"=LOG10(0.01)", 0, VT_R8, -2},
        {L"=POWER(2, 0.5)", 0, VT_R8, 1.4142135623730951},
        {L"=INT(-1.5)", 0, VT_R8, -2},
        {L"=COS(0)+SIN(0)+TAN(0)", 0, VT_R8, 1},
        {L"=ATAN(1)*4", 0, VT_R8, 3.141592653589793},
        {L"=ABS(\"x\")", kFormulaRealConversion},
        // A date goes in as its date-line number: a time alone lies on day 2.
        {L"=INT(TIME(12, 0, 0))", 0, VT_R8, 2},
        {L"=ROUND(TIME(6, 0, 0), 2)", 0, VT_R8, 2.25},
        {L"=RANDBETWEEN(3, 3)", 0, VT_R8, 3},
        // No whole number between the bounds: the result stays inside them.
        {L"=RANDBETWEEN(1.2, 1.8)", 0, VT_R8, 1.8},
    };
    for (const FormulaCase& c : cases)
        ExpectFormula(sheet, c);
    // EXP is a power of the rounded constant, whose shortfall from e grows with the exponent: at 100 the
    // result lies about 24 units in the last place below exp(100).
    CVzFormulaValue value;
    ASSERT_EQ(sheet.Evaluate(L"=EXP(100)", value), kFormulaOk);
    const double dPower = std::pow(2.718281828459045, 100.0);
    // The tolerance is tighter than the distance to exp(100), roughly 4.4e-15 relative, so
    // replacing the power by a direct exponential would fail, while small differences between pow
    // implementations pass.
    EXPECT_NEAR(value.GetDouble(), dPower, dPower * 2e-15);
}

TEST(FormulaFunctions, RandomNumbersCoverTheirWholeRange)
{
    FormulaTestSheet sheet;
    bool bSeenLow = false, bSeenHigh = false, bSeenAboveHalf = false;
    // The flags gather evidence over 400 draws: with three equally likely results, missing one of
    // them throughout has a chance of about (2/3)^400, which is negligible.
    for (int i = 0; i < 400; ++i) {
        CVzFormulaValue value;
        ASSERT_EQ(sheet.Evaluate(L"=RAND", value), kFormulaOk);
        ASSERT_GE(value.GetDouble(), 0.0);
        // RAND excludes its upper bound, whereas RANDBETWEEN below includes its own.
        ASSERT_LT(value.GetDouble(), 1.0);
        bSeenAboveHalf |= value.GetDouble() > 0.5;
        ASSERT_EQ(sheet.Evaluate(L"=RANDBETWEEN(1.5, 4)", value), kFormulaOk);
        // The lower bound 1.5 is rounded up, so the possible results are 2, 3 and 4.
        ASSERT_GE(value.GetDouble(), 2.0);
        ASSERT_LE(value.GetDouble(), 4.0);
        ASSERT_EQ(value.GetDouble(), std::floor(value.GetDouble()));
        bSeenLow |= value.GetDouble() == 2.0;
        bSeenHigh |= value.GetDouble() == 4.0;
    }
    EXPECT_TRUE(bSeenAboveHalf);
    EXPECT_TRUE(bSeenLow);
    EXPECT_TRUE(bSeenHigh);
}

TEST(FormulaFunctions, StatisticalOverScalarsAndRanges)
{
    FormulaTestSheet sheet;
    // The sheet holds 1, 2, 3 in A1:A3, 4 in B1, then text, TRUE and -7 in C1:C3, and TRUE in D1.
    // E1 computes to 10, E2 refers to itself, and column F stays empty.
    sheet.SetNumber(0, 0, 1);
    sheet.SetNumber(0, 1, 2);
    sheet.SetNumber(0, 2, 3);
    sheet.SetNumber(1, 0, 4);
    sheet.SetText(2, 0, L"t");
    sheet.SetBool(2, 1, true);
    sheet.SetNumber(2, 2, -7);
    sheet.SetBool(3, 0, true);
    sheet.SetFormula(4, 0, L"=A1*10");
    sheet.SetFormula(4, 1, L"=E2");
    // Empty cells do not count, so AVERAGE(B1:B5) divides 4 by 1, and a range with no values
    // divides by zero. SUM fails on a text cell, while MIN and MAX pass over it: C1:C3 with 5
    // gives -7. MAX over just a text and TRUE is 0, so TRUE is not taken as -1 there. SUM(E1:E2,
    // "x") reports the text and not the circular E2, since the range is walked last.
    const FormulaCase cases[] = {
        {L"=SUM(1, 2, 3)", 0, VT_R8, 6},
        {L"=SUM(A1:A9)", 0, VT_R8, 6},
        {L"=AVERAGE(A1:A3)", 0, VT_R8, 2},
        {L"=AVERAGE(B1:B5)", 0, VT_R8, 4},
        // A zero is a value like any other: the mean of 0 and 2 is 1.
        {L"=AVERAGE(0, 2)", 0, VT_R8, 1},
        {L"=AVERAGE(F1:F9)", kFormulaDivisionByZero},
        {L"=SUM(C1:C3)", kFormulaRealConversion},
        // TRUE converts as a VARIANT does, to -1, in a cell and as a scalar.
        {L"=SUM(D1, TRUE)", 0, VT_R8, -2},
        {L"=SUM(D1:D1)", 0, VT_R8, -1},
        // A scalar date keeps its date-line number: noon of 1 January 1900 is 2.5.
        {L"=SUM(TIME(12, 0, 0))", 0, VT_R8, 2.5},
        // Each argument is converted as soon as it is evaluated, and ranges are walked after all of them.
        {L"=SUM(E1:E2, \"x\")", kFormulaRealConversion},
        {L"=SUM(\"x\", 1/0)", kFormulaRealConversion},
        {L"=SUM(1/0, \"x\")", kFormulaDivisionByZero},
        {L"=MAX(C1:C2)", 0, VT_R8, 0},
        {L"=MIN(C1:C3, 5)", 0, VT_R8, -7},
        {L"=MAX(A1:B3, 2)", 0, VT_R8, 4},
        // What one argument's walk saw carries into the next argument's.
        {L"=MIN(C3:C3, A1:A3)", 0, VT_R8, -7},
        {L"=MAX(B1:B1, A1:A3)", 0, VT_R8, 4},
        {L"=MIN(-9, A1:A3)", 0, VT_R8, -9},
        {L"=SUM(E1)", 0, VT_R8, 10},
        {L"=SUM(E1:E2)", kFormulaDependency},
        {L"=SUM(A1:A3, \"2\")", 0, VT_R8, 8},
        {L"=SUM(\"x\")", kFormulaRealConversion},
    };
    for (const FormulaCase& c : cases)
        ExpectFormula(sheet, c);
}

TEST(FormulaFunctions, Text)
{
    FormulaTestSheet sheet;
    // Positions start at 1, and FIND counts from the start of the text even when told to begin
    // later: "b" in "abcb" from 3 is 4. FIND respects case, SEARCH does not. Counts past the end
    // are cut to the text, but a count of 0 is refused. A start past the end fails in MID and
    // appends in REPLACE. SUBSTITUTE does not search what it has inserted, so "aaa" with "aa" for
    // "a" ends at six letters; its fourth argument picks one occurrence.
    const FormulaCase cases[] = {
        {L"=CHAR(65)", 0, VT_BSTR, 0, L"A"},
        {L"=CHAR(0)", kFormulaOutOfRange},
        {L"=CODE(\"A\")", 0, VT_I4, 65},
        {L"=CODE(\"\")", kFormulaEmptyString},
        {L"=CONCATENATE(\"a\", 1, \"b\")", 0, VT_BSTR, 0, L"a1b"},
        {L"=EXACT(\"a\", \"A\")", 0, VT_BOOL, 0},
        {L"=LEFT(\"abc\")", 0, VT_BSTR, 0, L"a"},
        {L"=LEFT(\"abc\", 0)", kFormulaOutOfRange},
        {L"=LEFT(\"abc\", 9)", 0, VT_BSTR, 0, L"abc"},
        {L"=RIGHT(\"abc\", 2)", 0, VT_BSTR, 0, L"bc"},
        {L"=MID(\"abc\", 4, 1)", kFormulaOutOfRange},
        {L"=MID(\"abc\", 2, 5)", 0, VT_BSTR, 0, L"bc"},
        {L"=MID(\"abc\", 1, 0)", kFormulaOutOfRange},
        {L"=TRIM(\"  a   b  \")", 0, VT_BSTR, 0, L"a b"},
        {L"=LOWER(\"AbC\")&UPPER(\"x\")", 0, VT_BSTR, 0, L"abcX"},
        {L"=LEN(\"abcd\")", 0, VT_I4, 4},
        {L"=REPT(\"ab\", 3)", 0, VT_BSTR, 0, L"ababab"},
        {L"=REPT(\"ab\", -1)", kFormulaOutOfRange},
        {L"=FIND(\"b\", \"abcb\", 3)", 0, VT_I4, 4},
        {L"=FIND(\"B\", \"abc\")", kFormulaCannotCompute},
        {L"=FIND(\"\", \"abc\", 2)", 0, VT_I4, 2},
        {L"=FIND(\"b\", \"abc\", 9)", kFormulaOutOfRange},
        {L"=SEARCH(\"B\", \"abc\")", 0, VT_I4, 2},
        {L"=SUBSTITUTE(\"aaa\", \"a\", \"b\", 2)", 0, VT_BSTR, 0, L"aba"},
        {L"=SUBSTITUTE(\"aaa\", \"a\", \"aa\")", 0, VT_BSTR, 0, L"aaaaaa"},
        {L"=SUBSTITUTE(\"aaa\", \"\", \"b\")", 0, VT_BSTR, 0, L"aaa"},
        {L"=SUBSTITUTE(\"aaa\", \"a\", \"b\", 0)", kFormulaOutOfRange},
        {L"=REPLACE(\"abcdef\", 2, 3, \"X\")", 0, VT_BSTR, 0, L"aXef"},
        // Replacing by an empty text removes the characters, as replacing by any other text does.
        {L"=REPLACE(\"abcdef\", 2, 3, \"\")", 0, VT_BSTR, 0, L"aef"},
        {L"=REPLACE(\"abc\", 9, 1, \"X\")", 0, VT_BSTR, 0, L"abcX"},
        {L"=REPLACE(\"abc\", 0, 1, \"X\")", kFormulaOutOfRange},
        {L"=T(\"x\")&T(1)", 0, VT_BSTR, 0, L"x"},
    };
    for (const FormulaCase& c : cases)
        ExpectFormula(sheet, c);
}

// Times of day are stored with day 2 in front, so 6:00 is 2 + 6/24 = 2.25. Minutes past 59 carry
// over: 13:62:05 reads back as 14:02:05. Week 1 contains 1 January 2023, a Sunday. With mode 2
// weeks begin on Monday, so 8 January still belongs to week 2 and the 9th opens week 3; by default
// the 8th itself opens week 2.
TEST(FormulaFunctions, DateAndTime)
{
    // Months and days outside their range carry into the neighbouring year or month: month 14 of
    // 2024 is February 2025, month 0 is December 2023, -11 is January 2023, and day 0 of January
    // is 31 December. Year 99 means 1999, while a negative year is refused.
    FormulaTestSheet sheet;
    // 45000 is Wednesday 15 March 2023; 45004 a Sunday.
    const FormulaCase cases[] = {
        {L"=DATE(2024, 14, 1)", 0, VT_DATE, 45689},
        {L"=DATE(99, 1, 1)", 0, VT_DATE, 36161},
        {L"=DATE(2024, 0, 1)", 0, VT_DATE, 45261},
        {L"=DATE(2024, -11, 1)", 0, VT_DATE, 44927},
        {L"=DATE(2024, -12, 1)", 0, VT_DATE, 44896},
        {L"=DATE(2024, 1, 0)", 0, VT_DATE, 45291},
        {L"=DATE(-1, 1, 1)", kFormulaOutOfRange},
        {L"=DATEVALUE(DATE(2023,3,16)+0.75)", 0, VT_I4, 45001},
        {L"=DAY(45000)", 0, VT_I4, 15},
        {L"=MONTH(45000)", 0, VT_I4, 3},
        {L"=YEAR(45000)", 0, VT_I4, 2023},
        {L"=HOUR(TIME(13, 62, 5))", 0, VT_I4, 14},
        {L"=MINUTE(TIME(13, 62, 5))", 0, VT_I4, 2},
        {L"=SECOND(TIME(13, 62, 5))", 0, VT_I4, 5},
        {L"=TIME(6, 0, 0)", 0, VT_DATE, 2.25},
        {L"=TIME(0, 0, 90)", 0, VT_DATE, 2 + 90.0 / 86400},
        {L"=TIME(-1, 0, 0)", kFormulaOutOfRange},
        {L"=TIMEVALUE(TIME(6, 0, 0))", 0, VT_R8, 0.25},
        // Every date loses the two days before 1 January 1900, a whole date too.
        {L"=TIMEVALUE(DATE(2023, 3, 16))", 0, VT_R8, 44999},
        {L"=WEEKDAY(45005)", 0, VT_I4, 2},
        {L"=WEEKDAY(45004, 1)", 0, VT_I4, 1},
        {L"=WEEKDAY(45004, 2)", 0, VT_I4, 7},
        {L"=WEEKDAY(45004, 3)", 0, VT_I4, 6},
        {L"=WEEKDAY(45004, 4)", kFormulaOutOfRange},
        {L"=WEEKNUM(DATE(2023, 1, 1))", 0, VT_I4, 1},
        {L"=WEEKNUM(DATE(2023, 1, 8))", 0, VT_I4, 2},
        {L"=WEEKNUM(DATE(2023, 1, 8), 2)", 0, VT_I4, 2},
        {L"=WEEKNUM(DATE(2023, 1, 9), 2)", 0, VT_I4, 3},
        {L"=WEEKNUM(DATE(2023, 12, 31))", 0, VT_I4, 53},
        {L"=DAY(\"x\")", kFormulaDateConversion},
    };
    for (const FormulaCase& c : cases)
        ExpectFormula(sheet, c);

    CVzFormulaValue now, today;
    ASSERT_EQ(sheet.Evaluate(L"=NOW()", now), kFormulaOk);
    ASSERT_EQ(sheet.Evaluate(L"=TODAY()", today), kFormulaOk);
    EXPECT_EQ(today.GetType(), VT_DATE);
    // TODAY must be a whole day number, without the time of day that NOW includes.
    EXPECT_EQ(today.GetDouble(), std::floor(today.GetDouble()));
    EXPECT_GE(now.GetDouble(), today.GetDouble());
}

TEST(FormulaFunctions, LookupAndInformation)
{
    FormulaTestSheet sheet;
    sheet.SetName(L"Block", CRect(0, 0, 1, 1));
    // F6 holds a text of length zero, which is different from an empty cell, and G7 holds an error
    // value.
    sheet.SetText(5, 5, L"");
    sheet.SetError(6, 6, DISP_E_TYPEMISMATCH);
    // CHOOSE counts its choices from 1. TYPE, ISERROR and ISNA turn a failed argument into a
    // result, whereas ISBLANK hands the failure on. ISNOTEXT is true for the zero-length text in
    // F6 and false for 1, so it does not mean "anything but text". N turns TRUE into 1, where SUM
    // makes it -1, and reduces noon to 0.5 without the two leading days; an integer passes through
    // as VT_I4.
    const FormulaCase cases[] = {
        {L"=CHOOSE(3, 10, 20)", kFormulaOutOfRange},
        {L"=CHOOSE(2, 10, 20)", 0, VT_I4, 20},
        {L"=CHOOSE(0, 10)", kFormulaOutOfRange},
        {L"=TYPE(1/0)", 0, VT_I4, 16},
        {L"=TYPE(Block)", 0, VT_I4, 64},
        {L"=TYPE(\"a\")", 0, VT_I4, 2},
        {L"=TYPE(TRUE)", 0, VT_I4, 4},
        {L"=TYPE(1)", 0, VT_I4, 1},
        {L"=ISERROR(1/0)", 0, VT_BOOL, 1},
        {L"=ISERR(1)", 0, VT_BOOL, 0},
        {L"=ISNA(1/0)", 0, VT_BOOL, 1},
        {L"=ISBLANK(1/0)", kFormulaDivisionByZero},
        {L"=ISBLANK(1)", 0, VT_BOOL, 0},
        {L"=ISNOTEXT(F6)", 0, VT_BOOL, 1},
        {L"=ISNOTEXT(1)", 0, VT_BOOL, 0},
        {L"=ISLOGICAL(FALSE)", 0, VT_BOOL, 1},
        {L"=ISTEXT(\"a\")", 0, VT_BOOL, 1},
        {L"=ISNUMBER(1)", 0, VT_BOOL, 1},
        {L"=ISNUMBER(\"1\")", 0, VT_BOOL, 0},
        // An error value is kept as an integer code, and its type counts as a number's.
        {L"=ISNUMBER(G7)", 0, VT_BOOL, 1},
        {L"=ISERROR(G7)", 0, VT_BOOL, 1},
        {L"=TYPE(G7)", 0, VT_I4, 16},
        {L"=ISEVEN(-2.5)", 0, VT_BOOL, 1},
        {L"=ISODD(3)", 0, VT_BOOL, 1},
        {L"=ISODD(\"x\")", kFormulaIntConversion},
        {L"=N(TRUE)", 0, VT_R8, 1},
        {L"=N(\"x\")", kFormulaRealConversion},
        {L"=N(Block)", 0, VT_I4, 0},
        {L"=N(TIME(12, 0, 0))", 0, VT_R8, 0.5},
        {L"=N(7)", 0, VT_I4, 7},
    };
    for (const FormulaCase& c : cases)
        ExpectFormula(sheet, c);
}
