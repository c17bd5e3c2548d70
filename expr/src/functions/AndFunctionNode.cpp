/*
 * Computes a logical and as exactly 1 or 0; a NaN operand counts as true.
 */
#include "expr/src/functions/AndFunctionNode.h"

namespace Expr {

double AndFunctionNode::DoEvaluate()
{
    if (EvaluateArgument(0) == 0.0)
        return 0.0;
    return EvaluateArgument(1) != 0.0 ? 1.0 : 0.0;
}

} // namespace Expr
