/*
 * Evaluates the condition, then exactly one branch, so the other branch's side effects never
 * happen.
 */
#include "expr/src/functions/IfFunctionNode.h"

namespace Expr {

double IfFunctionNode::DoEvaluate()
{
    return EvaluateArgument(0) != 0.0 ? EvaluateArgument(1) : EvaluateArgument(2);
}

} // namespace Expr
