/*
 * Raises the left operand to the right one, evaluated in that order, and turns a failure reported
 * by MathCall::Power into a MathException.
 */
#include "expr/src/nodes/ExponentNode.h"

#include "expr/src/MathCall.h"
#include "expr/include/expr/Exceptions.h"

namespace Expr {

double ExponentNode::DoEvaluate()
{
    const double base = Left().Evaluate();
    const double exponent = Right().Evaluate();
    double power;
    if (!MathCall::Power(base, exponent, power))
        throw MathException("^");
    return power;
}

} // namespace Expr
