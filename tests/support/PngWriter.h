// Writes a window capture as a PNG (RGB, 8 bits, stored deflate blocks): the pictures window tests
// leave under the build tree for a person to look at.
#pragma once

#include "tests/support/WindowTestHarness.h"

#include <string>

namespace WindowTest {

BOOL WritePng(const CCapture& capture, const std::wstring& path);

} // namespace WindowTest
