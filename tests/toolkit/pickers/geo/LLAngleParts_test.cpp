// The part accessors of a latitude or longitude: each reads its part of the split, and each setter
// replaces one part, keeps the sign, normalises when asked and answers the old part.
#include "toolkit/pickers/VzLLAngleParts.h"
#include "toolkit/pickers/VzLLAngles.h"

#include <gtest/gtest.h>

namespace {

using namespace VzLL;

// 12 degrees 34 minutes 56.25 seconds south / west.
constexpr double kValue = -(12 * 3600.0 + 34 * 60.0 + 56.25);

// The latitude calls get -45296.25 seconds and the longitude calls the same amount positive, so
// both signs are read. The sign comes back on its own and the other parts are magnitudes:
// -45296.25 gives -1, 12, 34, 56 and 0.25.
TEST(LLAngleParts, GettersReadTheirPartOfTheSplit)
{
    EXPECT_EQ(-1, GetLatitudeSign(kValue));
    EXPECT_EQ(12, GetLatitudeDegrees(kValue));
    EXPECT_EQ(34, GetLatitudeMinutes(kValue));
    EXPECT_EQ(56, GetLatitudeSecondsPart(kValue));
    // A quarter has an exact binary form, so splitting it off the whole seconds loses nothing.
    EXPECT_DOUBLE_EQ(0.25, GetLatitudeFraction(kValue));
    EXPECT_EQ(1, GetLongitudeSign(-kValue));
    EXPECT_EQ(12, GetLongitudeDegrees(-kValue));
    EXPECT_EQ(34, GetLongitudeMinutes(-kValue));
    EXPECT_EQ(56, GetLongitudeSecondsPart(-kValue));
    EXPECT_DOUBLE_EQ(0.25, GetLongitudeFraction(-kValue));
    // Degrees wrap at 91 and 181.
    EXPECT_EQ(0, GetLatitudeDegrees(91 * 3600.0));
    // 90 lies below the longitude wrap at 181 and is read back whole, while the latitude above has
    // reached its wrap and starts again at 0.
    EXPECT_EQ(90, GetLongitudeDegrees(90 * 3600.0));
}

TEST(LLAngleParts, SettersReplaceOnePart)
{
    const struct
    {
        const char* name;
        double value;
        // Lambdas without captures convert to this plain function pointer. The double() casts in
        // the rows give the setters of whole parts the same return type as the fraction setters.
        double (*set)(double&);
        // oldPart is what the setter must return, without a sign; expected is the signed total in
        // seconds that it must leave behind.
        double oldPart, expected;
    } rows[] = {
        {"latitude degrees", kValue,
         [](double& v) { return double(SetLatitudeDegrees(v, 45, false, false)); }, 12,
         -(45 * 3600.0 + 34 * 60.0 + 56.25)},
        {"latitude minutes", kValue,
         [](double& v) { return double(SetLatitudeMinutes(v, 0, false, false)); }, 34,
         -(12 * 3600.0 + 56.25)},
        {"latitude seconds", kValue,
         [](double& v) { return double(SetLatitudeSecondsPart(v, 1, false, false)); }, 56,
         -(12 * 3600.0 + 34 * 60.0 + 1.25)},
        {"latitude fraction", kValue, [](double& v) { return SetLatitudeFraction(v, 0.5, false, false); }, 0.25,
         -(12 * 3600.0 + 34 * 60.0 + 56.5)},
        {"same part leaves the value", kValue,
         [](double& v) { return double(SetLatitudeMinutes(v, 34, true, false)); }, 34, kValue},
        {"longitude degrees", -kValue,
         [](double& v) { return double(SetLongitudeDegrees(v, 170, false, false)); }, 12,
         170 * 3600.0 + 34 * 60.0 + 56.25},
        {"longitude minutes", -kValue,
         [](double& v) { return double(SetLongitudeMinutes(v, 59, false, false)); }, 34,
         12 * 3600.0 + 59 * 60.0 + 56.25},
        {"longitude seconds", -kValue,
         [](double& v) { return double(SetLongitudeSecondsPart(v, 0, false, false)); }, 56,
         12 * 3600.0 + 34 * 60.0 + 0.25},
        {"longitude fraction", -kValue, [](double& v) { return SetLongitudeFraction(v, 0, false, false); }, 0.25,
         12 * 3600.0 + 34 * 60.0 + 56},
        // 100 degrees south is out of range: normalised it wraps to 80 degrees north.
        {"latitude normalised", kValue,
         [](double& v) { return double(SetLatitudeDegrees(v, 100, true, false)); }, 12,
         324000.0 * 2 - (100 * 3600.0 + 34 * 60.0 + 56.25)},
        // The split counts zero as southern or western, as its text shows it, and the sign is kept.
        {"zero keeps the split's sign", 0.0,
         [](double& v) { return double(SetLatitudeDegrees(v, 10, false, false)); }, 0, -10 * 3600.0},
        {"zero longitude", 0.0, [](double& v) { return double(SetLongitudeMinutes(v, 30, false, false)); }, 0,
         -30 * 60.0},
    };
    for (const auto& row : rows) {
        // The setters write through a reference, so each row works on its own copy of the constant
        // table entry.
        double value = row.value;
        // This expectation also makes the change, so it has to run before the check of value
        // below.
        EXPECT_DOUBLE_EQ(row.oldPart, row.set(value)) << row.name;
        // In the normalised row the raw total is -362096.25; one latitude period of 648000 added
        // gives 285903.75, which is 79:25:03.75 north.
        EXPECT_DOUBLE_EQ(row.expected, value) << row.name;
    }
}

} // namespace

namespace {

// Covers the options that the setters above pass on: the first flag normalises into the range, the
// second decides which end of the range stands for the point where both ends meet.
TEST(LLAngles, MakeSplitAssignAndAddWithTheirOptions)
{
    const double kDegree = 3600.0;
    AngleParts parts;
    parts.nSign = -1;
    parts.nDegrees = 100;
    parts.nMinutes = 30;
    parts.dFraction = 0.5;
    // The seconds part is left at its default, which has to count as 0 for this total of -361800.5
    // to come out.
    const double dRaw = -(100 * kDegree + 30 * 60 + 0.5);
    EXPECT_DOUBLE_EQ(dRaw, MakeLatitudeSeconds(parts));
    // 648000 seconds are 180 degrees, the period by which a latitude wraps: -361800.5 becomes
    // 286199.5, or 79:29:59.5 north.
    EXPECT_DOUBLE_EQ(648000.0 + dRaw, MakeLatitudeSeconds(parts, true, false)) << "100 S wraps to 80 N";
    EXPECT_DOUBLE_EQ(dRaw, MakeLongitudeSeconds(parts, true, false)) << "inside the longitude range";
    parts.nDegrees = 180;
    parts.nMinutes = 0;
    parts.dFraction = 0;
    // 180 west and 180 east are the same meridian. With the lower bound included -180 stays as it
    // is; with it excluded the same parts give +180.
    EXPECT_DOUBLE_EQ(-648000.0, MakeLongitudeSeconds(parts, true, false));
    EXPECT_DOUBLE_EQ(648000.0, MakeLongitudeSeconds(parts, true, true)) << "the lower bound excluded";

    // Splitting normalises first when asked: 190 degrees east is 170 west.
    const AngleParts east = SplitLongitudeSeconds(190 * kDegree, true, false);
    // 190 - 360 = -170, so the sign turns and the degrees are those of the wrapped value.
    EXPECT_EQ(-1, east.nSign);
    EXPECT_EQ(170, east.nDegrees);
    // The unnormalised split takes the degrees modulo 181, and 190 - 181 = 9.
    EXPECT_EQ(9, SplitLongitudeSeconds(190 * kDegree).nDegrees) << "without normalising, 190 wraps at 181";
    EXPECT_EQ(1, SplitLatitudeSeconds(-324000.0, true, true).nSign) << "90 S becomes 90 N";

    double dTarget = 0;
    AssignLatitudeSeconds(dTarget, 100 * kDegree, false, false);
    EXPECT_DOUBLE_EQ(100 * kDegree, dTarget);
    // The same input as before, now normalised: 100 - 180 = -80. The earlier call stored it beyond
    // the pole unchanged.
    AssignLatitudeSeconds(dTarget, 100 * kDegree, true, false);
    EXPECT_DOUBLE_EQ(-80 * kDegree, dTarget) << "100 N wraps to 80 S";
    AssignLongitudeSeconds(dTarget, -180 * kDegree, true, true);
    EXPECT_DOUBLE_EQ(180 * kDegree, dTarget);

    const struct {
        // All three are seconds. The rows cross the date line in both directions, land exactly on
        // 180, which stays positive, and add two full turns, which change nothing.
        double value, delta, expected;
    } sums[] = {
        {170 * kDegree, 5 * kDegree, 175 * kDegree},
        {170 * kDegree, 20 * kDegree, -170 * kDegree},
        {-170 * kDegree, -20 * kDegree, 170 * kDegree},
        {0, 180 * kDegree, 180 * kDegree},
        {10 * kDegree, 720 * kDegree, 10 * kDegree},
    };
    for (const auto& sum : sums) {
        // The sum is written back into its first argument, hence the copy.
        double d = sum.value;
        AddLongitudeSeconds(d, sum.delta);
        EXPECT_DOUBLE_EQ(sum.expected, d) << sum.value / kDegree << " + " << sum.delta / kDegree;
    }
}

} // namespace
