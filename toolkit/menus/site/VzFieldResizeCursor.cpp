/*
 * Looks the cursor up by resource ID on each call and keeps no handle between calls.
 */
#include "toolkit/menus/site/VzFieldResizeCursor.h"

#include "framework/include/afxwin.h"

#include "toolkit/core/resources/VzResourceManager.h"

namespace {
constexpr UINT kCursorFieldResize = 30262;
} // namespace

void VzSetFieldResizeCursor()
{
    HCURSOR hCursor = nullptr;
    {
        // Must be constructed before AfxGetResourceHandle is read on the next line.
        CVzLocalResourceHelper resources;
        hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kCursorFieldResize));
    }
    ::SetCursor(hCursor ? hCursor : ::LoadCursor(nullptr, IDC_SIZEWE));
}
