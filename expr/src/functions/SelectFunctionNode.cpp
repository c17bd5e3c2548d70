/*
 * Picks one branch by the sign of a selector.
 */
#include "expr/src/functions/SelectFunctionNode.h"

namespace Expr {

double SelectFunctionNode::DoEvaluate()
{
    const double selector = EvaluateArgument(0);
    if (selector < 0.0)
        return EvaluateArgument(1);
    // The count includes the selector, so fewer than 4 means that d was left out.
    if (selector == 0.0 || GetArgumentCount() < 4)
        return EvaluateArgument(2);
    return EvaluateArgument(3);
}

} // namespace Expr
