// Running a Windows child program with redirected standard handles: the input text goes to its
// standard input, its standard output comes back as bytes. Used to render the block diagram.
#pragma once

#include "framework/include/afx.h"

#include <vector>

// Runs the command line, feeding it the input (converted to 8-bit text) and collecting its output
// while draining its error output, all three at once so that a child blocked on one pipe never
// stalls the others. Returns an empty text on success, otherwise the reason; a child that ends
// with a non-zero exit code fails with that code and the start of its error output.
CString RunChildProcess(const CString& commandLine, const CString& input, std::vector<BYTE>& output);
