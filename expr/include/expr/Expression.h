// One expression text and the node tree parsed from it. The memory map builds one per get and set
// expression of the device database, binds it to the map's value list and the global function list,
// parses it once and evaluates it whenever a value is read or written:
//
//     Expr::Expression expression;
//     expression.SetValueList(&values);
//     expression.SetFunctionList(&functions);
//     expression.Parse("x = raw * 0.1");   // throws an Expr::Exception kind on bad text
//     double result = expression.Evaluate();
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Expr {

class FunctionList;
class Node;
class ValueList;

class Expression
{
public:
    // Node evaluations between two consultations of DoTestAbort.
    static constexpr std::int32_t kAbortInterval = 200000;

    Expression();
    virtual ~Expression();
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;

    // Neither list is owned; both must outlive every tree parsed against them.
    void SetValueList(ValueList* valueList) { m_valueList = valueList; }
    void SetFunctionList(FunctionList* functionList) { m_functionList = functionList; }
    ValueList* GetValueList() const { return m_valueList; }
    FunctionList* GetFunctionList() const { return m_functionList; }

    // Replaces the tree. On failure the expression is left empty and the exception passes on; names
    // the parse added to the value list before the failure stay there.
    void Parse(const std::string& text);
    // EmptyExpressionException when nothing is parsed. May write variables of the value list.
    double Evaluate();

    // Called before every node evaluation with force false: counts down and consults DoTestAbort
    // once every kAbortInterval + 1 calls; with force true consults it at once. AbortException when
    // DoTestAbort answers true.
    void TestAbort(bool force)
    {
        if (!force && m_abortCountdown > 0) {
            --m_abortCountdown;
            return;
        }
        TestAbortNow(force);
    }

protected:
    // Override to stop long evaluations; the base never aborts.
    virtual bool DoTestAbort();

private:
    friend class Node;

    // Whether nodes TestAbort(false) calls would all pass without consulting DoTestAbort.
    bool CountdownCovers(std::int32_t nodes) const { return m_abortCountdown >= nodes; }
    // What nodes such calls do, at once.
    void CountNodes(std::int32_t nodes) { m_abortCountdown -= nodes; }
    void TestAbortNow(bool force);

    ValueList* m_valueList = nullptr;
    FunctionList* m_functionList = nullptr;
    std::unique_ptr<Node> m_root;
    std::int32_t m_abortCountdown = kAbortInterval;
};

} // namespace Expr
