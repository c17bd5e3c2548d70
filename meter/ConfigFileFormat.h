// The ".QJC" configuration file: an XML document without declaration whose root "QJCF" holds the
// RESTRICTION elements, then per block a BLOCK element with its VAL elements and their DEVVAL and
// DEVDTA children, and an END element last. ConfigFileModel::Save and Load go through these.
#pragma once

#include "framework/include/afx.h"

class ConfigFileModel;
class TiXmlDocument;

namespace ConfigFileFormat {

inline constexpr const char* kRoot = "QJCF";
inline constexpr const char* kRestrictionCount = "nRestrictions";
inline constexpr const char* kBlockCount = "nBlocks";
inline constexpr const char* kRestriction = "RESTRICTION";
inline constexpr const char* kBlock = "BLOCK";
inline constexpr const char* kValue = "VAL";
inline constexpr const char* kDevVal = "DEVVAL";
inline constexpr const char* kDevData = "DEVDTA";
inline constexpr const char* kEnd = "END";
inline constexpr const char* kName = "name";
inline constexpr const char* kValueText = "valStr";
inline constexpr const char* kRestrictionValue = "val";
inline constexpr const char* kId = "id";
inline constexpr const char* kDescription = "description";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kZ = "z";
inline constexpr const char* kData = "d";

} // namespace ConfigFileFormat

// Builds the document of a model; false when an element could not be added.
bool BuildConfigDocument(const ConfigFileModel& model, TiXmlDocument& document);
// Reads a parsed document into the model (appending); the empty text when every check passes,
// else the reason of the first that failed.
CString ReadConfigDocument(const TiXmlDocument& document, ConfigFileModel& model);
