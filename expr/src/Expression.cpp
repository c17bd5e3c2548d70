#include "expr/Expression.h"

#include "Parser.h"
#include "expr/Exceptions.h"
#include "expr/Node.h"

namespace Expr {

Expression::Expression() = default;
Expression::~Expression() = default;

void Expression::Parse(const std::string& text)
{
    m_root.reset();
    Parser parser(this);
    m_root = parser.Parse(text);
}

double Expression::Evaluate()
{
    if (m_root == nullptr)
        throw EmptyExpressionException();
    return m_root->Evaluate();
}

bool Expression::DoTestAbort()
{
    return false;
}

void Expression::CountEvaluationsPastZero(std::int32_t nodes)
{
    // The countdown reaches zero within these nodes: the node after that consults DoTestAbort.
    while (nodes > m_abortCountdown) {
        nodes -= m_abortCountdown + 1;
        m_abortCountdown = 0;
        TestAbortNow(false);
    }
    m_abortCountdown -= nodes;
}

// The countdown is never reset by Parse or Evaluate: it spans every evaluation of this expression.
void Expression::TestAbortNow(bool force)
{
    if (!force)
        m_abortCountdown = kAbortInterval;
    if (DoTestAbort())
        throw AbortException();
}

} // namespace Expr
