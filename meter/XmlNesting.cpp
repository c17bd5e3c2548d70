/*
 * Checks how deeply elements nest in XML text by one forward scan that keeps just a depth counter,
 * without recursion. Comments, CDATA, processing instructions and declarations are skipped whole,
 * so a '<' inside them does not count.
 */
#include "XmlNesting.h"

namespace {

// The position after the terminator found from start, or the end of the text.
size_t SkipPast(std::string_view text, size_t start, std::string_view terminator)
{
    const size_t found = text.find(terminator, start);
    return found == std::string_view::npos ? text.size() : found + terminator.size();
}

// From just after a tag's '<' to after its '>', leaving quoted values alone; reports "/>".
size_t SkipTag(std::string_view text, size_t position, bool& selfClosing)
{
    // Holds the quote character that opened the value, so an apostrophe within double quotes does
    // not end it.
    char quote = 0;
    selfClosing = false;
    for (; position < text.size(); ++position) {
        const char c = text[position];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            selfClosing = position > 0 && text[position - 1] == '/';
            return position + 1;
        }
    }
    // An unclosed tag ends at the end of the text and is not self-closing.
    return position;
}

} // namespace

bool IsXmlNestingWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    size_t position = 0;
    while ((position = text.find('<', position)) != std::string_view::npos) {
        const std::string_view rest = text.substr(position);
        if (rest.starts_with("<!--")) {
            position = SkipPast(text, position + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            position = SkipPast(text, position + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            // This test must follow those for comments and CDATA, which also start with "<!" and
            // may contain '>'.
            position = SkipPast(text, position + 2, "?>");
        } else if (rest.starts_with("<!")) {
            position = SkipPast(text, position + 2, ">");
        } else {
            const bool closing = rest.starts_with("</");
            bool selfClosing = false;
            position = SkipTag(text, position + 1, selfClosing);
            // A stray closing tag leaves the depth at 0. With maxDepth 2, a third element open at
            // once returns false, while a self-closing one there passes.
            if (closing)
                depth = depth > 0 ? depth - 1 : 0;
            else if (!selfClosing && ++depth > maxDepth)
                return false;
        }
    }
    return true;
}
