// A scan of XML text for its element nesting depth, made before the text reaches TinyXML, whose
// parser and destructor recurse once per level: a hostile file nested deeply enough would
// overflow the stack.
#pragma once

#include <string_view>

// True when no element of the text lies deeper than maxDepth. Comments, CDATA sections, processing
// instructions, declarations and quoted attribute values are skipped, so only real tags count.
bool IsXmlNestingWithin(std::string_view text, int maxDepth);
