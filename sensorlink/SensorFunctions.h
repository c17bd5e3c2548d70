// The 13 expression functions the device database's get and set expressions use besides the
// built-ins: bit and byte manipulation (and_or, xor, shift, swap, endianconv), a multi-way choice
// (switch), the memory map's array variables (array_add, array_get), table interpolation (ipol,
// ipolrev) and three conversion formulas (tcf, AAsD_get, AAsD_set). The link fills the one
// process-wide function list with the built-ins and these when it starts.
//
// The array functions reach the array variables of the memory map that is evaluating the
// expression (CDeviceMmAny::GetEvaluatingMap); outside such an evaluation they find no array.
// Failures inside the functions are thrown as CLinkError texts.
#pragma once

namespace Expr {
class FunctionList;
}

// The process-wide function list every memory-map expression is parsed against.
Expr::FunctionList& GetExpressionFunctions();

// Fills the process-wide list with the built-ins and then the sensor functions; later calls do
// nothing.
void InitExpressionFunctions();

// Registers the 13 sensor functions with the list, in the order and_or, xor, shift, array_add,
// array_get, ipol, ipolrev, tcf, AAsD_get, AAsD_set, swap, endianconv, switch.
void AddOwnExprFunctions(Expr::FunctionList& functions);
