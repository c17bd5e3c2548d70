// Expression text: parsed against the default values and functions, then evaluated with an abort
// that bounds loops. Seeds: every expression of the sample database.
#include "tools/fuzz/FuzzSeeds.h"

#include "expr/include/expr/Exception.h"
#include "expr/include/expr/Expression.h"
#include "expr/include/expr/FunctionList.h"
#include "expr/include/expr/ValueList.h"

#include <tinyxml.h>

#include <cstring>

namespace {

// Stops an evaluation at its first consultation, after Expression::kAbortInterval node evaluations.
class BoundedExpression : public Expr::Expression
{
protected:
    bool DoTestAbort() override { return true; }
};

void RunExpr(const FuzzInput& input)
{
    // Lists and expression are built anew for each input, so a value assigned to x by one input
    // cannot affect the next. The expression gets pointers to both lists, which are declared first
    // and so outlive it.
    Expr::ValueList values;
    values.AddDefaultValues();
    // The seed "if(x, ...)" reads x without assigning it, so x must exist beforehand.
    values.Add("x", 0.0, false);
    Expr::FunctionList functions;
    functions.AddDefaultFunctions();
    BoundedExpression expression;
    expression.SetValueList(&values);
    expression.SetFunctionList(&functions);
    try {
        // Building from the iterator pair keeps zero bytes inside the text.
        expression.Parse(std::string(input.begin(), input.end()));
        expression.Evaluate();
    } catch (const Expr::Exception&) {
    }
}

// Walks the tree depth first, taking an element's own attributes before its children; repeated
// expressions are kept.
void CollectExpressions(const TiXmlElement& element, std::vector<FuzzInput>& seeds)
{
    for (const char* name : {"value", "setval", "expr"}) {
        if (const char* text = element.Attribute(name))
            seeds.emplace_back(text, text + std::strlen(text));
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        CollectExpressions(*child, seeds);
}

std::vector<FuzzInput> ExprSeeds()
{
    const FuzzInput database = ReadFuzzFile(FuzzTree(L"ZEM8_SOURCE_DIR") / L"data" / L"zem8db.xml");
    std::vector<FuzzInput> seeds;
    TiXmlDocument document;
    // An unreadable database arrives here as empty text and gives no root element, leaving just
    // the built-in expressions below as seeds.
    document.Parse(std::string(database.begin(), database.end()).c_str());
    if (const TiXmlElement* root = document.RootElement())
        CollectExpressions(*root, seeds);
    for (const char* text :
         {"x = 1; while(x < 10, x = x + 1)", "if(x, sin(PI / 2), max(1, 2, 3))", "-(-(1))"})
        seeds.emplace_back(text, text + std::strlen(text));
    return seeds;
}

} // namespace

FuzzTarget ExprTarget()
{
    // 1e308 lies near the largest double, about 1.8e308, so doubling it overflows; "if(" and
    // "while(" open calls without closing them.
    return {
        "expr", RunExpr, ExprSeeds, {"(", ")", ",", ";", "=", "x", "1e308", "-", "^", "if(", "while(", "0x", "/0"}};
}
