/*
 * Limits a value to two bounds; a NaN value fails both comparisons and passes through unchanged.
 */
#include "expr/src/functions/ClipFunctionNode.h"

namespace Expr {

double ClipFunctionNode::DoEvaluate()
{
    const double value = EvaluateArgument(0);
    const double low = EvaluateArgument(1);
    const double high = EvaluateArgument(2);
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

} // namespace Expr
