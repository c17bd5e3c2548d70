/*
 * Maps a value linearly between two ranges without limiting it, so values outside the source range
 * extrapolate.
 */
#include "expr/src/functions/RescaleFunctionNode.h"

namespace Expr {

double RescaleFunctionNode::DoEvaluate()
{
    const double value = EvaluateArgument(0);
    const double fromLow = EvaluateArgument(1);
    const double fromHigh = EvaluateArgument(2);
    const double toLow = EvaluateArgument(3);
    const double toHigh = EvaluateArgument(4);
    const double fromSpan = fromHigh - fromLow;
    if (fromSpan == 0.0)
        return toLow;
    // Mapping 5 from 0..10 onto 100..200 gives 100 * 5 / 10 + 100 = 150.
    return (toHigh - toLow) * (value - fromLow) / fromSpan + toLow;
}

} // namespace Expr
