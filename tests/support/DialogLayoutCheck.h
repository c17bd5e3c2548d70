// Checks a dialog template's layout at a font size: the template is made a plain child dialog (its
// font at the point size; a 12-point font at 96 DPI is exactly an 8-point one at 144 DPI) and every
// child must lie inside the dialog, overlap no other and show its text unclipped.
#pragma once

#include "framework/include/afxwin.h"

#include <filesystem>
#include <string>
#include <vector>

namespace WindowTest {

// The problems found, one text each; an empty list when the layout is sound. With a path, a picture of
// the dialog is written there.
std::vector<std::string> CheckTemplateLayout(UINT nId, WORD nPointSize, const std::filesystem::path& picture = {});

} // namespace WindowTest
