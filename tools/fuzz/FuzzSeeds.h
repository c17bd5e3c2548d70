// Where the fuzz targets find their seeds: the project's sample files, through the same
// environment variables the tests use (ZEM8_SOURCE_DIR, ZEM8_BINARY_DIR).
#pragma once

#include "tools/fuzz/FuzzTarget.h"

#include "framework/include/afx.h"

#include <filesystem>
#include <functional>

// The tree named by the environment variable, or an empty path when it is not set.
std::filesystem::path FuzzTree(const wchar_t* variable);
// The whole file; empty when it cannot be read.
FuzzInput ReadFuzzFile(const std::filesystem::path& path);
// The dictionary of an XML target: the pieces of markup that build or hide nesting (tags, "<?"
// and "<!" nodes, comments, CDATA, references, multi-byte lead bytes, declarations), then its own.
std::vector<std::string> XmlDictionary(std::initializer_list<std::string> ownPieces);
// Every file of the folder whose extension matches (".bmp"), in name order.
std::vector<FuzzInput> ReadFuzzFiles(const std::filesystem::path& folder, const wchar_t* extension);
// What write stores into an archive, as bytes: the seeds of the archive targets.
FuzzInput StoredArchive(const std::function<void(CArchive&)>& write);
