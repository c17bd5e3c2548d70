/*
 * Sums a polynomial term by term, with a separate power for each term, and checks for failed
 * powers after the loop.
 */
#include "expr/src/functions/PolyFunctionNode.h"

#include "expr/src/MathCall.h"
#include "expr/src/functions/Routines.h"
#include "expr/include/expr/Exceptions.h"

namespace Expr {

double PolyFunctionNode::DoEvaluate()
{
    const double x = EvaluateArgument(0);
    const std::size_t coefficients = GetArgumentCount() - 1;
    double sum = 0.0;
    bool powersOk = true;
    for (std::size_t i = 0; i < coefficients; ++i) {
        const double coefficient = EvaluateArgument(i + 1);
        double power;
        // The exponent falls to 0: x = 2 with coefficients 3, 4, 5 uses 2, 1, 0 and gives 12 + 8 +
        // 5 = 25.
        powersOk &= MathCall::Binary(Routines::Pow, x, static_cast<double>(coefficients - 1 - i), power);
        sum += coefficient * power;
    }
    if (!powersOk)
        throw MathException(GetName());
    return sum;
}

} // namespace Expr
