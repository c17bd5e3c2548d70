#include "functions/RandFunctionNode.h"

#include "functions/RandomGenerator.h"

namespace Expr {

double RandFunctionNode::DoEvaluate()
{
    return RandomGenerator::Step(Reference(0));
}

} // namespace Expr
