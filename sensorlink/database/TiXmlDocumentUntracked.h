// A TinyXML document parsed without row and column tracking. TinyXML's own document stamps every
// node with its position on the way, which costs about a fifth of the parse; the device database
// needs a position only for the message about a text that fails, and parses such a text again.
#pragma once

#include <tinyxml.h>

class TiXmlDocumentUntracked : public TiXmlDocument
{
public:
    // Parses as Parse(text) does, with the same tree and the same error, but nodes and the error
    // carry no row and column (Row(), ErrorRow() and the columns are 0).
    void ParseUntracked(const char* text);
};
