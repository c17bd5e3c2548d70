/*
 * Converts polar coordinates to rectangular ones, reading both inputs before either output is
 * written, so an output may name an input variable.
 */
#include "expr/src/functions/Pol2RectFunctionNode.h"

#include "expr/src/MathCall.h"
#include "expr/src/functions/Routines.h"
#include "expr/include/expr/Exceptions.h"

namespace Expr {

double Pol2RectFunctionNode::DoEvaluate()
{
    const double radius = EvaluateArgument(0);
    const double angle = EvaluateArgument(1);
    double cosine;
    double sine;
    const bool cosineOk = MathCall::Unary(Routines::Cos, angle, cosine);
    const bool sineOk = MathCall::Unary(Routines::Sin, angle, sine);
    if (!cosineOk || !sineOk)
        throw MathException(GetName());
    const double x = cosine * radius;
    // If both references name one variable, it ends up holding y, while the local x is still
    // returned.
    Reference(0) = x;
    Reference(1) = sine * radius;
    return x;
}

} // namespace Expr
