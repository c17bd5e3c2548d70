/*
 * Divides the operands, divisor first; a NaN divisor passes the zero check and makes the quotient
 * NaN.
 */
#include "expr/src/nodes/DivideNode.h"

#include "expr/include/expr/Exceptions.h"

namespace Expr {

double DivideNode::DoEvaluate()
{
    const double right = Right().Evaluate();
    if (right == 0.0)
        throw DivideByZeroException();
    return Left().Evaluate() / right;
}

} // namespace Expr
