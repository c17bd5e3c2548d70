/*
 * Draws the next number; Step updates the caller's seed in place through the reference.
 */
#include "expr/src/functions/RandFunctionNode.h"

#include "expr/src/functions/RandomGenerator.h"

namespace Expr {

double RandFunctionNode::DoEvaluate()
{
    return RandomGenerator::Step(Reference(0));
}

} // namespace Expr
