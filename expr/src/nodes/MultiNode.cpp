/*
 * Splits a token region into statements at its top-level semicolons, owns one parsed node per
 * statement and evaluates them in source order.
 */
#include "expr/src/nodes/MultiNode.h"

#include "expr/src/Parser.h"
#include "expr/include/expr/Exceptions.h"

namespace Expr {

// A final ";" adds no statement; an empty statement anywhere else is a syntax error at its ";".
void MultiNode::Parse(Parser& parser, int first, int last, int selector)
{
    // A region of a single token, such as a lone ";", is rejected here, without a position.
    if (first >= last)
        throw SyntaxException();
    int depth = 0;
    int statementStart = first;
    for (int i = first; i <= last; ++i) {
        const std::int32_t kind = parser.GetToken(i).kind;
        // Semicolons between an opening and a closing token are skipped, as they belong to a
        // nested region.
        if (kind == Token::kOpen) {
            ++depth;
        } else if (kind == Token::kClose) {
            --depth;
        } else if (kind == Token::kSemicolon && depth == 0) {
            if (statementStart == i)
                throw SyntaxException({}, parser.StartOf(statementStart), parser.EndOf(i));
            m_statements.push_back(parser.ParseRegion(statementStart, i - 1));
            statementStart = i + 1;
        }
    }
    // After a final ";" statementStart is last + 1 and nothing is left; in a region 0..2 split at
    // 1, this parses 2..2.
    if (statementStart <= last)
        m_statements.push_back(parser.ParseRegion(statementStart, last));
    // The operation is given plain pointers; m_statements remains the owner.
    std::vector<Node*> statements;
    for (const auto& statement : m_statements)
        statements.push_back(statement.get());
    SetOperation(Operation::kStatements, std::move(statements));
}

double MultiNode::DoEvaluate()
{
    double result = 0.0;
    for (const auto& statement : m_statements)
        result = statement->Evaluate();
    return result;
}

} // namespace Expr
