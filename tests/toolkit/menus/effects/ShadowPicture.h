// Writes a test surface or a screen area as a PNG under the build tree, for a person to look at.
#pragma once

#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"

#include <filesystem>
#include <string>

namespace ShadowTest {

inline bool WritePicture(const WindowTest::CCapture& capture, const std::string& name)
{
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/menus/effects/" + name + ".png");
    std::filesystem::create_directories(path.parent_path());
    return WindowTest::WritePng(capture, path.wstring()) != FALSE;
}

inline bool WritePicture(const PaintTest::Surface& surface, const std::string& name)
{
    WindowTest::CCapture capture;
    capture.nWidth = surface.Width();
    capture.nHeight = surface.Height();
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const COLORREF color = surface.Pixel(x, y);
            capture.pixels.push_back(DWORD(GetRValue(color)) << 16 | DWORD(GetGValue(color)) << 8 |
                                     GetBValue(color));
        }
    return WritePicture(capture, name);
}

} // namespace ShadowTest
