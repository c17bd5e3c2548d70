// Lower-cases every element and attribute name of a parsed device database, so the readers can
// look names up in lower case while the file may spell them in any case. Values keep their case.
#pragma once

#include <tinyxml.h>

#include <string>

class TiXmlVisitorDownCase : public TiXmlVisitor
{
public:
    bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute) override;
};

// The 8-bit (ANSI code page) name with the letters A to Z lower-cased and nothing else changed.
std::string DownCaseDbName(const std::string& name);
