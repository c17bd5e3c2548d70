// Gallery section of spin buttons (vertical and horizontal pairs, normal, hovered, pressed, disabled,
// hot-tracked) and slider parts (channel and thumbs pointing each way, in their states).
#include "tools/gallery/GallerySections.h"

// Paints button pairs in five states, vertical then horizontal, followed by both slider channels
// and seven thumb variants in each direction. State comes from the tables and direction from the
// outer loops, so a new row in a table appears in both directions.
void GallerySpinSlider(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Spin buttons");
    const struct
    {
        LPCWSTR name;
        // A pressed button also has the pointer over it, so the pressed row sets hover as well;
        // the hot track row likewise sets both hover and hotTrack.
        bool enabled, pressed, hover, hotTrack;
    } spins[] = {{L"normal", true, false, false, false},  {L"hover", true, false, true, false},
                 {L"pressed", true, true, true, false},   {L"hot track", true, false, true, true},
                 {L"disabled", false, false, false, false}};
    for (bool horz : {false, true})
        for (const auto& spin : spins) {
            // Each pair is two squares before scaling: 34 by 17 side by side, or 17 by 34 stacked.
            const SIZE size = horz ? SIZE{theme.ScaleForDpi(34, 0), theme.ScaleForDpi(17, 1)}
                                   : SIZE{theme.ScaleForDpi(17, 0), theme.ScaleForDpi(34, 1)};
            const RECT cell = sheet.Cell(spin.name, size);
            // The state goes to the first button; the second stays normal beside it.
            const RECT first = horz ? RECT{cell.left, cell.top, (cell.left + cell.right) / 2, cell.bottom}
                                    : RECT{cell.left, cell.top, cell.right, (cell.top + cell.bottom) / 2};
            // Starting at the first button's edge leaves no gap when the size is odd: a cell from
            // 12 to 47 splits at 29, giving widths of 17 and 18.
            const RECT second = horz ? RECT{first.right, cell.top, cell.right, cell.bottom}
                                     : RECT{cell.left, first.bottom, cell.right, cell.bottom};
            theme.PaintSpinButton(sheet.Dc(), first, true, horz, spin.enabled, false, true, spin.pressed, spin.hover,
                                  spin.hotTrack, nullptr);
            // Only pressed and hover are dropped here; enabled and hotTrack apply to the pair, so
            // both buttons get them.
            theme.PaintSpinButton(sheet.Dc(), second, false, horz, spin.enabled, false, true, false, false,
                                  spin.hotTrack, nullptr);
        }

    sheet.Heading(L"Slider channel and thumbs (empty cells: the control draws its own)");
    for (bool horz : {true, false}) {
        const SIZE size = horz ? SIZE{theme.ScaleForDpi(100, 0), theme.ScaleForDpi(4, 1)}
                               : SIZE{theme.ScaleForDpi(4, 0), theme.ScaleForDpi(60, 1)};
        // The cell is made as an argument, so its outline and caption are drawn, and the DC state
        // reset, before the theme paints.
        theme.PaintSliderChannel(sheet.Dc(), sheet.Cell(horz ? L"channel" : L"vertical", size), horz, true, nullptr);
    }
    const struct
    {
        LPCWSTR name;
        // The first two flags give the pointing sides: "bottom" sets only bottomRight, "both" sets
        // the two. The vertical pass reuses the same rows and captions with horz false.
        bool topLeft, bottomRight, enabled, pressed, focused, hover;
    } thumbs[] = {{L"bottom", false, true, true, false, false, false}, {L"top", true, false, true, false, false, false},
                  {L"both", true, true, true, false, false, false},    {L"hover", false, true, true, false, false, true},
                  {L"pressed", false, true, true, true, false, true},  {L"focused", false, true, true, false, true, false},
                  {L"disabled", false, true, false, false, false, false}};
    for (bool horz : {true, false})
        for (const auto& thumb : thumbs) {
            // The thumb is narrow along the channel and long across it, so its sides swap with the
            // direction: 11 by 21, then 21 by 11.
            const SIZE size = horz ? SIZE{theme.ScaleForDpi(11, 0), theme.ScaleForDpi(21, 1)}
                                   : SIZE{theme.ScaleForDpi(21, 0), theme.ScaleForDpi(11, 1)};
            theme.PaintSliderThumb(sheet.Dc(), sheet.Cell(thumb.name, size), horz, thumb.topLeft, thumb.bottomRight,
                                   thumb.enabled, thumb.pressed, thumb.focused, thumb.hover, nullptr);
        }
}
