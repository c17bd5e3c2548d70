// Writes a 32-bit top-down pixel buffer (0x00RRGGBB) as an uncompressed RGB PNG file: the gallery's
// sheets are looked at, not shipped, so stored deflate blocks keep the writer small.
#pragma once

#include <windows.h>

#include <string>

bool WritePng(const std::wstring& path, const DWORD* pixels, int width, int height);
