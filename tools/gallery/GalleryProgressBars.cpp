// Gallery section of progress bars: empty, partly and wholly filled, endless at its start, middle and
// end, horizontal and vertical. A theme that leaves the bar to the control shows empty cells.
#include "tools/gallery/GallerySections.h"

#include "toolkit/paint/VzPaintRecords.h"

void GalleryProgressBars(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Progress bars (empty cells: the control paints its own)");
    const struct
    {
        LPCWSTR name;
        int pos;
        bool endless;
    } bars[] = {{L"0 %", 0, false},          {L"30 %", 30, false},       {L"100 %", 100, false},
                {L"endless start", 0, true}, {L"endless middle", 50, true}, {L"endless end", 100, true}};
    for (bool horz : {true, false})
        for (const auto& bar : bars) {
            const SIZE size = horz ? SIZE{theme.ScaleForDpi(120, 0), theme.ScaleForDpi(16, 1)}
                                   : SIZE{theme.ScaleForDpi(16, 0), theme.ScaleForDpi(80, 1)};
            const RECT cell = sheet.Cell(bar.name, size);
            CVzPaintManager::ProgressBarPaintData data(bar.pos, 100, cell, horz, false, true, nullptr, 0);
            data.m_bEndless = bar.endless;
            theme.PaintProgressBar(sheet.Dc(), data);
        }
}
