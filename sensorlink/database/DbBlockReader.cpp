// The device database's block reader; see DbBlockReader.h.
#include "sensorlink/database/DbBlockReader.h"

#include "sensorlink/DeviceMmAny.h"
#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/SensorFunctions.h"
#include "sensorlink/XmlNesting.h"
#include "sensorlink/database/DbAttributes.h"
#include "sensorlink/database/DbElementReader.h"
#include "sensorlink/database/TiXmlVisitorDownCase.h"

#include "expr/include/expr/Expression.h"

#include <algorithm>
#include <vector>

namespace {

using BlockChain = std::vector<std::string>;

// True when every "|"-separated name of the element's require list is a variable of the map.
bool RequirementsMet(const CDeviceMmAny& map, const TiXmlElement& element)
{
    // The names are joined by "and": for "a|b" both variables must already be in the map when this
    // element is reached. Without the attribute there is no condition.
    const char* require = element.Attribute("require");
    if (!require)
        return true;
    const CString names = AnsiToText(require);
    const int count = CountTokens(names, L'|');
    for (int i = 0; i < count; ++i) {
        if (!map.HasVariable(getToken(names, i, L'|')))
            return false;
    }
    return true;
}

// Declared ahead because the two functions call each other: an include element leads back into
// ReadBlock.
void ReadBlockElement(CDeviceMmAny& map, const TiXmlElement& section, const TiXmlElement& element,
                      CString& itemName, BlockChain& chain);

void ReadBlock(CDeviceMmAny& map, const TiXmlElement& section, const std::string& blockName,
               BlockChain& chain)
{
    // The first element of that name is taken, so a second block with the same name would be
    // ignored.
    const TiXmlElement* block = section.FirstChildElement(blockName);
    if (!block)
        throw CLinkError(FormatString(L"Could not find main block: %s", AnsiToText(blockName).GetString()));
    // An include that leads back to a block being read would recurse without end.
    if (std::find(chain.begin(), chain.end(), blockName) != chain.end())
        throw CLinkError(FormatString(L"Include cycle: %s", AnsiToText(blockName).GetString()));
    // A long chain of distinct blocks would recurse as deep as nested elements do.
    if (chain.size() >= static_cast<size_t>(kMaxXmlNesting))
        throw CLinkError(FormatString(L"Includes nested too deep: %s", AnsiToText(blockName).GetString()));
    // The chain holds the blocks now being read, outermost first. With 256 of them open, the check
    // above refuses the next one.
    chain.push_back(blockName);

    // ReadBlockElement sets this through a reference before the work that can fail, so the
    // handlers below can name the element being read. It is still empty if no element has set a
    // name yet.
    CString itemName;
    try {
        for (const TiXmlElement* element = block->FirstChildElement(); element;
             element = element->NextSiblingElement())
            ReadBlockElement(map, section, *element, itemName, chain);
    } catch (const CLinkError& error) {
        // Each level puts its own item and block in front as the error passes outwards. If block
        // "a" includes "b" and item "x" there fails with "attribute missing", the text becomes "b:
        // in a: x: in b: attribute missing".
        throw CLinkError(FormatString(L"%s: in %s: %s", itemName.GetString(),
                                      AnsiToText(blockName).GetString(), error.GetText().GetString()));
    } catch (...) {
        throw CLinkError(
            FormatString(L"%s: in %s: unknown", itemName.GetString(), AnsiToText(blockName).GetString()));
    }
    // Taking the block off again lets two includes side by side name the same block; just an
    // include inside itself counts as a cycle. After a throw this is skipped, but then the whole
    // read is abandoned along with its chain.
    chain.pop_back();
}

// Applies one element to the map at once, so document order matters: later elements see and can
// replace what earlier ones left. An element of another kind is passed over.
void ReadBlockElement(CDeviceMmAny& map, const TiXmlElement& section, const TiXmlElement& element,
                      CString& itemName, BlockChain& chain)
{
    const std::string& kind = element.ValueStr();
    const char* name = element.Attribute("name");
    if (kind == "include") {
        if (!name)
            return;
        // Block names are looked up in lower case, so the include's value, which keeps its case in
        // the file, is lowered first.
        const std::string included = DownCaseDbName(name);
        itemName = AnsiToText(included);
        ReadBlock(map, section, included, chain);
    } else if (kind == "delete") {
        if (!name)
            return;
        itemName = AnsiToText(name);
        // The two flags are independent: an element may drop the variable, the value definition,
        // both or neither.
        if (HasDbAttribute(element, "data"))
            DeleteVariable(map, itemName);
        if (HasDbAttribute(element, "value"))
            DeleteValueDefinition(map, itemName);
    } else if (kind == "data") {
        if (!name)
            return;
        itemName = AnsiToText(name);
        AddVariable(map, itemName, ReadDataElement(element));
    } else if (kind == "const") {
        itemName = GetTextAttribute(element, "name");
        // The expression runs even when the element has no name, while "str" needs one. With both
        // present the expression runs first.
        if (const char* expression = element.Attribute("expr"))
            ExecuteDbExpression(map, expression);
        if (const char* text = element.Attribute("str"); text && name)
            AddVariable(map, itemName, CVariable(AnsiToText(text)));
    } else if (kind == "value") {
        if (!name)
            return;
        itemName = AnsiToText(name);
        AddValueDefinition(map, element);
    } else if (kind == "altervalue") {
        if (!name)
            return;
        itemName = AnsiToText(name);
        AlterValueDefinition(map, element);
    }
}

} // namespace

void ParseDbBlock(CDeviceMmAny& map, const TiXmlElement& section, const std::string& blockName)
{
    BlockChain chain;
    ReadBlock(map, section, blockName, chain);
}

void ExecuteDbExpression(CDeviceMmAny& map, const std::string& text)
{
    // Unlike the expressions of value elements, this one is local and ends with the call; what
    // remains is its effect on the value list.
    Expr::Expression expression;
    expression.SetValueList(&map.GetValueList());
    expression.SetFunctionList(&GetExpressionFunctions());
    expression.Parse(text);
    map.Evaluate(expression);
}

void AddVariable(CDeviceMmAny& map, const CString& name, const CVariable& variable)
{
    // A variable already stored under this name is replaced, so a block can override what it
    // included earlier.
    map.GetVariables()[name] = variable;
}

void DeleteVariable(CDeviceMmAny& map, const CString& name)
{
    map.GetVariables().erase(name);
}

void DeleteValueDefinition(CDeviceMmAny& map, const CString& name)
{
    map.GetDisplayValueMap().erase(name);
}

void AddValueDefinition(CDeviceMmAny& map, const TiXmlElement& element)
{
    if (!RequirementsMet(map, element))
        return;
    std::unique_ptr<Expr::Expression> getExpression;
    std::unique_ptr<Expr::Expression> setExpression;
    CMeasData value =
        ReadValueElement(element, getExpression, setExpression, map.GetValueList(), GetExpressionFunctions());
    // From here on the map owns the expressions, whatever happens to the value.
    value.m_getExpression = map.AdoptExpression(std::move(getExpression));
    // The set expression is optional, whereas the get expression is handed over without a test.
    if (setExpression)
        value.m_setExpression = map.AdoptExpression(std::move(setExpression));
    map.GetDisplayValueMap()[value.m_name] = value;
}

void AlterValueDefinition(CDeviceMmAny& map, const TiXmlElement& element)
{
    const CString name = GetTextAttribute(element, "name");
    auto found = map.GetDisplayValueMap().find(name);
    // Existence is tested before the requirements, so altering an unknown value throws even if its
    // require list is not met, unless "ifexist" is given.
    if (found == map.GetDisplayValueMap().end()) {
        if (HasDbAttribute(element, "ifexist"))
            return;
        throw CLinkError(FormatString(L"Alter nonexsisting: %s", name.GetString()));
    }
    if (!RequirementsMet(map, element))
        return;
    std::unique_ptr<Expr::Expression> getExpression;
    std::unique_ptr<Expr::Expression> setExpression;
    // The changes go into a copy that is stored in the last step, so a throw on the way leaves the
    // map's entry as it was.
    CMeasData altered = found->second;
    AlterValueElement(altered, element, getExpression, setExpression, map.GetValueList(),
                      GetExpressionFunctions());
    // The replaced expressions stay in the map's list until the map goes.
    if (getExpression)
        altered.m_getExpression = map.AdoptExpression(std::move(getExpression));
    if (setExpression)
        altered.m_setExpression = map.AdoptExpression(std::move(setExpression));
    found->second = altered;
}
