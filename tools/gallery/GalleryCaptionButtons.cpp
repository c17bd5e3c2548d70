// Gallery section of control-bar caption buttons: close and arrow kinds in every state, on an active
// and an inactive caption.
#include "tools/gallery/GallerySections.h"

#include "toolkit/paint/VzPaintRecords.h"

// Paints a button for each pairing of three kinds and four states, first on the highlight colour
// and then on the 3D face colour, 24 cells in all. The cell supplies both the place and the
// caption, and its fill must come before the button, which is painted over it. The kind number and
// the state flags go to the theme unchanged in one data record.
void GalleryCaptionButtons(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Caption buttons (on an active caption strip, then an inactive one)");
    const struct
    {
        LPCWSTR name;
        int kind;
    } kinds[] = {{L"close", 1}, {L"menu", 3}, {L"left", 4}};
    const struct
    {
        LPCWSTR name;
        bool hover, pushed, enabled;
    } states[] = {{L"normal", false, false, true},
                  {L"hover", true, false, true},
                  {L"pushed", true, true, true},
                  {L"disabled", false, false, false}};
    const SIZE size = {theme.ScaleForDpi(15, 0), theme.ScaleForDpi(15, 1)};
    for (bool inactive : {false, true})
        for (const auto& kind : kinds)
            for (const auto& state : states) {
                const RECT cell = sheet.Cell(CString(kind.name) + L" " + state.name, {size.cx + 8, size.cy + 8});
                sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(inactive ? COLOR_3DFACE : COLOR_HIGHLIGHT));
                // The cell was made 8 pixels larger each way, so taking 4 off each side restores
                // the scaled 15 by 15 size and leaves a rim of caption colour visible.
                RECT button = cell;
                ::InflateRect(&button, -4, -4);
                CVzPaintManager::PAINTDOCKINGCAPTIONBUTTONDATA data(nullptr, button, kind.kind, state.hover,
                                                                    state.pushed, state.enabled, inactive, false,
                                                                    false);
                theme.PaintDockingCaptionButton(sheet.Dc(), data);
            }
}
