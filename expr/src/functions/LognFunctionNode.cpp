/*
 * Computes a logarithm to any base as the quotient of two natural logarithms, so 8 to the base 2
 * is ln 8 / ln 2 = 3.
 */
#include "expr/src/functions/LognFunctionNode.h"

#include "expr/src/MathCall.h"
#include "expr/src/functions/Routines.h"
#include "expr/include/expr/Exceptions.h"

namespace Expr {

double LognFunctionNode::DoEvaluate()
{
    double baseLog;
    const bool baseOk = MathCall::Unary(Routines::Ln, EvaluateArgument(1), baseLog);
    if (baseLog == 0.0)
        throw MathException(GetName());
    double valueLog;
    const bool valueOk = MathCall::Unary(Routines::Ln, EvaluateArgument(0), valueLog);
    // A base that failed with a non-zero result is reported only here, after the value's side
    // effects.
    if (!baseOk || !valueOk)
        throw MathException(GetName());
    return valueLog / baseLog;
}

} // namespace Expr
