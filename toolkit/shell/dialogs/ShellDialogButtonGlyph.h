// The pictures of the file dialog's navigation buttons (back, forward, up one level, delete, new
// folder, refresh, view menu): 24 x 24 glyphs drawn at run time in one colour on a transparent ground.
#pragma once

#include <afxwin.h>

enum class ShellDialogGlyph { Back, Forward, Up, Delete, NewFolder, Refresh, ViewMenu };

// A new icon the caller destroys, or null when it could not be made.
HICON MakeShellDialogGlyphIcon(ShellDialogGlyph eGlyph);
