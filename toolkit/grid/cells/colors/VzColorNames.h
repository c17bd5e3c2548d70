// The colour names a colour cell writes and reads: the web colour table, then the colour-menu palette.
#pragma once

#include <windows.h>
#include <tchar.h>

#include <map>
#include <string>

struct VzNamedColor
{
    LPCTSTR pszName;
    COLORREF colour;
};

constexpr int kVzWebColorCount = 128;
constexpr int kVzPaletteColorCount = 40;
extern const VzNamedColor g_VzWebColors[kVzWebColorCount];
extern const VzNamedColor g_VzPaletteColors[kVzPaletteColorCount];

// Colour to name, and lower-case name to colour, over both tables.
struct VzColorNameMaps
{
    std::map<COLORREF, LPCTSTR> names;
    std::map<std::basic_string<TCHAR>, COLORREF> colours;
};
