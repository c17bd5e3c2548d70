// The process-wide animation-parameter sets and the themes that hand out the one without animation.
#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"

#include <gtest/gtest.h>

namespace {

TEST(HolderAnimationTest, FiveStandardSets)
{
    const struct
    {
        int index;
        int steps;
        int time;
    } rows[] = {{0, 0, 0}, {1, 5, 40}, {2, 6, 40}, {3, 7, 40}, {4, 4, 80}};
    for (const auto& row : rows) {
        const CVzAnimationParameters* pSet = CVzAnimationParameters::GetStandardSet(row.index);
        // Must be an ASSERT, as the next lines dereference the pointer.
        ASSERT_NE(pSet, nullptr) << row.index;
        EXPECT_EQ(pSet->GetStepCount(), row.steps) << row.index;
        EXPECT_EQ(pSet->GetStepTime(), row.time) << row.index;
    }
    // Valid indexes run from 0 to kStandardSetCount - 1; the values just outside both ends give
    // null instead of reading past the sets.
    EXPECT_EQ(CVzAnimationParameters::GetStandardSet(-1), nullptr);
    EXPECT_EQ(CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kStandardSetCount), nullptr);
}

TEST(HolderAnimationTest, ClassicAndFlatThemesDoNotAnimate)
{
    CVzPaintManager base;
    CVzPaintManagerXP xp;
    CVzPaintManager object; // any object; the answer does not depend on its class here
    // The checks below compare addresses, so a theme has to hand out this shared set itself; a
    // copy with equal values would fail.
    CVzAnimationParameters* pNone = CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kNoAnimation);
    // The cast gives both list elements the same pointer type, without which the type of the
    // braced list cannot be deduced.
    for (CVzPaintManager* pTheme : {&base, static_cast<CVzPaintManager*>(&xp)}) {
        EXPECT_EQ(pTheme->GetAnimationParameters(0, nullptr, nullptr, 0), pNone);
        EXPECT_EQ(pTheme->GetAnimationParameters(1, &object, nullptr, 0), pNone);
    }
}

} // namespace
