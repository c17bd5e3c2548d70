// Turns the text of one expression into its node tree: the tokenizer cuts the text, then the region
// parser picks, for every range of tokens, the operator that binds loosest and lets the matching node
// parse its sub-ranges. Names not yet in the value list are added to it as variables of value 0.
// Lives for one Expression::Parse.
#pragma once

#include "expr/src/Token.h"

#include <memory>
#include <string>
#include <vector>

namespace Expr {

class Expression;
class Node;
class ValueList;

class Parser
{
public:
    // Real expressions nest a handful of levels; this bound keeps a pathological text from exhausting
    // the stack of the thread that parses or evaluates it (the tree is never deeper than the parse).
    static constexpr int kMaxNestingDepth = 256;

    // NullPointerException "Parser::Parser" for a null expression.
    explicit Parser(Expression* expression);

    // The tree of the whole text, owned by the caller; EmptyExpressionException when the text has no
    // tokens.
    std::unique_ptr<Node> Parse(const std::string& text);
    void Tokenize(const std::string& text);
    // The node of the tokens first..last (inclusive).
    std::unique_ptr<Node> ParseRegion(int first, int last);

    Expression* GetExpression() const { return m_expression; }
    const Token& GetToken(int index) const { return m_tokens[index]; }
    std::int32_t StartOf(int index) const { return m_tokens[index].start; }
    std::int32_t EndOf(int index) const { return m_tokens[index].end; }

    // The expression's value list; NoValueListException at the name token when there is none.
    ValueList& RequireValueList(int nameIndex) const;
    // The address of the name token's value, added as a variable of value 0 when absent.
    double* AddressOf(int nameIndex) const;

private:
    std::unique_ptr<Node> ParseFunctionCall(int first, int last, int opening);
    std::unique_ptr<Node> ParseSingleToken(int index);

    Expression* m_expression;
    std::vector<Token> m_tokens;
    int m_depth = 0;
};

} // namespace Expr
