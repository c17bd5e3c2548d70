// The document level of TinyXML's Parse, with no parsing data passed to the nodes: every node
// parser then skips its position stamp, and nothing else in the parse depends on it.
#include "sensorlink/database/TiXmlDocumentUntracked.h"

#include <cstring>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

void TiXmlDocumentUntracked::ParseUntracked(const char* text)
{
    // An empty text is an error whose handling is the parser's own; a byte-order mark sets the
    // document's private note that the file had one.
    if (text == nullptr || *text == '\0' || std::strncmp(text, kByteOrderMark, 3) == 0) {
        Parse(text, nullptr, TIXML_ENCODING_UNKNOWN);
        return;
    }
    ClearError();
    location.row = 0;
    location.col = 0;
    TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN;
    const char* position = SkipWhiteSpace(text, encoding);
    while (position != nullptr && *position != '\0') {
        TiXmlNode* node = Identify(position, encoding);
        if (node == nullptr)
            break;
        position = node->Parse(position, nullptr, encoding);
        LinkEndChild(node);
        // The first declaration fixes the encoding, as in the parser.
        if (encoding == TIXML_ENCODING_UNKNOWN && node->ToDeclaration() != nullptr) {
            const char* name = node->ToDeclaration()->Encoding();
            encoding = *name == '\0' || StringEqual(name, "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
                               StringEqual(name, "UTF8", true, TIXML_ENCODING_UNKNOWN)
                           ? TIXML_ENCODING_UTF8
                           : TIXML_ENCODING_LEGACY;
        }
        position = SkipWhiteSpace(position, encoding);
    }
    if (FirstChild() == nullptr)
        SetError(TIXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr, encoding);
}
