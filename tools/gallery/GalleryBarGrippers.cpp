// Gallery section of control-bar strips and frames: captions of active, inactive and floating bars,
// horizontal and vertical (title upwards), the grips of tool bars, and floating and docked frames.
#include "GallerySections.h"

#include "VzPaintRecords.h"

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
    for (bool vertical : {false, true})
        for (const auto& caption : captions) {
            const SIZE size = vertical ? SIZE{theme.ScaleForDpi(20, 0), theme.ScaleForDpi(110, 1)}
                                       : SIZE{theme.ScaleForDpi(140, 0), theme.ScaleForDpi(20, 1)};
            const RECT cell = sheet.Cell(caption.name, size);
            RECT title = cell;
            ::InflateRect(&title, -2, -2);
            CVzPaintManager::PAINTBARCAPTIONDATA data(nullptr, cell, title, caption.active, caption.floating,
                                                      vertical, caption.resizable, L"Properties", false);
            theme.PaintBarGripper(sheet.Dc(), data);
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
}
