// Gallery section of control-bar strips and frames: captions of active, inactive and floating bars,
// horizontal and vertical (title upwards), an auto-hide slider's caption, the grips of tool bars, floating
// and docked frames, and a tool bar window painted whole: its grip strip and its client area.
#include "tools/gallery/GallerySections.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <algorithm>

namespace {

// A tool bar that counts as docked, on a hidden host, painted into the cell as its own window would be:
// the grip strip at its left, then its client area.
void PaintToolBarWindow(CGallerySheet& sheet, CVzPaintManager& theme)
{
    const SIZE size = {theme.ScaleForDpi(160, 0), theme.ScaleForDpi(26, 1)};
    const HWND hHost =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, size.cx + 20, size.cy + 20, nullptr, nullptr, nullptr, nullptr);
    if (!hHost)
        return;
    CVzToolControlBar bar;
    bar.m_bKeepObjectOnDestroy = true; // a local: its window's end must not free it
    bar.m_nBarFlags |= CVzToolControlBar::kBarThemedBackground;
    if (bar.CreateBar(L"Bar", CWnd::FromHandle(hHost), 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER)) {
        bar.MoveWindow(0, 0, size.cx, size.cy);
        CRect rcWindow, rcClient;
        bar.GetWindowRect(&rcWindow);
        bar.GetClientRect(&rcClient);
        bar.ClientToScreen(&rcClient);
        rcClient.OffsetRect(-rcWindow.TopLeft());
        const RECT cell = sheet.Cell(L"tool bar window", size);
        CDC& dc = sheet.Dc();
        const int nSaved = dc.SaveDC();
        dc.IntersectClipRect(&cell);
        ::SetViewportOrgEx(dc.m_hDC, cell.left, cell.top, nullptr);
        dc.FillSolidRect(0, 0, size.cx, size.cy, theme.ColorByIndex(1000));
        // A bar outside a frame's layout keeps no room for its grip: the cell gives it some.
        const int stripWidth = std::max<int>(rcClient.left, theme.ScaleForDpi(10, 0));
        const RECT strip = {0, 0, stripWidth, size.cy};
        CVzPaintManager::PAINTBARCAPTIONDATA grip(&bar, strip, strip, false, false, true, false, L"", false);
        theme.PaintBarGripper(dc, grip);
        ::SetViewportOrgEx(dc.m_hDC, cell.left + stripWidth, cell.top + rcClient.top, nullptr);
        theme.PaintControlBarClientArea(dc, RECT{0, 0, size.cx - stripWidth, rcClient.Height()}, &bar);
        dc.RestoreDC(nSaved);
        bar.DestroyWindow();
    }
    ::DestroyWindow(hHost);
}

} // namespace

void GalleryBarGrippers(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Bar captions, grips and frames");
    const struct
    {
        LPCWSTR name;
        bool active, floating, resizable;
    } captions[] = {{L"active", true, false, true},
                    {L"inactive", false, false, true},
                    {L"floating", false, true, false}};
    // A bar object without a window: the looks that read the bar's kind see a resizable bar.
    CVzControlBar sampleBar;
    for (bool vertical : {false, true})
        for (const auto& caption : captions) {
            const SIZE size = vertical ? SIZE{theme.ScaleForDpi(20, 0), theme.ScaleForDpi(110, 1)}
                                       : SIZE{theme.ScaleForDpi(140, 0), theme.ScaleForDpi(20, 1)};
            const RECT cell = sheet.Cell(caption.name, size);
            RECT title = cell;
            ::InflateRect(&title, -2, -2);
            CVzPaintManager::PAINTBARCAPTIONDATA data(&sampleBar, cell, title, caption.active, caption.floating,
                                                      vertical, caption.resizable, L"Properties", false);
            theme.PaintBarGripper(sheet.Dc(), data);
        }
    // An auto-hide slider's inactive caption over its window's top, painted in window coordinates: the
    // Office looks measure the gradient from the slider's client area, which lies below its caption.
    CVzDynAutoHideSlider slider;
    const SIZE sliderSize = {theme.ScaleForDpi(140, 0), theme.ScaleForDpi(20, 1)};
    if (slider.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_CAPTION,
                        CRect(0, 0, sliderSize.cx, 3 * sliderSize.cy), nullptr, 0)) {
        const RECT cell = sheet.Cell(L"auto-hide slider", sliderSize);
        CDC& dc = sheet.Dc();
        const int nSaved = dc.SaveDC();
        dc.IntersectClipRect(&cell);
        ::SetViewportOrgEx(dc.m_hDC, cell.left, cell.top, nullptr);
        const RECT strip = {0, 0, sliderSize.cx, sliderSize.cy};
        const RECT title = {2, 2, sliderSize.cx - 2, sliderSize.cy - 2};
        CVzPaintManager::PAINTBARCAPTIONDATA data(&slider, strip, title, false, false, false, true,
                                                  L"Properties", false);
        theme.PaintBarGripper(dc, data);
        dc.RestoreDC(nSaved);
        slider.DestroyWindow();
    }
    for (bool vertical : {false, true}) {
        const SIZE size = vertical ? SIZE{theme.ScaleForDpi(14, 0), theme.ScaleForDpi(60, 1)}
                                   : SIZE{theme.ScaleForDpi(60, 0), theme.ScaleForDpi(14, 1)};
        const RECT cell = sheet.Cell(vertical ? L"grip, vertical strip" : L"grip", size);
        CVzPaintManager::PAINTBARCAPTIONDATA data(nullptr, cell, RECT{}, false, false, vertical, false, L"", false);
        theme.PaintBarGripper(sheet.Dc(), data);
    }
    const struct
    {
        LPCWSTR name;
        bool floating, resizable;
    } frames[] = {{L"floating bar", true, true},
                  {L"floating tool bar", true, false},
                  {L"docked tool bar", false, false},
                  {L"docked bar", false, true}};
    for (const auto& frame : frames) {
        const RECT cell = sheet.Cell(frame.name, SIZE{theme.ScaleForDpi(60, 0), theme.ScaleForDpi(40, 1)});
        RECT client = cell;
        ::InflateRect(&client, -theme.ScaleForDpi(4, 0), -theme.ScaleForDpi(4, 1));
        CVzPaintManager::PAINTGRIPPERDATA data(nullptr, cell, client, true, frame.floating, frame.resizable, false);
        theme.PaintBarFrame(sheet.Dc(), data);
        ::SelectClipRgn(sheet.Dc().m_hDC, nullptr);
    }
    PaintToolBarWindow(sheet, theme);
}
