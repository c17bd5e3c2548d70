// Writing a file so that it is whole or not there: the configuration export writes beside the target
// and puts the new file in its place only once every byte has reached the disk. A full disk or a share
// that drops leaves an existing file as it was, and the write is reported as failed.
#pragma once

#include "framework/include/afx.h"

#include <cstdio>
#include <functional>

// Opens a new file in the target's folder as a text stream, hands it to write, and replaces the target
// with it once write, the flush to disk and the close have all succeeded; false otherwise, with the new
// file deleted. The path stays Unicode throughout.
bool WriteFileReplacing(const CString& path, const std::function<bool(FILE*)>& write);
