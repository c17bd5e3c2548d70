#include "nodes/ExponentNode.h"

#include "MathCall.h"
#include "expr/Exceptions.h"

#include <cmath>

namespace Expr {

double ExponentNode::DoEvaluate()
{
    const double base = Left().Evaluate();
    const double exponent = Right().Evaluate();
    double power;
    if (!MathCall::Binary([](double x, double y) { return std::pow(x, y); }, base, exponent, power))
        throw MathException("^");
    return power;
}

} // namespace Expr
