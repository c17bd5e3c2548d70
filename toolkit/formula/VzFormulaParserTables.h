// The packed LALR(1) tables of the formula grammar (FormulaGrammar.y) that CVzFormulaParser runs.
#pragma once

namespace FormulaParserTables {

constexpr int kTableSize = 646;
constexpr int kStateCount = 59;
constexpr int kRuleCount = 35;
constexpr int kNonterminalCount = 6;
constexpr int kAcceptState = 2;

extern const short kRuleSymbol[kRuleCount];
extern const short kRuleLength[kRuleCount];
extern const short kDefaultReduction[kStateCount];
extern const short kDefaultGoto[kNonterminalCount];
extern const short kShiftIndex[kStateCount];
extern const short kReduceIndex[kStateCount];
extern const short kGotoIndex[kNonterminalCount];
extern const short kAction[kTableSize + 1];
extern const short kCheck[kTableSize + 1];

} // namespace FormulaParserTables
