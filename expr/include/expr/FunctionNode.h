// The base of every function an expression can call: the 42 built-ins and the functions the sensor
// link registers. A derived class implements DoEvaluate, reading its value arguments with
// EvaluateArgument in the order its definition states and its "&" references with Reference; the
// call's shape is parsed and checked here against the limits its factory set.
#pragma once

#include "expr/include/expr/Node.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Expr {

class FunctionFactory;

class FunctionNode : public Node
{
public:
    // A limit that is not checked.
    static constexpr std::int32_t kNoLimit = -1;

    explicit FunctionNode(Expression* expression);
    ~FunctionNode() override;

    // The limits a call is checked against when it is parsed; kNoLimit leaves one unchecked.
    void SetArgumentCount(std::int32_t minArguments, std::int32_t maxArguments, std::int32_t minReferences,
                          std::int32_t maxReferences);
    // The name the factory that created this node answers.
    std::string GetName() const;
    // Set by FunctionList::Create.
    void SetFactory(const FunctionFactory* factory) { m_factory = factory; }

    // The call rule: arguments between the parentheses, "&name" references, then the count checks.
    void Parse(Parser& parser, int first, int last, int selector) final;

protected:
    // Called once the call is parsed and its counts checked; the built-ins that can run inside a
    // flat program declare themselves here.
    virtual void OnArgumentsParsed() {}
    // The argument nodes, in order.
    std::vector<Node*> ArgumentNodes() const;
    std::size_t GetArgumentCount() const { return m_arguments.size(); }
    double EvaluateArgument(std::size_t index) { return m_arguments[index]->Evaluate(); }
    std::size_t GetReferenceCount() const { return m_references.size(); }
    // The value-list value the index-th reference names.
    double& Reference(std::size_t index) { return *m_references[index]; }

private:
    void AddReference(Parser& parser, int ampersand, int end);
    void CheckCounts(Parser& parser, int opening, int closing) const;

    const FunctionFactory* m_factory = nullptr;
    std::int32_t m_minArguments = 0;
    std::int32_t m_maxArguments = 0;
    std::int32_t m_minReferences = 0;
    std::int32_t m_maxReferences = 0;
    std::vector<std::unique_ptr<Node>> m_arguments;
    std::vector<double*> m_references;
};

} // namespace Expr
