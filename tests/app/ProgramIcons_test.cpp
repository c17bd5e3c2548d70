// The program's icons beside the toolkit's: each icon shows its own picture, whichever resource script
// it came from (two scripts numbering their icon images alike leave one icon with the other's images).
#include "tests/app/AppTestSupport.h"

#include "toolkit/color/res/ColorDialogResource.h"

namespace apptest {
namespace {

// The icon drawn at 32 x 32 over white: the colour at a point.
COLORREF IconPixel(int resourceId, POINT point)
{
    HICON icon = HICON(::LoadImage(::GetModuleHandle(nullptr), MAKEINTRESOURCE(resourceId), IMAGE_ICON, 32, 32,
                                   LR_DEFAULTCOLOR));
    if (icon == nullptr)
        return CLR_INVALID;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 32, 32);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, 32, 32};
    ::FillRect(dc, &all, HBRUSH(::GetStockObject(WHITE_BRUSH)));
    ::DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    const COLORREF colour = ::GetPixel(dc, point.x, point.y);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    ::DestroyIcon(icon);
    return colour;
}

TEST(ProgramIconsTest, TheColourDialogsIconKeepsItsOwnPicture)
{
    // A hue wheel in a dark ring, white at the centre.
    const COLORREF ring = IconPixel(IDI_VZ_COLOR, {16, 1});
    EXPECT_LT(GetRValue(ring) + GetGValue(ring) + GetBValue(ring), 3 * 80);
    const COLORREF centre = IconPixel(IDI_VZ_COLOR, {16, 16});
    EXPECT_GT(GetRValue(centre) + GetGValue(centre) + GetBValue(centre), 3 * 200);
    // The program's own icons still load beside it.
    for (const int id : {130, 3037, 3040})
        EXPECT_NE(IconPixel(id, {16, 16}), CLR_INVALID) << id;
}

} // namespace
} // namespace apptest
