// Element builders of the device database; see DbElementReader.h.
#include "sensorlink/database/DbElementReader.h"

#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/database/DbAttributes.h"
#include "sensorlink/database/TiXmlVisitorDownCase.h"

#include "expr/include/expr/Exception.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace {

// A data element's len is stored in a BYTE, so 255 is the largest value that survives the cast in
// ReadDataElement.
constexpr int kMaxDataLength = 255;
constexpr int kMaxArrayCount = 1024;
constexpr int kMaxElementLength = 4;
constexpr int kMaxExpressionPieces = 99;
constexpr uint32_t kMemoryKindShift = 24;

// An expression text from the attribute itself or, without it, from the numbered pieces joined up
// to the first missing number.
std::string ReadExpressionText(const TiXmlElement& element, const char* name)
{
    // The plain attribute wins as soon as it exists, even when it is empty; the numbered pieces
    // are then not looked at.
    if (const char* whole = element.Attribute(name))
        return whole;
    std::string text;
    // Numbering starts at 1 and must have no gap: with value1, value2 and value4 the result is the
    // first two joined without a separator, and value4 is ignored.
    for (int piece = 1; piece <= kMaxExpressionPieces; ++piece) {
        char pieceName[32];
        std::snprintf(pieceName, sizeof(pieceName), "%s%d", name, piece);
        const char* part = element.Attribute(pieceName);
        if (!part)
            break;
        text += part;
    }
    return text;
}

// Both lists are attached before the text is parsed against them. An Expr::Exception from the
// parse passes through to ParseValueExpressions, which turns it into a CLinkError.
std::unique_ptr<Expr::Expression> ParseExpression(const std::string& text, Expr::ValueList& valueList,
                                                  Expr::FunctionList& functionList)
{
    auto expression = std::make_unique<Expr::Expression>();
    expression->SetValueList(&valueList);
    expression->SetFunctionList(&functionList);
    expression->Parse(text);
    return expression;
}

// Parses the get and set texts that are not empty; a parse error of either fails both.
void ParseValueExpressions(const std::string& getText, const std::string& setText,
                           std::unique_ptr<Expr::Expression>& getExpression,
                           std::unique_ptr<Expr::Expression>& setExpression, Expr::ValueList& valueList,
                           Expr::FunctionList& functionList)
{
    // An empty text leaves its pointer as the caller passed it. Callers should pass empty
    // pointers, because ReadValueElement and AlterValueElement take a non-null pointer afterwards
    // as a newly parsed expression.
    try {
        if (!getText.empty())
            getExpression = ParseExpression(getText, valueList, functionList);
        if (!setText.empty())
            setExpression = ParseExpression(setText, valueList, functionList);
    } catch (const Expr::Exception&) {
        // The get expression may already be built when the set text fails; dropping both keeps the
        // caller from receiving half a pair.
        getExpression.reset();
        setExpression.reset();
        throw CLinkError("Error parcing get or set expression");
    }
}

// Puts the kind in the top byte above the address: 0x120 with kind 1 gives 0x01000120. Callers
// must reject a kind of -1 first, as it would fill the top byte with 0xFF.
int32_t WithMemoryKind(int address, int kind)
{
    return static_cast<int32_t>(static_cast<uint32_t>(address) |
                                (static_cast<uint32_t>(kind) << kMemoryKindShift));
}

} // namespace

// Returns -1 instead of throwing, so that ReadDataElement can word the error differently for a
// variable and for its shadow.
int ReadMemoryKind(const TiXmlElement& element)
{
    if (HasDbAttribute(element, "ram"))
        return 0;
    if (HasDbAttribute(element, "ee"))
        return 1;
    return -1;
}

int ColourFromName(const char* name)
{
    if (!name)
        return 0;
    const std::string lower = DownCaseDbName(name);
    // The position in this table is the colour number less one, so reordering the names changes
    // the numbers stored in values.
    static const char* const kColours[] = {"blue", "green", "red", "yellow"};
    for (int i = 0; i < 4; ++i) {
        if (lower == kColours[i])
            return i + 1;
    }
    return 0;
}

CVariable ReadDataElement(const TiXmlElement& element)
{
    CVariable variable;
    const int kind = ReadMemoryKind(element);
    if (kind < 0)
        throw CLinkError("memory type not defined");
    variable.m_address = WithMemoryKind(GetIntAttribute(element, "addr"), kind);
    variable.m_signed = HasDbAttribute(element, "signed");
    variable.m_poll = HasDbAttribute(element, "poll");
    variable.m_writable = HasDbAttribute(element, "writable");
    variable.m_scr = HasDbAttribute(element, "scr");
    variable.m_bound = 0;
    variable.m_count = 1;

    // The meaning of len depends on the kind of block. For a string it is the number of
    // characters: len 12 becomes 12 elements of 1 byte. Otherwise it is the size of one element:
    // len 2 with array 8 becomes 8 elements of 2 bytes.
    const int length = GetIntAttribute(element, "len");
    if (length < 1 || length > kMaxDataLength)
        throw CLinkError("len out of range [1..255]");
    variable.m_elementLength = static_cast<BYTE>(length);
    if (HasDbAttribute(element, "string")) {
        if (HasDbAttribute(element, "array"))
            throw CLinkError("array and string cannot appear in same block");
        variable.m_count = static_cast<uint16_t>(length);
        variable.m_elementLength = 1;
    }
    if (HasDbAttribute(element, "array")) {
        const int count = GetIntAttribute(element, "array");
        if (count < 1 || count > kMaxArrayCount)
            throw CLinkError("array out of range [1..1024]");
        variable.m_count = static_cast<uint16_t>(count);
    }
    // Each shadow names its own memory kind, which may differ from the variable's. The addresses
    // keep the order of the elements.
    for (const TiXmlElement* shadow = element.FirstChildElement("shadow"); shadow;
         shadow = shadow->NextSiblingElement("shadow")) {
        const int shadowKind = ReadMemoryKind(*shadow);
        if (shadowKind < 0)
            throw CLinkError("shadow memory type not defined");
        variable.m_shadowAddresses.push_back(WithMemoryKind(GetIntAttribute(*shadow, "addr"), shadowKind));
    }
    // This check has to wait until the string case has set the element length to 1: a string of
    // len 20 passes, while a plain number of len 8 got through the 1..255 check and is refused
    // here.
    if (variable.m_elementLength < 1 || variable.m_elementLength > kMaxElementLength)
        throw CLinkError("element length out of range [1..4]");
    return variable;
}

// Numbers are skipped whole, so the "x" of a hex number does not count.
BYTE NamedSetArguments(const std::string& text)
{
    // The dot and underscore belong to a run, so "1.5" is one number and "a.x" does not name x.
    // The unsigned parameter matters because isalnum is undefined for negative values.
    const auto isNameCharacter = [](unsigned char c) { return c == '_' || c == '.' || std::isalnum(c) != 0; };
    BYTE arguments = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char c = text[pos];
        if (!isNameCharacter(c)) {
            ++pos;
            continue;
        }
        const size_t begin = pos;
        while (pos < text.size() && isNameCharacter(text[pos]))
            ++pos;
        // Here c is still the first character of the run just passed. In "x*0x10+max" the run "x"
        // sets its bit, "0x10" is dropped for its leading digit and "max" for its length. Only
        // lower-case letters count.
        if (std::isdigit(c) != 0 || pos - begin != 1)
            continue;
        if (c == 'x')
            arguments |= CMeasData::kArgumentX;
        else if (c == 'y')
            arguments |= CMeasData::kArgumentY;
        else if (c == 'z')
            arguments |= CMeasData::kArgumentZ;
    }
    return arguments;
}

// Collects the texts, rejects an incomplete definition, and only then parses. The get text is
// required and the set text optional; format and unit are required only of a displayed value.
CMeasData ReadValueElement(const TiXmlElement& element, std::unique_ptr<Expr::Expression>& getExpression,
                           std::unique_ptr<Expr::Expression>& setExpression, Expr::ValueList& valueList,
                           Expr::FunctionList& functionList)
{
    CMeasData value;
    value.m_minimum = kDbValueMinimum;
    value.m_maximum = kDbValueMaximum;
    const std::string getText = ReadExpressionText(element, "value");
    const std::string setText = ReadExpressionText(element, "setval");
    if (const char* prop = element.Attribute("prop"))
        value.m_prop = AnsiToText(DownCaseDbName(prop));
    value.m_display = HasDbAttribute(element, "display");
    value.m_noGraph = HasDbAttribute(element, "nograph");

    // An empty value attribute ends up here just like an absent one.
    if (getText.empty())
        throw CLinkError("missing value in value definition");
    if (value.m_display && !HasDbAttribute(element, "format"))
        throw CLinkError("missing format in value definition for display variable");
    if (value.m_display && !HasDbAttribute(element, "unit"))
        throw CLinkError("missing unit in value definition for display variable");

    // The limit is taken over only when the read reports success, so a missing min or max leaves
    // the wide default set above.
    int limit = 0;
    if (ReadIntAttribute(element, "min", limit))
        value.m_minimum = limit;
    if (ReadIntAttribute(element, "max", limit))
        value.m_maximum = limit;
    value.m_noval = HasDbAttribute(element, "noval");
    value.m_colour = ColourFromName(element.Attribute("col"));
    value.m_name = GetTextAttribute(element, "name");
    value.m_shortName = GetTextAttribute(element, "sname");
    value.m_format = GetTextAttribute(element, "format");
    value.m_unit = GetTextAttribute(element, "unit");

    ParseValueExpressions(getText, setText, getExpression, setExpression, valueList, functionList);
    // The value only borrows the expressions. The caller must keep the objects in the out pointers
    // alive as long as the value, or a copy of it, may use them.
    value.m_getExpression = getExpression.get();
    value.m_setExpression = setExpression.get();
    value.m_settable = setExpression != nullptr;
    // Taken from the same text as the set expression, so without a set text no argument bit is
    // set.
    value.m_setArguments = NamedSetArguments(setText);
    return value;
}

// Changes only what the element mentions and leaves the rest of the stored value as it was.
// Parsing comes first because a bad expression throws, and at that point no field has been
// touched.
void AlterValueElement(CMeasData& value, const TiXmlElement& element,
                       std::unique_ptr<Expr::Expression>& getExpression,
                       std::unique_ptr<Expr::Expression>& setExpression, Expr::ValueList& valueList,
                       Expr::FunctionList& functionList)
{
    const std::string setText = ReadExpressionText(element, "setval");
    ParseValueExpressions(ReadExpressionText(element, "value"), setText, getExpression, setExpression,
                          valueList, functionList);
    int limit = 0;
    if (ReadIntAttribute(element, "min", limit))
        value.m_minimum = limit;
    if (ReadIntAttribute(element, "max", limit))
        value.m_maximum = limit;
    // The attribute is tested first because ColourFromName gives 0 for null, which would wipe the
    // stored colour. A colour that is present but unknown does set 0.
    if (const char* colour = element.Attribute("col"))
        value.m_colour = ColourFromName(colour);
    if (HasDbAttribute(element, "format"))
        value.m_format = GetTextAttribute(element, "format");
    if (HasDbAttribute(element, "unit"))
        value.m_unit = GetTextAttribute(element, "unit");
    // The value now points at the new expression, so the caller has to take over its ownership
    // from the out pointer. Without a new text the earlier expression stays in use.
    if (getExpression)
        value.m_getExpression = getExpression.get();
    if (setExpression) {
        value.m_setExpression = setExpression.get();
        value.m_settable = 1;
        // The bits are replaced, not merged: a value that took x and y takes only x after a new
        // set text that names x alone.
        value.m_setArguments = NamedSetArguments(setText);
    }
}
