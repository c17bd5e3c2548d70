#include "functions/RandomizeFunctionNode.h"

#include "functions/RandomGenerator.h"

namespace Expr {

double RandomizeFunctionNode::DoEvaluate()
{
    Reference(0) = RandomGenerator::NewSeed();
    return 0.0;
}

} // namespace Expr
