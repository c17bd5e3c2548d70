// Reading ".QJC" files: ConfigFileModel::Load and the checks of a parsed document. Every number is
// read strictly (the whole attribute, within range, finite), so that a damaged or hostile file is
// refused here rather than handing odd values to the meter. Each restriction, block, value and write
// is appended once its own checks have passed.
#include "meter/ConfigFileFormat.h"
#include "meter/ConfigFileModel.h"
#include "sensorlink/XmlNesting.h"

#include "sensorlink/LinkUtil.h"

#include <tinyxml.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <utility>

using namespace ConfigFileFormat;

namespace {

constexpr const wchar_t* kParseError = L"Error parcing file";
// The XML library's words for a file it cannot open.
constexpr const wchar_t* kOpenError = L"Error reading file: Failed to open file";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A decimal integer with an optional sign that fits 32 bits, nothing else but surrounding blanks.
bool ParseStrictInt(const char* text, int32_t& value)
{
    while (IsBlank(*text))
        ++text;
    if (*text == '\0' || IsBlank(*text))
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE)
        return false;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0' || parsed < std::numeric_limits<int32_t>::min() ||
        parsed > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

// A finite real number, nothing else but surrounding blanks.
bool ParseStrictReal(const char* text, double& value)
{
    while (IsBlank(*text))
        ++text;
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    if (end == text || !std::isfinite(parsed))
        return false;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0')
        return false;
    value = parsed;
    return true;
}

// "0x" followed by hexadecimal digits whose value fits 32 bits, as written by "0x%X".
bool ParseStrictHex(const char* text, int32_t& value)
{
    if (text[0] != '0' || text[1] != 'x')
        return false;
    const char* digits = text + 2;
    uint64_t parsed = 0;
    const char* c = digits;
    for (; *c != '\0'; ++c) {
        int digit;
        if (*c >= '0' && *c <= '9')
            digit = *c - '0';
        else if (*c >= 'a' && *c <= 'f')
            digit = *c - 'a' + 10;
        else if (*c >= 'A' && *c <= 'F')
            digit = *c - 'A' + 10;
        else
            return false;
        parsed = parsed * 16 + static_cast<uint64_t>(digit);
        if (parsed > 0xFFFFFFFFull)
            return false;
    }
    if (c == digits)
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(parsed));
    return true;
}

// One failed check: its reason.
struct CheckFailure
{
    const wchar_t* m_reason;
};

const char* RequireText(const TiXmlElement& element, const char* name, const wchar_t* reason)
{
    const char* text = element.Attribute(name);
    if (text == nullptr)
        throw CheckFailure{reason};
    return text;
}

int32_t RequireInt(const TiXmlElement& element, const char* name, const wchar_t* reason)
{
    int32_t value = 0;
    const char* text = element.Attribute(name);
    if (text == nullptr || !ParseStrictInt(text, value))
        throw CheckFailure{reason};
    return value;
}

double RequireReal(const TiXmlElement& element, const char* name, const wchar_t* reason)
{
    double value = 0.0;
    const char* text = element.Attribute(name);
    if (text == nullptr || !ParseStrictReal(text, value))
        throw CheckFailure{reason};
    return value;
}

void ReadRestrictions(const TiXmlElement& root, int32_t expected, ConfigFileModel& model)
{
    int32_t count = 0;
    for (const TiXmlElement* element = root.FirstChildElement(kRestriction); element != nullptr;
         element = element->NextSiblingElement(kRestriction)) {
        ConfigRestriction restriction;
        restriction.m_name = AnsiToText(RequireText(*element, kName, L"Could not read restriction name"));
        restriction.m_valueText =
            AnsiToText(RequireText(*element, kValueText, L"Could not read restriction valStr"));
        restriction.m_value = RequireReal(*element, kRestrictionValue, L"Could not read restriction val");
        model.m_restrictions.push_back(restriction);
        ++count;
    }
    if (count != expected)
        throw CheckFailure{L"Number of restrictions not correct"};
}

// Appends the value once its own attributes are read, then each write once it is read.
void ReadValue(const TiXmlElement& valueElement, ConfigBlock& block)
{
    ConfigValue value;
    value.m_name = AnsiToText(RequireText(valueElement, kName, L"Could not read val name"));
    value.m_description =
        AnsiToText(RequireText(valueElement, kDescription, L"Could not read val description"));
    value.m_selected = 1;
    ConfigValue& appended = block.m_values.emplace_back(std::move(value));
    for (const TiXmlElement* element = valueElement.FirstChildElement(kDevVal); element != nullptr;
         element = element->NextSiblingElement(kDevVal)) {
        ConfigDevVal write;
        write.m_name = AnsiToText(RequireText(*element, kName, L"Could not read devval name"));
        write.m_x = RequireReal(*element, kX, L"Could not read dev x");
        write.m_y = RequireReal(*element, kY, L"Could not read dev y");
        write.m_z = RequireReal(*element, kZ, L"Could not read dev z");
        appended.m_devVals.push_back(write);
    }
    for (const TiXmlElement* element = valueElement.FirstChildElement(kDevData); element != nullptr;
         element = element->NextSiblingElement(kDevData)) {
        ConfigDevData write;
        write.m_name = AnsiToText(RequireText(*element, kName, L"Could not read devdta name"));
        const char* data = RequireText(*element, kData, L"Could not read devdta d");
        if (!ParseStrictHex(data, write.m_data))
            throw CheckFailure{L"Could not decode devdta d"};
        appended.m_devData.push_back(write);
    }
}

void ReadBlocks(const TiXmlElement& root, int32_t expected, ConfigFileModel& model)
{
    int32_t count = 0;
    for (const TiXmlElement* element = root.FirstChildElement(kBlock); element != nullptr;
         element = element->NextSiblingElement(kBlock)) {
        ConfigBlock read;
        read.m_name = AnsiToText(RequireText(*element, kName, L"Could not read block name"));
        read.m_id = RequireInt(*element, kId, L"Could not read block id");
        ConfigBlock& block = model.m_blocks.emplace_back(std::move(read));
        for (const TiXmlElement* value = element->FirstChildElement(kValue); value != nullptr;
             value = value->NextSiblingElement(kValue))
            ReadValue(*value, block);
        ++count;
    }
    if (count != expected)
        throw CheckFailure{L"Number of blocks not correct"};
}

} // namespace

CString ReadConfigDocument(const TiXmlDocument& document, ConfigFileModel& model)
{
    try {
        const TiXmlElement* root = document.RootElement();
        if (root == nullptr)
            return L"Root element not found";
        if (root->ValueStr() != kRoot)
            return L"Bad root element name";
        const int32_t restrictions = RequireInt(*root, kRestrictionCount, L"Could not read nRestrictions");
        const int32_t blocks = RequireInt(*root, kBlockCount, L"Could not read nBlocks");
        if (root->FirstChildElement(kEnd) == nullptr)
            return L"Could not find end marker";
        ReadRestrictions(*root, restrictions, model);
        ReadBlocks(*root, blocks, model);
        return CString();
    } catch (const CheckFailure& failure) {
        return failure.m_reason;
    }
}

namespace {

struct FileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<FILE, FileCloser>;

// The whole file, left rewound for the library; false on a read error.
bool ReadAndRewind(FILE* file, std::string& text)
{
    char buffer[4096];
    size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, read);
    if (std::ferror(file) != 0)
        return false;
    std::rewind(file);
    return true;
}

CString ReadError(const TiXmlDocument& document)
{
    return FormatString(L"Error reading file: %s", AnsiToText(document.ErrorDesc()).GetString());
}

} // namespace

CString ConfigFileModel::Load(const CString& path)
{
    Clear();
    try {
        TiXmlDocument document;
        // Opened by its Unicode name (the library's own opening goes through the ANSI code page, where
        // "ā.QJC" becomes "a.QJC"), and scanned before it is parsed.
        const FilePointer file(_wfopen(path.GetString(), L"rb"));
        if (file == nullptr)
            return kOpenError;
        std::string text;
        if (!ReadAndRewind(file.get(), text))
            return FormatString(L"Error reading file: %s", AnsiToText(std::strerror(errno)).GetString());
        if (!IsXmlFileNestingWithin(text))
            return kParseError;
        if (!document.LoadFile(file.get()))
            return ReadError(document);
        // A refused file leaves what was read before the failing check; the import drops it.
        return ReadConfigDocument(document, *this).IsEmpty() ? CString() : CString(kParseError);
    } catch (const std::exception&) {
        return kParseError;
    }
}
