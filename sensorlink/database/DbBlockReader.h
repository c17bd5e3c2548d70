// The block reader of the device database: reads one named block of the maps or types section
// into a memory map being built, in document order, following includes and applying deletions and
// alterations. The memory-map builder (CDeviceMmDb) calls it for the map block and the type block.
// Failures are thrown as CLinkError texts naming the item and the chain of blocks.
#pragma once

#include "framework/include/afx.h"
#include <tinyxml.h>

#include <string>

class CDeviceMmAny;
class CVariable;

// Reads the block named blockName (lower case) of the section into the map.
void ParseDbBlock(CDeviceMmAny& map, const TiXmlElement& section, const std::string& blockName);

// Parses the text against the map's value list and the global function list, evaluates it once
// for its effect on the value list and drops the result.
void ExecuteDbExpression(CDeviceMmAny& map, const std::string& text);

void AddVariable(CDeviceMmAny& map, const CString& name, const CVariable& variable);
void DeleteVariable(CDeviceMmAny& map, const CString& name);
void DeleteValueDefinition(CDeviceMmAny& map, const CString& name);
void AddValueDefinition(CDeviceMmAny& map, const TiXmlElement& element);
void AlterValueDefinition(CDeviceMmAny& map, const TiXmlElement& element);
