// Gallery section of the tool bar's content-expand (chevron) button in every state, on horizontal and
// vertical bars, with and without hidden buttons, and of a wrapped tool bar's row background.
#include "GallerySections.h"

void GalleryToolBarChevrons(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Tool-bar content-expand buttons and row backgrounds (on the tool-bar face)");
    const struct
    {
        LPCWSTR name;
        bool hover, pushed, enabled;
    } states[] = {{L"normal", false, false, true},
                  {L"hot", true, false, true},
                  {L"pushed", false, true, true},
                  {L"disabled", false, false, false}};
    for (bool horizontal : {true, false})
        for (bool allShown : {false, true})
            for (const auto& state : states) {
                const SIZE size = horizontal ? SIZE{theme.ScaleForDpi(13, 0), theme.ScaleForDpi(24, 1)}
                                             : SIZE{theme.ScaleForDpi(24, 0), theme.ScaleForDpi(13, 1)};
                CString caption = CString(horizontal ? L"h " : L"v ") +
                                  (allShown ? L"all shown " : L"hidden ") + state.name;
                const RECT cell = sheet.Cell(caption, size);
                sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
                theme.PaintContentExpandButton(sheet.Dc(), cell, horizontal, allShown, state.enabled,
                                               state.pushed, state.hover, nullptr, 0,
                                               !state.hover && !state.pushed);
            }
    const RECT row = sheet.Cell(L"row background", SIZE{theme.ScaleForDpi(160, 0), theme.ScaleForDpi(24, 1)});
    sheet.Dc().FillSolidRect(&row, theme.ColorByIndex(COLOR_3DFACE));
    theme.PaintToolBarRowBackground(sheet.Dc(), nullptr, 0, row);
}
