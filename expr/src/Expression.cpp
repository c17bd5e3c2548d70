#include "expr/include/expr/Expression.h"

#include "expr/src/Parser.h"
#include "expr/include/expr/Exceptions.h"
#include "expr/include/expr/Node.h"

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

// The countdown is never reset by Parse or Evaluate: it spans every evaluation of this expression.
void Expression::TestAbortNow(bool force)
{
    if (!force)
        m_abortCountdown = kAbortInterval;
    if (DoTestAbort())
        throw AbortException();
}

} // namespace Expr
