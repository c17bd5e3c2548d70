/*
 * Keeps one function list for the whole process and fills it on request. InitExpressionFunctions
 * takes the list from GetExpressionFunctions, adds the built-ins and hands it to
 * AddOwnExprFunctions; fetching the list alone does not fill it, so initialisation must come
 * before the first expression is parsed against it.
 */
#include "sensorlink/SensorFunctions.h"

#include "sensorlink/SensorFunctionNodes.h"

#include "expr/include/expr/FunctionList.h"

#include <mutex>

Expr::FunctionList& GetExpressionFunctions()
{
    static Expr::FunctionList functions;
    return functions;
}

void InitExpressionFunctions()
{
    static std::once_flag filled;
    // Callers arriving during the first fill wait here until it has finished.
    std::call_once(filled, [] {
        Expr::FunctionList& functions = GetExpressionFunctions();
        functions.AddDefaultFunctions();
        AddOwnExprFunctions(functions);
    });
}

void AddOwnExprFunctions(Expr::FunctionList& functions)
{
    functions.Add(std::make_unique<FunctionAndOrFactory>());
    functions.Add(std::make_unique<FunctionXOrFactory>());
    functions.Add(std::make_unique<FunctionShiftFactory>());
    functions.Add(std::make_unique<FunctionArrayAddFactory>());
    functions.Add(std::make_unique<FunctionArrayGetFactory>());
    functions.Add(std::make_unique<FunctionIpolFactory>());
    functions.Add(std::make_unique<FunctionIpolRevFactory>());
    functions.Add(std::make_unique<FunctionTcfFactory>());
    functions.Add(std::make_unique<FunctionAAsDGetFactory>());
    functions.Add(std::make_unique<FunctionAAsDSetFactory>());
    functions.Add(std::make_unique<FunctionSwapFactory>());
    functions.Add(std::make_unique<FunctionEndianconvFactory>());
    functions.Add(std::make_unique<FunctionSwitchFactory>());
}
