// Gallery section of status bars: a bar with a text pane and two indicators (one disabled, one with
// an icon) as the bar paints itself through the theme, with disabled texts hidden and shown, and its
// size grip.
#include "tools/gallery/GallerySections.h"

#include "framework/include/afxext.h"

#include "toolkit/bars/commandbars/VzStatusControlBar.h"

namespace {

constexpr int kBarWidth = 420, kBarHeight = 24, kIndicatorWidth = 90, kIconSize = 16;
constexpr UINT kIndicatorIds[] = {0, 101, 102};

// Paints the bar, living in a hidden host window, into the cell through its own painting.
void PaintBarCell(CGallerySheet& sheet, CVzStatusControlBar& bar, SIZE size, LPCWSTR lpszCaption)
{
    const RECT cell = sheet.Cell(lpszCaption, size);
    CDC& dc = sheet.Dc();
    const int nSaved = dc.SaveDC();
    dc.SetViewportOrg(cell.left, cell.top);
    dc.IntersectClipRect(0, 0, size.cx, size.cy);
    bar.DoPaint(&dc);
    dc.RestoreDC(nSaved);
}

} // namespace

void GalleryStatusBars(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Status bars");
    const SIZE size = {theme.ScaleForDpi(kBarWidth, 0), theme.ScaleForDpi(kBarHeight, 1)};
    const int cxIndicator = theme.ScaleForDpi(kIndicatorWidth, 0);
    CWnd host;
    // A sizable host: the bar shows its size grip.
    if (!host.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_THICKFRAME, CRect(0, 0, size.cx, size.cy * 2),
                       nullptr, 0))
        return;
    CVzStatusControlBar bar;
    if (bar.Create(&host, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, AFX_IDW_STATUS_BAR) &&
        bar.SetIndicatorIds(kIndicatorIds, int(std::size(kIndicatorIds)))) {
        bar.MoveWindow(0, 0, size.cx, size.cy);
        bar.SetPaneInfo(0, 0, SBPS_NOBORDERS | SBPS_STRETCH, cxIndicator);
        bar.SetPaneText(0, L"Ready");
        bar.SetPaneInfo(1, kIndicatorIds[1], SBPS_DISABLED, cxIndicator);
        bar.SetPaneText(1, L"Disabled");
        bar.SetPaneInfo(2, kIndicatorIds[2], 0, cxIndicator);
        bar.SetPaneText(2, L"COM3");
        const HANDLE hIcon =
            ::LoadImage(nullptr, IDI_INFORMATION, IMAGE_ICON, kIconSize, kIconSize, LR_SHARED);
        bar.SendMessage(SB_SETICON, 2, reinterpret_cast<LPARAM>(hIcon));
        PaintBarCell(sheet, bar, size, L"disabled text hidden");
        bar.SetOption0x08(false);
        PaintBarCell(sheet, bar, size, L"disabled text shown");
        const int nGrip = theme.ScaleForDpi(16, 0);
        const RECT cell = sheet.Cell(L"size grip", {nGrip, nGrip});
        bar.PaintSizeGrip(sheet.Dc(), cell);
        bar.DestroyWindow();
    }
    host.DestroyWindow();
}
