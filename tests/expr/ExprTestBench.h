// A value list with E, PI and the variables x and y, the built-in functions, and an expression bound
// to both: what the memory map gives every get and set expression.
#pragma once

#include "expr/include/expr/Exceptions.h"
#include "expr/include/expr/Expression.h"
#include "expr/include/expr/FunctionList.h"
#include "expr/include/expr/ValueList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

class ExprTestBench
{
public:
    ExprTestBench()
    {
        values.AddDefaultValues();
        values.Add("x", 0.0, false);
        values.Add("y", 0.0, false);
        functions.AddDefaultFunctions();
        expression.SetValueList(&values);
        expression.SetFunctionList(&functions);
    }

    double Evaluate(const std::string& text)
    {
        expression.Parse(text);
        return expression.Evaluate();
    }

    // The exception parsing and evaluating the text raises, or none.
    std::optional<Expr::Exception> Failure(const std::string& text)
    {
        try {
            Evaluate(text);
        } catch (const Expr::Exception& failure) {
            return failure;
        }
        return std::nullopt;
    }

    double& Value(const std::string& name)
    {
        double* address = values.GetAddress(name);
        if (address == nullptr)
            throw std::runtime_error("no value " + name);
        return *address;
    }

    Expr::ValueList values;
    Expr::FunctionList functions;
    Expr::Expression expression;
};
