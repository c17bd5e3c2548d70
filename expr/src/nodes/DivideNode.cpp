#include "nodes/DivideNode.h"

#include "expr/Exceptions.h"

namespace Expr {

void DivideNode::OnOperandsParsed(Node& left, Node& right)
{
    double dividend;
    double divisor;
    if (ConstantOperands(left, right, dividend, divisor) && divisor != 0.0)
        SetFolded(dividend / divisor, left, right);
}

double DivideNode::DoEvaluate()
{
    const double right = Right().Evaluate();
    if (right == 0.0)
        throw DivideByZeroException();
    return Left().Evaluate() / right;
}

} // namespace Expr
