// Builders of memory-map pieces from single device database elements: a variable from a data
// element, a display value from a value element, and the changes an altervalue element makes.
// The block reader calls them; failures are thrown as CLinkError texts.
#pragma once

#include "sensorlink/MeasData.h"
#include "sensorlink/Variable.h"

#include "expr/include/expr/Expression.h"

#include "framework/include/afx.h"
#include <tinyxml.h>

#include <memory>
#include <string>

namespace Expr {
class FunctionList;
class ValueList;
} // namespace Expr

// Display values read from the database accept writes in this range unless they say otherwise.
constexpr double kDbValueMinimum = -1e10;
constexpr double kDbValueMaximum = 1e10;

CVariable ReadDataElement(const TiXmlElement& element);

// The write arguments a set text names, as CMeasData::m_setArguments bits.
BYTE NamedSetArguments(const std::string& setText);

// A display value with its get expression and, when it has a set text, its set expression, both
// parsed against the lists and handed back through the out pointers (the value refers to them).
CMeasData ReadValueElement(const TiXmlElement& element, std::unique_ptr<Expr::Expression>& getExpression,
                           std::unique_ptr<Expr::Expression>& setExpression, Expr::ValueList& valueList,
                           Expr::FunctionList& functionList);

// Applies an altervalue element to a stored display value; the new expressions (none when the
// element gives no text) come back through the out pointers. The value is unchanged when parsing
// fails.
void AlterValueElement(CMeasData& value, const TiXmlElement& element,
                       std::unique_ptr<Expr::Expression>& getExpression,
                       std::unique_ptr<Expr::Expression>& setExpression, Expr::ValueList& valueList,
                       Expr::FunctionList& functionList);

// "blue" 1, "green" 2, "red" 3, "yellow" 4 in any case; anything else, or no text, 0.
int ColourFromName(const char* name);

// The memory kind in an address's top byte: 0 with ram (which wins), 1 with ee, -1 with neither.
int ReadMemoryKind(const TiXmlElement& element);
