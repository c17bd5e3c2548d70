/*
 * Draws a number between two bounds, which are evaluated before the seed advances.
 */
#include "expr/src/functions/RandomFunctionNode.h"

#include "expr/src/functions/RandomGenerator.h"

namespace Expr {

double RandomFunctionNode::DoEvaluate()
{
    const double low = EvaluateArgument(0);
    const double high = EvaluateArgument(1);
    // With bounds 10 and 20, a raw 0 gives 10 and a raw 1 gives 20.
    return RandomGenerator::Step(Reference(0)) * (high - low) + low;
}

} // namespace Expr
