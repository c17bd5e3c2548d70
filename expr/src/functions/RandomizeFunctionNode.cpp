/*
 * Reseeds the caller's variable; the new seed is passed back only through the reference.
 */
#include "expr/src/functions/RandomizeFunctionNode.h"

#include "expr/src/functions/RandomGenerator.h"

namespace Expr {

double RandomizeFunctionNode::DoEvaluate()
{
    Reference(0) = RandomGenerator::NewSeed();
    return 0.0;
}

} // namespace Expr
