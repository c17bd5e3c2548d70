#include "toolkit/grid/report/VzReportGridWnd.h"

IMPLEMENT_DYNCREATE(CVzReportGridWnd, CWnd)
IMPLEMENT_DYNCREATE(CVzReportGridColumn, CObject)
IMPLEMENT_DYNCREATE(CVzReportGridGroupAreaWnd, CWnd)

namespace {

// The header image's frame: two pixels at the sides and top, three at the bottom.
constexpr RECT kHeaderPadding = {2, 2, 2, 3};

} // namespace

CVzBitmap& CVzReportGridWnd::GetSharedHeaderImage()
{
    static CVzBitmap image;
    return image;
}

RECT CVzReportGridWnd::GetSharedHeaderPadding()
{
    return kHeaderPadding;
}
