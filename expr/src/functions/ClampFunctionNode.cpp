/*
 * Wraps a value into an interval by the remainder of its distance from low.
 */
#include "expr/src/functions/ClampFunctionNode.h"

#include <cmath>

namespace Expr {

double ClampFunctionNode::DoEvaluate()
{
    const double value = EvaluateArgument(0);
    const double low = EvaluateArgument(1);
    const double high = EvaluateArgument(2);
    if (low == high)
        return low;
    const double offset = std::fmod(value - low, high - low);
    // fmod keeps the dividend's sign: -10 in 0..360 leaves -10, and adding high gives 350.
    return offset < 0.0 ? offset + high : offset + low;
}

} // namespace Expr
