// The nesting scan: a walk over the text that follows TinyXML's own tokeniser step for step
// (TiXmlDocument::Parse, TiXmlNode::Identify, the element, attribute, text, comment, CDATA,
// unknown and declaration parsers, GetChar and GetEntity), without building anything. Agreeing
// with the parser matters: wherever a scan skips less than the parser (a "<?" node the parser ends
// at the first ">", a multi-byte character or a "&#x...;" reference that carries the parser over
// a quote or a "<"), nesting hides from the scan. Where the parser would stop with an error the
// scan stops too: nothing after that point is ever parsed.
#include "sensorlink/XmlNesting.h"

#include <algorithm>

#include <string>

namespace {

// The position the parser would give up at: it returns NULL and parses nothing further.
constexpr size_t kStop = std::string_view::npos;

enum class Encoding
{
    Unknown,
    Utf8,
    Legacy
};

enum class NodeKind
{
    Declaration,
    Comment,
    CData,
    Unknown,
    Element
};

// Bytes per character as TinyXML's UTF-8 table counts them from the lead byte.
constexpr int Utf8Length(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    return 1;
}

// TinyXML's letter tests: every byte from 127 up counts as a letter.
constexpr bool IsXmlAlpha(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 127 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

constexpr bool IsXmlAlphaNumeric(char c)
{
    return IsXmlAlpha(c) || (c >= '0' && c <= '9');
}

constexpr bool IsXmlWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Byte classes of the scan's inner loops, one table look-up per byte instead of a chain of tests.
enum ByteClass : unsigned short
{
    kNameByte = 0x01,      // continues a name
    kReferenceByte = 0x02, // "&" starts a reference
    kLeadByte = 0x04,      // starts a multi-byte UTF-8 character
    kUpperByte = 0x08,     // A..Z
    kHighByte = 0x10,      // 0x80 and up
    kSpaceByte = 0x20,     // white space
    kLessByte = 0x40,      // "<", and the two quotes: the terminators of text and values
    kDoubleQuoteByte = 0x80,
    kSingleQuoteByte = 0x100,
    kSkipStartByte = 0x200, // white space, or the first byte of what UTF-8 skips like it
    kEndByte = 0x400,       // the NUL after the text
};

// The class bit of a text or value terminator.
constexpr unsigned short TerminatorClass(char terminator)
{
    return terminator == '<' ? kLessByte : terminator == '"' ? kDoubleQuoteByte : kSingleQuoteByte;
}

struct ByteClasses
{
    unsigned short of[256] = {};
    constexpr ByteClasses()
    {
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            if (IsXmlAlphaNumeric(c) || c == '_' || c == '-' || c == '.' || c == ':')
                of[byte] |= kNameByte;
            if (Utf8Length(static_cast<unsigned char>(byte)) != 1)
                of[byte] |= kLeadByte;
            if (IsXmlWhiteSpace(c))
                of[byte] |= kSpaceByte | kSkipStartByte;
        }
        of[0xEF] |= kSkipStartByte;
        of[0] |= kEndByte;
        for (const char terminator : {'<', '"', '\''})
            of[static_cast<unsigned char>(terminator)] |= TerminatorClass(terminator);
        of[static_cast<unsigned char>('&')] |= kReferenceByte;
        for (int byte = 'A'; byte <= 'Z'; ++byte)
            of[byte] |= kUpperByte;
        for (int byte = 0x80; byte < 256; ++byte)
            of[byte] |= kHighByte;
    }
    unsigned short operator[](char c) const { return of[static_cast<unsigned char>(c)]; }
};

constexpr ByteClasses kByteClasses;

class TinyXmlWalk
{
public:
    TinyXmlWalk(std::string_view text, int maxDepth) : m_maxDepth(maxDepth)
    {
        // The inner loops stop at the NUL after the text instead of testing the length per byte;
        // a text that holds none is copied to get one.
        const size_t end = text.find('\0');
        if (end == std::string_view::npos) {
            m_ownText.assign(text);
            m_text = m_ownText;
        } else {
            m_text = text.substr(0, end);
        }
    }
    // A walk that also lower-cases names in the caller's text.
    TinyXmlWalk(char* text, size_t length, int maxDepth)
        : TinyXmlWalk(std::string_view(text, length), maxDepth)
    {
        m_writable = text;
    }

    // Whether a name the walk left alone holds upper case.
    bool UpperCaseLeft() const { return m_upperCaseLeft; }

    bool Run();

private:
    char At(size_t position) const { return position < m_text.size() ? m_text[position] : '\0'; }
    bool More(size_t position) const { return position != kStop && At(position) != '\0'; }
    bool StartsWith(size_t position, std::string_view prefix, bool ignoreCase = false) const;
    size_t Refuse()
    {
        m_refused = true;
        return kStop;
    }

    // Called around every name, attribute and node: most calls find no white space at all.
    size_t SkipWhiteSpace(size_t position) const
    {
        if (position < m_text.size() && !(kByteClasses[m_text[position]] & kSkipStartByte))
            return position;
        return SkipWhiteSpaceRun(position);
    }
    size_t SkipWhiteSpaceRun(size_t position) const;
    // The classes of the name's bytes together land in classes.
    size_t ReadName(size_t position, unsigned short& classes) const;
    size_t CharacterEnd(size_t position);
    size_t EntityEnd(size_t position) const;
    size_t PlainRunEnd(size_t position, char terminator) const;
    size_t ReadText(size_t position, char terminator, bool trimWhiteSpace);
    NodeKind Identify(size_t position) const;
    size_t Node(size_t position, int depth);
    size_t Element(size_t position, int depth);
    size_t Value(size_t position, int depth);
    size_t Text(size_t position);
    size_t Attribute(size_t position, std::string_view* value, bool noteName = false);
    size_t Declaration(size_t position);
    void TakeDeclaredEncoding();
    void DownCaseName(size_t position, size_t length, unsigned short classes);

    std::string m_ownText;
    // Followed by a NUL in memory.
    std::string_view m_text;
    int m_maxDepth;
    Encoding m_encoding = Encoding::Unknown;
    bool m_refused = false;
    // The last "encoding" value of the declaration just walked.
    std::string_view m_declaredEncoding;
    char* m_writable = nullptr;
    bool m_upperCaseLeft = false;
};

bool TinyXmlWalk::StartsWith(size_t position, std::string_view prefix, bool ignoreCase) const
{
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = At(position + i);
        if (ignoreCase ? LowerAscii(c) != LowerAscii(prefix[i]) : c != prefix[i])
            return false;
    }
    return true;
}

// ---- Characters ----

size_t TinyXmlWalk::SkipWhiteSpaceRun(size_t position) const
{
    if (!More(position))
        return kStop;
    const bool utf8 = m_encoding == Encoding::Utf8;
    const char* const text = m_text.data();
    for (;;) {
        while (kByteClasses[text[position]] & kSpaceByte)
            ++position;
        const char c = text[position];
        // In UTF-8 the parser also skips byte-order marks and the two non-characters after them.
        if (utf8 && c == '\xEF' &&
            (StartsWith(position, "\xEF\xBB\xBF") || StartsWith(position, "\xEF\xBF\xBE") ||
             StartsWith(position, "\xEF\xBF\xBF"))) {
            position += 3;
            continue;
        }
        break;
    }
    return position;
}

size_t TinyXmlWalk::ReadName(size_t position, unsigned short& classes) const
{
    classes = 0;
    if (!IsXmlAlpha(At(position)) && At(position) != '_')
        return kStop;
    const char* const text = m_text.data();
    for (;;) {
        const unsigned short byteClasses = kByteClasses[text[position]];
        if (!(byteClasses & kNameByte))
            break;
        classes |= byteClasses;
        ++position;
    }
    return position;
}

// GetChar: one character of text, a whole UTF-8 sequence or a reference.
size_t TinyXmlWalk::CharacterEnd(size_t position)
{
    const int length =
        m_encoding == Encoding::Utf8 ? Utf8Length(static_cast<unsigned char>(At(position))) : 1;
    if (length == 1)
        return At(position) == '&' ? EntityEnd(position) : position + 1;
    // The parser steps over a cut-off sequence and reads past the terminator.
    if (position + length > m_text.size())
        return Refuse();
    return position + length;
}

// GetEntity. A numeric reference runs to the next ";" wherever it is, checking only the digits
// after its last "x" (or "#"): it can carry the parser over any markup. A named entity contains
// no markup, so stepping one byte at a time over it leads to the same place.
size_t TinyXmlWalk::EntityEnd(size_t position) const
{
    if (At(position + 1) != '#' || At(position + 2) == '\0')
        return position + 1;
    const bool hexadecimal = At(position + 2) == 'x';
    if (hexadecimal && At(position + 3) == '\0')
        return kStop;
    const size_t semicolon = m_text.find(';', position + (hexadecimal ? 3 : 2));
    if (semicolon == std::string_view::npos)
        return kStop;
    const char marker = hexadecimal ? 'x' : '#';
    for (size_t digit = semicolon - 1; At(digit) != marker; --digit) {
        if (hexadecimal ? !IsHexDigit(At(digit)) : !(At(digit) >= '0' && At(digit) <= '9'))
            return kStop;
    }
    return semicolon + 1;
}

// The end of a run of bytes that are each a whole character: no reference, no UTF-8 lead byte,
// not the terminator.
size_t TinyXmlWalk::PlainRunEnd(size_t position, char terminator) const
{
    const unsigned short stops = kReferenceByte | TerminatorClass(terminator) | kEndByte |
                                 (m_encoding == Encoding::Utf8 ? kLeadByte : 0);
    const char* const text = m_text.data();
    while (!(kByteClasses[text[position]] & stops))
        ++position;
    return position;
}

// ReadText: up to and past the terminator, or to the end of the text. Plain bytes are one
// character each: stepping over their runs without the per-character checks keeps the scan well
// below the parse's own time on a large database.
size_t TinyXmlWalk::ReadText(size_t position, char terminator, bool trimWhiteSpace)
{
    if (trimWhiteSpace)
        position = SkipWhiteSpace(position);
    while (position != kStop) {
        position = PlainRunEnd(position, terminator);
        const char c = At(position);
        if (c == '\0')
            return position;
        if (c == terminator)
            return position + 1;
        position = CharacterEnd(position);
    }
    return kStop;
}

// ---- Nodes ----

NodeKind TinyXmlWalk::Identify(size_t position) const
{
    if (StartsWith(position, "<?xml", true))
        return NodeKind::Declaration;
    if (StartsWith(position, "<!--"))
        return NodeKind::Comment;
    if (StartsWith(position, "<![CDATA["))
        return NodeKind::CData;
    if (StartsWith(position, "<!"))
        return NodeKind::Unknown;
    if (IsXmlAlpha(At(position + 1)) || At(position + 1) == '_')
        return NodeKind::Element;
    return NodeKind::Unknown;
}

// Any node starting at a "<"; an element lies one level below depth.
size_t TinyXmlWalk::Node(size_t position, int depth)
{
    // Most nodes are elements, and no other kind has a name start right after its "<".
    const char next = At(position + 1);
    if (IsXmlAlpha(next) || next == '_')
        return Element(position, depth + 1);
    switch (Identify(position)) {
    case NodeKind::Declaration:
        return Declaration(position);
    case NodeKind::Comment: {
        const size_t end = m_text.find("-->", position + 4);
        return end == std::string_view::npos ? m_text.size() : end + 3;
    }
    case NodeKind::CData: {
        const size_t end = m_text.find("]]>", position + 9);
        return end == std::string_view::npos ? m_text.size() : end + 3;
    }
    case NodeKind::Unknown: {
        const size_t end = m_text.find('>', position + 1);
        return end == std::string_view::npos ? m_text.size() : end + 1;
    }
    case NodeKind::Element:
        return Element(position, depth + 1);
    }
    return kStop;
}

size_t TinyXmlWalk::Element(size_t position, int depth)
{
    const size_t nameStart = SkipWhiteSpace(position + 1);
    if (nameStart == kStop)
        return kStop;
    unsigned short nameClasses = 0;
    position = ReadName(nameStart, nameClasses);
    if (!More(position))
        return kStop;
    const std::string_view name = m_text.substr(nameStart, position - nameStart);
    while (More(position)) {
        position = SkipWhiteSpace(position);
        if (position == kStop)
            return kStop;
        if (At(position) == '/') {
            if (At(position + 1) != '>')
                return kStop;
            DownCaseName(nameStart, name.size(), nameClasses);
            return position + 2;
        }
        if (At(position) != '>') {
            position = Attribute(position, nullptr, true);
            if (!More(position))
                return kStop;
            continue;
        }
        // Only an element with content makes the parser recurse.
        if (depth > m_maxDepth)
            return Refuse();
        position = Value(position + 1, depth);
        if (!More(position) || !StartsWith(position, "</") || !StartsWith(position + 2, name))
            return kStop;
        const size_t endName = position + 2;
        position = SkipWhiteSpace(endName + name.size());
        if (!More(position) || At(position) != '>')
            return kStop;
        // Both tags together, once the parser is known to pair them.
        DownCaseName(nameStart, name.size(), nameClasses);
        DownCaseName(endName, name.size(), nameClasses);
        return position + 1;
    }
    return position;
}

// Plain-ASCII names only: a byte from 0x80 up may lead a double-byte character whose trail byte
// looks like A..Z, which only the code page can tell; such names are left to the lowering after
// the parse.
void TinyXmlWalk::DownCaseName(size_t position, size_t length, unsigned short classes)
{
    if (m_writable == nullptr || !(classes & kUpperByte))
        return;
    if (classes & kHighByte) {
        m_upperCaseLeft = true;
        return;
    }
    for (size_t i = position; i < position + length; ++i)
        m_writable[i] = LowerAscii(m_text[i]);
}

// ReadValue: text and nodes in any order, up to the "</" of the end tag.
size_t TinyXmlWalk::Value(size_t position, int depth)
{
    position = SkipWhiteSpace(position);
    while (More(position)) {
        if (At(position) != '<')
            position = Text(position);
        else if (StartsWith(position, "</"))
            return position;
        else
            position = Node(position, depth);
        position = SkipWhiteSpace(position);
    }
    return position;
}

// Text up to the next "<", which the parser leaves in place; text running to the end stops it.
size_t TinyXmlWalk::Text(size_t position)
{
    position = ReadText(position, '<', true);
    return More(position) ? position - 1 : kStop;
}

// Attribute names keep their case here: lower-cased before the parse, two names differing only in
// case would become a duplicate the parser refuses instead of the two attributes it builds today.
// An element's attribute names are noted, so that the lowering after the parse runs for them.
size_t TinyXmlWalk::Attribute(size_t position, std::string_view* value, bool noteName)
{
    position = SkipWhiteSpace(position);
    if (position == kStop)
        return kStop;
    unsigned short nameClasses = 0;
    position = ReadName(position, nameClasses);
    if (noteName && m_writable != nullptr && position != kStop && (nameClasses & kUpperByte))
        m_upperCaseLeft = true;
    if (!More(position))
        return kStop;
    position = SkipWhiteSpace(position);
    if (!More(position) || At(position) != '=')
        return kStop;
    position = SkipWhiteSpace(position + 1);
    if (position == kStop)
        return kStop;
    const char quote = At(position);
    if (quote == '\'' || quote == '"') {
        const size_t start = position + 1;
        position = ReadText(start, quote, false);
        if (value != nullptr && position != kStop)
            *value = m_text.substr(start, (More(position) ? position - 1 : position) - start);
        return position;
    }
    const size_t start = position;
    while (At(position) != '\0' && !IsXmlWhiteSpace(At(position)) && At(position) != '/' &&
           At(position) != '>') {
        if (At(position) == '\'' || At(position) == '"')
            return kStop;
        ++position;
    }
    if (value != nullptr)
        *value = m_text.substr(start, position - start);
    return position;
}

size_t TinyXmlWalk::Declaration(size_t position)
{
    m_declaredEncoding = std::string_view();
    position += 5;
    while (More(position)) {
        if (At(position) == '>')
            return position + 1;
        position = SkipWhiteSpace(position);
        if (position == kStop)
            break;
        if (StartsWith(position, "encoding", true)) {
            position = Attribute(position, &m_declaredEncoding);
        } else if (StartsWith(position, "version", true) || StartsWith(position, "standalone", true)) {
            position = Attribute(position, nullptr);
        } else {
            while (At(position) != '\0' && At(position) != '>' && !IsXmlWhiteSpace(At(position)))
                ++position;
        }
    }
    return kStop;
}

// The first declaration of the document fixes the encoding: UTF-8 when it names none or UTF-8.
void TinyXmlWalk::TakeDeclaredEncoding()
{
    // The parser would decode a reference in the name first; no real file hides its encoding so.
    if (m_declaredEncoding.find('&') != std::string_view::npos) {
        Refuse();
        return;
    }
    const std::string_view name = m_declaredEncoding;
    const auto startsWith = [&](std::string_view prefix) {
        if (name.size() < prefix.size())
            return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (LowerAscii(name[i]) != LowerAscii(prefix[i]))
                return false;
        }
        return true;
    };
    m_encoding =
        name.empty() || startsWith("utf-8") || startsWith("utf8") ? Encoding::Utf8 : Encoding::Legacy;
}

// The document level: nodes one after another until something that is no node.
bool TinyXmlWalk::Run()
{
    if (StartsWith(0, "\xEF\xBB\xBF"))
        m_encoding = Encoding::Utf8;
    size_t position = SkipWhiteSpace(0);
    while (More(position) && At(position) == '<') {
        const bool declaration = Identify(position) == NodeKind::Declaration;
        position = Node(position, 0);
        if (declaration && m_encoding == Encoding::Unknown)
            TakeDeclaredEncoding();
        if (m_refused)
            return false;
        position = SkipWhiteSpace(position);
    }
    return !m_refused;
}

} // namespace

bool IsXmlNestingWithin(std::string_view text, int maxDepth)
{
    return TinyXmlWalk(text, maxDepth).Run();
}

bool IsXmlNestingWithinDownCasing(char* text, size_t length, bool& upperCaseLeft, int maxDepth)
{
    TinyXmlWalk walk(text, length, maxDepth);
    const bool within = walk.Run();
    upperCaseLeft = walk.UpperCaseLeft();
    return within;
}

bool IsXmlFileNestingWithin(std::string_view fileBytes, int maxDepth)
{
    std::string text;
    text.reserve(fileBytes.size());
    for (size_t i = 0; i < fileBytes.size(); ++i) {
        if (fileBytes[i] != '\r') {
            text += fileBytes[i];
            continue;
        }
        text += '\n';
        if (i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n')
            ++i;
    }
    // With its terminator in view, the walk needs no copy of its own.
    return TinyXmlWalk(std::string_view(text.c_str(), text.size() + 1), maxDepth).Run();
}
