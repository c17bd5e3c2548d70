/*
 * Evaluates the sensor functions through expressions against a map with known arrays, comparing
 * results, side effects and error texts. The fixture fills the map anew for each test, so a test
 * may change an array or variable without affecting the next. Expressions go through Parse and
 * then map.Evaluate, because the array functions find their arrays only while the map evaluates.
 * Argument counts are checked at parsing and array lookups at evaluation, so the two kinds of
 * error are expected at different places.
 */
#include "sensorlink/LinkError.h"
#include "tests/sensorlink/MapFixture.h"

#include "expr/include/expr/Exceptions.h"
#include "expr/include/expr/ValueList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Row
{
    const char* expression;
    double expected;
};

// Arrays of the map: arr5 (2-byte signed 10..50), curve17 (i*i*10), rising17 (i*100), flat17 (0, 0,
// then rising), fine65 (i*10) and the scalar "scalar".
class SensorFunctionsTest : public ::testing::Test, public MapFixture
{
protected:
    void SetUp() override
    {
        AddVariable(L"arr5", {0x100, 2, 5, true, true});
        AddVariable(L"curve17", {0x200, 2, 17});
        AddVariable(L"rising17", {0x300, 2, 17});
        AddVariable(L"flat17", {0x400, 2, 17});
        AddVariable(L"fine65", {0x500, 2, 65});
        AddVariable(L"scalar", {0x600, 2});
        // Names in the value list before binding, as the builder's parsed expressions leave them.
        Parse("arr5 + curve17 + rising17 + flat17 + fine65 + scalar + p + q + off + span");
        Finish();
        Load(0x100, {0, 10, 0, 20, 0, 30, 0, 40, 0, 50});
        std::vector<BYTE> curve, rising, flat, fine;
        for (int i = 0; i < 17; ++i) {
            Append(curve, i * i * 10);
            Append(rising, i * 100);
            // Gives 0, 0, 100, 200 and so on, so that the first two points are equal and the
            // reverse lookup of 0 meets a flat stretch.
            Append(flat, i < 2 ? 0 : (i - 1) * 100);
        }
        for (int i = 0; i < 65; ++i)
            Append(fine, i * 10);
        Load(0x200, curve);
        Load(0x300, rising);
        Load(0x400, flat);
        Load(0x500, fine);
    }

    // Stores the low 16 bits with the high byte first: 2560 becomes 0x0A, 0x00.
    static void Append(std::vector<BYTE>& bytes, int value)
    {
        bytes.push_back(static_cast<BYTE>(value >> 8));
        bytes.push_back(static_cast<BYTE>(value));
    }

    double Evaluate(const char* text) { return map.Evaluate(*Parse(text)); }

    // The reference reaches the stored variable itself, so tests can set it before an expression
    // and read what the expression left. The name must already be in the value list, as p, q, off
    // and span are after SetUp.
    double& Value(const char* name) { return *map.GetValueList().GetAddress(name); }

    void ExpectRows(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            try {
                EXPECT_NEAR(row.expected, Evaluate(row.expression), 1e-9) << row.expression;
            } catch (const std::exception& error) {
                ADD_FAILURE() << row.expression << " threw " << error.what();
            }
        }
    }

    void ExpectThrowText(const char* expression, const char* text)
    {
        try {
            Evaluate(expression);
            ADD_FAILURE() << expression << " did not throw";
        } catch (const CLinkError& error) {
            EXPECT_STREQ(text, error.what()) << expression;
        }
    }
};

} // namespace

TEST_F(SensorFunctionsTest, BitFunctions)
{
    // Values are treated as 32-bit unsigned: -1 becomes 4294967295, and shift counts wrap at 32,
    // so 33 shifts by 1. With two arguments xor compares truth, so 2 and 3 give 0; with a third it
    // works on bits, 6 ^ 3 = 5. In endianconv, mode 2 swaps the bytes within each 16-bit half, 4
    // swaps the halves, and 3 reverses the low three bytes and clears the top one.
    ExpectRows({
        {"and_or(0x1234, 0xFF, 0x100)", 308},
        {"and_or(-1, -1, 0)", 4294967295.0},
        {"and_or(2.5, 3, 0)", 2},
        {"xor(1, 0)", 1},
        {"xor(2, 3)", 0},
        {"xor(0, 0)", 0},
        {"xor(6, 3, 0xFF)", 5},
        {"shift(1, 4)", 16},
        {"shift(256, -4)", 16},
        {"shift(1, 33)", 2},
        {"shift(-1, -28)", 15},
        {"shift(1, 31)", 2147483648.0},
        {"endianconv(0x1234, 2)", 0x3412},
        {"endianconv(0x12345678, 2)", 0x34127856},
        {"endianconv(0x12345678, 3)", 0x00785634},
        {"endianconv(0x12345678, 4)", 0x56781234},
        {"endianconv(0x12345678, 1)", 0x12345678},
    });
}

TEST_F(SensorFunctionsTest, SwitchEvaluatesOnlyWhatItReturns)
{
    // Pairs of case and result follow the value; a lone last argument is the default, and without
    // it a miss gives 0.
    ExpectRows({
        {"switch(2, 1, 10, 2, 20)", 20},
        {"switch(3, 1, 10, 2, 20)", 0},
        {"switch(3, 1, 10, 99)", 99},
        {"switch(1, 1, 10, 99)", 10},
    });
    Value("p") = 1;
    Value("q") = 2;
    EXPECT_EQ(10, Evaluate("switch(1, 1, 10, swap(&p, &q))"));
    EXPECT_EQ(1, Value("p")) << "the default was evaluated";
    EXPECT_EQ(0, Evaluate("switch(5, 1, 10, swap(&p, &q))"));
    EXPECT_EQ(2, Value("p"));
}

TEST_F(SensorFunctionsTest, Swap)
{
    Value("p") = 1;
    Value("q") = 2;
    EXPECT_EQ(0, Evaluate("swap(&p, &q)"));
    EXPECT_EQ(2, Value("p"));
    EXPECT_EQ(1, Value("q"));
    Evaluate("swap(&p, &p)");
    EXPECT_EQ(2, Value("p"));
}

TEST_F(SensorFunctionsTest, TcfForEveryArgumentCount)
{
    // The number of arguments picks the form. The three-argument row undoes the two-argument one:
    // 30720 becomes 46080 and back. Five and eight arguments are accepted but give 0. The
    // seven-argument rows stop at 32766 and -32767, and fractional arguments are rounded first, as
    // the last row shows.
    ExpectRows({
        {"tcf(30720, 4096)", 46080},
        {"tcf(46080, 4096, 0)", 30720},
        {"tcf(20000, 2048, 2048, 100)", 9884},
        {"tcf(1000, 2048, 2048, 100)", 1948},
        {"tcf(5000, 2048, 2048, 100)", 4900},
        {"tcf(1, 2, 3, 4, 5)", 0},
        {"tcf(30720, 1024, 8192, 80, 256, 256)", 7600},
        {"tcf(30720, 4096, 8192, 40, 4096, 4096, 0)", 23000},
        {"tcf(30720, 4096, 8192, 40, 4096, 0, 8192)", 23000},
        {"tcf(30720, 4096, 1024, 40, 4096, 4096, 0)", 32766},
        {"tcf(30720, 4096, 8192, 100000, 4096, 4096, 0)", -32767},
        {"tcf(30720, 4096, 0, 40, 4096, 4096, 0)", 32766},
        {"tcf(1, 2, 3, 4, 5, 6, 7, 8)", 0},
        {"tcf(30720, 2048, 8192, 40, 4096, 4096, 0, 4096, 0)", 23000},
        {"tcf(30720, 2048, 8192, 40, 4096, 4096, 0, 0, 0)", 15320},
        {"tcf(30720.4, 4095.6)", 46080},
    });
    EXPECT_TRUE(std::isinf(Evaluate("tcf(30720, 0)"))) << "a zero divisor raises nothing";

    Value("p") = 1;
    Value("q") = 2;
    Evaluate("tcf(46080, 4096, swap(&p, &q))");
    Evaluate("tcf(swap(&p, &q), 2, 3, 4, 5)");
    EXPECT_EQ(1, Value("p")) << "unused arguments are not evaluated";

    // Addresses and plain values are counted separately, so swap(1, 2) is refused although it has
    // two arguments. These expressions fail in Parse, before any evaluation.
    for (const char* wrongCount :
         {"tcf(1)", "tcf(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)", "switch(1, 2, 3)", "swap(1, 2)",
          "AAsD_set(1, 2, 3, 4, 5, &p)", "ipol(&curve17)", "and_or(1, 2)"})
        EXPECT_THROW(Parse(wrongCount), Expr::InvalidArgumentCountException) << wrongCount;
}

TEST_F(SensorFunctionsTest, AnalogueOutputScaling)
{
    ExpectRows({
        {"AAsD_get(0, 10, 5, 1, 100, 7)", 107},
        {"AAsD_get(0, 0, 20, 1, 0, 100)", 0},
        {"AAsD_get(1, 0, 20, 1, 0, 100)", 2000},
        {"AAsD_get(1, 0, 20, 0, 0, 0)", 20},
    });

    EXPECT_EQ(0, Evaluate("AAsD_set(10, 5, 1, 100, 200, &off, &span)"));
    EXPECT_EQ(99, Value("off"));
    EXPECT_EQ(1, Value("span"));
    Evaluate("AAsD_set(10, 5, 1, 0, 200, &off, &span)");
    EXPECT_EQ(0, Value("off")) << "limited to 0";

    // AAsD_get with the offset and span AAsD_set found maps the low and high values to their codes.
    for (const char* setter :
         {"AAsD_set(4, 20, 1, 1000, 4000, &off, &span)", "AAsD_set(40, 200, 10, 1000, 4000, &off, &span)"}) {
        // Span is (4000 - 1000) / (20 - 4) = 187.5 and offset 1000 - 4 * 187.5 = 250. The second
        // setter has low, high and divisor ten times as large, which cancels out.
        Evaluate(setter);
        EXPECT_NEAR(250, Value("off"), 1e-9) << setter;
        EXPECT_NEAR(187.5, Value("span"), 1e-9) << setter;
        EXPECT_NEAR(1000, Evaluate("AAsD_get(0, 4, 20, 1, off, span)"), 1e-9) << setter;
        EXPECT_NEAR(4000, Evaluate("AAsD_get(1, 4, 20, 1, off, span)"), 1e-9) << setter;
    }
}

TEST_F(SensorFunctionsTest, ArrayGetAndAdd)
{
    // Index -1 is the last element and -5 the first of five; 2.4 is taken as 2, and an index
    // outside the array gives 0 without an error.
    ExpectRows({
        {"array_get(0, &arr5)", 10},
        {"array_get(-1, &arr5)", 50},
        {"array_get(-5, &arr5)", 10},
        {"array_get(2.4, &arr5)", 30},
        {"array_get(5, &arr5)", 0},
        {"array_get(-6, &arr5)", 0},
    });
    // Adds to the array in place: the first element becomes 10 - 11 = -1, which needs the signed
    // element type, and the last 50 - 11 = 39.
    EXPECT_EQ(0, Evaluate("array_add(-11, &arr5)"));
    ExpectRows({{"array_get(0, &arr5)", -1}, {"array_get(-1, &arr5)", 39}});

    const std::vector<BYTE> before = map.GetVariableBytes(L"arr5");
    ExpectThrowText("array_add(1, &scalar)", "Could not lookup array while evaluating array_add function");
    ExpectThrowText("array_add(1, &p)", "Could not lookup array while evaluating array_add function");
    EXPECT_EQ(before, map.GetVariableBytes(L"arr5")) << "nothing changed";
    ExpectThrowText("array_get(1, &scalar)", "Could not lookup array while evaluating array_get function");

    auto outside = Parse("array_get(0, &arr5)");
    try {
        outside->Evaluate();
        FAIL() << "an array is reached only while its map evaluates";
    } catch (const CLinkError&) {
    }
}

TEST_F(SensorFunctionsTest, Ipol)
{
    // The 17 points stand 4096 apart, from 0 to 65536. Input 6144 lies halfway between points 1
    // and 2, giving (10 + 40) / 2 = 25; inputs outside the span take the value of the nearest end.
    ExpectRows({
        {"ipol(0, &curve17)", 0},
        {"ipol(-5, &curve17)", 0},
        {"ipol(4096, &curve17)", 10},
        {"ipol(6144, &curve17)", 25},
        {"ipol(61440 + 1024, &curve17)", 2250 + (2560 - 2250) * 0.25},
        {"ipol(65535, &curve17)", 2250 + (2560 - 2250) * (4095.0 / 4096)},
        {"ipol(65536, &curve17)", 2560},
        {"ipol(70000, &curve17)", 2560},
    });
    ExpectThrowText("ipol(1, &fine65)", "Array referenced from ipol has incorrect length");
    ExpectThrowText("ipol(1, &arr5)", "Array referenced from ipol has incorrect length");
    ExpectThrowText("ipol(1, &scalar)", "Could not lookup array while evaluating ipol function");
}

TEST_F(SensorFunctionsTest, IpolRev)
{
    // Finds the input for a value: 250 lies halfway between 200 at 8192 and 300 at 12288, giving
    // 10240. On a flat stretch the middle is returned, 2048 for 0 to 4096. Values outside the
    // array give 0 rather than the nearest end. With 65 points the spacing is 1024, so 15 gives
    // 1536.
    ExpectRows({
        {"ipolrev(0, &rising17)", 0},
        {"ipolrev(250, &rising17)", 10240},
        {"ipolrev(1600, &rising17)", 65536},
        {"ipolrev(-1, &rising17)", 0},
        {"ipolrev(1601, &rising17)", 0},
        {"ipolrev(0, &flat17)", 2048},
        {"ipolrev(50, &flat17)", 6144},
        {"ipolrev(15, &fine65)", 1536},
        {"ipolrev(640, &fine65)", 65536},
        {"ipolrev(ipol(6144, &curve17), &curve17)", 6144},
    });
    ExpectThrowText("ipolrev(1, &arr5)", "Array referenced from ipolrev has incorrect length");
    ExpectThrowText("ipolrev(1, &scalar)", "Could not lookup array while evaluating ipolrev function");
}
