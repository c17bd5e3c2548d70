#include "nodes/ExponentNode.h"

#include "MathCall.h"
#include "expr/Exceptions.h"

#include <cmath>

namespace Expr {

namespace {

double Power(double base, double exponent)
{
    return std::pow(base, exponent);
}

} // namespace

void ExponentNode::OnOperandsParsed(Node& left, Node& right)
{
    double base;
    double exponent;
    double power;
    if (ConstantOperands(left, right, base, exponent) && MathCall::Binary(Power, base, exponent, power))
        SetFolded(power, left, right);
}

double ExponentNode::DoEvaluate()
{
    const double base = Left().Evaluate();
    const double exponent = Right().Evaluate();
    double power;
    if (!MathCall::Binary(Power, base, exponent, power))
        throw MathException("^");
    return power;
}

} // namespace Expr
