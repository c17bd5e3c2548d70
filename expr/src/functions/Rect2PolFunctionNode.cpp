/*
 * Converts rectangular coordinates to polar ones, reading both inputs before either output is
 * written.
 */
#include "expr/src/functions/Rect2PolFunctionNode.h"

#include "expr/src/MathCall.h"
#include "expr/src/functions/Routines.h"
#include "expr/include/expr/Exceptions.h"

namespace Expr {

double Rect2PolFunctionNode::DoEvaluate()
{
    const double x = EvaluateArgument(0);
    const double y = EvaluateArgument(1);
    double radius;
    double angle;
    const bool radiusOk = MathCall::Unary(Routines::Sqrt, y * y + x * x, radius);
    const bool angleOk = MathCall::Binary(Routines::Atan2, y, x, angle);
    if (!radiusOk || !angleOk)
        throw MathException(GetName());
    // atan2 answers in -pi..pi; a full turn is added to negative angles, so the point (0, -1) goes
    // from -pi/2 to 3 pi/2.
    if (angle < 0.0)
        angle += 2.0 * Routines::kPi;
    Reference(0) = radius;
    Reference(1) = angle;
    return radius;
}

} // namespace Expr
