// The one nesting rule for every XML document the program reads (the device database, downloaded
// databases, ".QJC" files): TinyXML's parser, destructor and visitors recurse once per element
// level, so a hostile text nested deeply enough would overflow the stack. The text is scanned the
// way TinyXML itself tokenises it before the parser sees it.
#pragma once

#include <cstddef>
#include <string_view>

// Real files nest a few levels; TinyXML survives thousands on the smallest stack we run with.
inline constexpr int kMaxXmlNesting = 256;

// True when TinyXML, parsing the text (up to its first NUL) as TiXmlDocument::Parse does, would
// open no element deeper than maxDepth. False too for the rare text on which the parser would read
// past the end (a multi-byte character cut off by the end) or whose declared encoding hides behind
// an entity.
bool IsXmlNestingWithin(std::string_view text, int maxDepth = kMaxXmlNesting);

// The same over a text the caller owns, lower-casing plain-ASCII element names in place on the way
// (start and end tags alike, so the parser still pairs them); the device database's names are
// case-insensitive. upperCaseLeft tells whether a name left alone (an attribute's, or one with bytes
// from 0x80 up) holds upper case and still needs lowering after the parse.
bool IsXmlNestingWithinDownCasing(char* text, size_t length, bool& upperCaseLeft,
                                  int maxDepth = kMaxXmlNesting);

// The same for a file's bytes as TiXmlDocument::LoadFile reads them: line ends become "\n" first.
bool IsXmlFileNestingWithin(std::string_view fileBytes, int maxDepth = kMaxXmlNesting);
