/*
 * Computes a logical or as exactly 1 or 0; a NaN operand counts as true.
 */
#include "expr/src/functions/OrFunctionNode.h"

namespace Expr {

double OrFunctionNode::DoEvaluate()
{
    if (EvaluateArgument(0) != 0.0)
        return 1.0;
    return EvaluateArgument(1) != 0.0 ? 1.0 : 0.0;
}

} // namespace Expr
